# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# What the shell checks share, sourced by each: every failure said on a line
# of its own and counted, and the end that says all passed, or exits with 1.
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# The end of a check; WORDS, when given, follow "all checks passed: ".
finish() {
  [ "$failures" = 0 ] && echo "all checks passed${1:+: $1}"
  exit $((failures > 0))
}
