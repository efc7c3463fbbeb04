#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Installs what the build needs (Debian or Ubuntu packages), then configures
# and builds the given CMake preset. Sourced by run.sh and test.sh.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running both programs needs (the run command's), and
# what the README's Debian package block runs besides: cpack's Debian
# generator calls dpkg-shlibdeps (dpkg-dev) and file.
run_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-l10n-tools qt6-tools-dev libgl-dev liberfa-dev libxcb1-dev
  fonts-liberation fonts-dejavu-core qt6-wayland tzdata
  dpkg-dev file
)
# Besides, what the tests need on Linux (the test command's).
packages=(
  "${run_packages[@]}"
  qt6-base-dev-tools libgtest-dev libbenchmark-dev
  appstream desktop-file-utils
  xvfb xauth openbox x11-utils wmctrl faketime xdotool
  dbus at-spi2-core python3-pyatspi
  python3-skyfield python3-casacore casacore-data-jpl-de405
  weston xwayland adwaita-qt6
  file dpkg-dev lintian man-db reuse clang-format git time util-linux
  clang
)
# And the Windows leg's: the cross compiler, Wine, NSIS, and the tools that
# make and check the packages.
windows_packages=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools
  wine wine64 fonts-wine xvfb xauth
  nsis icoutils imagemagick zip unzip dpkg-dev ca-certificates python3 python3-pefile qt6-documentation-tools
  util-linux xdotool
  googletest qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-tools-dev fonts-dejavu-core
)
# The web edition's: emscripten builds it; its tests run in Debian's
# Chromium and Firefox ESR, in French and in English.
web_packages=(emscripten cmake ninja-build)
web_test_packages=(chromium chromium-l10n firefox-esr firefox-esr-l10n-fr)

install_missing() {
  # One query for all: which of the packages are not installed.
  local missing=()
  local installed
  # dpkg-query fails for a package it has never seen: that one is missing too.
  installed=$({ dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null || true; } |
    awk '/ install ok installed$/ { print $1 }')
  local p
  # Each package once, however many of the lists name it.
  for p in $(printf '%s\n' "$@" | awk '!seen[$0]++'); do
    grep -qxF "$p" <<<"$installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local line="apt-get update && apt-get install --no-install-recommends ${missing[*]}"
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup: installing the missing packages needs root; as root, run: $line" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  # env passes the setting through sudo, which would drop it.
  if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update ||
    ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; then
    if [ ${#as_root[@]} -gt 0 ]; then
      echo "setup: the missing packages could not be installed through sudo; as root, run: $line" >&2
    fi
    exit 1
  fi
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
