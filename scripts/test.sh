#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Sets everything up, then builds and runs every test twice: as released
# (every warning an error), and under the address and undefined-behaviour
# sanitizers; builds it all with clang, warnings as errors; then the web edition (its module against the native program on
# every date, its page in Chromium); then the Windows build, cross-compiled and tested under Wine
# (scripts/windows.sh: its first run builds Qt for Windows, some minutes on
# many cores and half an hour on two). TARVELLO_SKIP_WINDOWS=1 leaves the
# Windows leg out, for a quick run here; it says so at the end.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
# Everything the whole command will need, asked for at once.
wanted=("${packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}")
# npm for the tests' packages: the machine's own when it has one, else Debian's.
command -v npm >/dev/null || wanted+=(npm)
[ "${TARVELLO_SKIP_WINDOWS:-}" = 1 ] || wanted+=("${windows_packages[@]}")
install_missing "${wanted[@]}"
cd "$root"
for preset in ci sanitize; do
  build_preset "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
# The same sources with the second compiler, every warning an error.
build_preset clang
# The web edition, against the native table program just tested.
"$root/scripts/web.sh" test "$root/build/ci/table/tarvello-table"
if [ "${TARVELLO_SKIP_WINDOWS:-}" = 1 ]; then
  echo "test.sh: the Windows leg was SKIPPED (TARVELLO_SKIP_WINDOWS=1): nothing was built or tested for Windows" >&2
else
  "$root/scripts/windows.sh"
fi
