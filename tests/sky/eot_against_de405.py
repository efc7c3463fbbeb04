#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
"""The equation of time of tarvello-table against skyfield over JPL's DE405.

Both models' daily rows at 0 h UT over 1960-2050 against skyfield's
equation of time there (Greenwich apparent sidereal time less the Sun's
apparent right ascension of date, plus 12 h, less UT1), then the compact
series of the default model against the precise model by century over
0001-9999. Prints the largest differences, in seconds, and fails when they
pass the limits below.

    eot_against_de405.py TARVELLO-TABLE [--by-century]
"""
import subprocess
import sys

import numpy as np
from skyfield.api import load

from de405 import load_de405

# The largest differences measured, in seconds, with a tenth above them as
# the limits: the precise model's where ΔT is measured (to 2023), where its
# place is within 15 mas of DE405's, a thousandth of a second of time, but
# over 1962-1973, where skyfield's ΔT is the smoothed splines and ours the
# IERS's measured values, up to 0.64 s apart, and the Sun moves 0.003 s of
# right ascension for each second of ΔT (0.0024 s, 1965-12-28); after 2023,
# where the two programs' ΔT forecasts part by seconds; and the compact
# series'.
PRECISE_MEASURED_LIMIT_S = 0.0027
PRECISE_FORECAST_LIMIT_S = 0.0112
COMPACT_LIMIT_S = 4.3


def ours(table, model, first, last):
    out = subprocess.run([table, "--model", model, "--format", "tsv",
                          "--columns", "date,equation_of_time_min", "--from", first, "--to", last],
                         check=True, capture_output=True, text=True).stdout.splitlines()[1:]
    rows = [line.split("\t") for line in out]
    return [r[0] for r in rows], np.array([float(r[1]) for r in rows])


def skyfields(dates):
    eph = load_de405()
    ts = load.timescale(builtin=True)
    years, months, days = (np.array(v) for v in zip(*(map(int, d.split("-")) for d in dates)))
    t = ts.ut1(years, months, days)
    ra, _, _ = eph["earth"].at(t).observe(eph["sun"]).apparent().radec(epoch="date")
    # 0 h UT1 each: no hours of the day to take away.
    return ((t.gast - ra.hours + 24.0) % 24.0 - 12.0) * 60.0


def main():
    table = sys.argv[1]
    dates, precise = ours(table, "precise", "1960-01-01", "2050-12-31")
    _, compact = ours(table, "closed-form", "1960-01-01", "2050-12-31")
    theirs = skyfields(dates)
    failed = False
    measured = np.array([d < "2024" for d in dates])
    everywhere = np.ones(len(dates), dtype=bool)
    for name, mine, part, limit in [
            ("precise, 1960-2023", precise, measured, PRECISE_MEASURED_LIMIT_S),
            ("precise, 2024-2050", precise, ~measured, PRECISE_FORECAST_LIMIT_S),
            ("compact series, 1960-2050", compact, everywhere, COMPACT_LIMIT_S)]:
        seconds = np.abs(mine - theirs)[part] * 60.0
        chosen = np.array(dates)[part]
        worst = int(np.argmax(seconds))
        print("%s against DE405 (%d days): largest %.4f s (%s), RMS %.4f s; limit %.4f s"
              % (name, len(chosen), seconds[worst], chosen[worst], np.sqrt(np.mean(seconds ** 2)),
                 limit))
        failed |= seconds[worst] > limit
    if "--by-century" in sys.argv:
        dates, precise = ours(table, "precise", "0001-01-01", "9999-12-31")
        _, compact = ours(table, "closed-form", "0001-01-01", "9999-12-31")
        years = np.array([int(d[:4]) for d in dates])
        seconds = np.abs(compact - precise) * 60.0
        print("| years | largest | RMS |\n|---|---|---|")
        for first in range(1, 10000, 100):
            part = seconds[(years >= first) & (years < first + 100)]
            print("| %04d-%04d | %.1f s | %.1f s |" % (first, min(first + 99, 9999), part.max(),
                                                    np.sqrt(np.mean(part ** 2))))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
