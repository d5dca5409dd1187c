#include "games/engine_table.h"

#include <vector>

#include "games/board/xiangqi/xiangqi_engine.h"
#include "games/cards/bridge/bridge_engine.h"
#include "games/cards/poker/bluff_engine.h"
#include "games/cards/poker/showhand_engine.h"
#include "games/cards/poker/texas_engine.h"
#include "games/cards/fishing/fishing_engine.h"
#include "games/cards/pickreddot/pickreddot_engine.h"
#include "games/gridkill/gridkill_engine.h"
#include "games/mahjong/gb/gb_engine.h"
#include "games/cards/guailuzi/daguailuzi_engine.h"
#include "games/cards/guailuzi/zhongguailuzi_engine.h"

namespace games {
namespace {

// One row per engine id, in the factory table's order. A game's adapter
// declares its newGame function in its folder's <game>_engine.h.
const std::vector<EngineEntry>& rows() {
    static const std::vector<EngineEntry> table{
        // Captures end a game within 120 plies of each other; 30 can happen.
        {"xiangqi", xiangqi::newXiangqiEngine, {}, 3800},
        {"gridKill", gridkill::newGridKillEngine, {}, 20000},
        {"bluff", bluff::newBluffEngine, {}, 3000},
        {"showHand", showhand::newShowHandEngine, {}, 1000},
        {"texas", texas::newTexasEngine, {}, 1000},
        {"bridge", bridge::newBridgeEngine, {}, 400},
        {"fishing", &fishing::newFishingEngine, {}, 60},
        {"pickRedDot", &pickreddot::newPickRedDotEngine, {}, 60},
        {"mahjong", mahjong::gb::newMahjongEngine, {}, 400},
        {"daGuaiLuZi", daguailuzi::newDaGuaiLuZiEngine, {}, 60000},
        {"zhongGuaiLuZi", zhongguailuzi::newZhongGuaiLuZiEngine, {}, 40000},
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
