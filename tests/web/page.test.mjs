// The page around the game: it follows the screen, keeps the browser's own gestures off the
// game, loads nothing it did not serve itself, and plays on when the browser refuses storage.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  controlsHeight, flushed, gameArea, openGame, phone, sceneName, startServer, tapSprite, waitForScene, watchPage, withBrowser,
} from './support.mjs';

let server;

before(async () => {
  server = await startServer();
});

after(() => server.stop());

// The canvas's place on the page and its backing store, in CSS and device pixels.
function canvasGeometry(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('game');
    const box = canvas.getBoundingClientRect();
    return { width: box.width, height: box.height, left: box.left, top: box.top,
      pixelWidth: canvas.width, pixelHeight: canvas.height, ratio: devicePixelRatio };
  });
}

test('the canvas fills the screen sharply, beside or below the controls, and follows a turn', async () => {
  await withBrowser(async (browser) => {
    const page = await browser.context.newPage();
    await openGame(page, server.origin);
    const portrait = await canvasGeometry(page);
    assert.deepEqual([portrait.left, portrait.top, portrait.width, portrait.height],
      [0, controlsHeight, gameArea.width, gameArea.height], 'no room beside the game: it is fitted below the controls');
    assert.deepEqual([portrait.pixelWidth, portrait.pixelHeight],
      [gameArea.width * phone.deviceScaleFactor, gameArea.height * phone.deviceScaleFactor], 'one pixel per device pixel');

    // A taller phone, and the first phone turned: the game's own bars have room for the buttons,
    // and the game takes the whole screen.
    for (const screen of [{ width: 390, height: 844 }, { width: phone.height, height: phone.width }]) {
      await page.setViewportSize(screen);
      await page.waitForFunction(([w, h]) => document.getElementById('game').width === w * devicePixelRatio
        && document.getElementById('game').getBoundingClientRect().height === h, [screen.width, screen.height]);
      const label = `${screen.width} x ${screen.height}`;
      // The game is fitted above the banner's band (320:50 at the shorter side's width), centred
      // where the bar below it already holds the banner.
      const band = Math.min(screen.width, screen.height) * 50 / 320;
      const scale = Math.min(screen.width / 750, (screen.height - band) / 1334);
      const top = Math.min((screen.height - 1334 * scale) / 2, screen.height - band - 1334 * scale);
      const corner = await page.evaluate(() => window.daphnia.designToClient(0, 1334));
      assert.ok(Math.abs(corner.x - (screen.width - 750 * scale) / 2) < 1, `${label}: left edge at ${corner.x}`);
      assert.ok(Math.abs(corner.y - top) < 1, `${label}: top edge at ${corner.y}`);
      const speaker = await page.locator('#sound').boundingBox();
      assert.ok(speaker.y + speaker.height <= corner.y || speaker.x >= corner.x + 750 * scale,
        `${label}: the speaker stays on the bar`);
    }
    // The start button is still where a finger taps it.
    await tapSprite(page, 'Title/Start');
    await waitForScene(page, 'game');
  });
});

test('the browser\'s gestures stay off the game but the page may zoom, and it comes only from its own origin', async () => {
  await withBrowser(async (browser) => {
    const page = await browser.context.newPage();
    const problems = watchPage(page, server.origin);
    const response = await page.goto(`${server.origin}/`);
    const policy = response.headers()['content-security-policy'] ?? '';
    assert.match(policy, /default-src 'self'/);
    assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'/);
    assert.doesNotMatch(policy, /unsafe-inline|\*/);
    await page.waitForFunction(() => window.daphnia && window.daphnia.isReady);

    const guards = await page.evaluate(() => {
      const canvas = document.getElementById('game');
      const style = getComputedStyle(canvas);
      const cancelled = (type) => !canvas.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true }));
      return {
        touchAction: style.touchAction,
        dialogTouchAction: getComputedStyle(document.getElementById('dialog')).touchAction,
        userSelect: getComputedStyle(document.body).userSelect,
        contextMenu: cancelled('contextmenu'),
        doubleClick: cancelled('dblclick'),
        viewport: document.querySelector('meta[name=viewport]').content,
        scrolls: document.scrollingElement.scrollHeight > innerHeight,
      };
    });
    assert.equal(guards.touchAction, 'none', 'the game does not zoom');
    assert.equal(guards.dialogTouchAction, 'auto', 'the page\'s own texts do');
    assert.equal(guards.userSelect, 'none');
    assert.ok(guards.contextMenu, 'no context menu');
    assert.ok(guards.doubleClick, 'no double-tap zoom');
    assert.doesNotMatch(guards.viewport, /user-scalable|maximum-scale/);
    assert.equal(guards.scrolls, false, 'the page does not scroll');
    assert.deepEqual(problems, []);
  });
});

