// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Keeps the page's files, so that it works without a network after the
// first visit: each from the cache first. The cache's name is made from the
// site's files when it is built, so a new version of any of them is a new
// worker: the browser installs it at the next visit, which fills a new
// cache (asking the server only for what changed) and drops the old one.
"use strict";

// Written when the site is built.
const Cache = "tarvello";
const Files = [];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(Cache)
      // Revalidated, never taken from the browser's cache as it is.
      .then((cache) => cache.addAll(Files.map((file) => new Request(file, { cache: "no-cache" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((key) => key !== Cache).map((key) => caches.delete(key))))
      .then(() => self.clients.claim()),
  );
});

// The page is kept once, as the folder: index.html is the same file.
function keyOf(request) {
  const url = new URL(request.url);
  return url.pathname.endsWith("/index.html") ? new URL("./", url).href : request;
}

// The seasons of a thousand years are fetched the first time the page
// shows one of their years, and kept from then on.
const Kept = /\/seasons\/seasons-\d+\.txt$/;

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") {
    return;
  }
  event.respondWith(
    caches.open(Cache).then((cache) => cache.match(keyOf(event.request), { ignoreSearch: true }).then((hit) => {
      if (hit) {
        return hit;
      }
      return fetch(event.request).then((response) => {
        if (response.ok && Kept.test(new URL(event.request.url).pathname)) {
          cache.put(event.request, response.clone());
        }
        return response;
      });
    })),
  );
});
