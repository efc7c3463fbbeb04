#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Every C++ source of the tree is as clang-format writes it: the tree's own
# files, so that the check holds outside a git checkout too; a tree with no
# source at all fails, since nothing was checked.
#   tests/clang_format_check.sh ROOT
set -eu
root=$1
here=$(dirname "$0")
list=$(mktemp)
trap 'rm -f "$list"' EXIT
"$here/tree_files.sh" "$root" -name '*.cpp' -o -name '*.h' >"$list"
count=$(wc -l <"$list")
if [ "$count" -eq 0 ]; then
  echo "clang_format: no C++ source found under $root: nothing was checked"
  exit 1
fi
cd "$root"
tr '\n' '\0' <"$list" | xargs -0 clang-format --dry-run --Werror
echo "clang_format: $count files, each as clang-format writes it"
