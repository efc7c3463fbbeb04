#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Sets everything up, builds, and starts the window program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing "${run_packages[@]}"
build_preset default
exec "$root/build/default/app/tarvello"
