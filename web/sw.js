// The service worker: every file of the build is kept in a cache named after the build's
// content, so after the first visit the game starts without the network, and a new build
// replaces the old cache. The build writes the two lines below.
'use strict';

const VERSION = 'unbuilt';
const FILES = [];

const CACHE = 'daphnia-tank-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('daphnia-tank-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page is kept once, as "./".
  const url = new URL(request.url);
  const key = url.pathname.endsWith('/index.html') ? new URL('./', url) : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
