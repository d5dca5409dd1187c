// The Taiwan mahjong screen on the shared table template: the 17-tile row,
// the result panel's tai texts and its two strips per seat, the strip
// spacing, and turbo matches played by the computer.
#include <gtest/gtest.h>

#include <memory>

#include "games/mahjong/tw/mahjong_tw_screen.h"
#include "services/i18n.h"
#include "support/mahjong_fixture.h"
#include "support/mahjong_screen_table.h"
#include "support/scoped_language.h"

namespace tw_screen_test {

using testutil::mjSorted;
using testutil::mjTile;
using testutil::mjTiles;

// Not from the lab list, so a context target would count if the screen read it.
struct TwTable : testutil::MahjongScreenTable<ui::MahjongTwScreen> {
    // The context target is passed apart from the switches, so a test can offer a goal through the
    // context alone.
    TwTable(int seed, ui::MahjongSwitches switches, int contextTarget = 0)
        : MahjongScreenTable(seed, switches, false, contextTarget) {}
};

ui::MahjongSwitches turbo(int target = 0) {
    ui::MahjongSwitches s;
    s.turbo = true;
    s.autoplay = true;
    s.target = target;
    return s;
}

// A settled hand: seat 1 won with `win`, seat 2 holds two flowers.
mahjong::tw::TableState settled(bool selfDrawn) {
    mahjong::tw::TableState s;
    // A self-drawn hand already holds the winning tile and has 17 tiles. After a win on a discard
    // it has 16, and the winning s9 is known only from the win record.
    s.hands[1] = mjSorted(selfDrawn ? "m123 m456 m789 p234 p678 s99" : "m123 m456 m789 p234 p678 s9");
    s.melds[2].push_back(testutil::mjMeld(mahjong::kPung, "z555", 1));
    s.hands[2] = mjSorted("m11 m22 p33 p44 s55 s66 s7");
    s.flowers[2] = mjTiles("f2 f7");
    s.dealer = 1;
    s.handOver = true;
    mahjong::tw::WinRecord w;
    w.seat = 1;
    // A self-drawn win names the winner as its own source; otherwise the tile came from seat 3.
    w.from = selfDrawn ? 1 : 3;
    w.selfDrawn = selfDrawn;
    w.tile = mjTile("s9");
    w.total = w.tai = 5;
    // The amount matches the tai: a base of 30 plus 5 times 10 makes 80, the same figures the
    // winner line prints.
    w.amount = 80;
    s.resultWins.push_back(w);
    return s;
}

TEST(MahjongTwScreen, DealsSeventeenSmallTilesInOneCentredRow) {
    TwTable t(7, {}, 300);
    EXPECT_EQ(t.screen->session().target, 0);  // only the switch sets a goal
    EXPECT_EQ(t.screen->view().deckSize, 144);
    // The stacks add up to 72, and at two tiles a stack that is the whole deck of 144.
    EXPECT_EQ(t.screen->view().wallStacks, (std::array<int, 4>{23, 13, 23, 13}));
    t.toPlay();
    const auto& st = t.screen->state();
    ASSERT_EQ(st.dealer, 0);
    ASSERT_EQ(st.hands[0].size(), 17u);
    const auto rects = t.screen->view().handTileRects(st.hands[0], st.melds[0], st.flowers[0], -1, -1);
    ASSERT_EQ(rects.size(), 17u);
    // The margins match on a screen 1280 wide: 198 on the left and 1280 - 1082 = 198 on the right.
    // The 884 between them is exactly 17 tiles of 52.
    EXPECT_EQ(rects.front().x, 198);
    EXPECT_EQ(rects.back().x + rects.back().w, 1082);
    EXPECT_EQ(rects.front().w, 52);
    EXPECT_EQ(rects.front().h, 66);
}

TEST(MahjongTwScreen, OneWinLabelOnTheOwnDraw) {
    TwTable t(7, {});
    t.toPlay();
    auto& st = t.screen->mutableState();
    ASSERT_EQ(st.currentSeat, 0);
    // The prompt is set by hand, so the regions have to be built after it. The win button must
    // come first in the list.
    st.prompt.canSelfDraw = true;
    const auto regions = t.screen->buildRegions();
    ASSERT_FALSE(regions.empty());
    EXPECT_EQ(regions.front().kind, ui::MahjongHitRegion::Win);
    EXPECT_EQ(regions.front().label, ui::lookupText("ui.mahjong.action.hu"));
}

TEST(MahjongTwScreen, StripStepsFitNineHundredTwenty) {
    struct Case {
        int tiles, step;
    };
    // The step is the strip width divided by the tile count, held between 30 and 40. 920 / 23 is
    // exactly 40, 24 tiles round down to 38, and 35 tiles would need 26 but stay at 30. An empty
    // strip gets 40 with no division.
    for (const Case c : {Case{0, 40}, Case{1, 40}, Case{17, 40}, Case{23, 40}, Case{24, 38}, Case{26, 35},
                         Case{30, 30}, Case{35, 30}}) {
        SCOPED_TRACE(c.tiles);
        EXPECT_EQ(ui::mahjongStripStep(c.tiles, ui::TwMahjongEngine::kResultStripWidth), c.step);
    }
}

TEST(MahjongTwScreen, ResultStripsShowTheWinAndTheFlowersApart) {
    using E = ui::TwMahjongEngine;
    const auto ron = E::resultStrips(settled(false), 1);
    ASSERT_EQ(ron.size(), 2u);
    EXPECT_EQ(ron[0].top, 8);
    EXPECT_EQ(ron[1].top, 56);
    // 16 hand tiles, then the tile won on the discard; the first s9 in hand is marked too.
    ASSERT_EQ(ron[0].tiles.size(), 17u);
    EXPECT_EQ(ron[0].tiles.back(), mjTile("s9"));
    std::vector<bool> marks(17, false);
    // The nine characters fill indexes 0 to 8, which puts the s9 in hand at 9; the appended
    // winning tile is at 16.
    marks[9] = marks[16] = true;  // s9 sorts after the characters, before the circles
    EXPECT_EQ(ron[0].marks, marks);
    EXPECT_TRUE(ron[1].tiles.empty());

    const auto tsumo = E::resultStrips(settled(true), 1);
    ASSERT_EQ(tsumo[0].tiles.size(), 17u);  // nothing appended
    // This hand holds two s9, at indexes 9 and 10, and only the first is marked.
    EXPECT_EQ(std::count(tsumo[0].marks.begin(), tsumo[0].marks.end(), true), 1);
    EXPECT_TRUE(tsumo[0].marks[9]);

    // Seat 2 did not win, so nothing is marked and no winning tile is added. The melds follow the
    // hand in the first strip, and the flowers have the second to themselves.
    const auto other = E::resultStrips(settled(false), 2);
    EXPECT_EQ(other[0].tiles.size(), 16u);  // 13 in hand, then the pung
    EXPECT_EQ(other[0].tiles.back(), mjTile("z5"));
    EXPECT_EQ(std::count(other[0].marks.begin(), other[0].marks.end(), true), 0);
    EXPECT_EQ(other[1].tiles, mjTiles("f2 f7"));
    EXPECT_EQ(other[1].marks, std::vector<bool>(2, false));
}

TEST(MahjongTwScreen, WinnerLineAndRowTextsCountTai) {
    // The expected winner line contains literal English, so the language is fixed for the whole
    // test.
    testutil::ScopedLanguage en("en");
    using E = ui::TwMahjongEngine;
    const mahjong::tw::TableState s = settled(false);
    const auto lines = E::resultLines(s);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], ui::mahjongSeatName(1) + " " + ui::lookupText("ui.mahjong_sc.fragment.ron_prefix") + " " +
                            ui::mahjongTileName(mjTile("s9")) + " · 5 tai · base 30, 10 per tai · pays 80");
    const std::string prefix = ui::lookupText("ui.mahjong_tw.fragment.tai_prefix");
    mahjong::TileHint none;
    mahjong::TileHint zero;
    zero.found = true;
    // The winner's row takes its 5 from the win record, even with an empty hint. For the other
    // seats the hint decides: a formed hand worth nothing shows 0, which must not be confused with
    // a hand that is not formed.
    EXPECT_EQ(E::resultRowScore(s, 1, none), prefix + "5");
    EXPECT_EQ(E::resultRowScore(s, 2, zero), prefix + "0");
    EXPECT_EQ(E::resultRowScore(s, 3, none), ui::lookupText("ui.mahjong.status.not_formed"));
    // A state with no wins gives a single line, the drawn-round text.
    EXPECT_EQ(E::resultLines(mahjong::tw::TableState{}),
              std::vector<std::string>{ui::lookupText("ui.mahjong_sc.status.draw_this_round")});
}

