// The Guizhou mahjong screen on the shared table template: the 108-tile
// table, the baoting button with its mark and badge, several winners on one
// discard in the result panel and the next dealer, the win lines' chicken,
// and turbo matches played by the computer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "games/mahjong/gz/mahjong_gz_screen.h"
#include "services/i18n.h"
#include "support/mahjong_fixture.h"
#include "support/mahjong_screen_table.h"
#include "support/scoped_language.h"

namespace gz_screen_test {

using testutil::mjSorted;
using testutil::mjTile;
using testutil::mjTiles;
using Region = ui::MahjongHitRegion;

struct GzTable : testutil::MahjongScreenTable<ui::MahjongGzScreen> {
    explicit GzTable(int seed, ui::MahjongSwitches switches = {}) : MahjongScreenTable(seed, switches, false) {}

    // Replaces the dealt hand with a chosen table, seat `turn` to act.
    mahjong::gz::TableState& set(const std::array<const char*, 4>& hands, int turn, const char* wall) {
        toPlay();
        auto& s = screen->mutableState();
        const int dealer = s.dealer;
        s = mahjong::gz::TableState{};
        s.dealer = dealer;
        for (std::size_t seat = 0; seat < 4; ++seat) s.hands[seat] = mjSorted(hands[seat]);
        s.wall = mjTiles(wall);
        s.currentSeat = turn;
        s.phase = mahjong::kPhaseAct;
        return s;
    }
    std::vector<int> kinds() {
        screen->layoutRegions();
        std::vector<int> out;
        for (const Region& r : screen->regions()) out.push_back(r.kind);
        return out;
    }
    void click(int kind) {
        screen->layoutRegions();
        for (const Region& r : screen->regions())
            if (r.kind == kind) {
                screen->handleClick(r);
                return;
            }
        ADD_FAILURE() << "no region of kind " << kind;
    }
};

ui::MahjongSwitches turbo(int target = 0) {
    ui::MahjongSwitches s;
    s.turbo = true;
    s.target = target;
    return s;
}

constexpr int kBaoting = ui::GzMahjongEngine::kDeclareTingKind;

TEST(MahjongGzScreen, DealsTheSuitedTable) {
    GzTable t(7);
    EXPECT_EQ(t.screen->view().deckSize, 108);
    EXPECT_EQ(t.screen->view().wallStacks, (std::array<int, 4>{14, 13, 14, 13}));
    EXPECT_EQ(t.screen->state().wall.size(), 108u);
    t.frame();
    EXPECT_EQ(t.screen->view().deckSize, 108);
}

TEST(MahjongGzScreen, BaotingButtonMarkAndBadge) {
    testutil::ScopedLanguage zh("zh");
    GzTable t(11);
    // Seat 0 to move with 14 tiles, four m1 (a kong option) and a wait on m3
    // once m9 goes.
    auto& s = t.set({"m1111 m2 s456 p789 p55 m9", "m5", "m6", "m7"}, 0, "s1 s2 s3");
    s.prompt = mahjong::gz::preparePlayerTurn(s);
    s.canDeclareTing = mahjong::gz::declareTingAllowed(s);
    ASSERT_TRUE(s.canDeclareTing);
    std::vector<int> kinds = t.kinds();
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds.front(), kBaoting);  // before the kongs and the play button
    EXPECT_EQ(kinds[1], Region::ConcealedKong);
    const auto baoting = t.screen->regions().front();
    EXPECT_EQ(baoting.label, ui::lookupText("ui.mahjong_db.action.baoting"));
    EXPECT_EQ(baoting.fill, 0xff5a4a3au);
    EXPECT_EQ(baoting.rect.y, 661);
    EXPECT_EQ(t.screen->regions()[1].rect.y, 617);
    EXPECT_EQ(ui::GzMahjongEngine::badgeMode(s), 0);

    t.click(kBaoting);
    EXPECT_TRUE(t.screen->state().tingDeclared[0]);
    // Own-turn regions shrink to Win and Play: no kong, no second declaration.
    for (int kind : t.kinds()) EXPECT_TRUE(kind == Region::Win || kind == Region::Play) << kind;
    EXPECT_NE(t.screen->seatLabel(0).find(ui::lookupText("ui.mahjong_db.fragment.baoting")), std::string::npos);
    EXPECT_EQ(t.screen->seatLabel(1).find(ui::lookupText("ui.mahjong_db.fragment.baoting")), std::string::npos);
    EXPECT_EQ(ui::GzMahjongEngine::badgeMode(t.screen->state()), 2);
    EXPECT_EQ(ui::GzMahjongEngine::badgeText(t.screen->state()), ui::lookupText("ui.mahjong_table.fragment.ting_badge"));
    t.frame();  // draws the badge

    // The next hand starts with no declaration.
    mahjong::gz::endHand(t.screen->mutableState());
    t.frame();
    ASSERT_TRUE(t.screen->handOver());
    t.screen->advanceHand();
    EXPECT_FALSE(t.screen->state().tingDeclared[0]);
    EXPECT_EQ(ui::GzMahjongEngine::badgeMode(t.screen->state()), 0);
}

