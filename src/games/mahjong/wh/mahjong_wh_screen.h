#pragma once
// Wuhan mahjong on screen, game id "mahjong_wh": the shared mahjong table
// screen over the Wuhan engine. The flipped tile, the pi zi and the lai zi are
// not shown anywhere; the player meets them through the kong buttons, whose
// labels name them, and the rules page.
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen_engine.h"
#include "games/mahjong/gd/gd_rules.h"
#include "games/mahjong/wh/wh_rules.h"

namespace ui {

// What the Wuhan rules put into the shared table screen: the Guangdong table,
// 14-tile hands of 62 x 78 in stacks of 22 and 12.
struct WhMahjongEngine : MahjongRegionalEngine<WhMahjongEngine, mahjong::wh::TableState>,
                         RegionalScreenIds<"wh"> {
    static constexpr auto kDeal = &mahjong::wh::startHand;
    // The Guangdong dealer rule; the prevailing wind plays no part.
    static constexpr auto kNextDealer = &mahjong::gd::nextDealer;
    // Kongs are paid at once: the title bar follows the seat label's score.
    static constexpr bool kTitleShowsRunningScore = true;

    static const std::vector<const char*>& rulesKeys();
    static std::string resultHeadline(const State& s);
    static std::vector<std::string> resultLines(const State& s);
    // Special kans are named by the tile's role: red dragon, pi zi, lai zi.
    static std::string kongLabel(const State& s, const mahjong::KongOption& kong);
};

extern template class MahjongTableScreen<WhMahjongEngine>;
using MahjongWhScreen = MahjongTableScreen<WhMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongWhScreen(const MiniGameContext& context);

}  // namespace ui
