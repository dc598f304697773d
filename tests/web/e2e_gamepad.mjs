// The page's gamepads in a real headless Chromium, the browser's own pads replaced by stand-ins
// that the test moves: a pad plugged in during a game steers by its direction pad and its left
// stick and drops by its first button, a pad pulled out while held lets go of everything, a
// second pad steers beside the first, and pedals resting pressed or a latched button steer
// nothing until they have been at rest.
// Usage: node e2e_gamepad.mjs SITE_DIR NODE_MODULES_DIR SHOT_DIR
import {expect, openBrowser, sleep, steps} from './browser.mjs';
import {pageLook} from './look.mjs';

const {shots, browser, url, close} = await openBrowser('e2e_gamepad.mjs');
let page;
const {step, end} = steps(shots, 'gamepad-failed-', () => page);

// The Gamepad API as the page sees it, with window.pads in the test's hands: set(slot, what)
// plugs in a pad (standard unless what.mapping says otherwise) or changes one, held from then
// on, or for as many of the page's reads as what.reads says, then let go, or pulled out still
// held if what.pull says how (as unplug's keep); unplug(slot, keep) pulls it out; reads counts
// the page's looks.
function standInPads() {
  const slots = [null, null, null, null];
  const readsLeft = new Map();
  const make = (index, mapping) => ({
    id: `stand-in pad ${index}`, index, connected: true, mapping, timestamp: 0,
    axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, value: 0})),
  });
  const set = (slot, {x = 0, y = 0, axes, pressed = [], reads, pull, mapping = 'standard'} = {}) => {
    if (!(slots[slot] && slots[slot].connected)) slots[slot] = make(slot, mapping);
    const pad = slots[slot];
    pad.axes = axes ? axes.slice() : [x, y, 0, 0];
    pad.buttons.forEach((button, n) => {
      button.pressed = pressed.includes(n);
      button.value = button.pressed ? 1 : 0;
    });
    pad.timestamp = performance.now();
    if (reads) readsLeft.set(slot, {left: reads, pull});
    else readsLeft.delete(slot);
  };
  window.pads = {
    set,
    reads: 0,
    unplug(slot, keep) {
      readsLeft.delete(slot);
      if (keep) slots[slot].connected = false;
      else slots[slot] = null;
    },
  };
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value: () => {
      window.pads.reads++;
      for (const [slot, {left, pull}] of readsLeft) {
        if (left > 0) readsLeft.set(slot, {left: left - 1, pull});
        else if (pull) window.pads.unplug(slot, pull === 'keep');
        else set(slot, {});
      }
      return slots.slice();
    },
  });
}

// The standard layout's buttons: the first one, and the direction pad.
const A = 0, UP = 12, LEFT = 14, RIGHT = 15;

// Where the falling piece is: the box around the well's contents, in well pixels.
async function piece() {
  const seen = await page.evaluate(pageLook);
  return seen.bottom === null ? null : {left: seen.left, bottom: seen.bottom, cues: seen.cues};
}
async function until(what, test, ms = 1500) {
  const end = Date.now() + ms;
  let seen;
  while (Date.now() < end) {
    seen = await piece();
    if (seen && test(seen)) return seen;
    await sleep(25);
  }
  throw new Error(`${what}: still ${JSON.stringify(seen)}`);
}
const pads = (call, ...args) => page.evaluate((c, a) => window.pads[c](...a), call, args);
// Held for one read of the pad: the game reads it once per tick, so the piece steps once.
const press = (slot, hold) => pads('set', slot, {...hold, reads: 1});
// Plugged in, or changed, and seen so by the page.
async function plug(slot, what = {}) {
  const reads = await page.evaluate(() => window.pads.reads);
  await pads('set', slot, what);
  await page.waitForFunction((r) => window.pads.reads > r + 1, {timeout: 2000}, reads);
}

// A new game, its first piece shown high in the well. The game before is played out to the
// floor first, so that its last frame, a piece high up too, is not taken for the new game's.
async function newGame(first = false) {
  if (!first) {
    // A key press counts at the next tick's read, so the new game's piece must not get it.
    const ticks = await page.evaluate(() => window.velmira.ticks);
    await page.keyboard.press('Space');
    await page.waitForFunction((t) => window.velmira.ticks > t + 1, {timeout: 2000}, ticks);
    await until('the last piece on the floor', (s) => s.bottom === 550);
  }
  await page.keyboard.press('F2');
  return until('a new piece', (s) => s.bottom < 300, 3000);
}

