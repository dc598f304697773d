// The page's touch layer under Node with a fake clock and a stand-in for the game's reads:
// random interleavings of a thumb on the steering buttons and a finger swiping and tapping on
// the picture, bar commands between them, the game reading the keys once a tick. Checked:
// every press reaches the game once, as a key seen down at a read after one that saw it up, in
// the order made; none waits behind a held button (two reads at most after its turn came);
// once the fingers are off and the game has read, nothing is down; the window's commands go
// out inside the touch that gave them and no read sees their keys.
// Usage: node touch_keys_test.mjs TOUCH_JS NODE_MODULES_DIR [RUNS] [SEED]
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import vm from 'node:vm';

const [touchJs, modules, runs = '300', seed = '38'] = process.argv.slice(2);
if (!touchJs || !modules) {
  console.error('usage: node touch_keys_test.mjs TOUCH_JS NODE_MODULES_DIR [RUNS] [SEED]');
  process.exit(2);
}
const fc = createRequire(path.resolve(modules) + '/')('fast-check');
const sandbox = {module: {exports: {}}};
vm.runInNewContext(readFileSync(touchJs, 'utf8'), sandbox, {filename: touchJs});
const {TouchKeys, Swipes} = sandbox.module.exports;

const STEER = ['TouchLeft', 'TouchRight', 'TouchTurnBack', 'TouchTurn', 'TouchDrop'];
const BAR = [['TouchNewGame'], ['TouchPause', true], ['TouchSound', true], ['TouchFullScreen', false, true],
             ['TouchHelp'], ['TouchExit', false, true]];
const COLUMN = 25;  // CSS pixels a well column is wide on the page

const action = fc.oneof(
  {weight: 4, arbitrary: fc.constant({a: 'read'})},
  fc.record({a: fc.constant('wait'), ms: fc.integer({min: 1, max: 400})}),
  fc.record({a: fc.constant('padDown'), code: fc.constantFrom(...STEER)}),
  fc.constant({a: 'padUp'}),
  fc.record({a: fc.constant('stageDown'), x: fc.integer({min: 0, max: 300}), y: fc.integer({min: 0, max: 500})}),
  {weight: 3, arbitrary: fc.record({a: fc.constant('stageMove'), dx: fc.integer({min: -90, max: 90}),
                                    dy: fc.integer({min: -90, max: 90})})},
  fc.record({a: fc.constant('stageUp'), lifted: fc.boolean()}),
  fc.record({a: fc.constant('bar'), which: fc.integer({min: 0, max: BAR.length - 1})}));

function play(actions) {
  let now = 0;
  const stream = [];          // every key event, with the number of reads before it
  const reads = [];           // what each read saw down
  const downAtReads = [];     // the keys down at each read
  const down = new Set(), pressed = new Set();
  const asked = [];           // the presses asked of the keys, in order
  const keys = TouchKeys((type, code, ctrl, alt) => {
    stream.push({type, code, ctrl, alt, reads: reads.length});
    if (type === 'keydown') {
      down.add(code);
      // The core leaves a key with Alt, the window's, out of the presses it notes.
      if (!alt) pressed.add(code);
    } else {
      down.delete(code);
    }
  });
  // The game's read: the keys down now and those pressed since the last read, as the core
  // keeps them.
  const read = () => {
    reads.push(new Set([...down, ...pressed]));
    downAtReads.push(new Set(down));
    pressed.clear();
    now += 50;
    keys.read();
  };
  let order = 0;  // asks and lifts as they came
  const ask = (code, hold) => {
    const press = {code, hold, at: reads.length, order: order++, lifted: null};
    asked.push(press);
    return press;
  };
  const swipes = Swipes({press: (code) => { ask(code, false); keys.press(code); }}, () => now);
  let pad = null, finger = null;
  const lift = () => {
    if (!pad) return;
    pad.press.lifted = order++;
    keys.release(pad.held);
    pad = null;
  };
  for (const step of [...actions, {a: 'padUp'}, {a: 'stageUp', lifted: false}]) {
    if (step.a === 'read') read();
    else if (step.a === 'wait') now += step.ms;
    else if (step.a === 'padDown' && !pad) pad = {press: ask(step.code, true), held: keys.hold(step.code)};
    else if (step.a === 'padUp') lift();
    else if (step.a === 'stageDown' && !finger) {
      finger = {x: step.x, y: step.y};
      swipes.down(1, finger.x, finger.y, COLUMN);
    } else if (step.a === 'stageMove' && finger) {
      finger.x += step.dx;
      finger.y += step.dy;
      swipes.move(1, finger.x, finger.y);
    } else if (step.a === 'stageUp' && finger) {
      swipes.end(1, finger.x, finger.y, step.lifted);
      finger = null;
    } else if (step.a === 'bar') {
      const [code, ctrl = false, alt = false] = BAR[step.which];
      const before = stream.length;
      keys.command(code, ctrl, alt);
      const sent = stream.slice(before).map((e) => `${e.type} ${e.code} ${e.ctrl} ${e.alt}`);
      const want = [`keydown ${code} ${ctrl} ${alt}`, `keyup ${code} ${ctrl} ${alt}`];
      if (sent.join() !== want.join())
        throw new Error(`${code} sent ${JSON.stringify(sent)} inside its touch`);
    }
  }
  // The fingers are off: every press goes out within two reads of the one before.
  for (let i = 0; i < 2 * asked.length + 2; ++i) read();
  return {stream, reads, downAtReads, asked};
}

