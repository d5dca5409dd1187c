// The Dongbei and Dalian screens on the shared table template: bing tile
// names, the bao subtitle that waits for seat 0's declaration, the wall
// counts without the bao tile, the ting button, the win lines' fragments and
// Dalian's concealed kong that needs an open hand; turbo matches of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "games/mahjong/db/mahjong_db_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/mahjong_fixture.h"
#include "support/mahjong_screen_table.h"
#include "support/scoped_language.h"

namespace db_screen_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;
using testutil::mjTiles;
using Region = ui::MahjongHitRegion;

// Tests both northern rule sets through one fixture template, instantiated once per screen type.
// The tests let a table deal, overwrite its live state through mutableState() with a chosen
// position, and then ask the screen which buttons it offers or the engine which texts it builds. A
// replaced position needs its prompt prepared again once hands, melds, wall and turn are in place.
// The kinds() helper lays the regions out on each call, so its answer follows the state as it
// stands.
template <class Screen>
struct NorthernTable : testutil::MahjongScreenTable<Screen> {
    using Base = testutil::MahjongScreenTable<Screen>;
    explicit NorthernTable(int seed, ui::MahjongSwitches switches = {}) : Base(seed, switches, false) {}

    std::vector<int> kinds() {
        // The base class depends on the template parameter, so screen is found only through
        // this->.
        this->screen->layoutRegions();
        std::vector<int> out;
        for (const Region& r : this->screen->regions()) out.push_back(r.kind);
        return out;
    }
};
using DbTable = NorthernTable<ui::MahjongDbScreen>;
using DlTable = NorthernTable<ui::MahjongDlScreen>;

TEST(MahjongDbScreen, BingTileNamesFallBackToTheCommonOnes) {
    testutil::ScopedLanguage zh("zh");
    EXPECT_EQ(ui::northernTileName(-1), "");
    // Tiles count 0 to 8 for characters, 9 to 17 for bamboo and 18 to 26 for circles, so p5 is 18
    // + 4 = 22, the number in the key.
    EXPECT_EQ(ui::northernTileName(mjTile("p5")), ui::lookupText("tile.bing.22"));
    // Without this check, a lookup that fell back to the common name could go unnoticed.
    EXPECT_NE(ui::northernTileName(mjTile("p5")), ui::mahjongTileName(mjTile("p5")));
    // No "tile.bing." entry for a character tile: the common name.
    EXPECT_EQ(ui::northernTileName(5), ui::mahjongTileName(5));
}

TEST(MahjongDbScreen, TheBaoShowsOnlyOnceSeatZeroHasDeclared) {
    testutil::ScopedLanguage zh("zh");
    DbTable t(7);
    t.toPlay();
    auto& s = t.screen->mutableState();
    // The other three seats have declared, and still the line stays on the plain subtitle: only
    // seat 0's own declaration reveals the tile.
    s.tingDeclared = {false, true, true, true};
    EXPECT_EQ(ui::DbMahjongEngine::infoLine(s), ui::lookupText("ui.mahjong_db.title_sub"));
    s.tingDeclared[0] = true;
    const std::string named = ui::DbMahjongEngine::infoLine(s);
    EXPECT_NE(named.find(ui::northernTileName(s.baoTile)), std::string::npos) << named;
    // A swapped bao shows at once.
    s.baoTile = s.baoTile == mjTile("m1") ? mjTile("m2") : mjTile("m1");
    EXPECT_NE(ui::DbMahjongEngine::infoLine(s).find(ui::northernTileName(s.baoTile)), std::string::npos);
    // Seat 1 has been marked as declared since the start of the test, so its mark does not depend
    // on what seat 0 does.
    EXPECT_EQ(ui::DbMahjongEngine::seatMark(s, 1), ui::lookupText("ui.mahjong_db.fragment.baoting"));
    EXPECT_EQ(ui::DbMahjongEngine::badgeMode(s), 2);
}

TEST(MahjongDbScreen, AFreshDealShowsNoMissingTile) {
    DbTable db(3);
    db.toPlay();
    // Each engine answers wallTail for itself, so both are asked after a real deal rather than on
    // a state built by hand.
    EXPECT_EQ(ui::DbMahjongEngine::wallTail(db.screen->state()), 0);
    DlTable dl(3);
    dl.toPlay();
    EXPECT_EQ(ui::DlMahjongEngine::wallTail(dl.screen->state()), 0);
}

TEST(MahjongDbScreen, TheTingButtonComesOnlyOnSeatZeroTurnWhenItMayDeclare) {
    DbTable t(5);
    t.toPlay();
    auto& s = t.screen->mutableState();
    // s refers to the screen's own state, so this assignment clears the dealt hand in place and
    // the lines below build the position the screen will show.
    s = mahjong::db::TableState{};
    // These 11 tiles and the pung make 14, a hand about to discard. Once z5 goes, p4 p5 waits on
    // p3 or p6, with m9 m9 as the pair.
    s.hands[0] = mjSorted("m1 m2 m3 s5 s6 s7 p4 p5 m9 m9 z5");
    s.melds[0].push_back(mjMeld(mahjong::kPung, "m4 m4 m4", 1));
    for (int seat = 1; seat < 4; ++seat) s.hands[static_cast<std::size_t>(seat)] = mjSorted("s1 s1 s2 s2 s3 s3 s4 s4 s6 s6 s8 s8 p9");
    s.wall = mjTiles("p1 p1 p1 p1");
    s.currentSeat = 0;
    s.phase = mahjong::kPhaseAct;
    s.selfDrawAllowed = true;
    // The prompt is worked out from the hands, the turn and the self-draw flag, so it has to come
    // after all of them.
    s.prompt = mahjong::db::preparePlayerTurn(s);
    std::vector<int> kinds = t.kinds();
    ASSERT_NE(std::find(kinds.begin(), kinds.end(), ui::DbMahjongEngine::kTingKind), kinds.end());
    for (const Region& r : t.screen->regions())
        if (r.kind == ui::DbMahjongEngine::kTingKind) t.screen->handleClick(r);
    EXPECT_TRUE(s.tingDeclared[0]);
    kinds = t.kinds();
    // Once declared, the button must disappear, so the same seat cannot declare twice.
    EXPECT_EQ(std::find(kinds.begin(), kinds.end(), ui::DbMahjongEngine::kTingKind), kinds.end());
}

