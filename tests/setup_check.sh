#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The setup script, run by a user who is not root on a system without sudo,
# says in one line what to do instead of failing on a missing command.
#   setup_check.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A copy of the script where the other user can read it, whatever the
# permissions of the checkout.
mkdir -p "$scratch/scripts" "$scratch/bin"
cp "$source_dir/scripts/setup.sh" "$scratch/scripts/"
bin=$scratch/bin
# The commands the script uses, and no sudo.
for tool in bash dirname dpkg-query awk grep id cat; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
chmod -R a+rX "$scratch"
run_as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
[ "$(id -u)" -ne 0 ] && run_as_user=()
output=$("${run_as_user[@]}" env -i PATH="$bin" bash -c \
  "source '$scratch/scripts/setup.sh'; install_missing tarvello-no-such-package" 2>&1)
code=$?
echo "$output"
if [ $code -ne 1 ] || ! grep -q "needs root" <<<"$output" || grep -q "command not found" <<<"$output"; then
  echo "FAIL: want exit 1 and a line saying root is needed, got exit $code"
  exit 1
fi
grep -q "as root, run: apt-get update && apt-get install --no-install-recommends tarvello-no-such-package" <<<"$output" || {
  echo "FAIL: the line to run as root is not there as it should be pasted"
  exit 1
}
echo "PASS: without root and sudo the script says what to do"

# With a sudo that refuses, as it does a user not in the sudoers file: the
# same line after sudo's own refusal. (As root, no sudo is asked.)
if [ "$(id -u)" -eq 0 ]; then
  printf '#!/bin/bash\necho "nobody is not in the sudoers file." >&2\nexit 1\n' >"$bin/sudo"
  chmod a+rx "$bin/sudo"
  output=$("${run_as_user[@]}" env -i PATH="$bin" bash -c \
    "source '$scratch/scripts/setup.sh'; install_missing tarvello-no-such-package" 2>&1)
  code=$?
  echo "$output"
  if [ $code -ne 1 ] || ! grep -q "as root, run: apt-get update && apt-get install --no-install-recommends tarvello-no-such-package" <<<"$output"; then
    echo "FAIL: with a sudo that refuses, want exit 1 and the line to run as root, got exit $code"
    exit 1
  fi
  echo "PASS: with a sudo that refuses, the script says what to do"
fi
