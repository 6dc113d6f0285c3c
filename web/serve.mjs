// The local server of the web build: only the files of the site folder, only to this machine
// unless --host says otherwise, with the right types, the gzip copies the build made, and a
// Content-Security-Policy that lets the page load nothing but its own files.
//
// node web/serve.mjs [--root build/web/site] [--port 8080] [--host 127.0.0.1] [--log-requests]
// (--log-requests prints a line for every request that reaches the server: the benchmark counts
// them)

import { closeSync, createReadStream, fstatSync, openSync, realpathSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.mp3': 'audio/mpeg',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.ico': 'image/x-icon',
};

const POLICY = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self'",
  "img-src 'self'",
  "font-src 'self'",
  "connect-src 'self'",
  "media-src 'self'",
  "worker-src 'self'",
  "manifest-src 'self'",
  "object-src 'none'",
  "base-uri 'self'",
  "form-action 'none'",
  "frame-ancestors 'none'",
].join('; ');

function parseArguments(words) {
  const options = { root: 'build/web/site', port: 8080, host: '127.0.0.1', logRequests: false };
  for (let i = 0; i < words.length; ++i) {
    const word = words[i];
    const value = words[i + 1];
    if (word === '--log-requests') {
      options.logRequests = true;
      continue;
    }
    if (word === '--root' && value !== undefined) {
      options.root = value;
    } else if (word === '--port' && /^[0-9]{1,5}$/.test(value ?? '') && Number(value) <= 65535) {
      options.port = Number(value);
    } else if (word === '--host' && /^[0-9A-Za-z.:\-\[\]]+$/.test(value ?? '')) {
      options.host = value.replace(/^\[(.*)\]$/, '$1');
    } else {
      throw new Error(`unknown or malformed argument: ${word}`);
    }
    ++i;
  }
  return options;
}

// The file a request path names inside the root, or nothing: no "..", no hidden names, no
// links out of the root.
function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (path.includes('\0') || path.includes('\\')) return null;
  if (path.endsWith('/')) path += 'index.html';
  const parts = path.split('/').filter((part) => part !== '');
  if (parts.some((part) => part === '..' || part.startsWith('.'))) return null;
  const candidate = resolve(root, ...parts);
  try {
    const real = realpathSync(candidate);
    if (real !== root && !real.startsWith(root + sep)) return null;
    if (!statSync(real).isFile()) return null;
    return real;
  } catch {
    return null;
  }
}

function send(response, status, text) {
  response.writeHead(status, {
    'Content-Type': 'text/plain; charset=utf-8',
    'Content-Security-Policy': POLICY,
    'X-Content-Type-Options': 'nosniff',
  });
  response.end(text + '\n');
}

// Opens a file for one answer: the descriptor and what fstat says of that very file, so a
// rebuild that replaces the site meanwhile cannot make the answer's length and body disagree.
function openAnswer(path) {
  let fd;
  try {
    fd = openSync(path, 'r');
  } catch {
    return null;
  }
  try {
    const status = fstatSync(fd);
    if (!status.isFile()) {
      closeSync(fd);
      return null;
    }
    return { fd, status };
  } catch {
    closeSync(fd);
    return null;
  }
}

// Sends exactly the file's `size` bytes from the open descriptor; a read that fails cuts the
// connection, so the client sees a broken answer rather than a short one.
function streamAnswer(response, answer) {
  const { fd, status } = answer;
  if (status.size === 0) {
    closeSync(fd);
    response.end();
    return;
  }
  const stream = createReadStream(null, { fd, start: 0, end: status.size - 1, autoClose: true });
  stream.on('error', (error) => {
    console.error(`serve: reading a file failed: ${error.message}`);
    response.destroy(error);
  });
  response.on('close', () => stream.destroy());
  stream.pipe(response);
}

function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.setHeader('Allow', 'GET, HEAD');
    send(response, 405, 'method not allowed');
    return;
  }
  let url;
  try {
    url = new URL(request.url, 'http://localhost');
  } catch {
    send(response, 400, 'bad request');
    return;
  }
  const file = fileFor(root, url.pathname);
  if (file === null || file.endsWith('.gz')) {
    send(response, 404, 'not found');
    return;
  }
  const accepts = /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
  let opened = accepts ? openAnswer(file + '.gz') : null;
  const encoding = opened ? 'gzip' : null;
  if (!opened) opened = openAnswer(file);
  if (!opened) {
    // The file went away between finding and opening it: a rebuild is replacing the site.
    send(response, 404, 'not found');
    return;
  }
  const { status } = opened;
  const tag = `"${status.size.toString(16)}-${Math.floor(status.mtimeMs).toString(16)}${encoding ? '-gz' : ''}"`;
  const headers = {
    'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
    'Content-Security-Policy': POLICY,
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
    'Cross-Origin-Resource-Policy': 'same-origin',
    // Always asked again, cheaply: the service worker keeps the copies for playing offline.
    'Cache-Control': 'no-cache',
    'ETag': tag,
    'Vary': 'Accept-Encoding',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  if (request.headers['if-none-match'] === tag) {
    closeSync(opened.fd);
    response.writeHead(304, headers);
    response.end();
    return;
  }
  headers['Content-Length'] = status.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    closeSync(opened.fd);
    response.end();
    return;
  }
  streamAnswer(response, opened);
}

// Every request is answered inside a guard: whatever goes wrong with one, the server stays up.
function serve(root, logRequests) {
  return (request, response) => {
    if (logRequests) console.log(`request: ${request.method} ${JSON.stringify(request.url)}`);
    try {
      answer(root, request, response);
    } catch (error) {
      console.error(`serve: ${request.method} ${JSON.stringify(request.url)} failed: ${error.message}`);
      if (!response.headersSent) {
        send(response, 500, 'internal error');
      } else {
        response.destroy();
      }
    }
  };
}

let options;
try {
  options = parseArguments(process.argv.slice(2));
} catch (error) {
  console.error(`serve: ${error.message}`);
  console.error('usage: node web/serve.mjs [--root DIR] [--port N] [--host ADDR] [--log-requests]');
  process.exit(2);
}
let root;
try {
  root = realpathSync(resolve(options.root));
} catch {
  console.error(`serve: no site at ${options.root} (build it first: ./play web --build-only)`);
  process.exit(1);
}

const server = createServer(serve(root, options.logRequests));
server.on('error', (error) => {
  console.error(`serve: ${error.message}`);
  process.exit(1);
});
server.listen(options.port, options.host, () => {
  const shown = options.host.includes(':') ? `[${options.host}]` : options.host;
  console.log(`Daphnia Tank is served at http://${shown}:${server.address().port}/`);
  if (options.host !== '127.0.0.1' && options.host !== 'localhost' && options.host !== '::1') {
    console.log('The game is offered to the network at that address; stop with Ctrl+C.');
  }
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
