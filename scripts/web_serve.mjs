// Serves a folder (the browser build's site) over HTTP, for ./run.sh --web
// and the browser tests. Binds 127.0.0.1 unless told another address.
//   node scripts/web_serve.mjs DIR [--host ADDRESS] [--port N]
// Without --port it takes 8080, or a free port when 8080 is taken; port 0
// always takes a free one. The address is printed as "serving
// http://HOST:PORT/". Only files inside DIR are ever served.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.json': 'application/json',
};

/// Starts serving `dir`; resolves to the server once it listens.
export function serve(dir, {host = '127.0.0.1', port = 0} = {}) {
  const root = fs.realpathSync(dir);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let file;
    try {
      const name = decodeURIComponent(url.pathname);
      file = path.resolve(root, '.' + (name.endsWith('/') ? name + 'index.html' : name));
    } catch {
      file = null;
    }
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405).end();
      return;
    }
    // A path that leaves the folder (.., encoded slashes, links out) is not served.
    let real = null;
    try {
      real = file && fs.realpathSync(file);
    } catch {}
    if (!real || (real !== root && !real.startsWith(root + path.sep)) || !fs.statSync(real).isFile()) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    const size = fs.statSync(real).size;
    response.writeHead(200, {
      'Content-Type': types[path.extname(real)] || 'application/octet-stream',
      'Content-Length': String(size),
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(real).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const dir = args.find((a, i) => !a.startsWith('--') && !['--host', '--port'].includes(args[i - 1]));
  const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
  if (!dir) {
    console.error('usage: node scripts/web_serve.mjs DIR [--host ADDRESS] [--port N]');
    process.exit(2);
  }
  const host = option('--host', '127.0.0.1');
  let server;
  if (args.includes('--port')) {
    server = await serve(dir, {host, port: Number(option('--port', '0'))});
  } else {
    server = await serve(dir, {host, port: 8080}).catch(() => serve(dir, {host, port: 0}));
  }
  const shown = host.includes(':') ? '[' + host + ']' : host;
  console.log('serving http://' + shown + ':' + server.address().port + '/  (Ctrl+C stops)');
  if (host !== '127.0.0.1' && host !== 'localhost' && host !== '::1')
    console.log('reachable from other machines on the network at ' + host + ' (open it on your phone)');
}
