// The canvas's backing store follows the screen's pixel ratio only up to a ratio of 3 and a
// sensible number of pixels, keeping the canvas's shape.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { chromium } from 'playwright-core';

import { controlsHeight, findChromium, startServer } from './support.mjs';

const MAX_BACKING_PIXELS = 4096 * 2304;

test('the backing store stops at a ratio of 3 and at its pixel budget', async () => {
  const server = await startServer();
  const browser = await chromium.launch({ executablePath: findChromium(), args: ['--enable-unsafe-swiftshader'] });
  try {
    const cases = [
      { viewport: { width: 360, height: 740 }, ratio: 4, ratioShown: 3 },
      { viewport: { width: 1600, height: 1200 }, ratio: 3, ratioShown: Math.sqrt(MAX_BACKING_PIXELS / (1600 * (1200 - controlsHeight))) },
    ];
    for (const c of cases) {
      const context = await browser.newContext({ viewport: c.viewport, deviceScaleFactor: c.ratio, serviceWorkers: 'block' });
      const page = await context.newPage();
      await page.goto(`${server.origin}/?seed=7`);
      await page.waitForFunction(() => window.daphnia && window.daphnia.isReady, null, { timeout: 30000 });
      const size = await page.evaluate(() => ({ width: document.getElementById('game').width,
        height: document.getElementById('game').height }));
      const label = `${c.viewport.width}x${c.viewport.height} at ${c.ratio}`;
      assert.ok(Math.abs(size.width - c.viewport.width * c.ratioShown) <= 1, `${label}: ${size.width} wide`);
      assert.ok(Math.abs(size.height - (c.viewport.height - controlsHeight) * c.ratioShown) <= 1, `${label}: ${size.height} high`);
      assert.ok(size.width * size.height <= MAX_BACKING_PIXELS + size.width + size.height, label);
      await context.close();
    }
  } finally {
    await browser.close();
    server.stop();
  }
});
