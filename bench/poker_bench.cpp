// Poker hand values and the Texas computer inside a frame: one evaluateHand
// of five cards, one bestFive of seven (21 evaluations, nothing cached), one
// Texas computer decision on the river, and a whole Texas hand played by
// four computer seats (budget: 1 ms per hand).
#include <benchmark/benchmark.h>

#include <numeric>
#include <random>

#include "games/cards/poker/poker_hand.h"
#include "games/cards/poker/texas_table.h"

namespace {

// Seeded seven-card hands, cycled through by the benchmarks.
std::vector<std::vector<int>> sevens() {
    std::mt19937 gen(12345);
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    std::vector<std::vector<int>> out;
    for (int i = 0; i < 256; ++i) {
        std::shuffle(deck.begin(), deck.end(), gen);
        out.emplace_back(deck.begin(), deck.begin() + 7);
    }
    return out;
}

void BM_EvaluateHand(benchmark::State& state) {
    std::vector<std::vector<int>> hands = sevens();
    for (auto& h : hands) h.resize(5);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(poker::evaluateHand(hands[i++ & 255], false));
    }
}
BENCHMARK(BM_EvaluateHand)->Unit(benchmark::kNanosecond);

void BM_BestFive(benchmark::State& state) {
    const std::vector<std::vector<int>> hands = sevens();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(poker::bestFive(hands[i++ & 255]));
}
BENCHMARK(BM_BestFive)->Unit(benchmark::kMicrosecond);

// A hand checked through to the river, the seat to act facing no bet.
void BM_TexasRiverDecision(benchmark::State& state) {
    core::CountedRng rng(9);
    texas::Table t = texas::newMatch(rng, nullptr, 0);
    for (int guard = 0; guard < 40 && t.street < 3; ++guard) {
        const texas::Legal l = texas::legalActions(t, t.turn);
        texas::act(t, t.turn, l.canCheck ? texas::kCheck : texas::kCall, 0);
    }
    for (auto _ : state) {
        core::CountedRng decide(7);
        benchmark::DoNotOptimize(texas::aiDecide(t, decide));
    }
}
BENCHMARK(BM_TexasRiverDecision)->Unit(benchmark::kMicrosecond);

void BM_TexasWholeHand(benchmark::State& state) {
    core::CountedRng rng(2024);
    int dealer = 0;
    for (auto _ : state) {
        texas::Table t = texas::newMatch(rng, nullptr, dealer++);
        while (!t.over && texas::aiStep(t, rng)) {
        }
        benchmark::DoNotOptimize(t.wonTotal);
    }
}
BENCHMARK(BM_TexasWholeHand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
