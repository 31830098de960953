// SPDX-License-Identifier: MIT
// The service worker: keeps the page's files, the screen-shot archive among
// them, in a cache named by their content, so that a visit without the
// network opens the magazine as the last one did. The build writes in the
// cache's name and the list of files; a new build is a new worker, whose
// cache replaces the old one once it has every file. The program's files
// carry their content in their names and come from the cache first; the
// others (the page, its scripts) from the network first, the cache when
// there is none.
const CacheName = "@ZIRUVAZI_CACHE@";
const Files = "@ZIRUVAZI_FILES@".split(" ");
const Hashed = /\.[0-9a-f]{16}\.[a-z]+$/i;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CacheName)
      .then((cache) => cache.addAll(Files))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== CacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The page itself under any query (?script=...) and address.
function cachedFile(request) {
  const url = new URL(request.url);
  if (request.mode === "navigate") return caches.match("./", { cacheName: CacheName, ignoreSearch: true });
  return caches.match(url.pathname.endsWith("/") ? "./" : request, { cacheName: CacheName, ignoreSearch: true });
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (Hashed.test(new URL(request.url).pathname)) {
    event.respondWith(cachedFile(request).then((kept) => kept || fetch(request)));
    return;
  }
  event.respondWith(
    fetch(request).catch(() =>
      cachedFile(request).then((kept) => kept || Promise.reject(new Error("not kept: " + request.url))),
    ),
  );
});
