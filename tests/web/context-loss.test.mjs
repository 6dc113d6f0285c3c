// Phones take a page's WebGL context away (in the background, short of memory) and give it
// back later: the game carries on in the same scene with the same tank, drawn as before, with
// no reload and no trip through the splash.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  adviceAlreadyGiven, comparePictures, gameScreenshot, openGame, pause, playOpening, sceneName, spritesShowing,
  startServer, store, tapDesign, tapSprite, waitForScene, watchPage, withBrowser,
} from './support.mjs';

let server;

before(async () => {
  server = await startServer();
});

after(() => server.stop());

// Takes the context away, gives it back, and waits until the screen has been drawn whole
// again; answers how long that took after the context came back, as the page logs it.
async function loseAndRestore(page) {
  const drawnAgain = new Promise((resolve) => {
    const listen = (message) => {
      const match = message.text().match(/drawn again (\d+) ms after the WebGL context came back/);
      if (!match) return;
      page.off('console', listen);
      resolve(Number(match[1]));
    };
    page.on('console', listen);
  });
  await page.evaluate(() => new Promise((resolve) => {
    const canvas = document.getElementById('game');
    canvas.addEventListener('webglcontextlost', () => resolve(), { once: true });
    // A lost context gives no extension, so the one that took it away gives it back.
    window.contextLoser = window.Module.daphniaWeb.gl.getExtension('WEBGL_lose_context');
    window.contextLoser.loseContext();
  }));
  await pause(300);
  await page.evaluate(() => window.contextLoser.restoreContext());
  const milliseconds = await drawnAgain;
  await pause(300);
  return milliseconds;
}

// The share of equal pixels must be near whole: only anti-aliasing may differ.
async function assertSamePicture(context, before, after, region, what) {
  const { differing } = await comparePictures(context, before, after, 24, region);
  assert.ok(differing < 0.01, `${what}: ${(differing * 100).toFixed(2)}% of the pixels differ`);
}

test('a lost context in the tank view and in the picture book comes back in the same scene', async (t) => {
  await withBrowser(async (browser) => {
    const page = await browser.context.newPage();
    await adviceAlreadyGiven(page);
    const problems = watchPage(page, server.origin);
    const loaded = [];
    page.on('load', () => loaded.push(Date.now()));
    await openGame(page, server.origin);
    await playOpening(page);
    await pause(1000);

    // The water fleas swim about, so the tank is compared above and below its water.
    const beforeTank = await gameScreenshot(page);
    t.diagnostic(`tank view drawn again ${await loseAndRestore(page)} ms after the context came back`);
    assert.equal(await sceneName(page), 'game');
    const afterTank = await gameScreenshot(page);
    await assertSamePicture(browser.context, beforeTank, afterTank, { x: 0, y: 0, width: 750, height: 200 }, 'above the tank');
    await assertSamePicture(browser.context, beforeTank, afterTank, { x: 0, y: 1140, width: 750, height: 194 }, 'below the tank');

    const coins = (await store(page)).POSSESS_COIN ?? 0;
    for (let tries = 0; tries < 8 && ((await store(page)).POSSESS_COIN ?? 0) === coins; ++tries) {
      const [flea] = await spritesShowing(page, '/mijinko_');
      await tapDesign(page, flea.x, flea.y);
      await pause(200);
    }
    assert.ok((await store(page)).POSSESS_COIN > coins, 'a catch still earns coins');

    await tapSprite(page, 'Book_Button');
    await waitForScene(page, 'picturebook');
    const beforeBook = await gameScreenshot(page);
    t.diagnostic(`picture book drawn again ${await loseAndRestore(page)} ms after the context came back`);
    assert.equal(await sceneName(page), 'picturebook');
    await assertSamePicture(browser.context, beforeBook, await gameScreenshot(page), null, 'the picture book');

    assert.equal(loaded.length, 1, 'the page was not loaded again');
    assert.deepEqual(problems, []);
  });
});
