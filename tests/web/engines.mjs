// The page in one browser engine, Firefox or WebKit beside the Chromium of the other tests,
// one browser start for all: the title, a game by keys, the toolbar by mouse, the settings
// across a reload, a damaged settings text, the fit at a few viewports, and a start after one
// visit with the server gone.
// Usage: node engines.mjs SITE_DIR NODE_MODULES_DIR SHOT_DIR ENGINE   (firefox, webkit or chromium)
import path from 'node:path';
import {expect, openBrowser, sleep, steps} from './browser.mjs';
import {cases as fitCases, fitProblems} from './fit.mjs';
import {pageLook} from './look.mjs';

const engine = process.argv[5];
if (!['firefox', 'webkit', 'chromium'].includes(engine)) {
  console.error('usage: node engines.mjs SITE_DIR NODE_MODULES_DIR SHOT_DIR firefox|webkit|chromium');
  process.exit(2);
}
const {shots, browser, server, url, close} = await openBrowser('engines.mjs', [], {engine});
const ITEM = 'Korvan-Games/Velmira';
const STRIP = 29;
// The toolbar's buttons, in the picture's own pixels.
const BUTTON = {start: [20, 13], pause: [43, 13], sound: [89, 13], help: [112, 13]};
let page;
const {step, end} = steps(shots, `${engine}-failed-`, () => page);

// Firefox's WebDriver knows the space bar by its character only.
const keyName = (name) => (engine === 'firefox' && name === 'Space' ? ' ' : name);
async function hold(name, ms = 100) {
  await page.keyboard.down(keyName(name));
  await sleep(ms);
  await page.keyboard.up(keyName(name));
}

const look = () => page.evaluate(pageLook, STRIP);
async function until(what, test, ms = 3000) {
  const end = Date.now() + ms;
  let seen;
  while (Date.now() < end) {
    seen = await look();
    if (test(seen)) return seen;
    await sleep(50);
  }
  throw new Error(`${what}: still ${JSON.stringify(seen)}`);
}
// WebKit takes several seconds to a first frame on a busy machine.
const started = () => page.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 30000});
async function open(address = url) {
  page = await browser.newPage();
  await page.setViewport({width: 1000, height: 700});
  await page.goto(address);
  await started();
}
async function reload() {
  await page.reload();
  await started();
}
async function click([x, y]) {
  const box = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
  const scale = box.width / 800;
  await page.mouse.click(box.x + (x + 0.5) * scale, box.y + (y + 0.5) * scale);
}
const stored = () => page.evaluate((item) => localStorage.getItem(item), ITEM);

try {
  await step('the title is the first frame, under the toolbar', async () => {
    await open();
    const seen = await look();
    expect(seen.screen === 'title', `the first frame shows ${seen.screen}`);
    expect(seen.strip === '192,220,192', `toolbar strip ${seen.strip}`);
    await page.screenshot({path: path.join(shots, `${engine}-title.png`)});
  });

  await step('F2 starts a game, Left moves the piece, Space drops it', async () => {
    await page.keyboard.press('F2');
    await until('a piece', (s) => s.screen === 'play' && s.left !== null);
    const spawned = await look();
    await hold('ArrowLeft');
    await until('the piece one column left', (s) => s.left === spawned.left - 25, 1000);
    await hold('Space');
    await until('the piece on the floor', (s) => s.bottom === 550, 1000);
    await page.screenshot({path: path.join(shots, `${engine}-play.png`)});
  });

  await step('the toolbar by mouse: help, a new game, pause and on, the sound off', async () => {
    await click(BUTTON.help);
    await until('help', (s) => s.screen === 'help');
    await click(BUTTON.start);
    await until('a new game', (s) => s.screen === 'play' && s.bottom !== null && s.bottom < 300);
    await click(BUTTON.pause);
    await sleep(100);
    const a = await look();
    await sleep(400);
    expect((await look()).ticks === a.ticks, 'ticks ran while paused');
    await click(BUTTON.pause);
    await until('ticks again', (s) => s.ticks > a.ticks);
    await click(BUTTON.sound);
    await sleep(300);  // Firefox's WebDriver answers before the page has taken the click
  });

  await step('the settings survive a reload: the sound switch and a best score set meanwhile', async () => {
    await reload();
    let text = await stored();
    expect(text.includes('"Sound"=dword:00000000'), `the sound switch was not kept: ${text}`);
    await page.evaluate((item) => localStorage.setItem(item, localStorage.getItem(item)
        .replace(/"HiScore"=dword:[0-9a-f]+/, '"HiScore"=dword:0000002a')), ITEM);
    await reload();
    text = await stored();
    expect(text.includes('"HiScore"=dword:0000002a'), `the best score was lost: ${text}`);
  });

  await step('a damaged settings text still starts the game, kept aside', async () => {
    const damaged = 'no settings at all\n';
    await page.evaluate((item, text) => localStorage.setItem(item, text), ITEM, damaged);
    await reload();
    expect((await look()).screen === 'title', 'no title after a damaged text');
    expect(await page.evaluate((item) => localStorage.getItem(item + '.bad'), ITEM) === damaged,
           'the damaged text was not kept aside');
    expect((await stored() || '').includes('"HiScore"=dword:00000000'), 'no fresh settings');
    await page.close();
  });

  // WebDriver sets no pixel ratio: WebKit's is the screen's, 1.
  for (const c of engine === 'webkit' ? webkitFitCases() : fitCases) {
    await step(`the fit at ${c.width} x ${c.height}, ratio ${c.ratio}`, async () => {
      const problems = await fitProblems(browser, url, shots, c, `${engine}-fit`);
      expect(problems.length === 0, problems.join('; '));
    });
  }

  await step('after one visit the game starts with its server gone', async () => {
    await open();
    await page.evaluate(async () => {
      const active = (await navigator.serviceWorker.ready).active;
      if (active.state !== 'activated')
        await new Promise((resolve) => active.addEventListener('statechange', resolve));
    });
    await page.close();
    server.closeAllConnections();
    server.close();
    await open();
    expect((await look()).screen === 'title', 'no title without the server');
    expect(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the page came from elsewhere than the worker');
    await page.screenshot({path: path.join(shots, `${engine}-offline.png`)});
    await page.close();
  });
} finally {
  await close();
}
end();

// The canvas at ratio 1 by the fit rule: the picture scaled to the viewport's limiting side.
// MiniBrowser's window is no narrower than its toolbar, about 450 pixels.
function webkitFitCases() {
  return [[1000, 629], [640, 480], [480, 844], [1280, 720]].map(([width, height]) => {
    const scale = Math.min(width / 800, height / 629);
    return {width, height, ratio: 1,
            canvas: {width: Math.round(800 * scale), height: Math.round(629 * scale)}};
  });
}
