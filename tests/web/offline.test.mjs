// After the first visit the game is installed: it starts and plays with the network gone, and
// the next build, once published, takes the place of the one kept.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { test } from 'node:test';

import {
  openBrowser, openGame, pause, projectRoot, sceneName, siteRoot, startServer, tapSprite, waitForScene,
} from './support.mjs';

async function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

// The text of a file as the named cache keeps it, or null.
async function cachedText(page, cache, file) {
  return page.evaluate(async ([name, path]) => {
    const kept = await (await caches.open(name)).match(path);
    return kept ? kept.text() : null;
  }, [cache, file]);
}

// Writes a site the way the build does, from the given page folder and the built program.
function makeSite(pageFolder, site) {
  const build = dirname(siteRoot);
  const made = spawnSync(process.execPath, [join(pageFolder, 'make-site.mjs'), '--page', pageFolder,
    '--program', join(build, 'program'), '--resources', join(build, 'web-resources'), '--site', site],
  { encoding: 'utf8' });
  assert.equal(made.status, 0, made.stderr);
}

test('after the first visit the game starts and plays with the network off', async () => {
  const server = await startServer();
  const browser = await openBrowser();
  try {
    const page = await browser.context.newPage();
    await openGame(page, server.origin);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cached = await page.evaluate(async () => (await Promise.all(
      (await caches.keys()).map(async (name) => (await (await caches.open(name)).keys()).length))).reduce((a, b) => a + b, 0));
    assert.ok(cached > 0, 'the service worker cached the build');

    server.stop();
    await browser.context.setOffline(true);
    await openGame(page, server.origin);
    assert.equal(await sceneName(page), 'title');
    await tapSprite(page, 'Title/Start');
    await waitForScene(page, 'game');
  } finally {
    await browser.close();
    browser.dispose();
    server.stop();
  }
});

test('a new build replaces the cache of the old one', async () => {
  const work = mkdtempSync(join(tmpdir(), 'daphnia-builds-'));
  const pageFolder = join(work, 'page');
  const site = join(work, 'site');
  cpSync(join(projectRoot, 'web'), pageFolder, { recursive: true });
  makeSite(pageFolder, site);
  const server = await startServer(site);
  const browser = await openBrowser();
  try {
    const page = await browser.context.newPage();
    await openGame(page, server.origin);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const [first] = await cacheNames(page);
    assert.match(first, /^daphnia-tank-/);

    appendFileSync(join(pageFolder, 'page.css'), '\nhtml { --build: next; }\n');
    makeSite(pageFolder, site);
    // The page, served from the old cache, asks for the new worker, which fetches the new build
    // while the player is away; once it has taken over, the old cache is gone. (Headless Chromium
    // with its software GPU holds the update back while a WebGL page draws every frame.)
    await openGame(page, server.origin);
    await page.goto(`${server.origin}/manifest.webmanifest`);
    let names = [];
    for (let tries = 0; tries < 150; ++tries) {
      names = await cacheNames(page);
      if (names.length === 1 && names[0] !== first) break;
      await pause(200);
    }
    assert.equal(names.length, 1, `one cache is kept: ${names}`);
    assert.notEqual(names[0], first, 'the cache is the new build\'s');
    assert.match(await cachedText(page, names[0], 'page.css'), /--build: next/);

    server.stop();
    await browser.context.setOffline(true);
    await openGame(page, server.origin);
    assert.equal(await page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--build').trim()), 'next');
    assert.equal(await sceneName(page), 'title');
  } finally {
    await browser.close();
    browser.dispose();
    server.stop();
    rmSync(work, { recursive: true, force: true });
  }
});
