// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The module against the native table program on every date of 0001-9999:
// the texts exactly equal; the numbers close, not equal, since the
// browser's maths library rounds sin, cos and atan2 otherwise than glibc.
// Measured over the whole range: at most 1.07e-14 degrees and 1.03e-13
// hours apart (some values near zero, thousands of their own ulp); the
// limits are twice that.
//   node whole_range.cjs SITE-FOLDER TARVELLO-TABLE
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");
const readline = require("readline");

const [site, table] = process.argv.slice(2);
const DeclinationLimit = 2.2e-14; // degrees
const HoursLimit = 2.1e-13;
const TarvelloCore = require(path.resolve(site, "tarvello-core.js"));

// How many doubles lie between a and b.
function ulps(a, b) {
  const view = new DataView(new ArrayBuffer(8));
  const ordered = (x) => {
    view.setFloat64(0, x);
    const bits = view.getBigInt64(0);
    return bits < 0n ? -(bits & 0x7fffffffffffffffn) : bits;
  };
  const d = ordered(a) - ordered(b);
  return d < 0n ? -d : d;
}

async function main() {
  // The WebAssembly given as bytes: Node's fetch cannot read a file.
  const core = await TarvelloCore({ wasmBinary: fs.readFileSync(path.join(site, "tarvello-core.wasm")) });
  const place = core._malloc(16);
  // The reasons the page words, numbered as the page reads them.
  for (const [year, month, day, reason, days] of [
    [2024, 4, 30, 0, 30], [0, 1, 1, 1, 31], [10000, 1, 1, 1, 31], [2024, 13, 1, 2, 0],
    [2024, 1, 32, 3, 31], [2024, 4, 31, 4, 30], [2023, 2, 29, 4, 28], [2024, 2, 30, 4, 29],
  ]) {
    const got = core._tarvello_refusal(year, month, day);
    const counted = core._tarvello_days_in_month(year, month);
    if (got !== reason || counted !== days) {
      throw new Error(`${year}-${month}-${day}: reason ${got}, ${counted} days; expected ${reason}, ${days}`);
    }
  }
  const native = spawn(table, ["--format", "tsv", "--decimal-separator", ",", "--from", "0001-01-01", "--to", "9999-12-31",
    "--columns", "date,declination_deg,right_ascension_h,declination_text,right_ascension_text,equation_of_time_text"],
    { stdio: ["ignore", "pipe", "inherit"] });
  const lines = readline.createInterface({ input: native.stdout });
  let rows = 0;
  let textDiffers = 0;
  let worst = 0n;
  let beyond4 = 0;
  let farthest = 0; // of the limit
  let header = true;
  for await (const line of lines) {
    if (header) {
      header = false;
      continue;
    }
    const [date, declination, hours, declinationText, ascensionText, equationText] = line.split("\t");
    const [year, month, day] = date.split("-").map(Number);
    if (core._tarvello_position(year, month, day, place) !== 0) {
      throw new Error(`${date}: the module refused it`);
    }
    const d = core.getValue(place, "double");
    const h = core.getValue(place + 8, "double");
    const dText = core.ccall("tarvello_declination_text", "string", ["number", "string"], [d, ","]);
    const hText = core.ccall("tarvello_right_ascension_text", "string", ["number"], [h]);
    const eText = core.ccall("tarvello_equation_of_time_text", "string", ["number", "number", "number"], [year, month, day]);
    if (dText !== declinationText || hText !== ascensionText || eText !== equationText) {
      if (textDiffers++ < 10) {
        console.log(`${date}: module "${dText}" "${hText}" "${eText}", native "${declinationText}" "${ascensionText}" "${equationText}"`);
      }
    }
    for (const [mine, theirs, limit] of [[d, Number(declination), DeclinationLimit], [h, Number(hours), HoursLimit]]) {
      const u = ulps(mine, theirs);
      if (u > worst) {
        worst = u;
      }
      if (u > 4n) {
        ++beyond4;
      }
      const apart = Math.abs(mine - theirs);
      farthest = Math.max(farthest, apart / limit);
      if (!(apart <= limit)) {
        throw new Error(`${date}: ${mine} against ${theirs}, ${apart} apart`);
      }
    }
    ++rows;
  }
  console.log(`${rows} dates; texts differing: ${textDiffers}; numbers at most ${worst} ulp apart, ` +
    `${beyond4} more than 4 ulp, the farthest at ${(farthest * 100).toFixed(0)} % of the limit`);
  if (rows !== 3652059 || textDiffers > 0) {
    process.exit(1);
  }
}

main().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exit(1);
});
