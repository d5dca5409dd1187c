#pragma once
// Hong Kong mahjong on screen, game id "mahjong_hk": the shared mahjong table
// screen over the Hong Kong engine, with flowers beside the melds.
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen_engine.h"
#include "games/mahjong/hk/hk_rules.h"

namespace ui {

// What the Hong Kong rules put into the shared table screen: 14-tile hands of
// 62 x 78, the 144-tile wall in stacks of 23 and 13.
struct HkMahjongEngine : MahjongRegionalEngine<HkMahjongEngine, mahjong::hk::TableState>,
                         RegionalScreenIds<"hk"> {
    static constexpr auto kDeal = &mahjong::hk::startHand;
    // Every hand is dealt in the east round here.
    static constexpr auto kNextDealer = &mahjong::hk::nextDealer;
    static constexpr const char* kClaimWinKey = "ui.mahjong_hk.action.eat_hu";
    static constexpr const char* kSelfDrawWinKey = "ui.mahjong_hk.action.eat_hu";
    static constexpr const char* kTingKey = "ui.mahjong.tpl.jiao_hu";
    static constexpr bool kNoFlowers = false;  // the seat panels count the flowers
    static constexpr bool kResultWithoutFlowers = true;
    static constexpr bool kNoWonMark = true;  // the table keeps no won flags per seat

    static const std::vector<const char*>& rulesKeys();
    static std::string resultHeadline(const State& s);
    static std::vector<std::string> resultLines(const State& s);
};

extern template class MahjongTableScreen<HkMahjongEngine>;
using MahjongHkScreen = MahjongTableScreen<HkMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongHkScreen(const MiniGameContext& context);

}  // namespace ui
