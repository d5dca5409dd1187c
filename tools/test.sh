#!/bin/sh
# Installs what is missing, builds the game and its tests with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test. With
# OV_BENCH=1 it also builds the benchmarks and runs each once in a quick mode,
# so that they keep building and running (their figures are not judged here;
# left out by default to keep a two-core run well inside a quarter of an hour).
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
sh "$ROOT/tools/deps.sh"
JOBS="$(nproc)"
# Compiler-cache keys relative to the checkout, so that a cache kept between
# runs serves a fresh clone in another directory as well.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
# Line tables only (-g1) are enough for the sanitizers' reports with file
# and line. The project's libraries are shared here: with the sanitizers'
# metadata a static copy of the game libraries weighs some 400 MB in each of
# the thirty test and benchmark programs; shared, the whole build takes a
# third of the disk and links in a fraction of the time. Clang compiles a
# sanitizer batch in about half of GCC's time (the release build stays with
# the system's compiler); OV_TEST_CXX names another compiler.
# Clang links with LLD, several times faster than the system's linker on
# these programs.
CXX_TEST="${OV_TEST_CXX:-clang++-19}"
case "${OV_BENCH:-0}" in 1) BENCH=ON ;; *) BENCH=OFF ;; esac
LINKER=""
case "$CXX_TEST" in clang*) LINKER="-fuse-ld=lld" ;; esac
# The compile-time checks with the other compiler too, syntax only (seconds):
# the release build uses the system's GCC, and a check that only one of the
# two accepts must not pass here.
case "$CXX_TEST" in clang*) CHECK_CXX=g++ ;; *) CHECK_CXX=clang++-19 ;; esac
OV_CHECK_CXX="${OV_CHECK_CXX:-$CHECK_CXX}" JOBS="$JOBS" sh "$ROOT/tools/compile_checks.sh"
cmake -S "$ROOT" -B "$ROOT/build-test" -G Ninja -DCMAKE_CXX_COMPILER="$CXX_TEST" \
  -DCMAKE_EXE_LINKER_FLAGS="$LINKER" -DCMAKE_SHARED_LINKER_FLAGS="$LINKER" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DORINVALE_SANITIZE=ON -DORINVALE_SHARED_LIBS=ON -DORINVALE_BENCH="$BENCH" >/dev/null
cmake --build "$ROOT/build-test" -j "$JOBS"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
# Clang's sanitizers name files and lines through the LLVM symbolizer.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && [ -x /usr/lib/llvm-19/bin/llvm-symbolizer ]; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-19/bin/llvm-symbolizer
fi
# Each test program runs its tests in a shuffled order, so that a test that
# leans on another's leftovers fails. The seed (1..99999) is fixed by the
# commit under test, so a run repeats, and changes with every commit; it is
# printed, and OV_TEST_SEED sets another.
_ov_head="$(git -C "$ROOT" rev-parse HEAD 2>/dev/null | cut -c1-6)"
case "$_ov_head" in
  [0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]) _ov_seed=$(( 0x$_ov_head % 99999 + 1 )) ;;
  *) _ov_seed=1 ;;
esac
GTEST_RANDOM_SEED="${OV_TEST_SEED:-$_ov_seed}"
export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED
echo "[test] gtest shuffle seed $GTEST_RANDOM_SEED (OV_TEST_SEED=$GTEST_RANDOM_SEED repeats this order)"
(cd "$ROOT/build-test" && ctest -j "$JOBS" --output-on-failure --timeout 900)

# The benchmarks of the same build (OV_BENCH=1), once each: they must keep
# building and running; their timings are judged in a Release build, not
# here. Leaks of the video driver at exit are not theirs to report.
[ "$BENCH" = ON ] || exit 0
# OV_BENCH_SMOKE: benchmarks over long fixed lists take their first entries.
export ORINVALE_DATA="$ROOT/data" ORINVALE_ASSETS="$ROOT/build-test" ASAN_OPTIONS=detect_leaks=0 OV_BENCH_SMOKE=1
find "$ROOT/build-test/bench" -maxdepth 1 -name '*_bench' -type f -print0 |
  xargs -0 -P "$JOBS" -I{} sh -c 'echo "[bench] ${1##*/}"; "$1" --benchmark_min_time=0.01 >/dev/null' sh {}
