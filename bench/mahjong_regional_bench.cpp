// The regional mahjong rule sets inside the frame: the regional computer
// discard scores every tile of the hand by the waits the rest would have (up
// to 14 x 34 shape checks) or, when the rest is not ready, by its distance
// search. Budget: one discard choice on a dealt 14-tile hand within 2 ms in
// the worst case (Guangdong and Hong Kong), and a whole turbo hand well
// inside one 16 ms frame; the Taiwan chooser on 17 tiles within 16 ms; the
// Wuhan chooser with four lai zi within 5 ms. Later rule sets add their cases
// here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "games/mahjong/cs/cs_rules.h"
#include "games/mahjong/db/db_flow.h"
#include "games/mahjong/gd/gd_rules.h"
#include "games/mahjong/gz/gz_rules.h"
#include "games/mahjong/hk/hk_rules.h"
#include "games/mahjong/jp/jp_rules.h"
#include "games/mahjong/sc/sc_rules.h"
#include "games/mahjong/sh/sh_rules.h"
#include "games/mahjong/tw/tw_rules.h"
#include "games/mahjong/wh/wh_rules.h"

namespace {

std::vector<mahjong::gd::TableState> gdDealtTables() {
    std::vector<mahjong::gd::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 32; ++seed) tables.push_back(mahjong::gd::startHand(seed, 0));
    return tables;
}

void BM_GdDiscardChoice(benchmark::State& state) {
    const auto tables = gdDealtTables();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mahjong::gd::chooseAiDiscard(tables[i], 0));
        i = (i + 1) % tables.size();
    }
}
BENCHMARK(BM_GdDiscardChoice)->Unit(benchmark::kMicrosecond);

// A whole hand with seat 0 on autoplay, as turbo plays it between two frames
// (declaring ready where the rule set has the call); the rule set's
// operations are found by the state's namespace. `ownTurnCall` is the rule
// set's own call on seat 0's turn (riichi, a knock ...), tried after a win and
// before the discard: true when it acted.
constexpr auto kNoOwnCall = [](const auto&) { return false; };

template <class State, class OwnCall = decltype(kNoOwnCall)>
void playAutoHand(State& s, int maxSteps, OwnCall ownTurnCall = kNoOwnCall) {
    for (int step = 0; step < maxSteps && !s.handOver; ++step) {
        if (s.robKongPending) {
            answerRobKong(s, false);
        } else if (s.prompt.kind == mahjong::kPromptClaim) {
            if (!(s.prompt.canWin && playerRon(s))) playerPass(s);
        } else if (s.currentSeat == 0 && s.phase == mahjong::kPhaseAct) {
            if constexpr (requires { s.canDeclareTing; })
                if (s.canDeclareTing) playerDeclareTing(s);
            if (!(s.prompt.canSelfDraw && playerTsumo(s)) && !ownTurnCall(s)) playerDiscard(s, chooseAiDiscard(s, 0));
        } else {
            runAi(s, 1);
        }
    }
}

void BM_GdWholeHand(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        mahjong::gd::TableState s = mahjong::gd::startHand(seed++, 0);
        playAutoHand(s, 600);
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_GdWholeHand)->Unit(benchmark::kMillisecond);

// The thread's processor time, so a busy machine does not inflate the worst case.
double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Taiwan: 17 tiles to score, each rest searched for five melds and a pair
// over 34 tiles, and the distance with five melds to make. Budget: 16 ms for
// the slowest dealt hand (worst_us, processor time), in a Release build.
std::vector<mahjong::tw::TableState> twDealtTables() {
    std::vector<mahjong::tw::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 64; ++seed) tables.push_back(mahjong::tw::startHand(seed, 0));
    return tables;
}

void BM_TwDiscardChoice(benchmark::State& state) {
    const auto tables = twDealtTables();
    double worst = 0;
    for (auto _ : state) {
        for (const auto& table : tables) {
            const double start = threadCpuMicros();
            benchmark::DoNotOptimize(mahjong::tw::chooseAiDiscard(table, 0));
            worst = std::max(worst, threadCpuMicros() - start);
        }
    }
    state.counters["worst_us"] = worst;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tables.size()));
}
BENCHMARK(BM_TwDiscardChoice)->Unit(benchmark::kMillisecond);

