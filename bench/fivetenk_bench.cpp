// The 510K computer player inside a frame: one choice from a full 18-card
// hand (lead and follow), and a whole seeded match played by the computer on
// every seat, as the screen's automatic mode runs it in one update. Target:
// a choice well under 1 ms.
#include <benchmark/benchmark.h>

#include "games/cards/fivetenk/fivetenk_ai.h"

namespace {

void BM_FiveTenKLead(benchmark::State& state) {
    const fivetenk::Game g = fivetenk::newGameSeeded(11, 100);
    for (auto _ : state) benchmark::DoNotOptimize(fivetenk::aiChoosePlay(g, g.turn, 4));
}
BENCHMARK(BM_FiveTenKLead);

void BM_FiveTenKFollow(benchmark::State& state) {
    fivetenk::Game g = fivetenk::newGameSeeded(11, 100);
    const int leader = g.turn;
    fivetenk::playCards(g, leader, {g.seats[leader].hand.back()});
    for (auto _ : state) benchmark::DoNotOptimize(fivetenk::aiChoosePlay(g, g.turn, 1));
}
BENCHMARK(BM_FiveTenKFollow);

void BM_FiveTenKWholeMatch(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        fivetenk::Game g = fivetenk::newGameSeeded(seed++, 100);
        while (!g.matchOver) {
            if (g.roundOver) fivetenk::nextRound(g);
            const auto cards = fivetenk::aiChoosePlay(g, g.turn, 2);
            if (cards.empty()) {
                fivetenk::pass(g, g.turn);
            } else {
                fivetenk::playCards(g, g.turn, cards);
            }
        }
        benchmark::DoNotOptimize(g.matchWinner);
    }
}
BENCHMARK(BM_FiveTenKWholeMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
