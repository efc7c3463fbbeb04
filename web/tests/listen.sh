#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Orca listening to the page: Chromium or Firefox (in French) on a private Xvfb display
# with its accessibility bus, Orca with a debug file, the page driven
# through a calculation, the same date again, refusals and focus moves
# (web/tests/listen.cjs); prints each step and Orca's own words after it
# (the debug file's SPEECH OUTPUT lines). Not part of the test command: what
# a screen reader says is listened to, not asserted.
#   web/tests/listen.sh [SITE-FOLDER] [chromium | firefox]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/setup.sh"
install_missing orca at-spi2-core dbus xvfb openbox xdotool chromium chromium-l10n firefox-esr firefox-esr-l10n-fr \
  speech-dispatcher espeak-ng
site=$(cd "${1:-$root/build/web/site}" && pwd)
engine=${2:-chromium}
(cd "$root/web/tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
work=$(mktemp -d)
display=:$((70 + RANDOM % 20))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately & sleep 1
  openbox >/dev/null 2>&1 & sleep 1
  orca --replace --debug-file="$1/orca.log" >/dev/null 2>&1 & orca=$!
  sleep 4
  node "$2/web/tests/listen.cjs" "$3" "$4" > "$1/steps.txt"
  sleep 2
  kill "$orca"
' listen "$work" "$root" "$site" "$engine"
# The steps and Orca's words in the order of their times.
{
  sed -n 's/^STEP [0-9-]*T\([0-9:.]*\)Z \(.*\)/\1 ==== \2/p' "$work/steps.txt"
  sed -n "s/^\([0-9:.]*\) - SPEECH OUTPUT: '\(.*\)'[[{].*/\1 \2/p" "$work/orca.log"
} | sort | awk -v from="$(sed -n '1s/^STEP [0-9-]*T\([0-9:.]*\)Z.*/\1/p' "$work/steps.txt")" '$1 >= from'
