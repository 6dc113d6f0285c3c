// What the browser tests share: the built site served on a free port, Debian's Chromium driven by
// playwright-core on a phone-sized touch screen, taps at design points, and reading the saved
// state back from the page.

import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, realpathSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

export const projectRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const siteRoot = process.env.DAPHNIA_WEB_SITE ?? join(projectRoot, 'build', 'web', 'site');

// The page's strip of controls above the game, in CSS pixels.
export const controlsHeight = 44;
// A phone in portrait at a pixel ratio of 2 whose game area below the strip is 375 x 667 CSS
// pixels: exactly the design size, so a picture of the game can be laid over the desktop's
// screenshot pixel for pixel.
export const gameArea = { width: 375, height: 667 };
export const phone = { width: gameArea.width, height: gameArea.height + controlsHeight, deviceScaleFactor: 2 };
// A taller phone of the same width whose game stands at exactly the design size on whole pixels:
// the controls sit on the bar above the game, and the bar below it holds the banner's band
// (58.6 CSS pixels at this width).
export const tallPhone = { width: gameArea.width, height: 786, deviceScaleFactor: 2 };

// 2026-05-28 12:00:00 UTC, a Thursday in May: the month's event is May's.
export const startTime = Date.UTC(2026, 4, 28, 12, 0, 0);

export function findChromium() {
  const candidates = [];
  if (process.env.DAPHNIA_CHROMIUM) candidates.push(process.env.DAPHNIA_CHROMIUM);
  const onPath = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim();
  // Debian's /usr/bin/chromium is a shell wrapper around the browser itself.
  if (onPath) candidates.push(join(dirname(realpathSync(onPath)), '..', 'lib', 'chromium', 'chromium'), onPath);
  candidates.push('/usr/lib/chromium/chromium');
  const found = candidates.find((path) => existsSync(path));
  if (!found) throw new Error('Chromium not found: install Debian\'s chromium or set DAPHNIA_CHROMIUM');
  return found;
}

// Serves the site (or another folder) on a free port of 127.0.0.1 until stop(). `requests` lists
// the path of every request that reached the server, in order.
export async function startServer(root = siteRoot) {
  const server = spawn(process.execPath, [join(projectRoot, 'web', 'serve.mjs'), '--root', root, '--port', '0',
    '--log-requests'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const requests = [];
  const origin = await new Promise((resolveOrigin, reject) => {
    let printed = '';
    let unread = '';
    server.stdout.on('data', (chunk) => {
      printed += chunk;
      unread += chunk;
      const lines = unread.split('\n');
      unread = lines.pop();
      for (const line of lines) {
        const asked = line.match(/^request: [A-Z]+ (".*")$/);
        if (asked) requests.push(new URL(JSON.parse(asked[1]), 'http://localhost').pathname);
      }
      const match = printed.match(/http:\/\/127\.0\.0\.1:(\d+)/);
      if (match) resolveOrigin(`http://127.0.0.1:${match[1]}`);
    });
    server.on('exit', (code) => reject(new Error(`the server stopped with ${code}: ${printed}`)));
  });
  return { origin, requests, stop: () => server.kill() };
}

const chromiumArguments = [
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-quic', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
];

// A browser with its own profile folder, so that a restart with the same folder finds the saved
// state again. Close it with close(); remove the folder with dispose(). Its first language is
// Japanese unless `locale` names another.
export async function openBrowser(profile = mkdtempSync(join(tmpdir(), 'daphnia-web-')), screen = phone,
  locale = 'ja-JP') {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: chromiumArguments,
    viewport: { width: screen.width, height: screen.height },
    deviceScaleFactor: screen.deviceScaleFactor,
    hasTouch: true,
    isMobile: true,
    timezoneId: 'UTC',
    locale,
    serviceWorkers: 'allow',
  });
  return {
    context,
    profile,
    close: () => context.close(),
    dispose: () => rmSync(profile, { recursive: true, force: true }),
  };
}

// Runs the steps with a browser on a fresh profile, then closes it and removes the profile.
export async function withBrowser(steps) {
  const browser = await openBrowser();
  try {
    return await steps(browser);
  } finally {
    await browser.close();
    browser.dispose();
  }
}

// Everything a page did that a test fails on: errors in its console, uncaught errors, and any
// request to another origin.
export function watchPage(page, origin) {
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(origin + '/') && !url.startsWith('data:') && !url.startsWith('blob:')) {
      problems.push(`request to another origin: ${url}`);
    }
  });
  return problems;
}

// Opens the game and waits until the title can be tapped.
export async function openGame(page, origin, query = '?seed=7') {
  await page.goto(`${origin}/${query}`);
  await page.waitForFunction(() => window.daphnia && window.daphnia.isReady, null, { timeout: 30000 });
}

// The page tells a player once that the browser may delete the tank; a page that has told
// already draws the game with nothing over it, as pictures of the game need.
export async function adviceAlreadyGiven(page) {
  await page.addInitScript(() => localStorage.setItem('daphnia-tank-storage-advice-shown', '1'));
}

export async function sceneName(page) {
  return page.evaluate(() => window.daphnia.sceneName());
}

// Waits until the named scene runs and the fade that brought it in has ended, so taps reach it.
export async function waitForScene(page, name) {
  await page.waitForFunction((wanted) => window.daphnia.settledScene() === wanted, name, { timeout: 20000 });
}

