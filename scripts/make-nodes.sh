#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Makes again the nodes of 1900-2100 that the precise model ships
# (ephemeris/nodes-1900-2100.bin), with this machine's ERFA: for a new
# ERFA, or a change in what a node holds. The tests check the shipped
# nodes against ERFA at every one of their moments.
#   scripts/make-nodes.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing "${packages[@]}"
cd "$root"
[ -f build/ci/CMakeCache.txt ] || cmake --preset ci >/dev/null
cmake --build --preset ci --target make-nodes
build/ci/ephemeris/make-nodes ephemeris/nodes-1900-2100.bin
echo "make-nodes.sh: wrote ephemeris/nodes-1900-2100.bin; build again to ship it" >&2
