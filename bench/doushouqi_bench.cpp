// One decision of the animal-chess computer at the screen's node limit, in
// the opening and in a middle game. Budget: median decision under 50 ms at
// 60,000 nodes in Release; nodes per second are reported.
#include <benchmark/benchmark.h>

#include "games/board/doushouqi/doushouqi.h"
#include "games/board/doushouqi/doushouqi_search.h"

namespace {

void decide(benchmark::State& bench, const doushouqi::State& position) {
    doushouqi::SearchParams params;  // the screen's limits, the clock left out
    params.timeBudgetMs = 1 << 30;
    long long nodes = 0;
    std::uint32_t seed = 1;
    for (auto _ : bench) {
        core::CountedRng rng(seed++);
        doushouqi::SearchStats stats;
        benchmark::DoNotOptimize(doushouqi::searchBestMove(position, rng, params, &stats));
        nodes += stats.nodes;
    }
    bench.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
    bench.counters["nodes_per_s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

void BM_DouShouQiOpeningDecision(benchmark::State& bench) {
    doushouqi::State s;
    doushouqi::applyMove(s, 1, doushouqi::Move::of(6, 0, 5, 0));
    decide(bench, s);
}
BENCHMARK(BM_DouShouQiOpeningDecision)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DouShouQiMiddleGameDecision(benchmark::State& bench) {
    doushouqi::State s;
    const doushouqi::Move line[] = {
        doushouqi::Move::of(6, 0, 5, 0), doushouqi::Move::of(2, 6, 3, 6), doushouqi::Move::of(8, 0, 7, 0),
        doushouqi::Move::of(0, 0, 1, 0), doushouqi::Move::of(6, 6, 5, 6), doushouqi::Move::of(2, 0, 3, 0),
        doushouqi::Move::of(7, 5, 6, 5), doushouqi::Move::of(2, 4, 3, 3),
    };
    int side = 1;
    for (const doushouqi::Move& m : line) {
        doushouqi::applyMove(s, side, m);
        side = 3 - side;
    }
    decide(bench, s);
}
BENCHMARK(BM_DouShouQiMiddleGameDecision)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
