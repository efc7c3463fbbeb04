#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
"""The precise model against JPL's DE405, through skyfield.

TT rows of tarvello-table --model precise over 1960-2050 against
skyfield's apparent place of date over DE405 (light time, deflection by the
Sun's neighbours, aberration, IAU 2006/2000A precession-nutation), which
shares no code and no Earth series with ours.

UT rows over 1990-2025 against skyfield's place for the same UT1 dates with
its own measured ΔT (the IERS's, as ours), and light time alone: the shift
it makes, our place with and without its
step (PLACES, the full chain) against skyfield's apparent direction and its
direction of the Sun where it is at the moment, both of date.

    against_de405.py TARVELLO-TABLE PLACES [--step DAYS]
"""
import argparse
import subprocess
import sys

import numpy as np
from skyfield.api import load

from de405 import load_de405

MAS_PER_DEGREE = 3.6e6
# Measured here on every day of 1960-2050 at 0h TT: 7.78 mas in declination
# (2021-11-08) and 14.22 mas in right ascension times cos δ (2003-02-16),
# nearly all epv00's Earth, off DE405's by up to 11 km. The limits stand a
# tenth above.
DECLINATION_LIMIT_MAS = 8.6
ASCENSION_LIMIT_MAS = 15.7
# Light time moves the Sun by up to 11.05 mas (it moves about the barycentre
# in the 8.3 minutes its light takes). Ours and DE405's shifts, measured on
# every day of 1960-2050, agree within 0.0005 mas; the limit is 0.01 mas.
LIGHT_TIME_LIMIT_MAS = 0.01
# UT rows of 1990-2025 at 0h UT1, measured every 2 days: within 7.81 mas in
# declination and 14.15 mas times cos δ in right ascension, as the TT rows
# (ΔT adds nearly nothing, the two series being the IERS's). The limits
# stand a tenth above.
UT_DECLINATION_LIMIT_MAS = 8.6
UT_ASCENSION_LIMIT_MAS = 15.6


def ours(table, first, last, step, scale="tt"):
    out = subprocess.run([table, "--model", "precise", "--time-scale", scale, "--format", "tsv",
                          "--step", str(step), "--from", first, "--to", last],
                         check=True, capture_output=True, text=True).stdout.splitlines()[1:]
    rows = [line.split("\t") for line in out]
    return [r[0] for r in rows], np.array([[float(r[1]), float(r[2])] for r in rows])


def skyfields(dates, scale="tt"):
    eph = load_de405()
    ts = load.timescale(builtin=True)
    years, months, days = zip(*(map(int, d.split("-")) for d in dates))
    t = (ts.tt if scale == "tt" else ts.ut1)(np.array(years), np.array(months), np.array(days))
    ra, dec, _ = eph["earth"].at(t).observe(eph["sun"]).apparent().radec(epoch="date")
    return np.column_stack([dec.degrees, ra.hours])


def differences(mine, theirs):
    """Declination and right ascension times cos δ, in mas."""
    ddec = (mine[:, 0] - theirs[:, 0]) * MAS_PER_DEGREE
    dra = (mine[:, 1] - theirs[:, 1] + 12.0) % 24.0 - 12.0
    dra = dra * 15.0 * MAS_PER_DEGREE * np.cos(np.radians(theirs[:, 0]))
    return ddec, dra


def radec_of_date(t, vector):
    """Declination (degrees) and right ascension (hours) of ICRS vectors
    (3, n), referred to the true equator and equinox of date."""
    x, y, z = np.einsum("ij...,j...->i...", t.M, vector)
    return np.column_stack([np.degrees(np.arctan2(z, np.hypot(x, y))),
                            np.degrees(np.arctan2(y, x)) / 15.0 % 24.0])


def light_time(places, step):
    """The largest difference between our light-time shift and DE405's,
    in mas, and the largest shift."""
    eph = load_de405()
    ts = load.timescale(builtin=True)
    jd = np.arange(2436934.5, 2470171.5, step)  # 1960-01-01 to 2050-12-31, TT
    out = subprocess.run([places], input="\n".join("%.1f" % d for d in jd), check=True,
                         capture_output=True, text=True).stdout.split()
    mine = np.array(out, dtype=float).reshape(-1, 4)
    ours_dec, ours_ra = differences(mine[:, :2], mine[:, 2:])
    t = ts.tt_jd(jd)
    earth = eph["earth"].at(t)
    seen = earth.observe(eph["sun"]).position.au
    now = eph["sun"].at(t).position.au - earth.position.au
    theirs_dec, theirs_ra = differences(radec_of_date(t, seen), radec_of_date(t, now))
    apart = np.hypot(ours_dec - theirs_dec, ours_ra - theirs_ra)
    return apart.max(), np.hypot(theirs_dec, theirs_ra).max()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("table")
    parser.add_argument("places")
    parser.add_argument("--step", type=int, default=2)
    args = parser.parse_args()
    apart, shift = light_time(args.places, 30)
    print(f"light time shifts the Sun by up to {shift:.2f} mas; ours and DE405's agree "
          f"within {apart:.4f} mas")
    light_ok = apart <= LIGHT_TIME_LIMIT_MAS
    if not light_ok:
        print(f"FAIL: the light-time limit is {LIGHT_TIME_LIMIT_MAS} mas")
    dates, mine = ours(args.table, "1960-01-01", "2050-12-31", args.step)
    theirs = skyfields(dates)
    ddec, dra = differences(mine, theirs)
    worst_dec, worst_ra = np.argmax(np.abs(ddec)), np.argmax(np.abs(dra))
    print(f"{len(dates)} TT rows of 1960-2050 against skyfield over DE405: "
          f"declination within {abs(ddec[worst_dec]):.2f} mas ({dates[worst_dec]}), "
          f"right ascension within {abs(dra[worst_ra]):.2f} mas times cos δ ({dates[worst_ra]})")
    ok = abs(ddec[worst_dec]) <= DECLINATION_LIMIT_MAS and abs(dra[worst_ra]) <= ASCENSION_LIMIT_MAS
    if not ok:
        print(f"FAIL: the limits are {DECLINATION_LIMIT_MAS} and {ASCENSION_LIMIT_MAS} mas")
    dates, mine = ours(args.table, "1990-01-01", "2025-12-31", args.step, "ut")
    ddec, dra = differences(mine, skyfields(dates, "ut1"))
    worst_dec, worst_ra = np.argmax(np.abs(ddec)), np.argmax(np.abs(dra))
    print(f"{len(dates)} UT rows of 1990-2025 against skyfield with its measured ΔT: "
          f"declination within {abs(ddec[worst_dec]):.2f} mas ({dates[worst_dec]}), "
          f"right ascension within {abs(dra[worst_ra]):.2f} mas times cos δ ({dates[worst_ra]})")
    ut_ok = abs(ddec[worst_dec]) <= UT_DECLINATION_LIMIT_MAS and abs(dra[worst_ra]) <= UT_ASCENSION_LIMIT_MAS
    if not ut_ok:
        print(f"FAIL: the UT limits are {UT_DECLINATION_LIMIT_MAS} and {UT_ASCENSION_LIMIT_MAS} mas")
    ok = ok and ut_ok
    sys.exit(0 if ok and light_ok else 1)


if __name__ == "__main__":
    main()
