// The tower defence's step with a crowded board: 250 enemies (rabbits among
// them) and a tower on every free cell, all five elements at every level.
// Budget: one step at double speed within 1 ms in a Release build.
#include <benchmark/benchmark.h>

#include "games/arcade/wuxingtd/wuxingtd_game.h"

namespace {

wuxingtd::Game crowdedBoard() {
    using namespace wuxingtd;
    Game g;
    seedGame(g, 17);
    startLevel(g, 2, true);
    g.gold = 1000000;
    g.goldBase = g.gold;
    int k = 0;
    for (const GridPoint& cell : std::vector<GridPoint>(g.buildableCells)) {
        if (!placeTower(g, cell.col, cell.row, k % 5)) continue;
        for (int l = 1; l < 1 + k % 3; ++l) upgradeSelected(g);
        ++k;
    }
    g.wave = 10;
    g.state = kBattle;
    for (int i = 0; i < 250; ++i) {
        const int kind = i % 10 == 7 ? kRabbit : i % 7;
        spawnEntry(g, SpawnEntry{0, kind, kind == kSheep ? kNoElement : -1, 0});
        Enemy& e = g.enemies.back();
        e.distance = g.paths[0].total * static_cast<float>(i) / 260.0f;
        e.hp = e.maxHp = 1e7f;  // nobody dies, so the crowd stays
        e.barren = true;
        const PointF p = pointOnPath(g.paths[0], e.distance);
        e.x = p.x;
        e.y = p.y;
    }
    g.speed = 2;
    return g;
}

void BM_WuxingTdCrowdedStep(benchmark::State& state) {
    const wuxingtd::Game start = crowdedBoard();
    wuxingtd::Game g = start;
    int steps = 0;
    for (auto _ : state) {
        wuxingtd::step(g, 0.05f);
        if (++steps == 200) {
            state.PauseTiming();
            g = start;
            steps = 0;
            state.ResumeTiming();
        }
    }
    state.counters["enemies"] = static_cast<double>(g.enemies.size());
    state.counters["towers"] = static_cast<double>(g.towers.size());
}
BENCHMARK(BM_WuxingTdCrowdedStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
