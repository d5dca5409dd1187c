// The guailuzi computer player decides once per frame on the screens: the
// play search and the choice for the heaviest hand (28 cards, all six jokers
// of three decks, every rank present), and a whole six-seat match played by
// the computer. Budget: one decision at most 2 ms in Release.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "games/cards/guailuzi/daguailuzi_game.h"

namespace {

void useRepositoryData() { ::setenv("ORINVALE_DATA", OV_SOURCE_DIR "/data", 0); }

// 22 suited cards over all thirteen ranks and the six jokers.
std::vector<int> worstHand() {
    std::vector<int> hand;
    for (int i = 0; i < 22; ++i) {
        const int rank = i % 13;      // every rank, nine of them twice
        const int suit = (i * 3) % 4;  // spread over the suits
        hand.push_back((i / 13) * 54 + suit * 13 + rank);
    }
    for (int j : {52, 53, 106, 107, 160, 161}) hand.push_back(j);
    return daguailuzi::sortedHand(hand, 2);
}

void BM_GuailuziEnumerateWorstHand(benchmark::State& state) {
    useRepositoryData();
    const std::vector<int> hand = worstHand();
    for (auto _ : state) benchmark::DoNotOptimize(daguailuzi::enumeratePlays(hand, 2).size());
}
BENCHMARK(BM_GuailuziEnumerateWorstHand)->Unit(benchmark::kMicrosecond);

void BM_GuailuziAiLeadWorstHand(benchmark::State& state) {
    useRepositoryData();
    daguailuzi::Game g = daguailuzi::newGame(1, 1, 0);
    g.seats[1].hand = worstHand();
    for (auto _ : state) benchmark::DoNotOptimize(daguailuzi::aiChoosePlay(g, 1, 3).size());
}
BENCHMARK(BM_GuailuziAiLeadWorstHand)->Unit(benchmark::kMicrosecond);

void BM_DaGuaiLuZiWholeMatch(benchmark::State& state) {
    useRepositoryData();
    std::uint32_t seed = 1;
    for (auto _ : state) {
        daguailuzi::Game g = daguailuzi::newGame(seed++, 0, 0);
        for (int step = 0; step < 50000 && !g.matchOver; ++step) {
            if (g.roundOver) {
                daguailuzi::nextRound(g);
            } else if (g.tributePending) {
                const auto& hand = g.seats[static_cast<std::size_t>(g.pendingReceiver)].hand;
                daguailuzi::giveTributeCard(g, guailuzi::chooseReturnCard(hand, g.level, g.pendingCard));
            } else {
                const std::vector<int> cards = daguailuzi::aiChoosePlay(g, g.turn, 3);
                if (cards.empty())
                    daguailuzi::pass(g, g.turn);
                else
                    daguailuzi::playCards(g, g.turn, cards);
            }
        }
        benchmark::DoNotOptimize(g.winnerTeam);
    }
}
BENCHMARK(BM_DaGuaiLuZiWholeMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
