// The canvas's backing store follows the screen's pixel ratio only up to a ratio of 3 and a
// sensible number of pixels, keeping the canvas's shape.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { chromium } from 'playwright-core';

import { findChromium, startServer } from './support.mjs';

const MAX_BACKING_PIXELS = 4096 * 2304;

test('the backing store stops at a ratio of 3 and at its pixel budget', async () => {
  const server = await startServer();
  const browser = await chromium.launch({ executablePath: findChromium(), args: ['--enable-unsafe-swiftshader'] });
  try {
    const cases = [
      { viewport: { width: 360, height: 740 }, ratio: 4, ratioShown: () => 3 },
      { viewport: { width: 1600, height: 1200 }, ratio: 3, ratioShown: (css) => Math.sqrt(MAX_BACKING_PIXELS / (css.width * css.height)) },
    ];
    for (const c of cases) {
      const context = await browser.newContext({ viewport: c.viewport, deviceScaleFactor: c.ratio, serviceWorkers: 'block' });
      const page = await context.newPage();
      await page.goto(`${server.origin}/?seed=7`);
      await page.waitForFunction(() => window.daphnia && window.daphnia.isReady, null, { timeout: 30000 });
      const { size, css } = await page.evaluate(() => {
        const canvas = document.getElementById('game');
        const rect = canvas.getBoundingClientRect();
        return { size: { width: canvas.width, height: canvas.height }, css: { width: rect.width, height: rect.height } };
      });
      const label = `${c.viewport.width}x${c.viewport.height} at ${c.ratio}`;
      const ratio = c.ratioShown(css);
      assert.ok(Math.abs(size.width - css.width * ratio) <= 1, `${label}: ${size.width} wide`);
      assert.ok(Math.abs(size.height - css.height * ratio) <= 1, `${label}: ${size.height} high`);
      assert.ok(size.width * size.height <= MAX_BACKING_PIXELS + size.width + size.height, label);
      await context.close();
    }
  } finally {
    await browser.close();
    server.stop();
  }
});
