// The page in a real headless Chromium, served on 127.0.0.1: the title first, help, a game
// steered by keys with its cue, a tapped key, F2 held, pause without printing, muting, no
// ticks while hidden, the settings across reloads (damaged texts included, large or with a
// NUL), the web link, full screen and the exit.
// Usage: node e2e.mjs SITE_DIR NODE_MODULES_DIR SHOT_DIR
import path from 'node:path';
import {expect, openBrowser, sleep, steps} from './browser.mjs';
import {pageLook} from './look.mjs';

const {shots, browser, url, close} = await openBrowser('e2e.mjs', [
  '--autoplay-policy=no-user-gesture-required',
]);
const LINK_URL = process.env.VELMIRA_WEB_URL || 'https://www.korvan-games.example/velmira';
const ITEM = 'Korvan-Games/Velmira';
const STRIP = 29;
let page;
const {step, end} = steps(shots, 'failed-', () => page);

const look = () => page.evaluate(pageLook, STRIP);
async function shot(name) {
  await page.screenshot({path: path.join(shots, `${name}.png`)});
}
async function key(name, modifiers = []) {
  for (const m of modifiers) await page.keyboard.down(m);
  await page.keyboard.press(name);
  for (const m of modifiers.slice().reverse()) await page.keyboard.up(m);
}
// Held for two ticks: the game reads the keys that steer once per tick, as they are held then.
async function hold(name, ms = 100) {
  await page.keyboard.down(name);
  await sleep(ms);
  await page.keyboard.up(name);
}
async function until(what, test, ms = 3000) {
  const end = Date.now() + ms;
  let seen;
  while (Date.now() < end) {
    seen = await look();
    if (test(seen)) return seen;
    await sleep(50);
  }
  throw new Error(`${what}: still ${JSON.stringify({...seen, firstFrame: undefined})}`);
}
async function open() {
  page = await browser.newPage();
  await page.setViewport({width: 1000, height: 700});
  page.messages = [];
  page.on('console', (message) => page.messages.push(message.text()));
  page.on('pageerror', (error) => page.messages.push(`page error: ${error.message}`));
  await page.goto(url);
  await page.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 10000});
}
const stored = () => page.evaluate((item) => localStorage.getItem(item), ITEM);