void BM_TwWholeHand(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        mahjong::tw::TableState s = mahjong::tw::startHand(seed++, 0);
        playAutoHand(s, 800);
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_TwWholeHand)->Unit(benchmark::kMillisecond);

// Riichi: the same chooser, and the win check that the flow runs on every
// discard for every seat, whose yaku evaluation costs a fixed amount per
// reading; a hand of many readings (three equal runs) is its worst case.
std::vector<mahjong::jp::TableState> jpDealtTables() {
    std::vector<mahjong::jp::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 32; ++seed)
        tables.push_back(mahjong::jp::startHand(seed, 0, mahjong::kEast, 1, 0, std::nullopt, 0));
    return tables;
}

void BM_JpDiscardChoice(benchmark::State& state) {
    const auto tables = jpDealtTables();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mahjong::jp::chooseAiDiscard(tables[i], 0));
        i = (i + 1) % tables.size();
    }
}
BENCHMARK(BM_JpDiscardChoice)->Unit(benchmark::kMicrosecond);

void BM_JpWinCheckManyReadings(benchmark::State& state) {
    mahjong::jp::TableState s = mahjong::jp::startHand(1, 0, mahjong::kEast, 1, 0, std::nullopt, 0);
    // m111 222 333 444 + m55: pungs or runs in several ways.
    s.hands[0] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4};
    mahjong::WinContext ron;
    for (auto _ : state) benchmark::DoNotOptimize(mahjong::jp::checkWin(s, 0, 4, ron));
}
BENCHMARK(BM_JpWinCheckManyReadings)->Unit(benchmark::kMicrosecond);

void BM_JpWholeHand(benchmark::State& state) {
    using namespace mahjong::jp;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        TableState s = startHand(seed++, 0, mahjong::kEast, 1, 0, std::nullopt, 0);
        playAutoHand(s, 600, [](TableState& t) { return t.canRiichi && playerRiichi(t); });
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_JpWholeHand)->Unit(benchmark::kMillisecond);

// Changsha: the same discard chooser over 108 suited tiles (budget 2 ms), and
// seat 0's own-turn options, whose ready hint checks every discard's wins.
std::vector<mahjong::cs::TableState> csDealtTables() {
    std::vector<mahjong::cs::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 32; ++seed) tables.push_back(mahjong::cs::startHand(seed, 0));
    return tables;
}

void BM_CsDiscardChoice(benchmark::State& state) {
    const auto tables = csDealtTables();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mahjong::cs::chooseAiDiscard(tables[i], 0));
        i = (i + 1) % tables.size();
    }
}
BENCHMARK(BM_CsDiscardChoice)->Unit(benchmark::kMicrosecond);

void BM_CsOwnTurnOptions(benchmark::State& state) {
    const auto tables = csDealtTables();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mahjong::cs::preparePlayerTurn(tables[i]));
        i = (i + 1) % tables.size();
    }
}
BENCHMARK(BM_CsOwnTurnOptions)->Unit(benchmark::kMicrosecond);

void BM_CsWholeHand(benchmark::State& state) {
    using namespace mahjong::cs;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        TableState s = startHand(seed++, 0);
        // Opening small wins are declared beyond the plain self-drawn check.
        playAutoHand(s, 600, [](TableState& t) { return tsumoAllowed(t) && playerTsumo(t); });
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_CsWholeHand)->Unit(benchmark::kMillisecond);

// Sichuan's discard is a heuristic without search: far below the 2 ms budget.
void BM_ScDiscardChoice(benchmark::State& state) {
    std::vector<mahjong::sc::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 32; ++seed) {
        mahjong::sc::TableState s = mahjong::sc::startHand(seed, 0, std::nullopt, false);
        mahjong::sc::declareQue(s, 0, mahjong::sc::autoQueSuit(s, 0));
        tables.push_back(std::move(s));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mahjong::sc::chooseAiDiscard(tables[i], 0));
        i = (i + 1) % tables.size();
    }
}
BENCHMARK(BM_ScDiscardChoice)->Unit(benchmark::kMicrosecond);

// A whole blood-river hand (the longest mode) with seat 0 on autoplay,
// ready-hand hints included.
void BM_ScWholeRiverHand(benchmark::State& state) {
    using namespace mahjong::sc;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        TableState s = startHand(seed++, 0, std::nullopt, true);
        declareQue(s, 0, autoQueSuit(s, 0));
        playAutoHand(s, 600);
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_ScWholeRiverHand)->Unit(benchmark::kMillisecond);

