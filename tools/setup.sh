#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when
# any is missing. Sourced by run.sh and test.sh.
set -euo pipefail

VELMORA_PACKAGES=(cmake ninja-build g++ pkgconf qt6-base-dev libgl-dev libfontconfig-dev fonts-liberation fontconfig
                  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)

velmora_install_missing() {
  local missing=()
  for p in "${VELMORA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# velmora_build DIR [CMAKE-OPTION...]: configures and builds into DIR.
velmora_build() {
  local dir="$1"
  shift
  cmake -S "$VELMORA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
