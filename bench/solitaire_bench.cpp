// The FreeCell win animation once every card has landed: 52 cards with their
// 20-point trails, 1092 card bodies with fitted glyphs in one frame. Glyph
// textures come from the text cache. Target: one frame under 16 ms (Release).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_canvas.h"
#include "games/cards/solitaire/freecell_screen.h"

namespace {

int card(int suit, int value) { return suit * 13 + (value == 1 ? 11 : value == 2 ? 12 : value - 3); }

void BM_FreeCellWinFrame(benchmark::State& state) {
    ::setenv("ORINVALE_DATA", OV_SOURCE_DIR "/data", 0);
    static BenchCanvas canvas;
    if (!canvas.ok) {
        state.SkipWithError("no renderer or font");
        return;
    }
    std::uint32_t now = 1000;
    ui::MiniGameContext context;
    context.renderer = canvas.renderer;
    context.textCache = canvas.cache.get();
    context.seed = 7;
    ui::FreeCellScreen screen(context);
    screen.setClockForTests([&now] { return now; });
    freecell::State won = freecell::layout({});
    for (int k = 0; k < 4; ++k) {
        for (int v = 1; v <= 12; ++v) won.foundations[static_cast<std::size_t>(k)].push_back(card(k, v));
        won.columns[static_cast<std::size_t>(k)] = {card(k, 13)};
    }
    screen.setGameForTests(won);
    for (int i = 0; i < 4; ++i) screen.update(now += 90);
    if (screen.phase() != 1) {
        state.SkipWithError("the table did not reach the win");
        return;
    }
    now = screen.animationEnd() - 1;  // every card landed, the panel not yet up
    screen.render(canvas.renderer, *canvas.cache, 1280, 720);  // warms the glyph textures
    for (auto _ : state) {
        screen.render(canvas.renderer, *canvas.cache, 1280, 720);
        SDL_RenderFlush(canvas.renderer);
    }
}
BENCHMARK(BM_FreeCellWinFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
