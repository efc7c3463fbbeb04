#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The tree's own files, whether or not it is a git checkout (a sources zip's
# tree, or a clone git will not read as this user): every file under ROOT
# but the builds, the caches, the installed npm packages and git's own.
#   tests/tree_files.sh ROOT [find's tests, e.g. -name '*.cpp' -o -name '*.h']
set -eu
root=$1
shift
cd "$root"
if [ $# -eq 0 ]; then
  set -- -true
fi
find . \( -path ./build -o -path './build-*' -o -path ./.cache -o -name node_modules \
  -o -name __pycache__ -o -path ./.git \) -prune -o -type f \( "$@" \) -print | sed 's|^\./||'
