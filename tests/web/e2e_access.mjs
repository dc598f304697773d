// The page for a player who hears it, steers it by keyboard alone or asks for less motion:
// axe-core's WCAG A and AA rules and best practice on a desktop and a phone, the game's state
// read from the live region through a game, every control by Tab and keys, and the page asking
// the browser to keep the best score where that asks the player nothing.
// Usage: node e2e_access.mjs SITE_DIR NODE_MODULES_DIR SHOT_DIR ENGINE   (chromium or firefox)
import {readFileSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {expect, openBrowser, sleep, steps} from './browser.mjs';
import {pageLook} from './look.mjs';

const engine = process.argv[5];
if (!['chromium', 'firefox'].includes(engine)) {
  console.error('usage: node e2e_access.mjs SITE_DIR NODE_MODULES_DIR SHOT_DIR chromium|firefox');
  process.exit(2);
}
const modules = process.argv[3];
const axeSource = readFileSync(path.join(modules, 'axe-core', 'axe.min.js'), 'utf8');
const DESKTOP = {width: 1280, height: 800};
const PHONE = {width: 390, height: 844};
// Firefox takes a touch screen for the whole browser only: the phone has a browser of its own.
let run = await openBrowser('e2e_access.mjs', [], {engine});
let page;
const {step, end} = steps(run.shots, `access-${engine}-failed-`, () => page);

async function open(viewport, prepare, ...args) {
  if (page && !page.isClosed()) await page.close();
  page = await run.browser.newPage();
  await page.setViewport(viewport);
  if (prepare) await page.evaluateOnNewDocument(prepare, ...args);
  await page.goto(run.url);
  await page.waitForFunction(() => window.velmira && window.velmira.firstFrame, {timeout: 30000});
}
async function until(what, test, ms = 5000) {
  const end = Date.now() + ms;
  let seen;
  while (Date.now() < end) {
    seen = await test();
    if (seen) return seen;
    await sleep(50);
  }
  throw new Error(`${what}: not within ${ms} ms`);
}

async function axeViolations() {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice']},
    });
    return result.violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
  });
}
const touchShown = () => page.evaluate(() => document.getElementById('bar').offsetParent !== null);

