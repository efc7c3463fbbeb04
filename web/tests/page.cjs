// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The page in Debian's Chromium or Firefox ESR, headless, in French and in
// American English, light and dark: it opens on today with its results;
// every typed date, however it is sent, gives the native program's texts
// for the date the field then shows, or is refused with its reason and
// leaves the results; it says it is loading and never reloads itself; it
// works by keyboard alone, at 320 pixels, offline after a first visit, and
// opened from disk; a new version reaches a returning visitor; the browser
// reports no breach of the page's policy, and axe-core finds nothing.
//   node page.cjs chromium|firefox SITE-FOLDER SINGLE-FILE.html TARVELLO-TABLE
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { launch, newPage, TimeZone } = require("./browser.cjs");
const { serve } = require("../serve.cjs");

const [engine, site, singleFile, table] = process.argv.slice(2);
const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
// The page's own tables: its results and its words in each language.
const Tables = require("../site/tables.js");
// The words a browser in LOCALE gets.
const wordsOf = (locale) => Tables.choose([locale]);
const French = wordsOf("fr-FR");
// A case's expected outcome: a date the field shows, or a refusal.
const isDate = (expected) => /^\d{4,}-\d{2}-\d{2}$/.test(expected);
// Each locale's decimal separator and the order its date field takes parts.
const Locales = {
  "fr-FR": { separator: ",", order: ["day", "month", "year"] },
  "en-US": { separator: ".", order: ["month", "day", "year"] },
};

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "PASS" : "FAIL"}: [${engine}] ${what}`);
  if (!ok) {
    ++failures;
  }
}
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The native program's two texts for a date, with a separator.
function nativeTexts(date, separator) {
  const out = execFileSync(table, ["--format", "tsv", "--decimal-separator", separator,
    "--columns", "declination_text,right_ascension_text,equation_of_time_text", date], { encoding: "utf8" });
  return out.trim().split("\n")[1].split("\t");
}

// Today where the browser is, as yyyy-mm-dd.
function today() {
  const parts = new Intl.DateTimeFormat("en-US", { timeZone: TimeZone, year: "numeric", month: "2-digit", day: "2-digit" })
    .formatToParts(new Date());
  const part = (type) => parts.find((p) => p.type === type).value;
  return `${part("year").padStart(4, "0")}-${part("month")}-${part("day")}`;
}

function outputs(page) {
  return page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), Tables.Results.map((r) => r.id));
}
function refusalShown(page) {
  return page.evaluate(() => {
    const refusal = document.getElementById("refusal");
    return refusal.hidden ? null : refusal.textContent;
  });
}
function ready(page) {
  return page.waitForSelector("html[data-ready=true]", { timeout: 10000 });
}
// What the line under the results says, and whether it says "another date".
function resultsFor(page) {
  return page.evaluate(() => {
    const line = document.getElementById("resultsFor");
    return { text: line.textContent, other: line.classList.contains("other") };
  });
}
// What it should say for a date (yyyy-mm-dd): current, or another's.
function resultsForText(words, iso, current) {
  const [y, m, d] = iso.split("-");
  const day = words.longDate(Number(d), Number(m), y);
  return current ? words.resultsFor(day) : words.resultsForOther(day);
}
async function focused(page) {
  return page.evaluate(() => document.activeElement.id);
}

// Every breach of the page's policy the browser reports, from the start.
async function watchPolicy(page) {
  await page.evaluateOnNewDocument(() => {
    window.tarvelloBreaches = [];
    document.addEventListener("securitypolicyviolation", (event) => {
      window.tarvelloBreaches.push(`${event.effectiveDirective} ${event.blockedURI}`);
    });
  });
}
async function breaches(page) {
  return page.evaluate(() => window.tarvelloBreaches || ["(not watched)"]);
}

async function axe(page, when) {
  await page.evaluate(axeSource);
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa", "best-practice"] },
    });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
  check(found.length === 0, `axe-core finds nothing ${when}${found.length ? ": " + found.join("; ") : ""}`);
}

// A date's parts typed as the locale orders them, SEPARATOR between them.
function keysFor(locale, parts, separator) {
  return Locales[locale].order.map((name) => parts[name]).filter((p) => p !== "").join(separator);
}

// How a typed date is sent.
const Sendings = {
  "Enter in the field": async (page) => page.keyboard.press("Enter"),
  "the button, clicked": async (page) => page.click("#Calcul"),
  "Tab, then Space on the button": async (page) => {
    await tabTo(page, "Calcul");
    await page.keyboard.press(" ");
  },
  "Tab, then Enter on the button": async (page) => {
    await tabTo(page, "Calcul");
    await page.keyboard.press("Enter");
  },
};
async function tabTo(page, id) {
  for (let presses = 0; presses < 6 && (await focused(page)) !== id; ++presses) {
    await page.keyboard.press("Tab");
  }
}

// Typed into the field as the page opens on today, then sent: the date the
// field shows, or the refusal that says why not. Each part is typed as
// written here; "" leaves the part as it was.
function typedCases(year, words) {
  return [
    ["digits alone", { day: "22", month: "03", year: "2024" }, "", "2024-03-22"],
    ["a one-digit month, digits alone", { day: "22", month: "6", year: "2024" }, "", "2024-06-22"],
    ["one-digit day and month, separators", { day: "5", month: "3", year: "2024" }, "/", "2024-03-05"],
    ["a two-digit year", { day: "22", month: "3", year: "24" }, "/", "0024-03-22"],
    ["a one-digit year", { day: "22", month: "03", year: "2" }, "/", "0002-03-22"],
    ["a three-digit year", { day: "22", month: "03", year: "202" }, "/", "0202-03-22"],
    ["a five-digit year", { day: "22", month: "03", year: "10000" }, "/", words.range],
    ["a six-digit year", { day: "22", month: "03", year: "123456" }, "/", words.range],
    ["the year 0000", { day: "22", month: "03", year: "0000" }, "/", words.range],
    ["the year 0", { day: "22", month: "03", year: "0" }, "/", words.range],
    ["the year 00", { day: "22", month: "03", year: "00" }, "/", words.range],
    ["31 April", { day: "31", month: "04", year: "2024" }, "/", words.incomplete],
    ["29 February of a common year", { day: "29", month: "02", year: "2023" }, "/", words.incomplete],
    ["29 February of a leap year", { day: "29", month: "02", year: "2024" }, "/", "2024-02-29"],
    ["day and month alone", { day: "22", month: "03", year: "" }, "", `${year}-03-22`],
    // Chromium opens its calendar on a space and picks a day there on Enter.
    ["spaces between the parts", { day: "1", month: "1", year: "2000" }, " ", words.space],
  ];
}
// The cases sent every way, not only with Enter: where a part can still be
// open to digits when the date is sent.
const EveryWay = new Set(["digits alone", "a two-digit year", "a five-digit year", "a six-digit year", "the year 0000", "the year 0",
  "31 April", "spaces between the parts"]);

async function typedDates(browser, base, locale) {
  const { separator } = Locales[locale];
  const day = today();
  const todays = nativeTexts(day, separator);
  const page = await newPage(browser);
  for (const [what, parts, between, expected] of typedCases(day.slice(0, 4), wordsOf(locale))) {
    for (const [how, sendIt] of Object.entries(Sendings)) {
      if (how !== "Enter in the field" && !EveryWay.has(what)) {
        continue;
      }
      await page.goto(base);
      await ready(page);
      await page.focus("#datepick");
      const keys = keysFor(locale, parts, between);
      await page.keyboard.type(keys);
      await sendIt(page);
      await pause(100);
      const label = `${locale}: "${keys}" (${what}), ${how}`;
      const shown = await page.evaluate(() => document.getElementById("datepick").value);
      const refused = await refusalShown(page);
      const results = await outputs(page);
      const words = wordsOf(locale);
      const line = await resultsFor(page);
      if (isDate(expected)) {
        check(shown === expected && refused === null && same(results, nativeTexts(expected, separator)),
          `${label}: ${expected}, its results (got ${shown || "nothing"}, ${refused || results.join(" | ")})`);
        check(line.text === resultsForText(words, expected, true) && !line.other,
          `${label}: the results say they are for ${expected} at 0 h UT (${line.text})`);
      } else {
        check(refused === expected && same(results, todays),
          `${label}: refused, "${expected}", the results stay (got ${shown || "nothing"}, ${refused || results.join(" | ")})`);
        check(line.text === resultsForText(words, day, false) && line.other,
          `${label}: the results say they are today's, not the field's (${line.text})`);
      }
    }
  }
  await page.tarvelloContext.close();
}

// The page as it opens, in a locale and scheme; a calculation and a
// refusal, each said once; and axe-core at each of those moments.
async function opening(browser, base, locale, scheme) {
  const { separator } = Locales[locale];
  const label = `${locale}, ${scheme}`;
  const page = await newPage(browser);
  await watchPolicy(page);
  await page.goto(base);
  await ready(page);
  const day = today();
  check((await page.evaluate(() => document.getElementById("datepick").value)) === day, `${label}: the page opens on today, ${day}`);
  check(same(await outputs(page), nativeTexts(day, separator)), `${label}: today's results are the native program's`);
  const words = wordsOf(locale);
  const opened = await resultsFor(page);
  check(opened.text === resultsForText(words, day, true) && !opened.other,
    `${label}: the results say they are for today at 0 h UT (${opened.text})`);
  check((await page.evaluate(() => document.getElementById("Label1").getAttribute("aria-describedby"))) === "resultsFor",
    `${label}: each result is described by that line`);
  // The date's label said once: Chromium says the field's name in each of
  // its parts, and a label bound to it once more, so the field is named by
  // words of its own; Firefox names its parts alone, and says a group's
  // name as the keys enter it, so there the label names a group around it.
  const naming = await page.evaluate(() => {
    const field = document.getElementById("datepick");
    const group = field.closest('[role="group"]');
    const groupLabel = group && document.getElementById(group.getAttribute("aria-labelledby"));
    return { group: groupLabel ? groupLabel.textContent : null, field: field.getAttribute("aria-label"),
      labelledBy: field.getAttribute("aria-labelledby") };
  });
  check(naming.group === (engine === "firefox" ? words.date : null) && naming.field === words.date && naming.labelledBy === null,
    `${label}: the field is named by words of its own${engine === "firefox" ? ", its group by its label" : ", in no group"}: ` +
    JSON.stringify(naming));
  check((await page.title()) === words.title, `${label}: the title, in the browser's language`);
  check((await page.evaluate(() => document.documentElement.lang)) === words.lang &&
    (await page.evaluate(() => document.getElementById("Calcul").textContent)) === words.button &&
    same(await page.evaluate(() => [...document.querySelectorAll("legend")].map((l) => l.textContent)),
      Tables.Results.map((r) => words.captions[r.caption])),
  `${label}: the language, the button and the captions are the browser's language's`);
  check((await page.evaluate(() => document.querySelector('link[rel="manifest"]').getAttribute("href"))) ===
    (words === French ? "manifest.webmanifest" : `manifest-${words.lang}.webmanifest`),
  `${label}: the manifest in the browser's language`);
  check((await page.evaluate(() => document.getElementById("Calcul").getAttribute("aria-disabled"))) === null,
    `${label}: once loaded, the button is ready`);
  check(await page.evaluate((dark) => matchMedia(`(prefers-color-scheme: ${dark ? "dark" : "light"})`).matches, scheme === "dark"),
    `${label}: the browser is in the ${scheme} scheme`);
  await axe(page, `(${label}, as loaded)`);

  // The same date twice: said twice, the second time not equal to the first
  // (screen readers drop a text equal to the one before).
  const said = [];
  for (let i = 0; i < 2; ++i) {
    await page.click("#Calcul");
    await pause(120);
    said.push(await page.evaluate(() => document.getElementById("announce").textContent));
  }
  const [d, a, e] = nativeTexts(day, separator);
  check(said.every((text) => text.trim() === Tables.said(words, [d, a, e])) &&
    said[0] !== said[1],
    `${label}: the same results twice are said twice, each time otherwise: ${JSON.stringify(said)}`);
  await axe(page, `(${label}, after a calculation)`);

  // Emptied part by part, then one part typed.
  const before = await outputs(page);
  await page.focus("#datepick");
  for (let part = 0; part < 3; ++part) {
    await page.keyboard.press("Backspace");
    await page.keyboard.press("ArrowRight");
  }
  await page.keyboard.press("Enter");
  await pause(100);
  check((await refusalShown(page)) === words.empty, `${label}: an empty field is refused beside it: ${await refusalShown(page)}`);
  check((await page.evaluate(() => document.getElementById("datepick").getAttribute("aria-invalid"))) === "true",
    `${label}: the field says it is invalid`);
  check(same(await outputs(page), before), `${label}: the results stay as they were`);
  const line = await resultsFor(page);
  check(line.text === resultsForText(words, day, false) && line.other,
    `${label}: the results say they are today's, and the field's date not calculated (${line.text})`);
  await axe(page, `(${label}, after a refusal)`);
  // Said again, once, as the field takes the focus while it stands.
  await page.focus("#Calcul");
  await page.evaluate(() => { document.getElementById("announce").textContent = ""; });
  await page.focus("#datepick");
  await pause(120);
  check((await page.evaluate(() => document.getElementById("announce").textContent.trim())) === words.empty,
    `${label}: the refusal is said as the field takes the focus`);
  await page.keyboard.type("22");
  await page.keyboard.press("Enter");
  await pause(100);
  check((await refusalShown(page)) === words.incomplete, `${label}: one part typed is incomplete, not empty`);
  check(same(await breaches(page), []), `${label}: no breach of the page's policy: ${(await breaches(page)).join(", ")}`);
  await page.tarvelloContext.close();
}

