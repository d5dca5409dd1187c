// The regional mahjong rule sets inside the frame: the regional computer
// discard scores every tile of the hand by the waits the rest would have (up
// to 14 x 34 shape checks) or, when the rest is not ready, by its distance
// search. Budget: one discard choice on a dealt 14-tile hand within 2 ms in
// the worst case (Guangdong and Hong Kong), and a whole turbo hand well
// inside one 16 ms frame; the Taiwan chooser on 17 tiles within 16 ms. Later
// rule sets add their cases here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "games/mahjong/gd/gd_rules.h"
#include "games/mahjong/hk/hk_rules.h"
#include "games/mahjong/tw/tw_rules.h"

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

// A whole hand with seat 0 on autoplay, as turbo plays it between two frames;
// the rule set's operations are found by the state's namespace.
template <class State>
void playAutoHand(State& s, int maxSteps) {
    for (int step = 0; step < maxSteps && !s.handOver; ++step) {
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
}

void BM_GdWholeHand(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        mahjong::gd::TableState s = mahjong::gd::startHand(seed++, 0);
        playAutoHand(s, 600);
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_GdWholeHand)->Unit(benchmark::kMillisecond);

// The thread's processor time, so a busy machine does not inflate the worst case.
double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Taiwan: 17 tiles to score, each rest searched for five melds and a pair
// over 34 tiles, and the distance with five melds to make. Budget: 16 ms for
// the slowest dealt hand (worst_us, processor time), in a Release build.
std::vector<mahjong::tw::TableState> twDealtTables() {
    std::vector<mahjong::tw::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 64; ++seed) tables.push_back(mahjong::tw::startHand(seed, 0));
    return tables;
}

void BM_TwDiscardChoice(benchmark::State& state) {
    const auto tables = twDealtTables();
    double worst = 0;
    for (auto _ : state) {
        for (const auto& table : tables) {
            const double start = threadCpuMicros();
            benchmark::DoNotOptimize(mahjong::tw::chooseAiDiscard(table, 0));
            worst = std::max(worst, threadCpuMicros() - start);
        }
    }
    state.counters["worst_us"] = worst;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tables.size()));
}
BENCHMARK(BM_TwDiscardChoice)->Unit(benchmark::kMillisecond);

void BM_TwWholeHand(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        mahjong::tw::TableState s = mahjong::tw::startHand(seed++, 0);
        playAutoHand(s, 800);
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_TwWholeHand)->Unit(benchmark::kMillisecond);

// Hong Kong: the dealer's dealt 14 tiles, flowers already replaced. Budget:
// 2 ms for the slowest dealt hand (worst_us, processor time), in a Release build.
void BM_HkDiscardChoice(benchmark::State& state) {
    std::vector<mahjong::hk::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 64; ++seed) tables.push_back(mahjong::hk::startHand(seed, 0));
    double worst = 0;
    for (auto _ : state) {
        for (const auto& table : tables) {
            const double start = threadCpuMicros();
            benchmark::DoNotOptimize(mahjong::hk::chooseAiDiscard(table, 0));
            worst = std::max(worst, threadCpuMicros() - start);
        }
    }
    state.counters["worst_us"] = worst;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tables.size()));
}
BENCHMARK(BM_HkDiscardChoice)->Unit(benchmark::kMillisecond);

// Fourteen distinct kinds: no discard leaves the hand near ready.
void BM_HkDiscardChoiceDistinct(benchmark::State& state) {
    mahjong::hk::TableState s;
    s.hands[0] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 22, 26, 27, 31};  // m13579 s2468 p159 east red
    for (auto _ : state) benchmark::DoNotOptimize(mahjong::hk::chooseAiDiscard(s, 0));
}
BENCHMARK(BM_HkDiscardChoiceDistinct)->Unit(benchmark::kMicrosecond);

void BM_HkWholeHand(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        mahjong::hk::TableState s = mahjong::hk::startHand(seed++, 0);
        playAutoHand(s, 600);
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_HkWholeHand)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
