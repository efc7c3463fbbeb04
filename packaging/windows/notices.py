#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
"""Writes THIRD-PARTY-NOTICES.txt for the Windows packages from what each
shipped file holds:

- the parts of Qt compiled into it: Qt's attribution files (as
  qtattributionsscanner reads them), each entry kept when the compiler read
  one of its files (a folder, a single file, or a list of files) for one of
  the Qt build's targets linked into the shipped file;
- the parts of Qt embedded in it by Qt's resource compiler, found by their
  names in the file (the resource tree keeps them in UTF-16);
- Qt's Windows entry point (WinMain), linked into a program from the
  EntryPointImplementation target;
- what MinGW-w64's runtime links in, found by the symbols of the unstripped
  file: its start-up code, gdtoa, mingw_pformat, getopt_long;
- ERFA where its functions are; winpthreads and GCC's runtime, which are
  DLLs of their own, with the parts GCC's runtime carries from elsewhere
  (fast_float, Ryu), found by their symbols.

A Qt source that was generated from a part's file (a table made from the
part's data, kept in Qt's tree) counts as that part's file.

Fails, writing nothing, when the Qt build's inputs and the Qt source tree do
not match, or when a shipped Qt file gets no Qt part at all.

  notices.py --attributions A.json --qt-source DIR --compiled-inputs X.gz
             --qt-version V --mingw-copyright F --gcc-copyright F
             --erfa-licence F --runtime-notices DIR --boost-licence F
             --nm NM --shipped-list LIST --output OUT
             [--qt-targets NAME=TARGET,TARGET... ...]

LIST: a line for each shipped file, NAME=UNSTRIPPED (its name in the package,
and the unstripped file it was made from); --qt-targets, the Qt build's
targets linked into a shipped file; DIR, the notices of GCC's runtime's
parts, as their sources give them (fast_float.txt, ryu.txt).
"""
import argparse
import gzip
import json
import os
import re
import subprocess
import sys
import textwrap

# A file that every Qt source tree has, and where it lies in it.
QT_LANDMARK = "src/corelib/global/qglobal.cpp"


# Qt's sources made from a part's file by a generator of Qt's, and that file.
GENERATED_FROM = {
    "src/gui/painting/webgradients.cpp": "util/gradientgen/webgradients.css",
}


def fail(message):
    sys.exit("notices.py: " + message)


def compiled_inputs(path):
    """Each Qt build target's inputs, as paths in the tree they were built in,
    and that tree: {target: set of paths relative to it}."""
    pattern = re.compile(r"/CMakeFiles/([^/]+)\.dir/")
    by_target, target, absolute = {}, None, []
    with gzip.open(path, "rt", encoding="utf-8", errors="replace") as deps:
        for line in deps:
            if not line.startswith(" "):
                match = pattern.search(line)
                target = match.group(1) if match else None
            elif target and line.strip():
                absolute.append((target, line.strip()))
    roots = {p[: -len(QT_LANDMARK) - 1] for _, p in absolute if p.endswith("/" + QT_LANDMARK)}
    if len(roots) != 1:
        fail(f"{path} names {len(roots)} Qt source trees (by {QT_LANDMARK}), not one")
    root = roots.pop() + "/"
    for target, p in absolute:
        if p.startswith(root):
            by_target.setdefault(target, set()).add(p[len(root):])
    return by_target


def entry_files(entry, source):
    """The part's folder, or its single file, and its listed files, relative
    to the source tree."""
    path = os.path.relpath(entry["Path"].rstrip("/"), source)
    if path.startswith(".."):
        fail(f"the attribution entry {entry['Name']!r} lies outside {source}")
    listed = [f.rstrip(",") for f in entry.get("Files", "").split()]
    return path, [path + "/" + f for f in listed]


SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".cxx", ".S", ".s", ".asm")


