#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The Windows programs, and every program and DLL the package ships, hold
# nothing of when and where they were built: no link or strip time in their
# headers, no path of the build's folders. Then the same sources, copied to
# another folder and built there again, make the same bytes: every shipped
# file, the zip, the installer and the sources zip.
#   windows_reproducible_check.sh OBJDUMP SOURCE-FOLDER BUILD-FOLDER SHIPPED-LIST PROGRAM.exe... PACKAGE-FOLDER
# SHIPPED-LIST: each shipped file with the one it was made from (NAME=PATH).
set -uo pipefail
objdump=$1
source_folder=$2
build_folder=$3
shipped=$4
shift 4
files=("${@:1:$#-1}")
stage=${*: -1}
while IFS= read -r -d '' file; do
  files+=("$file")
done < <(find "$stage" -type f \( -name '*.exe' -o -name '*.dll' \) -print0)
source "$(dirname "$0")/checks.sh"
for program in "${files[@]}"; do
  name=${program#"$build_folder"/}
  stamp=$("$objdump" -p "$program" | awk -F'\t+' '$1 == "Time/Date" { print $2; exit }')
  [[ $stamp == *1970* ]] || fail "$name holds the time it was linked: $stamp"
  # A DLL's export table has a time of its own; Debian's DLLs, shipped as
  # Debian built them, are the same bytes in every build.
  exports=$("$objdump" -p "$program" | awk '/^Time\/Date stamp/ { print $NF; exit }')
  case $(grep -F "${program#"$stage"/}=" "$shipped" | head -n 1 | cut -d= -f2-) in
  /usr/*) exports= ;;
  esac
  [ -z "$exports" ] || [ "$exports" = 0 ] || fail "$name's export table holds a time: $exports"
  for folder in "$source_folder" "$build_folder"; do
    LC_ALL=C grep -qaF "$folder" "$program" && fail "$name holds the path $folder"
  done
done

# The second build: a copy of the tree and of its git history, in a folder
# of another name, configured as the first was, its packages alone built.
# The first must be of the tree as it is.
built=$(sed -n 2p "$build_folder/packaging/windows/source-date.txt" 2>/dev/null)
now=$(git -C "$source_folder" rev-parse HEAD 2>/dev/null || echo none)
if [ "$built" != "$now" ]; then
  fail "the build is of commit ${built:-unknown}, the tree is at $now: build again, then test"
  exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/another place/tarvello"
mkdir -p "$copy"
(cd "$source_folder" && sh tests/tree_files.sh . | tar -cf - -T -) | tar -xf - -C "$copy"
[ -d "$source_folder/.git" ] && cp -a "$source_folder/.git" "$copy/"
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build_folder/CMakeCache.txt"; }
(cd "$copy" && cmake --preset windows -DCMAKE_TOOLCHAIN_FILE="$(cached CMAKE_TOOLCHAIN_FILE)" \
  -DTARVELLO_ERFA_SOURCE="$(cached TARVELLO_ERFA_SOURCE)" -DTARVELLO_QT_SOURCE="$(cached TARVELLO_QT_SOURCE)" \
  -DTARVELLO_QT_DEBIAN_VERSION="$(cached TARVELLO_QT_DEBIAN_VERSION)" \
  -DTARVELLO_QT_CONFIGURE="$(cached TARVELLO_QT_CONFIGURE)" &&
  cmake --build build/windows --target windows_packages windows_sources_zip -j "$(nproc)") \
  >"$scratch/build.log" 2>&1 || fail "the second build failed: $(tail -n 20 "$scratch/build.log")"
again="$copy/build/windows"
package=$(basename "$stage")
version=${package#tarvello-}
version=${version%-windows-x64}
for archive in "$package.zip" "tarvello-$version-windows-x64-setup.exe" "tarvello-$version-windows-x64-sources.zip"; do
  cmp -s "$build_folder/$archive" "$again/$archive" || fail "$archive differs between the two builds"
done
# Each shipped file, by name: what differs is named.
(cd "$stage" && find . -type f | LC_ALL=C sort) >"$scratch/first"
(cd "$again/packaging/windows/$package" 2>/dev/null && find . -type f | LC_ALL=C sort) >"$scratch/second"
cmp -s "$scratch/first" "$scratch/second" ||
  fail "the two builds ship different files: $(diff "$scratch/first" "$scratch/second" | grep '^[<>]' | tr '\n' ' ')"
while IFS= read -r file; do
  [ -f "$again/packaging/windows/$package/$file" ] || continue
  cmp -s "$stage/$file" "$again/packaging/windows/$package/$file" || fail "${file#./} differs between the two builds"
done <"$scratch/first"

finish