// Enter with digits a part still holds: the part takes them, and keeps the
// keys, so that Up then steps it (leaving the field to take them put the
// keys on its first part). Each case is typed as the page opens.
async function heldDigits(browser, base, locale) {
  const words = wordsOf(locale);
  const cases = [
    ["a year of three digits", async (page) => page.keyboard.type(keysFor(locale, { day: "22", month: "03", year: "202" }, "")),
      "0202-03-22", "0203-03-22", null],
    ["a year of one zero", async (page) => page.keyboard.type(keysFor(locale, { day: "22", month: "03", year: "0" }, "")),
      null, "0001-03-22", words.range],
    ["a year typed after Shift+Tab back into the field", async (page) => {
      await page.keyboard.type(keysFor(locale, { day: "22", month: "03", year: "2024" }, ""));
      await tabTo(page, "Calcul");
      // Back past the field's calendar button to its year.
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
      await page.keyboard.type("8");
    }, "0008-03-22", "0009-03-22", null],
  ];
  const page = await newPage(browser);
  for (const [what, typeIt, sent, stepped, refusal] of cases) {
    const label = `${locale}: ${what}, Enter, then Up`;
    await page.goto(base);
    await ready(page);
    await page.focus("#datepick");
    await typeIt(page);
    await page.keyboard.press("Enter");
    await pause(100);
    const value = () => page.evaluate(() => document.getElementById("datepick").value);
    const refused = await refusalShown(page);
    check(refused === refusal && (sent === null || (await value()) === sent),
      `${label}: ${refusal ? `refused, "${refusal}"` : sent} (got ${(await value()) || "nothing"}, ${refused})`);
    await page.keyboard.press("ArrowUp");
    await pause(50);
    check((await focused(page)) === "datepick" && (await value()) === stepped,
      `${label}: the year keeps the keys, Up steps it to ${stepped} (got ${(await value()) || "nothing"})`);
  }
  await page.tarvelloContext.close();
}