def compiled_into(entry, source, inputs):
    """Whether the compiler read one of the part's files. A header read is
    not enough where the part has sources of its own: headers of one part
    are read by the code of many."""
    path, listed = entry_files(entry, source)
    inputs = inputs | {GENERATED_FROM[i] for i in inputs if i in GENERATED_FROM}
    if listed:
        sources = [f for f in listed if f.endswith(SOURCE_SUFFIXES)]
        return any(f in inputs for f in (sources or listed))
    if path in inputs:
        return True
    under = [i for i in inputs if i.startswith(path + "/")]
    return any(i.endswith(SOURCE_SUFFIXES) for i in under)


def embedded_in(entry, source, data):
    """Whether one of the part's listed files is a resource of the file: the
    resource compiler keeps each name in UTF-16, big-endian, after its length."""
    path, listed = entry_files(entry, source)
    names = [os.path.basename(f) for f in listed] or (
        [os.path.basename(path)] if os.path.isfile(os.path.join(source, path)) else [])
    for name in names:
        # A resource name: 2 bytes of length, 4 of hash, then the text.
        encoded = name.encode("utf-16-be")
        start = data.find(encoded)
        while start >= 6:
            if int.from_bytes(data[start - 6:start - 4], "big") == len(name):
                return True
            start = data.find(encoded, start + 1)
    return False


def symbols(nm, path):
    """The symbols a file defines, from its unstripped build."""
    out = subprocess.run([nm, "--defined-only", path], capture_output=True, text=True)
    if out.returncode != 0:
        fail(f"{nm} cannot read {path}: {out.stderr.strip()}")
    fields = [f for f in (line.split() for line in out.stdout.splitlines()) if len(f) == 3]
    # A function imported from another DLL has a symbol too, its import thunk.
    imported = {f[2][len("__imp_"):] for f in fields if f[2].startswith("__imp_")}
    return {f[2] for f in fields} - imported


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().strip("\n")


def dep5(path):
    """A Debian copyright file: its Files paragraphs and its licence texts."""
    files, licences = [], {}
    for paragraph in re.split(r"\n\s*\n", read(path)):
        fields, name = {}, None
        for line in paragraph.splitlines():
            if line[:1] in (" ", "\t") and name:
                # A lone "." is how the format writes an empty line.
                fields[name] += "\n" + ("" if line.strip() == "." else line[1:])
            elif ":" in line:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        if "Files" in fields:
            files.append(fields)
        elif "License" in fields:
            head, _, body = fields["License"].partition("\n")
            licences[head.strip()] = body
    return files, licences


def dep5_text(copyright_file, wanted):
    """The paragraphs of a Debian copyright file that name one of the wanted
    files or patterns, with their licence texts."""
    files, licences = dep5(copyright_file)
    body = ""
    for fields in files:
        patterns = fields["Files"].split()
        if not any(w in patterns for w in wanted):
            continue
        head, _, text = fields["License"].partition("\n")
        if not text.strip():
            text = "\n\n".join(licences.get(n.strip(), "") for n in re.split(r" and | or ", head))
        body += "\nFiles: " + " ".join(patterns) + "\n"
        body += "Copyright: " + fields.get("Copyright", "") + "\n"
        body += "License: " + head + "\n" + text + "\n"
    if not body:
        fail(f"{copyright_file} has no paragraph for {', '.join(wanted)}")
    return body