try {
  page = await browser.newPage();
  await page.setViewport({width: 1000, height: 700});
  await page.evaluateOnNewDocument(standInPads);
  await page.goto(url);
  await page.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 10000});

  await step('a pad plugged in during a game steers by D-pad and stick and drops by its first button', async () => {
    let at = await newGame(true);
    await plug(0);
    for (const [name, hold, columns] of [['D-pad left', {pressed: [LEFT]}, -1],
                                         ['D-pad right', {pressed: [RIGHT]}, 1],
                                         ['stick left', {x: -1}, -1],
                                         ['stick right', {x: 1}, 1]]) {
      await press(0, hold);
      at = await until(`${name}: the piece one column over`, (s) => s.left === at.left + 25 * columns);
      await sleep(300);
      const still = await piece();
      expect(still.left === at.left, `${name}: let go, the piece went on to ${still.left}`);
    }
    await press(0, {pressed: [A]});
    const dropped = await until('the piece on the floor', (s) => s.bottom === 550);
    expect(dropped.cues > at.cues, 'no cue started');
  });

  // Toward the middle of the well, where the piece has room whatever its shape.
  for (const [name, hold] of [['stick', (d) => ({x: d})],
                              ['D-pad', (d) => ({pressed: [d < 0 ? LEFT : RIGHT]})]]) {
    for (const keep of [false, true]) {
      await step(`a pad pulled out with its ${name} held lets go (${keep ? 'not connected' : 'slot emptied'})`, async () => {
        const at = await newGame();
        const d = at.left >= 100 ? -1 : 1;
        await plug(0);
        // Pulled out by the stand-in itself right after the one read that saw it held, so the
        // piece is one column from the middle when the pad is gone, with room to go on: a
        // piece at a wall would stay whether or not the pad let go.
        await pads('set', 0, {...hold(d), reads: 1, pull: keep ? 'keep' : 'empty'});
        const pulled = await until('the piece one column over', (s) => s.left === at.left + 25 * d);
        await sleep(600);
        const still = await piece();
        expect(still.left === pulled.left,
               `the piece went on to ${still.left} from ${pulled.left} with the pad gone`);
      });
    }
  }

  await step('a second pad steers beside the first', async () => {
    let at = await newGame();
    await plug(0);
    await plug(1);
    await press(1, {pressed: [LEFT]});
    at = await until('the second pad: one column left', (s) => s.left === at.left - 25);
    await press(0, {pressed: [RIGHT]});
    at = await until('the first pad: one column right', (s) => s.left === at.left + 25);
    await pads('unplug', 0);
    await press(1, {pressed: [A]});
    await until('the second pad alone: the piece on the floor', (s) => s.bottom === 550);
  });

  // Pedals on a device of their own resting fully pressed, as some rest, would move and turn
  // every piece; a button latched down would drop each one. Both in slots no pad used before.
  await step('pedals resting pressed or a latched button steer nothing until they have rested', async () => {
    let at = await newGame();
    await plug(2, {axes: [-1, -1, -1], mapping: ''});
    await plug(3, {pressed: [A]});
    await sleep(300);
    const still = await piece();
    expect(still.left === at.left && still.bottom < 550,
           `the piece went from ${at.left} to ${still.left}, its bottom to ${still.bottom}`);
    await plug(0);
    await press(0, {pressed: [LEFT]});
    at = await until('a pad plugged in at rest beside them: one column left',
                     (s) => s.left === at.left - 25);
    await plug(2, {axes: [0, 0, 0]});
    await press(2, {axes: [1, 0, 0]});
    at = await until('the pedals, once at rest: one column right', (s) => s.left === at.left + 25);
    await plug(3);
    await press(3, {pressed: [A]});
    await until('the latched pad, once let go: the piece on the floor', (s) => s.bottom === 550);
  });
} finally {
  await close();
}
end();
