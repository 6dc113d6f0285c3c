// The web build's figures, measured in headless Chromium on a phone-sized touch screen:
// - what a first visit downloads (compressed bytes on the wire, and requests), for a player of
//   each language (the browser's first language picks the page's), to the title and on through
//   the opening;
// - the time from navigation to the splash's first frame and to a tappable title, on 127.0.0.1
//   and on a throttled network (4 Mbit/s down, 40 ms latency), on a first (cold) visit to a new
//   profile and a second (warm) one;
// - frame times in the tank view with 30 water fleas (median and 99th percentile), and the
//   wasm frame update against the native one;
// - the page's memory, and the GPU process's that holds its textures, after some minutes of
//   play (10 by default);
// - Lighthouse's accessibility, best practices and SEO scores (the pinned version in this
//   folder's lockfile, on the phone it emulates by default).
//
// node benchmarks/web/web_bench.mjs [--minutes N] [--native-frame-us US]
// Prints one line per figure, then the budgets each is held to.

import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import {
  findChromium, laterPacksIn, openBrowser, openGame, pause, playOpening, projectRoot, spritesShowing, startServer,
  tapDesign,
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

// The browser languages of a Japanese and an English player.
const PLAYERS = { ja: 'ja-JP', en: 'en-US' };

// A finished request's bytes on the wire: its body as sent and its headers.
async function wireBytes(request) {
  const sizes = await request.sizes();
  return sizes.responseBodySize + sizes.responseHeadersSize;
}

// A visit on a fresh profile of a player of `language`: `steps(page)` plays it, and `measure` is
// given every finished request of the page and its service worker, and the requests that reached
// the server meanwhile.
async function freshVisit(server, language, steps, measure) {
  const servedBefore = server.requests.length;
  const browser = await openBrowser(undefined, undefined, PLAYERS[language]);
  try {
    const page = await browser.context.newPage();
    const requests = [];
    browser.context.on('requestfinished', (request) => requests.push(request));
    const seen = await steps(page);
    await measure(requests, server.requests.length - servedBefore, seen);
  } finally {
    await browser.close();
    browser.dispose();
  }
}

// The first visit on a fresh profile of a player of `language`: every request and its bytes on
// the wire, how much of it had arrived when the title could be tapped, and the requests that
// reached the server (the browser also reports those its HTTP cache answered).
async function firstVisit(server, language) {
  await freshVisit(server, language, async (page) => {
    await openGame(page, server.origin);
    const title = await page.evaluate(() => performance.timeOrigin + performance.getEntriesByName('daphnia-title')[0].startTime);
    // The service worker fills its cache on the first visit.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await pause(2000);
    return title;
  }, async (requests, served, title) => {
    let bytes = 0;
    let beforeTitle = 0;
    const heaviest = [];
    for (const request of requests) {
      const wire = await wireBytes(request);
      bytes += wire;
      const timing = request.timing();
      if (timing.startTime + timing.responseEnd <= title) beforeTitle += wire;
      heaviest.push([wire, `${new URL(request.url()).pathname}${request.serviceWorker() ? ' (service worker)' : ''}`]);
    }
    heaviest.sort((a, b) => b[0] - a[0]);
    report(`first visit (${language}): downloaded, compressed`, bytes / 1e6, 'MB', '<= 1.5 MB');
    report(`first visit (${language}): of it before the title`, beforeTitle / 1e6, 'MB');
    report(`first visit (${language}): requests that reached the server`, served, 'requests', '<= 15');
    report(`first visit (${language}): requests the browser reports (page and worker)`, requests.length, 'requests');
    for (const [wire, path] of heaviest.slice(0, 7)) report(`  of which ${path}`, wire / 1e6, 'MB');
  });
}

// A first visit that goes on through the opening (the start, the month's event, the three
// tutorial pages) in May, a month with an event: the first touch brings the music's pack and the
// event the month's, which come when the game first shows them.
async function firstVisitThroughTheOpening(server, language) {
  await freshVisit(server, language, async (page) => {
    await page.clock.setFixedTime(Date.UTC(2026, 4, 28, 12));
    await openGame(page, server.origin);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await playOpening(page);
    await laterPacksIn(page);
    await pause(2000);
  }, async (requests, served) => {
    let bytes = 0;
    for (const request of requests) bytes += await wireBytes(request);
    report(`first visit through the opening in May (${language}): downloaded`, bytes / 1e6, 'MB', '<= 1.5 MB');
    report(`first visit through the opening in May (${language}): requests that reached the server`, served,
      'requests', '<= 15');
  });
}

// Navigation to the "daphnia-main" mark (the program, the splash's picture and the saved store
// loaded: the game starts), to "daphnia-splash" (the first frame that shows the splash's
// picture) and to "daphnia-title" (the title can be tapped): cold, on a fresh profile with
// nothing cached, then warm, the same profile visited again once the page has closed (the
// service worker answers from its cache). Medians of five. The page fetches the rest of the
// assets while the splash stands; the game's splash stands for a second and fades to the title
// in another, so the title comes 2 s after the splash at the soonest.
async function timeToTitle(origin, throttled, language) {
  const visits = {
    cold: { starts: [], splashes: [], titles: [] },
    warm: { starts: [], splashes: [], titles: [], bytes: [] },
  };
  const visit = async (browser, into) => {
    const page = await browser.context.newPage();
    if (throttled) {
      const session = await browser.context.newCDPSession(page);
      await session.send('Network.enable');
      await session.send('Network.emulateNetworkConditions', {
        offline: false, latency: 40, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8,
      });
    }
    const requests = [];
    const count = (request) => requests.push(request);
    browser.context.on('requestfinished', count);
    await openGame(page, origin);
    const [start, splash, title] = await page.evaluate(() => ['daphnia-main', 'daphnia-splash', 'daphnia-title']
      .map((name) => performance.getEntriesByName(name)[0].startTime));
    into.starts.push(start);
    into.splashes.push(splash);
    into.titles.push(title);
    await page.evaluate(() => navigator.serviceWorker.ready);
    browser.context.off('requestfinished', count);
    if (into.bytes) {
      let bytes = 0;
      for (const request of requests) bytes += await wireBytes(request);
      into.bytes.push(bytes);
    }
    // One tab per origin: the next visit starts once this one has gone.
    await page.close();
  };
  for (let run = 0; run < 5; ++run) {
    const browser = await openBrowser(undefined, undefined, PLAYERS[language]);
    try {
      await visit(browser, visits.cold);
      await visit(browser, visits.warm);
    } finally {
      await browser.close();
      browser.dispose();
    }
  }
  const network = `${throttled ? '4 Mbit/s 40 ms' : '127.0.0.1'}, ${language}`;
  for (const [name, figures] of Object.entries(visits)) {
    report(`${name}: navigation to the game's start, ${network}`, percentile(figures.starts, 0.5), 'ms');
    report(`${name}: navigation to the splash's first frame, ${network}`, percentile(figures.splashes, 0.5), 'ms',
      name === 'cold' ? (throttled ? '<= 1500 ms' : '<= 400 ms') : null);
    report(`${name}: navigation to tappable title, ${network}`, percentile(figures.titles, 0.5), 'ms',
      name === 'cold' ? (throttled ? '<= 4000 ms' : '<= 2500 ms') : null);
  }
  report(`warm: downloaded, ${network}`, percentile(visits.warm.bytes, 0.5) / 1e6, 'MB');
}

// Lighthouse's scores of the page, run by its own command on Debian's Chromium with a profile of
// its own.
function lighthouseScores(origin) {
  const here = dirname(fileURLToPath(import.meta.url));
  const profile = mkdtempSync(join(tmpdir(), 'daphnia-lighthouse-'));
  try {
    const result = spawnSync(process.execPath, [join(here, 'node_modules', 'lighthouse', 'cli', 'index.js'), `${origin}/`,
      '--only-categories=accessibility,best-practices,seo', '--output=json', '--output-path=stdout', '--quiet',
      `--chrome-flags=--headless=new --no-sandbox --enable-unsafe-swiftshader --user-data-dir=${profile}`],
    { encoding: 'utf8', env: { ...process.env, CHROME_PATH: findChromium() }, maxBuffer: 64 * 1024 * 1024 });
    if (result.status !== 0) {
      report('Lighthouse', 'failed', result.stderr.trim().split('\n').slice(-1)[0] ?? '');
      return;
    }
    const audit = JSON.parse(result.stdout);
    const budgets = { accessibility: '>= 98', 'best-practices': '= 100', seo: '= 100' };
    for (const [id, category] of Object.entries(audit.categories)) {
      report(`Lighthouse ${audit.lighthouseVersion}: ${category.title}`, Math.round(category.score * 100), 'points', budgets[id]);
      // What took points off, so that a lower score says why.
      for (const reference of category.auditRefs.filter((ref) => ref.weight > 0)) {
        const failed = audit.audits[reference.id];
        if (failed.score !== null && failed.score < 1) console.log(`    failed: ${failed.id} (${failed.title})`);
      }
    }
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
}

// Frame times over a stretch of play in a full tank, then the memory after the rest of it.
async function playInTheTank(origin) {
  const browser = await openBrowser();
  try {
    const page = await browser.context.newPage();
    await openGame(page, origin);
    await playOpening(page);
    const fleas = (await spritesShowing(page, '/mijinko_')).length;
    report('water fleas in the tank', fleas, 'fleas');

    const updatesBefore = await page.evaluate(() => window.daphnia.frameUpdates());
    const frames = await page.evaluate(() => new Promise((resolve) => {
      const stamps = [];
      const step = (time) => {
        stamps.push(time);
        if (stamps.length < 601) requestAnimationFrame(step);
        else resolve(stamps.slice(1).map((t, i) => t - stamps[i]));
      };
      requestAnimationFrame(step);
    }));
    const seconds = frames.reduce((a, b) => a + b, 0) / 1000;
    report('tank view frames per second', frames.length / seconds, 'fps', '>= 60 fps');
    report('tank view frame time, median', percentile(frames, 0.5), 'ms', '<= 16.7 ms');
    report('tank view frame time, 99th percentile', percentile(frames, 0.99), 'ms');
    report('tank view frames later than 20 ms', frames.filter((f) => f > 20).length / frames.length * 100, '%');
    const updatesAfter = await page.evaluate(() => window.daphnia.frameUpdates());
    const update = (updatesAfter.milliseconds - updatesBefore.milliseconds) * 1000 / (updatesAfter.count - updatesBefore.count);
    report('wasm frame update (tick) as played, mean of coarse timings', update, 'us');
    // The same updates back to back at the desktop benchmark's frame length (1/60 s), in
    // batches of 300 (5 s of play each, so a minute tick falls in one batch at most): the median
    // batch's mean, against the desktop's in this same run.
    const batches = [];
    for (let batch = 0; batch < 7; ++batch) {
      batches.push(await page.evaluate(() => window.Module._daphnia_time_frame_updates(300, 1 / 60)) * 1000 / 300);
    }
    const tick = percentile(batches, 0.5);
    report('wasm frame update (tick), 1/60 s, batches of 300', tick, 'us');
    if (options.nativeFrameUs) {
      report('native frame update (tick), 1/60 s', options.nativeFrameUs, 'us');
      report('wasm frame update against native', tick / options.nativeFrameUs, 'times', '<= 3');
    }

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
    await session.send('Performance.enable');
    const { metrics } = await session.send('Performance.getMetrics');
    const heap = metrics.find((m) => m.name === 'JSHeapUsedSize')?.value ?? 0;
    const wasm = await page.evaluate(() => window.daphnia.wasmMemoryBytes());
    report(`after ${options.minutes} min: JS heap used`, heap / 1e6, 'MB');
    report(`after ${options.minutes} min: wasm memory`, wasm / 1e6, 'MB');
    const memory = browserMemory(browser.profile);
    report(`after ${options.minutes} min: the page's renderer, private`, memory.page.own / 1e6, 'MB', '<= 96 MB');
    report(`after ${options.minutes} min: the page's renderer, PSS`, memory.page.pss / 1e6, 'MB');
    report(`after ${options.minutes} min: the GPU process, private`, memory.gpu.own / 1e6, 'MB');
    report(`after ${options.minutes} min: the GPU process, PSS`, memory.gpu.pss / 1e6, 'MB');
  } finally {
    await browser.close();
    browser.dispose();
  }
}

// The memory of the processes of the browser that runs on this profile: the private memory
// (written pages no other process shares, as the browser's own task manager counts a tab) and
// the proportional set size (which adds a share of the browser's code) of the largest renderer,
// where the page and its wasm run, and of the GPU process, which holds the page's textures.
function browserMemory(profile) {
  const processes = new Map();
  for (const pid of readdirSync('/proc').filter((name) => /^[0-9]+$/.test(name))) {
    try {
      // Chromium rewrites its processes' titles, so their words may be split by spaces.
      const command = readFileSync(join('/proc', pid, 'cmdline'), 'utf8').split(/[\0 ]/);
      const parent = readFileSync(join('/proc', pid, 'stat'), 'utf8').replace(/^.*\) /, '').split(' ')[1];
      const rollup = readFileSync(join('/proc', pid, 'smaps_rollup'), 'utf8');
      const kilobytes = (field) => Number(rollup.match(new RegExp(`${field}:\\s+(\\d+) kB`))?.[1] ?? 0) * 1024;
      processes.set(pid, { command, parent, pss: kilobytes('Pss'), own: kilobytes('Private_Dirty') });
    } catch {
      // The process ended while it was being read.
    }
  }
  const browser = [...processes].find(([, p]) => p.command.includes(`--user-data-dir=${profile}`)
    && !p.command.some((word) => word.startsWith('--type=')))?.[0];
  const ours = (pid) => {
    for (let at = pid; at && processes.has(at); at = processes.get(at).parent) if (at === browser) return true;
    return false;
  };
  const of = (type) => [...processes].filter(([pid, p]) => p.command.includes(`--type=${type}`) && ours(pid))
    .map(([, p]) => p);
  const page = of('renderer').reduce((a, b) => (b.pss > a.pss ? b : a), { pss: 0, own: 0 });
  const gpu = of('gpu-process')[0] ?? { pss: 0, own: 0 };
  return { page, gpu };
}

const server = await startServer();
try {
  console.log(`web build: ${spawnSync('git', ['-C', projectRoot, 'rev-parse', '--short', 'HEAD'], { encoding: 'utf8' }).stdout.trim()}`);
  for (const language of Object.keys(PLAYERS)) {
    await firstVisit(server, language);
    await firstVisitThroughTheOpening(server, language);
    await timeToTitle(server.origin, false, language);
    await timeToTitle(server.origin, true, language);
  }
  lighthouseScores(server.origin);
  await playInTheTank(server.origin);
} finally {
  server.stop();
}
