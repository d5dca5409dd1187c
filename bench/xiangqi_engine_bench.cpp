// The xiangqi engine: search speed in the middle game, depth-8 and depth-10
// searches on the smoke and puzzle positions, and the protocol's handshake,
// stop and quit latencies through the engine client and its thread.
#include <benchmark/benchmark.h>

#include <string>

#include "games/board/xiangqi/xiangqi_clock.h"
#include "games/board/xiangqi/xiangqi_engine_client.h"
#include "games/board/xiangqi/xiangqi_puzzles.h"
#include "games/board/xiangqi/xiangqi_search.h"

namespace {

constexpr const char* kMiddleGame = "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1CN1C1N2/9/R1BAKAB1R w - - 0 1";
constexpr const char* kSmoke = "2b1ka3/4aP3/4b1N2/9/9/7R1/9/6r1B/2ppA2n1/2BAK4 w - - 0 1";

void searchFen(benchmark::State& state, const char* fen, int depth) {
    xiangqi::EnginePosition p;
    p.loadFen(fen);
    xiangqi::Searcher searcher;
    searcher.setHashMb(25);
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        searcher.clearHash();
        nodes += searcher.search(p, {depth, 0}, nullptr).nodes;
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

// Budget: at least 300,000 nodes/s.
void BM_MiddleGameDepth7(benchmark::State& state) { searchFen(state, kMiddleGame, 7); }
BENCHMARK(BM_MiddleGameDepth7)->Unit(benchmark::kMillisecond);

// Budget: under 1 s.
void BM_SmokeDepth8(benchmark::State& state) { searchFen(state, kSmoke, 8); }
BENCHMARK(BM_SmokeDepth8)->Unit(benchmark::kMillisecond);

// Budget: median under 1 s over the checkmate list's positions.
void BM_PuzzleDepth10(benchmark::State& state) {
    const auto rows = xiangqi::loadPuzzleTsv(OV_SOURCE_DIR "/data/minigame/cbl_checkmate_puzzles.tsv", nullptr);
    const std::string fen = rows.empty() ? kSmoke : rows[static_cast<std::size_t>(state.range(0)) % rows.size()].fen;
    searchFen(state, fen.c_str(), 10);
}
BENCHMARK(BM_PuzzleDepth10)->DenseRange(0, 40, 8)->Unit(benchmark::kMillisecond);

// Budgets: handshake under 50 ms, stop answered within 20 ms, quit within 100 ms.
void BM_EngineStartStopQuit(benchmark::State& state) {
    const xiangqi::EngineClock& clock = xiangqi::steadyClock();
    double startMs = 0, stopMs = 0, quitMs = 0;
    for (auto _ : state) {
        xiangqi::EngineClient client;
        std::int64_t t = clock.nowNs();
        if (!client.start()) {
            state.SkipWithError("engine start failed");
            return;
        }
        startMs += static_cast<double>(clock.nowNs() - t) / 1e6;
        client.sendPosition(kMiddleGame, {});
        client.startSearch(40, 1000, true);
        xiangqi::sleepMs(50);
        t = clock.nowNs();
        client.sendStop();
        std::string move;
        while (client.pollResult(move, 5000) == xiangqi::kPollNothing) {
        }
        stopMs += static_cast<double>(clock.nowNs() - t) / 1e6;
        client.startSearch(40, 1000, true);
        xiangqi::sleepMs(50);
        t = clock.nowNs();
        client.shutdown();
        quitMs += static_cast<double>(clock.nowNs() - t) / 1e6;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["start_ms"] = startMs / n;
    state.counters["stop_ms"] = stopMs / n;
    state.counters["quit_ms"] = quitMs / n;
}
BENCHMARK(BM_EngineStartStopQuit)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
