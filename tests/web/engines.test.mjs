// The game in each engine a phone browses with: Chromium (Android), WebKit (every iPhone browser)
// and Firefox. DAPHNIA_ENGINE names the one to play in (tests/web/run sets it; chromium by
// default). One walk: to the title, the opening by taps, a catch, the store in IndexedDB, a
// reload that keeps it, a second tab that leaves it alone, a start with the server gone, and
// no error on the way.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openEngine } from './engines.mjs';
import { startServer } from './support.mjs';

const engineName = process.env.DAPHNIA_ENGINE ?? 'chromium';

let server;
let engine;
let tab;

before(async () => {
  server = await startServer();
  engine = await openEngine(engineName);
  tab = engine.tab;
});

after(async () => {
  await engine?.close();
  server?.stop();
});

const pause = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

async function openGame() {
  await tab.go(`${server.origin}/?seed=7`);
  await tab.waitFor('() => window.daphnia && window.daphnia.isReady');
}

// The saved entries, 64-bit integers as text (WebDriver carries no BigInt).
function store(where = tab) {
  return where.evaluate(`() => Object.fromEntries(window.daphnia.storeDump().map((entry) =>
    [entry.key, typeof entry.value === 'bigint' ? String(entry.value) : entry.value]))`);
}

async function tapDesign(x, y) {
  const point = await tab.evaluate('(x, y) => window.daphnia.designToClient(x, y)', x, y);
  await tab.tap(point.x, point.y);
}

async function tapSprite(text) {
  const centre = await tab.waitFor('(text) => window.daphnia.spriteCentre(text)', text);
  await tapDesign(centre.x, centre.y);
}

async function waitForScene(name) {
  await tab.waitFor('(name) => window.daphnia.settledScene() === name', name);
}

test(`${engineName}: the game starts to the title with its store in IndexedDB`, async () => {
  await openGame();
  assert.equal(await tab.evaluate('() => window.daphnia.sceneName()'), 'title');
  assert.equal(await tab.evaluate('() => window.daphnia.storage'), 'persistent');
  assert.equal(await tab.evaluate('() => document.getElementById("repair").hidden'), true);
});

test(`${engineName}: taps play the opening and catch a water flea, which IndexedDB keeps`, async () => {
  await tapSprite('Title/Start');
  await waitForScene('game');
  await tapDesign(375, 667);  // the month's event
  for (const button of ['TutorialNext', 'TutorialNext', 'TutorialEnd']) await tapSprite(button);
  assert.equal((await store()).FIRST_TIME, 1, 'the tutorial was finished by taps');
  const coins = (await store()).POSSESS_COIN ?? 0;
  for (let tries = 0; tries < 10 && ((await store()).POSSESS_COIN ?? 0) === coins; ++tries) {
    await tapSprite('/mijinko_');
    await pause(200);
  }
  assert.ok((await store()).POSSESS_COIN > coins, 'a catch earned coins');
  await tab.evaluate('() => window.daphnia.flushed()');
  const kept = await tab.evaluate(`() => new Promise((resolve, reject) => {
    const opened = indexedDB.open('/data');
    opened.onerror = () => reject(opened.error);
    opened.onsuccess = () => {
      const database = opened.result;
      const read = database.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/store.sqlite3');
      read.onsuccess = () => { database.close(); resolve(read.result ? read.result.contents.length : 0); };
      read.onerror = () => reject(read.error);
    };
  })`);
  assert.ok(kept > 0, 'the store file is in IndexedDB');
});

test(`${engineName}: a reload keeps the catch`, async () => {
  const saved = await store();
  await tab.reload();
  await tab.waitFor('() => window.daphnia && window.daphnia.isReady');
  assert.equal((await store()).POSSESS_COIN, saved.POSSESS_COIN);
  assert.equal((await store()).WF0_REGISTER_NUM, saved.WF0_REGISTER_NUM);
});

test(`${engineName}: a second tab says the game is open elsewhere and starts by itself once it closes`, async () => {
  const saved = await store();
  const second = await engine.newTab();
  await second.go(`${server.origin}/`);
  await second.waitFor('() => window.daphnia && window.daphnia.storage === "elsewhere"');
  // In the page's language, which follows the browser's (WebKit's is English).
  assert.match(await second.evaluate('() => document.getElementById("message").textContent'),
    /ほかの タブで ひらいています|is open in another tab/);
  assert.deepEqual(await second.problems(), []);
  assert.deepEqual(await store(), saved, 'the first tab\'s store is as it was');
  assert.deepEqual(await tab.problems(), [], 'the first tab met no error');
  await tab.close();
  tab = second;
  await tab.waitFor('() => window.daphnia && window.daphnia.isReady');
  assert.equal((await store()).POSSESS_COIN, saved.POSSESS_COIN, 'the second tab plays the same tank');
});

test(`${engineName}: after a visit the game starts without the server`, async () => {
  await tab.evaluate('() => navigator.serviceWorker.ready.then(() => true)');
  await tab.waitFor('() => !!navigator.serviceWorker.controller');
  server.stop();
  await tab.reload();
  await tab.waitFor('() => window.daphnia && window.daphnia.isReady');
  assert.equal(await tab.evaluate('() => window.daphnia.sceneName()'), 'title');
  assert.deepEqual(await tab.problems(), [], 'no error on the way');
});