function check({stream, reads, downAtReads, asked}) {
  const seenAt = (r, code) => r >= 0 && reads[r].has(code);
  // A press made while a held button has its key down is the hold's.
  const covered = (p) => asked.some((h) => h.hold && h.code === p.code && h.order < p.order &&
                                             (h.lifted === null || h.lifted > p.order));
  let last = -1;
  const edges = {};
  for (const p of asked) {
    if (covered(p)) continue;
    const from = Math.max(p.at, last + 1);
    let r = from;
    while (r < reads.length && !(seenAt(r, p.code) && !seenAt(r - 1, p.code))) ++r;
    if (r >= reads.length) throw new Error(`${p.code} asked before read ${p.at} never reached the game`);
    if (r > from + 1)
      throw new Error(`${p.code} asked before read ${p.at} waited until read ${r} (its turn came at ${from})`);
    last = r;
    edges[p.code] = (edges[p.code] || 0) + 1;
  }
  for (const code of STEER) {
    let count = 0;
    for (let r = 0; r < reads.length; ++r) if (seenAt(r, code) && !seenAt(r - 1, code)) ++count;
    if (count !== (edges[code] || 0))
      throw new Error(`the game saw ${count} presses of ${code}, ${edges[code] || 0} were made`);
  }
  const bar = new Set(BAR.map(([code]) => code));
  const alt = new Set(BAR.filter(([, , withAlt]) => withAlt).map(([code]) => code));
  for (const [r, seen] of reads.entries())
    for (const code of [...seen, ...downAtReads[r]])
      if (alt.has(code) || (bar.has(code) && downAtReads[r].has(code)))
        throw new Error(`read ${r} saw the command ${code} as a held key`);
  const stillDown = new Set();
  for (const e of stream) e.type === 'keydown' ? stillDown.add(e.code) : stillDown.delete(e.code);
  if (stillDown.size) throw new Error(`down after every finger lifted: ${[...stillDown]}`);
  if (stream.some((e) => STEER.includes(e.code) && (e.ctrl || e.alt))) throw new Error('a steering key with a modifier');
}

// Scripted, the case that stalled: ◀ held from 0 to 3 s, a swipe left at 0.2 s, a tap at 0.3 s.
const ticks = (n) => Array(n).fill({a: 'read'});
const stalled = [{a: 'padDown', code: 'TouchLeft'}, ...ticks(4), {a: 'stageDown', x: 150, y: 200},
                 {a: 'stageMove', dx: -30, dy: 0}, {a: 'stageUp', lifted: true}, ...ticks(2),
                 {a: 'stageDown', x: 150, y: 200}, {a: 'stageUp', lifted: true}, {a: 'bar', which: 3},
                 ...ticks(54), {a: 'padUp'}];
let failed = 0;
try {
  const run = play(stalled);
  check(run);
  const turn = run.stream.find((e) => e.code === 'TouchTurn');
  if (!turn || turn.reads > 7) throw new Error(`the turn went out after read ${turn && turn.reads}`);
  console.log('ok   ◀ held, a swipe and a tap by the other finger');
} catch (error) {
  ++failed;
  console.log(`FAIL ◀ held, a swipe and a tap by the other finger: ${error.message}`);
}
// Paused (the game reads nothing): three taps and a swipe make one press, as a key's would; once
// the game goes on nothing more is played. A button held meanwhile still holds.
try {
  const stream = [];
  const keys = TouchKeys((type, code) => stream.push(`${type} ${code}`));
  keys.read();
  keys.idle();
  for (const code of ['TouchTurn', 'TouchTurn', 'TouchLeft', 'TouchTurn']) keys.press(code);
  const held = keys.hold('TouchRight');
  for (let i = 0; i < 6; ++i) keys.read();
  keys.release(held);
  const want = ['keydown TouchTurn', 'keyup TouchTurn', 'keydown TouchRight', 'keyup TouchRight'];
  if (stream.join() !== want.join()) throw new Error(`sent ${JSON.stringify(stream)}`);
  console.log('ok   presses while the game reads nothing are one press, not a replay');
} catch (error) {
  ++failed;
  console.log(`FAIL presses while the game reads nothing: ${error.message}`);
}
try {
  fc.assert(fc.property(fc.array(action, {maxLength: 80}), (actions) => check(play(actions))),
            {numRuns: Number(runs), seed: Number(seed)});
  console.log(`ok   ${runs} random interleavings of holds, taps, swipes and bar commands (seed ${seed})`);
} catch (error) {
  ++failed;
  // fast-check tells the shrunk case; the broken rule is in its cause.
  console.log(`FAIL random interleavings: ${error.message}${error.cause ? `\n${error.cause.message}` : ''}`);
}
process.exit(failed ? 1 : 0);
