// The page around the game in a real headless Chromium: touch play on a phone (upright and
// sideways) and a tablet by gestures and the big buttons alone, the site installable and
// starting offline after one visit, the title under the prompt while a framed page waits for
// the focus, a new version taken whole, and the page's own messages (no storage, no server, no
// WebAssembly, no canvas).
// Usage: node e2e_page.mjs SITE_DIR NODE_MODULES_DIR SHOT_DIR
import {createHash} from 'node:crypto';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {serve} from './serve.mjs';
import {expect, openBrowser, sleep, steps} from './browser.mjs';

const {site, shots, browser, server, url, close} = await openBrowser('e2e_page.mjs', [
  '--autoplay-policy=no-user-gesture-required',
]);
let page;
const {step, end} = steps(shots, 'page-failed-', () => page);
async function shot(name) {
  await page.screenshot({path: path.join(shots, `${name}.png`)});
}

// What the canvas of a page or frame shows: the screen, the box of the well's contents but
// its empty-cell dots, in well pixels, the ticks and the cues.
function look(frame = page) {
  return frame.evaluate(() => {
    // The game's own pixels: the canvas shows them scaled to the page.
    const picture = (x, y, w, h) => window.velmira.picture(x, y, w, h);
    const top = picture(0, 0, 1, 1).height - 600;
    const pixel = (x, y) => Array.from(picture(x, y + top, 1, 1).data.slice(0, 3)).join(',');
    let lit = 0;
    const title = picture(200, 179 + top, 400, 250).data;
    for (let i = 0; i < title.length; i += 4) if (title[i] || title[i + 1] || title[i + 2]) lit++;
    const well = picture(30, 20 + top, 250, 550).data;
    let left = 1e9, right = -1, upper = 1e9, bottom = -1;
    for (let y = 0; y < 550; ++y)
      for (let x = 0; x < 250; ++x) {
        const i = (y * 250 + x) * 4;
        const r = well[i], g = well[i + 1], b = well[i + 2];
        if ((r || g || b) && !(r === 68 && g === 68 && b === 68)) {
          left = Math.min(left, x);
          right = Math.max(right, x + 1);
          upper = Math.min(upper, y);
          bottom = Math.max(bottom, y + 1);
        }
      }
    let screen = 'help';
    if (pixel(25, 300) === '160,160,160') screen = 'play';
    else if (lit / (400 * 250) > 0.6) screen = 'title';
    const shown = (id) => { const e = document.getElementById(id); return !!e && e.offsetParent !== null; };
    return {
      screen, left: bottom < 0 ? null : left, width: bottom < 0 ? null : right - left,
      height: bottom < 0 ? null : bottom - upper, bottom: bottom < 0 ? null : bottom,
      ticks: window.velmira.ticks, cues: window.velmira.cuesStarted, pictureHeight: top + 600,
      firstFrame: window.velmira.firstFrame, prompt: shown('prompt'), loading: shown('loading'),
      notice: shown('notice'), ended: shown('ended'),
    };
  });
}
async function until(what, test, ms = 3000, frame = page) {
  const end = Date.now() + ms;
  let seen;
  while (Date.now() < end) {
    seen = await look(frame);
    if (test(seen)) return seen;
    await sleep(50);
  }
  throw new Error(`${what}: still ${JSON.stringify({...seen, firstFrame: undefined})}`);
}
async function open(viewport, prepare) {
  page = await browser.newPage();
  page.messages = [];
  page.on('console', (message) => page.messages.push(message.text()));
  page.on('pageerror', (error) => page.messages.push(`page error: ${error.message}`));
  if (viewport) await page.setViewport(viewport);
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.goto(url);
  await page.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 10000});
  return page;
}

