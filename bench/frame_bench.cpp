// A frame of every game on the software renderer: its first frame with a
// cold text cache (what a player waits for when a game opens) and a typical
// frame after a seeded run of the lab's bot, each reported as its median in
// milliseconds ("median_ms"). Budgets: a first frame under 50 ms, a frame in
// play at or under 2 ms. Timings mean something in a Release build only.
//   ./frame_bench --benchmark_filter='Mid/.*'
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/text_cache.h"
#include "data/data_file.h"
#include "data/game_rules.h"
#include "data/paths.h"
#include "games/minigame_factory.h"
#include "lab/minigame_lab.h"
#include "minigame/minigame_screen.h"
#include "rules/records.h"

namespace {

using Clock = std::chrono::steady_clock;

struct World {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    core::GameRules rules;
    nlohmann::json bio;
    bool ok = false;

    World() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        std::string error;
        const std::string dir = core::findDataDir();
        if (!renderer || !core::loadGameRules(dir, rules, error)) return;
        std::string text;
        if (core::readDataFile(core::joinPath(dir, "bio.json"), text))
            bio = nlohmann::json::parse(text, nullptr, false);
        ok = true;
    }
};

World& world() {
    static World w;
    return w;
}

std::unique_ptr<ui::TextCache> freshText() {
    auto text = std::make_unique<ui::TextCache>(world().renderer);
    text->loadFont(core::joinPath(core::findDataDir(), "fonts/System.ttf"), 24);
    return text;
}

// A game on its own fake clock.
struct Game {
    std::uint32_t now = 1000;
    ui::MiniGameContext ctx;
    std::unique_ptr<ui::MiniGameScreen> screen;

    Game(const std::string& id, ui::TextCache& text) {
        World& w = world();
        ctx.renderer = w.renderer;
        ctx.textCache = &text;
        ctx.rules = &w.rules;
        ctx.bio = w.bio.is_object() ? &w.bio : nullptr;
        ctx.seed = 7;
        ctx.ticks = [this] { return now; };
        ctx.sleep = [this](std::uint32_t ms) { now += ms; };
        screen = ui::createMiniGame(id, ctx);
        std::string error;
        if (screen && !screen->init(&error)) screen.reset();
    }

    void frame() {
        screen->update(now);
        if (!screen->done()) {
            SDL_SetRenderDrawColor(ctx.renderer, 20, 18, 16, 255);
            SDL_RenderClear(ctx.renderer);
            screen->render(ctx.renderer, *ctx.textCache, ctx.width, ctx.height);
            SDL_RenderFlush(ctx.renderer);
        }
        now += 16;
    }
};

double millisSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

// The first frame of a fresh game with a cold text cache.
void firstFrame(benchmark::State& state, const std::string& id) {
    if (!world().ok) {
        state.SkipWithError("no renderer, font or rules");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        auto text = freshText();
        Game game(id, *text);
        state.ResumeTiming();
        if (!game.screen) {
            state.SkipWithError("the game does not start");
            return;
        }
        const auto t0 = Clock::now();
        game.frame();
        ms.push_back(millisSince(t0));
    }
    report(state, ms);
}

// A frame in play: after 40 events of the lab's seeded bot.
void midFrame(benchmark::State& state, const std::string& id) {
    if (!world().ok) {
        state.SkipWithError("no renderer, font or rules");
        return;
    }
    auto text = freshText();
    Game game(id, *text);
    if (!game.screen) {
        state.SkipWithError("the game does not start");
        return;
    }
    core::CountedRng rng(5);
    game.frame();
    for (int i = 0; i < 40 && !game.screen->done(); ++i) {
        game.screen->onEvent(ui::randomBotEvent(rng, 1280, 720, false));
        if (!game.screen->done()) game.frame();
    }
    if (game.screen->done()) {
        state.SkipWithError("the game ended during the bot run");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game.frame();
        ms.push_back(millisSince(t0));
    }
    report(state, ms);
}

// Enough frames for a median in a Release build; the sanitizer build only
// checks that every game still draws.
#ifdef NDEBUG
constexpr int kFirstRuns = 5, kMidRuns = 60;
#else
constexpr int kFirstRuns = 1, kMidRuns = 2;
#endif

const bool registered = [] {
    for (const ui::MiniGameRegistration& row : ui::miniGameRegistrations()) {
        const std::string id = row.id;
        benchmark::RegisterBenchmark(("First/" + id).c_str(), [id](benchmark::State& s) { firstFrame(s, id); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kFirstRuns);
        benchmark::RegisterBenchmark(("Mid/" + id).c_str(), [id](benchmark::State& s) { midFrame(s, id); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kMidRuns);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
