#pragma once
// National-standard mahjong on screen, game id "mahjong": the shared mahjong
// table screen over the national-standard engine.
#include <memory>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen_engine.h"
#include "games/mahjong/gb/gb_rules.h"

namespace ui {

// What the national-standard rules put into the shared table screen: 14-tile
// hands of 62 x 78, the 144-tile wall in stacks of 23 and 13.
struct GbMahjongEngine : MahjongTableEngine<GbMahjongEngine, mahjong::gb::TableState> {
    static constexpr const char* kGameId = "mahjong";
    static constexpr const char* kTableCode = "gb";
    static constexpr auto kNextDealer = &mahjong::gb::nextDealer;
    static constexpr auto kNextWind = &mahjong::gb::nextPrevailingWind;

    static const std::vector<const char*>& rulesKeys();
    static int targetForLevel(int level) { return mahjong::gb::targetForLevel(level); }
    static State startHand(std::uint32_t seed, int dealer, int wind, int round, const std::array<int, 4>& scores) {
        return mahjong::gb::startHand(seed, dealer, wind, round, scores);
    }
};

extern template class MahjongTableScreen<GbMahjongEngine>;
using MahjongScreen = MahjongTableScreen<GbMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongScreen(const MiniGameContext& context);

}  // namespace ui
