// The local server hands out the site's files and nothing else: no path out of its folder, no
// hidden file, no method but GET and HEAD; with the right types, the gzip copies and the policy
// that keeps the page to its own origin.

import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { gunzipSync, gzipSync } from 'node:zlib';

import { projectRoot, siteRoot, startServer } from './support.mjs';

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

// Writes a request as it stands, even one no HTTP client would send, and answers the status.
function rawStatus(requestText) {
  return new Promise((resolve, reject) => {
    const socket = connect(Number(new URL(origin).port), '127.0.0.1', () => socket.end(requestText));
    let answer = '';
    socket.on('data', (chunk) => { answer += chunk; });
    socket.on('end', () => resolve(Number(answer.split(' ')[1])));
    socket.on('error', reject);
  });
}

test('a malformed request is answered 400 and the server stays up', async () => {
  for (const target of ['//[', '//[::1', 'http://[', '//%']) {
    assert.equal(await rawStatus(`GET ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`), 400, target);
  }
  assert.equal((await fetchRaw('/')).status, 200, 'the server still answers');
});

// Every answer of a real site while it is built again and again: whole (its length as said and
// its bytes those of one of the builds) or an error, never a short 200.
test('while the site is built again, every answer is whole or an error', async () => {
  const work = mkdtempSync(join(tmpdir(), 'daphnia-rebuild-'));
  const pageFolder = join(work, 'page');
  const live = join(work, 'site');
  cpSync(join(projectRoot, 'web'), pageFolder, { recursive: true });
  const build = dirname(siteRoot);
  const makeSite = () => spawn(process.execPath, [join(pageFolder, 'make-site.mjs'), '--page', pageFolder,
    '--program', join(build, 'program'), '--resources', join(build, 'web-resources'), '--site', live]);
  const made = spawnSync(process.execPath, [join(pageFolder, 'make-site.mjs'), '--page', pageFolder,
    '--program', join(build, 'program'), '--resources', join(build, 'web-resources'), '--site', live], { encoding: 'utf8' });
  assert.equal(made.status, 0, made.stderr);
  const digest = (bytes) => createHash('sha256').update(bytes).digest('hex');
  const known = new Set();
  const learn = () => {
    for (const file of ['game.js', 'daphnia.wasm', 'assets-rest.data', 'page.css', 'sw.js']) known.add(digest(readFileSync(join(live, file))));
  };
  learn();
  const served = await startServer(live);
  try {
    let building = true;
    let builds = 0;
    const rebuilding = (async () => {
      for (let round = 0; round < 4; ++round) {
        // Each build differs from the last, so a body mixed of two would show.
        writeFileSync(join(pageFolder, 'page.css'), readFileSync(join(projectRoot, 'web', 'page.css'), 'utf8') + `\n/* ${round} */\n`);
        await new Promise((resolve) => makeSite().on('exit', resolve));
        learn();
        ++builds;
      }
      building = false;
    })();
    let answers = 0;
    const bodies = [];
    while (building) {
      await Promise.all(['game.js', 'daphnia.wasm', 'assets-rest.data', 'page.css', 'sw.js'].map(async (file) => {
        const gzip = answers % 2 === 0;
        const response = await new Promise((resolve) => {
          const call = request(`${served.origin}/${file}`, { headers: gzip ? { 'Accept-Encoding': 'gzip' } : {} }, (answer) => {
            const chunks = [];
            answer.on('data', (chunk) => chunks.push(chunk));
            answer.on('end', () => resolve({ status: answer.statusCode, headers: answer.headers, body: Buffer.concat(chunks), complete: answer.complete }));
            answer.on('error', () => resolve({ status: 'broken' }));
          });
          call.on('error', () => resolve({ status: 'broken' }));
          call.end();
        });
        ++answers;
        if (response.status !== 200 || !response.complete) return;
        assert.equal(response.body.length, Number(response.headers['content-length']), `${file}: the length said`);
        const body = response.headers['content-encoding'] === 'gzip' ? gunzipSync(response.body) : response.body;
        bodies.push([file, digest(body)]);
      }));
    }
    await rebuilding;
    assert.equal(builds, 4);
    // Each build's files are learnt as soon as it is done, before the next begins.
    for (const [file, bodyDigest] of bodies) assert.ok(known.has(bodyDigest), `${file}: the bytes of a build`);
    const whole = bodies.length;
    assert.ok(whole > 0 && answers > 20, `${whole} whole answers of ${answers}`);
  } finally {
    served.stop();
    rmSync(work, { recursive: true, force: true });
  }
});

test('the built site names no folder of the machine that built it', () => {
  for (const file of ['index.html', 'game.js', 'sw.js', 'repair.js', 'manifest.webmanifest']) {
    assert.ok(!readFileSync(join(siteRoot, file), 'utf8').includes(projectRoot), file);
  }
});
