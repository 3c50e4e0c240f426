#!/usr/bin/env bash
# Builds fuzz targets (clang, libFuzzer, AddressSanitizer, UBSan) into
# build-fuzz/, installing clang when it is missing. The test run never builds
# them. Each fuzz/<name>.cpp is the target <name>.
#
#   fuzz/build.sh                     every target of fuzz/
#   fuzz/build.sh fuzz_profile        only the settings-file target
# Then run one, for example for five minutes from its seeds:
#   mkdir -p build-fuzz/corpus-profile && build-fuzz/fuzz/fuzz_profile -max_total_time=300 build-fuzz/corpus-profile fuzz/seeds/profile
# fuzz_game_file takes inputs up to 128 KiB unless given its own -max_len.
set -euo pipefail
VELMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$VELMORA_ROOT/tools/setup.sh"
VELMORA_PACKAGES+=(clang libclang-rt-dev)
velmora_install_missing

BUILD="${VELMORA_FUZZ_BUILD:-$VELMORA_ROOT/build-fuzz}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$VELMORA_ROOT"/fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake -S "$VELMORA_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DVELMORA_FUZZ=ON -DBUILD_TESTING=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target "${targets[@]}"
echo "Built into $BUILD/fuzz/: ${targets[*]}"
