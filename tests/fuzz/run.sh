#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Fuzzes the table program's argument and date parser, and its reader of
# dates files, for a set time.
#   tests/fuzz/run.sh [SECONDS]     (default 60)
# A crash it finds is kept in build/fuzz/findings.
# Needs clang (Debian packages clang and libclang-rt-dev).
set -euo pipefail
seconds=${1:-60}
if ! command -v clang++ >/dev/null; then
  echo "tests/fuzz/run.sh: clang++ is needed (apt-get install clang libclang-rt-dev)" >&2
  exit 1
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTARVELLO_BUILD_FUZZ=ON -DTARVELLO_BUILD_GUI=OFF \
  -DTARVELLO_BUILD_TESTS=OFF
cmake --build "$build" --target args_fuzz
corpus="$build/corpus"
mkdir -p "$corpus"
printf '2024-03-22' > "$corpus/date"
printf '1899-12-29T06:00:00' > "$corpus/time"
printf -- '--from\0002024-01-01\000--to\0002024-12-31\000--step\0007' > "$corpus/range"
printf -- '--year\0002024\000--format\000tsv\000--decimal-separator\000,' > "$corpus/year"
printf -- '--dates\000-\000--step\0001\000-h' > "$corpus/dates"
printf '\357\273\2772024-06-21\r\n\n 2024-06-22T12:00 \n' > "$corpus/file"
printf -- '--columns\000date,declination_deg\000--seasons\0002024' > "$corpus/columns"
# What it finds goes beside the corpus, never into the folder it runs from.
findings="$build/findings"
mkdir -p "$findings"
"$build/tests/fuzz/args_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$findings/" "$corpus"
