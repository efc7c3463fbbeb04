// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Debian's Chromium and Firefox ESR, headless, in a language and a colour
// scheme, driven through puppeteer-core (Chromium over its own protocol,
// Firefox over WebDriver BiDi); no browser is ever downloaded.
"use strict";
const fs = require("fs");
const puppeteer = require("puppeteer-core");

const TimeZone = "Europe/Paris";
const Engines = {
  chromium: "/usr/bin/chromium",
  firefox: "/usr/bin/firefox-esr",
};

// The browser's environment: its language (interface, date field order,
// number formats) and time zone.
function environment(locale) {
  const language = locale.replace("-", "_");
  return { ...process.env, LANG: `${language}.UTF-8`, LANGUAGE: language, LC_ALL: `${language}.UTF-8`, TZ: TimeZone };
}

// A browser of ENGINE in LOCALE ("fr-FR") and SCHEME ("light" or "dark").
async function launch(engine, locale, scheme = "light") {
  const executablePath = process.env[`TARVELLO_${engine.toUpperCase()}`] || Engines[engine];
  if (!fs.existsSync(executablePath)) {
    throw new Error(`no ${engine} at ${executablePath}`);
  }
  let browser;
  if (engine === "firefox") {
    browser = await puppeteer.launch({
      browser: "firefox",
      executablePath,
      headless: true,
      env: environment(locale),
      extraPrefsFirefox: {
        "intl.locale.requested": locale,
        "intl.accept_languages": locale,
        // 0 dark, 1 light, whatever the desktop says.
        "layout.css.prefers-color-scheme.content-override": scheme === "dark" ? 0 : 1,
      },
    });
  } else {
    const args = [`--lang=${locale}`, "--disable-gpu", "--no-first-run"];
    // Chromium will not start as root without it; a user's never needs it.
    if (process.getuid?.() === 0) {
      args.push("--no-sandbox");
    }
    browser = await puppeteer.launch({
      executablePath,
      headless: true,
      env: environment(locale),
      args,
    });
  }
  browser.tarvello = { engine, locale, scheme };
  return browser;
}

// A new page in a context of its own (its own service workers and caches).
async function newPage(browser, { width = 800, height = 600, scale = 1 } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale });
  if (browser.tarvello.engine === "chromium") {
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: browser.tarvello.scheme }]);
    await page.emulateTimezone(TimeZone);
  }
  page.tarvelloContext = context;
  return page;
}

module.exports = { launch, newPage, TimeZone };
