// The web build's figures, measured in headless Chromium on a phone-sized touch screen:
// - what a first visit downloads (compressed bytes on the wire, and requests);
// - the time from navigation to a tappable title, on 127.0.0.1 and on a throttled network
//   (4 Mbit/s down, 40 ms latency);
// - frame times in the tank view with 30 water fleas (median and 99th percentile), and the
//   wasm frame update against the native one;
// - the page's memory after some minutes of play (10 by default).
//
// node benchmarks/web/web_bench.mjs [--minutes N] [--native-frame-us US]
// Prints one line per figure, then the budgets each is held to.

import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

import {
  openBrowser, openGame, pause, playOpening, projectRoot, spritesShowing, startServer, startTime, tapDesign,
} from '../../tests/web/support.mjs';

const options = { minutes: 10, nativeFrameUs: null };
for (let i = 2; i < process.argv.length; i += 2) {
  const [flag, value] = [process.argv[i], process.argv[i + 1]];
  if (flag === '--minutes' && /^[0-9.]+$/.test(value ?? '')) options.minutes = Number(value);
  else if (flag === '--native-frame-us' && /^[0-9.]+$/.test(value ?? '')) options.nativeFrameUs = Number(value);
  else {
    console.error('usage: node benchmarks/web/web_bench.mjs [--minutes N] [--native-frame-us US]');
    process.exit(2);
  }
}

