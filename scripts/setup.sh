#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Installs what the build needs (Debian or Ubuntu packages), then configures
# and builds the given CMake preset. Sourced by run.sh and test.sh.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libbenchmark-dev liberfa-dev
  fonts-liberation fonts-dejavu-core tzdata
  appstream desktop-file-utils
  xvfb xauth openbox x11-utils wmctrl faketime
  qt6-wayland weston adwaita-qt6
  file dpkg-dev lintian man-db reuse clang-format git
)

install_missing() {
  # One query for all: which of the packages are not installed.
  local missing=()
  local installed
  # dpkg-query fails for a package it has never seen: that one is missing too.
  installed=$({ dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null || true; } |
    awk '/ install ok installed$/ { print $1 }')
  local p
  for p in "$@"; do
    grep -qxF "$p" <<<"$installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup: installing the missing packages needs root; as root, run: apt-get update && apt-get install ${missing[*]}" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  # env passes the setting through sudo, which would drop it.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

build_preset() {
  local preset=$1
  cd "$root"
  # Configure once; the build configures again by itself when a CMake file changes.
  if [ ! -f "$root/build/$preset/CMakeCache.txt" ]; then
    cmake --preset "$preset"
  fi
  cmake --build --preset "$preset" -j "$(nproc)"
}
