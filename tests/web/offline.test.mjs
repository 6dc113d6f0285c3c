// After the first visit the game is installed: it starts and plays with the network gone.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openBrowser, openGame, sceneName, startServer, tapSprite, waitForScene } from './support.mjs';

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
