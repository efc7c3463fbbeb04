#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# tarvello.exe carries its icon as a resource, where Explorer and the task bar
# read it: one group icon, at 16, 20, 24, 32, 48, 64 and 256 pixels, the same pictures as
# the icons installed on Linux.
#   windows_icon_check.sh TARVELLO.EXE ICONS-FOLDER
set -uo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
wrestool -x --type=14 "$1" -o "$scratch/tarvello.ico" 2>/dev/null
if [ ! -s "$scratch/tarvello.ico" ]; then
  echo "FAIL: no icon resource in $1"
  exit 1
fi
source "$(dirname "$0")/checks.sh"
# The 256-pixel picture as PNG, as Windows reads it: the whole icon then
# weighs some kilobytes, not the 270 KB of a bitmap.
if ! LC_ALL=C grep -qa $'\x89PNG' "$scratch/tarvello.ico"; then
  fail "no picture stored as PNG in the icon"
fi
size=$(stat -c %s "$scratch/tarvello.ico")
if [ "$size" -gt 65536 ]; then
  fail "the icon takes $size bytes"
fi
(cd "$scratch" && icotool -x tarvello.ico)
for size in 16 20 24 32 48 64 256; do
  picture=$(ls "$scratch"/tarvello_*_"${size}x${size}"x32.png 2>/dev/null | head -n 1)
  if [ -z "$picture" ]; then
    fail "no ${size}x${size} picture in the icon"
  elif ! cmp -s "$picture" "$2/tarvello-$size.png"; then
    # icotool keeps PNG pictures as they are, and turns others into PNG:
    # compare the pixels.
    if ! convert "$picture" rgba:- | cmp -s - <(convert "$2/tarvello-$size.png" rgba:-); then
      fail "the ${size}x${size} picture is not tarvello-$size.png"
    fi
  fi
done
finish
