// The three browser engines the game is played in, behind one small interface, so that one test
// plays the game in each: Chromium through playwright-core, Firefox ESR through puppeteer-core
// over WebDriver BiDi, and WebKitGTK's MiniBrowser through WebKitWebDriver (plain WebDriver over
// HTTP, run under Xvfb by tests/web/run). All three are Debian's own browsers.
//
// openEngine(name) gives { name, tab, newTab(), close() }; a tab has
//   go(url), reload(), evaluate(functionSource, ...args), waitFor(functionSource, ...args),
//   tap(x, y) at page coordinates, screenshot(file) of the page as a PNG, close(), problems() (what
//   the tab did wrong so far).
// Functions for the page are given as source text, since WebDriver carries only text.

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';

import { findChromium, phone } from './support.mjs';

export const engineNames = ['chromium', 'firefox', 'webkit'];

const WAIT_MS = 30000;
const POLL_MS = 100;

function pause(milliseconds) {
  return new Promise((done) => setTimeout(done, milliseconds));
}

// A page function and its arguments as one expression: the driver evaluates it past the
// page's policy, which allows no eval of the page's own.
function call(source, args) {
  return `(${source})(...${JSON.stringify(args)})`;
}

// Polls a page function until it answers something true.
async function pollUntil(tab, source, args) {
  const until = Date.now() + WAIT_MS;
  for (;;) {
    const answer = await tab.evaluate(source, ...args).catch(() => false);
    if (answer) return answer;
    if (Date.now() > until) throw new Error(`timed out waiting for ${source}`);
    await pause(POLL_MS);
  }
}

// Chromium, on a phone-sized touch screen.
async function openChromium(profile) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: ['--no-first-run', '--disable-background-networking', '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required'],
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.deviceScaleFactor,
    hasTouch: true,
    isMobile: true,
    locale: 'ja-JP',
    serviceWorkers: 'allow',
  });
  const wrap = (page) => {
    const problems = [];
    page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    const tab = {
      go: (url) => page.goto(url).then(() => undefined),
      reload: () => page.reload().then(() => undefined),
      evaluate: (source, ...args) => page.evaluate(call(source, args)),
      waitFor: (source, ...args) => pollUntil(tab, source, args),
      tap: (x, y) => page.touchscreen.tap(x, y),
      screenshot: (file) => page.screenshot({ path: file }).then(() => undefined),
      close: () => page.close(),
      problems: async () => problems,
    };
    return tab;
  };
  return {
    tab: wrap(context.pages()[0] ?? await context.newPage()),
    newTab: async () => wrap(await context.newPage()),
    close: () => context.close(),
  };
}

