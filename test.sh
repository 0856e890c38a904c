#!/usr/bin/env bash
# Builds everything (installing the missing Debian packages first) and runs the
# whole test suite. QIRO_SANITIZE=1 ./test.sh does the same with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
if [ "${QIRO_SANITIZE:-0}" = 1 ]; then
  build=${QIRO_BUILD_DIR:-build-asan}
  cmake -S . -B "$build" -G Ninja -DQIRO_SANITIZE=ON -DQIRO_BUILD_BENCH=OFF
else
  build=${QIRO_BUILD_DIR:-build}
  cmake -S . -B "$build" -G Ninja
fi
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
