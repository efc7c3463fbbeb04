#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
"""Reads the files the Windows package ships and checks that each
third-party part found in one of them has its notice, naming that file, and
that no notice names a file the part is not in. The parts are found on
their own here, from the unstripped build's symbols and from the shipped
files' bytes (Qt's resources keep their names in UTF-16), not from how the
notices were made.

  windows_notices_check.py NM PACKAGE-FOLDER SHIPPED-LIST
"""
import re
import subprocess
import sys

# A symbol the unstripped file defines as code: the part, as its notice is
# titled (the start of the title).
SYMBOLS = [
    ("FT_Init_FreeType", "Freetype 2 2."),
    ("qt_ft_grays_raster", "Anti-aliasing rasterizer from FreeType 2"),
    ("hb_buffer_create", "HarfBuzz-NG"),
    ("png_create_read_struct", "LibPNG"),
    ("pcre2_compile_16", "PCRE2 10"),
    ("deflate_slow", "Data Compression Library (zlib)"),
    ("blake2b_init", "BLAKE2"),
    ("md_parse", "MD4C"),
    ("_ZL7siphashPKhyyy", "SipHash Algorithm"),
    ("WinMain", "Qt's Windows entry point"),
    ("__gdtoa", "MinGW-w64's gdtoa"),
    ("__mingw_pformat", "MinGW-w64's mingw_pformat"),
    ("getopt_long", "MinGW-w64's getopt_long"),
    ("eraEpv00", "ERFA"),
    ("_ZL23qt_preset_gradient_data", "WebGradients"),
]
SYMBOL_PREFIXES = [
    ("_ZN17double_conversion", "Efficient Binary-Decimal and Decimal-Binary Conversion"),
    ("_ZN12_GLOBAL__N_110fast_float", "fast_float"),
    ("_ZN12_GLOBAL__N_13ryu", "Ryu"),
]
# A symbol no shipped file may define: the part is left out of the build.
LEFT_OUT = [
    ("_ZL17mimetype_database", "freedesktop's MIME database (shared-mime-info, GPL-2.0-or-later)"),
]
# Bytes of the shipped file: the part.
DATA = [
    (b"\0Aacutesmall\0", "Adobe Glyph List For New Fonts"),
    (len("sRGB2014.icc").to_bytes(2, "big"), "sRGB2014.icc".encode("utf-16-be"),
     "sRGB color profile icc file"),
]
# The file itself.
FILES = {
    "libwinpthread-1.dll": "MinGW-w64's winpthreads",
    "libstdc++-6.dll": "GCC's runtime libraries",
    "libgcc_s_seh-1.dll": "GCC's runtime libraries",
}


def code_symbols(nm, path):
    """The code and data the file defines itself: a function imported from
    another DLL also has a symbol here (its import thunk), left out."""
    out = subprocess.run([nm, "--defined-only", path], capture_output=True, text=True, check=True)
    fields = [f for f in (line.split() for line in out.stdout.splitlines()) if len(f) == 3]
    imported = {f[2][len("__imp_"):] for f in fields if f[2].startswith("__imp_")}
    return {f[2] for f in fields if f[1] in "TtRrDd"} - imported


def found_in(nm, folder, name, unstripped):
    parts = set()
    symbols = code_symbols(nm, unstripped)
    for symbol, part in SYMBOLS:
        if symbol in symbols:
            parts.add(part)
    for prefix, part in SYMBOL_PREFIXES:
        if any(s.startswith(prefix) for s in symbols):
            parts.add(part)
    data = open(f"{folder}/{name}", "rb").read()
    for marker in DATA:
        if len(marker) == 2 and marker[0] in data:
            parts.add(marker[1])
        elif len(marker) == 3:
            length, text, part = marker
            at = data.find(text)
            while at >= 6:
                if data[at - 6:at - 4] == length:
                    parts.add(part)
                    break
                at = data.find(text, at + 1)
    base = name.rsplit("/", 1)[-1].lower()
    if base in FILES:
        parts.add(FILES[base])
    parts.add("MinGW-w64's C runtime start-up code")
    return parts


def main(nm, folder, shipped_list):
    text = open(f"{folder}/THIRD-PARTY-NOTICES.txt", encoding="utf-8-sig").read()
    # The summary: "  - TITLE (LICENCE): FILE, FILE"
    listed = {}
    failures_early = []
    for line in text.splitlines():
        match = re.match(r"  - (.*): (\S.*)$", line)
        if match:
            listed[match.group(1)] = [f.strip() for f in match.group(2).split(",")]
    # Each part's section: "TITLE" then "In: FILE, FILE", as in the summary.
    for title, files in re.findall(r"^=+\n(.+)\nIn: (.+)\n=+$", text.replace("\r\n", "\n"), re.M):
        summary = [t for t in listed if t.startswith(title + " (") or t == title]
        if not summary or listed[summary[0]] != [f.strip() for f in files.split(",")]:
            failures_early.append(f"the section {title!r} and the list above differ")
    failures = failures_early
    every_part = ({p for _, p in SYMBOLS} | {p for _, p in SYMBOL_PREFIXES}
                  | {m[-1] for m in DATA} | set(FILES.values())
                  | {"MinGW-w64's C runtime start-up code"})
    shipped = [line.split("=", 1) for line in open(shipped_list).read().splitlines() if line]
    found_anywhere = set()
    # A Debian copyright file's empty line, shown as written there.
    if any(line.strip() == "." for line in text.splitlines()):
        failures.append("the notices hold a line that is a lone \".\"")
    for name, unstripped in shipped:
        shown = name.replace("/", "\\")
        defined = code_symbols(nm, unstripped)
        for symbol, part in LEFT_OUT:
            if symbol in defined:
                failures.append(f"{shown} holds {part}, which the build leaves out")
        found = found_in(nm, folder, name, unstripped)
        found_anywhere |= found
        for part in sorted(every_part):
            entries = [t for t in listed if t.startswith(part)]
            said = any(shown in listed[t] for t in entries)
            if part in found and not entries:
                failures.append(f"{shown} holds {part}, which has no notice")
            elif part in found and not said:
                failures.append(f"{shown} holds {part}, whose notice does not name it")
            elif part not in found and said:
                failures.append(f"the notice of {part} names {shown}, which does not hold it")
    # The markers must find something: a table that matches nothing checks nothing.
    for part in ("Freetype 2 2.", "Adobe Glyph List For New Fonts", "sRGB color profile icc file",
                 "Qt's Windows entry point", "MinGW-w64's gdtoa", "ERFA", "WebGradients",
                 "fast_float", "Ryu"):
        if part not in found_anywhere:
            failures.append(f"no shipped file found holding {part}")
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print(f"all checks passed: {len(shipped)} files, {len(found_anywhere)} parts found in them")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
