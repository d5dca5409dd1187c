// The regional mahjong rule sets inside the frame: the regional computer
// discard scores every tile of the hand by the waits the rest would have (up
// to 14 x 34 shape checks) or, when the rest is not ready, by its distance
// search. Budget: one discard choice on a dealt 14-tile hand within 2 ms in
// the worst case, and a whole turbo hand well inside one 16 ms frame. Later
// rule sets add their cases here.
#include <benchmark/benchmark.h>

#include <vector>

#include "games/mahjong/gd/gd_rules.h"
#include "games/mahjong/gz/gz_rules.h"

namespace {

std::vector<mahjong::gd::TableState> gdDealtTables() {
    std::vector<mahjong::gd::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 32; ++seed) tables.push_back(mahjong::gd::startHand(seed, 0));
    return tables;
}

void BM_GdDiscardChoice(benchmark::State& state) {
    const auto tables = gdDealtTables();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mahjong::gd::chooseAiDiscard(tables[i], 0));
        i = (i + 1) % tables.size();
    }
}
BENCHMARK(BM_GdDiscardChoice)->Unit(benchmark::kMicrosecond);

// A whole hand with seat 0 on autoplay, as turbo plays it between two frames
// (declaring ready where the rule set has the call).
template <class State>
void autoplayHand(State& s) {
    for (int step = 0; step < 600 && !s.handOver; ++step) {
        if (s.robKongPending) {
            answerRobKong(s, false);
        } else if (s.prompt.kind == mahjong::kPromptClaim) {
            if (!(s.prompt.canWin && playerRon(s))) playerPass(s);
        } else if (s.currentSeat == 0 && s.phase == mahjong::kPhaseAct) {
            if constexpr (requires { s.canDeclareTing; })
                if (s.canDeclareTing) playerDeclareTing(s);
            if (!(s.prompt.canSelfDraw && playerTsumo(s))) playerDiscard(s, chooseAiDiscard(s, 0));
        } else {
            runAi(s, 1);
        }
    }
}

void BM_GdWholeHand(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        mahjong::gd::TableState s = mahjong::gd::startHand(seed++, 0);
        autoplayHand(s);
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_GdWholeHand)->Unit(benchmark::kMillisecond);

// Guizhou: the waits are the shape-only Changsha waits over the suited tiles.
void BM_GzDiscardChoice(benchmark::State& state) {
    std::vector<mahjong::gz::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 32; ++seed) tables.push_back(mahjong::gz::startHand(seed, 0));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mahjong::gz::chooseAiDiscard(tables[i], 0));
        i = (i + 1) % tables.size();
    }
}
BENCHMARK(BM_GzDiscardChoice)->Unit(benchmark::kMicrosecond);

void BM_GzWholeHand(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        mahjong::gz::TableState s = mahjong::gz::startHand(seed++, 0);
        autoplayHand(s);
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_GzWholeHand)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
