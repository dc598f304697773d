// The game's page against the floor page in one headless Chromium (Debian's): the processor
// time of all the browser's processes over equal spans, the game on its title, in play and
// paused, each as a ratio to the floor; then the site's size and the first frame after a cold
// navigation; the title filling a 1920 x 1080 viewport at pixel ratio 2 against the floor page
// with a canvas of the same size at ratio 2. Then on an emulated phone: play with the touch
// layer against the same page without it, the beat and the first frame with the processor
// slowed four times, and the first frame of a start offline. Last, in Debian's Firefox ESR:
// the title, play and paused against the floor page there. Prints every figure with its goal;
// exits with 1 when a goal is missed.
// Usage: node web_bench.mjs SITE_DIR NODE_MODULES_DIR
// BENCH_WEB_SETTLE (3) and BENCH_WEB_SPAN (10) seconds set the spans, BENCH_WEB_BEAT (60) the
// span of the slowed beat.
import {cpSync, mkdtempSync, readdirSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {serve} from '../../tests/web/serve.mjs';
import {treeTime} from './tree_time.mjs';

const [site, modules] = process.argv.slice(2);
if (!site || !modules) {
  console.error('usage: node web_bench.mjs SITE_DIR NODE_MODULES_DIR');
  process.exit(2);
}
const puppeteer = createRequire(path.resolve(modules) + '/')('puppeteer-core');
const SETTLE = Number(process.env.BENCH_WEB_SETTLE || 3) * 1000;
const SPAN = Number(process.env.BENCH_WEB_SPAN || 10) * 1000;
const BEAT = Number(process.env.BENCH_WEB_BEAT || 60) * 1000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let missed = false;
function figure(name, value, unit, goal) {
  let line = `${name.padEnd(44)} ${String(value).padStart(10)} ${unit}`;
  if (goal !== undefined) {
    line += ` (goal <= ${goal})`;
    if (value > goal) {
      line += '  MISSED';
      missed = true;
    }
  }
  console.log(line);
}

async function span(pid, length = SPAN) {
  await sleep(SETTLE);
  const before = treeTime(pid);
  await sleep(length);
  return treeTime(pid) - before;
}

const here = path.dirname(fileURLToPath(import.meta.url));
const profile = mkdtempSync(path.join(tmpdir(), 'velmira-bench-chromium-'));
const firefoxProfile = mkdtempSync(path.join(tmpdir(), 'velmira-bench-firefox-'));
const game = await serve(site);
// The same site without the touch layer, at an address of its own.
const bare = mkdtempSync(path.join(tmpdir(), 'velmira-bench-site-'));
cpSync(site, bare, {recursive: true});
writeFileSync(path.join(bare, 'touch.js'), '');
const bareSite = await serve(bare);
const fresh = await serve(site);  // the site again, at an address the browser has not seen
const floorSite = await serve(here);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
});
const pid = browser.process().pid;
let firefox = null;
try {
  const open = async (url) => {
    const page = await browser.newPage();
    await page.setViewport({width: 1000, height: 700});
    await page.goto(url);
    await page.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 10000});
    return page;
  };
  // Every page runs alone and in front: a page behind another is hidden, and the game then
  // stops its ticks.
  let page = await open(floorSite.url + 'floor.html');
  const floorBefore = await span(pid);
  await page.close();

  page = await open(game.url);
  const firstFrame = await page.evaluate(() => window.velmira.firstFrame);
  const title = await span(pid);
  await page.keyboard.press('F2');
  const play = await span(pid);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyP');
  await page.keyboard.up('Control');
  const paused = await span(pid);
  await page.close();

  page = await open(floorSite.url + 'floor.html');
  const floorAfter = await span(pid);
  await page.close();

  // The title on a large screen at pixel ratio 2 against the floor page with a canvas of the
  // same size there: where the browser composes in software, each frame costs by the canvas's
  // size whatever is drawn on it. Two turns each of half a span, so that the host's drift
  // touches both alike.
  const LARGE = {width: 1920, height: 1080, deviceScaleFactor: 2};
  const titleAt = async (url) => {
    const sized = await browser.newPage();
    await sized.setViewport(LARGE);
    await sized.goto(url);
    await sized.waitForFunction(() => window.velmira && window.velmira.firstFrame,
                                {timeout: 10000});
    const time = await span(pid, SPAN / 2);
    const canvas = await sized.evaluate(() => {
      const screen = document.getElementById('screen');
      return {width: screen.width, height: screen.height};
    });
    await sized.close();
    return {time, canvas};
  };
  let largeFloor = 0;
  let largeTitle = 0;
  let largeCanvas = null;
  for (let turn = 0; turn < 2; turn++) {
    const large = await titleAt(game.url);
    largeTitle += large.time;
    largeCanvas = large.canvas;
    const floorAt = `${floorSite.url}floor.html?width=${large.canvas.width}&height=${large.canvas.height}`;
    const sizedFloor = await titleAt(floorAt);
    if (sizedFloor.canvas.width !== large.canvas.width || sizedFloor.canvas.height !== large.canvas.height)
      throw new Error(`the floor's canvas is ${JSON.stringify(sizedFloor.canvas)}`);
    largeFloor += sizedFloor.time;
  }

  // The phone, in play without input: the page with the touch layer against the page without.
  const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
  const phonePlay = async (url) => {
    const phone = await browser.newPage();
    await phone.setViewport(PHONE);
    await phone.goto(url);
    await phone.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 10000});
    await phone.keyboard.press('F2');
    const time = await span(pid);
    await phone.close();
    return time;
  };
  const touchPlay = await phonePlay(game.url);
  const barePlay = await phonePlay(bareSite.url);

  // The processor slowed four times, at an address not seen before: the first frame, then the
  // ticks of play.
  page = await browser.newPage();
  await page.setViewport(PHONE);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  await page.goto(fresh.url);
  await page.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 20000});
  const slowFirstFrame = await page.evaluate(() => window.velmira.firstFrame);
  await page.keyboard.press('F2');
  const ticksBefore = await page.evaluate(() => window.velmira.ticks);
  await sleep(BEAT);
  const slowTicks = await page.evaluate(() => window.velmira.ticks) - ticksBefore;
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
  await cdp.detach();
  await page.close();

  // A start with the network off, after the visit above has kept the site.
  page = await browser.newPage();
  await page.setViewport(PHONE);
  await page.goto(game.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  await page.reload();
  await page.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 10000});
  const offlineFirstFrame = await page.evaluate(() => window.velmira.firstFrame);
  await page.close();
  await browser.close();

  // Firefox alone: its floor, the game's title, play and paused, its floor again.
  firefox = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: firefoxProfile,
    extraPrefsFirefox: {'media.autoplay.default': 0},  // the cues play, as in Chromium
  });
  const firefoxPid = firefox.process().pid;
  const openIn = async (url) => {
    const opened = await firefox.newPage();
    await opened.setViewport({width: 1000, height: 700});
    await opened.goto(url);
    await opened.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 10000});
    return opened;
  };
  page = await openIn(floorSite.url + 'floor.html');
  const firefoxFloorBefore = await span(firefoxPid);
  await page.close();
  page = await openIn(game.url);
  const firefoxTitle = await span(firefoxPid);
  await page.keyboard.press('F2');
  const firefoxPlay = await span(firefoxPid);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyP');
  await page.keyboard.up('Control');
  const firefoxPaused = await span(firefoxPid);
  await page.close();
  page = await openIn(floorSite.url + 'floor.html');
  const firefoxFloorAfter = await span(firefoxPid);
  await page.close();
  await firefox.close();

  const floor = (floorBefore + floorAfter) / 2;
  const round = (x, digits = 2) => Number(x.toFixed(digits));
  const seconds = SPAN / 1000;
  figure('web floor: processor time of the browser', round(floor * 100 / seconds, 1), '% of a core');
  figure('web title / floor', round(title / floor), 'x', 2);
  figure('web play / floor', round(play / floor), 'x', 1);
  figure('web paused / floor', round(paused / floor), 'x', 0.5);
  figure(`web title 1920 x 1080 at ratio 2 / floor, both canvas ${largeCanvas.width} x ${largeCanvas.height}`,
         round(largeTitle / largeFloor), 'x', 1.2);
  const size = readdirSync(site, {recursive: true})
                   .map((name) => statSync(path.join(site, name)))
                   .reduce((sum, stat) => sum + (stat.isFile() ? stat.size : 0), 0);
  figure('web site size', round(size / 1e6), 'MB', 2.5);
  figure('web first frame after navigation (cold)', round(firstFrame / 1000), 's', 1);
  figure('web phone play, touch layer / without', round(touchPlay / barePlay), 'x', 1.2);
  // The beat's goal is 99 % of its ticks, shown as a shortfall so that lower is better.
  const beatTicks = BEAT / 50;
  figure(`web phone x4 slower: ticks missed in ${BEAT / 1000} s of play`,
         Math.max(0, beatTicks - slowTicks), `of ${beatTicks}`, Math.floor(beatTicks / 100));
  figure('web phone x4 slower: first frame (cold)', round(slowFirstFrame / 1000), 's', 2);
  figure('web phone first frame offline', round(offlineFirstFrame / 1000), 's', 0.5);
  const firefoxFloor = (firefoxFloorBefore + firefoxFloorAfter) / 2;
  figure('web firefox floor: processor time of the browser', round(firefoxFloor * 100 / seconds, 1),
         '% of a core');
  figure('web firefox title / floor', round(firefoxTitle / firefoxFloor), 'x', 2);
  figure('web firefox play / floor', round(firefoxPlay / firefoxFloor), 'x', 1);
  figure('web firefox paused / floor', round(firefoxPaused / firefoxFloor), 'x', 0.5);
} finally {
  await browser.close().catch(() => {});
  if (firefox) await firefox.close().catch(() => {});
  game.server.close();
  floorSite.server.close();
  bareSite.server.close();
  fresh.server.close();
  rmSync(bare, {recursive: true, force: true});
  rmSync(profile, {recursive: true, force: true});
  rmSync(firefoxProfile, {recursive: true, force: true});
}
process.exit(missed ? 1 : 0);
