#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Brings the window's catalogue of strings up to date with the sources: run
# it after adding or changing a string the window shows or says. With a file
# name, writes the catalogue there instead (the tests compare it with the
# one in the tree).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=${1:-$root/app/i18n/tarvello_fr.ts}
lupdate=$(command -v lupdate-qt6 || command -v /usr/lib/qt6/bin/lupdate || true)
if [[ -z $lupdate ]]; then
  echo "update-catalogue: lupdate not found (Debian package qt6-l10n-tools)" >&2
  exit 2
fi
if [[ $target != "$root/app/i18n/tarvello_fr.ts" ]]; then
  cp "$root/app/i18n/tarvello_fr.ts" "$target"
fi
cd "$root"
# French is the language the strings are written in; locations left out so
# the catalogue changes only when a string does.
"$lupdate" -silent -source-language fr_FR -target-language fr_FR -no-obsolete -locations none \
  -extensions cpp,h app -ts "$target"
