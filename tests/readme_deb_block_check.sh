#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The README's Debian package block works after the run command alone: every
# program it runs, and every one cpack's Debian generator runs for it, comes
# from a package the run command installs or from one every Debian system
# has (Essential, or of priority required).
#   readme_deb_block_check.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
source "$source_dir/scripts/setup.sh"
block=$(awk '/^As a Debian package/ { found = 1 } found && /^```sh/ { inside = 1; next }
             inside && /^```/ { exit } inside { print }' "$source_dir/README.md")
[ -n "$block" ] || { echo "FAIL: no Debian package block in the README"; exit 1; }
# What the block runs, and what cpack runs to make a .deb.
programs=(id cpack apt-get dpkg-shlibdeps file dpkg)
for program in cpack apt-get; do
  grep -q "$program" <<<"$block" || { echo "FAIL: the block no longer runs $program: look at this list again"; exit 1; }
done
failed=0
for program in "${programs[@]}"; do
  path=$(command -v "$program" || true)
  if [ -z "$path" ]; then
    echo "FAIL: $program is not installed here"
    failed=1
    continue
  fi
  package=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1 ||
    dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1 || true)
  if [ -z "$package" ]; then
    echo "FAIL: no package holds $path"
    failed=1
    continue
  fi
  essential=$(dpkg-query -W -f='${Essential} ${Priority}' "$package" 2>/dev/null || true)
  if [[ " ${run_packages[*]} " == *" $package "* ]] || [[ $essential == yes* ]] ||
    [[ $essential == *required ]]; then
    echo "ok: $program, from $package"
  else
    echo "FAIL: $program comes from $package, which the run command does not install"
    failed=1
  fi
done
exit $failed
