// A file of the game that arrives torn, or an offline copy damaged on the phone, never leaves a
// black page: the page says the game cannot start and offers a repair, the worker keeps and
// serves only whole copies, and the tank is the same after a repair as before.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer, request as forward } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';

import {
  flushed, keptEntries, openBrowser, pause, playOpening, projectRoot, siteRoot, spritesShowing, startServer, store, tapDesign,
} from './support.mjs';
import { withoutQuotedNames } from './wording.mjs';

let site;
let proxy;
let origin;
// What the proxy in front of the site does to the next answers: the paths whose first answer is
// cut to half (a 200 that says it is whole), and whether the network is down.
const faults = { tearFirst: new Set(), down: false };

before(async () => {
  site = await startServer();
  proxy = createServer((incoming, outgoing) => {
    const path = new URL(incoming.url, 'http://localhost').pathname.slice(1);
    if (faults.down) {
      incoming.socket.destroy();
      return;
    }
    const headers = { ...incoming.headers };
    delete headers['accept-encoding'];
    const call = forward(`${site.origin}${incoming.url}`, { method: incoming.method, headers }, (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => {
        let body = Buffer.concat(chunks);
        const replyHeaders = { ...answer.headers };
        if (answer.statusCode === 200 && faults.tearFirst.delete(path)) {
          body = body.subarray(0, Math.floor(body.length / 2));
          replyHeaders['content-length'] = String(body.length);
        }
        outgoing.writeHead(answer.statusCode, replyHeaders);
        outgoing.end(body);
      });
    });
    call.on('error', () => incoming.socket.destroy());
    call.end();
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${proxy.address().port}`;
});

after(() => {
  proxy.close();
  site.stop();
});

async function waitForRepairOffer(page) {
  await page.locator('#repair').waitFor({ state: 'visible', timeout: 30000 });
  const message = await page.locator('#message').innerText();
  assert.match(message, /はじめられません/);
  assert.match(message, /水槽は そのままです/);
  assert.doesNotMatch(withoutQuotedNames(message), /[A-Za-z]/, 'in Japanese alone');
}

// Taps the repair button and waits for the title; answers how long the repair took.
async function repair(page) {
  const began = Date.now();
  await page.locator('#repair').tap();
  await page.waitForFunction(() => window.daphnia && window.daphnia.isReady, null, { timeout: 60000 });
  return Date.now() - began;
}

async function catchOne(page) {
  for (let tries = 0; tries < 8; ++tries) {
    const [flea] = await spritesShowing(page, '/mijinko_');
    await tapDesign(page, flea.x, flea.y);
    await pause(200);
  }
  await flushed(page);
}

for (const file of ['game.js', 'daphnia.wasm', 'assets-splash.data', 'assets-rest.data']) {
  test(`a first visit whose ${file} arrives cut in half offers a repair, and then plays`, async (t) => {
    const browser = await openBrowser();
    try {
      faults.tearFirst = new Set([file]);
      const page = await browser.context.newPage();
      await page.goto(`${origin}/?seed=7`);
      await waitForRepairOffer(page);
      assert.equal(faults.tearFirst.size, 0, 'the torn answer was the one the page got');
      t.diagnostic(`repair after a torn ${file}: ${await repair(page)} ms`);
      assert.equal(await page.evaluate(() => window.daphnia.sceneName()), 'title');
    } finally {
      await browser.close();
      browser.dispose();
    }
  });
}

test('damaged offline copies are fetched again, and offline a repair keeps the tank', async (t) => {
  const browser = await openBrowser();
  const damage = () => page.evaluate(async () => {
    const [name] = (await caches.keys()).filter((key) => key.startsWith('daphnia-tank-'));
    const cache = await caches.open(name);
    for (const path of ['game.js', 'daphnia.wasm', 'assets-splash.data', 'assets-rest.data']) {
      const kept = await cache.match(path);
      const bytes = new Uint8Array(await kept.arrayBuffer());
      for (let i = bytes.length >> 1; i < Math.min(bytes.length, (bytes.length >> 1) + 64); ++i) bytes[i] ^= 0x5a;
      await cache.put(path, new Response(bytes, { headers: kept.headers }));
    }
  });
  let page;
  try {
    page = await browser.context.newPage();
    await page.goto(`${origin}/?seed=7`);
    await page.waitForFunction(() => window.daphnia && window.daphnia.isReady, null, { timeout: 30000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await playOpening(page);
    await catchOne(page);
    const saved = await store(page);

    await damage();
    await page.reload();
    await page.waitForFunction(() => window.daphnia && window.daphnia.isReady, null, { timeout: 30000 });
    assert.deepEqual(...keptEntries(saved, await store(page)), 'online, the damaged copies were replaced');
    const kept = await page.evaluate(async () => {
      const [name] = (await caches.keys()).filter((key) => key.startsWith('daphnia-tank-'));
      const bytes = new Uint8Array(await (await (await caches.open(name)).match('daphnia.wasm')).arrayBuffer());
      return Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)), (b) => b.toString(16).padStart(2, '0')).join('');
    });
    assert.equal(kept, createHash('sha256').update(readFileSync(join(siteRoot, 'daphnia.wasm'))).digest('hex'),
      'the worker keeps the whole program again');

    await damage();
    faults.down = true;
    await page.reload();
    await waitForRepairOffer(page);
    faults.down = false;
    t.diagnostic(`repair of damaged offline copies: ${await repair(page)} ms`);
    assert.deepEqual(...keptEntries(saved, await store(page)), 'the tank is the one from before');
  } finally {
    faults.down = false;
    await browser.close();
    browser.dispose();
  }
});

// A worker or a repair script whose placeholder for the file list was edited away would ship
// without the list; the build refuses it and leaves no site behind.
test('the site is not built when a file list cannot be filled in', () => {
  const cases = [
    ['sw.js', 'const FILES = {};', 'const FILES = { };'],
    ['sw.js', "const VERSION = 'unbuilt';", 'const VERSION = "unbuilt";'],
    ['repair.js', 'var SITE_FILES = {};', 'var SITE_FILES = Object.create(null);'],
  ];
  for (const [file, placeholder, edited] of cases) {
    const work = mkdtempSync(join(tmpdir(), 'daphnia-make-site-'));
    try {
      const pageFolder = join(work, 'page');
      cpSync(join(projectRoot, 'web'), pageFolder, { recursive: true });
      const original = readFileSync(join(pageFolder, file), 'utf8');
      assert.ok(original.includes(placeholder), `${file} holds ${placeholder}`);
      writeFileSync(join(pageFolder, file), original.replace(placeholder, edited));
      const build = dirname(siteRoot);
      const made = spawnSync(process.execPath, [join(pageFolder, 'make-site.mjs'), '--page', pageFolder,
        '--program', join(build, 'program'), '--resources', join(build, 'web-resources'), '--site', join(work, 'site')],
      { encoding: 'utf8' });
      assert.equal(made.status, 1, `${file} without ${placeholder}: ${made.stderr}`);
      assert.match(made.stderr, new RegExp(`${file.replace('.', '\\.')} has no`));
      assert.equal(existsSync(join(work, 'site')), false, 'no site was written');
    } finally {
      rmSync(work, { recursive: true, force: true });
    }
  }
});
