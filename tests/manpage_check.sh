#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The man pages render without a warning, have NAME lines that lexgrog
# reads, and tarvello-table(1) names exactly the options of --help, and its
# columns in their order.
#   manpage_check.sh MAN_DIR TARVELLO_TABLE
set -uo pipefail
man_dir=$1
table=$2
status=0
for page in "$man_dir"/tarvello.1 "$man_dir"/tarvello-table.1; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "FAIL: $page renders with warnings:"
    echo "$warnings"
    status=1
  fi
  if ! lexgrog "$page" >/dev/null; then
    echo "FAIL: lexgrog finds no NAME line in $page"
    status=1
  fi
done
options() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }
from_help=$("$table" --help | options)
from_page=$(sed 's/\\-/-/g' "$man_dir/tarvello-table.1" | options)
if [ "$from_help" != "$from_page" ]; then
  echo "FAIL: the options of --help and of tarvello-table(1) differ:"
  diff <(echo "$from_help") <(echo "$from_page")
  status=1
fi
# The columns: those --columns takes by --help (the program's own list), and
# the entries of the page's COLUMNS section.
columns_help=$("$table" --help | sed -n '/ from: /,/(default: /p' | sed '$d' | tr '\n' ' ' |
  sed 's/.* from://; s/,/ /g' | tr -s ' ' '\n' | sed '/^$/d')
columns_page=$(sed -n '/^\.SH COLUMNS/,/^\.SH /p' "$man_dir/tarvello-table.1" | sed -n 's/^\.B //p' |
  sed 's/\\//g')
if [ -z "$columns_help" ] || [ "$columns_help" != "$columns_page" ]; then
  echo "FAIL: the columns of --help and of tarvello-table(1) differ:"
  diff <(echo "$columns_help") <(echo "$columns_page")
  status=1
fi
[ $status -eq 0 ] && echo "PASS: both man pages, $(echo "$from_help" | wc -l) options and $(echo "$columns_help" | wc -l) columns in agreement"
exit $status
