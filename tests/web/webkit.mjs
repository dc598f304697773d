// WebKit for the page's tests: Debian's WebKitWebDriver driving MiniBrowser under an Xvfb of its
// own, over plain WebDriver HTTP, behind the part of puppeteer's page the tests use (goto,
// evaluate, waitForFunction, keyboard, mouse, setViewport, reload, screenshot). One window,
// so one page at a time; a closed page leaves it on a blank document. VELMIRA_WEBDRIVER_LOG=1
// prints each WebDriver call.
import {spawn} from 'node:child_process';
import {readdirSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const SCREEN = {width: 1920, height: 1080};

// MiniBrowser comes with the WebKitGTK library, under a folder named by its API version.
function miniBrowser() {
  const lib = '/usr/lib/x86_64-linux-gnu';
  const folder = readdirSync(lib).filter((name) => /^webkit2gtk-4\.\d+$/.test(name)).sort().pop();
  if (!folder) throw new Error(`no MiniBrowser under ${lib}/webkit2gtk-4.* (webkit2gtk-driver)`);
  return `${lib}/${folder}/MiniBrowser`;
}

// An X server on the first free display; -displayfd tells which it took.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${SCREEN.width}x${SCREEN.height}x24`,
                                '-nolisten', 'tcp'],
                       {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
    let out = '';
    xvfb.once('error', reject);
    xvfb.once('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
    xvfb.stdio[3].on('data', (data) => {
      out += data;
      if (out.includes('\n')) resolve({xvfb, display: `:${out.trim()}`});
    });
  });
}

// The driver takes a port number only: a port the system just gave out and took back.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// The WebDriver names of the keys the tests press, by puppeteer's names.
const KEYS = {
  F1: '\uE031', F2: '\uE032', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014',
  ArrowDown: '\uE015', Space: ' ', Enter: '\uE007', Escape: '\uE00C', Control: '\uE009',
  Alt: '\uE00A', Shift: '\uE008',
};
const keyValue = (name) => KEYS[name] || (/^Key[A-Z]$/.test(name) ? name.slice(3).toLowerCase() : name);

export async function launchWebKit() {
  const {xvfb, display} = await startXvfb();
  const port = await freePort();
  const env = {...process.env, DISPLAY: display, NO_AT_BRIDGE: '1'};
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {env, stdio: 'ignore'});
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    if (process.env.VELMIRA_WEBDRIVER_LOG)
      console.log(new Date().toISOString(), method, path, JSON.stringify(body || '').slice(0, 80));
    const response = await fetch(base + path, {
      method, headers: {'Content-Type': 'application/json'},
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const {value} = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  }
  const stop = () => {
    driver.kill();
    xvfb.kill();
  };
  // A test ended by its time limit leaves no X server or browser behind.
  process.once('exit', stop);
  for (const signal of ['SIGTERM', 'SIGINT'])
    process.once(signal, () => {
      stop();
      process.exit(1);
    });
  let session;
  try {
    for (let tries = 0; ; ++tries) {
      try {
        await call('GET', '/status');
        break;
      } catch (error) {
        if (tries > 100) throw new Error(`WebKitWebDriver does not answer: ${error.message}`);
        await sleep(100);
      }
    }
    ({sessionId: session} = await call('POST', '/session', {
      capabilities: {alwaysMatch: {
        'webkitgtk:browserOptions': {binary: miniBrowser(), args: ['--automation']},
      }},
    }));
  } catch (error) {
    stop();
    throw error;
  }
  const run = (path, body) => call('POST', `/session/${session}${path}`, body);
  // A function and its arguments as WebDriver runs them; what it returns, awaited.
  const evaluate = (fn, ...args) => run('/execute/async', {
    script: `const done = arguments[arguments.length - 1];
             Promise.resolve((${fn}).apply(null, Array.from(arguments).slice(0, -1)))
                 .then((value) => done({value}), (error) => done({error: String(error)}));`,
    args,
  }).then((result) => {
    if (result && result.error) throw new Error(result.error);
    return result && result.value;
  });
  const keys = (actions) => run('/actions', {actions: [{type: 'key', id: 'keys', actions}]});
  const pointer = (actions) => run('/actions', {actions: [{
    type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions,
  }]});
  const move = (x, y) => ({type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport'});
  await run('/timeouts', {script: 30000});

  const page = {
    async goto(url) {
      await run('/url', {url});
    },
    async reload() {
      await run('/refresh', {});
    },
    evaluate,
    async waitForFunction(fn, {timeout = 30000} = {}) {
      const end = Date.now() + timeout;
      for (;;) {
        if (await evaluate(fn).catch(() => false)) return true;
        if (Date.now() > end) throw new Error(`waiting failed: ${timeout} ms exceeded`);
        await sleep(50);
      }
    },
    keyboard: {
      down: (name) => keys([{type: 'keyDown', value: keyValue(name)}]),
      up: (name) => keys([{type: 'keyUp', value: keyValue(name)}]),
      press: (name) => keys([{type: 'keyDown', value: keyValue(name)}, {type: 'keyUp', value: keyValue(name)}]),
    },
    mouse: {
      move: (x, y) => pointer([move(x, y)]),
      click: (x, y) => pointer([move(x, y), {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0}]),
    },
    // The window's size such that the page gets the asked one; the pixel ratio is the screen's.
    // With no window manager the keyboard's focus follows the X pointer, which stays where the
    // server put it, in the middle of the screen: the window is kept centred on it.
    async setViewport({width, height}) {
      for (let tries = 0; tries < 3; ++tries) {
        const inner = await evaluate(() => [innerWidth, innerHeight]);
        const rect = await call('GET', `/session/${session}/window/rect`);
        const outer = {width: rect.width + width - inner[0], height: rect.height + height - inner[1]};
        const centred = {x: Math.round((SCREEN.width - outer.width) / 2),
                         y: Math.round((SCREEN.height - outer.height) / 2)};
        if (inner[0] === width && inner[1] === height && rect.x === centred.x && rect.y === centred.y) return;
        await run('/window/rect', {...outer, ...centred});
        await sleep(200);
      }
      throw new Error(`the page stays ${await evaluate(() => [innerWidth, innerHeight])}, not ${width} x ${height}`);
    },
    async screenshot({path}) {
      writeFileSync(path, Buffer.from(await call('GET', `/session/${session}/screenshot`), 'base64'));
    },
    async close() {
      await run('/url', {url: 'about:blank'}).catch(() => {});
    },
  };
  return {
    newPage: async () => page,
    async close() {
      await call('DELETE', `/session/${session}`).catch(() => {});
      stop();
    },
  };
}
