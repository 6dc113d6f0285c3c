// Loading on a slow line: a bar of the bytes that have arrived of what the game needs to start,
// then the splash while the rest of the assets comes, and the title only once they are in. A
// download that breaks off is told apart from a whole one.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { pause, sceneName, startServer, watchPage, withBrowser } from './support.mjs';

let server;

before(async () => {
  server = await startServer();
});

after(() => server.stop());

test('on a slow line the bar counts the bytes, the splash comes first and the title waits for its pictures', async () => {
  await withBrowser(async (browser) => {
    const page = await browser.context.newPage();
    const problems = watchPage(page, server.origin);
    // Every value the bar takes, as the page sets it.
    await page.addInitScript(() => {
      window.barValues = [];
      document.addEventListener('DOMContentLoaded', () => {
        const bar = document.getElementById('load-progress');
        new MutationObserver(() => window.barValues.push([bar.value, bar.max])).observe(bar, { attributes: true });
      });
    });
    const session = await browser.context.newCDPSession(page);
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1e6 / 8,
    });
    await page.goto(`${server.origin}/`);
    await page.waitForFunction(() => window.daphnia && window.daphnia.sceneName() === 'splash', null, { timeout: 30000 });

    const { values, needed } = await page.evaluate(() => ({
      values: window.barValues,
      needed: window.daphniaSite.files['daphnia.wasm'].size + window.daphniaSite.files[window.daphniaSite.packs.splash.file].size,
    }));
    const amounts = values.map(([value]) => value);
    assert.ok(values.every(([, max]) => max === needed), 'the bar measures what the splash needs');
    assert.ok(amounts.some((value) => value > 0 && value < needed), 'and shows it arriving');
    assert.deepEqual(amounts, [...amounts].sort((a, b) => a - b), 'never going back');
    assert.equal(amounts.at(-1), needed);

    // The splash stands past its second while the rest is on its way, with a bar of its own.
    await pause(2500);
    assert.equal(await sceneName(page), 'splash');
    assert.equal(await page.locator('#rest-progress').isVisible(), true);
    await page.waitForFunction(() => window.daphnia.isReady, null, { timeout: 60000 });
    assert.equal(await page.locator('#rest-progress').isVisible(), false);
    const marks = await page.evaluate(() => Object.fromEntries(['daphnia-main', 'daphnia-splash', 'daphnia-assets',
      'daphnia-title'].map((name) => [name, performance.getEntriesByName(name)[0].startTime])));
    assert.ok(marks['daphnia-main'] < marks['daphnia-splash'] && marks['daphnia-splash'] < marks['daphnia-assets']
      && marks['daphnia-assets'] < marks['daphnia-title'], JSON.stringify(marks));
    assert.deepEqual(problems, []);
  });
});

// A download cut short, or one of the built length with other bytes in it (which only its
// SHA-256 tells), stops the start with the offer of a repair, and never leaves a half game.
test('a download that breaks off or arrives spoiled stops the start with a repair offer instead of a half game', async () => {
  const spoil = {
    half: (whole) => whole.subarray(0, whole.length >> 1),
    flipped: (whole) => {
      const bytes = Buffer.from(whole);
      for (let i = bytes.length >> 1; i < (bytes.length >> 1) + 16; ++i) bytes[i] ^= 0x5a;
      return bytes;
    },
  };
  for (const [pack, how, shown] of [['daphnia.wasm', 'half', ''], ['assets-splash.data', 'half', ''],
    ['assets-rest.data', 'half', 'splash'], ['assets-rest.data', 'flipped', 'splash']]) {
    await withBrowser(async (browser) => {
      const page = await browser.context.newPage();
      await page.route(`**/${pack}`, async (route) => {
        const whole = await (await route.fetch()).body();
        await route.fulfill({ status: 200, contentType: 'application/octet-stream', body: spoil[how](whole) });
      });
      await page.goto(`${server.origin}/`);
      await page.waitForFunction(() => /はじめられません/.test(document.getElementById('message').innerText)
        && !document.getElementById('message').hidden, null, { timeout: 30000 });
      assert.equal(await page.locator('#repair').isVisible(), true, `${pack} ${how}`);
      await pause(2500);
      assert.equal(await page.evaluate(() => window.daphnia ? window.daphnia.sceneName() : ''), shown, `${pack} ${how}`);
      assert.equal(await page.evaluate(() => window.daphnia ? window.daphnia.isReady : false), false, `${pack} ${how}`);
    });
  }
});
