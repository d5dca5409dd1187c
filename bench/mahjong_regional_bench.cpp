// The regional mahjong rule sets inside the frame: the regional computer
// discard scores every tile of the hand by the waits the rest would have (up
// to 14 x 34 shape checks) or, when the rest is not ready, by its distance
// search. Budget: one discard choice on a dealt 14-tile hand within 2 ms in
// the worst case, and a whole turbo hand well inside one 16 ms frame. Later
// rule sets add their cases here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "games/mahjong/gd/gd_rules.h"
#include "games/mahjong/hk/hk_rules.h"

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

// A whole hand with seat 0 on autoplay, as turbo plays it between two frames.
void BM_GdWholeHand(benchmark::State& state) {
    using namespace mahjong::gd;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        TableState s = startHand(seed++, 0);
        for (int step = 0; step < 600 && !s.handOver; ++step) {
            if (s.robKongPending) {
                answerRobKong(s, false);
            } else if (s.prompt.kind == mahjong::kPromptClaim) {
                if (!(s.prompt.canWin && playerRon(s))) playerPass(s);
            } else if (s.currentSeat == 0 && s.phase == mahjong::kPhaseAct) {
                if (!(s.prompt.canSelfDraw && playerTsumo(s))) playerDiscard(s, chooseAiDiscard(s, 0));
            } else {
                runAi(s, 1);
            }
        }
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_GdWholeHand)->Unit(benchmark::kMillisecond);

// Hong Kong: the dealer's dealt 14 tiles (flowers already replaced), and a
// hand of fourteen distinct kinds that leaves every discard far from ready.
void BM_HkDiscardChoice(benchmark::State& state) {
    std::vector<mahjong::hk::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 256; ++seed) tables.push_back(mahjong::hk::startHand(seed, 0));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mahjong::hk::chooseAiDiscard(tables[i], 0));
        i = (i + 1) % tables.size();
    }
    // The slowest hand, each timed at its quickest of five runs so that a
    // busy machine's pauses do not count, against the 2 ms budget.
    double worst = 0;
    for (const auto& table : tables) {
        double quickest = 1e12;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(mahjong::hk::chooseAiDiscard(table, 0));
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            quickest = std::min(quickest, took.count());
        }
        worst = std::max(worst, quickest);
    }
    state.counters["worst_us"] = worst;
}
BENCHMARK(BM_HkDiscardChoice)->Unit(benchmark::kMicrosecond);

void BM_HkDiscardChoiceDistinct(benchmark::State& state) {
    mahjong::hk::TableState s;
    // m1 m3 m5 m7 m9, s2 s4 s6 s8, p1 p5 p9, east, red.
    s.hands[0] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 22, 26, 27, 31};
    for (auto _ : state) benchmark::DoNotOptimize(mahjong::hk::chooseAiDiscard(s, 0));
}
BENCHMARK(BM_HkDiscardChoiceDistinct)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
