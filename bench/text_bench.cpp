// Drawing a screenful of cached text: 200 strings per frame, all already
// rendered, so a frame costs 200 hash lookups and texture copies. Target:
// well under 2 ms per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_canvas.h"

namespace {

struct Screen : BenchCanvas {
    std::vector<std::string> lines;

    Screen() {
        const char* offices[] = {"吏部尚书", "户部侍郎", "翰林院编修", "知府", "知县",
                                 "都察院左都御史", "兵部郎中", "国子监祭酒", "太常寺卿", "县丞"};
        for (int i = 0; i < 200; ++i)
            lines.push_back(std::string(offices[i % 10]) + " 第" + std::to_string(i + 1) + "年");
    }
    void frame() {
        for (int i = 0; i < 200; ++i) {
            const int col = i / 25, row = i % 25;
            cache->drawText(lines[static_cast<std::size_t>(i)], 10 + col * 158, 4 + row * 28,
                            i % 3 ? 0xFFDCDCDCu : 0xFF00D7FFu, i % 2 ? 18 : 20);
        }
    }
};

Screen& screen() {
    static Screen s;
    return s;
}

void BM_CachedTextScreenful(benchmark::State& state) {
    Screen& s = screen();
    if (!s.ok) {
        state.SkipWithError("no renderer or font");
        return;
    }
    s.frame();  // first frame renders every string once
    const std::uint32_t misses = s.cache->missCount;
    SDL_SetRenderDrawColor(s.renderer, 20, 16, 12, 255);
    SDL_RenderClear(s.renderer);
    for (auto _ : state) {
        s.frame();
        SDL_RenderFlush(s.renderer);
    }
    if (s.cache->missCount != misses) state.SkipWithError("cached frame re-rendered text");
    state.counters["strings"] = 200;
}
BENCHMARK(BM_CachedTextScreenful)->Unit(benchmark::kMillisecond);

// The cache's own share of a frame: key hashing and lookup without copying.
void BM_CachedTextLookupOnly(benchmark::State& state) {
    Screen& s = screen();
    if (!s.ok) {
        state.SkipWithError("no renderer or font");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            const std::string& t = s.lines[static_cast<std::size_t>(i)];
            benchmark::DoNotOptimize(
                s.cache->texts.find(ui::textCacheKey(i % 2 ? 18 : 20, 0xFFDCDCDCu, t.c_str())));
        }
    }
}
BENCHMARK(BM_CachedTextLookupOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
