#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Writes precise.tsv beside this script: the Sun's apparent place of date
# (astropy's get_sun transformed to TETE, the true equator and equinox) at
# 0h TT on about 300 days of 1000-3000, denser over 1900-2100. Needs Debian's
# python3-astropy; downloads nothing.
#   tests/golden/make-precise.py
import os

from astropy.utils import iers

iers.conf.auto_download = False
iers.conf.auto_max_age = None

from astropy.coordinates import TETE, get_sun  # noqa: E402
from astropy.time import Time  # noqa: E402

days = []
for year in range(1000, 3001, 10):  # every tenth year, on a day that moves through the year
    days.append("%04d-%02d-%02d" % (year, 1 + year % 12, 1 + year % 28))
for year in range(1900, 2101, 2):
    days.append("%04d-%02d-%02d" % (year, 1 + (year // 2) % 12, 1 + (year * 7) % 28))
days.append("1992-10-13")

path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "precise.tsv")
times = Time([d + "T00:00:00" for d in days], scale="tt")
place = get_sun(times).transform_to(TETE(obstime=times))
with open(path, "w") as out:
    out.write("# date (0h TT)\tright ascension (hours)\tdeclination (degrees), from astropy %s\n"
              % __import__("astropy").__version__)
    for d, ra, dec in zip(days, place.ra.hour, place.dec.degree):
        out.write("%s\t%.12f\t%.12f\n" % (d, ra, dec))
print("wrote %s: %d days" % (path, len(days)))
