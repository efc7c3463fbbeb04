// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Keeps the page's few files, so that it works without a network after the
// first visit: each from the cache first, the cache filled on install and
// replaced when this file's version changes.
"use strict";

const Cache = "tarvello-1.0.0";
const Files = [
  "./",
  "index.html",
  "tarvello-core.js",
  "tarvello-core.wasm",
  "manifest.webmanifest",
  "tarvello.svg",
  "tarvello-48.png",
  "tarvello-256.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(Cache).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((key) => key !== Cache).map((key) => caches.delete(key))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") {
    return;
  }
  event.respondWith(
    caches.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request)),
  );
});
