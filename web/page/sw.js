// The offline copy: every file of the page is kept in a cache named after this build, so
// the game starts without a network once it has been opened. A new build (a new name)
// fills its own cache and drops the old ones.
"use strict";
const BUILD = "@QUORVANE_BUILD@";
const CACHE = "quorvane-" + BUILD;
const FILES = [
  "./", "index.html", "page.css", "boot.js", "audio.js", "quorvane.js", "quorvane.wasm", "quorvane.data",
  "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("quorvane-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The page's own files from the cache (the address's query and fragment do not matter);
// anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
