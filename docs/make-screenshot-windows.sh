#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Photographs the Windows program under Wine: in a Wine virtual desktop (so
# that Wine draws the window's frame as Windows does) on Xvfb, in a French
# locale, and writes docs/screenshot-windows.png. Needs the Windows build
# (scripts/windows.sh).
#   docs/make-screenshot-windows.sh [OUTPUT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
install_missing xvfb xauth imagemagick x11-utils wine wine64
output=${1:-$root/docs/screenshot-windows.png}
# The program as it is shipped, in the package's folder beside Qt's DLLs.
program=$(ls "$root"/build/windows/packaging/windows/tarvello-*-windows-x64/tarvello.exe 2>/dev/null | head -n 1)
prefix="$root/build/windows/wineprefix"
[ -n "$program" ] && [ -f "$program" ] && [ -f "$prefix/.ready" ] || {
  echo "no Windows build: run scripts/windows.sh first" >&2
  exit 1
}

work=$(mktemp -d)
display=:$((300 + RANDOM % 100))
Xvfb "$display" -screen 0 640x400x24 -nolisten tcp >/dev/null 2>&1 &
pids=($!)
# Everything started goes at the end, whatever fails on the way.
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
export DISPLAY=$display
LC_ALL=fr_FR.UTF-8 WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
  wine explorer /desktop=Tarvello,640x400 "$(WINEPREFIX="$prefix" winepath -w "$program" 2>/dev/null)" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  xwininfo -name "Tarvello - Wine desktop" >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 4
id=$(xwininfo -name "Tarvello - Wine desktop" | awk '/Window id:/ { print $4 }')
# The desktop is one colour: trimmed away, but for a narrow margin of it.
import -window "$id" "$work/desktop.png"
convert "$work/desktop.png" -trim +repage -bordercolor "$(convert "$work/desktop.png" -format '%[pixel:p{0,0}]' info:)" \
  -border 10 "$output"
echo "wrote $output"