// Keyboard alone: Tab to the field, a date, Tab to "Calcul", Space.
async function keyboard(browser, base) {
  const page = await newPage(browser);
  await page.goto(base);
  await ready(page);
  await page.keyboard.press("Tab");
  check((await focused(page)) === "datepick", "keyboard: Tab reaches the field");
  await page.keyboard.type("21062024");
  await tabTo(page, "Calcul");
  check((await focused(page)) === "Calcul", "keyboard: Tab reaches Calcul");
  await page.keyboard.press(" ");
  await pause(100);
  check(same(await outputs(page), nativeTexts("2024-06-21", ",")), "keyboard: Space on Calcul calculates 21/06/2024");
  const live = await page.evaluate(() => [...document.querySelectorAll("[aria-live], [role=status], [role=alert], output")]
    .filter((e) => e.getAttribute("aria-live") !== "off").map((e) => e.id));
  check(live.length === 1 && live[0] === "announce", `one live region: ${live.join(", ")}`);
  await page.tarvelloContext.close();
}

// Narrow: 320 pixels, at one and two device pixels a pixel.
async function narrow(browser, base) {
  for (const scale of [1, 2]) {
    const page = await newPage(browser, { width: 320, height: 640, scale });
    await page.goto(base);
    await ready(page);
    const wide = await page.evaluate(() => document.documentElement.scrollWidth);
    check(wide <= 320, `320 px at ${scale * 100} %: no horizontal scroll (${wide} px)`);
    for (const id of ["datepick", "Calcul"]) {
      const box = await (await page.$(`#${id}`)).boundingBox();
      check(box.width >= 44 && box.height >= 44, `320 px: #${id} is at least 44 px each way (${box.width} x ${box.height})`);
    }
    await page.tarvelloContext.close();
  }
}

