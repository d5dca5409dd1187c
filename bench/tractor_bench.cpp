// Tractor's computer players inside a frame: one decision (a lead from a full
// 25-card hand, and a follow in the middle of a trick) must stay well under
// 1 ms, and a whole two-deck deal driven by the computer on every seat
// (drawing, declaring, burying, 25 tricks) under 20 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "games/cards/tractor/tractor_engine.h"

namespace {

void useRepositoryData() { setenv("ORINVALE_DATA", OV_SOURCE_DIR "/data", 0); }

// Draws, declares and buries with the computer's choices.
tractor::RoundState dealtAndBuried(std::uint32_t seed, int mode) {
    tractor::RoundOptions o;
    o.mode = mode;
    o.noDealer = true;
    tractor::RoundState st = tractor::newRound(seed, o);
    while (st.phase == tractor::Drawing) {
        const tractor::DrawResult r = tractor::drawCard(st);
        for (int seat = 0; seat < tractor::kSeats; ++seat) {
            tractor::Declaration d;
            if (tractor::aiChooseDeclaration(st, seat, d)) tractor::declareTrump(st, seat, d.cards);
        }
        if (r.finished) tractor::finishDrawing(st);
    }
    tractor::buryKitty(st, tractor::aiChooseKitty(st));
    return st;
}

void playOut(tractor::RoundState& st, int tier) {
    for (int guard = 0; !st.roundOver && guard < 200; ++guard)
        if (!tractor::playCards(st, st.turn, tractor::aiChoosePlay(st, st.turn, tier)).ok) break;
}

void BM_TractorLeadDecision(benchmark::State& state) {
    useRepositoryData();
    const tractor::RoundState st = dealtAndBuried(7, 2);
    for (auto _ : state) benchmark::DoNotOptimize(tractor::aiChoosePlay(st, st.turn, 2));
}
BENCHMARK(BM_TractorLeadDecision)->Unit(benchmark::kMicrosecond);

void BM_TractorFollowDecision(benchmark::State& state) {
    useRepositoryData();
    tractor::RoundState st = dealtAndBuried(11, 2);
    // Two plays into the first trick: the third seat answers.
    for (int i = 0; i < 2; ++i) tractor::playCards(st, st.turn, tractor::aiChoosePlay(st, st.turn, 2));
    for (auto _ : state) benchmark::DoNotOptimize(tractor::aiChoosePlay(st, st.turn, 2));
}
BENCHMARK(BM_TractorFollowDecision)->Unit(benchmark::kMicrosecond);

void BM_TractorWholeDeal(benchmark::State& state) {
    useRepositoryData();
    const int mode = static_cast<int>(state.range(0));
    std::uint32_t seed = 1;
    for (auto _ : state) {
        tractor::RoundState st = dealtAndBuried(seed++, mode);
        playOut(st, 2);
        benchmark::DoNotOptimize(st.result.attackerPoints);
    }
}
BENCHMARK(BM_TractorWholeDeal)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
