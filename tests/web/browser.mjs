// What every browser test of the page shares: its three arguments, puppeteer-core from the
// folder the lock file installs (it fetches no browser), the site served on 127.0.0.1, and a
// browser with a profile of its own that goes when the test ends: Debian's Chromium, or its
// Firefox ESR over WebDriver BiDi, or WebKit (webkit.mjs).
import {mkdirSync, mkdtempSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {serve} from './serve.mjs';
import {launchWebKit} from './webkit.mjs';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Usage of the calling script: node SCRIPT SITE_DIR NODE_MODULES_DIR SHOT_DIR.
// Firefox takes a touch screen from its preferences only, for the whole browser: touch events,
// touch points and a coarse pointer.
export async function openBrowser(script, extraArgs = [], {engine = 'chromium', touch = false} = {}) {
  const [site, modules, shots] = process.argv.slice(2);
  if (!site || !modules || !shots) {
    console.error(`usage: node ${script} SITE_DIR NODE_MODULES_DIR SHOT_DIR`);
    process.exit(2);
  }
  let puppeteer;
  try {
    puppeteer = createRequire(path.resolve(modules) + '/')('puppeteer-core');
  } catch (error) {
    console.error(`${script}: puppeteer-core is not installed in ${modules} (make web-node-modules): ${error.message}`);
    process.exit(1);
  }
  mkdirSync(shots, {recursive: true});
  const profile = mkdtempSync(path.join(tmpdir(), `velmira-${engine}-`));
  const {server, url} = await serve(site);
  let browser;
  if (engine === 'webkit') {
    browser = await launchWebKit();
  } else if (engine === 'firefox') {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: touch ? {
        'dom.w3c_touch_events.legacy_apis.enabled': true,
        'dom.maxtouchpoints.testing.value': 5,
        'ui.primaryPointerCapabilities': 1,  // coarse, no hover
      } : {},
    });
  } else {
    browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      userDataDir: profile,
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
             '--disable-component-update', '--disable-sync', ...extraArgs],
    });
  }
  return {
    site, shots, browser, server, url, engine,
    async close() {
      await browser.close().catch(() => {});
      server.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

export function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// The named steps of a test, each told as ok or FAIL; a failed step leaves a screenshot of the
// page it ran on, named by prefix and its number. end() tells the count and ends the process.
export function steps(shots, prefix, currentPage) {
  let passed = 0;
  let failed = 0;
  return {
    async step(name, body) {
      const start = Date.now();
      try {
        await body();
        passed++;
        console.log(`ok   ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
      } catch (error) {
        failed++;
        console.log(`FAIL ${name}: ${error.message}`);
        const page = currentPage();
        if (page) {
          await page.screenshot({path: path.join(shots, `${prefix}${passed + failed}.png`)}).catch(() => {});
        }
      }
    },
    end() {
      console.log(`${passed} passed, ${failed} failed`);
      process.exit(failed ? 1 : 0);
    },
  };
}
