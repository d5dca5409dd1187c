// The Jieqi computer searches two plies on the UI thread, listing the legal
// moves (a position copy per face-up move) at every node, after its 380 ms
// pause. Budget in Release on middle-game positions: median under 100 ms,
// worst under 250 ms.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench_smoke.h"
#include "games/board/jieqi/jieqi.h"

namespace {

// Middle games: a dealt board after 23 plies of mixed play (the computer's
// choices for black, random moves for red), black to move.
std::vector<jieqi::Position> middleGames() {
    std::vector<jieqi::Position> out;
    const std::size_t wanted = benchutil::entriesToRun(12, 2);
    for (std::uint32_t seed = 1; out.size() < wanted && seed < 200; ++seed) {
        core::CountedRng rng(seed);
        jieqi::Position p;
        jieqi::deal(p, rng);
        std::mt19937 pick(seed);
        for (int ply = 0; ply < 23 && !p.over; ++ply) {
            jieqi::Move m;
            if (p.sideToMove == jieqi::kBlack) {
                if (!jieqi::chooseMove(p, jieqi::kBlack, &rng, m)) break;
            } else {
                const auto moves = jieqi::legalMoves(p);
                m = moves[pick() % moves.size()];
            }
            jieqi::playMove(p, m);
        }
        if (!p.over && p.sideToMove == jieqi::kBlack) out.push_back(p);
    }
    return out;
}

void BM_JieqiChooseMove(benchmark::State& state) {
    const std::vector<jieqi::Position> positions = middleGames();
    if (positions.empty()) {
        state.SkipWithError("no middle-game position");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        core::CountedRng rng(static_cast<std::uint32_t>(i) + 1);
        jieqi::Move m;
        benchmark::DoNotOptimize(jieqi::chooseMove(positions[i], jieqi::kBlack, &rng, m));
        i = (i + 1) % positions.size();
    }
}
BENCHMARK(BM_JieqiChooseMove)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

void BM_JieqiOpeningReply(benchmark::State& state) {
    core::CountedRng rng(9);
    jieqi::Position p;
    jieqi::deal(p, rng);
    jieqi::playMove(p, jieqi::legalMoves(p).front());
    for (auto _ : state) {
        core::CountedRng r(1);
        jieqi::Move m;
        benchmark::DoNotOptimize(jieqi::chooseMove(p, jieqi::kBlack, &r, m));
    }
}
BENCHMARK(BM_JieqiOpeningReply)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
