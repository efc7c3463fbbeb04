#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine for CTest (the cross build's emulator):
# in the build's own Wine prefix, with Wine's messages off, and Qt's
# variables passed on as Wine passes them (QT_X=... as WINEQT_X=...).
# Each --dll-dir is a folder the program's DLLs are looked for in (Qt's and
# the C++ runtime's), before Windows' own.
#   wine-run.sh WINEPREFIX [--dll-dir FOLDER]... PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
export WINEPREFIX=$1
shift
path=
while [ "${1:-}" = --dll-dir ]; do
  path+="${path:+;}Z:$2"
  shift 2
done
[ -z "$path" ] || export WINEPATH="$path${WINEPATH:+;$WINEPATH}"
if [ ! -f "$WINEPREFIX/.ready" ]; then
  echo "wine-run.sh: no Wine prefix at $WINEPREFIX: scripts/windows.sh makes it" >&2
  exit 1
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
while IFS='=' read -r name _; do
  case $name in
  QT_*) export "WINE$name=${!name}" ;;
  esac
done < <(env)
exec wine "$@"
