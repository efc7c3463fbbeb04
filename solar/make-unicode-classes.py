#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Writes unicodeclasses.inc beside this script: the ranges of code points
# that are graphic characters (general categories L, N, P, S) or marks (M),
# from the Unicode database of the Python that runs it. Every code point in
# no range is of neither kind: a control, a format character, a separator,
# a surrogate, private use, a noncharacter or unassigned.
#   solar/make-unicode-classes.py
import os
import unicodedata


def kind(code_point):
    major = unicodedata.category(chr(code_point))[0]
    return {"L": "Graphic", "N": "Graphic", "P": "Graphic", "S": "Graphic", "M": "Mark"}.get(major)


ranges = []
for cp in range(0x110000):
    k = kind(cp)
    if k is None:
        continue
    if ranges and ranges[-1][1] == cp - 1 and ranges[-1][2] == k:
        ranges[-1][1] = cp
    else:
        ranges.append([cp, cp, k])

path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "unicodeclasses.inc")
with open(path, "w") as out:
    # Split so that licence tools do not read this line as the script's own.
    out.write("// SPDX-" "FileCopyrightText: 2026 Tarvello developers\n")
    out.write("// SPDX-" "License-Identifier: MIT\n")
    out.write("// Made by make-unicode-classes.py from Unicode %s; do not edit.\n"
              % unicodedata.unidata_version)
    out.write("// {first, last, kind}: the graphic characters and the marks, in order.\n")
    for first, last, k in ranges:
        out.write("{0x%X, 0x%X, CharacterKind::%s},\n" % (first, last, k))
print("wrote %s: %d ranges, Unicode %s" % (path, len(ranges), unicodedata.unidata_version))
