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
echo "PASS: without root and sudo the script says what to do"