// The table program's seasons of a year, as the page shows them: at the
// browser's clock, to the nearest minute.
function nativeSeasons(year, words) {
  const out = execFileSync(table, ["--seasons", String(year), "--format", "tsv"], { encoding: "utf8" });
  return out.trim().split("\n").slice(1).map((line, i) => {
    const [date, time] = line.split("\t")[1].split("T");
    const [y, m, d] = date.split("-").map(Number);
    const [hh, mm, ss] = time.split(":").map(Number);
    const when = new Date(0);
    when.setUTCFullYear(y, m - 1, d);
    when.setUTCHours(hh, mm + (ss >= 30 ? 1 : 0), 0, 0);
    const parts = Object.fromEntries(new Intl.DateTimeFormat("en-US", { timeZone: TimeZone, hourCycle: "h23",
      year: "numeric", month: "numeric", day: "numeric", hour: "2-digit", minute: "2-digit" })
      .formatToParts(when).map((p) => [p.type, p.value]));
    const zone = new Intl.DateTimeFormat(words.lang, { timeZone: TimeZone, timeZoneName: "short" })
      .formatToParts(when).find((p) => p.type === "timeZoneName").value;
    const shown = `${words.longDate(Number(parts.day), Number(parts.month), String(parts.year).padStart(4, "0"))}, ` +
      `${String(Number(parts.hour)).padStart(2, "0")}:${parts.minute}`;
    return words.seasonLine(words.seasons[i], shown, zone);
  });
}

