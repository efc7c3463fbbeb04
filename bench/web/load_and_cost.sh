#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The web edition's two figures: the page's time from navigation to its
# first result against its floor, in headless Chromium; and one date's cost
# in the module against the native build of the same code; and what a first
# visit costs on the wire.
#   bench/web/load_and_cost.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/setup.sh"
install_missing "${packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}" >&2
"$root/scripts/web.sh" build >&2
export NODE_PATH=/usr/share/nodejs # for emscripten's own scripts
cmake --build --preset web --target web_chain_bench >&2
build_preset bench >&2
(cd "$root/web/tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
node "$root/bench/web/load_and_cost.cjs" "$root/build/web/site" "$root/bench/web" "${1:-41}"
printf 'one date, as WebAssembly under Node: '
node --no-experimental-fetch "$root/build/web/web/web_chain_bench.js"
printf 'one date, native:                    '
"$root/build/bench/bench/web_chain_bench"