TEST(MahjongGzScreen, NoBaotingRegionOnAClaimOffer) {
    GzTable t(11);
    // Seat 3 discards s1, which seat 0 may pung; its window is still open.
    auto& s = t.set({"m123 s456 p789 s11 m9", "m5", "m6", "m7 s1 m8"}, 3, "p5 m4 s2 s3 s4 s5");
    ASSERT_TRUE(mahjong::gz::discardTile(s, 3, mjTile("s1")));
    ASSERT_EQ(s.prompt.kind, mahjong::kPromptClaim);
    const std::vector<int> kinds = t.kinds();
    EXPECT_EQ(kinds, (std::vector<int>{Region::Pung, Region::Pass}));
}

TEST(MahjongGzScreen, SeveralWinnersOnOneDiscard) {
    testutil::ScopedLanguage zh("zh");
    GzTable t(11);
    // Seat 1 (in ting) discards p5; seats 0 and 2 wait on it. The flipped
    // s9 makes s1 the golden chicken, held by seat 3.
    auto& s = t.set({"m123 s456 p789 p234 p5", "p5 m7 m8", "m789 s789 p234 p666 p5", "m1 m2 m3 s1"}, 1,
                    "s9 s2 s3 s4 s5");
    s.tingDeclared[1] = true;
    const int dealer = s.dealer;
    ASSERT_TRUE(mahjong::gz::discardTile(s, 1, mjTile("p5")));
    ASSERT_TRUE(s.prompt.canWin);
    EXPECT_EQ(t.kinds(), (std::vector<int>{Region::Win, Region::Pass}));
    t.click(Region::Win);
    t.frame();
    ASSERT_TRUE(t.screen->handOver());
    const auto& st = t.screen->state();
    ASSERT_EQ(st.wins.size(), 2u);
    EXPECT_EQ(ui::GzMahjongEngine::resultHeadline(st),
              ui::mahjongSeatName(0) + "、" + ui::mahjongSeatName(2) + ui::lookupText("ui.mahjong.action.win"));
    const std::vector<std::string> lines = ui::GzMahjongEngine::resultLines(st);
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(lines[i].rfind(ui::mahjongSeatName(st.wins[i].seat), 0), 0u);
        EXPECT_NE(lines[i].find(ui::lookupText("fan.gz.qingYiSe")), std::string::npos);
        EXPECT_NE(lines[i].find(ui::mahjongSeatName(1) + "点炮"), std::string::npos);
        EXPECT_NE(lines[i].find("抓鸡" + ui::mahjongTileName(mjTile("s1")) + "（金鸡）"), std::string::npos);
    }
    EXPECT_EQ(ui::GzMahjongEngine::seatWin(st, 0).fanTotal, 100);
    EXPECT_EQ(ui::GzMahjongEngine::seatWin(st, 2).fanTotal, 100);
    EXPECT_FALSE(ui::GzMahjongEngine::seatWin(st, 1).won);
    EXPECT_EQ(t.screen->debugState(), ui::lookupText("ui.mahjong.log.you_win"));
    // The discarder deals next.
    EXPECT_EQ(t.screen->session().nextDealer, 1);
    EXPECT_EQ(t.screen->session().dealer, dealer);
    t.screen->advanceHand();
    EXPECT_EQ(t.screen->state().dealer, 1);
}

TEST(MahjongGzScreen, ASelfDrawnWinLineHasNoDealInAndAnEmptyWallNoChicken) {
    testutil::ScopedLanguage en("en");
    GzTable t(11);
    auto& s = t.set({"m111 s456 p789 p234 p55", "m5", "m6", "m7"}, 0, "");
    s.lastDrawnTile = mjTile("p5");
    ASSERT_TRUE(mahjong::gz::playerTsumo(s));
    const std::vector<std::string> lines = ui::GzMahjongEngine::resultLines(t.screen->state());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("dealt in"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("chicken"), std::string::npos) << lines[0];
    // Seat 0 is "You", and takes the verb's second person.
    EXPECT_EQ(lines[0].rfind("You self-draw ", 0), 0u) << lines[0];
}

TEST(MahjongGzScreen, TurboMatchesEndWithoutStalling) {
    for (int seed : {7, 31}) {
        GzTable t(seed, turbo(200));
        testing::internal::CaptureStderr();
        int frames = 0;
        while (!t.screen->done() && frames < 1500) {
            t.frame(16);
            ++frames;
            if (t.screen->handOver()) {
                const auto& st = t.screen->state();
                int sum = 0;
                for (int v : st.scores) sum += v;
                EXPECT_EQ(sum, 0);
                // Whoever won, the next dealer follows the Guizhou rule.
                EXPECT_EQ(t.screen->session().nextDealer, mahjong::gz::nextDealer(st));
                t.send(input::Confirm);
            }
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("autoplay stall"), std::string::npos) << err;
        ASSERT_TRUE(t.screen->done()) << "seed " << seed << " hands " << t.screen->session().handsPlayed;
        EXPECT_EQ(t.screen->won(), t.screen->session().scores[0] >= 200);
    }
}

}  // namespace gz_screen_test
