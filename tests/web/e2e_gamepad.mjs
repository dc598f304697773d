// The page's gamepads in a real headless Chromium, the browser's own pads replaced by stand-ins
// that the test moves: a pad plugged in during a game steers by its direction pad and its left
// stick and drops by its first button, a pad pulled out while held lets go of everything, and
// a second pad steers beside the first.
// Usage: node e2e_gamepad.mjs SITE_DIR NODE_MODULES_DIR SHOT_DIR
import {expect, openBrowser, sleep, steps} from './browser.mjs';
import {pageLook} from './look.mjs';

const {shots, browser, url, close} = await openBrowser('e2e_gamepad.mjs');
let page;
const {step, end} = steps(shots, 'gamepad-failed-', () => page);

// The Gamepad API as the page sees it, with window.pads in the test's hands: set(slot, what)
// plugs in a standard pad or changes one, held from then on, or for as many of the page's
// reads as what.reads says; unplug(slot, keep) pulls it out.
function standInPads() {
  const slots = [null, null, null, null];
  const readsLeft = new Map();
  const make = (index) => ({
    id: `stand-in pad ${index}`, index, connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, value: 0})),
  });
  const set = (slot, {x = 0, y = 0, pressed = [], reads} = {}) => {
    if (!(slots[slot] && slots[slot].connected)) slots[slot] = make(slot);
    const pad = slots[slot];
    pad.axes[0] = x;
    pad.axes[1] = y;
    pad.buttons.forEach((button, n) => {
      button.pressed = pressed.includes(n);
      button.value = button.pressed ? 1 : 0;
    });
    pad.timestamp = performance.now();
    if (reads) readsLeft.set(slot, reads);
    else readsLeft.delete(slot);
  };
  window.pads = {
    set,
    unplug(slot, keep) {
      readsLeft.delete(slot);
      if (keep) slots[slot].connected = false;
      else slots[slot] = null;
    },
  };
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value: () => {
      for (const [slot, left] of readsLeft) {
        if (left > 0) readsLeft.set(slot, left - 1);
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
        await pads('set', 0, hold(d));
        await until('the piece moving', (s) => (s.left - at.left) * d > 0);
        await pads('unplug', 0, keep);
        const pulled = await piece();
        await sleep(600);
        const still = await piece();
        expect(still.left === pulled.left,
               `the piece went on to ${still.left} from ${pulled.left} with the pad gone`);
      });
    }
  }

  await step('a second pad steers beside the first', async () => {
    let at = await newGame();
    await pads('set', 0, {});
    await press(1, {pressed: [LEFT]});
    at = await until('the second pad: one column left', (s) => s.left === at.left - 25);
    await press(0, {pressed: [RIGHT]});
    at = await until('the first pad: one column right', (s) => s.left === at.left + 25);
    await pads('unplug', 0);
    await press(1, {pressed: [A]});
    await until('the second pad alone: the piece on the floor', (s) => s.bottom === 550);
  });
} finally {
  await close();
}
end();
