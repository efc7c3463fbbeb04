#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The installer under Wine, in a copy of the tests' Wine prefix: a silent
# install for the user alone, the installed programs started, a silent
# uninstall that leaves nothing behind.
#   windows_installer_check.sh WINE-RUN PREFIX INSTALLER.exe VERSION
set -uo pipefail
wine_run=$1
scratch=$(mktemp -d)
prefix="$scratch/prefix"
cp -a "$2" "$prefix"
installer=$3
version=$4
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null; rm -rf "$scratch"' EXIT
run() { "$wine_run" "$prefix" "$@"; }
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

run "$installer" /S || fail "the installer exited with $?"
WINEPREFIX="$prefix" wineserver -w
folder=$(find "$prefix/drive_c/users" -path '*/AppData/Local/Programs/Tarvello' -type d | head -n 1)
[ -n "$folder" ] || fail "nothing installed under the user's AppData\\Local\\Programs"
for file in tarvello.exe tarvello-table.exe uninstall.exe LICENSE.txt QT-LICENSE-NOTICE.txt LGPL-3.txt; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
shortcut=$(find "$prefix/drive_c/users" -path '*/Start Menu/Programs/Tarvello.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu entry"

# The installed programs run: the table prints its version; the window
# opens (on a virtual display) and stays up until it is closed.
said=$(run "$folder/tarvello-table.exe" --version | tr -d '\r')
[ "$said" = "tarvello-table $version" ] || fail "tarvello-table.exe --version: $said"
xvfb-run -a "$wine_run" "$prefix" "$folder/tarvello.exe" >/dev/null 2>&1 &
window=$!
sleep 8
kill -0 "$window" 2>/dev/null || fail "tarvello.exe did not stay up"
WINEPREFIX="$prefix" wineserver -k
wait "$window" 2>/dev/null

run "$folder/uninstall.exe" /S || fail "the uninstaller exited with $?"
WINEPREFIX="$prefix" wineserver -w
sleep 1
[ -e "$folder" ] && fail "left behind: $(ls "$folder")"
[ -e "$shortcut" ] && fail "the Start-menu entry is left"

[ "$failures" = 0 ] && echo "all checks passed"
exit $((failures > 0))
