#pragma once
// Changsha mahjong on screen, game id "mahjong_cs": the shared mahjong table
// screen over the Changsha engine. A hand the deal already ended shows its
// result at once; birds and several winners appear in the result's lines.
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen_engine.h"
#include "games/mahjong/cs/cs_rules.h"

namespace ui {

// What the Changsha rules put into the shared table screen: 14-tile hands of
// 62 x 78, the 108-tile wall in stacks of 14 and 13.
struct CsMahjongEngine : MahjongRegionalEngine<CsMahjongEngine, mahjong::cs::TableState>,
                         RegionalScreenIds<"cs"> {
    static constexpr auto kDeal = &mahjong::cs::startHand;
    // The rule without the several-winners case, which nextDealer below adds;
    // the prevailing wind plays no part in these rules.
    static constexpr auto kNextDealer = +[](int dealer, int winner, bool washout) {
        return mahjong::cs::nextDealer(dealer, winner, washout, false, -1);
    };

    // Several winners on one discard hand the deal to the discarder.
    static int nextDealer(const State& s, int dealer);
    // Every winner's row is marked, by its own record; no win mark on names.
    static MahjongSeatWin seatWin(const State& s, int seat);
    static const std::vector<const char*>& rulesKeys();
    static std::string resultHeadline(const State& s);
    static std::vector<std::string> resultLines(const State& s);
    // The first win's fan names (values left out), however many seats won.
    static std::string resultFanLine(const State& s) {
        return s.wins.empty() ? std::string() : mahjongFanKeysText(s.wins.front().fans);
    }
    // One win line: seat, self-draw or discard, tile, hu class, points, the
    // discarder and the bird.
    static std::string winLine(const mahjong::cs::WinRecord& w);
};

extern template class MahjongTableScreen<CsMahjongEngine>;
using MahjongCsScreen = MahjongTableScreen<CsMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongCsScreen(const MiniGameContext& context);

}  // namespace ui
