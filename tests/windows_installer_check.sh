#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The installer under Wine, in a copy of the tests' Wine prefix: a silent
# install for the user alone, the installed programs started, the
# registered quiet uninstall (which tells by its status whether it removed
# everything) refusing while Tarvello runs and leaving nothing behind after;
# a folder holding a user's files; an install for all users; folders with
# runs of spaces; an upgrade over an older build, a second install elsewhere,
# and for all users over the user's own; a file held open by another
# program, at install and at uninstall.
#   windows_installer_check.sh WINE-RUN PREFIX INSTALLER.exe VERSION OLDER-INSTALLER.exe HOLDFILE.exe
set -uo pipefail
wine_run=$1
scratch=$(mktemp -d)
prefix="$scratch/prefix"
cp -a "$2" "$prefix"
installer=$3
version=$4
older_installer=$5
holdfile=$6
# One virtual display for every window started here (an xvfb-run for each
# would race with the last one's server as it shuts down).
display=:$((400 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null; kill "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
# A window program, on that display. Wine's session takes the display of the
# program that starts it: a console program's just before would leave the
# window no display at all, so the window starts a session of its own.
window_run() {
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null
  DISPLAY=$display "$wine_run" "$prefix" "$@"
}
run() { "$wine_run" "$prefix" "$@"; }
winepath_of() { WINEPREFIX="$prefix" WINEDEBUG=-all winepath -w "$1" 2>/dev/null | tr -d '\r'; }
source "$(dirname "$0")/checks.sh"

run "$installer" /S || fail "the installer exited with $?"
WINEPREFIX="$prefix" wineserver -w
folder=$(find "$prefix/drive_c/users" -path '*/AppData/Local/Programs/Tarvello' -type d | head -n 1)
[ -n "$folder" ] || fail "nothing installed under the user's AppData\\Local\\Programs"
for file in tarvello.exe tarvello-table.exe uninstall.exe README.txt LICENSE.txt QT-LICENSE-NOTICE.txt \
  THIRD-PARTY-NOTICES.txt LGPL-3.txt GPL-3.txt qt.conf Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
  platforms/qwindows.dll styles/qwindowsvistastyle.dll libstdc++-6.dll libwinpthread-1.dll; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
# The texts are Windows text files: every line ends in CR LF.
for file in README.txt LICENSE.txt QT-LICENSE-NOTICE.txt THIRD-PARTY-NOTICES.txt GPL-3.txt; do
  [ -f "$folder/$file" ] && grep -q $'[^\r]$' "$folder/$file" && fail "$file has lines that do not end in CR LF"
done
# Each program and the installer say their version, product and copyright.
for file in "$folder/tarvello.exe" "$folder/tarvello-table.exe" "$installer"; do
  info=$(wrestool -x --raw --type=16 "$file" 2>/dev/null | strings -el)
  for want in "$version" Tarvello "Copyright 2026 Tarvello developers"; do
    [[ $info == *"$want"* ]] || fail "$(basename "$file"): no \"$want\" in its version information"
  done
done
# The uninstaller, made as the installer runs, says of itself what it holds.
said=$(bash "$(dirname "$0")/windows_pe_flags_check.sh" x86_64-w64-mingw32-objdump "$folder/uninstall.exe" 2>&1) ||
  fail "the uninstaller's header: $said"
# The uninstaller says it uninstalls (it carries the installer's version
# information, which says both).
wrestool -x --raw --type=16 "$folder/uninstall.exe" 2>/dev/null |
  python3 -c 'import sys; sys.exit("désinstallation de Tarvello" not in sys.stdin.buffer.read().decode("utf-16-le", "replace"))' ||
  fail "the uninstaller's description does not say it uninstalls"
entry_value() { # HKCU or HKLM, value name
  WINEPREFIX="$prefix" WINEDEBUG=-all wine reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarvello" /v "$2" 2>/dev/null |
    tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
# Runs a command line as Windows does (cmd, from a batch file): its status.
run_command_line() {
  printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$prefix/drive_c/command.bat"
  run cmd /c 'C:\command.bat' </dev/null >/dev/null 2>&1
}
# The size counts Tarvello's files alone, in KiB.
ours_kib=$(($(find "$folder" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }') / 1024))
size=$(entry_value HKCU EstimatedSize)
[ -n "$size" ] && [ $((size)) -ge "$ours_kib" ] && [ $((size)) -le $((ours_kib + 8)) ] ||
  fail "the uninstall entry's estimated size: $((size)) KiB, for $ours_kib KiB of files"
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
# Wine's own services started first, outside the trace, on the display.
WINEPREFIX="$prefix" wineserver -k 2>/dev/null
DISPLAY=$display run cmd /c exit >/dev/null 2>&1
# Started from their folder, as the Start menu starts them.
cd "$folder" || exit 1
WINEDEBUG=+file run "$folder/tarvello-table.exe" --version >/dev/null 2>"$scratch/table.trace"
outside=$(opened_outside "$scratch/table.trace" "$winfolder")
[ -z "$outside" ] || fail "tarvello-table.exe opened outside its folder: $outside"
WINEDEBUG=+file timeout 8 env DISPLAY="$display" "$wine_run" "$prefix" "$folder/tarvello.exe" >/dev/null 2>"$scratch/window.trace"
outside=$(opened_outside "$scratch/window.trace" "$winfolder")
[ -z "$outside" ] || fail "tarvello.exe opened outside its folder: $outside"
grep -q 'Qt6Widgets.dll' "$scratch/window.trace" || fail "no file trace of tarvello.exe"
WINEPREFIX="$prefix" wineserver -k
cd "$scratch" || exit 1

# The installed programs run: the table prints its version; the window
# opens (on a virtual display) and stays up until it is closed.
said=$(run "$folder/tarvello-table.exe" --version | tr -d '\r')
[ "$said" = "tarvello-table $version" ] || fail "tarvello-table.exe --version: $said"
window_run "$folder/tarvello.exe" >/dev/null 2>&1 &
window=$!
sleep 8
kill -0 "$window" 2>/dev/null || fail "tarvello.exe did not stay up"
WINEPREFIX="$prefix" wineserver -k
wait "$window" 2>/dev/null

# While Tarvello runs, the registered quiet uninstall refuses with status 2
# and removes nothing.
quiet=$(entry_value HKCU QuietUninstallString)
[ -n "$quiet" ] || fail "no QuietUninstallString"
window_run "$folder/tarvello.exe" >/dev/null 2>&1 &
window=$!
sleep 8
run_command_line "$quiet"
status=$?
[ "$status" = 2 ] || fail "the quiet uninstall, Tarvello running: status $status, not 2"
[ -f "$folder/tarvello.exe" ] && [ -f "$folder/Qt6Core.dll" ] && [ -f "$folder/uninstall.exe" ] ||
  fail "the uninstaller removed files while Tarvello ran"
[ -n "$(entry_value HKCU DisplayName)" ] || fail "the uninstaller removed its entry while Tarvello ran"
WINEPREFIX="$prefix" wineserver -k
wait "$window" 2>/dev/null

# Tarvello closed, it returns 0 when, and only once, everything is gone.
run_command_line "$quiet"
status=$?
[ "$status" = 0 ] || fail "the quiet uninstall exited with $status"
[ -e "$folder" ] && fail "left behind when the quiet uninstall returned: $(ls "$folder")"
[ -e "$shortcut" ] && fail "the Start-menu entry is left"
[ -n "$(entry_value HKCU DisplayName)" ] && fail "the uninstall entry is left"
WINEPREFIX="$prefix" wineserver -w

# A folder that holds a user's own files. One named like one of Tarvello's:
# the installer refuses (status 3) and changes nothing.
mine="$prefix/drive_c/Mine"
mkdir -p "$mine"
printf 'my notes\n' >"$mine/README.txt"
run "$installer" /S "/D=C:\Mine"
status=$?
WINEPREFIX="$prefix" wineserver -w
[ "$status" = 3 ] || fail "installing into a folder with a user's README.txt: status $status, not 3"
[ "$(cat "$mine/README.txt")" = "my notes" ] || fail "the user's README.txt was overwritten"
[ -e "$mine/tarvello.exe" ] && fail "the installer went on into a folder with a user's README.txt"
# Others: installed beside them, not counted, and left by the uninstaller.
mv "$mine/README.txt" "$mine/notes.txt"
head -c 3000000 /dev/urandom >"$mine/big.bin"
run "$installer" /S "/D=C:\Mine" || fail "installing beside a user's files: status $?"
WINEPREFIX="$prefix" wineserver -w
size=$(entry_value HKCU EstimatedSize)
[ $((size)) -le $((ours_kib + 8)) ] || fail "the estimated size counts the user's files: $((size)) KiB"
run_command_line "$(entry_value HKCU QuietUninstallString)" || fail "the quiet uninstall beside a user's files: status $?"
[ "$(ls "$mine" | tr '\n' ' ')" = "big.bin notes.txt " ] || fail "the uninstaller left or took: $(ls "$mine")"
rm -rf "$mine"

# For all users: Program Files, the machine's uninstall entry and Start menu.
run "$installer" /S /ALLUSERS || fail "the installer for all users exited with $?"
WINEPREFIX="$prefix" wineserver -w
machine="$prefix/drive_c/Program Files/Tarvello"
[ -f "$machine/tarvello.exe" ] || fail "nothing installed in Program Files for all users"
[ "$(entry_value HKLM InstallLocation)" = 'C:\Program Files\Tarvello' ] ||
  fail "the machine's uninstall entry: $(entry_value HKLM InstallLocation)"
[ -n "$(entry_value HKCU DisplayName)" ] && fail "an install for all users wrote the user's uninstall entry"
common=$(find "$prefix/drive_c/ProgramData" -path '*/Start Menu/Programs/Tarvello.lnk' | head -n 1)
[ -n "$common" ] || fail "no Start-menu entry for all users"
run_command_line "$(entry_value HKLM QuietUninstallString)" || fail "the quiet uninstall for all users: status $?"
[ -e "$machine" ] && fail "left in Program Files: $(ls "$machine")"
[ -n "$common" ] && [ -e "$common" ] && fail "the Start-menu entry for all users is left"
[ -n "$(entry_value HKLM DisplayName)" ] && fail "the machine's uninstall entry is left"

# Folders whose names hold runs of spaces: the quiet uninstall takes the
# folder as it is, and removes everything.
for case in 'C:\Tar  vello|' 'C:\Program Files\Tar  vello|/ALLUSERS' 'C:\a  b   c|'; do
  where=${case%|*}
  mode=${case#*|}
  root=HKCU
  [ -n "$mode" ] && root=HKLM
  unix_folder="$prefix/drive_c/$(printf '%s' "${where#C:\\}" | tr '\\' /)"
  # /D= is the last argument and unquoted, as Windows passes it on.
  run_command_line "\"$(winepath_of "$installer")\" /S $mode /D=$where" || fail "installing into '$where': status $?"
  WINEPREFIX="$prefix" wineserver -w
  [ -f "$unix_folder/tarvello.exe" ] || fail "'$where': nothing installed there"
  run_command_line "$(entry_value $root QuietUninstallString)"
  status=$?
  [ "$status" = 0 ] || fail "the quiet uninstall of '$where': status $status"
  [ -e "$unix_folder" ] && fail "the quiet uninstall of '$where' left: $(ls "$unix_folder" | tr '\n' ' ')"
  [ -n "$(entry_value $root DisplayName)" ] && fail "the quiet uninstall of '$where' left its entry"
  WINEPREFIX="$prefix" wineserver -w
done

# Given a folder that holds no Tarvello (a command that split the folder's
# name), the uninstaller removes nothing, says 3 and keeps the entry.
run "$installer" /S || fail "the installer exited with $?"
WINEPREFIX="$prefix" wineserver -w
run_command_line "\"$(winepath_of "$folder")\\uninstall.exe\" /S _?=C:\\Elsewhere"
status=$?
[ "$status" = 3 ] || fail "the uninstaller given a folder without Tarvello: status $status, not 3"
[ -f "$folder/tarvello.exe" ] || fail "the uninstaller given another folder removed Tarvello's files"
[ -n "$(entry_value HKCU DisplayName)" ] || fail "the uninstaller given another folder removed the entry"

# A file of Tarvello's held open by another program: the quiet uninstall
# says 3 and keeps the entry; an install over it says 4, not done, and
# keeps it registered; once the file is free, installing again completes.
held_output="$scratch/held"
: >"$held_output"
run "$holdfile" "$(winepath_of "$folder")\\Qt6Core.dll" 25 >"$held_output" 2>&1 &
holder=$!
for _ in $(seq 100); do
  grep -q held "$held_output" && break
  sleep 0.1
done
grep -q held "$held_output" || fail "holdfile could not hold Qt6Core.dll: $(cat "$held_output")"
run_command_line "$(entry_value HKCU QuietUninstallString)"
status=$?
[ "$status" = 3 ] || fail "the quiet uninstall with Qt6Core.dll held: status $status, not 3"
[ -n "$(entry_value HKCU DisplayName)" ] || fail "the quiet uninstall with a file held removed the entry"
run "$installer" /S
status=$?
[ "$status" = 4 ] || fail "an install over a held Qt6Core.dll: status $status, not 4"
[ -n "$(entry_value HKCU DisplayName)" ] || fail "an install that stopped part way is not registered"
wait "$holder"
run "$installer" /S || fail "installing again once the file is free: status $?"
WINEPREFIX="$prefix" wineserver -w
for file in tarvello.exe Qt6Core.dll uninstall.exe; do
  [ -f "$folder/$file" ] || fail "installing again once the file is free: no $file"
done
run_command_line "$(entry_value HKCU QuietUninstallString)" || fail "the quiet uninstall after: status $?"
WINEPREFIX="$prefix" wineserver -w

# Over an older build: what the older one shipped and this one does not
# (README.md) goes; the user's own file stays.
run "$older_installer" /S || fail "the older installer exited with $?"
WINEPREFIX="$prefix" wineserver -w
[ -f "$folder/README.md" ] || fail "the older build did not install its README.md"
printf 'mine\n' >"$folder/notes.txt"
run "$installer" /S || fail "installing over the older build: status $?"
WINEPREFIX="$prefix" wineserver -w
[ -e "$folder/README.md" ] && fail "installing over the older build left its README.md"
[ -f "$folder/README.txt" ] && [ -f "$folder/tarvello.exe" ] || fail "installing over the older build: files missing"
[ -f "$folder/notes.txt" ] || fail "installing over the older build took the user's notes.txt"
[ "$(entry_value HKCU DisplayVersion)" = "$version" ] ||
  fail "after the upgrade the entry says version $(entry_value HKCU DisplayVersion)"
run_command_line "$(entry_value HKCU QuietUninstallString)" || fail "the quiet uninstall after the upgrade: status $?"
[ "$(ls "$folder" 2>/dev/null | tr '\n' ' ')" = "notes.txt " ] || fail "after the upgrade's uninstall: $(ls "$folder")"
rm -rf "$folder"
WINEPREFIX="$prefix" wineserver -w

# A second install into another folder replaces the first: one folder, one
# entry, one Start-menu entry; the uninstall then leaves nothing.
run "$installer" /S || fail "the installer exited with $?"
WINEPREFIX="$prefix" wineserver -w
run "$installer" /S '/D=C:\Second' || fail "a second install into C:\Second: status $?"
WINEPREFIX="$prefix" wineserver -w
[ -e "$folder" ] && fail "a second install elsewhere left the first: $(ls "$folder" | tr '\n' ' ')"
[ -f "$prefix/drive_c/Second/tarvello.exe" ] || fail "nothing installed in C:\Second"
[ "$(entry_value HKCU InstallLocation)" = 'C:\Second' ] ||
  fail "after a second install the entry names $(entry_value HKCU InstallLocation)"
run_command_line "$(entry_value HKCU QuietUninstallString)" || fail "the quiet uninstall of C:\Second: status $?"
[ -e "$prefix/drive_c/Second" ] && fail "left in C:\Second: $(ls "$prefix/drive_c/Second")"
[ -n "$(entry_value HKCU DisplayName)" ] && fail "an entry is left after uninstalling the second install"
WINEPREFIX="$prefix" wineserver -w

# For all users over the user's own: the user's goes, with its entry and
# its Start-menu entry; one Start-menu entry stays, the machine's.
run "$installer" /S || fail "the installer exited with $?"
WINEPREFIX="$prefix" wineserver -w
run "$installer" /S /ALLUSERS || fail "installing for all users over the user's own: status $?"
WINEPREFIX="$prefix" wineserver -w
[ -e "$folder" ] && fail "installing for all users left the user's own: $(ls "$folder" | tr '\n' ' ')"
[ -n "$(entry_value HKCU DisplayName)" ] && fail "installing for all users left the user's entry"
[ -n "$shortcut" ] && [ -e "$shortcut" ] && fail "installing for all users left the user's Start-menu entry"
[ -f "$machine/tarvello.exe" ] || fail "nothing installed for all users over the user's own"
run_command_line "$(entry_value HKLM QuietUninstallString)" || fail "the quiet uninstall for all users: status $?"
WINEPREFIX="$prefix" wineserver -w

# Tarvello started once the installer's pages are up, as a person might:
# before it copies anything, the installer sees it and asks for it to be
# closed; closed, Retry goes on and the install completes. The pages'
# button is clicked where a person clicks it (the mouse gives the window
# the keyboard, which Wine's windows do not take from xdotool alone).
run "$installer" /S || fail "the installer exited with $?"
WINEPREFIX="$prefix" wineserver -k 2>/dev/null
# The windows named so, smallest last: "ID X Y WIDTH HEIGHT" lines.
windows_named() {
  local id
  for id in $(DISPLAY=$display xdotool search --name "$1" 2>/dev/null); do
    (
      eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$id")"
      echo "$id $X $Y $WIDTH $HEIGHT"
    )
  done | sort -k4,4nr
}
click() { DISPLAY=$display xdotool mousemove "$1" "$2" click 1; }
DISPLAY=$display run "$installer" >/dev/null 2>&1 &
setup=$!
for _ in $(seq 60); do
  [ -n "$(windows_named 'Installation de Tarvello')" ] && break
  sleep 0.5
done
read -r _ x y width height < <(windows_named 'Installation de Tarvello' | head -n 1)
if [ -z "${width:-}" ]; then
  fail "the installer's window did not show"
else
  DISPLAY=$display run "$folder/tarvello.exe" >/dev/null 2>&1 &
  app=$!
  sleep 6
  # The licence, for whom, and the folder: the same button each time.
  for _ in 1 2 3; do
    click $((x + width - 137)) $((y + height - 23))
    sleep 2
  done
  box=
  for _ in $(seq 20); do
    box=$(windows_named 'Installation de Tarvello' | sed -n 2p)
    [ -n "$box" ] && break
    sleep 0.5
  done
  if [ -z "$box" ]; then
    fail "the installer went on with Tarvello started after its first page"
  else
    # Closed as a person closes it: its window is asked to close.
    DISPLAY=$display run taskkill /im tarvello.exe >/dev/null 2>&1
    for _ in $(seq 40); do
      kill -0 "$app" 2>/dev/null || break
      sleep 0.25
    done
    kill -0 "$app" 2>/dev/null && fail "Tarvello did not close when asked"
    sleep 1
    read -r _ bx by bwidth bheight <<<"$box"
    # Retry: the left of the box's two buttons.
    click $((bx + bwidth / 2 - 50)) $((by + bheight - 22))
  fi
fi
# The install's page, then the last one's Fermer: the same button again.
for _ in $(seq 20); do
  sleep 2
  kill -0 "$setup" 2>/dev/null || break
  [ -n "${width:-}" ] && click $((x + width - 137)) $((y + height - 23))
done
if kill -0 "$setup" 2>/dev/null; then
  fail "the installer did not end once Tarvello was closed and Retry clicked"
  DISPLAY=$display xdotool search --name 'Tarvello' getwindowname %@ 2>/dev/null | sed 's/^/  window: /'
else
  wait "$setup"
  status=$?
  [ "$status" = 0 ] || fail "the install with Tarvello started, then closed: status $status"
fi
WINEPREFIX="$prefix" wineserver -k 2>/dev/null
for file in tarvello.exe Qt6Core.dll uninstall.exe; do
  [ -f "$folder/$file" ] || fail "after the install Tarvello interrupted: no $file"
done

finish
