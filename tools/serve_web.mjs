// Serves a folder (the browser build) on 127.0.0.1, for a person or a test.
//   node tools/serve_web.mjs [FOLDER] [PORT]   (default build/web, port 8080; 0 picks a free one)
// Prints the page's address and serves until stopped.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.bmp': 'image/bmp',
  '.png': 'image/png',
};

// Resolves once listening: {server, url}. Only files under `folder` are
// served, never beyond it; every answer says not to cache, so a rebuilt
// page is the one loaded.
export function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    const answer = (status, body, type = 'text/plain; charset=utf-8') => {
      response.writeHead(status, {'Content-Type': type, 'Cache-Control': 'no-store'});
      response.end(body);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return answer(405, 'GET only\n');
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      return answer(400, 'bad address\n');
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (file !== root && !file.startsWith(root + path.sep)) return answer(403, 'outside the folder\n');
    try {
      if (!(await stat(file)).isFile()) return answer(404, 'not found\n');
      const type = types[path.extname(file)] || 'application/octet-stream';
      answer(200, request.method === 'HEAD' ? undefined : await readFile(file), type);
    } catch {
      answer(404, 'not found\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({server, url: `http://127.0.0.1:${server.address().port}/`});
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || 'build/web';
  const port = Number(process.argv[3] ?? 8080);
  serve(folder, port).then(
    ({url}) => console.log(`Huevane is served at ${url} (Ctrl+C stops the server)`),
    (error) => {
      console.error(`serve_web: cannot serve ${folder} on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    });
}
