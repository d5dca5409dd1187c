#!/bin/sh
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; then builds the benchmarks
# in Release and runs each once in a quick mode, so that they keep building
# and running (their figures are not judged here).
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
sh "$ROOT/tools/deps.sh"
JOBS="$(nproc)"
# Compiler-cache keys relative to the checkout, so that a cache kept between
# runs serves a fresh clone in another directory as well.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
cmake -S "$ROOT" -B "$ROOT/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORINVALE_SANITIZE=ON \
  -DORINVALE_BENCH=OFF >/dev/null
cmake --build "$ROOT/build-test" -j "$JOBS"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
(cd "$ROOT/build-test" && ctest -j "$JOBS" --output-on-failure --timeout 900)

cmake -S "$ROOT" -B "$ROOT/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORINVALE_TESTS=OFF \
  -DORINVALE_BENCH=ON >/dev/null
cmake --build "$ROOT/build-bench" -j "$JOBS" --target benchmarks
export ORINVALE_DATA="$ROOT/data" ORINVALE_ASSETS="$ROOT/build-test"
for b in "$ROOT"/build-bench/bench/*_bench; do
  echo "[bench] $(basename "$b")"
  "$b" --benchmark_min_time=0.01 >/dev/null
done
