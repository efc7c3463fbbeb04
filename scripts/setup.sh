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
  libgtest-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core tzdata
  appstream desktop-file-utils
  xvfb xauth openbox x11-utils wmctrl faketime
  file dpkg-dev lintian man-db reuse
)

install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build_preset() {
  local preset=$1
  cd "$root"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$(nproc)"
}