const figures = [];
function report(name, value, unit, budget = null) {
  const shown = typeof value === 'number' ? Number(value.toPrecision(4)) : value;
  figures.push({ name, value: shown, unit, budget });
  console.log(`${name.padEnd(44)} ${String(shown).padStart(10)} ${unit}${budget ? `   (budget ${budget})` : ''}`);
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

// The first visit on a fresh profile: every request and its bytes on the wire.
async function firstVisit(origin) {
  const browser = await openBrowser();
  try {
    const page = await browser.context.newPage();
    const requests = [];
    page.on('requestfinished', (request) => requests.push(request));
    await openGame(page, origin);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await pause(2000);
    let bytes = 0;
    const heaviest = [];
    for (const request of requests) {
      const sizes = await request.sizes();
      const wire = sizes.responseBodySize + sizes.responseHeadersSize;
      bytes += wire;
      heaviest.push([wire, new URL(request.url()).pathname]);
    }
    heaviest.sort((a, b) => b[0] - a[0]);
    report('first visit: downloaded, compressed', bytes / 1e6, 'MB', '<= 3 MB');
    report('first visit: requests (page and service worker)', requests.length, 'requests', '<= 20');
    for (const [wire, path] of heaviest.slice(0, 4)) report(`  of which ${path}`, wire / 1e6, 'MB');
  } finally {
    await browser.close();
    browser.dispose();
  }
}

// Navigation to the "daphnia-title" mark, on a fresh profile (nothing cached).
async function timeToTitle(origin, throttled) {
  const times = [];
  for (let run = 0; run < 3; ++run) {
    const browser = await openBrowser();
    try {
      const page = await browser.context.newPage();
      if (throttled) {
        const session = await browser.context.newCDPSession(page);
        await session.send('Network.enable');
        await session.send('Network.emulateNetworkConditions', {
          offline: false, latency: 40, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8,
        });
      }
      await openGame(page, origin);
      times.push(await page.evaluate(() => performance.getEntriesByName('daphnia-title')[0].startTime));
    } finally {
      await browser.close();
      browser.dispose();
    }
  }
  const name = throttled ? 'navigation to tappable title, 4 Mbit/s 40 ms' : 'navigation to tappable title, 127.0.0.1';
  report(name, percentile(times, 0.5), 'ms', throttled ? '<= 8000 ms' : '<= 1500 ms');
}

// Frame times over a stretch of play in a full tank, then the memory after the rest of it.
async function playInTheTank(origin) {
  const browser = await openBrowser();
  try {
    const page = await browser.context.newPage();
    await page.clock.setFixedTime(startTime);
    await openGame(page, origin);
    await playOpening(page);
    const fleas = (await spritesShowing(page, '/mijinko_')).length;
    report('water fleas in the tank', fleas, 'fleas');

    const frames = await page.evaluate(() => new Promise((resolve) => {
      const stamps = [];
      const step = (time) => {
        stamps.push(time);
        if (stamps.length < 601) requestAnimationFrame(step);
        else resolve(stamps.slice(1).map((t, i) => t - stamps[i]));
      };
      requestAnimationFrame(step);
    }));
    report('tank view frame time, median', percentile(frames, 0.5), 'ms', '<= 16.7 ms (60 fps)');
    report('tank view frame time, 99th percentile', percentile(frames, 0.99), 'ms');
    const update = await page.evaluate(() => window.daphnia.frameUpdateMicroseconds());
    report('wasm frame update (tick), median', update, 'us');
    if (options.nativeFrameUs) report('wasm frame update against native', update / options.nativeFrameUs, 'times');

    // Play on: a tap every few seconds somewhere in the tank, so catches, escapes and new
    // water fleas keep the scene changing.
    const end = Date.now() + options.minutes * 60 * 1000;
    let tap = 0;
    while (Date.now() < end) {
      await tapDesign(page, 150 + (tap * 97) % 450, 560 + (tap * 53) % 320);
      ++tap;
      await pause(3000);
    }
    const session = await browser.context.newCDPSession(page);
    const { metrics } = await session.send('Performance.getMetrics').catch(() => ({ metrics: [] }));
    const heap = metrics.find((m) => m.name === 'JSHeapUsedSize')?.value ?? 0;
    const wasm = await page.evaluate(() => window.daphnia.wasmMemoryBytes());
    report(`after ${options.minutes} min: JS heap used`, heap / 1e6, 'MB');
    report(`after ${options.minutes} min: wasm memory`, wasm / 1e6, 'MB');
    report(`after ${options.minutes} min: renderer processes' memory (RSS)`, rendererMemory(browser.profile) / 1e6, 'MB', '<= 96 MB');
  } finally {
    await browser.close();
    browser.dispose();
  }
}

// The resident memory of the renderer processes of the browser that runs on this profile: the
// page, its wasm and its JS.
function rendererMemory(profile) {
  const processes = new Map();
  for (const pid of readdirSync('/proc').filter((name) => /^[0-9]+$/.test(name))) {
    try {
      const command = readFileSync(join('/proc', pid, 'cmdline'), 'utf8').split('\0');
      const parent = readFileSync(join('/proc', pid, 'stat'), 'utf8').replace(/^.*\) /, '').split(' ')[1];
      const rss = Number(readFileSync(join('/proc', pid, 'status'), 'utf8').match(/VmRSS:\s+(\d+) kB/)?.[1] ?? 0);
      processes.set(pid, { command, parent, rss: rss * 1024 });
    } catch {
      // The process ended while it was being read.
    }
  }
  const browser = [...processes].find(([, p]) => p.command.some((word) => word === `--user-data-dir=${profile}`))?.[0];
  const descendsFromBrowser = (pid) => {
    for (let at = pid; at && processes.has(at); at = processes.get(at).parent) if (at === browser) return true;
    return false;
  };
  let total = 0;
  for (const [pid, p] of processes) {
    if (p.command.includes('--type=renderer') && descendsFromBrowser(pid)) total += p.rss;
  }
  return total;
}

const server = await startServer();
try {
  console.log(`web build: ${spawnSync('git', ['-C', projectRoot, 'rev-parse', '--short', 'HEAD'], { encoding: 'utf8' }).stdout.trim()}`);
  await firstVisit(server.origin);
  await timeToTitle(server.origin, false);
  await timeToTitle(server.origin, true);
  await playInTheTank(server.origin);
} finally {
  server.stop();
}