// The year's view: the year of the results, their day chosen; the keys
// walk it and its text says each day; Enter calculates the day; Escape
// closes the view; the seasons are the table's; every day is in the table.
async function yearView(browser, base, locale) {
  const words = wordsOf(locale);
  const { separator } = Locales[locale];
  const page = await newPage(browser);
  await page.goto(base);
  await ready(page);
  const day = today();
  const year = Number(day.slice(0, 4));
  const label = `${locale}: the year's view`;
  const state = () => page.evaluate(() => ({
    open: document.getElementById("year").open,
    hidden: document.getElementById("year").hidden,
    title: document.getElementById("yearTitle").textContent,
    said: document.getElementById("yearChart").getAttribute("aria-valuetext"),
    now: document.getElementById("yearChart").getAttribute("aria-valuenow"),
    line: document.getElementById("yearDay").textContent,
    seasons: [...document.querySelectorAll("#seasons li")].map((li) => li.textContent),
    rows: [...document.querySelectorAll("#days tbody tr")].map((tr) => [...tr.cells].map((c) => c.textContent)),
    field: document.getElementById("datepick").value,
  }));
  await page.waitForFunction(() => document.querySelectorAll("#seasons li").length === 4, { timeout: 5000 }).catch(() => {});
  let seen = await state();
  check(!seen.hidden && seen.open && seen.title === words.yearTitle(String(year).padStart(4, "0")),
    `${label}: shown, open, titled ${JSON.stringify(seen.title)}`);
  const spoken = (date) => {
    const [y, m, d] = date.split("-").map(Number);
    const [declination, , equation] = nativeTexts(date, separator);
    const sign = declination.startsWith("-") ? 1 : 0;
    const rest = declination.slice(sign);
    const whole = rest.startsWith(separator) || rest.startsWith(" ") ? `${declination.slice(0, sign)}0${rest}` : declination;
    return words.daySaid(words.longDate(d, m, String(y).padStart(4, "0")), whole, equation);
  };
  check(seen.said === spoken(day) && seen.line === seen.said, `${label}: today chosen and said: ${seen.said}`);
  check(same(seen.seasons, nativeSeasons(year, words)),
    `${label}: the seasons are the table's at the browser's clock: ${JSON.stringify(seen.seasons)}`);
  const length = new Date(Date.UTC(year, 1, 29)).getUTCMonth() === 1 ? 366 : 365;
  const todayRow = seen.rows.find((row) => row[0] === day);
  const [d0, , e0] = nativeTexts(day, separator);
  check(seen.rows.length === length && todayRow && todayRow[1] === d0 && todayRow[2] === e0,
    `${label}: every day in the table (${seen.rows.length}), today's texts the table's`);
  // The keys, from the first of the year.
  await page.focus("#yearChart");
  const iso = (y, m, d) => `${String(y).padStart(4, "0")}-${String(m).padStart(2, "0")}-${String(d).padStart(2, "0")}`;
  const moves = [["Home", iso(year, 1, 1)], ["ArrowLeft", iso(year, 1, 1)], ["ArrowRight", iso(year, 1, 2)],
    ["PageDown", iso(year, 2, 2)], ["PageUp", iso(year, 1, 2)], ["PageUp", iso(year, 1, 1)],
    ["End", iso(year, 12, 31)], ["ArrowRight", iso(year, 12, 31)], ["ArrowLeft", iso(year, 12, 30)]];
  for (const [key, want] of moves) {
    await page.keyboard.press(key);
    seen = await state();
    check(seen.said === spoken(want) && seen.line === seen.said, `${label}: ${key} chooses ${want}: ${seen.said}`);
  }
  await page.keyboard.press("Enter");
  await pause(150);
  seen = await state();
  check(seen.field === iso(year, 12, 30) && same(await outputs(page), nativeTexts(iso(year, 12, 30), separator)),
    `${label}: Enter calculates the day chosen (${seen.field})`);
  await page.focus("#yearChart");
  await page.keyboard.press("Escape");
  seen = await state();
  check(!seen.open && (await focused(page)) === "yearTitle", `${label}: Escape closes the view, the focus on its title`);
  await axe(page, `(${label}, closed)`);
  await page.tarvelloContext.close();
}

