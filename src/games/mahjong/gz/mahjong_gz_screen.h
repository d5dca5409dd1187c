#pragma once
// Guizhou mahjong on screen, game id "mahjong_gz": the shared mahjong table
// screen over the Guizhou engine, with the baoting button, its mark and
// badge, one win line per winner with the chicken, and the discarder dealing
// after several winners.
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen_engine.h"
#include "games/mahjong/cs/cs_scoring.h"
#include "games/mahjong/gz/gz_rules.h"

namespace ui {

// What the Guizhou rules put into the shared table screen: 14-tile hands of
// 62 x 78, the 108-tile wall in stacks of 14 and 13.
struct GzMahjongEngine : MahjongRegionalEngine<GzMahjongEngine, mahjong::gz::TableState>,
                         RegionalScreenIds<"gz"> {
    static constexpr auto kDeal = &mahjong::gz::startHand;
    // The session's rule for one winner; several winners are settled by
    // nextDealer below. The prevailing wind plays no part in these rules.
    static constexpr auto kNextDealer = +[](int dealer, int winner, bool washout) {
        return mahjong::cs::nextDealer(dealer, winner, washout, false, -1);
    };
    // The baoting button.
    static constexpr int kDeclareTingKind = MahjongHitRegion::FirstRuleSetKind;
    static constexpr std::uint32_t kDeclareTingFill = 0xff5a4a3a;

    static const std::vector<const char*>& rulesKeys();
    static std::string resultHeadline(const State& s);
    static std::vector<std::string> resultLines(const State& s);
    // The first win's fan names (values left out), however many seats won.
    static std::string resultFanLine(const State& s) {
        return s.wins.empty() ? std::string() : mahjongFanKeysText(s.wins.front().fans);
    }
    static std::string seatMark(const State& s, int seat);
    static MahjongSeatWin seatWin(const State& s, int seat);
    static int nextDealer(const State& s, int) { return mahjong::gz::nextDealer(s); }
    static int badgeMode(const State& s) { return s.tingDeclared[0] ? 2 : 0; }
    static std::string badgeText(const State& s);
    static void extraRegions(const State& s, std::vector<MahjongHitRegion>& out);
    static void handleRegion(State& s, const MahjongHitRegion& region);
    static const char* regionKey(int kind) { return kind == kDeclareTingKind ? "ui.mahjong_db.action.baoting" : nullptr; }
    // Autoplay declares ting whenever seat 0 may, before its discard.
    static bool autoDeclare(State& s) { return s.canDeclareTing && mahjong::gz::playerDeclareTing(s); }
    static bool playerChow(State&, int) { return false; }  // no chow in these rules
};

extern template class MahjongTableScreen<GzMahjongEngine>;
using MahjongGzScreen = MahjongTableScreen<GzMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongGzScreen(const MiniGameContext& context);

}  // namespace ui