// Touch, as the DevTools protocol sends it: a finger down, along a path, and up.
async function finger(points, ms = 16) {
  const cdp = await page.createCDPSession();
  const at = ([x, y]) => [{x, y, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: at(points[0])});
  for (const p of points.slice(1)) {
    await sleep(ms);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: at(p)});
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}
// The middle of the picture's well, where gestures start.
async function wellMiddle() {
  const box = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
  return [box.x + box.width * 155 / 800, box.y + box.height * 0.55];
}
const line = ([x, y], dx, dy, steps = 6) =>
  Array.from({length: steps + 1}, (_, i) => [x + dx * i / steps, y + dy * i / steps]);
async function tapAt(point) {
  await finger([point]);
}
async function boxOf(selector) {
  return page.evaluate((s) => document.querySelector(s).getBoundingClientRect().toJSON(), selector);
}
async function button(selector, holdMs = 0) {
  const b = await boxOf(selector);
  const cdp = await page.createCDPSession();
  const touch = [{x: b.x + b.width / 2, y: b.y + b.height / 2, id: 2}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: touch});
  if (holdMs) await sleep(holdMs);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}
// A new game whose first piece shows a turn (every piece but the square), judged by its box.
async function newGameWithTurnablePiece() {
  for (let tries = 0; tries < 12; ++tries) {
    const before = (await look()).ticks;
    await button(bar('TouchNewGame'));
    const seen = await until('a piece', (s) => s.screen === 'play' && s.left !== null && s.ticks > before + 2);
    if (seen.width !== seen.height) return seen;
  }
  throw new Error('only squares came');
}
const turned = (from) => (s) => s.width === from.height && s.height === from.width;
const bar = (code) => `#bar button[data-code="${code}"]`;
const pad = (code) => `.pad button[data-hold="${code}"]`;

// Every touch control can be hit by a finger and leaves the picture free.
async function controlsFitTheFinger() {
  const bad = await page.evaluate(() => {
    const canvas = document.getElementById('screen').getBoundingClientRect();
    const problems = [];
    const controls = document.querySelectorAll('#bar button, .pad button');
    for (const b of controls) {
      const r = b.getBoundingClientRect();
      if (r.width < 44 || r.height < 44) problems.push(`${b.textContent} is ${r.width}x${r.height}`);
      if (r.left < canvas.right && r.right > canvas.left && r.top < canvas.bottom && r.bottom > canvas.top)
        problems.push(`${b.textContent} covers the picture`);
      if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight)
        problems.push(`${b.textContent} is off the screen`);
    }
    if (controls.length !== 11) problems.push(`${controls.length} controls`);
    if (scrollX || scrollY || document.documentElement.scrollHeight > innerHeight) problems.push('the page scrolls');
    return problems;
  });
  expect(bad.length === 0, bad.join('; '));
}

