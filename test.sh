#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   ./test.sh              in build/
#   ./test.sh --sanitize   in build-asan/, built with AddressSanitizer and UBSan:
#                          a memory error or undefined behaviour fails its test
set -euo pipefail
VELMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$VELMORA_ROOT/tools/setup.sh"
velmora_install_missing
if [ "${1:-}" = "--sanitize" ]; then
  # Little optimisation and only line tables keep the instrumented build quick
  # while reports still name files and lines; the benchmarks are left out.
  BUILD="$VELMORA_ROOT/build-asan"
  velmora_build "$BUILD" -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
  # Leaks are not looked for: Qt and fontconfig keep caches for the life of
  # the process on purpose. Nothing is suppressed.
  export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
elif [ $# -eq 0 ]; then
  BUILD="$VELMORA_ROOT/build"
  velmora_build "$BUILD"
else
  echo "Usage: $0 [--sanitize]" >&2
  exit 2
fi
cd "$BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
