// One frame of the action arcade games at their worst: breakout advancing the
// longest frame (24 sub-steps) through the fullest wall (156 bricks), and a
// fruit-slicing frame with a full field cut by the unattended cutter.
// Budget: each well under 1 ms of the 16 ms frame.
#include <benchmark/benchmark.h>

#include "games/arcade/breakout/breakout_rules.h"
#include "games/arcade/fruitslice/fruitslice_rules.h"

namespace {

void BM_BreakoutLongestFrame(benchmark::State& state) {
    const breakout::GameState start = [] {
        breakout::GameState s = breakout::newGame(14);  // level 15: 156 bricks
        breakout::launchBall(s);
        s.ballY = 180;
        return s;
    }();
    for (auto _ : state) {
        breakout::GameState s = start;
        benchmark::DoNotOptimize(breakout::step(s, 0.1f));
    }
}
BENCHMARK(BM_BreakoutLongestFrame)->Unit(benchmark::kMicrosecond);

void BM_FruitSliceFullField(benchmark::State& state) {
    fruitslice::GameState start = fruitslice::newGame(true, 5);
    for (int i = 0; i < 8; ++i) fruitslice::spawnItem(start, i % 3 == 0, 40.0f + 30.0f * static_cast<float>(i));
    for (auto _ : state) {
        fruitslice::GameState s = start;
        benchmark::DoNotOptimize(fruitslice::autoSlice(s));
        benchmark::DoNotOptimize(fruitslice::step(s, 1.0f / 60.0f));
    }
}
BENCHMARK(BM_FruitSliceFullField)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
