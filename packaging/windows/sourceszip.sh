#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The sources zip, the Corresponding Source of what the Windows packages
# carry: Qt's and ERFA's Debian source packages as built, and Tarvello's
# own sources, with a SOURCES.txt. The same sources make the same bytes: the
# files are taken in name order, each dated at the time DATE-FILE gives
# (its first line, as sourcedate.cmake writes it), with no owner.
#   sourceszip.sh ZIP ROOT VERSION DATE-FILE QT-KEPT QT-VERSION ERFA-KEPT ERFA-VERSION
# QT-KEPT and ERFA-KEPT: the folders of each source package's .dsc and
# tarballs.
set -euo pipefail
zip=$1 root=$2 version=$3 qt_kept=$5 qt_version=$6 erfa_kept=$7 erfa_version=$8
epoch=$(head -n 1 "$4")
staging="$zip.staging"
rm -rf "$staging" "$zip"
mkdir -p "$staging/qt6-base" "$staging/erfa"
cp "$qt_kept"/* "$staging/qt6-base/"
cp "$erfa_kept"/* "$staging/erfa/"
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$root" archive --format=tar.gz --prefix="tarvello-$version/" -o "$staging/tarvello-$version.tar.gz" HEAD
else
  tar -C "$root/.." --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
    --exclude="$(basename "$root")/build" -cf - "$(basename "$root")" |
    gzip -9n >"$staging/tarvello-$version.tar.gz"
fi
cat >"$staging/SOURCES.txt" <<TEXT
The sources of Tarvello $version for Windows
  tarvello-$version.tar.gz   Tarvello's own sources (MIT licence)
  qt6-base/                  Debian's source package qt6-base $qt_version
  erfa/                      Debian's source package erfa $erfa_version
On Debian 12, in Tarvello's sources,
  scripts/windows.sh --sources ../tarvello-$version-windows-x64-sources.zip
builds Qt, ERFA, both programs and the packages from this zip alone, with
no network. QT-LICENSE-NOTICE.txt, in the packages, gives the command that
made the shipped Qt, and how to put DLLs built again in.
TEXT
find "$staging" -exec touch -h -d "@$epoch" {} +
chmod -R u=rwX,go=rX "$staging"
# -X: no owner or extra times; TZ: a zip keeps local times.
(cd "$staging" && find . -type f | LC_ALL=C sort | TZ=UTC zip -q -X -0 "$zip" -@)
rm -rf "$staging"
