// A first visit played by touch: the opening, a catch, the picture book.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  labelsShown, openBrowser, openGame, pause, sceneName, spritesShowing, startServer, startTime, store,
  tapDesign, tapSprite, waitForScene, watchPage,
} from './support.mjs';

let server;
let browser;
let page;
let problems;

before(async () => {
  server = await startServer();
  browser = await openBrowser();
  page = await browser.context.newPage();
  await page.clock.setSystemTime(startTime);
  problems = watchPage(page, server.origin);
  await openGame(page, server.origin);
});

after(async () => {
  await browser.close();
  browser.dispose();
  server.stop();
});

test('the opening by touch leads from the title through the month and the tutorial into the tank', async () => {
  assert.equal(await sceneName(page), 'title');
  await tapSprite(page, 'Title/Start');
  await waitForScene(page, 'game');
  assert.equal((await spritesShowing(page, 'Popup/Event_May')).length, 1, 'the month popup shows');
  assert.equal((await spritesShowing(page, 'Tutorial/Tutorial_1')).length, 1, 'the tutorial waits under it');

  await tapDesign(page, 375, 667);
  assert.equal((await spritesShowing(page, 'Popup/Event_May')).length, 0, 'a tap closes the month popup');
  for (const [page_, button] of [['Tutorial_1', 'TutorialNext'], ['Tutorial_2', 'TutorialNext'], ['Tutorial_3', 'TutorialEnd']]) {
    assert.equal((await spritesShowing(page, `Tutorial/${page_}`)).length, 1, `${page_} shows`);
    await tapSprite(page, button);
  }
  assert.equal((await spritesShowing(page, 'Tutorial/')).length, 0, 'the tutorial is over');
  assert.equal((await store(page)).POSSESS_COIN, 10, 'the first start gives ten coins');
});

test('a tap on a water flea raises the coins and its kind enters the picture book', async () => {
  const before = (await store(page)).POSSESS_COIN;
  // A flea may escape the syringe instead of paying; the next one pays.
  for (let attempt = 0; attempt < 6 && (await store(page)).POSSESS_COIN === before; ++attempt) {
    const [flea] = await spritesShowing(page, 'WaterFlea/WF');
    assert.ok(flea, 'the tank holds water fleas');
    await tapDesign(page, flea.x, flea.y);
    await pause(700);
  }
  const saved = await store(page);
  assert.ok(saved.POSSESS_COIN > before, `coins ${saved.POSSESS_COIN} after ${before}`);
  const shownCoins = await labelsShown(page);
  assert.ok(shownCoins.includes(String(saved.POSSESS_COIN)), 'the coin counter shows the new coins');

  await tapSprite(page, 'Book_Button');
  await waitForScene(page, 'picturebook');
  const portraits = await spritesShowing(page, '/zukan_');
  assert.ok(portraits.length >= 1, 'the picture book shows the kind found');
  await tapSprite(page, 'Back_bt');
  await waitForScene(page, 'game');
});

test('nothing went to another origin and the console stayed clean', () => {
  assert.deepEqual(problems, []);
});
