#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The precise model's cost per date against astropy's vectorised
# get_sun(...).transform_to(TETE), side by side on the same 20,000 days, both
# on one CPU; then the whole range 0001-9999 with --model precise on all the
# threads the table uses.
#   bench/precise_vs_astropy.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
install_missing "${packages[@]}" python3-astropy util-linux
build_preset bench >&2
table="$root/build/bench/table/tarvello-table"
now() { date +%s.%N; }

# One CPU: the table then makes its rows on one thread.
start=$(now)
taskset -c 0 "$table" --model precise --time-scale tt --format tsv --from 2000-01-01 --to 2054-10-04 >/dev/null
ours=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print (b - a) / 20000 * 1e6 }')

theirs=$(taskset -c 0 /usr/bin/python3 - <<'PYTHON'
import time
from astropy.utils import iers
iers.conf.auto_download = False
from astropy.coordinates import TETE, get_sun
from astropy.time import Time
import numpy as np
times = Time(2451544.5 + np.arange(20000), format="jd", scale="tt")
get_sun(times[:10]).transform_to(TETE(obstime=times[:10]))  # imports and caches warm
start = time.perf_counter()
get_sun(times).transform_to(TETE(obstime=times))
print((time.perf_counter() - start) / 20000 * 1e6)
PYTHON
)
printf 'one CPU, per date: tarvello-table %.1f us, astropy %.1f us: %.3f of astropy'"'"'s cost\n' \
  "$ours" "$theirs" "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { print a / b }')"

start=$(now)
"$table" --model precise --format csv --from 0001-01-01 --to 9999-12-31 >/dev/null
printf 'the whole range 0001-9999, --model precise, all threads: %.1f s\n' \
  "$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')"
