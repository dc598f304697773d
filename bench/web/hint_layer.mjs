// The page's title at 1920 x 1080 and pixel ratio 2 in one headless Chromium (Debian's), as the
// game runs it (the empty hint layer hidden) and with the hint layer kept shown, three turns
// each: the processor time of all the browser's processes, in % of a core. Not in make bench;
// it measures one piece of the page's machinery.
// Usage: node hint_layer.mjs SITE_DIR NODE_MODULES_DIR
import {mkdtempSync, readdirSync, readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {serve} from '../../tests/web/serve.mjs';

const [site, modules] = process.argv.slice(2);
if (!site || !modules) {
  console.error('usage: node hint_layer.mjs SITE_DIR NODE_MODULES_DIR');
  process.exit(2);
}
const puppeteer = createRequire(path.resolve(modules) + '/')('puppeteer-core');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const SPAN = 8000;

// Processor time in seconds of a process and all its descendants.
function treeTime(root) {
  const children = new Map(), own = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      own.set(Number(name), (Number(fields[11]) + Number(fields[12])) / 100);
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
    } catch {
      // ended while being read
    }
  }
  let total = 0;
  const stack = [root];
  while (stack.length) {
    const pid = stack.pop();
    total += own.get(pid) || 0;
    stack.push(...(children.get(pid) || []));
  }
  return total;
}

const game = await serve(site);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: mkdtempSync(path.join(tmpdir(), 'velmira-hint-')),
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
const pid = browser.process().pid;
try {
  for (let turn = 0; turn < 3; turn++) {
    for (const [name, css] of [['hidden when empty', ''],
                               ['kept shown', '#hint{visibility:visible!important}']]) {
      const page = await browser.newPage();
      await page.setViewport({width: 1920, height: 1080, deviceScaleFactor: 2});
      await page.goto(game.url);
      await page.waitForFunction(() => window.velmira && window.velmira.firstFrame);
      if (css) await page.addStyleTag({content: css});
      await sleep(3000);
      const before = treeTime(pid);
      await sleep(SPAN);
      const share = ((treeTime(pid) - before) * 100 * 1000 / SPAN).toFixed(1);
      console.log(`hint layer ${name.padEnd(18)} ${share.padStart(6)} % of a core`);
      await page.close();
    }
  }
} finally {
  await browser.close();
  game.server.close();
}
