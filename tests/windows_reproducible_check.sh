#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The Windows programs, and every program and DLL the package ships, hold
# nothing of when and where they were built: no link or strip time in their
# headers, no path of the build's folders; the same sources then make the
# same files.
#   windows_reproducible_check.sh OBJDUMP SOURCE-FOLDER BUILD-FOLDER PROGRAM.exe... PACKAGE-FOLDER
set -uo pipefail
objdump=$1
source_folder=$2
build_folder=$3
shift 3
files=("${@:1:$#-1}")
while IFS= read -r -d '' file; do
  files+=("$file")
done < <(find "${@: -1}" -type f \( -name '*.exe' -o -name '*.dll' \) -print0)
failures=0
for program in "${files[@]}"; do
  name=${program#"$build_folder"/}
  stamp=$("$objdump" -p "$program" | awk -F'\t+' '$1 == "Time/Date" { print $2; exit }')
  case $stamp in
  *1970*) ;;
  *)
    echo "FAIL: $name holds the time it was linked: $stamp"
    failures=$((failures + 1))
    ;;
  esac
  for folder in "$source_folder" "$build_folder"; do
    if LC_ALL=C grep -qaF "$folder" "$program"; then
      echo "FAIL: $name holds the path $folder"
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" = 0 ] && echo "all checks passed"
exit $((failures > 0))