TEST(MahjongTwScreen, TurboMatchesEndWithoutStalling) {
    for (int seed : {7, 31}) {
        TwTable t(seed, turbo(500));
        // A stall is looked for in the error stream. The capture has to be closed within each
        // pass, since googletest allows only one at a time.
        testing::internal::CaptureStderr();
        int frames = 0;
        int hands = 0;
        // The limits on hands and frames end the loop even if the match never reaches its target
        // or play stops moving.
        while (!t.screen->done() && hands < 6 && frames < 100) {
            t.frame(16);
            ++frames;
            if (t.screen->handOver()) {
                const auto& st = t.screen->state();
                EXPECT_EQ(mahjong::tableInvariant(mahjong::tw::rules(), st), "");
                // Points only pass between the seats, so the four scores must cancel out after
                // every hand.
                int sum = 0;
                for (int v : st.scores) sum += v;
                EXPECT_EQ(sum, 0);
                ++hands;
                // The finished hand is confirmed in the same frame it is counted, to move the
                // match on to the next one.
                t.send(input::Confirm);
            }
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("autoplay stall"), std::string::npos) << err;
        // Guards against an empty pass: with no hand settled, the checks inside the loop would
        // never have run.
        EXPECT_GE(hands, 3) << "seed " << seed;
    }
}

}  // namespace tw_screen_test
