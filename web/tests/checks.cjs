// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The plain checks of the page's tests that need no browser: each prints
// PASS or FAIL and what it checks; the last line counts them, and the
// process exits 1 after any failure.
"use strict";

function checker() {
  let checks = 0;
  let failures = 0;
  return {
    check(ok, what) {
      ++checks;
      console.log(`${ok ? "PASS" : "FAIL"}: ${what}`);
      failures += ok ? 0 : 1;
      return ok;
    },
    done() {
      console.log(`${checks - failures} passed, ${failures} failed`);
      process.exit(failures ? 1 : 0);
    },
  };
}

module.exports = { checker };