test('without storage the game plays on and says that progress will not be kept', async () => {
  await withBrowser(async (browser) => {
    const page = await browser.context.newPage();
    await page.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    await openGame(page, server.origin);
    assert.equal(await page.evaluate(() => window.daphnia.storage), 'memory');
    const note = page.locator('#note');
    assert.ok(await note.isVisible(), 'a note is shown');
    assert.match(await note.innerText(), /水槽が 保存されません/);
    await tapSprite(page, 'Title/Start');
    await waitForScene(page, 'game');
    assert.equal(await sceneName(page), 'game');
  });
});

test('the speaker above the game turns the sound off and on, and the choice is kept', async () => {
  await withBrowser(async (browser) => {
    const page = await browser.context.newPage();
    await openGame(page, server.origin);
    // The speaker is named for what a press does.
    const speaker = page.locator('#sound');
    assert.equal(await speaker.getAttribute('aria-label'), '音を消す');
    await speaker.tap();
    assert.equal(await speaker.getAttribute('aria-label'), '音を出す');
    await page.waitForFunction(() => window.daphnia.storeGet('SOUND_MUTED') === true);
    await page.waitForFunction(() => window.Module.daphniaWeb.audio?.state === 'suspended');
    await flushed(page);

    await page.reload();
    await page.waitForFunction(() => window.daphnia && window.daphnia.isReady, null, { timeout: 30000 });
    assert.equal(await speaker.getAttribute('aria-label'), '音を出す', 'still off after a reload');
    await speaker.tap();
    assert.equal(await speaker.getAttribute('aria-label'), '音を消す');
    assert.equal(await page.evaluate(() => window.daphnia.storeGet('SOUND_MUTED')), false);
    await page.waitForFunction(() => window.Module.daphniaWeb.audio?.state === 'running');
  });
});

test('a touch on the game while the menu is open only closes the menu', async () => {
  await withBrowser(async (browser) => {
    const page = await browser.context.newPage();
    const problems = watchPage(page, server.origin);
    await openGame(page, server.origin);
    const menu = page.locator('#menu');
    await page.locator('#menu-button').tap();
    assert.equal(await menu.isVisible(), true);
    await tapSprite(page, 'Title/Start');
    assert.equal(await menu.isVisible(), false, 'the touch closed the menu');
    await page.waitForTimeout(1500);
    assert.equal(await sceneName(page), 'title', 'and did not reach the game');
    await tapSprite(page, 'Title/Start');
    await waitForScene(page, 'game');
    assert.deepEqual(problems, []);
  });
});

test('the speaker and the menu are a fingertip wide, apart, and on the screen, in portrait and landscape', async () => {
  await withBrowser(async (browser) => {
    const page = await browser.context.newPage();
    await openGame(page, server.origin);
    for (const screen of [{ width: 390, height: 844 }, { width: 844, height: 390 }, { width: 360, height: 800 }]) {
      await page.setViewportSize(screen);
      const label = `${screen.width} x ${screen.height}`;
      const speaker = await page.locator('#sound').boundingBox();
      const menu = await page.locator('#menu-button').boundingBox();
      for (const [name, box] of [['speaker', speaker], ['menu', menu]]) {
        assert.ok(box.width >= 44 && box.height >= 44, `${label}: the ${name} is ${box.width} x ${box.height}`);
        assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= screen.width, `${label}: the ${name} is on the screen`);
      }
      assert.ok(menu.x - (speaker.x + speaker.width) >= 8, `${label}: ${menu.x - speaker.x - speaker.width} px between them`);
      // A tap at the edge of the menu button's area still opens the menu.
      await page.touchscreen.tap(menu.x + 2, menu.y + menu.height - 2);
      assert.equal(await page.locator('#menu').isVisible(), true, `${label}: the menu opened`);
      for (const item of await page.locator('#menu button').all()) {
        assert.ok((await item.boundingBox()).height >= 44, `${label}: a menu item is a fingertip high`);
      }
      await page.keyboard.press('Escape');
    }
  });
});
