#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Orca listening to the window: the program (on 2024-12-21, in French, or
# in LOCALE's language: en_GB.UTF-8 for English) on a
# private Xvfb display under openbox, with its accessibility bus and Orca
# with a debug file; real keys (xdotool) go into the field, through the
# calendar, to its month buttons and back, then through the year's view;
# prints each step and Orca's own
# words after it (the debug file's SPEECH OUTPUT lines). Not part of the
# test command: what a screen reader says is listened to, not asserted
# (tests/calendar_listener.py asserts what the bus is told).
#   tests/listen.sh [PROGRAM [LOCALE]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
install_missing orca at-spi2-core dbus xvfb openbox xdotool faketime speech-dispatcher espeak-ng
program=$(realpath "${1:-$root/build/default/app/tarvello}")
locale=${2:-fr_FR.UTF-8}
work=$(mktemp -d)
display=:$((70 + RANDOM % 20))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display
dbus-run-session -- bash -c '
  work=$1 program=$2 locale=$3
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
  openbox >/dev/null 2>&1 & sleep 1
  orca --replace --debug-file="$work/orca.log" >/dev/null 2>&1 & orca=$!
  sleep 4
  # libfaketime without its wrapper, whose semaphores outlive it.
  LANGUAGE= LC_ALL=$locale LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 \
    FAKETIME="@2024-12-21 10:00:00" "$program" & pid=$!
  sleep 3
  step() {
    echo "STEP $(date -u +%H:%M:%S.%3N) $1" >>"$work/steps.txt"
    shift
    xdotool key --delay 150 "$@"
    sleep 2.5
  }
  step "Tab into the field" Tab
  step "Shift+Tab to Calcul" shift+Tab
  step "Space on Calcul" space
  step "Tab into the field again" Tab
  step "F4" F4
  for key in Right Down Page_Down Home End Page_Up Up; do step "$key" "$key"; done
  step "Tab to the month buttons" Tab
  step "Tab" Tab
  # Six presses 1.35 s apart, as a person pages through the months.
  for n in 1 2 3 4 5 6; do
    echo "STEP $(date -u +%H:%M:%S.%3N) Space $n on the next month" >>"$work/steps.txt"
    xdotool key space
    sleep 1.35
  done
  sleep 2.5
  step "Tab back to the days" Tab
  step "Return takes the day" Return
  step "22/03/2024 typed into the open calendar" F4 2 2 slash 0 3 slash 2 0 2 4 Return
  step "Tab to the year" Tab
  step "Space opens the year" space
  for day in 1 2 3 4 5 6 7; do step "Right, day $day of a week" Right; done
  step "Page Down, a month" Page_Down
  step "Return calculates the day" Return
  kill "$pid"
  sleep 1
  kill "$orca"
' listen "$work" "$program" "$locale"
{
  sed -n "s/^STEP \([0-9:.]*\) \(.*\)/\1 ==== \2/p" "$work/steps.txt"
  sed -n "s/^\([0-9:.]*\) - SPEECH OUTPUT: '\(.*\)'[[{].*/\1 \2/p" "$work/orca.log"
} | sort | awk -v from="$(sed -n '1s/^STEP \([0-9:.]*\).*/\1/p' "$work/steps.txt")" '$1 >= from'
