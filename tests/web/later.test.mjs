// A first visit downloads what the first screens show; the picture book's, the shop's, the
// catches', the music's and each month's pictures come in packs of their own when the game first
// shows them. A pack that cannot come leaves the game playing and says so; from the second visit
// on every pack of the player's language is kept, so the whole game plays offline.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  adviceAlreadyGiven, laterPacksIn, openBrowser, openGame, pause, playOpening, spritesShowing, startServer,
  startTime, tapSprite, waitForScene, watchPage,
} from './support.mjs';

// The packs the server was asked for since `from`.
function packsAsked(server, from) {
  return [...new Set(server.requests.slice(from)
    .filter((path) => path.endsWith('.data')).map((path) => path.replace(/^\/assets-|\.data$/g, '')))];
}

async function laterPacks(page) {
  return page.evaluate(() => window.daphnia.laterPacks());
}

async function openBook(page) {
  await tapSprite(page, 'Book_Button');
  await waitForScene(page, 'picturebook');
}

async function leaveBook(page) {
  await tapSprite(page, 'Back_bt');
  await waitForScene(page, 'game');
}

test('a first visit fetches what its screens show, and each later group when it is first shown', async () => {
  const server = await startServer();
  const browser = await openBrowser(undefined, undefined, 'ja-JP');
  try {
    const page = await browser.context.newPage();
    await page.clock.setFixedTime(startTime);
    await adviceAlreadyGiven(page);
    const problems = watchPage(page, server.origin);
    const before = server.requests.length;
    await openGame(page, server.origin);
    await pause(1000);
    assert.deepEqual(packsAsked(server, before).sort(), ['ja', 'rest', 'splash'], 'the title needs no later pack');

    // The first touch starts the music, and the month is May's.
    await playOpening(page);
    await laterPacksIn(page);
    assert.deepEqual((await laterPacks(page)).in.sort(), ['may-ja', 'music-ja']);
    await page.waitForFunction(() => window.Module.daphniaWeb.music.source !== null, null, { timeout: 10000 });

    await openBook(page);
    const [picture] = await spritesShowing(page, 'zukan_0.png');
    assert.ok(picture && picture.width > 0, 'the book lays its first kind out before its picture has come');
    await laterPacksIn(page);
    assert.ok((await laterPacks(page)).in.includes('book-ja'));
    await leaveBook(page);
    await tapSprite(page, 'Shop_Button');
    await waitForScene(page, 'shop');
    await laterPacksIn(page);

    const asked = packsAsked(server, before);
    assert.deepEqual(asked.filter((name) => name.endsWith('-en') || name === 'en'), [], 'nothing of the other language');
    assert.deepEqual(asked.filter((name) => /^(january|february|march|april|june)-/.test(name)), [], 'no other month');
    assert.ok(asked.includes('shop-ja'));
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
    browser.dispose();
    server.stop();
  }
});

test('a later pack that cannot come leaves the game playing, says so, and comes when asked again', async () => {
  const server = await startServer();
  const browser = await openBrowser(undefined, undefined, 'en-US');
  try {
    const page = await browser.context.newPage();
    await page.clock.setFixedTime(startTime);
    await adviceAlreadyGiven(page);
    const problems = watchPage(page, server.origin);
    await openGame(page, server.origin);
    await playOpening(page);
    await browser.context.route('**/assets-book-*.data', (route) => route.abort());
    await openBook(page);
    await pause(500);
    assert.ok((await spritesShowing(page, 'zukan_0.png')).length > 0, 'the book shows its layout');
    assert.equal(await page.locator('#note').textContent(), 'Some pictures have not arrived yet. They will show once you are online.');
    assert.deepEqual((await laterPacks(page)).in.filter((name) => name.startsWith('book')), []);

    await browser.context.unroute('**/assets-book-*.data');
    // A pack that failed is not asked for again at once.
    await pause(5500);
    await leaveBook(page);
    await openBook(page);
    await laterPacksIn(page);
    assert.ok((await laterPacks(page)).in.includes('book-en'));
    // The browser itself reports the answer the worker gave for the pack that could not come.
    assert.deepEqual(problems.filter((problem) => !/Failed to load resource/.test(problem)), []);
  } finally {
    await browser.close();
    browser.dispose();
    server.stop();
  }
});

test('from the second visit on, every later pack is kept and the book opens offline', async () => {
  const server = await startServer();
  const browser = await openBrowser(undefined, undefined, 'ja-JP');
  try {
    const page = await browser.context.newPage();
    await adviceAlreadyGiven(page);
    await openGame(page, server.origin);
    await page.evaluate(() => navigator.serviceWorker.ready);

    // The worker keeps the later packs itself, on the visit it serves.
    await openGame(page, server.origin);
    const allKept = () => page.evaluate(async () => {
      const files = window.daphniaSite.later.ja.map((name) => window.daphniaSite.packs[name].file);
      const kept = await Promise.all(files.map((file) => caches.match(new URL(file, location.href))));
      return kept.every(Boolean);
    });
    for (let tries = 0; !(await allKept()); ++tries) {
      assert.ok(tries < 60, 'the worker keeps every later pack of the language within 30 s');
      await pause(500);
    }
    assert.deepEqual((await laterPacks(page)).in, [], 'the page itself fetched nothing for it');

    server.stop();
    await browser.context.setOffline(true);
    await openGame(page, server.origin);
    await playOpening(page);
    await openBook(page);
    await laterPacksIn(page);
    assert.ok((await laterPacks(page)).in.includes('book-ja'));
    assert.equal(await page.locator('#note').isVisible(), false, await page.locator('#note').textContent());
  } finally {
    await browser.close();
    browser.dispose();
    server.stop();
  }
});
