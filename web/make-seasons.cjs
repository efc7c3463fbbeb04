// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Writes the seasons the page lists, from the table program's: for each
// thousand years (0001-1000 ... 9001-9999) a file seasons-N.txt, N from 1 to
// 10, of the instants in UT to the minute (the table's seconds rounded to
// the nearest minute): the first as minutes since 0001-01-01T00:00, then
// each from the one before, separated by commas. The page reads only the
// thousand years it shows.
//   node make-seasons.cjs TARVELLO-TABLE FOLDER
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");

// Minutes since 0001-01-01T00:00 of "YYYY-MM-DDTHH:MM:SS", rounded.
function minutesOf(text) {
  const [date, time] = text.split("T");
  const [y, m, d] = date.split("-").map(Number);
  const [hh, mm, ss] = time.split(":").map(Number);
  const day = new Date(0);
  day.setUTCFullYear(y, m - 1, d);
  day.setUTCHours(0, 0, 0, 0);
  const first = new Date(0);
  first.setUTCFullYear(1, 0, 1);
  first.setUTCHours(0, 0, 0, 0);
  const days = Math.round((day - first) / 86400000);
  return days * 1440 + hh * 60 + mm + (ss >= 30 ? 1 : 0);
}

function chunks(table) {
  const rows = execFileSync(table, ["--seasons", "1:9999", "--format", "tsv"], { encoding: "utf8", maxBuffer: 1 << 26 })
    .trim().split("\n").slice(1).map((line) => line.split("\t"));
  const files = [];
  for (let n = 1; n <= 10; ++n) {
    const first = (n - 1) * 1000 + 1;
    const last = Math.min(n * 1000, 9999);
    const minutes = rows.slice((first - 1) * 4, last * 4).map((row) => minutesOf(row[1]));
    const deltas = minutes.map((m, i) => (i === 0 ? m : m - minutes[i - 1]));
    files.push({ name: `seasons-${n}.txt`, text: `${deltas.join(",")}\n`, minutes, first, last });
  }
  return files;
}

if (require.main === module) {
  const [table, folder] = process.argv.slice(2);
  if (!table || !folder) {
    console.error("usage: make-seasons.cjs TARVELLO-TABLE FOLDER");
    process.exit(2);
  }
  fs.mkdirSync(folder, { recursive: true });
  for (const file of chunks(table)) {
    fs.writeFileSync(path.join(folder, file.name), file.text);
  }
}

module.exports = { chunks, minutesOf };
