// Serves a folder over HTTP on 127.0.0.1 only: files inside it, nothing else.
// Usage: node serve.mjs FOLDER [PORT]   (port 0 picks a free one; the URL goes to stdout)
// Imported, serve(folder, port, {redirectIndex: true}) answers a request for an index.html with
// a redirect to its folder's address, as many hosts do.
import {createServer} from 'node:http';
import {access, readFile, realpath} from 'node:fs/promises';
import {realpathSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

export async function serve(folder, port = 0, {redirectIndex = false} = {}) {
  const root = await realpath(folder);
  const server = createServer(async (request, response) => {
    try {
      const address = new URL(request.url, 'http://localhost');
      if (redirectIndex && address.pathname.endsWith('/index.html')) {
        response.writeHead(301, {Location: address.pathname.slice(0, -'index.html'.length) + address.search});
        response.end();
        return;
      }
      let name = decodeURIComponent(address.pathname);
      if (name.endsWith('/')) name += 'index.html';
      const file = await realpath(path.join(root, path.normalize(name)));
      if (file !== root && !file.startsWith(root + path.sep)) throw new Error('outside');
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, {'Content-Type': 'text/plain'});
      response.end('not found\n');
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

// Run as a program, not imported. Compared as paths: the URL spells a space or a letter
// beyond ASCII in the checkout's path with percent escapes.
const program = process.argv[1] ? realpathSync(process.argv[1]) : '';
if (program === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  try {
    // A site not built yet would be served as nothing but "not found".
    await access(path.join(folder, 'index.html')).catch(() => {
      throw new Error(`${folder} holds no index.html (make web builds it)`);
    });
    const {url} = await serve(folder, Number(port || 0));
    console.log(`Velmira is served at ${url} (Ctrl+C ends)`);
  } catch (error) {
    console.error(`serve: ${error.message}`);
    process.exit(1);
  }
}
