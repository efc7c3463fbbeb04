#!/usr/bin/env bash
# Sets everything up, builds, and starts the window program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing "${packages[@]}"
build_preset default
exec "$root/build/default/app/tarvello"
