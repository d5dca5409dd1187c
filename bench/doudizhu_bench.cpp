// The DouDiZhu automatic mode plays a whole game inside one frame's update:
// the deal, the bidding and every move of all three seats by the computer
// player. Budget: well under 16 ms per game; one choice well under 0.1 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "games/cards/doudizhu/doudizhu_ai.h"
#include "games/cards/doudizhu/doudizhu_game.h"

namespace {

void useRepositoryData() { ::setenv("ORINVALE_DATA", OV_SOURCE_DIR "/data", 0); }

void BM_DouDiZhuWholeAutoGame(benchmark::State& state) {
    useRepositoryData();
    std::uint32_t seed = 1;
    for (auto _ : state) {
        doudizhu::Game g;
        g.rngState = seed++;
        doudizhu::deal(g);
        doudizhu::setLandlord(g, 0);
        for (int i = 0; i < 400 && g.phase == doudizhu::Playing; ++i) {
            const int seat = g.turn;
            const std::vector<int> move = seat == 0 ? doudizhu::hintMove(g, seat) : doudizhu::aiMove(g, seat);
            if (move.empty())
                doudizhu::passTurn(g, seat);
            else
                doudizhu::playCards(g, seat, move);
        }
        benchmark::DoNotOptimize(g.winner);
    }
}
BENCHMARK(BM_DouDiZhuWholeAutoGame)->Unit(benchmark::kMicrosecond);

void BM_DouDiZhuLeadFromFullHand(benchmark::State& state) {
    useRepositoryData();
    doudizhu::Game g;
    g.rngState = 7;
    doudizhu::deal(g);
    doudizhu::setLandlord(g, 0);
    for (auto _ : state) benchmark::DoNotOptimize(doudizhu::aiChoosePlay(g.hands[0], nullptr, true));
}
BENCHMARK(BM_DouDiZhuLeadFromFullHand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