class Part:
    def __init__(self, key, title, licence, body):
        self.key, self.title, self.licence, self.body = key, title, licence, body
        self.files = []


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for name in ("attributions", "qt-source", "compiled-inputs", "qt-version", "mingw-copyright",
                 "gcc-copyright", "erfa-licence", "runtime-notices", "boost-licence", "nm",
                 "output"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--shipped-list", required=True)
    parser.add_argument("--qt-targets", action="append", default=[])
    args = parser.parse_args()
    qt_targets = dict(item.split("=", 1) for item in args.qt_targets)
    shipped = [line.split("=", 1) for line in read(args.shipped_list).splitlines() if line]
    if not shipped:
        fail(f"{args.shipped_list} lists no shipped file")
    for name in qt_targets:
        if name not in (n for n, _ in shipped):
            fail(f"{name} has Qt targets but is not shipped")

    source = os.path.realpath(args.qt_source)
    if not os.path.isfile(os.path.join(source, QT_LANDMARK)):
        fail(f"{source} is no Qt source tree (it has no {QT_LANDMARK})")
    by_target = compiled_inputs(args.compiled_inputs)
    attributions = [e for e in json.load(open(args.attributions, encoding="utf-8"))
                    if "libs" in e.get("QtParts", ["libs"])]
    if not attributions:
        fail(f"{args.attributions} lists no part of Qt's libraries")

    parts = {}

    def add(key, title, licence, body, shipped):
        part = parts.setdefault(key, Part(key, title, licence, body))
        if shipped not in part.files:
            part.files.append(shipped)

    mingw_parts = {
        # A symbol the part defines: its title, and the copyright file's
        # paragraphs for it.
        "__gdtoa": ("MinGW-w64's gdtoa (number conversions)", ["mingw-w64-crt/gdtoa/*",
                                                              "mingw-w64-crt/gdtoa/qnan.c"]),
        "__mingw_pformat": ("MinGW-w64's mingw_pformat (formatted output)",
                            ["mingw-w64-crt/stdio/mingw_pformat.c",
                             "mingw-w64-crt/stdio/mingw_pformat.*"]),
        "getopt_long": ("MinGW-w64's getopt_long", ["mingw-w64-crt/misc/getopt.c"]),
    }
    runtime_parts = {
        # The start of the names of the part's functions and tables in GCC's
        # runtime: its title, licence, and notice, with the licence's text
        # where the notice does not hold it.
        "_ZN12_GLOBAL__N_110fast_float": (
            "fast_float (decimal to binary conversion, in std::from_chars)", "MIT or Apache-2.0",
            "fast_float.txt", None),
        "_ZN12_GLOBAL__N_13ryu": (
            "Ryu (binary to decimal conversion, in std::to_chars)", "BSL-1.0 or Apache-2.0",
            "ryu.txt", args.boost_licence),
    }
    for name, unstripped in shipped:
        targets = [t for t in qt_targets.get(name, "").split(",") if t]
        data = open(unstripped, "rb").read()
        defined = symbols(args.nm, unstripped)
        base = name.lower().rsplit("/", 1)[-1]
        inputs = set().union(*(by_target.get(t, set()) for t in targets)) if targets else set()
        for t in targets:
            if t not in by_target:
                fail(f"the Qt build has no target {t} (for {name})")
        for e in attributions:
            title = f"{e['Name']} {e.get('Version', '')}".rstrip()
            if (inputs and compiled_into(e, source, inputs)) or (targets and embedded_in(e, source, data)):
                add("qt:" + e["Name"], title, e.get("LicenseId") or e["License"], qt_body(e, source), name)
        if targets and not inputs:
            fail(f"the Qt build's inputs for {name} lie outside its source tree")
        if "EntryPointImplementation" in targets and "WinMain" in defined:
            entry = os.path.join(source, "src/entrypoint/qtentrypoint_win.cpp")
            header = [line[3:] for line in read(entry).splitlines()[:2]]
            add("qt:entrypoint", "Qt's Windows entry point (WinMain, src/entrypoint)", "BSD-3-Clause",
                "The WinMain that starts a Qt program on Windows, from Qt's QtEntryPoint\n"
                "library, linked into the program.\n\n" + "\n".join(header) + "\n\n"
                + read(os.path.join(source, "LICENSES/BSD-3-Clause.txt")) + "\n", name)
        add("mingw:crt", "MinGW-w64's C runtime start-up code", "ZPL-2.1, public domain",
            "Linked into every program and DLL that MinGW-w64 builds.\n"
            + dep5_text(args.mingw_copyright, ["*", "mingw-w64-crt/crt/*"]), name)
        for symbol, (title, wanted) in mingw_parts.items():
            if symbol in defined:
                add("mingw:" + symbol, title, "", dep5_text(args.mingw_copyright, wanted), name)
        if base == "libwinpthread-1.dll":
            add("mingw:winpthreads", "MinGW-w64's winpthreads", "",
                dep5_text(args.mingw_copyright, ["mingw-w64-libraries/winpthreads/*",
                                                 "mingw-w64-libraries/winpthreads/include/pthread.h"]),
                name)
        if base in ("libstdc++-6.dll", "libgcc_s_seh-1.dll"):
            add("gcc", "GCC's runtime libraries", "GPL-3.0 with the GCC Runtime Library Exception 3.1",
                gcc_body(args.gcc_copyright), name)
        for prefix, (title, licence, notice, text) in runtime_parts.items():
            if any(s.startswith(prefix) for s in defined):
                body = ("Part of GCC's runtime library, from its sources (libstdc++-v3/src/c++17),\n"
                        "under its own licence; the notice as those sources give it:\n\n"
                        + read(os.path.join(args.runtime_notices, notice)) + "\n")
                if text:
                    body += "\n" + read(text) + "\n"
                add("runtime:" + prefix, title, licence, body, name)
        if "eraEpv00" in defined:
            add("erfa", "ERFA", "BSD-3-Clause",
                "ERFA, a library derived from the IAU's SOFA routines, not SOFA itself.\n\n"
                + read(args.erfa_licence) + "\n", name)
    if not any(k.startswith("qt:") for k in parts):
        fail("no part of Qt found in any shipped file")
    write(args, parts)


def qt_body(e, source):
    body = ""
    if e.get("Description"):
        body += e["Description"] + "\n"
    if e.get("QtUsage"):
        body += e["QtUsage"] + "\n"
    if e.get("Homepage"):
        body += "Home page: " + e["Homepage"] + "\n"
    body += "Licence: " + (e.get("LicenseId") or e["License"])
    body += "\n\n" + e.get("Copyright", "").strip() + "\n"
    for licence in e.get("LicenseFile", "").split():
        body += "\n" + read(licence) + "\n"
    return body


def gcc_body(path):
    text = read(path)
    start = text.index("GCC RUNTIME LIBRARY EXCEPTION")
    end = text.index("No Weakening of GCC Copyleft", start)
    end = text.index("\n\n\n", end)
    return ("libstdc++-6.dll and libgcc_s_seh-1.dll are GCC's runtime libraries,\n"
            "copyright the Free Software Foundation, under the GNU GPL, version 3\n"
            "(GPL-3.txt), with the GCC Runtime Library Exception, version 3.1, which\n"
            "lets programs compiled with GCC be conveyed under terms of their own\n"
            "choice. Their sources are Debian's source package gcc-mingw-w64.\n\n"
            + text[start:end])


def shown(files):
    return ", ".join(f.replace("/", "\\") for f in files)


def section(out, title, files, body):
    out.append("=" * 78 + "\n" + title + "\nIn: " + shown(files) + "\n" + "=" * 78 + "\n\n"
               + body.strip("\n") + "\n\n")


def write(args, parts):
    order = sorted(parts.values(), key=lambda p: (not p.key.startswith("qt:"), p.title.lower()))
    out = [textwrap.dedent(f"""\
        Third-party notices for Tarvello for Windows
        ============================================

        Besides Tarvello's own code (MIT licence, LICENSE.txt), the programs and
        the DLLs beside them contain the following parts, each with the files it
        is in. Qt {args.qt_version} itself is under the GNU LGPL, version 3:
        QT-LICENSE-NOTICE.txt says where its sources are and how to replace its
        DLLs. The parts of Qt are those its attribution files name, for exactly
        what was compiled or embedded into each file.

        """)]
    for p in order:
        licence = f" ({p.licence})" if p.licence else ""
        out.append(f"  - {p.title}{licence}: {shown(p.files)}\n")
    out.append("\n")
    for p in order:
        section(out, p.title, p.files, p.body)
    text = "".join(out)
    with open(args.output, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
