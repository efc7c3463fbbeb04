// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The page in Debian's Chromium, headless, in French and in American
// English: it opens on today with its results; typed dates give the native
// program's texts; refused dates are said beside the field and leave the
// results; it works by keyboard alone, at 320 pixels and at 200 % zoom,
// offline after a first visit, and opened from disk; axe-core finds nothing
// in either colour scheme.
//   node page.cjs SITE-FOLDER SINGLE-FILE.html TARVELLO-TABLE
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { chromium } = require("playwright-core");
const { serve } = require("../serve.cjs");

const [site, singleFile, table] = process.argv.slice(2);
const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
const TimeZone = "Europe/Paris";

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "PASS" : "FAIL"}: ${what}`);
  if (!ok) {
    ++failures;
  }
}

// The native program's two texts for a date, with a separator.
function nativeTexts(date, separator) {
  const out = execFileSync(table, ["--format", "tsv", "--decimal-separator", separator, date], { encoding: "utf8" });
  const fields = out.trim().split("\n")[1].split("\t");
  return [fields[3], fields[4]];
}

// Today where the browser is, as yyyy-mm-dd.
function today() {
  const parts = new Intl.DateTimeFormat("en-US", { timeZone: TimeZone, year: "numeric", month: "2-digit", day: "2-digit" })
    .formatToParts(new Date());
  const part = (type) => parts.find((p) => p.type === type).value;
  return `${part("year").padStart(4, "0")}-${part("month")}-${part("day")}`;
}

async function outputs(page) {
  return page.evaluate(() => [document.getElementById("Label1").value, document.getElementById("Label2").value]);
}

async function ready(page) {
  await page.waitForSelector("html[data-ready=true]", { timeout: 10000 });
}

async function axe(page, when) {
  await page.addScriptTag({ content: axeSource });
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa", "best-practice"] },
    });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
  check(found.length === 0, `axe-core finds nothing ${when}${found.length ? ": " + found.join("; ") : ""}`);
}

// Chromium in a language: its interface, its date field's order and its
// number formats (Debian's chromium-l10n gives the languages).
function launch(locale) {
  const language = locale.replace("-", "_");
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", `--lang=${locale}`],
    env: { ...process.env, LANG: `${language}.UTF-8`, LANGUAGE: language, LC_ALL: `${language}.UTF-8` },
  });
}

async function inLocale(base, locale, separator, typed) {
  const browser = await launch(locale);
  try {
    await inScheme(browser, base, locale, separator, typed);
  } finally {
    await browser.close();
  }
}

async function inScheme(browser, base, locale, separator, typed) {
  for (const scheme of ["light", "dark"]) {
    const context = await browser.newContext({ locale, timezoneId: TimeZone, colorScheme: scheme });
    const page = await context.newPage();
    await page.goto(base);
    await ready(page);
    const label = `${locale}, ${scheme}`;
    const day = today();
    check((await page.inputValue("#datepick")) === day, `${label}: the page opens on today, ${day}`);
    check(JSON.stringify(await outputs(page)) === JSON.stringify(nativeTexts(day, separator)),
      `${label}: today's results are the native program's`);
    check(await page.title() === "Coordonnées équatoriales du Soleil", `${label}: the title`);
    await axe(page, `(${label}, as loaded)`);

    // A date typed as the locale writes it, then Enter in the field.
    await page.click("#datepick");
    await page.keyboard.press("Control+A").catch(() => {});
    await page.focus("#datepick");
    await page.keyboard.type(typed.keys);
    await page.keyboard.press("Enter");
    check((await page.inputValue("#datepick")) === typed.date, `${label}: "${typed.keys}" typed is ${typed.date}`);
    await page.waitForFunction((want) => document.getElementById("Label1").value === want,
      nativeTexts(typed.date, separator)[0], { timeout: 3000 }).catch(() => {});
    check(JSON.stringify(await outputs(page)) === JSON.stringify(nativeTexts(typed.date, separator)),
      `${label}: the typed date's results are the native program's`);
    await page.waitForTimeout(100);
    const said = await page.textContent("#announce");
    const [d, a] = nativeTexts(typed.date, separator);
    check(said === `Déclinaison ${d}, ascension droite ${a}`, `${label}: the results are said once: "${said}"`);
    await axe(page, `(${label}, after a calculation)`);

    // Refused: no date, then a year past 9999; the results stay.
    const before = await outputs(page);
    await page.fill("#datepick", "");
    await page.click("#Calcul");
    check(await page.isVisible("#refusal") && (await page.textContent("#refusal")).startsWith("Aucune date"),
      `${label}: an empty field is refused beside it`);
    check(await page.getAttribute("#datepick", "aria-invalid") === "true", `${label}: the field says it is invalid`);
    check(JSON.stringify(await outputs(page)) === JSON.stringify(before), `${label}: the results stay as they were`);
    await axe(page, `(${label}, after a refusal)`);
    await page.evaluate(() => { document.getElementById("datepick").value = "12345-03-22"; });
    await page.click("#Calcul");
    check((await page.textContent("#refusal")) === "L'année doit aller de 0001 à 9999.",
      `${label}: the year 12345 is refused`);
    check(JSON.stringify(await outputs(page)) === JSON.stringify(before), `${label}: the results still stay`);
    await context.close();
  }
}

async function main() {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  await inLocale(base, "fr-FR", ",", { keys: "22032024", date: "2024-03-22" });
  await inLocale(base, "en-US", ".", { keys: "03222024", date: "2024-03-22" });
  const browser = await launch("fr-FR");
  try {

    // Keyboard alone: Tab to the field, a date, Tab to "Calcul", Space.
    {
      const context = await browser.newContext({ locale: "fr-FR", timezoneId: TimeZone });
      const page = await context.newPage();
      await page.goto(base);
      await ready(page);
      await page.keyboard.press("Tab");
      check(await page.evaluate(() => document.activeElement.id) === "datepick", "keyboard: Tab reaches the field");
      await page.keyboard.type("21062024");
      // Out of the field's last part, on to the button.
      let presses = 0;
      while (presses < 5 && await page.evaluate(() => document.activeElement.id) !== "Calcul") {
        await page.keyboard.press("Tab");
        ++presses;
      }
      check(await page.evaluate(() => document.activeElement.id) === "Calcul", `keyboard: Tab reaches Calcul (${presses} presses)`);
      await page.keyboard.press("Space");
      check(JSON.stringify(await outputs(page)) === JSON.stringify(nativeTexts("2024-06-21", ",")),
        "keyboard: Space on Calcul calculates 21/06/2024");
      // One live region, and the outputs are none.
      const live = await page.evaluate(() => [...document.querySelectorAll("[aria-live], [role=status], [role=alert], output")]
        .filter((e) => e.getAttribute("aria-live") !== "off").map((e) => e.id));
      check(live.length === 1 && live[0] === "announce", `one live region: ${live.join(", ")}`);
      await context.close();
    }

    // Narrow: 320 pixels, and 200 % zoom of a 640-pixel window.
    for (const [width, scale] of [[320, 1], [320, 2]]) {
      const context = await browser.newContext({ locale: "fr-FR", viewport: { width, height: 640 }, deviceScaleFactor: scale });
      const page = await context.newPage();
      await page.goto(base);
      await ready(page);
      const wide = await page.evaluate(() => document.documentElement.scrollWidth);
      check(wide <= width, `${width} px at ${scale * 100} %: no horizontal scroll (${wide} px)`);
      for (const id of ["datepick", "Calcul"]) {
        const box = await page.locator(`#${id}`).boundingBox();
        check(box.width >= 44 && box.height >= 44, `${width} px: #${id} is at least 44 px each way (${box.width} x ${box.height})`);
      }
      await context.close();
    }

    // Offline after a first visit.
    {
      const context = await browser.newContext({ locale: "fr-FR", timezoneId: TimeZone });
      const page = await context.newPage();
      await page.goto(base);
      await ready(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.reload();
      await ready(page);
      const controlled = await page.evaluate(() => Boolean(navigator.serviceWorker.controller));
      await context.setOffline(true);
      await page.reload();
      await ready(page);
      check(controlled && (await outputs(page))[0] !== "", "offline: the page and its results after a first visit");
      await context.close();
    }

    // From disk, in one file.
    {
      const context = await browser.newContext({ locale: "fr-FR", timezoneId: TimeZone });
      const page = await context.newPage();
      await page.goto("file://" + path.resolve(singleFile));
      await ready(page);
      check(JSON.stringify(await outputs(page)) === JSON.stringify(nativeTexts(today(), ",")),
        "from disk: the single file opens with today's results");
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures ? `${failures} failed` : "all checks passed");
  process.exit(failures ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
