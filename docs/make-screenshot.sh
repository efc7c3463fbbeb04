#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Photographs the window as a user sees it: under Xvfb with a window manager,
# on 2024-06-21 in a French locale, and writes docs/screenshot.png.
#   docs/make-screenshot.sh [STYLE [OUTPUT]]     STYLE: a Qt style (fusion, windows)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
install_missing "${packages[@]}" xvfb xauth openbox faketime imagemagick x11-utils
build_preset default
style=${1:-fusion}
output=${2:-$root/docs/screenshot.png}

display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 640x400x24 -nolisten tcp >/dev/null 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
export DISPLAY=$display
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
runtime=$(mktemp -d)
LC_ALL=fr_FR.UTF-8 XDG_RUNTIME_DIR=$runtime QT_STYLE_OVERRIDE=$style \
  faketime '2024-06-21 10:00:00' "$root/build/default/app/tarvello" >/dev/null 2>&1 &
pids+=($!)
title='Coordonnées équatoriales du Soleil'
for _ in $(seq 100); do
  xwininfo -name "$title" >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1
id=$(xwininfo -name "$title" | awk '/Window id:/ { print $4 }')
import -frame -window "$id" "$output"
rm -rf "$runtime"
echo "wrote $output"
