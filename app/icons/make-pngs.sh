#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Renders the program's icon at the sizes a desktop and a web page's manifest
# ask for.
# Needs rsvg-convert, which it installs (Debian package librsvg2-bin).
set -euo pipefail
source "$(dirname "$0")/../../scripts/setup.sh"
install_missing librsvg2-bin
cd "$(dirname "$0")"
for size in 16 20 24 32 48 64 256 512; do
  rsvg-convert --width "$size" --height "$size" tarvello.svg --output "tarvello-$size.png"
done
# For the web page's manifest: the picture inside the circle that launchers
# keep when they cut an icon to their own shape.
rsvg-convert --width 512 --height 512 tarvello-maskable.svg --output tarvello-maskable-512.png
