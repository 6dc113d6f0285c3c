// The browser draws the screens as the desktop does: the same states, laid over the headless
// desktop renderer's screenshots, match in nearly every pixel.
//
// The tolerance: a pixel counts as equal when no colour channel differs by more than 40 of 255,
// and at least 97% of the compared pixels must be equal. The two renderers draw the same
// pictures with the same transforms, but the browser's text rasteriser places and smooths glyph
// edges differently from FreeType's (a pixel either way), and scaling filters differ at the
// edges of sprites drawn at fractional positions; everything else is exact.

import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  adviceAlreadyGiven, comparePictures, gameScreenshot, laterPacksIn, openBrowser, openGame, pause, runDesktopScript,
  startServer,
  startTime, tallPhone, tapDesign, tapSprite, waitForScene, watchPage,
} from './support.mjs';

const channelTolerance = 40;
const equalShare = 0.97;

// The month's event picture, 600 x 800 in the middle of the screen (pixel rows from the top):
// around it swim water fleas whose paths depend on the frame times.
const monthPopup = { x: 75, y: 267, width: 600, height: 800 };

// The walk both players take, in each language,, as desktop script lines and as the same steps in the page.
const steps = [
  { shot: 'title', script: ['frames 10', 'wait 2.5'] },
  { shot: 'month', script: ['tap-sprite Title/Start', 'wait 1.5'], web: async (page) => {
    await tapSprite(page, 'Title/Start');
    await waitForScene(page, 'game');
  } },
  { shot: 'shop-list', script: ['tap 375 667', 'wait 0.5', 'tap-sprite TutorialNext', 'wait 0.5',
    'tap-sprite TutorialNext', 'wait 0.5', 'tap-sprite TutorialEnd', 'wait 0.5', 'tap-sprite Shop_Button',
    'wait 1.5', 'tap-sprite Aquarium_Button', 'wait 0.5'], web: async (page) => {
    await tapDesign(page, 375, 667);
    for (const button of ['TutorialNext', 'TutorialNext', 'TutorialEnd']) await tapSprite(page, button);
    await tapSprite(page, 'Shop_Button');
    await waitForScene(page, 'shop');
    await tapSprite(page, 'Aquarium_Button');
    await pause(500);
  } },
  { shot: 'details', script: ['tap 375 1250', 'wait 0.5', 'tap-sprite Back_bt', 'wait 1.5', 'tap-sprite Book_Button',
    'wait 1.5', 'tap 145 797', 'wait 0.5'], web: async (page) => {
    await tapDesign(page, 375, 1250);
    await tapSprite(page, 'Back_bt');
    await waitForScene(page, 'game');
    await tapSprite(page, 'Book_Button');
    await waitForScene(page, 'picturebook');
    await tapDesign(page, 145, 797);
    await pause(500);
  } },
];

for (const { language, locale } of [{ language: 'ja', locale: 'ja-JP' }, { language: 'en', locale: 'en-US' }]) {
  describe(`in ${language}`, () => {
    let server;
    let browser;
    let page;
    let problems;
    let work;
    const desktopShots = {};
    const webShots = {};

    before(async () => {
      work = mkdtempSync(join(tmpdir(), 'daphnia-screens-'));
      const script = [];
      for (const step of steps) script.push(...step.script, `screenshot ${join(work, `${step.shot}.png`)}`);
      writeFileSync(join(work, 'walk.txt'), script.join('\n') + '\n');
      runDesktopScript(join(work, 'walk.txt'), join(work, 'desktop-data'), language);
      for (const step of steps) desktopShots[step.shot] = readFileSync(join(work, `${step.shot}.png`));

      server = await startServer();
      // The game's area at the design size, with the banner's band below it.
      browser = await openBrowser(undefined, tallPhone, locale);
      page = await browser.context.newPage();
      await page.clock.setFixedTime(startTime);
      await adviceAlreadyGiven(page);
      problems = watchPage(page, server.origin);
      await openGame(page, server.origin);
      for (const step of steps) {
        if (step.web) await step.web(page);
        await pause(300);
        await laterPacksIn(page);
        webShots[step.shot] = await gameScreenshot(page);
        if (process.env.DAPHNIA_KEEP_SHOTS) {
          writeFileSync(join(process.env.DAPHNIA_KEEP_SHOTS, `web-${language}-${step.shot}.png`), webShots[step.shot]);
        }
      }
    });

    after(async () => {
      await browser?.close();
      browser?.dispose();
      server?.stop();
      rmSync(work, { recursive: true, force: true });
    });

    async function expectAlike(t, shot, region) {
      const result = await comparePictures(browser.context, desktopShots[shot], webShots[shot], channelTolerance, region);
      assert.deepEqual(result.sizes, [[750, 1334]], `${shot}: both pictures are 750 x 1334`);
      const equal = `${((1 - result.differing) * 100).toFixed(2)}% of the pixels are equal`;
      t.diagnostic(equal);
      assert.ok(1 - result.differing >= equalShare, `${shot}: ${equal}`);
    }

    test('the title matches the desktop', (t) => expectAlike(t, 'title'));
    test('the month\'s event matches the desktop', (t) => expectAlike(t, 'month', monthPopup));
    test('a shop list matches the desktop', (t) => expectAlike(t, 'shop-list'));
    test('a kind\'s details match the desktop', (t) => expectAlike(t, 'details'));
    test('the walk left the console clean', () => assert.deepEqual(problems, []));
  });
}
