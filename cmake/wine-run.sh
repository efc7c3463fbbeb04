#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine for CTest (the cross build's emulator):
# in the build's own Wine prefix, with Wine's messages off, and Qt's
# variables passed on as Wine passes them (QT_X=... as WINEQT_X=...).
#   wine-run.sh WINEPREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
export WINEPREFIX=$1
shift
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
