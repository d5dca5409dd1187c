// The property game: a whole four-computer game played headless, as the
// rushed autoplay runs it (budget: under 50 ms per game in Release), and one
// mid-game frame of the screen at 1280x720 on the software renderer, 40 tiles
// with their emoji and texts through the text cache (budget: 4 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_canvas.h"
#include "games/board/qiangshouqi/qiangshouqi_ai.h"
#include "games/board/qiangshouqi/qiangshouqi_board.h"
#include "games/board/qiangshouqi/qiangshouqi_screen.h"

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

void BM_QiangShouQiFrame(benchmark::State& state) {
    ::setenv("ORINVALE_DATA", OV_SOURCE_DIR "/data", 0);
    BenchCanvas canvas;
    if (!canvas.ok) {
        state.SkipWithError("no canvas");
        return;
    }
    ui::MiniGameContext context;
    context.renderer = canvas.renderer;
    context.textCache = canvas.cache.get();
    context.seed = 11;
    context.ticks = [] { return 1000u; };
    ui::QiangShouQiScreen screen(context);
    std::string error;
    if (!screen.init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Into the middle of a game: streets owned and built on, items held, a full log.
    qiangshouqi::GameState game = qiangshouqi::newGame(screen.board(), 11);
    for (int step = 0; step < 260 && qiangshouqi::autoStep(game);) ++step;
    game.items[0][qiangshouqi::kRob] = 1;
    game.items[0][qiangshouqi::kHouseUp2] = 2;
    screen.setState(game);
    screen.render(canvas.renderer, *canvas.cache, 1280, 720);  // fills the caches
    for (auto _ : state) {
        screen.render(canvas.renderer, *canvas.cache, 1280, 720);
        SDL_RenderFlush(canvas.renderer);
    }
}
BENCHMARK(BM_QiangShouQiFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