// A server that holds the module back for a while, in front of another.
function slowModule(port, delayMs) {
  const proxy = http.createServer((request, response) => {
    const forward = () => {
      const upstream = http.request({ host: "127.0.0.1", port, path: request.url, method: request.method, headers: request.headers },
        (answer) => {
          response.writeHead(answer.statusCode, answer.headers);
          answer.pipe(response);
        });
      upstream.on("error", () => response.destroy());
      request.pipe(upstream);
    };
    if (request.url.endsWith(".wasm")) {
      setTimeout(forward, delayMs);
    } else {
      forward();
    }
  });
  return new Promise((resolve) => proxy.listen(0, "127.0.0.1", () => resolve(proxy)));
}

// Before the module is there: the button says it is not ready, nothing
// reloads the page, what is typed stays, and a slow load is said; once it is
// there, the date typed meanwhile is calculated. A module that cannot load
// is said in one sentence.
async function loading(browser, siteServer) {
  const proxy = await slowModule(siteServer.address().port, 2500);
  const page = await newPage(browser);
  const address = `http://127.0.0.1:${proxy.address().port}/`;
  await page.goto(address, { waitUntil: "domcontentloaded" });
  check((await page.evaluate(() => document.getElementById("Calcul").getAttribute("aria-disabled"))) === "true",
    "loading: the button says it is not ready");
  await page.focus("#datepick");
  await page.keyboard.type("22032024");
  await page.keyboard.press("Enter");
  await page.click("#Calcul");
  await pause(800);
  check(page.url() === address, `loading: Enter and Calcul leave the page where it is (${page.url()})`);
  check((await page.evaluate(() => document.getElementById("datepick").value)) === "2024-03-22",
    "loading: the typed date stays in the field");
  check((await page.evaluate(() => document.getElementById("notice").textContent)) === French.loading,
    "loading: a slow load is said");
  await ready(page);
  check(same(await outputs(page), nativeTexts("2024-03-22", ",")) &&
    (await page.evaluate(() => document.getElementById("notice").hidden)),
    "loading: once loaded, the date typed meanwhile is calculated, and the notice goes");
  await page.tarvelloContext.close();
  proxy.close();

  // No module at all.
  const broken = fs.mkdtempSync(path.join(os.tmpdir(), "tarvello-broken-"));
  for (const file of fs.readdirSync(site)) {
    if (file !== "tarvello-core.wasm") {
      fs.cpSync(path.join(site, file), path.join(broken, file), { recursive: true });
    }
  }
  const server = await serve(broken);
  const failed = await newPage(browser);
  const there = `http://127.0.0.1:${server.address().port}/`;
  await failed.goto(there);
  await failed.waitForSelector("html[data-ready=failed]", { timeout: 10000 }).catch(() => {});
  check((await failed.evaluate(() => document.getElementById("notice").textContent)) === French.unloadable,
    "no module: one sentence says so");
  await failed.focus("#datepick");
  await failed.keyboard.press("Enter");
  await pause(300);
  check(failed.url() === there && (await failed.evaluate(() => document.getElementById("Calcul").getAttribute("aria-disabled"))) === "true",
    "no module: Enter leaves the page where it is, the button not ready");
  await failed.tarvelloContext.close();
  server.close();
  fs.rmSync(broken, { recursive: true });
}

