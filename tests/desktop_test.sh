#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Runs the window on a real X display (Xvfb) under a window manager that
# frames it (openbox): first the in-process checks under each style and
# scale, then under weston on Wayland, then the program itself, for its icon
# and its exit code when the window manager closes it.
#   desktop_test.sh PROGRAM TEST_PROGRAM QTINTERNALS_TEST
set -uo pipefail
program=$1
tests=$2
qtinternals=$3
here=$(cd "$(dirname "$0")" && pwd)
title='Coordonnées équatoriales du Soleil'
work=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own, whichever number is free.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
# The platform is the display's, whatever the caller's environment says.
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR=$work/runtime
# The programs speak their locale's language (French, LC_ALL below), whatever
# LANGUAGE the machine sets.
export LANGUAGE=
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A set clock: libfaketime preloaded without its wrapper, which names a
# semaphore after its process id and fails when one of a process long gone
# has the same name.
clock_at() { env LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 FAKETIME="@$1" "${@:2}"; }
# The sanitizers' runtime need not come first when faketime is preloaded;
# and the leaks of the libraries the window runs on (libdbus's, seen on a
# fresh Debian root) are not the program's. Passed on through env -i too.
export ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# Openbox names its theme once it has started; a window mapped during its
# start may never be shown, so give it a moment more.
for _ in $(seq 100); do
  xprop -root _OB_THEME 2>/dev/null | grep -q '=' && break
  sleep 0.1
done
sleep 1

passed=0
failed=0
check() { # name, then the command
  local name=$1
  shift
  if "$@" >"$work/out" 2>&1; then
    passed=$((passed + 1))
    echo "PASS: $name"
  else
    failed=$((failed + 1))
    echo "FAIL: $name"
    sed 's/^/    /' "$work/out"
  fi
}

for style in fusion windows Adwaita Adwaita-Dark HighContrast HighContrastInverse; do
  for scale in 1 1.5 2; do
    check "window under $style at scale $scale" \
      env QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=$style QT_SCALE_FACTOR=$scale "$tests"
  done
done
# Faces of a palette of one's own, as qt6ct gives them.
for face in '#808080' '#5f5f5f' '#c0c0c0'; do
  check "window on a $face face" \
    env QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=fusion TARVELLO_TEST_FACE=$face "$tests"
done

# With a session bus and its accessibility bus, as under a screen reader:
# what the window assumes of Qt's own accessibility events, and what the
# calendar tells the bus as real keys walk it.
# (The accessibility bus starts when first asked for its address, as a
# screen reader asks for it; Qt only waits for it.)
with_accessibility_bus() {
  dbus-run-session -- sh -c 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null && exec "$@"' with_accessibility_bus "$@"
}
check "what the window assumes of Qt holds" \
  with_accessibility_bus env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$qtinternals"
check "the calendar tells screen readers each day the keys move to" \
  with_accessibility_bus /usr/bin/python3 "$here/calendar_listener.py" "$program"

# The same checks under weston, headless, on its Wayland display.
weston_runs() {
  local socket=tarvello-test-$$
  weston --backend=headless-backend.so --use-pixman --socket="$socket" --width=1024 --height=768 \
    --idle-time=0 >"$work/weston.log" 2>&1 &
  local weston=$!
  pids+=("$weston")
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.1
  done
  [ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "weston did not start"; cat "$work/weston.log"; return 1; }
  local code=0
  env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" QT_STYLE_OVERRIDE=fusion "$tests" || code=$?
  kill "$weston"
  return "$code"
}
check "window under weston (Wayland)" weston_runs