// Firefox over BiDi: no touch there, so a tap is a click; the AudioContext needs a mock device.
async function openFirefox(profile) {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.DAPHNIA_FIREFOX ?? '/usr/bin/firefox-esr',
    // Headless Firefox has no WebGL here; on the X server that tests/web/run starts it has.
    headless: !process.env.DISPLAY,
    userDataDir: profile,
    extraPrefsFirefox: { 'media.cubeb.force_mock_context': true, 'media.autoplay.default': 0,
      'intl.accept_languages': 'ja-JP, ja' },
  });
  const wrap = async (page) => {
    await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: phone.deviceScaleFactor });
    const problems = [];
    page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message ?? error}`));
    const tab = {
      go: (url) => page.goto(url).then(() => undefined),
      reload: () => page.reload().then(() => undefined),
      evaluate: (source, ...args) => page.evaluate(call(source, args)),
      waitFor: (source, ...args) => pollUntil(tab, source, args),
      tap: (x, y) => page.mouse.click(x, y),
      screenshot: (file) => page.screenshot({ path: file }).then(() => undefined),
      close: () => page.close(),
      problems: async () => problems,
    };
    return tab;
  };
  const [first] = await browser.pages();
  return {
    tab: await wrap(first ?? await browser.newPage()),
    newTab: async () => wrap(await browser.newPage()),
    close: () => browser.close(),
  };
}

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// The page records its own errors in WebKit, whose driver reports no console: uncaught errors,
// refused promises and console.error lines from the moment the recorder is set, after each load.
const RECORDER = `() => {
  if (window.__daphniaProblems) return;
  const problems = window.__daphniaProblems = [];
  const error = console.error.bind(console);
  console.error = (...parts) => { problems.push('console: ' + parts.join(' ')); error(...parts); };
  addEventListener('error', (event) => problems.push('page error: ' + event.message));
  addEventListener('unhandledrejection', (event) => problems.push('page error: ' + event.reason));
}`;

// WebKitGTK's MiniBrowser: its narrowest window is 447 px, it has no touch (a tap is a click),
// its first language is English whatever the environment says (so the page speaks English),
// and its WebDriver speaks plain HTTP. Each tab is a window of the one session.
async function openWebKit() {
  const port = await freePort();
  const driver = spawn(process.env.DAPHNIA_WEBKIT_DRIVER ?? 'WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const answer = await fetch(base + path, {
      method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await answer.json();
    if (value && value.error) throw new Error(`WebDriver ${path}: ${value.error}: ${value.message}`);
    return value;
  };
  let session = null;
  for (let tries = 0; tries < 50 && !session; ++tries) {
    try {
      session = await call('POST', '/session', { capabilities: { alwaysMatch: { browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': {
          binary: process.env.DAPHNIA_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
          args: ['--automation'],
        } } } });
    } catch (error) {
      if (!/fetch failed|ECONNREFUSED/.test(String(error.cause ?? error))) throw error;
      await pause(100);
    }
  }
  if (!session) throw new Error('WebKitWebDriver did not start');
  const id = session.sessionId;
  let current = await call('GET', `/session/${id}/window`);
  const wrap = (handle) => {
    const inWindow = async (method, path, body) => {
      if (current !== handle) {
        await call('POST', `/session/${id}/window`, { handle });
        current = handle;
      }
      return call(method, `/session/${id}${path}`, body);
    };
    const tab = {
      go: async (url) => {
        await inWindow('POST', '/url', { url });
        await tab.evaluate(RECORDER);
      },
      reload: async () => {
        await inWindow('POST', '/refresh', {});
        await tab.evaluate(RECORDER);
      },
      evaluate: async (source, ...args) => {
        const answer = await inWindow('POST', '/execute/async', {
          script: `const done = arguments[arguments.length - 1];
            Promise.resolve().then(() => (${source})(...arguments[0])).then(
              (value) => done({ value: value === undefined ? null : value }), (error) => done({ error: String(error) }));`,
          args: [args],
        });
        if (answer.error) throw new Error(answer.error);
        return answer.value;
      },
      waitFor: (source, ...args) => pollUntil(tab, source, args),
      tap: (x, y) => inWindow('POST', '/actions', { actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
          { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 50 }, { type: 'pointerUp', button: 0 }] }] }),
      screenshot: async (file) => writeFileSync(file, Buffer.from(await inWindow('GET', '/screenshot'), 'base64')),
      close: () => inWindow('DELETE', '/window'),
      problems: () => tab.evaluate('() => window.__daphniaProblems || []'),
    };
    return tab;
  };
  await call('POST', `/session/${id}/window/rect`, { width: 447, height: 800 });
  return {
    tab: wrap(current),
    newTab: async () => wrap((await call('POST', `/session/${id}/window/new`, { type: 'tab' })).handle),
    close: async () => {
      await call('DELETE', `/session/${id}`).catch(() => {});
      driver.kill();
    },
  };
}

// Opens the named engine on a fresh profile; close() also removes the profile.
export async function openEngine(name) {
  const profile = mkdtempSync(join(tmpdir(), `daphnia-${name}-`));
  const opened = name === 'chromium' ? await openChromium(profile)
    : name === 'firefox' ? await openFirefox(profile)
      : name === 'webkit' ? await openWebKit()
        : null;
  if (!opened) throw new Error(`no such engine: ${name} (one of ${engineNames.join(', ')})`);
  return {
    name,
    ...opened,
    close: async () => {
      await opened.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
