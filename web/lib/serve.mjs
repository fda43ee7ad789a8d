// A static file server on loopback for the browser page and its tests: one folder, the types
// the page needs (a module served as anything but application/wasm cannot be compiled while it
// streams in), and revalidation as a real host does it, so a reload finds the module in the
// browser's cache rather than fetching it again.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.otf': 'font/otf', '.png': 'image/png', '.svg': 'image/svg+xml',
};

// Resolves to { url, port, close } once listening on 127.0.0.1 (port 0: one the system picks).
// `onRequest(path)` hears every path asked for, for tests that check what a page fetched.
export function serve(folder, { port = 0, onRequest } = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = normalize(decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname));
    } catch {
      response.writeHead(400).end();
      return;
    }
    onRequest?.(path);
    const file = join(root, path.endsWith('/') ? join(path, 'index.html') : path);
    if (file !== root && !file.startsWith(root + '/')) { response.writeHead(403).end(); return; }
    try {
      const info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
      const headers = {
        'Content-Type': types[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache', // always asked again, so a rebuilt site is never stale
        ETag: tag,
        'Last-Modified': info.mtime.toUTCString(),
      };
      if (request.headers['if-none-match'] === tag) { response.writeHead(304, headers).end(); return; }
      const body = await readFile(file);
      response.writeHead(200, { ...headers, 'Content-Length': body.length });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      const at = server.address().port;
      done({
        url: `http://127.0.0.1:${at}/`,
        port: at,
        close: () => new Promise((closed) => { server.closeAllConnections?.(); server.close(closed); }),
      });
    });
  });
}

// node web/lib/serve.mjs [--port N] FOLDER: serves until interrupted.
if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  let port = 8080, folder = null;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--port') port = Number(args[++i]);
    else folder = args[i];
  }
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node web/lib/serve.mjs [--port N] FOLDER');
    process.exit(2);
  }
  const server = await serve(folder, { port });
  console.log(`serving ${resolve(folder)} at ${server.url}`);
  for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close().then(() => process.exit(0)));
}
