#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The rebuild recipe of QT-LICENSE-NOTICE.txt, taken as written: in a new
# folder holding only the sources zip, with no network, its commands up to
# Qt's configure, which must make a Windows build of Qt (MinGW, win32-g++).
#   windows_rebuild_check.sh SOURCES.zip QT-LICENSE-NOTICE.txt
set -uo pipefail
zip=$1
notice=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/checks.sh"

# The recipe: the indented lines from the unzip to the build, which takes
# half an hour and is left out.
tr -d '\r' <"$notice" | sed -n '/^    unzip /,/^    cmake --build /p' | sed '$d; s/^    //' >"$scratch/recipe.sh"
grep -q configure "$scratch/recipe.sh" || fail "no configure command in the notice's recipe: $(cat "$scratch/recipe.sh")"
cp "$zip" "$scratch/"
# No network: a namespace of its own where the system lets one be made.
isolate=()
if unshare -rn true 2>/dev/null; then
  isolate=(unshare -rn)
elif unshare -n true 2>/dev/null; then
  isolate=(unshare -n)
else
  echo "note: no network namespace here; the recipe runs with the network"
fi
(cd "$scratch" && "${isolate[@]}" bash -e recipe.sh) >"$scratch/log" 2>&1 ||
  fail "the recipe failed: $(tail -n 15 "$scratch/log")"
cache="$scratch/tarvello-sources/qt-build/CMakeCache.txt"
[ -f "$scratch/tarvello-sources/qt-build/build.ninja" ] || fail "configure made no build"
grep -q '^CMAKE_SYSTEM_NAME:.*=Windows' "$cache" 2>/dev/null || grep -q 'CMAKE_SYSTEM_NAME "Windows"' \
  "$scratch/tarvello-sources/qt-build/CMakeFiles/"*/CMakeSystem.cmake 2>/dev/null ||
  fail "the configured Qt is not for Windows"
grep -qs 'x86_64-w64-mingw32-g++' "$scratch/tarvello-sources/qt-build/CMakeFiles/"*/CMakeCXXCompiler.cmake ||
  fail "the configured Qt does not use MinGW-w64's compiler"
grep -q '^QT_QMAKE_TARGET_MKSPEC:.*=win32-g++' "$cache" 2>/dev/null || fail "the configured Qt's target is not win32-g++"

finish
