// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The page's tables whole: every language has every text French has, of
// the same kind (a sentence, or a function that makes one), a caption for
// every result and twelve month names; the choice of a language follows the
// browser's list, French where none matches; what is said after a
// calculation names every result.
//   node tables_test.cjs
"use strict";
const Tables = require("../site/tables.js");

const { check, done } = require("./checks.cjs").checker();

const French = Tables.Languages.fr;
check(Tables.choose([]) === French, "French where the browser names no language");
for (const [tag, words] of Object.entries(Tables.Languages)) {
  for (const [key, value] of Object.entries(French)) {
    check(typeof words[key] === typeof value && (typeof value !== "string" || words[key] !== ""),
      `${tag}: ${key} is a ${typeof value}${typeof value === "string" ? " with a text" : ""}`);
  }
  for (const key of Object.keys(words)) {
    check(key in French, `${tag}: ${key} is a text French has too`);
  }
  check(words.lang === tag, `${tag}: its lang is its tag`);
  check(Array.isArray(words.months) && words.months.length === 12 && words.months.every((m) => m !== ""),
    `${tag}: twelve month names`);
  for (const result of Tables.Results) {
    check(typeof words.captions?.[result.caption] === "string" && words.captions[result.caption] !== "",
      `${tag}: a caption for ${result.id} (${result.caption})`);
  }
  check(Object.keys(words.captions || {}).length === Tables.Results.length, `${tag}: no caption of a result that has gone`);
  // Chosen by its tag with a region, after a language without a table.
  check(Tables.choose(["xx-XX", `${tag}-ZZ`]) === words, `${tag}: chosen for ["xx-XX", "${tag}-ZZ"]`);
  if (words.captions === undefined || typeof words.monthTooShort !== "function") {
    continue; // failed above
  }
  const said = Tables.said(words, Tables.Results.map((r, i) => `<${i}>`));
  check(Tables.Results.every((r, i) => said.includes(`<${i}>`)), `${tag}: what is said holds every result: ${said}`);
  const tooShort = Tables.monthTooShort(words, 4, 24, 30);
  check(tooShort.includes("0024") && tooShort.includes("30"),
    `${tag}: a month too short gives the year on four digits and the days: ${tooShort}`);
}
// The sentences the page has always said in French, as they were.
check(Tables.said(French, ["-23,45 \u00B0", "18 h 0 min", "+1 min 56 s"]) ===
  "D\u00E9clinaison -23,45 \u00B0, ascension droite 18 h 0 min, \u00E9quation du temps +1 min 56 s",
  "French: the results said as before");
check(Tables.monthTooShort(French, 2, 2023, 28) === "F\u00E9vrier 2023 n'a que 28 jours.", "French: a month too short as before");
check(Tables.choose(["de-DE", "en-GB", "fr-FR"]) === Tables.Languages.en, "English before French when the browser lists it first");
done();
