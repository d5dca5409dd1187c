// A whole grid-kill battle with the computer on all five seats, stepped as
// the screen steps it. Budget: 5 ms per battle in Release, so the battle
// soaks fit the sanitizer suite; one step is far below a frame.
#include <benchmark/benchmark.h>

#include "games/gridkill/gridkill_ai.h"
#include "games/gridkill/gridkill_game.h"

namespace {

void BM_GridKillWholeComputerBattle(benchmark::State& state) {
    std::uint32_t seed = 1;
    long long steps = 0;
    for (auto _ : state) {
        gridkill::Game g = gridkill::newGame(seed++);
        for (int i = 0; i < 10000; ++i) {
            const int r = gridkill::advance(g);
            if (r == 2) break;
            if (r == 1) gridkill::aiRespond(g);
            ++steps;
        }
        benchmark::DoNotOptimize(g.winner);
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GridKillWholeComputerBattle)->Unit(benchmark::kMicrosecond);

// One decision of a computer seat in its play phase, with a full hand.
void BM_GridKillPlayDecision(benchmark::State& state) {
    gridkill::Game g = gridkill::newGame(7);
    gridkill::drawCards(g, 1, 6, true);
    for (auto _ : state) benchmark::DoNotOptimize(gridkill::aiChoosePlay(g, 1));
}
BENCHMARK(BM_GridKillPlayDecision)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
