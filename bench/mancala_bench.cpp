// The mancala board draws all 48 beans every frame, some of them in flight.
// Budget: a whole frame at 1280x720 on the software renderer within 4 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_canvas.h"
#include "games/board/mancala/mancala_screen.h"

namespace {

void BM_MancalaSowingFrame(benchmark::State& state) {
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
    std::uint32_t now = 1000;
    ui::MoreDockLockGame screen(context);
    screen.setClockSource([&now] { return now; });
    std::string error;
    if (!screen.init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // A sowing under way: beans leave one pit and fly on to the next ones.
    bool started = false;
    for (int pit = 0; pit < mancala::kPits && !started; ++pit) started = screen.startMove(screen.turn(), pit, now);
    if (!started) {
        state.SkipWithError("no move");
        return;
    }
    now += 120;
    screen.update(now);
    screen.render(canvas.renderer, *canvas.cache, 1280, 720);  // fills the caches
    for (auto _ : state) {
        screen.render(canvas.renderer, *canvas.cache, 1280, 720);
        SDL_RenderFlush(canvas.renderer);
    }
}
BENCHMARK(BM_MancalaSowingFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
