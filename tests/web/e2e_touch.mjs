// The finger on the picture in a real headless Chromium with touch emulated: gestures that
// start anywhere below the game's toolbar strip act on a phone and a tablet, upright, sideways
// and in full screen, while a tap on the strip is the toolbar's; the presses of quick gestures
// go out in the order the finger made them; a phone without full screen for page elements; the
// page clear of the notch and the home indicator, as high as the visible viewport; a held
// button that lets the other thumb's gestures through; a page in a frame without full screen.
// Chromium runs every case; Firefox (Gecko, as on Android) those it can emulate.
// Usage: node e2e_touch.mjs SITE_DIR NODE_MODULES_DIR SHOT_DIR [chromium|firefox]
import path from 'node:path';
import {expect, openBrowser, sleep, steps} from './browser.mjs';
import {serve} from './serve.mjs';

const engine = process.argv[5] || 'chromium';
const {shots, site, browser, url, close} = await openBrowser('e2e_touch.mjs', [], {engine, touch: true});
const chromium = engine === 'chromium';
let page;
const {step, end} = steps(shots, 'touch-failed-', () => page);
const shot = (name) => page.screenshot({path: path.join(shots, `${name}${chromium ? '' : '-' + engine}.png`)});

const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const TABLET = {width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const HELP_BUTTON = {x: 112, y: 13};  // on the toolbar strip, in the picture's own pixels
const CELL = 25;                      // a well column in the picture's own pixels

// The screen, the well's occupied cells as [column, row] (rows count up from the bottom), the
// picture's height (629 with the strip, 600 without), and the picture's box on the page.
function look() {
  return page.evaluate((CELL) => {
    const picture = (x, y, w, h) => window.velmira.picture(x, y, w, h);
    const height = picture(0, 0, 1, 1).height, top = height - 600;
    const rgb = (x, y) => Array.from(picture(x, y + top, 1, 1).data.slice(0, 3)).join(',');
    let lit = 0;
    const title = picture(200, 179 + top, 400, 250).data;
    for (let i = 0; i < title.length; i += 4) if (title[i] || title[i + 1] || title[i + 2]) lit++;
    let screen = 'help';
    if (rgb(25, 300) === '160,160,160') screen = 'play';
    else if (lit / (400 * 250) > 0.6) screen = 'title';
    const cells = [];
    if (screen === 'play')
      for (let column = 1; column <= 10; ++column)
        for (let row = 1; row <= 22; ++row)
          if (rgb(CELL * column + 5 + 12, 570 - CELL * row + 12) !== '0,0,0') cells.push([column, row]);
    const box = document.getElementById('screen').getBoundingClientRect().toJSON();
    return {screen, cells, height, box, ticks: window.velmira.ticks,
            fullScreen: !!document.fullscreenElement, placed: window.velmira.touchGeometry()};
  }, CELL);
}
// True when the log has every key up again before the next goes down.
function pressedOneByOne(log) {
  let down = 0;
  for (const event of log) {
    if (event[0] === '+' && down) return false;
    down += event[0] === '+' ? 1 : -1;
  }
  return down === 0;
}
// The columns and rows a set of cells spans.
function span(cells) {
  const columns = cells.map(([c]) => c), rows = cells.map(([, r]) => r);
  return {left: Math.min(...columns), right: Math.max(...columns), bottom: Math.min(...rows),
          top: Math.max(...rows), width: Math.max(...columns) - Math.min(...columns) + 1,
          height: Math.max(...rows) - Math.min(...rows) + 1};
}
async function until(what, test, ms = 2500) {
  const end = Date.now() + ms;
  let seen;
  while (Date.now() < end) {
    seen = await look();
    if (test(seen)) return seen;
    await sleep(40);
  }
  const keys = await page.evaluate(() => window.keyLog.slice(-12).join(' '));
  throw new Error(`${what}: still ${JSON.stringify({...seen, box: undefined})}; the last keys: ${keys}`);
}

// Every key event the page sends the game, in order, kept before the page's own scripts run,
// with the game's tick count at each, and at each finger's lifting.
function logKeys() {
  window.keyLog = [];
  window.keyTicks = [];
  window.lifts = [];
  const ticks = () => (window.velmira && window.velmira.ticks) || 0;
  for (const type of ['keydown', 'keyup'])
    window.addEventListener(type, (event) => {
      if (!event.code.startsWith('Touch')) return;
      window.keyLog.push(`${type === 'keydown' ? '+' : '-'}${event.code}`);
      window.keyTicks.push(ticks());
    });
  window.addEventListener('pointerup', () => window.lifts.push(ticks()), true);
}
async function open(viewport, prepare) {
  page = await browser.newPage();
  page.messages = [];
  page.on('console', (message) => page.messages.push(message.text()));
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(logKeys);
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.goto(url);
  await page.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 10000});
}

