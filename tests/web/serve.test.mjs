// The local server hands out the site's files and nothing else: no path out of its folder, no
// hidden file, no method but GET and HEAD; with the right types, the gzip copies and the policy
// that keeps the page to its own origin.

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { gzipSync } from 'node:zlib';

import { projectRoot } from './support.mjs';

let folder;
let server;
let origin;
let printed = '';

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'daphnia-serve-'));
  const site = join(folder, 'site');
  mkdirSync(join(site, 'sub'), { recursive: true });
  writeFileSync(join(site, 'index.html'), '<p>page</p>');
  writeFileSync(join(site, 'game.js'), 'var x = 1;'.repeat(100));
  writeFileSync(join(site, 'game.js.gz'), gzipSync('var x = 1;'.repeat(100)));
  writeFileSync(join(site, 'daphnia.wasm'), Buffer.from([0, 97, 115, 109, 1, 0, 0, 0]));
  writeFileSync(join(site, 'sub', 'index.html'), 'sub');
  writeFileSync(join(site, '.secret'), 'hidden');
  writeFileSync(join(folder, 'outside.txt'), 'outside');
  symlinkSync(join(folder, 'outside.txt'), join(site, 'link.txt'));
  server = spawn(process.execPath, [join(projectRoot, 'web', 'serve.mjs'), '--root', site, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  origin = await new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      printed += chunk;
      const match = printed.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (match) resolve(`http://127.0.0.1:${match[1]}`);
    });
    server.on('exit', (code) => reject(new Error(`the server stopped with ${code}`)));
  });
});

after(() => {
  server.kill();
  rmSync(folder, { recursive: true, force: true });
});

// A raw request, so that paths reach the server exactly as written.
function fetchRaw(path, { method = 'GET', headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const call = request(`${origin}${path}`, { method, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    call.on('error', reject);
    call.end();
  });
}

test('the server listens on this machine only unless told otherwise', () => {
  assert.match(printed, /^Daphnia Tank is served at http:\/\/127\.0\.0\.1:\d+\/$/m);
});

test('only files inside the site folder are served', async () => {
  const cases = [
    ['/', 200, '<p>page</p>'],
    ['/sub/', 200, 'sub'],
    ['/../outside.txt', 404],
    ['/%2e%2e/outside.txt', 404],
    ['/sub/..%2f..%2foutside.txt', 404],
    ['/link.txt', 404],
    ['/.secret', 404],
    ['/game.js.gz', 404],
    ['/%00', 404],
    ['/missing.png', 404],
    ['/%E0%A4%A', 404],
  ];
  for (const [path, status, body] of cases) {
    const response = await fetchRaw(path);
    assert.equal(response.status, status, path);
    if (body !== undefined) assert.equal(response.body.toString(), body, path);
    assert.equal(response.headers['x-content-type-options'], 'nosniff', path);
  }
  const posted = await fetchRaw('/', { method: 'POST' });
  assert.equal(posted.status, 405);
});

test('files go with their types, the gzip copy when asked for, and the page policy', async () => {
  const wasm = await fetchRaw('/daphnia.wasm');
  assert.equal(wasm.headers['content-type'], 'application/wasm');
  const page = await fetchRaw('/');
  assert.equal(page.headers['content-type'], 'text/html; charset=utf-8');
  const policy = page.headers['content-security-policy'];
  assert.match(policy, /default-src 'self'/);
  assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'(;|$)/);
  assert.doesNotMatch(policy, /unsafe-inline|\*|https?:/);

  const plain = await fetchRaw('/game.js');
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.equal(plain.body.toString(), 'var x = 1;'.repeat(100));
  const packed = await fetchRaw('/game.js', { headers: { 'Accept-Encoding': 'gzip, br' } });
  assert.equal(packed.headers['content-encoding'], 'gzip');
  assert.ok(packed.body.length < plain.body.length);
  const again = await fetchRaw('/game.js', { headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': packed.headers.etag } });
  assert.equal(again.status, 304);
});
