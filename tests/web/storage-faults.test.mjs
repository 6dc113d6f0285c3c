// Saving survives the storage failing under a running game: the site's data cleared while the
// tank is shown, and copies to IndexedDB that fail for a while. The page opens the database again,
// writes the whole tank, says when saving fails and when it works again, and a reload finds every
// catch made meanwhile.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  keptEntries, openGame, pause, playOpening, spritesShowing, startServer, store, tapDesign, watchPage, withBrowser,
} from './support.mjs';

let server;

before(async () => {
  server = await startServer();
});

after(() => server.stop());

// Taps water fleas until the coins have risen, and answers the coins.
async function catchSome(page, catches = 3) {
  const before = (await store(page)).POSSESS_COIN ?? 0;
  for (let tries = 0; tries < 12; ++tries) {
    const [flea] = await spritesShowing(page, '/mijinko_');
    if (flea) await tapDesign(page, flea.x, flea.y);
    await pause(200);
    if (tries + 1 >= catches && ((await store(page)).POSSESS_COIN ?? 0) > before) break;
  }
  const after = (await store(page)).POSSESS_COIN;
  assert.ok(after > before, `the catches paid (${before} -> ${after})`);
  return after;
}

// Waits until every write so far is in IndexedDB, while the page may still be reconnecting.
async function savedAtLast(page) {
  for (let tries = 0; tries < 60; ++tries) {
    const saved = await page.evaluate(() => window.daphnia.flushed().then(() => true, () => false));
    if (saved) return;
    await pause(250);
  }
  assert.fail('the tank never reached IndexedDB again');
}

test('after the site\'s storage is cleared in the tank view, a reload finds every catch made since', async () => {
  await withBrowser(async (browser) => {
    const page = await browser.context.newPage();
    const problems = watchPage(page, server.origin);
    await openGame(page, server.origin);
    await playOpening(page);
    await catchSome(page);
    await savedAtLast(page);

    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Storage.clearDataForOrigin', { origin: server.origin, storageTypes: 'indexeddb' });
    const coins = await catchSome(page);
    await savedAtLast(page);
    const saved = await store(page);
    assert.equal(saved.FIRST_TIME, 1);

    await page.reload();
    await openGame(page, server.origin);
    assert.equal((await store(page)).POSSESS_COIN, coins);
    const [now, before] = keptEntries(saved, await store(page));
    assert.deepEqual(now, before, 'the whole tank came back, not a new one');
    assert.deepEqual(problems, []);
  });
});

test('copies that fail make flushed() fail and the note say so, until saving works again', async () => {
  await withBrowser(async (browser) => {
    const page = await browser.context.newPage();
    await openGame(page, server.origin);
    await playOpening(page);
    await savedAtLast(page);

    // Each copy is aborted as the browser aborts one on a full disk, here with no error of its own.
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      window.failCopies = true;
      IDBObjectStore.prototype.put = function (...values) {
        if (window.failCopies) this.transaction.abort();
        return window.failCopies ? undefined : put.apply(this, values);
      };
    });
    const coins = await catchSome(page);
    const outcome = await page.evaluate(() => window.daphnia.flushed().then(() => 'resolved', (error) => `rejected: ${error}`));
    assert.match(outcome, /^rejected/);
    const note = page.locator('#note');
    assert.match(await note.innerText(), /水槽を 保存できませんでした/);

    await page.evaluate(() => { window.failCopies = false; });
    await page.waitForFunction(() => /また 保存できるように なりました/.test(document.getElementById('note').textContent), null, { timeout: 20000 });
    await savedAtLast(page);

    await page.reload();
    await openGame(page, server.origin);
    assert.equal((await store(page)).POSSESS_COIN, coins);
  });
});
