// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The web page against its floors. Load: from navigation to the first result
// in headless Chromium, the page against a floor: the same page (markup,
// style, module loaded the same way) whose script writes a fixed text where
// the first results go, instead of reading the locale and calculating; runs
// interleaved, medians. Bytes: what a first visit costs on the wire, the
// service worker's filling of its cache included, in Chromium and in
// Firefox, against the site's files compressed once each.
//   node load_and_cost.cjs SITE-FOLDER FLOOR-FOLDER [RUNS]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { launch, newPage } = require("../../web/tests/browser.cjs");
const { serve } = require("../../web/serve.cjs");

const [site, floorFolder, runsText] = process.argv.slice(2);
const runs = Number(runsText || 41);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstResult(browser, address) {
  const page = await newPage(browser);
  await page.goto(address);
  await page.waitForFunction(() => performance.getEntriesByName("tarvello-first-result").length > 0);
  const ms = await page.evaluate(() => performance.getEntriesByName("tarvello-first-result")[0].startTime);
  await page.tarvelloContext.close();
  return ms;
}

async function load() {
  // The floor's files beside the site's, in a folder of their own.
  const both = fs.mkdtempSync(path.join(os.tmpdir(), "tarvello-load-"));
  for (const file of fs.readdirSync(site)) {
    fs.cpSync(path.join(site, file), path.join(both, file), { recursive: true });
  }
  fs.copyFileSync(path.join(floorFolder, "floor.js"), path.join(both, "floor.js"));
  const page = fs.readFileSync(path.join(site, "index.html"), "utf8");
  const floor = page.replace(/<script>\n(?:(?!<\/script>)[\s\S])*<\/script>\n<\/body>/, '<script src="floor.js"></script>\n</body>');
  if (floor === page) {
    throw new Error("the page's own script was not found");
  }
  fs.writeFileSync(path.join(both, "floor.html"), floor);
  const server = await serve(both);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch("chromium", "fr-FR");
  const pageTimes = [];
  const floorTimes = [];
  await firstResult(browser, base + "index.html");
  await firstResult(browser, base + "floor.html");
  for (let i = 0; i < runs; ++i) {
    if (i % 2) {
      pageTimes.push(await firstResult(browser, base + "index.html"));
      floorTimes.push(await firstResult(browser, base + "floor.html"));
    } else {
      floorTimes.push(await firstResult(browser, base + "floor.html"));
      pageTimes.push(await firstResult(browser, base + "index.html"));
    }
  }
  await browser.close();
  server.close();
  fs.rmSync(both, { recursive: true });
  const p = median(pageTimes);
  const f = median(floorTimes);
  console.log(`first result (median of ${runs}): page ${p.toFixed(1)} ms, floor ${f.toFixed(1)} ms, ratio ${(p / f).toFixed(3)}`);
}

// The bytes the server sends for one first visit, until the worker's cache
// is full and the page is still; and the files asked for.
async function firstVisit(engine) {
  const server = await serve(site);
  const sockets = new Set();
  const asked = new Set();
  server.on("connection", (socket) => sockets.add(socket));
  server.on("request", (request) => asked.add(new URL(request.url, "http://localhost").pathname));
  const browser = await launch(engine, "fr-FR");
  const page = await newPage(browser);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForSelector("html[data-ready=true]");
  const kept = /const Files = (\[[^\]]*\]);/.exec(fs.readFileSync(path.join(site, "sw.js"), "utf8"))[1];
  await page.waitForFunction((count) => caches.keys().then((keys) => keys.length === 1 && caches.open(keys[0]))
    .then((cache) => cache && cache.keys()).then((requests) => requests && requests.length === count),
  { timeout: 20000 }, JSON.parse(kept).length);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  let bytes = 0;
  for (const socket of sockets) {
    bytes += socket.bytesWritten;
  }
  await browser.close();
  server.close();
  return { bytes, files: [...asked].map((name) => (name === "/" ? "index.html" : name.slice(1))) };
}

// Files, each compressed once as the server sends them.
function compressedOnce(files) {
  let bytes = 0;
  for (const file of new Set(files)) {
    const data = fs.readFileSync(path.join(site, file));
    bytes += /\.png$/.test(file) ? data.length : zlib.brotliCompressSync(data).length;
  }
  return bytes;
}

(async () => {
  await load();
  const kb = (bytes) => `${(bytes / 1000).toFixed(1)} KB`;
  for (const engine of ["chromium", "firefox"]) {
    const { bytes, files } = await firstVisit(engine);
    console.log(`first visit on the wire, ${engine}: ${kb(bytes)}, against ${kb(compressedOnce(files))} for the files `
      + `it asks for (${[...new Set(files)].sort().join(", ")}), each compressed once`);
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
