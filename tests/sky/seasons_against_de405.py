#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
"""The seasons of the precise model against skyfield over JPL's DE405.

skyfield's almanac finds the moments when the Sun's apparent geocentric
ecliptic longitude of date is a multiple of 90 degrees, from DE405; the
precise model finds the same from ERFA. Every season of 1960-2050, in TT:
prints the largest difference in seconds and fails past the limit below;
then checks that the table's rounded instants are the unrounded ones to
the second.

    seasons_against_de405.py TARVELLO-TABLE SKY-SEASONS
"""
import datetime
import subprocess
import sys

import numpy as np
from skyfield import almanac
from skyfield.api import load

from de405 import load_de405

FIRST, LAST = 1960, 2050
# The largest difference measured, with a tenth above it: the goal is a
# second; epv00's Earth, some 15 mas from DE405's, is 0.4 s of the Sun's
# motion.
LIMIT_S = 0.36
SECONDS_PER_DAY = 86400.0


def ours(helper):
    out = subprocess.run([helper, str(FIRST), str(LAST)], check=True, capture_output=True,
                         text=True).stdout.split()
    values = np.array(out, dtype=float).reshape(-1, 3)
    return values[:, 0].astype(int), values[:, 1], values[:, 2]


def skyfields():
    eph = load_de405()
    ts = load.timescale(builtin=True)
    t, seasons = almanac.find_discrete(ts.tt(FIRST, 1, 1), ts.tt(LAST + 1, 1, 1),
                                       almanac.seasons(eph))
    return seasons, t.tt


def table_rows(table):
    out = subprocess.run([table, "--seasons", f"{FIRST}:{LAST}", "--format", "tsv"], check=True,
                         capture_output=True, text=True).stdout.splitlines()
    return [line.split("\t") for line in out[1:]]


def main():
    table, helper = sys.argv[1:3]
    kinds, tt, ut = ours(helper)
    their_kinds, their_tt = skyfields()
    failed = False
    if len(kinds) != len(their_kinds) or np.any(kinds != their_kinds):
        print(f"FAIL: {len(kinds)} seasons here, {len(their_kinds)} in skyfield, or not in step")
        return 1
    difference = (tt - their_tt) * SECONDS_PER_DAY
    worst = int(np.argmax(np.abs(difference)))
    print(f"{len(tt)} seasons of {FIRST}-{LAST} in TT: largest difference {abs(difference[worst]):.3f} s "
          f"(season {kinds[worst]} of {FIRST + worst // 4}), RMS {np.sqrt(np.mean(difference ** 2)):.3f} s")
    if abs(difference[worst]) > LIMIT_S:
        print(f"FAIL: want within {LIMIT_S} s, got {abs(difference[worst]):.3f} s")
        failed = True
    # The table's instants are these, rounded to the second.
    rows = table_rows(table)
    names = ["march_equinox", "june_solstice", "september_equinox", "december_solstice"]
    origin = datetime.datetime(1899, 12, 30)
    wrong = 0
    def text(seconds):
        return (origin + datetime.timedelta(seconds=seconds)).strftime("%Y-%m-%dT%H:%M:%S")

    for i, row in enumerate(rows):
        want = [names[kinds[i]]]
        # Either second where the instant is within a millisecond of the
        # half between them: the helper and the table reckon UT from TT
        # apart by some microseconds.
        either = [names[kinds[i]]]
        for jd in (ut[i], tt[i]):
            exact = (jd - 2415018.5) * SECONDS_PER_DAY
            want.append(text(round(exact)))
            near_half = abs(exact - np.floor(exact) - 0.5) < 1e-3
            either.append(text(round(exact) + (1 if round(exact) < exact else -1))
                          if near_half else want[-1])
        if row != want and row != either:
            wrong += 1
            if wrong <= 3:
                print(f"FAIL: row {i + 1}: want {want}, got {row}")
    if len(rows) != len(kinds) or wrong:
        print(f"FAIL: {wrong} of {len(rows)} rows differ ({len(kinds)} seasons)")
        failed = True
    print(f"{len(rows)} rows of the table: the instants above, rounded to the second")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
