// A whole four-computer property game played headless, as the rushed
// autoplay runs it. Budget: under 50 ms per game in Release.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "games/board/qiangshouqi/qiangshouqi_ai.h"
#include "games/board/qiangshouqi/qiangshouqi_board.h"

namespace {

void BM_QiangShouQiWholeAutoGame(benchmark::State& state) {
    ::setenv("ORINVALE_DATA", OV_SOURCE_DIR "/data", 0);
    qiangshouqi::Board board;
    if (!qiangshouqi::loadBoard(qiangshouqi::boardPath(), board)) {
        state.SkipWithError("board file missing");
        return;
    }
    std::uint32_t seed = 1;
    for (auto _ : state) {
        qiangshouqi::GameState g = qiangshouqi::newGame(board, seed++);
        for (int step = 0; step < 200000 && qiangshouqi::autoStep(g);) ++step;
        benchmark::DoNotOptimize(g.winner);
    }
}
BENCHMARK(BM_QiangShouQiWholeAutoGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