TEST(MahjongDbScreen, WinLinesCarryTheFragmentsInOrder) {
    testutil::ScopedLanguage zh("zh");
    mahjong::db::TableState s;
    mahjong::db::WinRecord w;
    w.seat = 1;
    w.from = 2;
    w.tile = mjTile("p5");
    w.total = 12;
    w.fanKey = "fan.db.baoZhongBao";
    // Three flags are set at once, because the order of their fragments can only be checked on a
    // line that carries them all.
    w.moBao = w.baoZhongBao = w.kaDang = true;
    w.baoTile = mjTile("s3");
    s.wins.push_back(w);
    const std::string line = ui::DbMahjongEngine::resultLines(s).front();
    // Gives the position of a fragment in the line. One that is missing yields npos, the largest
    // value, which can never be less than another position; the deal-in part is therefore asserted
    // to exist first.
    const auto at = [&line](const std::string& part) { return line.find(part); };
    const std::string dianpao = ui::fillPlaceholders(ui::lookupText("ui.mahjong_db.fragment.dianpao"),
                                                     ui::mahjongSeatName(2), "", "", "");
    ASSERT_NE(at(dianpao), std::string::npos) << line;
    EXPECT_LT(at(dianpao), at(ui::lookupText("ui.mahjong_db.fragment.mobao")));
    EXPECT_LT(at(ui::lookupText("ui.mahjong_db.fragment.mobao")), at(ui::lookupText("ui.mahjong_db.fragment.baozhongbao")));
    EXPECT_LT(at(ui::lookupText("ui.mahjong_db.fragment.baozhongbao")), at(ui::lookupText("ui.mahjong_db.fragment.kadang")));
    EXPECT_NE(at(ui::northernTileName(mjTile("s3"))), std::string::npos);
    // Dalian names the same flags with its own keys; a self-drawn line has no deal-in.
    s.wins.front().selfDrawn = true;
    const std::string dalian = ui::DlMahjongEngine::resultLines(s).front();
    EXPECT_NE(dalian.find(ui::lookupText("ui.mahjong_dl.fragment.chongbao")), std::string::npos) << dalian;
    EXPECT_NE(dalian.find(ui::lookupText("ui.mahjong_dl.fragment.jiahu")), std::string::npos) << dalian;
    // The record still names seat 2 as its source, so the missing name shows that selfDrawn alone
    // suppresses the deal-in part.
    EXPECT_EQ(dalian.find(ui::mahjongSeatName(2)), std::string::npos) << dalian;
}

TEST(MahjongDbScreen, DalianOffersAConcealedKongOnlyWithAnOpenHand) {
    DlTable t(9);
    t.toPlay();
    auto& s = t.screen->mutableState();
    s = mahjong::db::TableState{};
    // The reset above also dropped the variant that the screen had set, and the rule under test
    // belongs to Dalian, so it is set again before the prompt is prepared.
    s.variant = mahjong::db::Variant::Dalian;
    // All 14 tiles are concealed and four of them are m1: the tiles for a kong are there, but no
    // meld opens the hand.
    s.hands[0] = mjSorted("m1 m1 m1 m1 m2 m3 p1 p2 p3 s1 s2 s3 z5 z6");
    for (int seat = 1; seat < 4; ++seat) s.hands[static_cast<std::size_t>(seat)] = mjSorted("s4 s4 s5 s5 s6 s6 s7 s7 s8 s8 p9 p9 z1");
    s.wall = mjTiles("p7 p7 p7 p7");
    s.currentSeat = 0;
    s.phase = mahjong::kPhaseAct;
    s.selfDrawAllowed = true;
    s.prompt = mahjong::db::preparePlayerTurn(s);
    std::vector<int> kinds = t.kinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Region::ConcealedKong), 0);
    // The four m1 stay, while three other tiles give way to a claimed pung: 11 + 3 = 14. The open
    // meld is what now makes the kong available.
    s.hands[0] = mjSorted("m1 m1 m1 m1 m2 m3 p1 p2 p3 s1 z5");
    s.melds[0].push_back(mjMeld(mahjong::kPung, "s9 s9 s9", 1));
    // The prompt is stored in the state and still describes the closed hand, so it is prepared
    // again before the buttons are read.
    s.prompt = mahjong::db::preparePlayerTurn(s);
    kinds = t.kinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Region::ConcealedKong), 1);
}

TEST(MahjongDbScreen, TurboMatchesEndWithoutStalling) {
    ui::MahjongSwitches sw;
    sw.turbo = true;
    sw.autoplay = true;
    sw.target = 30;
    DbTable db(7, sw);
    DlTable dl(7, sw);
    // The loop leaves at the first finished hand and sends no confirmation, so handOver() still
    // holds below. A hand has 400 frames of 100 to get there.
    for (int i = 0; i < 400 && !(db.screen->done() || db.screen->handOver()); ++i) db.frame(100);
    for (int i = 0; i < 400 && !(dl.screen->done() || dl.screen->handOver()); ++i) dl.frame(100);
    EXPECT_TRUE(db.screen->handOver());
    EXPECT_TRUE(dl.screen->handOver());
}

}  // namespace db_screen_test