// What the running scene draws, in drawing order: { kind, x, y, width, height, opacity, text }
// with world positions in design points; text is a sprite's picture or a label's text.
export async function drawnNodes(page) {
  const dump = await page.evaluate(() => window.daphnia.sceneDump());
  return dump.split('\n').filter((line) => line !== '').map((line) => {
    const [head, ...quoted] = line.split(' "');
    const [depth, kind, x, y, width, height, opacity] = head.split(' ');
    const text = quoted.length ? JSON.parse(`"${quoted.join(' "')}`) : '';
    return { depth: Number(depth), kind, x: Number(x), y: Number(y), width: Number(width),
      height: Number(height), opacity: Number(opacity), text };
  });
}

export async function tapDesign(page, x, y) {
  const point = await page.evaluate(([dx, dy]) => window.daphnia.designToClient(dx, dy), [x, y]);
  await page.touchscreen.tap(point.x, point.y);
}

export async function store(page) {
  return page.evaluate(() => Object.fromEntries(window.daphnia.storeDump().map((e) => [e.key, e.value])));
}

// The entries of an earlier `saved` store as `now` holds them, and as they were: what a reload
// must keep. The month the title marks again and the times of the save that leaving the page
// makes are left out.
export function keptEntries(saved, now) {
  const keys = Object.keys(saved).filter((key) => key !== 'EVENT_MONTH' && key !== 'EXIT_TIME' && !key.endsWith('_ROT'));
  return [Object.fromEntries(keys.map((key) => [key, now[key]])), Object.fromEntries(keys.map((key) => [key, saved[key]]))];
}

// A picture of the game's canvas alone, without the page's controls.
// The game's own area (without the bars and the banner beside it), as the desktop's screenshots
// show it.
export async function gameScreenshot(page) {
  const [topLeft, bottomRight] = await page.evaluate(() =>
    [window.daphnia.designToClient(0, 1334), window.daphnia.designToClient(750, 0)]);
  return page.screenshot({
    type: 'png',
    clip: { x: topLeft.x, y: topLeft.y, width: bottomRight.x - topLeft.x, height: bottomRight.y - topLeft.y },
  });
}

export async function flushed(page) {
  await page.evaluate(() => window.daphnia.flushed());
}

// The shown sprites whose picture path holds the text, topmost first.
export async function spritesShowing(page, text) {
  return (await drawnNodes(page)).filter((node) => node.kind === 'sprite' && node.opacity > 0 && node.text.includes(text))
    .reverse();
}

export async function labelsShown(page) {
  return (await drawnNodes(page)).filter((node) => node.kind === 'label' && node.opacity > 0).map((node) => node.text);
}

// Taps the topmost shown sprite whose picture path holds the text, once one is shown.
export async function tapSprite(page, text) {
  await page.waitForFunction((wanted) => window.daphnia.spriteCentre(wanted), text, { timeout: 10000 })
    .catch(() => {});
  const [sprite] = await spritesShowing(page, text);
  if (!sprite) throw new Error(`no visible sprite shows a picture containing "${text}"`);
  await tapDesign(page, sprite.x, sprite.y);
}

// Waits until no pack of the pictures that come when first shown is on its way, and the frames
// after the last one have drawn what it brought.
export async function laterPacksIn(page) {
  await page.waitForFunction(() => window.daphnia.laterPacks().loading.length === 0, null, { timeout: 20000 });
  await pause(200);
}

// Lets the game run for a while of its own (real) time.
export function pause(milliseconds) {
  return new Promise((done) => setTimeout(done, milliseconds));
}

// The opening by touch: title, start, the month's event, the three tutorial pages.
export async function playOpening(page) {
  await tapSprite(page, 'Title/Start');
  await waitForScene(page, 'game');
  await tapDesign(page, 375, 667);
  for (const button of ['TutorialNext', 'TutorialNext', 'TutorialEnd']) await tapSprite(page, button);
}

// Runs the desktop player headless over a script and answers what it printed.
// The player speaks the language of the browsers the tests open (Japanese) unless told another.
export function runDesktopScript(script, dataDirectory, language = 'ja') {
  const player = process.env.DAPHNIA_PLAYER ?? join(projectRoot, 'build', 'default', 'daphnia');
  const result = spawnSync(player, ['--headless', '--seed', '7', '--clock-start', String(startTime / 1000),
    '--data-dir', dataDirectory, '--language', language, '--script', script],
  { encoding: 'utf8', env: { ...process.env, TZ: 'UTC' } });
  if (result.status !== 0) throw new Error(`the desktop player failed: ${result.stderr}`);
  return result.stdout;
}

// Compares two PNG pictures of the same size inside a blank page: the share of pixels whose
// colour differs by more than `tolerance` in some channel (inside the region { x, y, width,
// height }, rows from the top, or everywhere), and the sizes.
export async function comparePictures(context, first, second, tolerance, region = null) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async ([a, b, limit, area]) => {
      const decode = async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context2d = canvas.getContext('2d');
        context2d.drawImage(bitmap, 0, 0);
        return context2d.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const [one, two] = [await decode(a), await decode(b)];
      if (one.width !== two.width || one.height !== two.height) {
        return { sizes: [[one.width, one.height], [two.width, two.height]], differing: 1 };
      }
      const box = area ?? { x: 0, y: 0, width: one.width, height: one.height };
      let differing = 0;
      for (let y = box.y; y < box.y + box.height; ++y) {
        for (let x = box.x; x < box.x + box.width; ++x) {
          const i = (y * one.width + x) * 4;
          for (let c = 0; c < 3; ++c) {
            if (Math.abs(one.data[i + c] - two.data[i + c]) > limit) { ++differing; break; }
          }
        }
      }
      return { sizes: [[one.width, one.height]], differing: differing / (box.width * box.height) };
    }, [first.toString('base64'), second.toString('base64'), tolerance, region]);
  } finally {
    await page.close();
  }
}
