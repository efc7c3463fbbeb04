#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# What each Windows program and DLL says of itself, against what it holds:
# one that says Windows may load it anywhere (DYNAMIC_BASE) has its
# relocations; one that asks for a high-entropy address space
# (HIGH_ENTROPY_VA) may be moved; one whose relocations are stripped does
# not say it may be.
#   windows_pe_flags_check.sh OBJDUMP FILE-OR-FOLDER...
set -uo pipefail
objdump=$1
shift
files=()
for given in "$@"; do
  if [ -d "$given" ]; then
    while IFS= read -r -d '' file; do
      files+=("$file")
    done < <(find "$given" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
  else
    files+=("$given")
  fi
done
source "$(dirname "$0")/checks.sh"
for file in "${files[@]}"; do
  dump=$("$objdump" -p "$file") || {
    fail "$file: not a PE file objdump reads"
    continue
  }
  image=$(awk '$1 == "Characteristics" { print $2; exit }' <<<"$dump")
  dll=$(awk '$1 == "DllCharacteristics" { print $2; exit }' <<<"$dump")
  relocations=$(awk '$1 == "Entry" && $2 == "5" { print $4; exit }' <<<"$dump")
  name=$(basename "$file")
  says() { (((16#$dll & $1) != 0)); }
  problem=
  if says 0x40 && ((16#${relocations:-0} == 0)); then
    problem="says DYNAMIC_BASE, with no relocations"
  elif says 0x20 && ! says 0x40; then
    problem="says HIGH_ENTROPY_VA without DYNAMIC_BASE"
  elif (((image & 0x1) != 0)) && says 0x40; then
    problem="says DYNAMIC_BASE with its relocations stripped"
  fi
  if [ -n "$problem" ]; then
    fail "$name $problem (DllCharacteristics $dll)"
  fi
done
[ "${#files[@]}" -gt 0 ] || fail "no file to check"
finish "${#files[@]} files"
