// The real-time arcade games' work per frame. Budgets (Release): one chain
// reaction step on a full board of 400 balls with half of them exploding
// (about 40,000 distance checks) under 2 ms, so four steps fit a 16 ms
// frame; the computer's aim search on that board under 8 ms; one snake step
// with the autopilot's choice on the widest board under 0.05 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "games/arcade/chainreaction/chainreaction_engine.h"
#include "games/arcade/chainreaction/chainreaction_game.h"
#include "games/arcade/snake/snake_game.h"

namespace {

// A full board mid-chain: the player's ball and `exploding` others set off.
chainreaction::Game busyBoard(int exploding) {
    chainreaction::Game g = chainreaction::newGame(7, {chainreaction::Level{400, 400}}, 0, 0, 1000);
    chainreaction::startAim(g, 1000);
    chainreaction::placeBall(g, 300, 300, 1000);
    for (int i = 0; i < exploding; ++i) chainreaction::triggerBall(g, i, false);
    g.sounds.clear();
    return g;
}

void BM_ChainReactionStep(benchmark::State& state) {
    const chainreaction::Game start = busyBoard(static_cast<int>(state.range(0)));
    chainreaction::Game g = start;
    std::uint32_t now = 1000;
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 60 == 0) {
            state.PauseTiming();
            g = start;
            now = 1000;
            state.ResumeTiming();
        }
        now += 17;
        chainreaction::tick(g, now);
        g.sounds.clear();
        benchmark::DoNotOptimize(g.triggered);
    }
}
BENCHMARK(BM_ChainReactionStep)->Arg(0)->Arg(200)->Arg(399)->Unit(benchmark::kMicrosecond);

void BM_ChainReactionAimSearch(benchmark::State& state) {
    chainreaction::Game g = chainreaction::newGame(7, {chainreaction::Level{400, 400}}, 0, 0, 1000);
    chainreaction::startAim(g, 1000);
    for (auto _ : state) {
        int gx = 0, gy = 0;
        chainreaction::bestAimPoint(g, gx, gy);
        benchmark::DoNotOptimize(gx + gy);
    }
}
BENCHMARK(BM_ChainReactionAimSearch)->Unit(benchmark::kMillisecond);

void BM_SnakeStep(benchmark::State& state) {
    snake::Game g = snake::newGame(3, snake::kMaxBrailleCells, 0);
    std::uint32_t now = 0;
    for (auto _ : state) {
        now += static_cast<std::uint32_t>(g.stepInterval);
        snake::update(g, now);
        g.sounds.clear();
        benchmark::DoNotOptimize(g.segments.size());
    }
}
BENCHMARK(BM_SnakeStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