# The first F4 on Wayland, in weston's own window on the X display: a
# compositor grants the calendar's popup only to a key still held down, so
# the calendar must open before the key comes up (held 25 ms here; people
# hold a key longer).
first_f4_on_weston() {
  local socket=tarvello-f4-$$
  weston --backend=x11-backend.so --use-pixman --socket="$socket" --width=800 --height=600 \
    --idle-time=0 >"$work/weston-x11.log" 2>&1 &
  local weston=$!
  pids+=("$weston")
  local id=
  for _ in $(seq 100); do
    id=$(xwininfo -root -tree 2>/dev/null | awk '/"Weston Compositor/ { print $1; exit }')
    [ -n "$id" ] && [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "weston did not start"; tail -5 "$work/weston-x11.log"; return 1; }
  xdotool windowfocus --sync "$id" mousemove --window "$id" 400 300
  WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 LC_ALL=fr_FR.UTF-8 \
    clock_at '2024-06-21 10:00:00' "$program" 2>"$work/wayland.log" &
  local pid=$!
  # The window up and given the keyboard; then Tab to the field, and F4.
  for _ in $(seq 100); do
    grep -q 'wl_keyboard@[0-9]*\.enter' "$work/wayland.log" && break
    sleep 0.1
  done
  sleep 1
  xdotool key Tab
  sleep 0.2
  xdotool keydown F4 sleep 0.015 keyup F4
  sleep 1
  kill "$pid"
  wait "$pid" 2>/dev/null
  kill "$weston"
  wait "$weston" 2>/dev/null
  local asked kept
  asked=$(grep -c 'xdg_surface@[0-9]*\.get_popup' "$work/wayland.log")
  kept=$((asked - $(grep -c 'xdg_popup@[0-9]*\.popup_done' "$work/wayland.log")))
  echo "popups asked for: $asked, kept open: $kept"
  [ "$asked" -eq 1 ] && [ "$kept" -eq 1 ]
}
for run in 1 2 3; do
  check "the first F4 on weston opens the calendar (run $run)" first_f4_on_weston
done

# The window as an X client of weston's Xwayland, weston in its own window
# on the X display: real keys, sent into weston's window, open and close the
# calendar, and the keyboard is the window's again each time. Weston's
# window manager gives it to none of the program's windows as the calendar
# goes; the keys then went wherever the pointer was, here out of the window.
keyboard_back_under_xwayland() {
  local socket=tarvello-xw-$$
  weston --backend=x11-backend.so --xwayland --use-pixman --socket="$socket" --width=800 --height=600 \
    --idle-time=0 >"$work/weston-xw.log" 2>&1 &
  local weston=$!
  pids+=("$weston")
  local id= xdisplay=
  for _ in $(seq 100); do
    id=$(xwininfo -root -tree 2>/dev/null | awk '/"Weston Compositor/ { print $1; exit }')
    xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston-xw.log" | head -n1)
    [ -n "$id" ] && [ -n "$xdisplay" ] && break
    sleep 0.1
  done
  [ -n "$id" ] && [ -n "$xdisplay" ] || { echo "weston or its Xwayland did not start"; tail -5 "$work/weston-xw.log"; return 1; }
  # The pointer at the desktop's corner, out of every window.
  xdotool windowfocus --sync "$id" mousemove --window "$id" 790 590
  local code=0
  DISPLAY=$xdisplay QT_QPA_PLATFORM=xcb TARVELLO_KEYS_DISPLAY=$DISPLAY LC_ALL=fr_FR.UTF-8 \
    "$tests" theKeyboardIsTheWindowsAgainAsTheCalendarCloses || code=$?
  kill "$weston"
  wait "$weston" 2>/dev/null
  [ "$code" -eq 0 ]
}
check "under Xwayland, the keyboard is the window's again as the calendar closes" keyboard_back_under_xwayland

