#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The precise model's cost per date against astropy's vectorised
# get_sun(...).transform_to(TETE), side by side on the same moments, in four
# shapes: daily rows, --step 7, --step 30, and 10,000 dates given alone in
# random order. The table is timed on one CPU and on all the threads it
# uses, astropy on one CPU. Then the whole range 0001-9999 on all threads.
#   bench/precise_vs_astropy.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
install_missing "${packages[@]}" python3-astropy util-linux >&2
build_preset bench >&2
table="$root/build/bench/table/tarvello-table"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now() { date +%s.%N; }
# Microseconds a date for a command run over n dates.
per_date() {
  local n=$1 start
  shift
  start=$(now)
  "$@" >/dev/null
  awk -v a="$start" -v b="$(now)" -v n="$n" 'BEGIN { printf "%.1f", (b - a) / n * 1e6 }'
}
# astropy's cost a date, on one CPU, for the Julian days (TT) in a file.
astropy_per_date() {
  taskset -c 0 /usr/bin/python3 - "$1" <<'PYTHON'
import sys, time
from astropy.utils import iers
iers.conf.auto_download = False
from astropy.coordinates import TETE, get_sun
from astropy.time import Time
import numpy as np
times = Time(np.loadtxt(sys.argv[1]), format="jd", scale="tt")
get_sun(times[:10]).transform_to(TETE(obstime=times[:10]))  # imports and caches warm
start = time.perf_counter()
get_sun(times).transform_to(TETE(obstime=times))
print("%.1f" % ((time.perf_counter() - start) / len(times) * 1e6))
PYTHON
}

# Each shape: its name, its count of dates, and the table's date arguments;
# the same moments as Julian days for astropy.
/usr/bin/python3 - "$work" <<'PYTHON'
import datetime, random, sys
work = sys.argv[1]
def jd(d): return d.toordinal() + 1721424.5
def write(name, days):
    with open(f"{work}/{name}.jd", "w") as f:
        f.write("\n".join("%.1f" % jd(d) for d in days))
start = datetime.date(2000, 1, 1)
write("daily", [start + datetime.timedelta(days=i) for i in range(20000)])
start = datetime.date(1700, 1, 1)
write("step7", [start + datetime.timedelta(days=7 * i) for i in range(20000)])
start = datetime.date(1500, 1, 1)
write("step30", [start + datetime.timedelta(days=30 * i) for i in range(10000)])
random.seed(1)
first, last = datetime.date(1000, 1, 1).toordinal(), datetime.date(2999, 12, 31).toordinal()
scattered = [datetime.date.fromordinal(random.randint(first, last)) for _ in range(10000)]
write("scattered", scattered)
with open(f"{work}/scattered.dates", "w") as f:
    f.write("".join(d.isoformat() + "\n" for d in scattered))
PYTHON
shapes=(
  "daily rows|20000|--from 2000-01-01 --to 2054-10-04"
  "--step 7|20000|--step 7 --from 1700-01-01 --to 2083-03-21"
  "--step 30|10000|--step 30 --from 1500-01-01 --to 2321-05-01"
  "10,000 dates alone|10000|--dates $work/scattered.dates"
)
files=(daily step7 step30 scattered)
printf '%-20s %12s %12s %10s %16s\n' "per date, us" "one CPU" "all threads" "astropy" "all / astropy"
for i in "${!shapes[@]}"; do
  IFS='|' read -r name count args <<<"${shapes[$i]}"
  # shellcheck disable=SC2086 # the arguments are words
  one=$(per_date "$count" taskset -c 0 "$table" --model precise --time-scale tt --format tsv $args)
  # shellcheck disable=SC2086
  all=$(per_date "$count" "$table" --model precise --time-scale tt --format tsv $args)
  theirs=$(astropy_per_date "$work/${files[$i]}.jd")
  printf '%-20s %12s %12s %10s %16s\n' "$name" "$one" "$all" "$theirs" \
    "$(awk -v a="$all" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')"
done

start=$(now)
"$table" --model precise --format csv --from 0001-01-01 --to 9999-12-31 >/dev/null
printf 'the whole range 0001-9999, --model precise, all threads: %.1f s\n' \
  "$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')"
