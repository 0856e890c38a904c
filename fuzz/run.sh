#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang in build-fuzz/ and runs each for
# FUZZ_SECONDS (default 180) from the seeds of fuzz_seeds. Whatever a run
# finds (crash-*, leak-*, timeout-*, oom-*, slow-unit-*) is copied into
# tests/fixtures/hostile/, where the hostile-corpus test replays it.
#   fuzz/run.sh                 # every harness
#   fuzz/run.sh fuzz_jpeg       # one
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get install -y clang
fi
build=${QIRO_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-180}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQIRO_FUZZ=ON -DQIRO_BUILD_TESTS=OFF -DQIRO_BUILD_BENCH=OFF "${launcher[@]}"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_drawing fuzz_bmp fuzz_gif fuzz_jpeg fuzz_zip fuzz_language
  fuzz_curves fuzz_armorial fuzz_registers fuzz_palettes fuzz_seme fuzz_elements fuzz_filters
  fuzz_blazon fuzz_retouch)
cmake --build "$build" --target fuzz_seeds "${targets[@]}"
work="$build/fuzz/work"
mkdir -p "$work" tests/fixtures/hostile
"$build/fuzz/fuzz_seeds" "$work/seeds"
# Leaks are findings too; undefined behaviour stops the run like a crash
# (the sanitizer would otherwise print its report and go on).
export ASAN_OPTIONS=${ASAN_OPTIONS:-allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/found"
  echo "== $t: ${seconds} s"
  (cd "$work/$t/found" &&
   "../../../$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
     -max_len=1048576 -print_final_stats=1 ../corpus "../../seeds/$t" 2>&1 | tail -12) || true
  for f in "$work/$t/found"/*; do
    [ -f "$f" ] || continue
    cp "$f" "tests/fixtures/hostile/$t-$(basename "$f")"
    echo "finding: tests/fixtures/hostile/$t-$(basename "$f")"
  done
done
