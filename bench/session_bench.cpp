// Whole lives stepped headless, and the session's JSON round trip.
// Budget: at least 20,000 yearly steps per second on one core, and a
// toJson + fromJson round trip under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "data/game_rules.h"
#include "data/paths.h"
#include "session/game_session.h"

namespace {

const core::GameRules* loadRules() {
    static core::GameRules rules;
    static bool ok = [] {
        std::string err;
        const bool loaded = core::loadGameRules(core::joinPath(OV_SOURCE_DIR, "data"), rules, err) &&
                            core::validateGameRules(rules, err);
        if (!loaded) std::fprintf(stderr, "session_bench: %s\n", err.c_str());
        return loaded;
    }();
    return ok ? &rules : nullptr;
}

const char* const kRoutes[] = {"taishi", "hougong", "lulin", "xiajiuliu", "guoshi", "kehan", "wenxue"};

// Keeps a family going: a new family after a victory, starvation or a barren
// line, the heir otherwise.
void keepPlaying(core::GameSession& s, int& family) {
    if (s.playing) return;
    const std::string route = kRoutes[family % 7];
    if (!(s.dead && s.startNextGeneration(route, false, "", -1))) {
        ++family;
        s.startRoute(kRoutes[family % 7], family % 2 == 1, "", -1);
    }
}

void BM_SessionSteps(benchmark::State& state) {
    const core::GameRules* rules = loadRules();
    if (!rules) {
        state.SkipWithError("rules not loaded");
        return;
    }
    core::GameSession s(*rules, 20261019u);
    int family = 0;
    s.startRoute(kRoutes[0], false, "", -1);
    for (auto _ : state) {
        keepPlaying(s, family);
        benchmark::DoNotOptimize(s.advanceStep());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SessionSteps);

void BM_SessionJsonRoundTrip(benchmark::State& state) {
    const core::GameRules* rules = loadRules();
    if (!rules) {
        state.SkipWithError("rules not loaded");
        return;
    }
    // The first family whose line passes to an heir, in the heir's life: a
    // session with its records, items and career history.
    core::GameSession s(*rules, 7u);
    s.startRoute("lulin", false, "", -1);
    for (int i = 0; i < 20000 && !(s.playing && !s.genealogy.empty()); ++i) {
        if (!s.playing && !(s.dead && s.startNextGeneration("lulin", false, "", -1)))
            s.startRoute("lulin", false, "", -1);
        s.advanceStep();
    }
    core::GameSession target(*rules, 1u);
    for (auto _ : state) {
        const nlohmann::json saved = s.toJson();
        std::string err;
        if (!target.fromJson(saved, &err)) {
            state.SkipWithError(err.c_str());
            return;
        }
    }
    state.counters["draws"] = static_cast<double>(s.rng.count());
    state.counters["records"] = static_cast<double>(s.genealogy.size());
    state.counters["careerPoints"] = static_cast<double>(s.careerHistory.size());
}
BENCHMARK(BM_SessionJsonRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