// Stops a server and every connection it holds, as a network gone away.
function unplug(server) {
  server.close();
  server.closeAllConnections();
}

// Offline after a first visit.
async function offline(browser) {
  const server = await serve(site);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const page = await newPage(browser);
  await page.goto(address);
  await ready(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await ready(page);
  const controlled = await page.evaluate(() => Boolean(navigator.serviceWorker.controller));
  unplug(server);
  await page.reload();
  await ready(page);
  check(controlled && (await outputs(page))[0] !== "", "offline: the page and its results after a first visit");
  await page.goto(`${address}index.html`);
  await ready(page);
  check((await outputs(page))[0] !== "", "offline: index.html by its name too");
  await page.tarvelloContext.close();
}

// A returning visitor: the site visited, rebuilt with a visible change and
// served again on the same origin; reloaded, it shows the change by the
// second load, and offline still works.
async function returning(browser) {
  const sources = fs.mkdtempSync(path.join(os.tmpdir(), "tarvello-sources-"));
  const served = fs.mkdtempSync(path.join(os.tmpdir(), "tarvello-served-"));
  for (const file of ["index.html", "tables.js", "tarvello.css", "tarvello.js", "sw.js", "manifest.webmanifest"]) {
    fs.copyFileSync(path.join(__dirname, "..", "site", file), path.join(sources, file));
  }
  fs.cpSync(path.join(__dirname, "..", "site", "seasons"), path.join(sources, "seasons"), { recursive: true });
  const built = fs.readdirSync(site).filter((file) => !["index.html", "sw.js", "seasons"].includes(file) && !file.endsWith(".webmanifest"))
    .map((file) => path.join(site, file));
  const build = () => execFileSync(process.execPath, [path.join(__dirname, "..", "build-site.cjs"), "site", sources, served, ...built]);
  const heading = () => page.evaluate(() => document.querySelector("h1").textContent);
  build();
  const server = await serve(served);
  const page = await newPage(browser);
  const address = `http://127.0.0.1:${server.address().port}/`;
  await page.goto(address);
  await ready(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await ready(page);
  const first = await heading();

  // The French title changed in the words' table, as a new version would.
  const changed = `${French.title}, nouvelle version`;
  const tables = fs.readFileSync(path.join(sources, "tables.js"), "utf8");
  fs.writeFileSync(path.join(sources, "tables.js"), tables.replace(/title: "[^"]*",/, `title: ${JSON.stringify(changed)},`));
  build();
  const cache = /const Cache = "([^"]+)";/.exec(fs.readFileSync(path.join(served, "sw.js"), "utf8"))[1];
  const seen = [];
  for (let load = 1; load <= 2; ++load) {
    await page.reload();
    await ready(page);
    seen.push(await heading());
    if (load === 1) {
      // The new worker installed and its cache the only one, as a visitor's
      // next visit finds it.
      await page.waitForFunction((name) => caches.keys().then((keys) => keys.length === 1 && keys[0] === name),
        { timeout: 10000 }, cache).catch(() => {});
    }
  }
  check(first !== changed && seen[1] === changed,
    `returning: a rebuilt site shows by the second load (first visit "${first}", then ${JSON.stringify(seen)})`);
  unplug(server);
  await page.reload();
  await ready(page);
  check((await heading()) === changed && (await outputs(page))[0] !== "", "returning: the new version works offline");
  await page.tarvelloContext.close();
  fs.rmSync(sources, { recursive: true });
  fs.rmSync(served, { recursive: true });
}

// From disk, in one file.
async function fromDisk(browser) {
  const page = await newPage(browser);
  await watchPolicy(page);
  await page.goto(`file://${path.resolve(singleFile)}`);
  await ready(page);
  check(same(await outputs(page), nativeTexts(today(), ",")), "from disk: the single file opens with today's results");
  check(same(await breaches(page), []), `from disk: no breach of the page's policy: ${(await breaches(page)).join(", ")}`);
  await page.tarvelloContext.close();
}

// Installable: the manifest's icons what they say they are, and, in
// Chromium, the browser's own judgement of the manifest.
async function installable(browser, base) {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
  const pngSize = (file) => {
    const data = fs.readFileSync(path.join(site, file));
    return `${data.readUInt32BE(16)}x${data.readUInt32BE(20)}`;
  };
  const pngs = manifest.icons.filter((icon) => icon.type === "image/png");
  check(pngs.every((icon) => pngSize(icon.src) === icon.sizes), `the manifest's PNG icons have their sizes: ${pngs.map((i) => `${i.src} ${pngSize(i.src)}`).join(", ")}`);
  check(pngs.some((icon) => icon.sizes === "512x512" && !icon.purpose) && pngs.some((icon) => icon.purpose === "maskable"),
    "a 512-pixel icon and a maskable one");
  check(manifest.id === "./" && manifest.user_preferences?.color_scheme_dark?.background_color !== undefined,
    "the manifest has an id and dark colours");
  const page = await newPage(browser);
  await page.goto(base);
  await ready(page);
  const colours = await page.evaluate(() => [...document.querySelectorAll('meta[name="theme-color"]')].map((m) => m.media));
  check(same(colours.sort(), ["(prefers-color-scheme: dark)", "(prefers-color-scheme: light)"]), `a theme colour for each scheme: ${colours}`);
  await page.tarvelloContext.close();
  if (engine === "chromium") {
    // In the browser's own profile: nothing installs from a private one.
    const own = await browser.newPage();
    await own.goto(base);
    await ready(own);
    const session = await own.createCDPSession();
    const { installabilityErrors: errors } = await session.send("Page.getInstallabilityErrors");
    check(errors.length === 0, `Chromium finds the page installable${errors.length ? ": " + JSON.stringify(errors) : ""}`);
    const { errors: parsing } = await session.send("Page.getAppManifest");
    check(parsing.length === 0, `Chromium reads the manifest without a complaint${parsing.length ? ": " + JSON.stringify(parsing) : ""}`);
    await own.close();
  }
}

async function main() {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    for (const locale of Object.keys(Locales)) {
      for (const scheme of ["light", "dark"]) {
        const browser = await launch(engine, locale, scheme);
        try {
          await opening(browser, base, locale, scheme);
          if (scheme === "light") {
            await typedDates(browser, base, locale);
            await heldDigits(browser, base, locale);
            await yearView(browser, base, locale);
          }
        } finally {
          await browser.close();
        }
      }
    }
    const browser = await launch(engine, "fr-FR");
    try {
      await keyboard(browser, base);
      await installable(browser, base);
      await narrow(browser, base);
      await loading(browser, server);
      await offline(browser);
      await returning(browser);
      await fromDisk(browser);
    } finally {
      await browser.close();
    }
  } finally {
    server.close();
  }
  console.log(failures ? `${failures} failed` : "all checks passed");
  process.exit(failures ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
