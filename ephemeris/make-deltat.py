#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
"""Writes deltatobserved.inc: ΔT as it was measured, from two published
series, as Debian's python3-skyfield carries them (its data files
delta_t.npz and iers.npz):

- 720 BC to 1962: the cubic splines of Morrison, Stephenson, Hohenkerk and
  Zawilski, "Addendum 2020 to 'Measurement of the Earth's rotation: 720 BC
  to AD 2015'", Proc. R. Soc. A 477 (2021), Table S15;
- from 1973 on: ΔT = TT - UT1 of the IERS's Earth orientation series
  (TT - TAI = 32.184 s, the leap seconds, and UT1 - UTC), one value at the
  start of each month, to the last the file holds;

and, between them, 1962 to 1973, where the splines smooth ΔT by up to
0.64 s, the IERS's own measured values as Debian's python3-astropy carries
them: UT1 - UTC of its IERS-B series (from 1962) and UTC's offsets from TAI
of those years, one value at the start of each month.

    /usr/bin/python3 ephemeris/make-deltat.py > ephemeris/deltatobserved.inc
"""
import datetime
import os

import numpy as np
import skyfield

data = os.path.join(os.path.dirname(skyfield.__file__), "data")
splines = np.load(os.path.join(data, "delta_t.npz"))["Table-S15.2020.txt"]
iers = np.load(os.path.join(data, "iers.npz"))
tt = iers["tt_jd_minus_arange"] + np.arange(len(iers["tt_jd_minus_arange"]))
delta_t = iers["delta_t_1e7"] / 1e7


def decimal_year(jd):
    # Gregorian years of 365.2425 days from J2000, as deltat.cpp counts them.
    return 2000.0 + (jd - 2451545.0) / 365.2425


# The months of the IERS series, each at its first day (0h TT).
first = datetime.date.fromordinal(int(tt[0] - 1721424.5) + 1).replace(day=1)
months = []
day = first.replace(month=first.month % 12 + 1, year=first.year + first.month // 12)
while day.toordinal() + 1721424.5 <= tt[-1]:
    jd = day.toordinal() + 1721424.5
    months.append((decimal_year(jd), float(np.interp(jd, tt, delta_t))))
    day = day.replace(month=day.month % 12 + 1, year=day.year + day.month // 12)


def astropy_months(before_jd):
    """ΔT at the start of each month from 1962-02, before before_jd."""
    import warnings

    from astropy.utils import iers as astropy_iers

    astropy_iers.conf.auto_download = False
    from astropy.time import Time

    table = astropy_iers.IERS_B.open()
    found = []
    day = datetime.date(1962, 2, 1)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        while day.toordinal() + 1721424.5 < before_jd:
            # At 0h UTC, where the series has its values, not 0h TT, which
            # falls before a step or a leap second of UTC made at midnight,
            # across which UT1 - UTC would be interpolated; ΔT moves a few
            # milliseconds a day, and the instant is given in TT.
            utc = Time(day.toordinal() + 1721424.5, format="jd", scale="utc")
            t = utc.tt
            tt_minus_utc = ((t.jd1 - utc.jd1) + (t.jd2 - utc.jd2)) * 86400.0
            ut1_minus_utc = utc.get_delta_ut1_utc(iers_table=table).to_value("s")
            found.append((decimal_year(t.jd1 + t.jd2), tt_minus_utc - ut1_minus_utc))
            day = day.replace(month=day.month % 12 + 1, year=day.year + day.month // 12)
    return found


first_iers_jd = (datetime.date.fromordinal(int(round(
    (months[0][0] - 2000.0) * 365.2425 + 2451545.0 - 1721424.5)))).toordinal() + 1721424.5
months = astropy_months(first_iers_jd) + months
start = months[0][0]

# (Split, so that the licence tools read this file's own lines only.)
print("// SPDX-" "FileCopyrightText: 2026 Tarvello developers")
print("// SPDX-" "License-Identifier: MIT")
print("// Written by make-deltat.py: ΔT as it was measured (see there for the")
print("// sources). Do not edit.")
print("")
print("// Morrison, Stephenson, Hohenkerk and Zawilski (2021), Table S15: from")
print("// year to year, ΔT = a0 + a1·t + a2·t² + a3·t³ seconds, t going from 0")
print("// to 1 between them; up to the first month measured (1962-02).")
print("constexpr SplineSegment ObservedSplines[] = {")
for x0, x1, a3, a2, a1, a0 in splines.T:
    if x0 >= start:
        break
    print(f"    {{{x0:.1f}, {x1:.1f}, {a0!r}, {a1!r}, {a2!r}, {a3!r}}},")
print("};")
print("")
print("// The IERS's measured ΔT: decimal year, ΔT (s), at the start of each")
print("// month (to 1973-01 from astropy's IERS-B, after it the series above).")
print(f"// From {months[0][0]:.4f} to {months[-1][0]:.4f}.")
print("constexpr ObservedMonth ObservedMonths[] = {")
for year, seconds in months:
    print(f"    {{{year:.6f}, {seconds:.4f}}},")
print("};")
