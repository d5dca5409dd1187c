#pragma once
// Taiwan mahjong on screen, game id "mahjong_tw": the shared mahjong table
// screen over the Taiwan engine, with rows of 17 smaller tiles, the deal in
// blocks of four, tai in the result panel and each seat's flowers on a strip
// of their own.
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen_engine.h"
#include "games/mahjong/tw/tw_rules.h"

namespace ui {

// What the Taiwan rules put into the shared table screen: 17-tile rows of
// 52 x 66, the 144-tile wall in stacks of 23 and 13.
struct TwMahjongEngine : MahjongRegionalEngine<TwMahjongEngine, mahjong::tw::TableState>,
                         RegionalScreenIds<"tw"> {
    static constexpr auto kDeal = &mahjong::tw::startHand;
    static constexpr auto kNextDealer = &mahjong::tw::nextDealer;
    // Taiwan's prevailing wind is always east.
    static constexpr auto kNextWind = +[](int, int) { return mahjong::kEast; };
    // The round shown is the session's round, not a count of the hands; the
    // result sounds bright only for seat 0's own win; the seat panels count
    // the flowers.
    static constexpr bool kRoundPerHand = false;
    static constexpr bool kWinSoundOnAnyWin = false;
    static constexpr bool kNoFlowers = false;
    static constexpr bool kNoWonMark = true;  // the table keeps no won flags per seat
    static constexpr const char* kDealKey = "ui.mahjong_tw.rule.deal";
    // One win button label, on a discard and on the own draw alike.
    static constexpr const char* kSelfDrawWinKey = "ui.mahjong.action.hu";
    static constexpr int kDealBlocks = 4;
    static constexpr int kResultStripWidth = 920;

    static void configureView(MahjongTableView& view);
    static const std::vector<const char*>& rulesKeys();
    static std::string resultHeadline(const State& s);
    // One line per win: seat, way, tile, tai, base, per tai, amount.
    static std::vector<std::string> resultLines(const State& s);
    // The winner's tai (the dealer's extra included), else the best tai the
    // seat was waiting for, else "not formed".
    static std::string resultRowScore(const State& s, int seat, const mahjong::TileHint& hint);
    // Strip A: the hand (its first copy of the winning tile marked), the tile
    // won on a discard (marked), the melds; strip B: the flowers.
    static std::vector<MahjongResultStrip> resultStrips(const State& s, int seat);
};

extern template class MahjongTableScreen<TwMahjongEngine>;
using MahjongTwScreen = MahjongTableScreen<TwMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongTwScreen(const MiniGameContext& context);

}  // namespace ui
