// `make serve-web` from a checkout whose path has a space and a letter beyond ASCII: the
// server answers with the site; and where it cannot serve it says so and exits non-zero.
// Usage: node serve_test.mjs
import {spawn} from 'node:child_process';
import {copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const checkout = mkdtempSync(path.join(tmpdir(), 'velmira serve ü-'));
const script = path.join(checkout, 'tests', 'web', 'serve.mjs');
mkdirSync(path.dirname(script), {recursive: true});
copyFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), 'serve.mjs'), script);
const site = path.join(checkout, 'site');
mkdirSync(site);
writeFileSync(path.join(site, 'index.html'), '<title>Velmira</title>\n');
const empty = path.join(checkout, 'empty');
mkdirSync(empty);

let failed = 0;
function check(condition, message) {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${message}`);
  if (!condition) failed++;
}

// Runs serve.mjs until it prints its address, ends, or 10 s pass; a running server is stopped.
function run(args, onServing = async () => {}) {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [script, ...args], {cwd: checkout});
    let out = '';
    let err = '';
    const timer = setTimeout(() => child.kill(), 10000);
    child.stderr.on('data', (data) => (err += data));
    child.stdout.on('data', async (data) => {
      out += data;
      const url = /served at (\S+)/.exec(out);
      if (!url) return;
      try {
        await onServing(url[1]);
      } finally {
        child.kill();
      }
    });
    child.on('exit', (code, signal) => {
      clearTimeout(timer);
      resolve({code, signal, out, err});
    });
  });
}

try {
  let body = null;
  const served = await run([site], async (url) => {
    body = await (await fetch(url)).text();
  });
  const ok = body !== null && body.includes('<title>Velmira</title>');
  check(ok, `a path with a space and ü serves the site${ok ? '' : `: ${JSON.stringify(served)}`}`);

  for (const [what, args] of [
    ['a missing folder', [path.join(checkout, 'missing')]],
    ['a folder without index.html', [empty]],
    ['a port out of range', [site, '70000']],
  ]) {
    const result = await run(args);
    check(result.code !== 0 && result.code !== null && /^serve: /m.test(result.err),
          `${what} ends with status ${result.code} and says why: ${result.err.trim()}`);
  }
} finally {
  rmSync(checkout, {recursive: true, force: true});
}
process.exit(failed ? 1 : 0);
