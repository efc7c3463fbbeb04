#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# tarvello-table.exe as Windows runs it, under Wine: csv's CR LF kept in a
# file, UTF-8 bytes in a pipe, the degree sign on a console, a closed pipe
# ended quietly, today's date from the local clock.
#   windows_table_check.sh EMULATOR... TARVELLO-TABLE.EXE
set -uo pipefail
table=${*: -1}
run=("${@:1:$#-1}" "$table")
source "$(dirname "$0")/checks.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# csv in a file: every line ends in CR LF, never CR CR LF.
"${run[@]}" --format csv --from 2024-06-20 --to 2024-06-22 >"$scratch/table.csv" 2>"$scratch/err"
# The header: the columns as --help lists them, the program's own list.
columns=$("${run[@]}" --help | tr -d '\r' | sed -n '/^Columns:/,/\.$/p' | tr '\n' ' ' |
  sed 's/^Columns: *//; s/\. *$//; s/, */,/g; s/ *$//')
want="$columns"$'\r\n2024-06-20,'
[ "$(head -c ${#want} "$scratch/table.csv")" = "$want" ] || fail "csv header: $(head -c 120 "$scratch/table.csv" | od -c | head -3)"
[ "$(grep -c $'\r$' "$scratch/table.csv")" = 4 ] || fail "csv: not 4 lines ending in CR LF"
grep -q $'\r\r' "$scratch/table.csv" && fail "csv: CR CR LF"

# tsv in a pipe: the texts in UTF-8 (the degree sign is C2 B0).
line=$("${run[@]}" --format tsv 2024-06-21 | tail -n 1 | od -An -tx1 | tr -d ' \n')
[[ $line == *"c2b0"* ]] || fail "tsv in a pipe: no UTF-8 degree sign: $line"

# On a console (Wine makes one of a terminal): the degree sign shown as such.
shown=$(LC_ALL=C.UTF-8 script -qec "$(printf '%q ' "${run[@]}") --format tsv 2024-06-21" /dev/null)
[[ $shown == *$'\u00B0'* ]] || fail "console: no degree sign in: $shown"

# A closed pipe: a quiet end, with the status a Unix shell gives it.
"${run[@]}" --format csv --from 0001-01-01 --to 9999-12-31 2>"$scratch/err" | head -c 100 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" = 141 ] || fail "closed pipe: status $status"
[ -s "$scratch/err" ] && fail "closed pipe: said $(cat "$scratch/err")"

# An argument outside the ANSI code page's reach arrives whole, as UTF-8.
line=$("${run[@]}" --format tsv --decimal-separator $'\u00E9' 2024-06-21 | tail -n 1)
[[ $line == *$'23\u00E945 \u00B0'* ]] || fail "--decimal-separator é: $line"

# No date: today's, from the local clock (unless midnight passed meanwhile).
before=$(date +%F)
today=$("${run[@]}" --format tsv | tail -n 1 | cut -f 1)
[ "$today" = "$before" ] || [ "$today" = "$(date +%F)" ] || fail "today: $today, the clock says $before"

finish
