// A save made by the desktop player, carried into the browser's storage, plays on there: the
// coins it holds buy a tank in the shop.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import {
  openGame, pause, projectRoot, runDesktopScript, spritesShowing, startServer, startTime, store, tapDesign,
  tapSprite, waitForScene, watchPage, withBrowser,
} from './support.mjs';

let server;
let work;

before(async () => {
  server = await startServer();
  work = mkdtempSync(join(tmpdir(), 'daphnia-shop-'));
});

after(() => {
  server.stop();
  rmSync(work, { recursive: true, force: true });
});

// The desktop player plays the opening and leaves the tank; its store tool then gives the
// player enough coins for a tank.
function desktopSave(coins) {
  const data = join(work, 'desktop');
  const script = join(work, 'opening.txt');
  writeFileSync(script, ['frames 10', 'wait 2.5', 'tap-sprite Start', 'wait 1.5', 'tap 375 667', 'wait 0.5',
    'tap-sprite TutorialNext', 'wait 0.5', 'tap-sprite TutorialNext', 'wait 0.5', 'tap-sprite TutorialEnd',
    'wait 0.5', 'quit', ''].join('\n'));
  runDesktopScript(script, data);
  const player = process.env.DAPHNIA_PLAYER ?? join(projectRoot, 'build', 'default', 'daphnia');
  const set = spawnSync(player, ['store', 'set', 'POSSESS_COIN', 'int', String(coins), '--data-dir', data], { encoding: 'utf8' });
  assert.equal(set.status, 0, set.stderr);
  return readdirSync(data).filter((name) => name.startsWith('store.sqlite3'))
    .map((name) => ({ name, bytes: [...readFileSync(join(data, name))] }));
}

// Puts the files where the page loads its saved store from, before the game has ever run.
async function importSave(context, files) {
  const page = await context.newPage();
  await page.goto(`${server.origin}/manifest.webmanifest`);
  await page.evaluate((saved) => new Promise((resolve, reject) => {
    const request = indexedDB.open('/data', 21);
    request.onupgradeneeded = () => {
      request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const database = request.result;
      const transaction = database.transaction(['FILE_DATA'], 'readwrite');
      const files = transaction.objectStore('FILE_DATA');
      const now = new Date();
      files.put({ timestamp: now, mode: 0o40700 }, '/data');
      for (const file of saved) {
        files.put({ timestamp: now, mode: 0o100600, contents: new Uint8Array(file.bytes) }, `/data/${file.name}`);
      }
      transaction.oncomplete = () => { database.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  }), files);
  await page.close();
}

test('a desktop save plays on in the browser and its coins buy a tank', async () => {
  await withBrowser(async (browser) => {
    await importSave(browser.context, desktopSave(5000));
    const page = await browser.context.newPage();
    await page.clock.setFixedTime(startTime);
    const problems = watchPage(page, server.origin);
    await openGame(page, server.origin);
    assert.equal((await store(page)).POSSESS_COIN, 5000, 'the imported coins');

    await tapSprite(page, 'Title/Start');
    await waitForScene(page, 'game');
    await tapDesign(page, 375, 667);  // the month's event
    assert.equal((await spritesShowing(page, 'Tutorial/')).length, 0, 'the tutorial was done on the desktop');
    await tapSprite(page, 'Shop_Button');
    await waitForScene(page, 'shop');
    await tapSprite(page, 'Aquarium_Button');
    await tapSprite(page, 'Aquarium/Aquarium_C');
    await tapSprite(page, 'Game/Bbt');  // はい
    await page.waitForFunction(() => window.daphnia.storeGet('POSSESS_COIN') !== 5000);
    const saved = await store(page);
    assert.equal(saved.POSSESS_COIN, 4000, 'the tank cost 1000 coins');

    await tapSprite(page, 'Popup/Close');  // closing the result leads back to the tank
    await waitForScene(page, 'game');
    assert.equal((await spritesShowing(page, 'Aquarium/Aquarium_C_back')).length, 1, 'the new tank stands');
    assert.deepEqual(problems, []);
  });
});
