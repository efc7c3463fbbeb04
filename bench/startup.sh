#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Start-up of the window program against the floor window: time from exec to
# the first paint of the main window, and peak RSS then, under Xvfb.
#   bench/startup.sh [RUNS]             (default 40 of each, interleaved)
#   bench/startup.sh --windows [RUNS]   the Windows build under Wine, from the
#       package's folder, against the floor window built for Windows beside
#       it (after scripts/windows.sh)
# Installs what it needs (Xvfb, xcb's Damage library), builds the bench preset.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
install_missing "${packages[@]}" libbenchmark-dev xvfb xauth libxcb1-dev libxcb-damage0-dev x11-utils
# Configured afresh: a bench build configured before xcb's Damage library was
# installed has no probe, and CMake keeps a failed search in its cache.
cmake --preset bench --fresh >/dev/null
cmake --build --preset bench -j "$(nproc)"
windows=
if [ "${1:-}" = --windows ]; then
  windows=1
  shift
fi
runs=${1:-40}
bin="$root/build/bench"
program=("$bin/app/tarvello")
floor=("$bin/bench/floor_window")
if [ -n "$windows" ]; then
  folder=$(ls -d "$root"/build/windows/packaging/windows/tarvello-*-windows-x64 2>/dev/null | head -n 1 || true)
  [ -n "$folder" ] || { echo "startup.sh: no Windows build: run scripts/windows.sh first" >&2; exit 1; }
  cmake --build "$root/build/windows" --target floor_window >&2
  # Both from one copy of the package's folder: the same DLLs, the same qt.conf.
  stage=$(mktemp -d)
  cp -r "$folder/." "$stage/"
  x86_64-w64-mingw32-strip -o "$stage/floor_window.exe" "$root/build/windows/bench/floor_window.exe"
  export WINEPREFIX="$root/build/windows/wineprefix" WINEDEBUG=-all
  program=(wine "$stage/tarvello.exe")
  floor=(wine "$stage/floor_window.exe")
fi

display=:$((90 + RANDOM % 100))
# -noreset: the server would reset as each probe's last client leaves, and
# the next probe might find no display.
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
# Until the server takes connections, not only until its socket is there.
for _ in $(seq 100); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
DISPLAY=$display xdpyinfo >/dev/null 2>&1 || { echo "startup.sh: Xvfb did not start on $display" >&2; exit 1; }
runtime=$(mktemp -d)
export DISPLAY=$display QT_QPA_PLATFORM=xcb LC_ALL=fr_FR.UTF-8 XDG_RUNTIME_DIR=$runtime

out=$(mktemp -d)
# Under Wine its server and services first, outside the runs.
[ -z "$windows" ] || wine cmd /c exit >/dev/null 2>&1
# One warm-up run of each, then the runs interleaved so that both see the same machine.
"$bin/bench/startup_probe" 1 "${program[@]}" >/dev/null
"$bin/bench/startup_probe" 1 "${floor[@]}" >/dev/null
for i in $(seq "$runs"); do
  if [ $((i % 2)) -eq 0 ]; then
    "$bin/bench/startup_probe" 1 "${program[@]}" >>"$out/program"
    "$bin/bench/startup_probe" 1 "${floor[@]}" >>"$out/floor"
  else
    "$bin/bench/startup_probe" 1 "${floor[@]}" >>"$out/floor"
    "$bin/bench/startup_probe" 1 "${program[@]}" >>"$out/program"
  fi
done
[ -z "$windows" ] || { wineserver -k; rm -rf "$stage"; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
p_ms=$(cut -d' ' -f1 "$out/program" | median)
f_ms=$(cut -d' ' -f1 "$out/floor" | median)
p_kb=$(cut -d' ' -f2 "$out/program" | median)
f_kb=$(cut -d' ' -f2 "$out/floor" | median)
printf 'first paint (median of %s): tarvello %s ms, floor %s ms, ratio %s\n' "$runs" "$p_ms" "$f_ms" \
  "$(awk -v a="$p_ms" -v b="$f_ms" 'BEGIN { printf "%.3f", a / b }')"
# Under Wine the process is Wine's loader: its memory says little.
[ -n "$windows" ] || printf 'peak RSS    (median of %s): tarvello %s KiB, floor %s KiB, ratio %s\n' "$runs" "$p_kb" "$f_kb" \
  "$(awk -v a="$p_kb" -v b="$f_kb" 'BEGIN { printf "%.3f", a / b }')"
rm -rf "$out" "$runtime"
