#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Every file of the tree says its copyright and licence (REUSE). In a git
# checkout reuse reads git's list; elsewhere (a sources zip's tree, a clone
# git will not read as this user) the tree's own files are copied apart and
# linted there, so that builds and caches beside them are not taken for
# the project's.
#   tests/reuse_check.sh ROOT
set -eu
root=$1
here=$(dirname "$0")
command -v reuse >/dev/null || { echo "reuse is missing: apt-get install reuse"; exit 1; }
if git -C "$root" ls-files --error-unmatch CMakeLists.txt >/dev/null 2>&1; then
  exec reuse --root "$root" lint
fi
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
list="$copy.list"
"$here/tree_files.sh" "$root" >"$list"
if [ ! -s "$list" ]; then
  echo "reuse_lint: no file found under $root: nothing was checked"
  exit 1
fi
(cd "$root" && tr '\n' '\0' <"$list" | xargs -0 cp --parents -t "$copy")
rm -f "$list"
reuse --root "$copy" lint
