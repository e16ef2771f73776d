// The offline copy: every file of the build is cached on the first visit, and later visits are served
// from the cache first, so the game plays with no network. bin/web writes the build's files and a
// version taken from their contents; a new build's worker replaces the old copy.
"use strict";
const VERSION = "@VERSION@";
const FILES = [@FILES@];
const CACHE = "wriggle-room-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("wriggle-room-") && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's address may carry a query (?level=3): the cached page serves every one of them.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET" || new URL(event.request.url).origin !== location.origin)
    return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
