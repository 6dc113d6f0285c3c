// The page's language: the browser's first language picks it on a first visit, which downloads
// only that language's pack (the page's and the worker's requests alike); the menu's one item
// switches page and game at once, and the choice survives a reload; every text fits its box in
// the browser's own measure.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openBrowser, openGame, pause, startServer, watchPage } from './support.mjs';

const LANGUAGE_PACKS = ['assets-ja.data', 'assets-en.data'];

// The language packs a visit asked for, by the page or by its worker, and every file the
// worker asked for.
function watchLanguagePacks(context, byWorker = []) {
  const asked = [];
  context.on('request', (request) => {
    const file = new URL(request.url()).pathname.split('/').pop();
    if (LANGUAGE_PACKS.includes(file)) asked.push(file);
    if (request.serviceWorker()) byWorker.push(file);
  });
  return asked;
}

async function pageWords(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    menu: document.getElementById('menu-button').getAttribute('aria-label'),
    saveFile: document.getElementById('save-file').textContent,
    game: typeof window.Module._daphnia_language === 'function'
      ? window.Module.ccall('daphnia_language', 'string', [], []) : null,
  }));
}

// Waits until the worker has kept the first visit's files.
async function installed(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 10;
  }, null, { timeout: 30000 });
  await pause(500);
}

test('a first visit speaks the browser\'s language and downloads only that language\'s pack, once', async () => {
  const server = await startServer();
  try {
    for (const [locale, language, menu, pack] of [['ja-JP', 'ja', 'メニュー', 'assets-ja.data'],
      ['en-US', 'en', 'Menu', 'assets-en.data'], ['fr-FR', 'en', 'Menu', 'assets-en.data']]) {
      const browser = await openBrowser(undefined, undefined, locale);
      try {
        const byWorker = [];
        const asked = watchLanguagePacks(browser.context, byWorker);
        const page = await browser.context.newPage();
        const problems = watchPage(page, server.origin);
        await openGame(page, server.origin);
        await installed(page);
        // The worker keeps what the page downloaded from the page's hand, not by asking again:
        // it fetches only its own script.
        assert.deepEqual(byWorker.filter((file) => file !== 'sw.js'), [], locale);
        const words = await pageWords(page);
        assert.equal(words.lang, language, locale);
        assert.equal(words.menu, menu, locale);
        assert.equal(words.game, language, `${locale}: the game speaks it too`);
        assert.ok(asked.length > 0, locale);
        assert.deepEqual([...new Set(asked)], [pack], `${locale}: only its own pack`);
        const kept = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys())
          .map((request) => new URL(request.url).pathname.split('/').pop()));
        assert.deepEqual(kept.filter((file) => LANGUAGE_PACKS.includes(file)), [pack], `${locale}: kept for offline play`);
        assert.deepEqual(problems, []);
      } finally {
        await browser.close();
        browser.dispose();
      }
    }
  } finally {
    server.stop();
  }
});

test('the menu switches the language at once, and the choice survives a reload', async () => {
  const server = await startServer();
  const browser = await openBrowser(undefined, undefined, 'ja-JP');
  try {
    const asked = watchLanguagePacks(browser.context);
    const page = await browser.context.newPage();
    const problems = watchPage(page, server.origin);
    await openGame(page, server.origin);
    await page.locator('#menu-button').tap();
    assert.equal(await page.locator('#language').innerText(), '日本語 / English');
    await page.locator('#language').tap();
    await page.waitForFunction(() => document.documentElement.lang === 'en', null, { timeout: 20000 });
    let words = await pageWords(page);
    assert.equal(words.menu, 'Menu');
    assert.equal(words.saveFile, 'Save tank to a file');
    assert.equal(words.game, 'en', 'the game switched with the page');
    assert.deepEqual([...new Set(asked)], ['assets-ja.data', 'assets-en.data'], 'the English pack fetched on the switch');
    assert.equal(await page.locator('#menu').isVisible(), false, 'the menu closes');
    // A note the page showed in Japanese (the storage advice, on a browser that may delete the tank) follows.
    assert.doesNotMatch(await page.evaluate(() => document.getElementById('note').textContent), /[\u3040-\u30ff\u4e00-\u9fff]/);

    await page.reload();
    await page.waitForFunction(() => window.daphnia && window.daphnia.isReady, null, { timeout: 30000 });
    words = await pageWords(page);
    assert.equal(words.lang, 'en', 'after a reload');
    assert.equal(words.menu, 'Menu');
    assert.equal(words.game, 'en', 'the game kept the choice');

    // And back, with the Japanese pack already in the game's folder.
    await page.locator('#menu-button').tap();
    await page.locator('#language').tap();
    await page.waitForFunction(() => document.documentElement.lang === 'ja', null, { timeout: 20000 });
    assert.equal((await pageWords(page)).saveFile, '水槽を ファイルに 保存');
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
    browser.dispose();
    server.stop();
  }
});

// The repair script chooses the language as the page does, so an English player whose game.js
// arrives broken is offered the repair in English.
test('with game.js broken, the repair speaks the browser\'s language', async () => {
  const server = await startServer();
  try {
    for (const [locale, offer, button] of [['en-US', /^Some of the game's files are damaged/, 'Repair'],
      ['ja-JP', /はじめられません/, 'なおす']]) {
      const browser = await openBrowser(undefined, undefined, locale);
      try {
        const page = await browser.context.newPage();
        await page.route('**/game.js', async (route) => {
          const whole = await (await route.fetch()).body();
          await route.fulfill({ status: 200, contentType: 'text/javascript', body: whole.subarray(0, whole.length >> 1) });
        });
        await page.goto(`${server.origin}/`);
        await page.locator('#repair').waitFor({ state: 'visible', timeout: 30000 });
        assert.match(await page.locator('#message-text').innerText(), offer, locale);
        assert.equal(await page.locator('#repair').innerText(), button, locale);
      } finally {
        await browser.close();
        browser.dispose();
      }
    }
  } finally {
    server.stop();
  }
});

// Every text of the language fits the box of its label as the browser measures the language's
// font (the desktop's tests hold SDL_ttf's measure to the same boxes).
test('every text fits its box as the browser measures it, in either language', async () => {
  const server = await startServer();
  try {
    for (const [locale, language] of [['ja-JP', 'ja'], ['en-US', 'en']]) {
      const browser = await openBrowser(undefined, undefined, locale);
      try {
        const page = await browser.context.newPage();
        await openGame(page, server.origin);
        await page.evaluate(() => document.fonts.ready);
        const faults = await page.evaluate((code) => window.Module.ccall('daphnia_texts_outside_boxes', 'string',
          ['string'], [code]), language);
        assert.equal(faults, '', `${language}: texts outside their boxes`);
      } finally {
        await browser.close();
        browser.dispose();
      }
    }
  } finally {
    server.stop();
  }
});
