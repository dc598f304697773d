// Where the page's time goes on its title, at 1920 x 1080 and pixel ratio 2 and at 800 x 629
// and ratio 1, in one headless Chromium (Debian's), three turns of each: the processor time of
// all the browser's processes, in % of a core, for the page as the game runs it (the empty
// hint layer hidden), with the hint layer kept shown, and with the pictures not put on the
// canvas after the first frames (the game's own work and the browser's frames without the
// canvas's). Not in make bench; it measures pieces of the page's machinery.
// Usage: node page_parts.mjs SITE_DIR NODE_MODULES_DIR
import {mkdtempSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {serve} from '../../tests/web/serve.mjs';
import {treeTime} from './tree_time.mjs';

const [site, modules] = process.argv.slice(2);
if (!site || !modules) {
  console.error('usage: node page_parts.mjs SITE_DIR NODE_MODULES_DIR');
  process.exit(2);
}
const puppeteer = createRequire(path.resolve(modules) + '/')('puppeteer-core');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const SPAN = 8000;

const game = await serve(site);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: mkdtempSync(path.join(tmpdir(), 'velmira-parts-')),
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
const pid = browser.process().pid;
try {
  const LARGE = {width: 1920, height: 1080, deviceScaleFactor: 2};
  const SMALL = {width: 800, height: 629, deviceScaleFactor: 1};
  const variants = [
    ['1920 x 1080 at 2, as the game runs', LARGE, ''],
    ['1920 x 1080 at 2, hint layer kept shown', LARGE, 'shown'],
    ['1920 x 1080 at 2, pictures not put', LARGE, 'unput'],
    ['800 x 629 at 1, as the game runs', SMALL, ''],
    ['800 x 629 at 1, pictures not put', SMALL, 'unput'],
  ];
  for (let turn = 0; turn < 3; turn++) {
    for (const [name, viewport, change] of variants) {
      const page = await browser.newPage();
      if (change === 'unput') {
        await page.evaluateOnNewDocument(() => {
          const put = CanvasRenderingContext2D.prototype.putImageData;
          let puts = 0;
          CanvasRenderingContext2D.prototype.putImageData = function(...args) {
            if (puts++ < 50) put.apply(this, args);
          };
        });
      }
      await page.setViewport(viewport);
      await page.goto(game.url);
      await page.waitForFunction(() => window.velmira && window.velmira.firstFrame);
      if (change === 'shown') await page.addStyleTag({content: '#hint{visibility:visible!important}'});
      await sleep(3000);
      const before = treeTime(pid);
      await sleep(SPAN);
      const share = ((treeTime(pid) - before) * 100 * 1000 / SPAN).toFixed(1);
      console.log(`${name.padEnd(42)} ${share.padStart(6)} % of a core`);
      await page.close();
    }
  }
} finally {
  await browser.close();
  game.server.close();
}
