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
winepath_of() { WINEPREFIX="$prefix" WINEDEBUG=-all winepath -w "$1" 2>/dev/null | tr -d '\r'; }
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

run "$installer" /S || fail "the installer exited with $?"
WINEPREFIX="$prefix" wineserver -w
folder=$(find "$prefix/drive_c/users" -path '*/AppData/Local/Programs/Tarvello' -type d | head -n 1)
[ -n "$folder" ] || fail "nothing installed under the user's AppData\\Local\\Programs"
for file in tarvello.exe tarvello-table.exe uninstall.exe LICENSE.txt QT-LICENSE-NOTICE.txt \
  THIRD-PARTY-NOTICES.txt LGPL-3.txt GPL-3.txt qt.conf Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
  platforms/qwindows.dll styles/qwindowsvistastyle.dll libstdc++-6.dll libwinpthread-1.dll; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
# Each program and the installer say their version, product and copyright.
for file in "$folder/tarvello.exe" "$folder/tarvello-table.exe" "$installer"; do
  info=$(wrestool -x --raw --type=16 "$file" 2>/dev/null | strings -el)
  for want in "$version" Tarvello "Copyright 2026 Tarvello developers"; do
    [[ $info == *"$want"* ]] || fail "$(basename "$file"): no \"$want\" in its version information"
  done
done
size=$(WINEPREFIX="$prefix" wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvello' /v EstimatedSize 2>/dev/null | tr -d '\r' | awk '/EstimatedSize/ { print $3 }')
[ -n "$size" ] && [ $((size)) -gt 1000 ] || fail "the uninstall entry gives no estimated size: $size"
shortcut=$(find "$prefix/drive_c/users" -path '*/Start Menu/Programs/Tarvello.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu entry"

# At start-up the programs look for no file outside their own folder and
# Windows' own (under Wine, its fonts too), whatever Qt's build folder was,
# but Qt's two places for a logging set-up, the user's and the machine's.
opened_outside() { # trace file, the program folder as Windows names it
  grep ':file:' "$1" | grep -o 'L"[^"]*"' | sed 's/^L"//; s/"$//; s/\\\\/\\/g; s/^\\??\\//; s/^\\\\?\\//' |
    grep -i '^[A-Z]:' | sort -u |
    folder=$2 awk '{
      p = tolower($0); f = tolower(ENVIRON["folder"]); sub(/\\$/, "", p)
      # in the folder, or one of the folders above it, on the way there
      if (index(p, f) == 1 || index(f, p) == 1) next
      print
    }' |
    grep -viF -e 'C:\windows' -e 'Z:\usr\share\wine\' -e 'Z:\usr\share\fonts\' |
    grep -viE '^C:\\(users\\[^\\]+\\AppData\\Local|ProgramData)\\QtProject\\qtlogging\.ini$'
}
winfolder=$(winepath_of "$folder")
run cmd /c exit >/dev/null 2>&1 # Wine's own services started first, outside the trace
# Started from their folder, as the Start menu starts them.
cd "$folder" || exit 1
WINEDEBUG=+file run "$folder/tarvello-table.exe" --version >/dev/null 2>"$scratch/table.trace"
outside=$(opened_outside "$scratch/table.trace" "$winfolder")
[ -z "$outside" ] || fail "tarvello-table.exe opened outside its folder: $outside"
WINEDEBUG=+file timeout 8 xvfb-run -a "$wine_run" "$prefix" "$folder/tarvello.exe" >/dev/null 2>"$scratch/window.trace"
outside=$(opened_outside "$scratch/window.trace" "$winfolder")
[ -z "$outside" ] || fail "tarvello.exe opened outside its folder: $outside"
grep -q 'Qt6Widgets.dll' "$scratch/window.trace" || fail "no file trace of tarvello.exe"
WINEPREFIX="$prefix" wineserver -k
cd "$scratch" || exit 1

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

# While Tarvello runs, the silent uninstaller refuses, and removes nothing.
xvfb-run -a "$wine_run" "$prefix" "$folder/tarvello.exe" >/dev/null 2>&1 &
window=$!
sleep 8
# As Windows runs it, the uninstaller copies itself away and returns at once;
# run in place (_?=, as NSIS documents), it gives its own status.
run "$folder/uninstall.exe" /S
sleep 5
run "$folder/uninstall.exe" /S "_?=$(winepath_of "$folder")"
status=$?
[ "$status" = 2 ] || fail "the uninstaller, Tarvello running: status $status, not 2"
[ -f "$folder/tarvello.exe" ] && [ -f "$folder/Qt6Core.dll" ] || fail "the uninstaller removed files while Tarvello ran"
WINEPREFIX="$prefix" wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvello' >/dev/null 2>&1 ||
  fail "the uninstaller removed its entry while Tarvello ran"
WINEPREFIX="$prefix" wineserver -k
wait "$window" 2>/dev/null

run "$folder/uninstall.exe" /S || fail "the uninstaller exited with $?"
WINEPREFIX="$prefix" wineserver -w
sleep 1
[ -e "$folder" ] && fail "left behind: $(ls "$folder")"
[ -e "$shortcut" ] && fail "the Start-menu entry is left"

[ "$failures" = 0 ] && echo "all checks passed"
exit $((failures > 0))
