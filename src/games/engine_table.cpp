#include "games/engine_table.h"

#include <vector>

#include "games/cards/bieqi/bieqi_engine.h"
#include "games/cards/doudizhu/doudizhu_engine.h"
#include "games/cards/fivetenk/fivetenk_engine.h"
#include "games/cards/qiwang523/qiwang523_engine.h"
#include "games/cards/qiwuzhang/qiwuzhang_engine.h"
#include "games/cards/tractor/tractor_engine.h"

namespace games {
namespace {

// One row per engine id, in the factory table's order. A game's adapter
// declares its newGame function in its folder's <game>_engine.h.
const std::vector<EngineEntry>& rows() {
    static const std::vector<EngineEntry> table{
        {"douDiZhu", &doudizhu::newDouDiZhuEngine, {}, 1000},
        // Tractor with two decks; shengji is the same game with one.
        {"tractor", &tractor::newTractorEngine, {}, 4000, &tractor::tractorPositions},
        {"shengji", &tractor::newTractorEngine, {"oneDeck", 0}, 2000},
        {"fiveTenK", &fivetenk::newFiveTenKEngine, {}, 3000},
        {"qiWang523", &qiwang523::newQiWang523Engine, {"", 3}, 600},
        {"qiWuZhang", &qiwuzhang::newQiWuZhangEngine, {}, 600},
        {"bieQi", &bieqi::newBieQiEngine, {}, 2000},
    };
    return table;
}

}  // namespace

std::span<const EngineEntry> engineTable() { return rows(); }

const EngineEntry* findEngine(const std::string& id) {
    for (const EngineEntry& row : rows())
        if (id == row.id) return &row;
    return nullptr;
}

}  // namespace games