// One finger, as the browser's automation sends touch: down, along a path, up.
async function finger(points, ms = 16) {
  const touch = await page.touchscreen.touchStart(...points[0]);
  for (const p of points.slice(1)) {
    await sleep(ms);
    await touch.move(...p);
  }
  await touch.end();
}
const line = ([x, y], dx, dy, count = 6) =>
  Array.from({length: count + 1}, (_, i) => [x + dx * i / count, y + dy * i / count]);
async function middleOf(selector) {
  const b = await page.evaluate((s) => document.querySelector(s).getBoundingClientRect().toJSON(), selector);
  return [b.x + b.width / 2, b.y + b.height / 2];
}
const bar = (code) => `#bar button[data-code="${code}"]`;
const pad = (code) => `.pad button[data-hold="${code}"]`;
async function tapButton(selector, holdMs = 0) {
  const p = await middleOf(selector);
  await finger(holdMs ? [p, p] : [p], holdMs);
}

// A column on the page as the game's gestures take it, in CSS pixels: a finger travels one at
// least 20 pixels.
const geometry = (seen) => ({column: Math.max(20, seen.placed.column)});
// A point just below the strip as the game's gestures take it, halfway across the picture.
const nearTheTop = (seen, down = 0) =>
  [seen.box.x + seen.box.width / 2, seen.placed.stripBottom + 10 + down];

// The touch controls and the picture lie inside the given part of the page, each its own.
async function controlsClear(inside) {
  const bad = await page.evaluate((inside) => {
    const area = {left: 0, right: innerWidth, ...inside};
    const canvas = document.getElementById('screen').getBoundingClientRect();
    const problems = [];
    for (const e of [...document.querySelectorAll('#bar button, .pad button'), document.getElementById('screen')]) {
      const r = e.getBoundingClientRect(), name = e.textContent || e.id;
      if (r.left < area.left - 0.5 || r.top < area.top - 0.5 || r.right > area.right + 0.5 || r.bottom > area.bottom + 0.5)
        problems.push(`${name} at ${Math.round(r.left)},${Math.round(r.top)} to ${Math.round(r.right)},${Math.round(r.bottom)}`);
      if (e.id !== 'screen' && r.left < canvas.right && r.right > canvas.left && r.top < canvas.bottom && r.bottom > canvas.top)
        problems.push(`${name} covers the picture`);
    }
    if (scrollX || scrollY || document.documentElement.scrollHeight > innerHeight) problems.push('the page scrolls');
    return problems;
  }, inside);
  expect(bad.length === 0, `outside ${JSON.stringify(inside)}: ${bad.join('; ')}`);
}

// A new game whose falling piece, a few rows down, shows a turn (every piece but the square).
async function newGameWithTurnablePiece() {
  for (let tries = 0; tries < 12; ++tries) {
    const before = (await look()).ticks;
    await tapButton(bar('TouchNewGame'));
    // A piece standing on end may need a step down to show all four cells.
    const seen = await until('a piece', (s) => s.screen === 'play' && s.cells.length === 4 && s.ticks > before + 2, 5000);
    await sleep(300);
    const piece = span(seen.cells);
    const now = await look();
    if (piece.width !== piece.height) return {...now, piece: span(now.cells)};
  }
  throw new Error('only squares came');
}
// The direction with room for n columns, as +1 (right) or -1 (left).
const roomy = (piece, n) => (10 - piece.right >= n ? 1 : piece.left - 1 >= n ? -1 : 0);

