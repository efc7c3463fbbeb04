#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Sets everything up, then builds and runs every test twice: as released
# (every warning an error), and under the address and undefined-behaviour
# sanitizers; then the Windows build, cross-compiled and tested under Wine
# (scripts/windows.sh: its first run builds Qt for Windows, some minutes on
# many cores and half an hour on two). TARVELLO_SKIP_WINDOWS=1 leaves the
# Windows leg out, for a quick run here; it says so at the end.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
# Everything the whole command will need, asked for at once.
if [ "${TARVELLO_SKIP_WINDOWS:-}" = 1 ]; then
  install_missing "${packages[@]}"
else
  install_missing "${packages[@]}" "${windows_packages[@]}"
fi
cd "$root"
for preset in ci sanitize; do
  build_preset "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
if [ "${TARVELLO_SKIP_WINDOWS:-}" = 1 ]; then
  echo "test.sh: the Windows leg was SKIPPED (TARVELLO_SKIP_WINDOWS=1): nothing was built or tested for Windows" >&2
else
  "$root/scripts/windows.sh"
fi
