// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The seasons the page lists are the table program's: the files in
// web/site/seasons are what make-seasons.cjs writes from it now, so a change
// of the precise model that leaves them behind fails here.
//   node seasons_test.cjs TARVELLO-TABLE
"use strict";
const fs = require("fs");
const path = require("path");
const { chunks } = require("../make-seasons.cjs");

const table = process.argv[2];
const { check, done } = require("./checks.cjs").checker();
let stale = false;
for (const file of chunks(table)) {
  const shipped = fs.readFileSync(path.join(__dirname, "..", "site", "seasons", file.name), "utf8");
  stale = !check(shipped === file.text,
    `${file.name} holds the table's seasons of ${file.first}-${file.last} (${file.minutes.length})`) || stale;
}
if (stale) {
  console.log("run: node web/make-seasons.cjs TARVELLO-TABLE web/site/seasons");
}
done();
