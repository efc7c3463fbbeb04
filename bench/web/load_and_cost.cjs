// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The web page against its floors. Load: from navigation to the first result
// in headless Chromium, the page against a floor: the same page (markup,
// style, module loaded the same way) whose script writes a fixed text where
// the first results go, instead of reading the locale and calculating; runs
// interleaved, medians.
//   node load_and_cost.cjs SITE-FOLDER FLOOR-FOLDER [RUNS]
"use strict";
const fs = require("fs");
const path = require("path");
const { chromium } = require("../../web/tests/node_modules/playwright-core");
const { serve } = require("../../web/serve.cjs");

const [site, floorFolder, runsText] = process.argv.slice(2);
const runs = Number(runsText || 41);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstResult(browser, address) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction(() => performance.getEntriesByName("tarvello-first-result").length > 0);
  const ms = await page.evaluate(() => performance.getEntriesByName("tarvello-first-result")[0].startTime);
  await context.close();
  return ms;
}

async function load() {
  // The floor's files beside the site's, in a folder of their own.
  const both = fs.mkdtempSync(path.join(require("os").tmpdir(), "tarvello-load-"));
  for (const file of fs.readdirSync(site)) {
    fs.copyFileSync(path.join(site, file), path.join(both, file));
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
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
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

(async () => {
  await load();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
