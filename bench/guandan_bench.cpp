// Guandan's computer player inside a frame: one decision on a full 27-card
// hand (every pick classified afresh, nothing cached), and the warm-up
// switch's 432 computer moves made at once when a hand is dealt.
// Budgets: a decision under 1 ms; the 432-move warm-up under 0.5 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench_canvas.h"
#include "games/cards/guandan/guandan_game.h"
#include "games/cards/guandan/guandan_screen.h"

namespace {

void useRepositoryData() { ::setenv("ORINVALE_DATA", OV_SOURCE_DIR "/data", 0); }

void BM_GuandanDecisionOn27Cards(benchmark::State& state) {
    useRepositoryData();
    const guandan::GameState dealt = guandan::newGame(guandan::Score{}, 20241216u);
    std::vector<int> cards;
    for (auto _ : state) {
        const bool plays = guandan::aiChoosePlay(dealt, dealt.turn, &cards);
        benchmark::DoNotOptimize(plays);
        benchmark::DoNotOptimize(cards.data());
    }
}
BENCHMARK(BM_GuandanDecisionOn27Cards)->Unit(benchmark::kMicrosecond);

void BM_GuandanWarmUp432Moves(benchmark::State& state) {
    useRepositoryData();
    static BenchCanvas canvas;
    if (!canvas.ok) {
        state.SkipWithError("no canvas");
        return;
    }
    ::setenv("OV_GD_WARM", "432", 1);
    ui::MiniGameContext context;
    context.renderer = canvas.renderer;
    context.textCache = canvas.cache.get();
    context.seed = 7;
    ui::GuandanScreen screen(context);
    for (auto _ : state) {
        screen.startMatch();
        benchmark::DoNotOptimize(screen.resultShown());
    }
    ::unsetenv("OV_GD_WARM");
}
BENCHMARK(BM_GuandanWarmUp432Moves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
