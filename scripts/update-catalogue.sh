#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Brings every catalogue of the window's strings (app/i18n/*.ts) up to date
# with the sources: run it after adding, changing or removing a string the
# window shows or says, then translate what it marks unfinished in each
# catalogue but French's. With a folder, writes the updated copies there
# instead (the tests compare them with the ones in the tree).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
into=${1:-}
lupdate=$(command -v lupdate-qt6 || command -v /usr/lib/qt6/bin/lupdate || true)
if [[ -z $lupdate ]]; then
  echo "update-catalogue: lupdate not found (Debian package qt6-l10n-tools)" >&2
  exit 2
fi
catalogues=("$root"/app/i18n/tarvello_*.ts)
if [[ ! -f ${catalogues[0]} ]]; then
  echo "update-catalogue: no catalogue in $root/app/i18n" >&2
  exit 2
fi
if [[ -n $into ]]; then
  mkdir -p "$into"
fi
cd "$root"
for catalogue in "${catalogues[@]}"; do
  target=$catalogue
  if [[ -n $into ]]; then
    target=$into/$(basename "$catalogue")
    cp "$catalogue" "$target"
  fi
  language=$(sed -n 's/.*<TS [^>]* language="\([^"]*\)".*/\1/p' "$catalogue")
  # French is the language the strings are written in; locations left out
  # so a catalogue changes only when a string does.
  "$lupdate" -silent -source-language fr_FR -target-language "${language:-fr_FR}" -no-obsolete \
    -locations none -extensions cpp,h app -ts "$target"
done
