// The QiWang523 and QiWuZhang automatic modes play a whole round inside one
// frame's update, every seat chosen by the computer player. Budget: well
// under 16 ms per round.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "games/cards/qiwang523/qiwang523_ai.h"
#include "games/cards/qiwang523/qiwang523_game.h"
#include "games/cards/qiwuzhang/qiwuzhang_game.h"

namespace {

// The final 0 leaves a value already set in the environment in force, so the benchmark can be
// pointed at another data tree. OV_SOURCE_DIR must be a string literal, since it is joined to
// "/data" by the preprocessor's literal concatenation.
void useRepositoryData() { ::setenv("ORINVALE_DATA", OV_SOURCE_DIR "/data", 0); }

void BM_QiWang523WholeAutoRound(benchmark::State& state) {
    useRepositoryData();
    // Seeds run 1, 2, 3 and so on, so successive iterations time different deals, and each call of
    // this function starts the same sequence again.
    std::uint32_t seed = 1;
    for (auto _ : state) {
        qiwang523::Game g = qiwang523::newGameSeeded(seed++, 0);
        // At most 400 turns are played, so a round that never sets over still ends the iteration.
        for (int i = 0; i < 400 && !g.over; ++i) {
            const int seat = g.turn;
            const std::vector<int> play = qiwang523::aiChoosePlay(g, seat, 4);
            // An empty choice means the seat passes.
            if (play.empty())
                qiwang523::pass(g, seat);
            else
                qiwang523::playCards(g, seat, play);
        }
        benchmark::DoNotOptimize(g.winner);
    }
}
BENCHMARK(BM_QiWang523WholeAutoRound)->Unit(benchmark::kMicrosecond);

void BM_QiWuZhangWholeAutoRound(benchmark::State& state) {
    useRepositoryData();
    std::uint32_t seed = 1;
    for (auto _ : state) {
        qiwuzhang::Game g = qiwuzhang::newGameSeeded(seed++);
        for (int i = 0; i < 400 && !g.over; ++i) {
            const int seat = g.turn;
            const std::vector<int> play = qiwuzhang::aiChoosePlay(g, seat);
            if (play.empty())
                qiwuzhang::pass(g, seat);
            else
                qiwuzhang::playCards(g, seat, play);
        }
        benchmark::DoNotOptimize(g.result);
    }
}
BENCHMARK(BM_QiWuZhangWholeAutoRound)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