// Moves, turns, turns back and drops the piece, each gesture starting just below the strip.
async function gesturesNearTheTop() {
  const start = await newGameWithTurnablePiece();
  const {column} = geometry(start);
  const way = roomy(start.piece, 2);
  expect(way, `no room for two columns: ${JSON.stringify(start.piece)}`);
  // Two and a half columns of travel are two columns, not more, not fewer.
  await finger(line(nearTheTop(start), way * 2.5 * column, 0));
  const moved = await until('two columns across after a swipe near the top',
                            (s) => s.cells.length === 4 && span(s.cells).left === start.piece.left + 2 * way);
  const before = span(moved.cells);
  await finger([nearTheTop(start)]);
  const across = await until('a tap near the top turns', (s) => {
    const p = span(s.cells);
    return s.cells.length === 4 && p.width === before.height && p.height === before.width;
  });
  const turned = span(across.cells);
  await finger(line(nearTheTop(start, 80), 0, -80));
  await until('a swipe up near the top turns back', (s) => {
    const p = span(s.cells);
    return s.cells.length === 4 && p.width === turned.height && p.height === turned.width;
  });
  await sleep(150);
  await finger(line(nearTheTop(start), 0, 120));
  await until('a swipe down near the top drops', (s) => s.cells.some(([, r]) => r === 1));
}

