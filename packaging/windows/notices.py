#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
"""Writes THIRD-PARTY-NOTICES.txt for the Windows packages: every third-party
part compiled into the Qt libraries and plugins the packages carry (from Qt's
own attribution files, as qtattributionsscanner reads them, kept when the
compiler read one of the part's files for one of those libraries), then
MinGW-w64's runtime, GCC's C++ runtime and ERFA.

  notices.py ATTRIBUTIONS.json COMPILED-INPUTS.txt.gz TARGETS QT-VERSION
             MINGW-COPYRIGHT GCC-COPYRIGHT ERFA-LICENSE OUTPUT

TARGETS: the Qt build's target names whose objects are shipped, "|" between.
"""
import gzip
import json
import re
import sys
import textwrap


def compiled_inputs(path, targets):
    """The files the compiler read for the objects of the given targets."""
    keep = False
    inputs = set()
    pattern = re.compile(r"/CMakeFiles/([^/]+)\.dir/")
    with gzip.open(path, "rt", encoding="utf-8", errors="replace") as deps:
        for line in deps:
            if not line.startswith(" "):
                match = pattern.search(line)
                keep = bool(match) and match.group(1) in targets
            elif keep and line.strip():
                inputs.add(line.strip())
    return inputs


def in_build(entry, inputs):
    """Whether one of the part's files went into a shipped library."""
    root = entry["Path"].rstrip("/")
    files = entry.get("Files", "").split()
    if files:
        wanted = {root + "/" + f for f in files}
        return any(i in wanted for i in inputs)
    return any(i.startswith(root + "/") for i in inputs)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().strip("\n")


def dep5(path):
    """A Debian copyright file: its Files paragraphs and its licence texts."""
    paragraphs = re.split(r"\n\s*\n", read(path))
    files, licences = [], {}
    for paragraph in paragraphs:
        fields, name = {}, None
        for line in paragraph.splitlines():
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line[1:]
            elif ":" in line:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        if "Files" in fields:
            files.append(fields)
        elif "License" in fields:
            head, _, body = fields["License"].partition("\n")
            licences[head.strip()] = body
    return files, licences


def licence_text(fields, licences):
    head, _, body = fields["License"].partition("\n")
    if body.strip():
        return body
    return "\n\n".join(licences.get(n.strip(), "") for n in re.split(r" and | or ", head))


def section(out, title, body):
    out.append("=" * 78 + "\n" + title + "\n" + "=" * 78 + "\n\n" + body.strip("\n") + "\n\n")


def main(args):
    attributions, deps, targets, qt_version, mingw, gcc, erfa, output = args
    inputs = compiled_inputs(deps, set(targets.split("|")))
    entries = [e for e in json.load(open(attributions, encoding="utf-8"))
               if "libs" in e.get("QtParts", ["libs"]) and in_build(e, inputs)]
    entries.sort(key=lambda e: e["Name"].lower())

    out = []
    out.append(textwrap.dedent(f"""\
        Third-party notices for Tarvello for Windows
        ============================================

        Besides Tarvello's own code (MIT licence, LICENSE.txt), the programs and
        the DLLs beside them contain the following. Qt {qt_version} itself is under
        the GNU LGPL, version 3: QT-LICENSE-NOTICE.txt says where its sources are
        and how to replace its DLLs.

        Parts of Qt under their own licences, as Qt's attribution files give
        them, for exactly the parts compiled into Qt6Core.dll, Qt6Gui.dll,
        Qt6Widgets.dll and the plugins in this folder:
        """))
    for e in entries:
        out.append(f"  - {e['Name']} {e.get('Version', '')}".rstrip() + f" ({e['License']})\n")
    out.append("  - MinGW-w64's C runtime start-up code, getopt_long and winpthreads\n"
               "    (libwinpthread-1.dll)\n"
               "  - GCC's runtime libraries (libstdc++-6.dll, libgcc_s_seh-1.dll)\n"
               "  - ERFA, in both programs' precise model\n\n")
    for e in entries:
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
        section(out, f"{e['Name']} {e.get('Version', '')}".rstrip(), body)

    files, licences = dep5(mingw)
    wanted = ("*", "mingw-w64-crt/misc/getopt.c", "mingw-w64-libraries/winpthreads/*",
              "mingw-w64-libraries/winpthreads/include/pthread.h")
    body = ("The C runtime's start-up code is linked into each program, getopt_long\n"
            "into tarvello-table.exe, and winpthreads is libwinpthread-1.dll.\n")
    for fields in files:
        if fields["Files"].split()[0] in wanted:
            body += "\nFiles: " + " ".join(fields["Files"].split()) + "\n"
            body += "Copyright: " + fields.get("Copyright", "") + "\n"
            body += "License: " + fields["License"].partition("\n")[0] + "\n"
            body += licence_text(fields, licences) + "\n"
    section(out, "MinGW-w64", body)

    gcc_text = read(gcc)
    start = gcc_text.index("GCC RUNTIME LIBRARY EXCEPTION")
    end = gcc_text.index("No Weakening of GCC Copyleft", start)
    end = gcc_text.index("\n\n\n", end)
    section(out, "GCC's runtime libraries",
            "libstdc++-6.dll and libgcc_s_seh-1.dll are GCC's runtime libraries,\n"
            "copyright the Free Software Foundation, under the GNU GPL, version 3\n"
            "(GPL-3.txt), with the GCC Runtime Library Exception, version 3.1, which\n"
            "lets programs compiled with GCC be conveyed under terms of their own\n"
            "choice. Their sources are Debian's source package gcc-mingw-w64.\n\n"
            + gcc_text[start:end])
    section(out, "ERFA", "ERFA, a library derived from the IAU's SOFA routines, not SOFA itself.\n\n"
            + read(erfa))
    with open(output, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("".join(out))


if __name__ == "__main__":
    if len(sys.argv) != 9:
        sys.exit(__doc__)
    main(sys.argv[1:])
