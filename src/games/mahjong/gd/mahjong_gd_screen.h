#pragma once
// Guangdong mahjong on screen, game id "mahjong_gd": the shared mahjong table
// screen over the Guangdong engine.
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen_engine.h"
#include "games/mahjong/gd/gd_rules.h"

namespace ui {

// What the Guangdong rules put into the shared table screen: 14-tile hands of
// 62 x 78, the 136-tile wall in stacks of 22 and 12.
struct GdMahjongEngine : MahjongRegionalEngine<GdMahjongEngine, mahjong::gd::TableState>,
                         RegionalScreenIds<"gd"> {
    static constexpr auto kDeal = &mahjong::gd::startHand;
    // The prevailing wind plays no part in these rules.
    static constexpr auto kNextDealer = &mahjong::gd::nextDealer;

    static const std::vector<const char*>& rulesKeys();
    static std::string resultHeadline(const State& s);
    static std::vector<std::string> resultLines(const State& s);
};

extern template class MahjongTableScreen<GdMahjongEngine>;
using MahjongGdScreen = MahjongTableScreen<GdMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongGdScreen(const MiniGameContext& context);

}  // namespace ui
