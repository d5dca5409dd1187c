// A mahjong table frame draws well over a hundred tiles: every face is one
// copy from the per-size atlas, every back one copy of a cached back.
// Budget: a whole frame of the national-standard screen in play (about 150
// tiles with the wall, rivers, seats and the player's hand) within 16 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_canvas.h"
#include "games/mahjong/gb/mahjong_screen.h"

namespace {

void BM_MahjongTableFrame(benchmark::State& state) {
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
    ui::MahjongSwitches switches;
    switches.autoplay = true;
    ui::MahjongScreen screen(context, switches);
    screen.setClockSource([&now] { return now; });
    std::string error;
    if (!screen.init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Into the middle of the hand: the deal, then some forty moves.
    for (int i = 0; i < 200 && !screen.handOver(); ++i) {
        now += 400;
        screen.update(now);
        if (screen.state().rivers[0].size() + screen.state().rivers[1].size() >= 20) break;
    }
    screen.render(canvas.renderer, *canvas.cache, 1280, 720);  // fills the caches
    for (auto _ : state) {
        screen.render(canvas.renderer, *canvas.cache, 1280, 720);
        SDL_RenderFlush(canvas.renderer);
    }
}
BENCHMARK(BM_MahjongTableFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
