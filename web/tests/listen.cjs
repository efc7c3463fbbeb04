// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The page in Chromium or Firefox on the X display, for Orca to listen to
// (run by listen.sh): real keys through xdotool, each step marked with its
// time.
//   node listen.cjs SITE-FOLDER [chromium | firefox]
"use strict";
const { execFileSync } = require("child_process");
const puppeteer = require("puppeteer-core");
const { serve } = require("../serve.cjs");

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const key = (...keys) => execFileSync("xdotool", ["key", "--delay", "120", ...keys]);
const type = (text) => execFileSync("xdotool", ["type", "--delay", "150", text]);
const step = (what) => console.log(`STEP ${new Date().toISOString()} ${what}`);

(async () => {
  const engine = process.argv[3] || "chromium";
  const server = await serve(process.argv[2]);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const env = { ...process.env, LANG: "fr_FR.UTF-8", LANGUAGE: "fr_FR", TZ: "Europe/Paris" };
  let browser;
  if (engine === "firefox") {
    browser = await puppeteer.launch({
      browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: false, env, defaultViewport: null,
      args: ["--width=800", "--height=600"],
      extraPrefsFirefox: { "intl.locale.requested": "fr-FR", "intl.accept_languages": "fr-FR" },
    });
  } else {
    const args = ["--lang=fr-FR", "--force-renderer-accessibility", "--no-first-run", "--disable-gpu", "--window-size=800,600",
      `--app=${url}`];
    if (process.getuid?.() === 0) {
      args.push("--no-sandbox");
    }
    browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: false, args, defaultViewport: null, env });
  }
  await pause(2000);
  let page = (await browser.pages()).find((p) => p.url().startsWith(url));
  if (!page) {
    page = (await browser.pages())[0];
    await page.goto(url);
  }
  await page.waitForSelector("html[data-ready=true]");
  // A click on the page's title (in Firefox, below its toolbars).
  const title = await page.evaluate(() => {
    const box = document.querySelector("h1").getBoundingClientRect();
    return { x: Math.round((window.mozInnerScreenX ?? 0) + box.left + 10), y: Math.round((window.mozInnerScreenY ?? 0) + box.top + box.height / 2) };
  });
  execFileSync("xdotool", ["mousemove", String(title.x), String(title.y), "click", "1"]);
  await pause(3000);
  const focus = (id) => page.focus(`#${id}`);
  step("Tab into the field"); key("Tab"); await pause(2500);
  step("Tab to the next part, Shift+Tab back"); key("Tab"); await pause(2000); key("shift+Tab"); await pause(2000);
  step("21062024 typed, Enter"); type("21062024"); key("Return"); await pause(3000);
  step("Enter again, the same date"); key("Return"); await pause(3000);
  step("Enter a third time"); key("Return"); await pause(3000);
  step("the focus to Calcul"); await focus("Calcul"); await pause(2000);
  step("Space on Calcul"); key("space"); await pause(3000);
  step("Space on Calcul again"); key("space"); await pause(3000);
  step("the focus back into the field"); await focus("datepick"); await pause(2500);
  step("31042024 typed, Enter (refused)"); type("31042024"); key("Return"); await pause(3000);
  step("the focus to Calcul"); await focus("Calcul"); await pause(2000);
  step("the focus into the field (refused)"); await focus("datepick"); await pause(3000);
  step("out and in again"); await focus("Calcul"); await pause(1500); await focus("datepick"); await pause(3000);
  step("22/03/10000 typed, Enter (refused)"); type("22/03/10000"); key("Return"); await pause(3000);
  step("Space on Calcul (refused again)"); await focus("Calcul"); await pause(1500); key("space"); await pause(3000);
  step("the focus back into the field"); await focus("datepick"); await pause(3000);
  step("Tab through the field's parts to Calcul, Shift+Tab back");
  key("Tab", "Tab", "Tab", "Tab"); await pause(2000);
  for (let i = 0; i < 4; ++i) {
    key("shift+Tab"); await pause(1500);
  }
  await pause(2500);
  step("the focus to the year's view"); await focus("yearChart"); await pause(3000);
  for (let day = 1; day <= 7; ++day) {
    step(`Right, day ${day} of a week`); key("Right"); await pause(2000);
  }
  step("Page Down, a month"); key("Next"); await pause(2500);
  step("Enter calculates the day"); key("Return"); await pause(3000);
  step("end");
  await browser.close();
  server.close();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
