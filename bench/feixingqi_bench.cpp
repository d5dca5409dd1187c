// The aeroplane board draws its ring of split cells, flight lines and
// rotated glyphs every frame, with the planes and panel on top.
// Budget: a whole mid-game frame at 1280x720 on the software renderer
// within 4 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_canvas.h"
#include "games/board/feixingqi/feixingqi.h"
#include "games/board/feixingqi/feixingqi_screen.h"

namespace {

void BM_FeiXingQiFrame(benchmark::State& state) {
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
    context.labList = true;
    ui::FeiXingQiScreen screen(context);
    screen.setClockSource([] { return 1000u; });
    std::string error;
    if (!screen.init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Into the middle of the game: planes out on the ring and the home columns.
    feixingqi::GameState game = feixingqi::newGame(11);
    for (int turn = 0; turn < 160 && !game.over; ++turn) {
        if (game.phase == 0) feixingqi::roll(game);
        else feixingqi::applyMove(game, feixingqi::aiChoosePlane(game));
    }
    screen.setEngine(game);
    screen.render(canvas.renderer, *canvas.cache, 1280, 720);  // fills the caches
    for (auto _ : state) {
        screen.render(canvas.renderer, *canvas.cache, 1280, 720);
        SDL_RenderFlush(canvas.renderer);
    }
}
BENCHMARK(BM_FeiXingQiFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