// Shanghai: the discard choice, and the ready-hand search a computer seat
// runs on every draw under the knock rules (whether some discard leaves the
// hand waiting), both on dealt 14-tile hands.
std::vector<mahjong::sh::TableState> shDealtTables(int mode) {
    std::vector<mahjong::sh::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 32; ++seed)
        tables.push_back(mahjong::sh::startHand(seed, 0, std::nullopt, mode));
    return tables;
}

// Runs `step` on seat 0 of each dealt table in turn.
template <class Step>
void overShTables(benchmark::State& state, int mode, Step step) {
    const auto tables = shDealtTables(mode);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(step(tables[i]));
        i = (i + 1) % tables.size();
    }
}

void BM_ShDiscardChoice(benchmark::State& state) {
    overShTables(state, static_cast<int>(state.range(0)),
                 [](const mahjong::sh::TableState& s) { return mahjong::sh::chooseAiDiscard(s, 0); });
}
BENCHMARK(BM_ShDiscardChoice)->Arg(mahjong::sh::kModeQm)->Arg(mahjong::sh::kModeQhp)->Unit(benchmark::kMicrosecond);

void BM_ShKnockSearch(benchmark::State& state) {
    overShTables(state, mahjong::sh::kModeQm,
                 [](const mahjong::sh::TableState& s) { return mahjong::sh::bestTingTiles(s, 0); });
}
BENCHMARK(BM_ShKnockSearch)->Unit(benchmark::kMicrosecond);

void BM_ShWholeHand(benchmark::State& state) {
    using namespace mahjong::sh;
    const int mode = static_cast<int>(state.range(0));
    std::uint32_t seed = 1;
    for (auto _ : state) {
        TableState s = startHand(seed++, 0, std::nullopt, mode);
        playAutoHand(s, 600, [](TableState& t) { return canKnock(t) && playerDeclareTing(t); });
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_ShWholeHand)->Arg(mahjong::sh::kModeQm)->Arg(mahjong::sh::kModeQhp)->Unit(benchmark::kMillisecond);

// Wuhan: lai zi are wildcards, so the waits of every rest search readings
// with them. Worst case: four lai zi and ten loose plain tiles. Budget: 5 ms.
void BM_WhDiscardChoiceFourLaiZi(benchmark::State& state) {
    mahjong::wh::TableState s;
    s.flipTile = 26;  // the 9 of circles: lai zi the 1 of circles
    s.laiZi = mahjong::wh::laiZiFor(s.flipTile);
    s.hands[1] = {0, 2, 4, 10, 12, 13, 15, 18, 18, 18, 18, 22, 27, 29};
    s.currentSeat = 1;
    for (auto _ : state) benchmark::DoNotOptimize(mahjong::wh::chooseAiDiscard(s, 1));
}
BENCHMARK(BM_WhDiscardChoiceFourLaiZi)->Unit(benchmark::kMicrosecond);

// Seat 0's ready hint on its own turn: every discard's winning tiles, with
// four lai zi in an opened hand.
void BM_WhReadyHintFourLaiZi(benchmark::State& state) {
    mahjong::wh::TableState s;
    s.flipTile = 26;
    s.laiZi = mahjong::wh::laiZiFor(s.flipTile);
    s.hands[0] = {0, 2, 4, 12, 13, 15, 18, 18, 18, 18, 27};
    s.melds[0].push_back(mahjong::Meld{mahjong::kPung, {10, 10, 10}, 2});
    s.wall.assign(20, 8);
    s.currentSeat = 0;
    for (auto _ : state) benchmark::DoNotOptimize(mahjong::wh::tingList(s));
}
BENCHMARK(BM_WhReadyHintFourLaiZi)->Unit(benchmark::kMicrosecond);

void BM_WhDiscardChoice(benchmark::State& state) {
    std::vector<mahjong::wh::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 32; ++seed) tables.push_back(mahjong::wh::startHand(seed, 0));
    for (std::size_t i = 0; auto _ : state) benchmark::DoNotOptimize(mahjong::wh::chooseAiDiscard(tables[i++ % 32], 0));
}
BENCHMARK(BM_WhDiscardChoice)->Unit(benchmark::kMicrosecond);

