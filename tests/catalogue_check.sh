#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Every catalogue of the window is current: it holds every string of the
# sources, as lupdate finds them, and none that has gone; and every one but
# French's, the language the sources are written in, translates them all.
#   catalogue_check.sh SOURCE_DIR SCRATCH
set -euo pipefail
root=$1
scratch=$2
rm -rf "$scratch"
"$root/scripts/update-catalogue.sh" "$scratch"
status=0
shopt -s nullglob
catalogues=("$root"/app/i18n/tarvello_*.ts)
if [ ${#catalogues[@]} -lt 2 ]; then
  echo "catalogue_check: want French's and at least one other catalogue, found ${#catalogues[@]}" >&2
  exit 1
fi
for catalogue in "${catalogues[@]}"; do
  name=$(basename "$catalogue")
  if ! diff -u "$catalogue" "$scratch/$name"; then
    echo "catalogue_check: $name is not current: run scripts/update-catalogue.sh" >&2
    status=1
  fi
  if [ "$name" != tarvello_fr.ts ]; then
    untranslated=$(grep -c 'type="unfinished"' "$scratch/$name" || true)
    if [ "$untranslated" != 0 ]; then
      echo "catalogue_check: $name leaves $untranslated strings untranslated" >&2
      status=1
    fi
  fi
done
exit $status