try {
  await step('phone upright at ratio 3 and sideways: gestures start in the top fifth of the picture', async () => {
    await open(PHONE);
    const seen = await look();
    expect(nearTheTop(seen)[1] - seen.box.y < seen.box.height / 5, 'the gestures do not start in the top fifth');
    await gesturesNearTheTop();
    await shot('touch-phone');
    await page.setViewport({...PHONE, width: 844, height: 390, isLandscape: true});
    await sleep(200);
    await gesturesNearTheTop();
    await shot('touch-phone-sideways');
    await page.close();
  });

  await step('tablet at ratio 2: the strip is the toolbar\'s, below it every gesture acts, in full screen too', async () => {
    await open(TABLET, () => {
      // Whether full screen is asked while the touch's click is handled, as Safari wants.
      window.askedInTouch = [];
      addEventListener('click', () => { window.inTouch = true; }, true);
      addEventListener('click', () => { window.inTouch = false; });
      const ask = Element.prototype.requestFullscreen;
      Element.prototype.requestFullscreen = function() {
        window.askedInTouch.push(!!window.inTouch);
        return ask.apply(this, arguments);
      };
    });
    await newGameWithTurnablePiece();
    const seen = await look();
    const onStrip = [seen.box.x + (HELP_BUTTON.x + 0.5) * seen.box.width / 800,
                     seen.box.y + (HELP_BUTTON.y + 0.5) * seen.box.height / seen.height];
    await finger([onStrip]);
    await until('help by a tap on the strip', (s) => s.screen === 'help');
    await sleep(400);
    expect((await look()).screen === 'help', 'the tap on the strip also went to the game as a turn');
    await finger([nearTheTop(seen)]);
    await until('a tap below the strip closes help', (s) => s.screen === 'play');
    await gesturesNearTheTop();
    await shot('touch-tablet');
    await page.setViewport({...TABLET, width: 768, height: 1024});
    await sleep(200);
    await gesturesNearTheTop();
    await shot('touch-tablet-upright');
    await page.setViewport(TABLET);
    await tapButton(bar('TouchFullScreen'));
    await until('full screen', (s) => s.fullScreen && s.height === 600);
    const asked = await page.evaluate(() => window.askedInTouch);
    expect(asked.join() === 'true', `full screen asked ${asked.length} times, inside the touch: ${asked}`);
    await gesturesNearTheTop();
    await shot('touch-tablet-full-screen');
    await page.close();
  });

  await step('a flick and a drop at once: the presses go out in order, the piece lands where the flick took it', async () => {
    await open(PHONE);
    const start = await newGameWithTurnablePiece();
    const n = roomy(start.piece, 3) ? 3 : 2, way = roomy(start.piece, n);
    expect(way, `no room for a flick: ${JSON.stringify(start.piece)}`);
    const sideways = way > 0 ? 'TouchRight' : 'TouchLeft';
    await page.evaluate(() => { window.keyLog = []; });
    const from = nearTheTop(start, 100);
    await finger(line(from, way * (n + 0.5) * geometry(start).column, 0, 4), 8);
    await finger(line(from, 0, 120, 4), 8);
    const landed = await until('the piece landed', (s) => s.cells.some(([, r]) => r === 1));
    const piece = span(landed.cells.filter(([, r]) => r <= 4));
    await sleep(200);  // the drop's key comes up
    const log = await page.evaluate(() => window.keyLog);
    expect(log.filter((e) => e[0] === '+').join() === [...Array(n).fill(`+${sideways}`), '+TouchDrop'].join(),
           `the keys went down as ${log.join(' ')}`);
    expect(pressedOneByOne(log), `two keys down at once: ${log.join(' ')}`);
    expect(piece.left === start.piece.left + way * n,
           `landed at column ${piece.left}, not ${start.piece.left + way * n}: ${log.join(' ')}`);
    await shot('touch-flick-drop');
  });

  await step('a steering button held during a flick holds once the flick is out', async () => {
    const next = await until('the next piece', (s) => s.cells.filter(([, r]) => r > 6).length === 4);
    const piece = span(next.cells.filter(([, r]) => r > 6));
    await page.evaluate(() => { window.keyLog = []; });
    const way = roomy(piece, 2) || 1;
    const sideways = way > 0 ? 'TouchRight' : 'TouchLeft', back = way > 0 ? 'TouchLeft' : 'TouchRight';
    await finger(line(nearTheTop(next, 100), way * 2.5 * geometry(next).column, 0, 3), 8);
    await tapButton(pad(back), 900);
    await sleep(200);
    const log = await page.evaluate(() => window.keyLog);
    const now = span((await look()).cells.filter(([, r]) => r > 4));
    const flick = `+${sideways} -${sideways} `;
    expect(log.join(' ') === `${flick}${flick}+${back} -${back}`, `the keys: ${log.join(' ')}`);
    // Two columns out and, held, at least three back.
    expect((now.left - piece.left) * way <= -1, `the held button took the piece from ${piece.left} to ${now.left} only`);
    await page.close();
  });

  await step('◀ held by one thumb while the other swipes left and taps: the turn comes at once, the hold holds on', async () => {
    await open(PHONE);
    const start = await newGameWithTurnablePiece();
    await page.evaluate(() => { window.keyLog = []; window.keyTicks = []; window.lifts = []; });
    const thumb = await page.touchscreen.touchStart(...await middleOf(pad('TouchLeft')));
    try {
      await sleep(200);
      const from = nearTheTop(start, 100);
      await finger(line(from, -1.5 * geometry(start).column, 0, 3), 8);
      await sleep(100);
      const shape = span((await look()).cells);
      await finger([from]);
      await until('the turn while ◀ is held', (s) => {
        const p = span(s.cells);
        return s.cells.length === 4 && p.width === shape.height && p.height === shape.width;
      });
      const {log, ticks, lifts} = await page.evaluate(() => ({log: window.keyLog, ticks: window.keyTicks, lifts: window.lifts}));
      const turn = log.indexOf('+TouchTurn');
      expect(log.slice(0, turn + 2).join(' ') === '+TouchLeft +TouchTurn -TouchTurn',
             `the swipe's move is not the hold's, or the hold was let go: ${log.join(' ')}`);
      expect(ticks[turn] <= lifts[lifts.length - 1] + 2,
             `the turn went out at tick ${ticks[turn]}, the tap was at tick ${lifts[lifts.length - 1]}`);
    } finally {
      await thumb.end();
    }
    const log = await page.evaluate(() => window.keyLog);
    expect(log.join(' ') === '+TouchLeft +TouchTurn -TouchTurn -TouchLeft', `the keys: ${log.join(' ')}`);
    await page.close();
  });

  await step('in a frame of another origin that may not take the screen: Vollbild keeps the strip and says so', async () => {
    const other = await serve(site);
    try {
      page = await browser.newPage();
      page.messages = [];
      await page.setViewport(TABLET);
      await page.goto(`${url}frame-host`);
      await page.setContent(`<body style="margin:0"><iframe src="${other.url}" style="border:0;width:100vw;height:100vh"></iframe></body>`);
      const frame = await (await page.waitForSelector('iframe')).contentFrame();
      await frame.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 10000});
      const state = () => frame.evaluate(() => {
        const shown = (id) => { const e = document.getElementById(id); return e && !e.hidden ? e.textContent.trim() : ''; };
        return {height: window.velmira.picture(0, 0, 1, 1).height, note: shown('note'), tip: shown('tip'),
                filled: document.documentElement.classList.contains('filled'), ticks: window.velmira.ticks};
      });
      const settled = async (what) => {
        let seen;
        for (let i = 0; i < 50; ++i) {
          seen = await state();
          if (seen.note && seen.height === 629) return seen;
          await sleep(40);
        }
        throw new Error(`${what}: ${JSON.stringify(seen)}`);
      };
      expect(!(await frame.evaluate(() => document.fullscreenEnabled)), 'the frame may take the screen');
      await (await frame.$(bar('TouchFullScreen'))).tap();
      let seen = await settled('Vollbild by touch: the strip back and a note');
      expect(!seen.filled && !seen.tip, `the page fills the window as on a phone: ${JSON.stringify(seen)}`);
      expect(/Vollbild/.test(seen.note), `the note says "${seen.note}"`);
      await sleep(150);
      await shot('touch-frame-refused');
      await frame.evaluate(() => { document.getElementById('note').hidden = true; });
      await page.keyboard.down('Alt');
      await page.keyboard.press('Enter');
      await page.keyboard.up('Alt');
      seen = await settled('Alt+Enter: the strip back and a note');
      expect(!seen.filled && !seen.tip, `the page fills the window: ${JSON.stringify(seen)}`);
      await sleep(300);
      expect((await state()).ticks > seen.ticks, 'the game stands still after the refusal');
    } finally {
      other.server.close();
    }
    await page.close();
  });

  await step('a phone without full screen for page elements: the game fills the window, the page says once how to get the screen', async () => {
    await open(PHONE, () => {
      // As on an iPhone: no element of a page may take the screen.
      Object.defineProperty(Document.prototype, 'fullscreenEnabled', {get: () => false, configurable: true});
      Element.prototype.requestFullscreen = undefined;
    });
    const tip = () => page.evaluate(() => {
      const e = document.getElementById('tip');
      return e && e.offsetParent !== null ? e.textContent : '';
    });
    await tapButton(bar('TouchFullScreen'));
    const filled = await until('the picture alone', (s) => s.height === 600, 2000);
    expect(!filled.fullScreen, 'an element took the screen');
    expect(/Home-Bildschirm/.test(await tip()), `the page says "${await tip()}"`);
    const game = await page.evaluate(() => document.getElementById('game').getBoundingClientRect().toJSON());
    expect(game.width === PHONE.width && game.height === PHONE.height, `the game fills ${JSON.stringify(game)}`);
    await controlsClear({top: 0, bottom: PHONE.height});
    await shot('touch-phone-filled');
    await gesturesNearTheTop();
    await tapButton(bar('TouchFullScreen'));
    await until('the strip again', (s) => s.height === 629, 2000);
    expect(await tip() === '', 'the note stays after full screen');
    await tapButton(bar('TouchFullScreen'));
    await until('the picture alone again', (s) => s.height === 600, 2000);
    expect(await tip() === '', 'the note came twice');
    // A keyboard's Escape leaves it as it leaves a full screen.
    await page.keyboard.press('Escape');
    await until('the strip again after Escape', (s) => s.height === 629, 2000);
    expect(!page.messages.some((m) => /refused/.test(m)), page.messages.join('\n'));
    await page.close();
  });

  if (chromium) await step('the page clear of the notch and the home indicator, as high as the visible viewport', async () => {
    await open(PHONE, () => {
      // A browser's own bars may cover part of the window: the visible viewport tells.
      const real = Object.getOwnPropertyDescriptor(VisualViewport.prototype, 'height').get;
      Object.defineProperty(VisualViewport.prototype, 'height', {
        get() { return window.visibleHeight || real.call(this); }, configurable: true,
      });
    });
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 47, bottom: 34, left: 0, right: 0}});
    await sleep(200);
    await controlsClear({top: 47, bottom: PHONE.height - 34});
    await shot('touch-phone-notch');
    await page.setViewport({...PHONE, width: 844, height: 390, isLandscape: true});
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 0, bottom: 21, left: 47, right: 47}});
    await sleep(200);
    await controlsClear({top: 0, bottom: 390 - 21, left: 47, right: 844 - 47});
    await shot('touch-phone-notch-sideways');
    await page.setViewport(PHONE);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 0, bottom: 0, left: 0, right: 0}});
    await page.evaluate(() => {
      window.visibleHeight = 700;
      visualViewport.dispatchEvent(new Event('resize'));
    });
    await sleep(200);
    await controlsClear({top: 0, bottom: 700});
    await cdp.detach();
    await page.close();
  });
} finally {
  await close();
}
end();