void BM_WhWholeHand(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        mahjong::wh::TableState s = mahjong::wh::startHand(seed++, 0);
        playAutoHand(s, 600);
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_WhWholeHand)->Unit(benchmark::kMillisecond);

// Guizhou: the waits are the shape-only Changsha waits over the suited tiles.
// Budget: 2 ms for the slowest dealt 14-tile hand (worst_us, processor time).
void BM_GzDiscardChoice(benchmark::State& state) {
    std::vector<mahjong::gz::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 64; ++seed) tables.push_back(mahjong::gz::startHand(seed, 0));
    double worst = 0;
    for (auto _ : state) {
        for (const auto& table : tables) {
            const double start = threadCpuMicros();
            benchmark::DoNotOptimize(mahjong::gz::chooseAiDiscard(table, 0));
            worst = std::max(worst, threadCpuMicros() - start);
        }
    }
    state.counters["worst_us"] = worst;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tables.size()));
}
BENCHMARK(BM_GzDiscardChoice)->Unit(benchmark::kMillisecond);

void BM_GzWholeHand(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        mahjong::gz::TableState s = mahjong::gz::startHand(seed++, 0);
        playAutoHand(s, 600);
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_GzWholeHand)->Unit(benchmark::kMillisecond);

// Hong Kong: the dealer's dealt 14 tiles, flowers already replaced. Budget:
// 2 ms for the slowest dealt hand (worst_us, processor time), in a Release build.
void BM_HkDiscardChoice(benchmark::State& state) {
    std::vector<mahjong::hk::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 64; ++seed) tables.push_back(mahjong::hk::startHand(seed, 0));
    double worst = 0;
    for (auto _ : state) {
        for (const auto& table : tables) {
            const double start = threadCpuMicros();
            benchmark::DoNotOptimize(mahjong::hk::chooseAiDiscard(table, 0));
            worst = std::max(worst, threadCpuMicros() - start);
        }
    }
    state.counters["worst_us"] = worst;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tables.size()));
}
BENCHMARK(BM_HkDiscardChoice)->Unit(benchmark::kMillisecond);

// Fourteen distinct kinds: no discard leaves the hand near ready.
void BM_HkDiscardChoiceDistinct(benchmark::State& state) {
    mahjong::hk::TableState s;
    s.hands[0] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 22, 26, 27, 31};  // m13579 s2468 p159 east red
    for (auto _ : state) benchmark::DoNotOptimize(mahjong::hk::chooseAiDiscard(s, 0));
}
BENCHMARK(BM_HkDiscardChoiceDistinct)->Unit(benchmark::kMicrosecond);

void BM_HkWholeHand(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        mahjong::hk::TableState s = mahjong::hk::startHand(seed++, 0);
        playAutoHand(s, 600);
        benchmark::DoNotOptimize(s.scores);
    }
}
BENCHMARK(BM_HkWholeHand)->Unit(benchmark::kMillisecond);

// Dongbei and Dalian: the chooser on seat 0's dealt hand, and the ready-form
// search (ready forms x their waits) that seat 0's own turn runs for the ting
// button and hint. Budget: 2 ms for the slowest dealt hand.
void BM_DbDiscardAndTing(benchmark::State& state) {
    const auto variant = static_cast<mahjong::db::Variant>(state.range(0));
    std::vector<mahjong::db::TableState> tables;
    for (std::uint32_t seed = 1; seed <= 64; ++seed)
        tables.push_back(mahjong::db::startHand(seed, 0, std::nullopt, variant));
    double worst = 0;
    for (auto _ : state) {
        for (const auto& table : tables) {
            const double start = threadCpuMicros();
            benchmark::DoNotOptimize(mahjong::db::chooseAiDiscard(table, 0));
            benchmark::DoNotOptimize(mahjong::db::preparePlayerTurn(table));
            worst = std::max(worst, threadCpuMicros() - start);
        }
    }
    state.counters["worst_us"] = worst;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tables.size()));
}
BENCHMARK(BM_DbDiscardAndTing)
    ->Arg(static_cast<int>(mahjong::db::Variant::Dongbei))
    ->Arg(static_cast<int>(mahjong::db::Variant::Dalian))
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
