#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# scripts/windows.sh on a cache of its own: a second run waits for the one
# that holds the cache, and says so; a step that fails is named, once, in a
# command substitution (a sources zip without Qt's sources) and inside a
# function (Qt's configure, with a cmake that fails).
#   windows_script_check.sh SCRIPT SOURCES.zip
set -uo pipefail
script=$1
sources_zip=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/checks.sh"
export XDG_CACHE_HOME="$scratch/cache"
mkdir -p "$XDG_CACHE_HOME/tarvello" "$scratch/zip/qt6-base" "$scratch/zip/erfa"
# A sources zip without Qt's source package.
touch "$scratch/zip/qt6-base/none" "$scratch/zip/erfa/none"
(cd "$scratch/zip" && zip -q -r "$scratch/sources.zip" .)

# The cache held: the run waits, and says why.
exec {held}>"$XDG_CACHE_HOME/tarvello/.lock"
flock "$held"
timeout 20 bash "$script" --sources "$scratch/sources.zip" >"$scratch/waiting" 2>&1 &
run=$!
for _ in $(seq 100); do
  grep -q waiting "$scratch/waiting" && break
  sleep 0.1
done
grep -q "another run is using $XDG_CACHE_HOME/tarvello; waiting" "$scratch/waiting" ||
  fail "a run on a held cache did not say it waits: $(cat "$scratch/waiting")"
grep -q 'stopped:' "$scratch/waiting" && fail "a run on a held cache went on: $(cat "$scratch/waiting")"
kill "$run" 2>/dev/null
wait "$run" 2>/dev/null
exec {held}>&-

# Released: it goes on, and stops where Qt's sources are looked for in the
# zip, inside a function, naming that step once.
bash "$script" --sources "$scratch/sources.zip" >"$scratch/stopped" 2>&1
status=$?
[ "$status" != 0 ] || fail "a sources zip without Qt's sources: status 0"
said=$(grep -c "stopped: getting Qt's sources failed" "$scratch/stopped")
[ "$said" = 1 ] || fail "the failing step was named $said times, not once: $(cat "$scratch/stopped")"
grep -q "the sources zip has no qt6-base/" "$scratch/stopped" || fail "no reason given: $(cat "$scratch/stopped")"

# From the real sources zip, with a cmake that fails: Qt's configure, run
# inside the function that builds Qt, stops the run, and the step is named.
mkdir -p "$scratch/bin"
printf '#!/bin/sh\necho "cmake stands in, failing" >&2\nexit 1\n' >"$scratch/bin/cmake"
chmod +x "$scratch/bin/cmake"
PATH="$scratch/bin:$PATH" bash "$script" --sources "$sources_zip" >"$scratch/configure" 2>&1
status=$?
[ "$status" != 0 ] || fail "a failing cmake: status 0"
said=$(grep -c "stopped: configuring Qt failed" "$scratch/configure")
[ "$said" = 1 ] || fail "Qt's configure failing was named $said times, not once: $(tail -n 5 "$scratch/configure")"

finish