for (const [name, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) {
  await step(`${name}: axe-core finds no violation`, async () => {
    if (name === 'phone' && engine === 'firefox') {
      await run.close();
      run = await openBrowser('e2e_access.mjs', [], {engine, touch: true});
    }
    await open(name === 'phone' && engine === 'chromium'
      ? {...viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true} : viewport);
    expect(await touchShown() === (name === 'phone'), `touch controls shown: ${await touchShown()}`);
    const violations = await axeViolations();
    expect(violations.length === 0, violations.join('; '));
  });
}

if (engine === 'chromium') {
  // What a screen reader meets, kept beside the shots for a person to read.
  await step('the accessibility tree: a main landmark, a heading, the game named, a live region', async () => {
    await open(DESKTOP);
    const tree = await page.accessibility.snapshot();
    writeFileSync(path.join(run.shots, 'access-tree.json'), JSON.stringify(tree, null, 1));
    const nodes = [];
    const walk = (node) => { nodes.push(node); (node.children || []).forEach(walk); };
    walk(tree);
    const has = (role, name, extra = () => true) =>
      nodes.some((n) => n.role === role && (name === null || n.name === name) && extra(n));
    expect(has('main', null), 'no main landmark');
    expect(has('heading', 'Velmira', (n) => n.level === 1), 'no level-one heading');
    expect(has('application', 'Velmira, das Spielfeld', (n) => /F2: Neu spielen/.test(n.description || '')),
           'the game has no name or no keys');
    expect(await page.evaluate(() => {
      const region = document.getElementById('status');
      return !!region && region.getAttribute('role') === 'status' && region.closest('main') !== null;
    }), 'no live region in the main landmark');
  });

  // A row removed on purpose: a small bot reads the well and the piece's turns from the game
  // and places each piece by the usual measure (full rows, then fewest holes, then lowest).
  const gameState = () => page.evaluate(() =>
    JSON.parse(window.Module.ccall('velmira_game_state_for_tests', 'string', [], [])));
  const fits = (well, blocks, x, y) => blocks.every(([dc, dr]) => {
    const c = x + dc, r = y + dr;
    return c >= 1 && c <= 10 && r >= 1 && (r > well.length || well[r - 1][c - 1] !== 'X');
  });
  function plan(s) {
    let best = null;
    s.turns.forEach((blocks, turn) => {
      for (let x = -4; x <= 10; ++x) {
        if (!fits(s.well, blocks, x, s.y)) continue;
        let y = s.y;
        while (fits(s.well, blocks, x, y - 1)) --y;
        const cells = blocks.map(([dc, dr]) => [x + dc, y + dr]);
        const well = s.well.map((row) => [...row]);
        if (cells.some(([c, r]) => r > well.length)) continue;
        for (const [c, r] of cells) well[r - 1][c - 1] = 'X';
        const kept = well.filter((row) => row.includes('.'));
        let holes = 0, height = 0;
        for (let c = 0; c < 10; ++c) {
          let roofed = false;
          for (let r = kept.length - 1; r >= 0; --r) {
            if (kept[r][c] === 'X') { roofed = true; height = Math.max(height, r + 1); } else if (roofed) ++holes;
          }
        }
        const score = [kept.length - well.length, holes, height];
        const differ = best ? score.findIndex((v, i) => v !== best.score[i]) : -1;
        if (!best || differ >= 0 && score[differ] < best.score[differ]) best = {turn, x, blocks, cells, score};
      }
    });
    return best;
  }
  async function steer(key, done, what) {
    for (let tries = 0; tries < 10; ++tries) {
      await page.keyboard.press(key);
      const reached = await until(what, async () => { const s = await gameState(); return done(s) ? s : null; }, 1000)
        .catch(() => null);
      if (reached) return reached;
    }
    throw new Error(`${what}: ${JSON.stringify(await gameState())}`);
  }
  async function removeRow(said) {
    for (let piece = 1; piece <= 60; ++piece) {
      let s = await until(`piece ${piece} falling`, async () => {
        const s = await gameState();
        return s.state === 'gsFalling' ? s : null;
      });
      const aim = plan(s);
      expect(aim, `no place for piece ${piece}: ${JSON.stringify(s)}`);
      const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
      if (!same(s.turns[0], aim.blocks)) s = await steer('ArrowUp', (now) => same(now.turns[0], aim.blocks), `piece ${piece} turned`);
      while (s.x !== aim.x) {
        const key = s.x < aim.x ? 'ArrowRight' : 'ArrowLeft';
        const from = s.x;
        s = await steer(key, (now) => now.x !== from, `piece ${piece} moved to column ${aim.x}`);
        expect(same(s.turns[0], aim.blocks), `piece ${piece} lost its turn on the way`);
      }
      const before = {rows: s.rows, words: (await said()).length};
      await page.keyboard.press('Space');
      s = await until(`piece ${piece} landed at ${JSON.stringify(aim.cells)}`, async () => {
        const now = await gameState();
        const placed = aim.cells.every(([c, r]) => now.well[r - 1][c - 1] === 'X');
        return now.rows > before.rows || placed ? now : null;
      });
      if (aim.score[0] === 0) continue;
      // The removal is said once per row, when the row is gone, and then not again.
      s = await until('the rows removed', async () => {
        const now = await gameState();
        return now.state === 'gsFalling' ? now : null;
      });
      const removed = s.rows - before.rows;
      expect(removed === -aim.score[0], `${-aim.score[0]} full rows, ${removed} removed`);
      const rowWords = /^(Eine Blockreihe ist weg|\d+ Blockreihen sind weg)\. Punkte: (\d+)\.( Noch \d+ Reihen? in diesem Level\.)?$/;
      const heard = await until('the removal said', async () => {
        const all = (await said()).slice(before.words);
        return all.length >= removed ? all : null;
      });
      expect(heard.length === removed && heard.every((text) => rowWords.test(text)) &&
             Number(rowWords.exec(heard[heard.length - 1])[2]) === s.rows,
             `${removed} rows removed, ${s.rows} in all: said ${JSON.stringify(heard)}`);
      const ticks = await page.evaluate(() => window.velmira.ticks);
      await until('20 ticks more', () => page.evaluate((from) => window.velmira.ticks >= from + 20, ticks));
      const later = (await said()).slice(before.words);
      expect(later.length === heard.length, `said again on later ticks: ${JSON.stringify(later)}`);
      console.log(`     ${removed} row(s) removed by piece ${piece}: ${JSON.stringify(heard)}`);
      return;
    }
    throw new Error(`no row removed in 60 pieces: ${JSON.stringify(await gameState())}`);
  }

  // The words are the game's, read where a screen reader reads them, each as it comes.
  await step('the live region through a game: a new game, pause and on, the sound, a removed row, the end', async () => {
    await open(DESKTOP, () => {
      window.said = [];
      new MutationObserver(() => {
        const region = document.getElementById('status');
        if (region) window.said.push(region.textContent.trim());
      }).observe(document, {subtree: true, childList: true, characterData: true});
    });
    const said = () => page.evaluate(() => window.said.filter((text) => text));
    const next = async (what, keys, expected) => {
      const before = (await said()).length;
      await keys();
      const all = await until(what, async () => {
        const all = await said();
        return all.length > before ? all : null;
      });
      expect(all.slice(before).every((text) => expected.test(text)),
             `${what}: said ${JSON.stringify(all.slice(before))}`);
    };
    const chord = async (modifier, key) => {
      await page.keyboard.down(modifier);
      await page.keyboard.press(key);
      await page.keyboard.up(modifier);
    };
    await page.click('#screen');
    await next('new game', () => page.keyboard.press('F2'), /^Neues Spiel\. Level: 1\.$/);
    await next('pause', () => chord('Control', 'KeyP'), /^Das Spiel ist pausiert\.$/);
    await next('on', () => chord('Control', 'KeyP'), /^Das Spiel geht weiter\.$/);
    await next('sound', () => chord('Control', 'KeyS'), /^Ton aus\.$/);
    await removeRow(said);
    // Every piece dropped where it comes in: the well fills up, seldom with a row. A drop sets
    // the fall clock back, so the presses leave a landed piece the time to lock.
    const words = (await said()).length;
    const dropping = setInterval(() => page.keyboard.press('Space').catch(() => {}), 1000);
    try {
      await until('the end', async () => (await said()).some((text) => text.includes('Das Spiel is zu Ede')), 60000)
        .catch(async (error) => {
          throw new Error(`${error.message}: ${JSON.stringify(await page.evaluate(() => [window.velmira.ticks, document.hasFocus(), window.said]))}`);
        });
    } finally {
      clearInterval(dropping);
    }
    const after = (await said()).slice(words);
    const endWords = after[after.length - 1];
    expect(/^Das Spiel is zu Ede\. Punkte: \d+\. (Das ist ein neuer Bestwert\.|Groesste Punkte: \d+\.)$/.test(endWords),
           `the end: ${endWords}`);
    expect(after.slice(0, -1).every((text) => /^(Eine Blockreihe ist weg|\d+ Blockreihen sind weg)\. Punkte: \d+\./.test(text)),
           `while the pieces fell: ${JSON.stringify(after)}`);
  });

  await step('keyboard alone on a phone: Tab reaches every control, the ring shows, keys press them', async () => {
    await open({...PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true}, () => {
      window.said = [];
      new MutationObserver(() => {
        const region = document.getElementById('status');
        if (region) window.said.push(region.textContent.trim());
      }).observe(document, {subtree: true, childList: true, characterData: true});
    });
    const focused = () => page.evaluate(() => {
      const e = document.activeElement;
      const style = getComputedStyle(e);
      return {name: e.getAttribute('aria-label') || e.textContent.trim() || e.id, tag: e.tagName,
              ring: style.outlineStyle === 'solid' && parseFloat(style.outlineWidth) >= 2};
    });
    const controls = await page.evaluate(() =>
      [...document.querySelectorAll('button, #screen')].map((e) => e.getAttribute('aria-label') || e.textContent.trim()));
    const reached = [];
    for (let i = 0; i < controls.length; ++i) {
      await page.keyboard.press('Tab');
      const now = await focused();
      expect(now.ring, `no focus ring on ${now.name}`);
      reached.push(now.name);
    }
    expect(JSON.stringify(reached) === JSON.stringify(controls), `Tab reached ${JSON.stringify(reached)}`);
    await page.screenshot({path: path.join(run.shots, 'access-focus.png')});
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    const back = await focused();
    expect(back.name === controls[controls.length - 2], `Shift+Tab went to ${back.name}`);
    // The bar's buttons by Enter and Space, a steering button by Enter.
    const pressOn = async (name, key) => {
      await page.evaluate((name) => [...document.querySelectorAll('button')]
        .find((b) => (b.getAttribute('aria-label') || b.textContent.trim()) === name).focus(), name);
      await page.keyboard.press(key);
    };
    await pressOn('Neu', 'Space');
    await until('a new game by the bar', () => page.evaluate(() => window.said.includes('Neues Spiel. Level: 1.')));
    await until('the first piece', async () => {
      const seen = await page.evaluate(pageLook);
      return seen.screen === 'play' && seen.left !== null;
    });
    const start = (await page.evaluate(pageLook)).left;
    await pressOn('Nach links', 'Enter');
    await until('the piece moved by the steering button', async () => (await page.evaluate(pageLook)).left < start);
    await pressOn('Pause', 'Enter');
    await until('a pause by the bar', () => page.evaluate(() => window.said.includes('Das Spiel ist pausiert.')));
  });

  await step('reduced motion: nothing on the page moves of its own', async () => {
    await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
    const moving = await page.evaluate(() => {
      document.querySelector('#bar button').focus();
      const found = document.getAnimations().map((a) => a.animationName || a.transitionProperty || 'animation');
      for (const e of document.querySelectorAll('*')) {
        const style = getComputedStyle(e);
        if (style.animationName !== 'none' || parseFloat(style.transitionDuration) > 0) found.push(e.id || e.tagName);
      }
      return found;
    });
    expect(moving.length === 0, `moving: ${moving.join(', ')}`);
  });

  // Chromium decides by itself whether to keep the storage; Firefox would ask the player. The
  // other engine is played here by its name and its answer to the permission query.
  await step('the page asks to keep its storage where the browser asks the player nothing', async () => {
    const FIREFOX = 'Mozilla/5.0 (X11; Linux x86_64; rv:128.0) Gecko/20100101 Firefox/128.0';
    const cases = [[null, 'prompt', true], [FIREFOX, 'prompt', false], [FIREFOX, 'granted', true]];
    for (const [agent, answer, asks] of cases) {
      await open(DESKTOP, (agent, answer) => {
        if (agent) Object.defineProperty(navigator, 'userAgent', {get: () => agent});
        window.persistAsked = 0;
        navigator.storage.persist = () => { window.persistAsked++; return Promise.resolve(false); };
        navigator.storage.persisted = () => Promise.resolve(false);
        navigator.permissions.query = () => {
          const answered = Promise.resolve({state: answer});
          // Settled a task after the page's own handlers of the answer have run.
          window.decided = answered.then(() => new Promise((resolve) => setTimeout(resolve, 0)));
          return answered;
        };
      }, agent, answer);
      const what = `${agent ? 'Firefox' : 'Chromium'} answering ${answer}`;
      if (asks) {
        await until(`asked: ${what}`, () => page.evaluate(() => window.persistAsked === 1));
      } else {
        await until(`the permission queried: ${what}`, () => page.evaluate(() => !!window.decided));
        await page.evaluate(() => window.decided);
        expect(await page.evaluate(() => window.persistAsked) === 0, `asked: ${what}`);
      }
    }
  });
}

// Where the browser would ask the player, the page leaves the question to the player.
if (engine === 'firefox') {
  await step('Firefox is not asked to keep the storage', async () => {
    await open(DESKTOP, () => {
      window.persistAsked = 0;
      navigator.storage.persist = () => { window.persistAsked++; return Promise.resolve(false); };
      const query = navigator.permissions.query.bind(navigator.permissions);
      navigator.permissions.query = (what) => {
        const answered = query(what);
        window.decided = answered.then(() => new Promise((resolve) => setTimeout(resolve, 0)));
        return answered;
      };
    });
    await until('the permission queried', () => page.evaluate(() => !!window.decided));
    await page.evaluate(() => window.decided);
    expect(await page.evaluate(() => window.persistAsked) === 0, 'asked');
  });
}

await run.close();
end();
