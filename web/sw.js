// The service worker: every file of the build is kept in a cache named after the build's
// content, so after the first visit the game starts without the network, and a new build
// replaces the old cache. The build writes the two lines below: the version, and each file's
// size and SHA-256. No copy is kept or served that does not match them: a download cut short
// or a copy damaged on the phone is fetched again, past the browser's HTTP cache.
//
// Each language's pack (its pictures with words and its font) is kept only for the languages the
// page names in the worker's address ("sw.js?languages=ja"): a player keeps the language they
// play in, and a pack the page fetches later, on a switch of language, is kept as it passes. So
// are the later packs, which hold what the first screens do not show; on a visit the worker
// serves, the page asks it to keep those of its languages as well.
'use strict';

const VERSION = 'unbuilt';
const FILES = {};
const LANGUAGE_FILES = {};
// Each language's later packs, which the game fetches when it first shows what they hold.
const LATER_FILES = {};
// Files a first visit does not fetch: the icons only the manifest names, and the packs the game
// fetches when it first shows what they hold. Kept when they pass; a new build keeps the copies
// an older one kept where they are still the build's.
const KEPT_WHEN_ASKED = [];

const CACHE = 'daphnia-tank-' + VERSION;
// The first try may revalidate a copy in the HTTP cache; the others always go to the server.
const FETCH_MODES = ['no-cache', 'reload', 'reload'];

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// True when the bytes are the build's file named by `path` (a key of FILES).
async function isWhole(path, bytes) {
  const expected = FILES[path];
  if (!expected || bytes.byteLength !== expected.size) return false;
  return hex(await crypto.subtle.digest('SHA-256', bytes)) === expected.sha256;
}

// A response the cache can keep: the checked bytes with the server's headers, less those
// that described the bytes on the wire.
function keepable(response, bytes) {
  const headers = new Headers(response.headers);
  headers.delete('Content-Encoding');
  headers.delete('Content-Length');
  return new Response(bytes, { status: 200, statusText: 'OK', headers });
}

// Fetches a file of the build until it arrives whole; throws when it never does.
async function fetchWhole(path) {
  let reason = 'no answer';
  for (const mode of FETCH_MODES) {
    try {
      const response = await fetch(new URL(path, self.location), { cache: mode });
      if (!response.ok) {
        reason = `status ${response.status}`;
        continue;
      }
      const bytes = await response.arrayBuffer();
      if (await isWhole(path, bytes)) return keepable(response, bytes);
      reason = `${bytes.byteLength} bytes that are not the build's`;
    } catch (error) {
      reason = String(error);
    }
  }
  throw new Error(`${path} did not arrive whole (${reason})`);
}

// The languages the page named in the worker's address, or null for every language.
function namedLanguages() {
  const address = new URL(self.location);
  return address.searchParams.has('languages') ? address.searchParams.get('languages').split(',') : null;
}

// The files a first visit keeps: all that the game needs, but the packs of the languages the
// page did not name.
function filesToKeep() {
  const needed = Object.keys(FILES).filter((path) => !KEPT_WHEN_ASKED.includes(path));
  const named = namedLanguages();
  if (named === null) return needed;
  const unnamed = Object.entries(LANGUAGE_FILES)
    .filter(([language]) => !named.includes(language))
    .map(([, file]) => file);
  return needed.filter((path) => !unnamed.includes(path));
}

// The copies a first visit's page downloaded itself and handed over; the worker takes them
// where they are the build's, and drops the rest once it runs.
const HANDED = 'daphnia-tank-handed';

// The copy of a file of the build that the named cache holds, when it is the build's; else null.
async function wholeCopy(cacheName, path) {
  const copy = await (await caches.open(cacheName)).match(new URL(path, self.location));
  if (!copy) return null;
  const bytes = await copy.clone().arrayBuffer();
  return (await isWhole(path, bytes)) ? keepable(copy, bytes) : null;
}

// A file of the build from the page's hand, else from the server.
async function handedOrFetched(path) {
  return (await wholeCopy(HANDED, path)) ?? fetchWhole(path);
}

// The copies of files a first visit does not fetch that the page's hand or an older build's
// cache holds, where they are this build's; nothing is fetched for them.
async function keptBefore(cache) {
  const sources = [HANDED, ...(await caches.keys()).filter((name) => name.startsWith('daphnia-tank-') && name !== CACHE && name !== HANDED)];
  await Promise.all(KEPT_WHEN_ASKED.map(async (path) => {
    for (const source of sources) {
      const copy = await wholeCopy(source, path);
      if (copy) {
        await cache.put(new URL(path, self.location), copy);
        return;
      }
    }
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(filesToKeep().map((path) => handedOrFetched(path)
      .then((response) => cache.put(new URL(path, self.location), response))))
      .then(() => keptBefore(cache)))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('daphnia-tank-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// On a visit it serves, the page asks the worker to keep the later packs of the languages it
// named: they are fetched one after another, in the background, where no whole copy is kept yet,
// so that from then on the whole game plays offline. The first that cannot come ends the round.
async function keepLater() {
  const cache = await caches.open(CACHE);
  const languages = namedLanguages() ?? Object.keys(LATER_FILES);
  for (const path of languages.flatMap((language) => LATER_FILES[language] ?? [])) {
    if (await wholeCopy(CACHE, path)) continue;
    try {
      await cache.put(new URL(path, self.location), await fetchWhole(path));
    } catch (error) {
      console.log(`later packs: ${error.message}`);
      return;
    }
  }
}

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'keep-later') event.waitUntil(keepLater());
});

// The FILES key of a request to this site, or null for anything else.
function listedPath(url) {
  const scope = new URL('./', self.location);
  if (!url.href.startsWith(scope.href)) return null;
  let path = url.pathname.slice(scope.pathname.length);
  if (path === '' || path === 'index.html') path = './';
  return Object.prototype.hasOwnProperty.call(FILES, path) ? path : null;
}

// A file of the build: the kept copy when it still matches, else a fresh one that is kept in
// its place. When no whole copy can be had (offline, or the server keeps sending a broken one)
// the page gets an error rather than damaged bytes, and offers its repair.
async function answerListed(path) {
  const kept = await wholeCopy(CACHE, path);
  if (kept) return kept;
  try {
    const fresh = await fetchWhole(path);
    await (await caches.open(CACHE)).put(new URL(path, self.location), fresh.clone());
    return fresh;
  } catch (error) {
    console.log(`offline copy: ${error.message}`);
    return new Response(`${path} is not available whole: ${error.message}\n`,
      { status: 503, statusText: 'Damaged', headers: { 'Content-Type': 'text/plain; charset=utf-8' } });
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const path = listedPath(url);
  if (path === null) return;
  event.respondWith(answerListed(path));
});
