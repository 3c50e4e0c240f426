#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
VELMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$VELMORA_ROOT/tools/setup.sh"
velmora_install_missing
velmora_build "$VELMORA_ROOT/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: set DISPLAY (for example run under Xvfb) to start Velmora." >&2
  exit 1
fi
exec "$VELMORA_ROOT/build/program/velmora" "$@"
