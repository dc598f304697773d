// The page at the sizes and pixel ratios of phones, laptops and small windows, in a real
// headless Chromium: the canvas fills its share of the viewport under the game's fit rule,
// in device pixels one to one, and a click on a toolbar button reaches the button.
// Usage: node fit.mjs SITE_DIR NODE_MODULES_DIR SHOT_DIR
// engines.mjs runs the same cases in the other engines.
import {realpathSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {openBrowser, sleep} from './browser.mjs';
import {pageLook} from './look.mjs';

const HELP_BUTTON = {x: 112, y: 13};  // in the picture's own pixels
const PICTURE = {width: 800, height: 629};
const STRIP = 29;

// Viewport, device pixel ratio, and the canvas the fit rule gives in device pixels.
export const cases = [
  {width: 390, height: 844, ratio: 3, canvas: {width: 1170, height: 920}},  // upright phone
  {width: 844, height: 390, ratio: 3, canvas: {width: 1488, height: 1170}},  // the phone across
  {width: 1280, height: 720, ratio: 1.5, canvas: {width: 1374, height: 1080}},
  {width: 640, height: 480, ratio: 1, canvas: {width: 610, height: 480}},  // reduced, not cut
  {width: 1000, height: 629, ratio: 2, canvas: {width: 1600, height: 1258}},  // whole factor
  {width: 1600, height: 900, ratio: 1.25, canvas: {width: 1431, height: 1125}},
];

// The problems of one case on a page of its own: none when the canvas fits and the click helps.
export async function fitProblems(browser, url, shots, c, prefix = 'fit') {
  const name = `${c.width}x${c.height}@${c.ratio}`;
  const page = await browser.newPage();
  try {
    await page.setViewport({width: c.width, height: c.height, deviceScaleFactor: c.ratio});
    await page.goto(url);
    await page.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 30000});
    const seen = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const box = canvas.getBoundingClientRect().toJSON();
      return {width: canvas.width, height: canvas.height, box};
    });
    const problems = [];
    if (seen.width !== c.canvas.width || seen.height !== c.canvas.height)
      problems.push(`canvas ${seen.width} x ${seen.height}, not ${c.canvas.width} x ${c.canvas.height}`);
    // Shown one to one in device pixels, centred, its limiting side at least 90 % filled.
    if (Math.abs(seen.box.width * c.ratio - seen.width) > 1 ||
        Math.abs(seen.box.height * c.ratio - seen.height) > 1)
      problems.push(`shown at ${seen.box.width} x ${seen.box.height} CSS pixels`);
    if (Math.max(seen.box.width / c.width, seen.box.height / c.height) < 0.9)
      problems.push('less than 90 % of the limiting side');
    if (Math.abs(2 * seen.box.x + seen.box.width - c.width) > 1 ||
        Math.abs(2 * seen.box.y + seen.box.height - c.height) > 1)
      problems.push(`not centred: ${JSON.stringify(seen.box)}`);
    await page.screenshot({path: path.join(shots, `${prefix}-${name}.png`)});
    const screen = async () => (await page.evaluate(pageLook, STRIP)).screen;
    const screenBefore = await screen();
    // A window without the focus (WebKit's, resized where no window manager gives it back)
    // asks for a first click on its prompt, as a player's would.
    const prompt = await page.evaluate(() => {
      const shown = document.getElementById('prompt');
      return shown.hidden ? null : shown.getBoundingClientRect().toJSON();
    });
    if (prompt) {
      await page.mouse.click(prompt.x + prompt.width / 2, prompt.y + prompt.height / 2);
      await page.waitForFunction(() => document.getElementById('prompt').hidden, {timeout: 2000});
    }
    await page.mouse.click(seen.box.x + (HELP_BUTTON.x + 0.5) * seen.box.width / PICTURE.width,
                           seen.box.y + (HELP_BUTTON.y + 0.5) * seen.box.height / PICTURE.height);
    // From the title, as a click elsewhere (a new game, say) leaves no title either.
    const end = Date.now() + 3000;
    let screenAfter = await screen();
    while (screenAfter !== 'help' && Date.now() < end) {
      await sleep(50);
      screenAfter = await screen();
    }
    if (screenBefore !== 'title' || screenAfter !== 'help')
      problems.push(`the help button did not open help: ${screenBefore} before the click, ${screenAfter} after`);
    return problems;
  } finally {
    await page.close();
  }
}

// Run as a program, not imported.
if (process.argv[1] && realpathSync(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const {shots, browser, url, close} = await openBrowser('fit.mjs');
  let failed = 0;
  try {
    for (const c of cases) {
      const problems = await fitProblems(browser, url, shots, c);
      if (problems.length) failed++;
      console.log(`${problems.length ? 'FAIL' : 'ok  '} ${c.width}x${c.height}@${c.ratio}${problems.length ? ': ' + problems.join('; ') : ''}`);
    }
  } finally {
    await close();
  }
  console.log(`${cases.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}
