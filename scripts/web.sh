#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The web edition: the calculation as WebAssembly (Debian's emscripten) and
# its page.
#   scripts/web.sh           build the site, then serve it on 127.0.0.1 and print the address
#   scripts/web.sh build     build the site into build/web/site/ and build/web/tarvello.html
#   scripts/web.sh test TARVELLO-TABLE
#                            build, then test: the module against the native program on
#                            every date (Node), the server under hostile requests, the
#                            page in Debian's Chromium and Firefox ESR (headless)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
mode=${1:-serve}
# Node comes with emscripten (the machine's own when it has one); npm, for
# the tests' packages, the machine's own too, else Debian's.
case $mode in
serve | build) install_missing "${web_packages[@]}" ;;
test)
  npm=()
  command -v npm >/dev/null || npm=(npm)
  install_missing "${web_packages[@]}" "${web_test_packages[@]}" "${npm[@]}"
  ;;
*)
  echo "usage: scripts/web.sh [build | test TARVELLO-TABLE]" >&2
  exit 2
  ;;
esac
# Emscripten's own scripts find their modules there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cd "$root"
[ -f build/web/CMakeCache.txt ] || cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"

case $mode in
build)
  echo "The site: $root/build/web/site/ (any static host serves it); one file: $root/build/web/tarvello.html"
  ;;
serve)
  exec node "$root/web/serve.cjs" "$root/build/web/site" "${TARVELLO_WEB_PORT:-8080}"
  ;;
test)
  table=${2:?scripts/web.sh test needs the native tarvello-table}
  [ -x "$table" ] || { echo "scripts/web.sh: no tarvello-table at $table" >&2; exit 1; }
  # The test's npm packages as the lock file names them; never a browser.
  (cd web/tests && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
  node web/tests/whole_range.cjs build/web/site "$table"
  node web/tests/serve_test.cjs build/web/site
  node web/tests/look_test.cjs
  node web/tests/tables_test.cjs
  node web/tests/seasons_test.cjs "$table"
  for browser in chromium firefox; do
    node web/tests/page.cjs "$browser" build/web/site build/web/tarvello.html "$table"
  done
  ;;
esac
