// A static server of the web build for this machine only (127.0.0.1): `node web/serve.mjs DIR [PORT]`, or
// startServer() from the browser test. Only files under DIR are served; anything else is a 404.
import {createReadStream, promises as fs} from 'node:fs';
import {createServer} from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
};

export function startServer(root, port = 0) {
  const top = path.resolve(root);
  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, 'http://127.0.0.1');
      let file = path.resolve(top, '.' + decodeURIComponent(url.pathname));
      if (file !== top && !file.startsWith(top + path.sep)) throw new Error('outside the build');
      const stat = await fs.stat(file);
      if (stat.isDirectory()) file = path.join(file, 'index.html');
      const real = await fs.realpath(file);
      await fs.access(real);
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        // The service worker decides what is cached; the server never lets the browser keep a stale copy.
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') return response.end();
      createReadStream(real).pipe(response);
    } catch {
      response.writeHead(404, {'Content-Type': 'text/plain'});
      response.end('not found\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8080);
  const server = await startServer(root, port);
  console.log(`Serving ${root} on http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
