#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Photographs the window as a user sees it: under Xvfb with a window manager,
# on 2024-06-21 in a French locale (or LOCALE's), and writes
# docs/screenshot.png (or OUTPUT).
#   docs/make-screenshot.sh [STYLE [OUTPUT [LOCALE]]]
#     STYLE: a Qt style (fusion, windows); LOCALE: en_GB.UTF-8 for the window in English
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
install_missing "${packages[@]}" xvfb xauth openbox faketime imagemagick x11-utils
build_preset default
style=${1:-fusion}
output=${2:-$root/docs/screenshot.png}
locale=${3:-fr_FR.UTF-8}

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
LANGUAGE= LC_ALL=$locale XDG_RUNTIME_DIR=$runtime QT_STYLE_OVERRIDE=$style \
  faketime '2024-06-21 10:00:00' "$root/build/default/app/tarvello" >/dev/null 2>&1 &
pids+=($!)
# The window's title in French or in English.
title=
for _ in $(seq 100); do
  for name in 'Coordonnées équatoriales du Soleil' 'Equatorial coordinates of the Sun'; do
    if xwininfo -name "$name" >/dev/null 2>&1; then
      title=$name
    fi
  done
  [ -n "$title" ] && break
  sleep 0.1
done
sleep 1
id=$(xwininfo -name "$title" | awk '/Window id:/ { print $4 }')
import -frame -window "$id" "$output"
rm -rf "$runtime"
echo "wrote $output"
