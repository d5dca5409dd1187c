// The main log after several generations: 5,000 lines, then one more line
// appended and the panel drawn, as each year of play does. Appended lines are
// laid out from where the last layout stopped, and drawing looks up only the
// pieces in view, so the cost must not grow with the log. Target: under 2 ms
// per appended line and frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/box_draw.h"
#include "bench_canvas.h"
#include "screens/log_panel.h"

namespace {

const char* kEvents[] = {"升任知县，俸禄四十两", "考绩得德，留任原职", "娶妻生子，家中添丁", "遇旱灾，开仓赈济百姓",
                         "考绩得赃，贬为县丞", "购得宅院一座，值银三百两", "奉旨巡按江南诸府", "因功加俸，赏银二十两"};

std::string yearLine(int i) {
    return "第" + std::to_string(i + 1) + "年：" + kEvents[i % 8] + "。";
}

struct Screen : BenchCanvas {
    void frame(ui::LogPanel& log) {
        ui::fillBox(renderer, 27, 27, 748, 666, 0xFF1C1C1Cu);
        log.render(renderer, 41, 41, 721, 640, 29);
        SDL_RenderFlush(renderer);
    }
};

Screen& screen() {
    static Screen s;
    return s;
}

void BM_LogPanelAppendAndDraw(benchmark::State& state) {
    Screen& s = screen();
    if (!s.ok) {
        state.SkipWithError("no renderer or font");
        return;
    }
    ui::LogPanel log(s.cache.get());
    int n = 0;
    for (; n < 5000; ++n) {
        // Every fourth line carries coloured spans, as names and amounts do.
        std::vector<ui::ColorSpan> spans;
        if (n % 4 == 0) spans.push_back({0, 6, 0xFF00D7FFu});
        log.addLine(yearLine(n), 0xFFDCDCDCu, {}, std::move(spans));
    }
    s.frame(log);  // the first layout of the whole log, not measured
    for (auto _ : state) {
        log.addLine(yearLine(n++), 0xFFDCDCDCu);
        s.frame(log);
    }
    state.counters["lines"] = static_cast<double>(log.lines().size());
}
BENCHMARK(BM_LogPanelAppendAndDraw)->Unit(benchmark::kMillisecond)->Iterations(400);

// The same frame without a new line: layout cached, text textures cached.
void BM_LogPanelDrawOnly(benchmark::State& state) {
    Screen& s = screen();
    if (!s.ok) {
        state.SkipWithError("no renderer or font");
        return;
    }
    ui::LogPanel log(s.cache.get());
    for (int n = 0; n < 5000; ++n) log.addLine(yearLine(n), 0xFFDCDCDCu);
    s.frame(log);
    for (auto _ : state) s.frame(log);
}
BENCHMARK(BM_LogPanelDrawOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