# The program as people start it, on a day without an error box.
program_closes_with_zero() {
  LC_ALL=fr_FR.UTF-8 clock_at '2024-06-21 10:00:00' "$program" &
  local pid=$!
  local id=
  for _ in $(seq 150); do
    id=$(xwininfo -name "$title" 2>/dev/null | awk '/Window id:/ { print $4 }')
    [ -n "$id" ] && break
    sleep 0.1
  done
  if [ -z "$id" ]; then
    echo "no window"
    kill "$pid"
    return 1
  fi
  # The window may be mapped before its icon is set: waited for, a while.
  for _ in $(seq 100); do
    xprop -id "$id" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (48 x 48)' && break
    sleep 0.1
  done
  if ! xprop -id "$id" _NET_WM_ICON | grep -q 'Icon (48 x 48)'; then
    echo "_NET_WM_ICON is not set on the window"
    kill "$pid"
    return 1
  fi
  # The window manager's close: WM_DELETE_WINDOW sent by openbox.
  wmctrl -i -c "$id"
  local code=0
  wait "$pid" || code=$?
  echo "exit code $code"
  [ "$code" -eq 0 ]
}
check "the program shows its icon and ends with 0 on a window-manager close" program_closes_with_zero

# Without any display, one line that says so, and exit code 1.
no_display_says_so() {
  local code=0
  env -i ASAN_OPTIONS="$ASAN_OPTIONS" "$program" >"$work/stdout" 2>"$work/stderr" || code=$?
  cat "$work/stderr"
  [ "$code" -eq 1 ] &&
    [ "$(cat "$work/stderr")" = "tarvello: no graphical display; run it from a desktop session, or set DISPLAY or WAYLAND_DISPLAY" ]
}
check "without a display, one line and exit code 1" no_display_says_so

# A display that cannot be reached, each way: one line that names it, exit
# code 1, and no abort.
unreachable_says_so() { # expected words, then the environment
  local words=$1
  shift
  local code=0
  env -i ASAN_OPTIONS="$ASAN_OPTIONS" "$@" "$program" >"$work/stdout" 2>"$work/stderr" || code=$?
  cat "$work/stderr"
  echo "exit code $code"
  [ "$code" -eq 1 ] && [ "$(wc -l <"$work/stderr")" -eq 1 ] &&
    grep -q "^tarvello: cannot open a window: .*$words" "$work/stderr"
}
absent=251
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do absent=$((absent + 1)); done
check "an X display with no server" \
  unreachable_says_so "the X display \":$absent\" (DISPLAY) cannot be reached" DISPLAY=:$absent
check "a Wayland display with no compositor" \
  unreachable_says_so "the Wayland display \"tarvello-absent\" (WAYLAND_DISPLAY) cannot be reached" WAYLAND_DISPLAY=tarvello-absent XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR"
check "QT_QPA_PLATFORM=xcb without a display" \
  unreachable_says_so "DISPLAY names no X display" QT_QPA_PLATFORM=xcb

check "QT_QPA_PLATFORM naming no platform: the line names that" \
  unreachable_says_so "Qt's \"tarvello-bogus\" platform is not installed; set QT_QPA_PLATFORM to a platform that is installed" \
  QT_QPA_PLATFORM=tarvello-bogus DISPLAY="$DISPLAY"

# A Wayland display that names nothing beside a working X display: the
# window opens on X, and nothing is said of the Wayland display it tried.
quiet_beside_a_dead_wayland_display() {
  env -i ASAN_OPTIONS="$ASAN_OPTIONS" DISPLAY="$DISPLAY" WAYLAND_DISPLAY=tarvello-absent XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
    XDG_SESSION_TYPE=wayland LC_ALL=fr_FR.UTF-8 "$program" >"$work/stdout" 2>"$work/stderr" &
  local pid=$!
  local id=
  for _ in $(seq 150); do
    id=$(xwininfo -name "$title" 2>/dev/null | awk '/Window id:/ { print $4 }')
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] && wmctrl -i -c "$id"
  local code=0
  wait "$pid" || code=$?
  cat "$work/stderr"
  echo "window ${id:-none}, exit code $code"
  [ -n "$id" ] && [ "$code" -eq 0 ] && [ ! -s "$work/stderr" ]
}
check "a dead Wayland display beside a working X one: the window, and no noise" quiet_beside_a_dead_wayland_display

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
