#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
VELMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$VELMORA_ROOT/tools/setup.sh"
velmora_install_missing
velmora_build "$VELMORA_ROOT/build"
cd "$VELMORA_ROOT/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
