// The tank is kept in IndexedDB: across reloads, browser restarts, a page closed at once, and
// time spent away; a second tab leaves it alone.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  flushed, openBrowser, openGame, pause, playOpening, sceneName, spritesShowing, startServer, startTime,
  store, tapDesign, tapSprite, waitForScene, watchPage, withBrowser,
} from './support.mjs';
import { betweenPhrases, lineBreaks } from './wording.mjs';

const minute = 60 * 1000;

let server;

before(async () => {
  server = await startServer();
});

after(() => server.stop());

// Opens the game at a fixed time of the page's clock and walks into the tank view.
async function enterTank(context, time, { firstStart = false } = {}) {
  const page = await context.newPage();
  await page.clock.setFixedTime(time);
  const problems = watchPage(page, server.origin);
  await openGame(page, server.origin);
  if (firstStart) {
    await playOpening(page);
  } else {
    await tapSprite(page, 'Title/Start');
    await waitForScene(page, 'game');
    await tapDesign(page, 375, 667);  // the month's event
  }
  return { page, problems };
}

// A first start, then catches until the tank has room for ten more water fleas.
async function tankWithRoomForTen(context) {
  const { page } = await enterTank(context, startTime, { firstStart: true });
  await catchFleas(page, 14);
  const fleas = await fleasInTank(page);
  assert.ok(fleas <= 20, `room for ten more (${fleas} fleas)`);
  return { page, fleas };
}

async function fleasInTank(page) {
  return (await spritesShowing(page, '/mijinko_')).length;
}

// Catches water fleas until the coins have risen by at least `count` catches' worth of taps.
async function catchFleas(page, count) {
  for (let caught = 0; caught < count; ++caught) {
    const [flea] = await spritesShowing(page, '/mijinko_');
    if (!flea) break;
    await tapDesign(page, flea.x, flea.y);
    await pause(150);
  }
  await pause(1500);
}

// Closes the page as a player closes the tab, running its unload handlers, and waits until it is
// gone: the page's clock is the context's, and setting it while a page is still closing fails.
async function closeTab(page) {
  const closed = new Promise((resolve) => page.once('close', resolve));
  await page.close({ runBeforeUnload: true });
  await closed;
}

// The lasting part of the state: coins, the tank, the items and the picture book.
function lasting(saved) {
  return Object.fromEntries(Object.entries(saved).filter(([key]) => key !== 'EXIT_TIME' && key !== 'EVENT_MONTH'));
}

test('a reload and a browser restart with the same profile keep coins, fleas, items and the book', async () => {
  const first = await openBrowser();
  try {
    const { page, problems } = await enterTank(first.context, startTime, { firstStart: true });
    await catchFleas(page, 3);
    const fleas = await fleasInTank(page);
    await tapSprite(page, 'Shop_Button');  // leaving the tank view saves it
    await waitForScene(page, 'shop');
    await flushed(page);
    const saved = lasting(await store(page));
    assert.ok(saved.POSSESS_COIN > 10, 'the catches paid');

    await page.reload();
    await openGame(page, server.origin);
    assert.deepEqual(lasting(await store(page)), saved, 'a reload reads the same state');
    assert.deepEqual(problems, []);
    await first.close();

    const again = await openBrowser(first.profile);
    try {
      const { page: restarted, problems: later } = await enterTank(again.context, startTime);
      assert.deepEqual(lasting(await store(restarted)), saved, 'a restart reads the same state');
      assert.equal(await fleasInTank(restarted), fleas, 'the same fleas swim in the tank');
      assert.deepEqual(later, []);
    } finally {
      await again.close();
    }
  } finally {
    first.dispose();
  }
});

test('closing the page right after a catch keeps that catch', async () => {
  await withBrowser(async (browser) => {
    const { page } = await enterTank(browser.context, startTime, { firstStart: true });
    await flushed(page);
    const before = (await store(page)).POSSESS_COIN;
    let after = before;
    for (let attempt = 0; attempt < 6 && after === before; ++attempt) {
      const [flea] = await spritesShowing(page, '/mijinko_');
      await tapDesign(page, flea.x, flea.y);
      after = (await store(page)).POSSESS_COIN;
    }
    assert.ok(after > before, 'a flea was caught');
    await closeTab(page);

    const reopened = await browser.context.newPage();
    await openGame(reopened, server.origin);
    assert.equal((await store(reopened)).POSSESS_COIN, after);
  });
});

test('twenty minutes away bring ten new water fleas', async () => {
  await withBrowser(async (browser) => {
    const { page, fleas } = await tankWithRoomForTen(browser.context);
    await closeTab(page);

    const { page: back } = await enterTank(browser.context, startTime + 20 * minute);
    assert.equal(await fleasInTank(back), fleas + 10);
  });
});

// Makes the page look hidden or visible to the game, as switching apps on a phone does.
async function setPageHidden(page, hidden) {
  await page.evaluate((state) => {
    Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden ? 'hidden' : 'visible');
}

test('going hidden saves the tank, and coming back after twenty minutes brings ten new fleas', async () => {
  await withBrowser(async (browser) => {
    const { page, fleas } = await tankWithRoomForTen(browser.context);

    await setPageHidden(page, true);
    await flushed(page);
    const saved = await store(page);
    assert.equal(saved.EXIT_TIME, BigInt(startTime / 1000), 'the time the app went away');
    const savedFleas = Object.entries(saved).filter(([key, kind]) => /^WF\d+_EXISTANCE_KEY$/.test(key) && kind >= 0);
    assert.equal(savedFleas.length, fleas, 'every flea of the tank is saved, the free cells marked empty');

    await page.clock.setFixedTime(startTime + 20 * minute);
    await setPageHidden(page, false);
    await pause(500);
    assert.equal(await fleasInTank(page), fleas + 10);
  });
});

test('a second tab says the game is open elsewhere and leaves the store alone', async () => {
  await withBrowser(async (browser) => {
    const { page } = await enterTank(browser.context, startTime, { firstStart: true });
    await flushed(page);
    const saved = await store(page);

    const second = await browser.context.newPage();
    const problems = watchPage(second, server.origin);
    await second.goto(`${server.origin}/`);
    await second.waitForFunction(() => window.daphnia && window.daphnia.storage === 'elsewhere');
    const message = await second.locator('#message').innerText();
    assert.match(message, /ほかの タブで ひらいています/);
    assert.doesNotMatch(message, /[A-Za-z]/, 'in Japanese alone');
    // On the narrowest phone the lines break between phrases, never inside a word.
    await second.setViewportSize({ width: 320, height: 640 });
    const breaks = await lineBreaks(second, '#message p');
    assert.ok(breaks.length > 0, 'the message takes more than one line');
    assert.deepEqual(breaks.filter((at) => !betweenPhrases(at)), []);
    assert.equal(await second.evaluate(() => window.daphnia.sceneName()), '');
    await pause(500);
    await flushed(page);
    assert.deepEqual(await store(page), saved, 'the first tab\'s store is unchanged');
    assert.equal(await sceneName(page), 'game', 'the first tab plays on');
    assert.deepEqual(problems, []);
  });
});
