// The Hong Kong mahjong screen on the shared table template: the 144-tile
// table, the dice and deal animation, the environment switches read safely,
// turbo hands and the rules page, layout at other window sizes, the result
// strip, and turbo matches played by the computer.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "games/mahjong/hk/mahjong_hk_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/mahjong_screen_table.h"
#include "support/temp_env.h"

namespace hk_screen_test {

// Not from the lab list, so a context target would count if the screen read it.
struct HkTable : testutil::MahjongScreenTable<ui::MahjongHkScreen> {
    HkTable(int seed, ui::MahjongSwitches switches, int contextTarget = 0)
        : MahjongScreenTable(seed, switches, false, contextTarget) {}
};

// With the default target of 0 the match has no goal, so tests that need a match to end pass a
// score such as 50.
ui::MahjongSwitches turbo(int target = 0) {
    ui::MahjongSwitches s;
    s.turbo = true;
    s.target = target;
    return s;
}

TEST(MahjongHkScreen, DealsTheHongKongTable) {
    HkTable t(7, {}, 300);
    EXPECT_EQ(t.screen->session().target, 0);  // only the switch sets a goal
    EXPECT_EQ(t.screen->view().deckSize, 144);
    // The four sides add up to 23 + 13 + 23 + 13 = 72 stacks, which at two tiles a stack makes the
    // 144 tiles of the deck.
    EXPECT_EQ(t.screen->view().wallStacks, (std::array<int, 4>{23, 13, 23, 13}));
    const auto& st = t.screen->state();
    std::size_t flowers = 0;
    for (const auto& f : st.flowers) flowers += f.size();
    // Flowers set aside in the deal have left the wall vector, while the other dealt tiles still
    // sit in it and are passed over by drawIndex. The tilesLeftShown test below relies on the same
    // bookkeeping.
    EXPECT_EQ(st.wall.size(), 144u - flowers);
    EXPECT_EQ(st.seed, 7u);
    // Phase 0 is the dice animation. The hand is already dealt in the state by then, so the seed,
    // wall and flowers can be checked before a frame has run.
    EXPECT_EQ(t.screen->screenPhase(), 0);
    HkTable u(7, turbo(40));
    EXPECT_EQ(u.screen->session().target, 40);
}

TEST(MahjongHkScreen, TenDiceRollsThenFifteenDealSteps) {
    HkTable t(7, {});
    // The rolls draw from the table's own generator, two draws each.
    mahjong::Mulberry32 rng = mahjong::hk::startHand(7, 0).rng;
    // Replays the expected draws on a fresh copy of the hand's generator: two for each of 1 +
    // kDiceRolls rolls. A roll too many or too few leaves the two generators in different states,
    // and every later random choice of the hand would differ with it.
    for (int i = 0; i < 2 * (1 + mahjong::kDiceRolls); ++i) mahjong::nextRandom(rng);
    while (t.screen->screenPhase() == 0) t.frame(mahjong::kDiceRollMs);
    EXPECT_EQ(t.screen->state().rng, rng);
    int steps = 0;
    // The cap of 40 keeps a deal that never finishes from hanging the test; the step count below
    // then fails instead.
    while (t.screen->screenPhase() == 1 && steps < 40) {
        t.frame(mahjong::kDealStepMs);
        ++steps;
    }
    EXPECT_EQ(steps, mahjong::kDealSteps);
    EXPECT_EQ(t.screen->screenPhase(), 2);
}

TEST(MahjongHkScreen, HandSeedsStepAndARestartDealsTheSameHandAgain) {
    HkTable t(7, turbo());
    EXPECT_EQ(t.screen->state().seed, 7u);
    // Turbo plays many steps in a frame, so a few 16 ms frames are enough to finish the hand. The
    // assertion after the loop catches a hand that is still running.
    for (int i = 0; i < 5 && !t.screen->handOver(); ++i) t.frame(16);
    ASSERT_TRUE(t.screen->handOver());
    t.send(input::Confirm);  // the next hand
    ASSERT_FALSE(t.screen->handOver());
    // The second hand's seed is 7 + 7919 = 7926, so each hand of a match can be dealt again from
    // its own number.
    EXPECT_EQ(t.screen->state().seed, 7926u);
    const std::string dealt = t.text();
    // The table must really differ from the deal before the restart, or the comparison at the end
    // would pass without a restart happening.
    for (int i = 0; i < 6; ++i) t.screen->aiStep();
    ASSERT_NE(t.text(), dealt);
    t.send(input::Tap, 1040, 20);  // restart in the middle of the hand
    // A restart keeps the hand's seed and does not step it. The same seed then has to give the
    // same table text as the first deal did.
    EXPECT_EQ(t.screen->state().seed, 7926u);
    EXPECT_EQ(t.text(), dealt);
}

TEST(MahjongHkScreen, TilesLeftCountTheDealThenTheDrawsFromBothEnds) {
    for (int seed : {7, 11, 23}) {
        SCOPED_TRACE(seed);
        HkTable t(seed, {});
        // No tile counts as dealt while the dice roll, although the state already holds the
        // finished deal.
        EXPECT_EQ(t.screen->tilesLeftShown(), 144);
        while (t.screen->screenPhase() == 0) t.frame(mahjong::kDiceRollMs);
        // Each deal step shows one tile more per seat that takes one.
        const int expected[] = {144 - 4, 144 - 8};
        // One tile for each of four seats takes the count from 144 to 140, and the second step
        // takes it to 136.
        for (int e : expected) {
            t.frame(mahjong::kDealStepMs);
            EXPECT_EQ(t.screen->tilesLeftShown(), e);
        }
        t.toPlay();
        const auto& st = t.screen->state();
        // drawIndex counts the tiles taken from the front, and the shrinking of the wall vector
        // counts those that left it otherwise. With drawIndex 53 and 141 tiles in the vector, the
        // screen should show 144 - 53 - 3 = 88.
        EXPECT_EQ(t.screen->tilesLeftShown(), 144 - st.drawIndex - (144 - static_cast<int>(st.wall.size())));
    }
}

TEST(MahjongHkScreen, SwitchesAreReadSafely) {
    struct Case {
        const char* name;
        const char* value;
        int expected;
    };
    // A number too large for an int is held at INT_MAX and does not wrap, and text that is no
    // number counts as 0, which means no goal.
    const Case targets[] = {{"plain", "50", 50}, {"beyond int", "99999999999999", INT_MAX}, {"junk", "x", 0}};
    for (const Case& c : targets) {
        SCOPED_TRACE(c.name);
        testutil::ScopedEnv env("OV_MAHJONG_TARGET", std::string(c.value));
        EXPECT_EQ(ui::MahjongSwitches::fromEnvironment("OV_MAHJONG").target, c.expected);
    }
    // Zero and negative step counts fall back to the default of 900, while a count that is too
    // large is cut to kMaxTurboSteps. A turbo frame therefore has at least one step to play and a
    // bounded amount of work.
    const Case steps[] = {{"zero keeps the default", "0", 900},
                          {"negative keeps the default", "-5", 900},
                          {"clamped", "99999999999", ui::kMaxTurboSteps},
                          {"plain", "20", 20}};
    for (const Case& c : steps) {
        SCOPED_TRACE(c.name);
        testutil::ScopedEnv env("OV_MAHJONG_TURBO_STEPS", std::string(c.value));
        EXPECT_EQ(ui::MahjongSwitches::fromEnvironment("OV_MAHJONG").turboSteps, c.expected);
    }
    // Each value names no tile of the hand: one past its end, one below zero, and 2^32, which
    // would wrap to 0 in a 32-bit int and wrongly choose the first tile.
    for (const char* value : {"99", "-3", "4294967296"}) {
        SCOPED_TRACE(value);
        testutil::ScopedEnv env("OV_MAHJONG_SELECT", std::string(value));
        const ui::MahjongSwitches s = ui::MahjongSwitches::fromEnvironment("OV_MAHJONG");
        HkTable t(17, s);
        t.toPlay();
        ASSERT_EQ(t.screen->state().currentSeat, 0);
        t.frame();
        EXPECT_EQ(t.screen->selected(), -1);
        // With no tile chosen this table offers no discard region at all, whereas the riichi table
        // keeps a disabled one in place.
        for (const auto& region : t.screen->regions()) EXPECT_NE(region.kind, ui::MahjongHitRegion::Play);
    }
    // The counterpart to the rejected values: an index inside the hand is kept, so the checks
    // above cannot pass merely because the switch is ignored.
    ui::MahjongSwitches inHand;
    inHand.select = 2;
    HkTable t(17, inHand);
    t.toPlay();
    t.frame();
    EXPECT_EQ(t.screen->selected(), 2);
}

TEST(MahjongHkScreen, ATurboFrameShowsTheResultOfTheHandItEnds) {
    HkTable t(7, turbo());
    t.frame(16);
    // The state and the screen must agree within the very frame that ends the hand. If the screen
    // lagged behind, the regions laid out next would still belong to play and not to the result.
    ASSERT_TRUE(t.screen->state().handOver);
    EXPECT_TRUE(t.screen->handOver());
    t.screen->layoutRegions();
    ASSERT_FALSE(t.screen->regions().empty());
    EXPECT_EQ(t.screen->regions()[0].kind, ui::MahjongHitRegion::NextHand);
}

TEST(MahjongHkScreen, TheRulesSwitchPausesEveryHandTurboIncluded) {
    ui::MahjongSwitches s = turbo();
    s.rules = true;
    HkTable t(7, s);
    // The second pass shows that the page opens again for the next hand and not just for the
    // first.
    for (int hand = 0; hand < 2; ++hand) {
        ASSERT_TRUE(t.screen->rulesOpen());
        const std::string before = t.text();
        // Five frames would be enough for turbo to finish a hand, as the loop further down relies
        // on, so unchanged text means that play is really paused.
        for (int i = 0; i < 5; ++i) t.frame(16);
        EXPECT_EQ(t.text(), before);
        t.send(input::Back);  // closes the page
        // Confirm is sent only while the page is still open; otherwise it would reach the table
        // behind it.
        if (t.screen->rulesOpen()) t.send(input::Confirm);
        ASSERT_FALSE(t.screen->rulesOpen());
        for (int i = 0; i < 5 && !t.screen->handOver(); ++i) t.frame(16);
        ASSERT_TRUE(t.screen->handOver());
        t.send(input::Confirm);  // the next hand opens the page again
    }
}

TEST(MahjongHkScreen, LayoutKeepsSixteenByNineCentred) {
    struct Size {
        int w, h;
        float scale;
        int offsetX, offsetY;
    };
    // The base size is 1280 by 720. The first window is exactly twice that; in the second the
    // height limits the scale to 1, and the spare width is split evenly: (1920 - 1280) / 2 = 320.
    for (const Size s : {Size{2560, 1440, 2.0f, 0, 0}, Size{1920, 720, 1.0f, 320, 0}}) {
        HkTable t(3, {});
        t.frame(100, s.w, s.h);
        EXPECT_FLOAT_EQ(t.screen->view().scale, s.scale);
        EXPECT_EQ(t.screen->view().offsetX, s.offsetX);
        EXPECT_EQ(t.screen->view().offsetY, s.offsetY);
    }
}

TEST(MahjongHkScreen, ResultStripsCloseUpWhenLong) {
    EXPECT_EQ(ui::mahjongStripStep(14, 976), 40);
    EXPECT_EQ(ui::mahjongStripStep(24, 976), 40);
    // Tiles stand 40 apart while they fit: 24 * 40 = 960 is within 976. Thirty would need 1200, so
    // the step becomes 976 / 30 = 32. Sixty would come to 16, but the step stops at 30.
    EXPECT_EQ(ui::mahjongStripStep(30, 976), 32);
    EXPECT_EQ(ui::mahjongStripStep(60, 976), 30);
}

TEST(MahjongHkScreen, ResultLinesNameTheWinAndItsUnit) {
    HkTable t(7, {});
    mahjong::hk::TableState& st = t.screen->mutableState();
    // A state without win records reads as a drawn hand, so a fresh table is enough to check the
    // draw texts.
    EXPECT_EQ(ui::HkMahjongEngine::resultHeadline(st), ui::lookupText("ui.mahjong_sc.status.draw"));
    EXPECT_EQ(ui::HkMahjongEngine::resultLines(st),
              std::vector<std::string>{ui::lookupText("ui.mahjong_sc.status.draw_this_round")});
    mahjong::hk::WinRecord w;
    // The winner and the seat that gave the tile differ, so the line must carry the chu_tong
    // fragment. The total and the unit are separate arguments of the template, passed as text.
    w.seat = 2;
    w.from = 1;
    w.tile = 5;
    w.total = 4;
    w.unit = 16;
    st.wins.push_back(w);
    const std::vector<std::string> lines = ui::HkMahjongEngine::resultLines(st);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], ui::trFormat("ui.mahjong.tpl.fan_base", ui::mahjongSeatName(2),
                                     ui::lookupText("ui.mahjong_hk.fragment.chu_tong"), ui::mahjongTileName(5), "4",
                                     "16"));
}

TEST(MahjongHkScreen, TurboMatchesEndWithoutStalling) {
    for (int seed : {7, 31}) {
        HkTable t(seed, turbo(50));
        // A stall is reported on stderr and not through the screen's state, so the output is
        // captured for the whole match and searched afterwards.
        testing::internal::CaptureStderr();
        int frames = 0;
        // The frame cap turns a match that never ends into a failed assertion below instead of an
        // endless loop.
        while (!t.screen->done() && frames < 1500) {
            t.frame(16);
            ++frames;
            if (t.screen->handOver()) {
                // What one seat wins the others pay, so the four scores add up to zero after every
                // hand.
                int sum = 0;
                for (int v : t.screen->state().scores) sum += v;
                EXPECT_EQ(sum, 0);
                t.send(input::Confirm);
            }
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("autoplay stall"), std::string::npos) << err;
        ASSERT_TRUE(t.screen->done()) << "seed " << seed << " hands " << t.screen->session().handsPlayed;
        // Being done is not the same as winning: a match also ends when seat 0 falls below zero,
        // so the win is checked against the goal of 50.
        EXPECT_EQ(t.screen->won(), t.screen->session().scores[0] >= 50);
    }
}

}  // namespace hk_screen_test
