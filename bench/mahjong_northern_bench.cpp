// Dongbei and Dalian ting tests: every seat-0 turn lists the waits of all
// ready forms, asks whether the hand may declare, and which discards keep a
// declared hand ready. Budget: all three together within 2 ms for a 14-tile
// hand; the worst case is a one-suit hand where most forms are ready.
#include <benchmark/benchmark.h>

#include <vector>

#include "games/mahjong/db/db_rules.h"
#include "games/mahjong/dl/dl_rules.h"

namespace {

// Characters 1112345678999 plus a 5, closed: nearly every discard leaves a wait.
const std::vector<int> kOneSuit{0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 4};
const std::vector<mahjong::Meld> kNoMelds{};

void BM_DbTingTurn(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(mahjong::db::tingList(kOneSuit, 0).size());
        benchmark::DoNotOptimize(mahjong::db::canDeclareTing(kOneSuit, kNoMelds));
        benchmark::DoNotOptimize(mahjong::db::tingDiscards(kOneSuit, 0).size());
    }
}
BENCHMARK(BM_DbTingTurn)->Unit(benchmark::kMicrosecond);

void BM_DlDeclaringDiscards(benchmark::State& state) {
    const std::vector<mahjong::Meld> chow{mahjong::Meld{mahjong::kChow, {15, 16, 17}, 3}};
    const std::vector<int> hand{0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (auto _ : state) benchmark::DoNotOptimize(mahjong::dl::declaringDiscards(hand, chow).size());
}
BENCHMARK(BM_DlDeclaringDiscards)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
