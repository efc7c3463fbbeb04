#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The precise model's cost per date against its peers, side by side on the
# same moments in one run: skyfield's apparent place of date over JPL's
# DE405 (tests/sky/de405.py) and astropy's get_sun(...).transform_to(TETE),
# both vectorised, on one CPU, called as their users call them: in batches
# of 1,000 moments (and, beside it, in one call over all). Four shapes inside DE405's years
# (1960-2059): daily rows, --step 7, --step 30, and 10,000 dates given alone
# in random order. The table is timed on one CPU and on all the threads it
# uses. Then the whole range 0001-9999 on all threads.
#   bench/precise_vs_peers.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
install_missing "${packages[@]}" python3-astropy util-linux >&2
build_preset bench >&2
table="$root/build/bench/table/tarvello-table"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now() { date +%s.%N; }
# Seconds a command takes, the best of three runs.
best_of_three() {
  local best= start took
  for _ in 1 2 3; do
    start=$(now)
    "$@" >/dev/null
    took=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.6f", b - a }')
    best=$(awk -v a="$took" -v b="${best:-$took}" 'BEGIN { print (a < b ? a : b) }')
  done
  echo "$best"
}
# Microseconds a date for a command run over n dates, the best of three.
per_date() {
  local n=$1
  shift
  awk -v t="$(best_of_three "$@")" -v n="$n" 'BEGIN { printf "%.1f", t / n * 1e6 }'
}
# A peer's cost a date, on one CPU, for the Julian days (TT) in a file, as
# its users call it: in batches of BATCH moments (1000), or in one call over
# them all (BATCH 0); the best of three runs.
peer_per_date() {
  taskset -c 0 /usr/bin/python3 - "$1" "$2" "$root/tests/sky" "${3:-1000}" <<'PYTHON'
import sys, time
import numpy as np
peer, moments, sky, batch = sys.argv[1:]
batch = int(batch)
jd = np.loadtxt(moments)
if peer == "skyfield":
    sys.path.insert(0, sky)
    from de405 import load_de405
    from skyfield.api import load
    eph = load_de405()
    ts = load.timescale(builtin=True)
    earth, sun = eph["earth"], eph["sun"]
    def place(days):
        earth.at(ts.tt_jd(days)).observe(sun).apparent().radec(epoch="date")
else:
    from astropy.utils import iers
    iers.conf.auto_download = False
    from astropy.coordinates import TETE, get_sun
    from astropy.time import Time
    def place(days):
        times = Time(days, format="jd", scale="tt")
        get_sun(times).transform_to(TETE(obstime=times))
place(jd[:10])  # imports and caches warm
batches = [jd] if batch == 0 else [jd[i:i + batch] for i in range(0, len(jd), batch)]
best = float("inf")
for _ in range(3):
    start = time.perf_counter()
    for part in batches:
        place(part)
    best = min(best, time.perf_counter() - start)
print("%.1f" % (best / len(jd) * 1e6))
PYTHON
}

# Each shape: its name, its count of dates, and the table's date arguments;
# the same moments as Julian days for the peers.
/usr/bin/python3 - "$work" <<'PYTHON'
import datetime, random, sys
work = sys.argv[1]
def jd(d): return d.toordinal() + 1721424.5
def write(name, days):
    with open(f"{work}/{name}.jd", "w") as f:
        f.write("\n".join("%.1f" % jd(d) for d in days))
start = datetime.date(1960, 1, 1)
write("daily", [start + datetime.timedelta(days=i) for i in range(20000)])
write("step7", [start + datetime.timedelta(days=7 * i) for i in range(5000)])
write("step30", [start + datetime.timedelta(days=30 * i) for i in range(1200)])
random.seed(1)
first, last = datetime.date(1960, 1, 1).toordinal(), datetime.date(2059, 12, 31).toordinal()
scattered = [datetime.date.fromordinal(random.randint(first, last)) for _ in range(10000)]
write("scattered", scattered)
with open(f"{work}/scattered.dates", "w") as f:
    f.write("".join(d.isoformat() + "\n" for d in scattered))
PYTHON
# Each range ends on its last row: 20,000 rows are 20,000 dates.
last_of() { /usr/bin/python3 -c 'import datetime, sys; print(datetime.date(1960, 1, 1) + datetime.timedelta(days=int(sys.argv[1]) * (int(sys.argv[2]) - 1)))' "$1" "$2"; }
shapes=(
  "daily rows|20000|--from 1960-01-01 --to $(last_of 1 20000)"
  "--step 7|5000|--step 7 --from 1960-01-01 --to $(last_of 7 5000)"
  "--step 30|1200|--step 30 --from 1960-01-01 --to $(last_of 30 1200)"
  "10,000 dates alone|10000|--dates $work/scattered.dates"
)
files=(daily step7 step30 scattered)
# What every run pays before its first row: the process and its libraries
# (Qt Core above all), measured on one date.
startup=$(best_of_three "$table" --model precise --time-scale tt --format tsv 2024-01-01)
printf 'per date, us; the peers on one CPU, in batches of 1,000 (in one call in brackets); %s threads here\n' "$(nproc)"
printf 'the table is timed as a whole process; "rows alone" takes off its start-up, %.1f ms (one date)\n' \
  "$(awk -v t="$startup" 'BEGIN { print t * 1e3 }')"
printf '%-20s %9s %12s %11s %18s %18s %12s %12s %12s\n' "" "one CPU" "all threads" "rows alone" \
  "skyfield" "astropy" "one/skyfield" "all/skyfield" "rows/skyfield"
for i in "${!shapes[@]}"; do
  IFS='|' read -r name count args <<<"${shapes[$i]}"
  # shellcheck disable=SC2086 # the arguments are words
  one=$(per_date "$count" taskset -c 0 "$table" --model precise --time-scale tt --format tsv $args)
  # shellcheck disable=SC2086
  all_s=$(best_of_three "$table" --model precise --time-scale tt --format tsv $args)
  all=$(awk -v t="$all_s" -v n="$count" 'BEGIN { printf "%.1f", t / n * 1e6 }')
  rows=$(awk -v t="$all_s" -v s="$startup" -v n="$count" 'BEGIN { printf "%.1f", (t - s) / n * 1e6 }')
  sky=$(peer_per_date skyfield "$work/${files[$i]}.jd")
  sky_one=$(peer_per_date skyfield "$work/${files[$i]}.jd" 0)
  astro=$(peer_per_date astropy "$work/${files[$i]}.jd")
  astro_one=$(peer_per_date astropy "$work/${files[$i]}.jd" 0)
  printf '%-20s %9s %12s %11s %18s %18s %12s %12s %12s\n' "$name" "$one" "$all" "$rows" \
    "$sky ($sky_one)" "$astro ($astro_one)" \
    "$(awk -v a="$one" -v b="$sky" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v a="$all" -v b="$sky" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v a="$rows" -v b="$sky" 'BEGIN { printf "%.2f", a / b }')"
done

start=$(now)
"$table" --model precise --format csv --from 0001-01-01 --to 9999-12-31 >/dev/null
printf 'the whole range 0001-9999, --model precise, all threads: %.1f s\n' \
  "$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')"
