#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Sets everything up, then builds and runs every test twice: as released
# (every warning an error), and under the address and undefined-behaviour
# sanitizers.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing "${packages[@]}"
cd "$root"
for preset in ci sanitize; do
  build_preset "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
