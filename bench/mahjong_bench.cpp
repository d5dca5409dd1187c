// National-standard mahjong runs inside the frame: a computer discard scores
// every tile of the hand by the waits the rest would have (up to 14 x 34
// shape checks), and seat 0's turn lists its ready tiles (34 win checks).
// Budget: one discard choice within 2 ms, so that turbo play finishes a whole
// hand within a frame or two; a whole hand well under 16 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "games/mahjong/gb/gb_rules.h"

namespace {

using namespace mahjong::gb;

// Dealt hands of the dealer (14 tiles) from a few seeds.
std::vector<TableState> dealtTables() {
    std::vector<TableState> tables;
    for (std::uint32_t seed = 1; seed <= 16; ++seed) tables.push_back(startHand(seed, 0, 27, 1));
    return tables;
}

void BM_MahjongDiscardChoice(benchmark::State& state) {
    const std::vector<TableState> tables = dealtTables();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chooseAiDiscard(tables[i], 0));
        i = (i + 1) % tables.size();
    }
}
BENCHMARK(BM_MahjongDiscardChoice)->Unit(benchmark::kMicrosecond);

void BM_MahjongReadyTiles(benchmark::State& state) {
    std::vector<TableState> tables = dealtTables();
    // Seat 0 after its discard: 13 tiles.
    for (TableState& t : tables) t.hands[0].erase(t.hands[0].begin());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tingList(tables[i], 0));
        i = (i + 1) % tables.size();
    }
}
BENCHMARK(BM_MahjongReadyTiles)->Unit(benchmark::kMicrosecond);

// A whole hand played by the computer's choices on every seat, seat 0 taking
// every win offered: what turbo play does between two frames.
void BM_MahjongWholeHand(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        TableState s = startHand(seed++, 0, 27, 1);
        for (int step = 0; step < 600 && !s.handOver; ++step) {
            if (s.robKongPending) {
                answerRobKong(s, false);
            } else if (s.prompt.kind == mahjong::kPromptClaim) {
                if (!(s.prompt.canWin && playerRon(s))) playerPass(s);
            } else if (s.currentSeat == 0 && s.phase == mahjong::kPhaseAct) {
                if (!playerTsumo(s)) playerDiscard(s, chooseAiDiscard(s, 0));
            } else {
                runAi(s, 1);
            }
        }
        benchmark::DoNotOptimize(s.lastResult.winner);
    }
}
BENCHMARK(BM_MahjongWholeHand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
