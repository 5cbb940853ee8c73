// The service worker: every file of the site is kept when it is installed, so that the game
// starts without a network, and each file is asked of the server first, so that a new version
// of the site is what the next visit gets; only what the server cannot give comes from here.
'use strict';
const STORE = 'kasettihuma-site';
const FILES = [@KH_OFFLINE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(STORE).then((store) => store.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The address's query (a seed) names the same page.
  const key = url.origin + url.pathname;
  event.respondWith((async () => {
    try {
      // Checked with the server even where the browser's own cache holds the file.
      const answer = await fetch(key, { cache: 'no-cache', credentials: 'same-origin' });
      if (answer.ok) {
        const kept = answer.clone();
        event.waitUntil(caches.open(STORE).then((store) => store.put(key, kept)));
      }
      return answer;
    } catch (offline) {
      const kept = await caches.match(key);
      if (kept) return kept;
      throw offline;
    }
  })());
});
