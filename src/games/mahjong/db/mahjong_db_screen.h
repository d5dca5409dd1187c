#pragma once
// Dongbei ("mahjong_db") and Dalian ("mahjong_dl") mahjong on screen: the
// shared mahjong table screen over the one northern engine. Seat 0 gets a
// ting button on its own turn; once it has declared, the subtitle names the
// bao tile, its drawn tile carries the ting badge and its label the mark.
// Circle tiles are called bing here.
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen_engine.h"
#include "games/mahjong/db/db_flow.h"
#include "games/mahjong/dl/dl_rules.h"

namespace ui {

// Tile names of the northern screens: "tile.bing.N" where the language has
// one, else the common name; "" for no tile.
std::string northernTileName(int tile);

// What the Dongbei or Dalian rules put into the shared table screen.
template <mahjong::db::Variant V>
struct NorthernMahjongEngine : MahjongRegionalEngine<NorthernMahjongEngine<V>, mahjong::db::TableState> {
    using State = mahjong::db::TableState;
    static constexpr bool kDalian = V == mahjong::db::Variant::Dalian;
    static constexpr const char* kGameId = kDalian ? "mahjong_dl" : "mahjong_db";
    static constexpr const char* kTableCode = kDalian ? "dl" : "db";
    // The prevailing wind plays no part in these rules.
    static constexpr auto kNextDealer = kDalian ? &mahjong::dl::nextDealer : &mahjong::db::nextDealer;
    static constexpr const char* kCircleSuitKey = "ui.mahjong_db.label.bing";
    static constexpr int kTilesOffWall = 1;  // the bao tile
    // The winner lines name the winners; the rows only light theirs.
    static constexpr bool kNoWonMark = true;
    // The region seat 0 declares ting with.
    static constexpr int kTingKind = MahjongHitRegion::FirstRuleSetKind;

    static const std::vector<const char*>& rulesKeys();
    static std::string infoLine(const State& s);
    static std::string seatMark(const State& s, int seat);
    static std::string tileName(int tile) { return northernTileName(tile); }
    static int badgeMode(const State& s) { return s.tingDeclared[0] ? 2 : 0; }
    static std::string badgeText(const State&);
    // The bao tile left the wall at the deal: counts are taken on one tile less.
    static int wallTail(const State& s);
    static int wallLeft(const State& s) {
        return static_cast<int>(s.wall.size()) - s.drawIndex;
    }
    static std::string resultHeadline(const State& s);
    static std::vector<std::string> resultLines(const State& s);
    // The first win's fan names (values left out), however many seats won.
    static std::string resultFanLine(const State& s) {
        return s.wins.empty() ? std::string() : mahjongFanKeysText(s.wins.front().fans);
    }
    static void extraRegions(const State& s, std::vector<MahjongHitRegion>& out);
    static void handleRegion(State& s, const MahjongHitRegion& region);
    static const char* regionKey(int kind) { return kind == kTingKind ? "ui.mahjong_db.action.baoting" : nullptr; }
    static bool autoDeclare(State& s) { return mahjong::db::playerDeclareTing(s); }

    static State startHand(std::uint32_t seed, int dealer, int, int round, const std::array<int, 4>& scores) {
        State s = mahjong::db::startHand(seed, dealer, scores, V);
        s.roundNumber = round;
        return s;
    }
};

using DbMahjongEngine = NorthernMahjongEngine<mahjong::db::Variant::Dongbei>;
using DlMahjongEngine = NorthernMahjongEngine<mahjong::db::Variant::Dalian>;

extern template class MahjongTableScreen<DbMahjongEngine>;
extern template class MahjongTableScreen<DlMahjongEngine>;
using MahjongDbScreen = MahjongTableScreen<DbMahjongEngine>;
using MahjongDlScreen = MahjongTableScreen<DlMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongDbScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeMahjongDlScreen(const MiniGameContext& context);

}  // namespace ui
