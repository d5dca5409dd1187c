#pragma once
// The test command runs every benchmark once to see that it still builds and
// runs (OV_BENCH_SMOKE set); benchmarks over long fixed lists then take only
// the first few entries. Timings are judged in Release runs without it.
#include <cstddef>
#include <cstdlib>

namespace benchutil {

inline bool smokeRun() { return std::getenv("OV_BENCH_SMOKE") != nullptr; }

// How many entries of a list a run takes: all of them, or `few` in a smoke run.
inline std::size_t entriesToRun(std::size_t all, std::size_t few) { return smokeRun() && few < all ? few : all; }

}  // namespace benchutil