try {
  await step('the title is the first frame, under the toolbar', async () => {
    await open();
    const seen = await look();
    expect(seen.screen === 'title', `the first frame shows ${seen.screen}`);
    expect(seen.strip === '192,220,192', `toolbar strip ${seen.strip}`);
    // Its time is the bench's to judge; here it is only told.
    console.log(`     first frame ${Math.round(seen.firstFrame)} ms after navigation (cold profile)`);
    await shot('title');
    expect((await stored() || '').includes('"HiScore"=dword:00000000'), 'the best score 0 was not created');
  });

  await step('F1 shows help and any key goes back', async () => {
    await key('F1');
    await until('help', (s) => s.screen === 'help');
    await shot('help');
    await key('KeyA');
    await until('title again', (s) => s.screen === 'title');
  });

  await step('F2 starts a game, Left moves the piece, Space drops it with a cue', async () => {
    await key('F2');
    await until('a piece', (s) => s.screen === 'play' && s.left !== null);
    const spawned = await look();
    await hold('ArrowLeft');
    await until('the piece one column left', (s) => s.left === spawned.left - 25, 1000);
    const before = (await look()).cues;
    await hold('Space');
    const dropped = await until('the piece on the floor', (s) => s.bottom === 550, 1000);
    expect(dropped.cues > before, 'no cue started');
    await shot('play');
  });

  await step('a key tapped between two ticks moves the piece, once', async () => {
    await key('F2');
    // The last game's pieces lie on the floor until the new game's first frame.
    await until('a new piece', (s) => s.screen === 'play' && s.bottom !== null && s.bottom < 300);
    const spawned = await look();
    await key('ArrowLeft');  // down and up again at once
    await until('the piece one column left', (s) => s.left === spawned.left - 25, 1000);
    await sleep(300);
    expect((await look()).left === spawned.left - 25, 'one tap moved the piece more than once');
  });

  // A repeat that set the beat back would put every tick a whole interval (50 ms) after the
  // last repeat. The page's own clock tells how soon after one each tick came, so a slow
  // machine only takes longer to show ticks on the beat.
  await step('F2 held down keeps the beat', async () => {
    await page.evaluate(() => {
      const game = window.velmira;
      let ticks = game.ticks, lastF2 = -Infinity;
      game.ticksSoonAfterF2 = 0;
      window.addEventListener('keydown', (e) => { if (e.code === 'F2') lastF2 = performance.now(); }, true);
      Object.defineProperty(game, 'ticks', {configurable: true, get: () => ticks, set: (count) => {
        if (count > ticks && performance.now() - lastF2 < 40) game.ticksSoonAfterF2 += count - ticks;
        ticks = count;
      }});
    });
    const soon = () => page.evaluate(() => window.velmira.ticksSoonAfterF2);
    const end = Date.now() + 20000;
    let ticks = 0;
    for (let repeats = 1; ticks < 5 && Date.now() < end; ++repeats) {
      await page.keyboard.down('F2');  // again while down: the browser's repeat
      await sleep(30);
      if (repeats % 10 === 0) ticks = await soon();
    }
    await page.keyboard.up('F2');
    expect(ticks >= 5, `${ticks} ticks within 40 ms of an F2 repeat in 20 s of F2 held`);
  });

  await step('Ctrl+P pauses, and the browser does not print', async () => {
    await page.evaluate(() => {
      window.addEventListener('keydown', (e) => { window.lastPrevented = e.defaultPrevented; });
    });
    await key('KeyP', ['Control']);
    expect(await page.evaluate(() => window.lastPrevented), 'Ctrl+P went on to the browser');
    const a = await look();
    await sleep(400);
    const b = await look();
    expect(a.ticks === b.ticks, 'ticks ran while paused');
    await shot('paused');
    await key('KeyP', ['Control']);
    await until('ticks again', (s) => s.ticks > b.ticks);
  });

  await step('Ctrl+S silences the cues', async () => {
    await key('KeyS', ['Control']);
    expect(await page.evaluate(() => window.lastPrevented), 'Ctrl+S went on to the browser');
    await sleep(1500);  // the dropped piece locks and the next comes in
    const before = (await look()).cues;
    await hold('Space');
    await sleep(200);
    expect((await look()).cues === before, 'a cue played with the sound off');
  });

  await step('a hidden page runs no ticks; shown again it goes on', async () => {
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(200);
    const a = await look();
    await sleep(400);
    const b = await look();
    expect(a.ticks === b.ticks, `${b.ticks - a.ticks} ticks ran while hidden`);
    await page.bringToFront();
    await until('ticks again', (s) => s.ticks > b.ticks);
    await other.close();
  });

  await step('full screen enters and leaves, by the keys and by the browser', async () => {
    await key('Enter', ['Alt']);
    await until('full screen', (s) => s.height === 600);
    expect(await page.evaluate(() => !!document.fullscreenElement), 'the browser is not in full screen');
    await shot('fullscreen');
    await key('Enter', ['Alt']);
    await until('the window again', (s) => s.height === 600 + STRIP);
    expect(await page.evaluate(() => !document.fullscreenElement), 'the browser stayed in full screen');
    await key('Enter', ['Alt']);
    await until('full screen again', (s) => s.height === 600);
    await page.evaluate(() => document.exitFullscreen());
    await until('the window after the browser left', (s) => s.height === 600 + STRIP);
  });

  await step('the settings survive a reload; the best score is raised, never lowered', async () => {
    const setBest = (digits) => page.evaluate((item, value) => {
      localStorage.setItem(item, localStorage.getItem(item).replace(/"HiScore"=dword:[0-9a-f]+/,
                                                                     `"HiScore"=dword:${value}`));
    }, ITEM, digits);
    const reload = async () => {
      await page.reload();
      await page.waitForFunction(() => window.velmira && window.velmira.firstFrame);
    };
    const best = async () => (/"HiScore"=dword:([0-9a-f]+)/.exec(await stored()) || [])[1];
    // A stored best of -1 lies below the 0 rows of a game not played: the page that loaded it
    // raises the best to 0 as it closes.
    await setBest('ffffffff');
    await reload();
    await reload();
    expect(await best() === '00000000', `the best score was not raised: ${await stored()}`);
    // Another tab raised the best meanwhile; this one closes raising its own lower one.
    await setBest('ffffffff');
    await reload();
    await setBest('0000002a');
    await reload();
    const text = await stored();
    expect(text.includes('"HiScore"=dword:0000002a'), `best score lost: ${text}`);
    expect(text.includes('"Sound"=dword:00000000'), `the sound switch was not kept: ${text}`);
  });

  await step('a damaged settings text still starts the game, kept aside and told once', async () => {
    const damaged = 'no settings at all\n';
    await page.evaluate((item, text) => localStorage.setItem(item, text), ITEM, damaged);
    await page.close();
    await open();
    expect((await look()).screen === 'title', `no title after a damaged text: ${page.messages.join(' | ')}`);
    expect(await page.evaluate((item) => localStorage.getItem(item + '.bad'), ITEM) === damaged,
           'the damaged text was not kept aside');
    const told = page.messages.filter((m) => m.includes('cannot be parsed'));
    expect(told.length === 1, `told ${told.length} times: ${page.messages.join(' | ')}`);
  });

  await step('a damaged text is kept aside whole, a NUL and letters beyond ASCII in it', async () => {
    const damaged = 'my notes\u0000and the rest: Größe \u{1F600}\n';
    await page.evaluate((item, text) => localStorage.setItem(item, text), ITEM, damaged);
    await page.close();
    await open();
    expect((await look()).screen === 'title', `no title after a damaged text: ${page.messages.join(' | ')}`);
    const kept = await page.evaluate((item) => Object.keys(localStorage)
        .filter((name) => name.startsWith(item + '.bad')).map((name) => localStorage.getItem(name)), ITEM);
    expect(kept.includes(damaged), `not kept whole: ${JSON.stringify(kept)}`);
  });

  await step('a damaged text too large for a copy beside it leaves the next start free', async () => {
    const size = 4500000;
    await page.evaluate((item, n) => localStorage.setItem(item, 'x'.repeat(n)), ITEM, size);
    await page.close();
    await open();
    expect((await look()).screen === 'title', `no title after a large text: ${page.messages.join(' | ')}`);
    const bad = () => page.evaluate((item) => Object.keys(localStorage)
        .filter((name) => name.startsWith(item + '.bad'))
        .map((name) => ({name, length: localStorage.getItem(name).length})), ITEM);
    const kept = await bad();
    console.log(`     ${page.messages.filter((m) => m.includes('cannot be parsed')).join(' | ')}`);
    await page.close();
    await open();
    const refused = page.messages.filter((m) => m.includes('neither read nor saved'));
    expect(refused.length === 0, `the next start: ${refused.join(' | ')}`);
    const fresh = await stored() || '';
    expect(fresh.includes('"HiScore"=dword:00000000'), `no fresh settings: ${fresh}`);
    expect(kept.some((item) => item.length === size), `not kept aside: ${JSON.stringify(kept)}`);
    // The later steps need the room.
    await page.evaluate((names) => names.forEach((name) => localStorage.removeItem(name)),
                        (await bad()).map((item) => item.name));
  });

  await step('a value of the wrong type is told once on the console and kept', async () => {
    const text = 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Korvan-Games\\Velmira]\r\n' +
                 '"HiScore"="viele"\r\n"Sound"=dword:00000001\r\n\r\n';
    await page.evaluate((item, t) => localStorage.setItem(item, t), ITEM, text);
    await page.close();
    await open();
    await key('F2');  // a game over or a close would read it again
    await sleep(200);
    const told = page.messages.filter((m) => m.includes('"HiScore"'));
    expect(told.length === 1, `told ${told.length} times: ${page.messages.join(' | ')}`);
    expect((await stored()).includes('"HiScore"="viele"'), 'the value was not kept');
    await key('F1');  // back to a screen with the web link
  });

  await step('the web link shows the hand and opens its address in a new tab', async () => {
    const box = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
    const scale = box.width / 800;
    await page.mouse.move(box.x + 400 * scale, box.y + (STRIP + 580) * scale);
    await until('the hand', (s) => s.cursor === 'pointer', 1000);
    const opened = browser.waitForTarget((t) => t.url().startsWith(LINK_URL), {timeout: 5000});
    await page.mouse.click(box.x + 400 * scale, box.y + (STRIP + 580) * scale);
    const target = await opened;
    const session = await browser.target().createCDPSession();
    const {targetInfos} = await session.send('Target.getTargets');
    const info = targetInfos.find((t) => t.url === target.url());
    expect(info && info.canAccessOpener === false, 'the new tab can reach the game');
  });

  await step('the exit button ends the game quietly and keeps the settings', async () => {
    await page.bringToFront();
    // Back from the link's tab the page may still wait for the focus: a first click on its
    // prompt gives it, as a player's would.
    const waiting = () => page.evaluate(() => !document.getElementById('prompt').hidden);
    if (await waiting()) await page.click('#prompt');
    await page.waitForFunction(() => document.getElementById('prompt').hidden, {timeout: 2000});
    // Another tab switched the sound off; this one, with it on, stores its own at the exit.
    await page.evaluate((item) => localStorage.setItem(item, localStorage.getItem(item)
        .replace('"Sound"=dword:00000001', '"Sound"=dword:00000000')), ITEM);
    const box = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
    const scale = box.width / 800;
    await page.mouse.click(box.x + 784 * scale, box.y + 12 * scale);
    await page.waitForFunction(() => document.getElementById('ended').offsetHeight > 0 &&
                                     document.getElementById('stage').offsetHeight === 0, {timeout: 2000});
    const ticks = await page.evaluate(() => window.velmira.ticks);
    await sleep(300);
    expect(await page.evaluate(() => window.velmira.ticks) === ticks, 'ticks after the exit');
    const text = await stored() || '';
    expect(text.includes('"Sound"=dword:00000001'), `the sound switch was not stored at the exit: ${text}`);
    expect(text.includes('"HiScore"="viele"'), `the value of the wrong type was not kept: ${text}`);
    await shot('ended');
  });
} finally {
  await close();
}
end();
