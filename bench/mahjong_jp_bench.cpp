// Japanese riichi scoring: a win check reads every reading of the hand and
// evaluates each (yaku table, dora, fu) before choosing the best. Budget: the
// choice for a 14-tile hand within 2 ms, the worst case being a one-suit hand
// with many readings; it runs for every tile a seat could win on.
#include <benchmark/benchmark.h>

#include <vector>

#include "games/mahjong/jp/jp_scoring.h"

namespace {

mahjong::jp::ScoreInput closedHand(std::vector<int> concealed, int winTile) {
    mahjong::jp::ScoreInput in;
    in.dealer = 1;
    in.concealed = std::move(concealed);
    in.winTile = winTile;
    in.riichi = true;
    in.doraIndicators = {0, 9, 27};
    in.uraIndicators = {18};
    return in;
}

// Characters 1112223334445 + 5: a full flush with many readings.
void BM_JpChooseManyReadings(benchmark::State& state) {
    const mahjong::jp::ScoreInput in = closedHand({0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4}, 4);
    for (auto _ : state) benchmark::DoNotOptimize(mahjong::jp::scoreWin(in).value.han);
}
BENCHMARK(BM_JpChooseManyReadings)->Unit(benchmark::kMicrosecond);

// Two equal runs in two suits: a pair-and-sets reading and seven pairs.
void BM_JpChooseTwoKinds(benchmark::State& state) {
    const mahjong::jp::ScoreInput in = closedHand({1, 1, 2, 2, 3, 3, 22, 22, 23, 23, 24, 24, 17}, 17);
    for (auto _ : state) benchmark::DoNotOptimize(mahjong::jp::scoreWin(in).value.han);
}
BENCHMARK(BM_JpChooseTwoKinds)->Unit(benchmark::kMicrosecond);

// Every tile seat 0 could be waiting on, as a ready-list check does.
void BM_JpEveryWinningTile(benchmark::State& state) {
    mahjong::jp::ScoreInput in = closedHand({0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8}, -1);
    for (auto _ : state) {
        int wins = 0;
        for (int t = 0; t < 34; ++t) {
            in.winTile = t;
            wins += mahjong::jp::scoreWin(in).ok ? 1 : 0;
        }
        benchmark::DoNotOptimize(wins);
    }
}
BENCHMARK(BM_JpEveryWinningTile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