const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const TABLET = {width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

try {
  await step('phone upright: big buttons beside the picture, a game by gestures alone', async () => {
    await open(PHONE);
    expect(await page.evaluate(() => document.documentElement.classList.contains('touch')),
           'no touch controls on a touch screen');
    await controlsFitTheFinger();
    await shot('phone-portrait');
    await newGameWithTurnablePiece();
    await sleep(300);  // a few rows down, where every piece can turn
    const spawned = await look();
    const middle = await wellMiddle();
    await finger(line(middle, -30, 0));
    await until('one column left after a short swipe', (s) => s.left === spawned.left - 25, 2000);
    await tapAt(middle);
    const across = await until('a tap turns', turned(spawned), 2000);
    await finger(line(middle, 0, -80));
    await until('a swipe up turns back', turned(across), 2000);
    await sleep(150);
    await finger(line(middle, 0, 120));
    await until('a swipe down drops', (s) => s.bottom === 550, 2000);
    await shot('phone-play');
  });

  await step('phone upright: help by the bar, closed by a tap; pause and go on', async () => {
    await button(bar('TouchHelp'));
    await until('help', (s) => s.screen === 'help');
    await tapAt(await wellMiddle());
    await until('the game again', (s) => s.screen === 'play');
    await button(bar('TouchPause'));
    await sleep(150);
    const a = await look();
    await sleep(400);
    const b = await look();
    expect(a.ticks === b.ticks, 'ticks ran while paused');
    await button(bar('TouchPause'));
    await until('ticks again', (s) => s.ticks > b.ticks);
  });

  await step('phone sideways: the steering beside the picture, still by the finger', async () => {
    await page.setViewport({...PHONE, width: 844, height: 390, isLandscape: true});
    await sleep(200);
    await controlsFitTheFinger();
    await shot('phone-landscape');
    await page.close();
  });

  await step('tablet: every key and toolbar command by the buttons', async () => {
    await open(TABLET);
    await controlsFitTheFinger();
    await button(bar('TouchHelp'));
    await until('help', (s) => s.screen === 'help');
    await button(bar('TouchHelp'));
    await until('the title again', (s) => s.screen === 'title');
    await newGameWithTurnablePiece();
    await sleep(300);
    const spawned = await look();
    await button(pad('TouchLeft'), 500);  // held: the game repeats it
    const moved = await until('held left moves on', (s) => s.left <= spawned.left - 50, 2000);
    await button(pad('TouchRight'));
    await until('a tap on right moves one column', (s) => s.left === moved.left + 25, 2000);
    await button(pad('TouchTurn'));
    const across = await until('the turn button turns', turned(spawned), 2000);
    await button(pad('TouchTurnBack'));
    await until('the other turn button turns back', turned(across), 2000);
    await button(pad('TouchDrop'));
    await until('the drop button drops', (s) => s.bottom === 550, 2000);
    await shot('tablet');
    await button(bar('TouchSound'));
    await sleep(1500);  // the next piece comes in
    const before = await look();
    await button(pad('TouchDrop'));
    await sleep(300);
    expect((await look()).cues === before.cues, 'a cue played with the sound off');
    await button(bar('TouchFullScreen'));
    await page.waitForFunction(() => !!document.fullscreenElement, {timeout: 2000});
    await until('the picture alone in full screen', (s) => s.pictureHeight === 600);
    await controlsFitTheFinger();  // the buttons come along
    await shot('tablet-fullscreen');
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => !document.fullscreenElement, {timeout: 2000});
    await button(bar('TouchExit'));
    await until('the game ended', (s) => s.ended);
    expect(await page.evaluate(() => document.querySelector('#bar').offsetParent === null),
           'the touch bar stays after the end');
    await page.close();
  });

  await step('a keyboard player sees no touch controls; the site is installable', async () => {
    await open({width: 1000, height: 700});
    expect(await page.evaluate(() => [...document.querySelectorAll('.by-touch')].every((e) => e.offsetParent === null)),
           'touch controls shown to a keyboard player');
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await page.createCDPSession();
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    expect(installabilityErrors.length === 0, JSON.stringify(installabilityErrors));
    await cdp.detach();
  });

  await step('after one visit the game starts offline', async () => {
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 5000});
    const seen = await look();
    expect(seen.screen === 'title' && !seen.loading, `offline the page shows ${JSON.stringify(seen)}`);
    console.log(`     offline first frame ${Math.round(seen.firstFrame)} ms after navigation`);
    await shot('offline');
    await page.setOfflineMode(false);
    await page.close();
  });

  await step('a new version runs whole from the start after it came, never a half one', async () => {
    const copy = mkdtempSync(path.join(tmpdir(), 'velmira-site-'));
    cpSync(site, copy, {recursive: true});
    const published = await serve(copy);
    const css = path.join(copy, 'page.css'), worker = path.join(copy, 'service-worker.js');
    const sha = (text) => createHash('sha256').update(text).digest('hex');
    const oldCss = readFileSync(css, 'utf8'), newCss = oldCss + '/* the next version */\n';
    // A worker of the next version, its page.css and the version's name changed.
    const nextWorker = readFileSync(worker, 'utf8').replace(sha(oldCss), sha(newCss))
                           .replace(/const VERSION = '[0-9a-f]+'/, "const VERSION = 'next'");
    // One start of the game at the copy's address: the page.css it ran with, and whether a
    // new worker waits after the update it checked.
    const start = async () => {
      page = await browser.newPage();
      await page.goto(published.url);
      await page.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 10000});
      const seen = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        await registration.update().catch(() => {});
        const installing = registration.installing;
        if (installing)
          await new Promise((resolve) => installing.addEventListener('statechange', () => {
            if (installing.state === 'installed' || installing.state === 'redundant') resolve();
          }));
        const css = await (await fetch('page.css')).text();
        return {next: css.includes('the next version'), waiting: !!registration.waiting,
                caches: (await caches.keys()).length};
      });
      await page.close();
      return seen;
    };
    try {
      let seen = await start();
      expect(!seen.next && !seen.waiting, `the first start: ${JSON.stringify(seen)}`);
      writeFileSync(worker, nextWorker);  // the worker is out, its page.css not yet
      seen = await start();
      expect(!seen.next && !seen.waiting, `a half-published version was taken: ${JSON.stringify(seen)}`);
      writeFileSync(css, newCss);
      seen = await start();
      expect(!seen.next && seen.waiting, `the new version did not come: ${JSON.stringify(seen)}`);
      seen = await start();
      expect(seen.next && seen.caches === 1, `the start after: ${JSON.stringify(seen)}`);
    } finally {
      published.server.close();
      rmSync(copy, {recursive: true, force: true});
    }
  });

  // A copy of the site in a folder of its own, published from a temporary folder.
  const publish = (folders, options) => {
    const root = mkdtempSync(path.join(tmpdir(), 'velmira-host-'));
    for (const folder of folders) cpSync(site, path.join(root, folder), {recursive: true});
    return {root, served: serve(root, 0, options)};
  };
  // One visit at an address; it returns when the site's worker there has taken over.
  const visit = async (address) => {
    page = await browser.newPage();
    await page.goto(address);
    await page.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 10000});
    await page.evaluate(async () => {
      const active = (await navigator.serviceWorker.ready).active;
      if (active.state !== 'activated')
        await new Promise((resolve) => active.addEventListener('statechange', resolve));
    });
    await page.close();
  };
  // The game starts at an address, its server gone or not.
  const starts = async (what, address) => {
    page = await browser.newPage();
    try {
      await page.goto(address).catch(() => {});
      await page.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 10000})
          .catch(() => { throw new Error(`${what}: the game does not start`); });
      const seen = await look();
      expect(seen.screen === 'title' && !seen.loading, `${what}: ${JSON.stringify(seen)}`);
    } finally {
      await page.close();
    }
  };
  const stop = (server) => {
    server.closeAllConnections();
    server.close();
  };

  await step('from a host that redirects index.html to its folder the page starts again, offline too', async () => {
    const {root, served} = publish(['game'], {redirectIndex: true});
    const {server: host, url: hostUrl} = await served;
    try {
      await visit(`${hostUrl}game/`);
      await starts('the second visit', `${hostUrl}game/`);
      stop(host);
      await starts('the visit without the server', `${hostUrl}game/`);
    } finally {
      stop(host);
      rmSync(root, {recursive: true, force: true});
    }
  });

  await step('two versions at two paths of one host both start offline', async () => {
    const {root, served} = publish(['release', 'beta']);
    const worker = path.join(root, 'beta', 'service-worker.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = '[0-9a-f]+'/, "const VERSION = 'beta'"));
    const {server: host, url: hostUrl} = await served;
    try {
      await visit(`${hostUrl}release/`);
      await visit(`${hostUrl}beta/`);
      stop(host);
      await starts('the release without the server', `${hostUrl}release/`);
      await starts('the beta without the server', `${hostUrl}beta/`);
    } finally {
      stop(host);
      rmSync(root, {recursive: true, force: true});
    }
  });

  await step('a version takes over the caches its copy kept under the old names, no other', async () => {
    const {root, served} = publish(['game']);
    const {server: host, url: hostUrl} = await served;
    try {
      // As older versions named them: the hash alone, the folder's page inside. Put there from
      // a file of the site, before any worker of it runs.
      page = await browser.newPage();
      await page.goto(`${hostUrl}game/manifest.webmanifest`);
      await page.evaluate(async () => {
        await (await caches.open('velmira-00000000000000aa')).put('./', new Response('ours'));
        await (await caches.open('velmira-00000000000000bb')).put('../beta/', new Response('theirs'));
      });
      await page.close();
      await visit(`${hostUrl}game/`);
      page = await browser.newPage();
      await page.goto(`${hostUrl}game/`);
      const left = await page.evaluate(() => caches.keys());
      await page.close();
      expect(!left.includes('velmira-00000000000000aa'), `its own old cache stays: ${left}`);
      expect(left.includes('velmira-00000000000000bb'), `another copy's cache went: ${left}`);
      expect(left.length === 2, `caches ${left}`);
    } finally {
      stop(host);
      rmSync(root, {recursive: true, force: true});
    }
  });

  await step('in a frame without the focus: the title under the prompt, the host scrolls', async () => {
    page = await browser.newPage();
    await page.setViewport({width: 1000, height: 800});
    await page.setContent(`<body style="margin:0;height:3000px">
      <iframe src="${url}" style="width:900px;height:700px;border:0"></iframe></body>`);
    const frame = page.frames()[1];
    await frame.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 10000});
    const seen = await until('the prompt', (s) => s.prompt, 2000, frame);
    expect(seen.screen === 'title', `under the prompt: ${seen.screen}`);
    await shot('prompt');
    await page.keyboard.press('ArrowDown');
    await page.waitForFunction(() => scrollY > 0, {timeout: 2000});
    await sleep(300);  // the host's smooth scroll comes to rest
    const scrolled = await page.evaluate(() => scrollY);
    await page.mouse.click(450, 350);
    await until('the prompt gone', (s) => !s.prompt, 2000, frame);
    const ticks = (await look(frame)).ticks;
    await page.keyboard.press('ArrowDown');
    await sleep(300);
    expect(await page.evaluate(() => scrollY) === scrolled, 'the arrow scrolled the host while the game had the focus');
    expect((await look(frame)).ticks > ticks, 'no ticks with the focus');
    await page.close();
  });

  await step('a browser that refuses storage: one line says the best score is not kept', async () => {
    await open({width: 1000, height: 700}, () => {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    });
    const seen = await look();
    expect(seen.notice && seen.screen === 'title', `notice ${seen.notice}, screen ${seen.screen}`);
    const text = await page.evaluate(() => document.getElementById('notice').textContent);
    expect(/Punktestand/.test(text), text);
    await shot('no-storage');
    await page.close();
  });

  await step('without a server, WebAssembly or a canvas the page says why', async () => {
    page = await browser.newPage();
    await page.goto(`file://${path.resolve(site)}/index.html`);
    let text = await page.$eval('#message', (e) => e.offsetParent ? e.textContent : '');
    expect(/Webserver/.test(text), `over file:// it says "${text}"`);
    await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await page.goto(url);
    text = await page.$eval('#message', (e) => e.offsetParent ? e.textContent : '');
    expect(/WebAssembly/.test(text), `without WebAssembly it says "${text}"`);
    await page.close();
    page = await browser.newPage();
    await page.evaluateOnNewDocument(() => { HTMLCanvasElement.prototype.getContext = () => null; });
    await page.goto(url);
    text = await page.$eval('#message', (e) => e.offsetParent ? e.textContent : '');
    expect(/Canvas/.test(text), `without a canvas it says "${text}"`);
    await page.close();
  });
} finally {
  await close();
}
end();
