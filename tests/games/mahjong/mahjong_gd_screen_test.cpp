// The Guangdong mahjong screen on the shared table template: input, the
// result panel and the match's end, layout at other window sizes, the chow
// labels, and turbo matches played by the computer.
#include <gtest/gtest.h>

#include <memory>

#include "games/mahjong/gd/mahjong_gd_screen.h"
#include "services/i18n.h"
#include "support/mahjong_screen_table.h"
#include "support/scoped_language.h"

namespace gd_screen_test {

// Not from the lab list, so a context target would count if the screen read it.
struct GdTable : testutil::MahjongScreenTable<ui::MahjongGdScreen> {
    // The default of 0 passes no goal from the context. The first test passes 300 and expects the
    // session's target to remain 0, while a target given in the switches is taken over.
    GdTable(int seed, ui::MahjongSwitches switches, int contextTarget = 0)
        : MahjongScreenTable(seed, switches, false, contextTarget) {}
};

// A target of 0 leaves the match open, which the restart test relies on; any other value passed
// here is the score to reach.
ui::MahjongSwitches turbo(int target = 0) {
    ui::MahjongSwitches s;
    s.turbo = true;
    s.target = target;
    return s;
}

TEST(MahjongGdScreen, DealsTheGuangdongTable) {
    GdTable t(7, {}, 300);
    EXPECT_EQ(t.screen->session().target, 0);  // only the switch sets a goal
    EXPECT_EQ(t.screen->view().deckSize, 136);
    // The sides add up to 22 + 12 + 22 + 12 = 68 stacks of two tiles, or 136.
    EXPECT_EQ(t.screen->view().wallStacks, (std::array<int, 4>{22, 12, 22, 12}));
    EXPECT_EQ(t.screen->state().wall.size(), 136u);
    EXPECT_EQ(t.screen->screenPhase(), 0);  // the dice roll first
    GdTable u(7, turbo(40));
    EXPECT_EQ(u.screen->session().target, 40);
}

TEST(MahjongGdScreen, TwoTapsOnOneTileDiscardIt) {
    GdTable t(17, {});
    t.toPlay();
    ASSERT_EQ(t.screen->state().currentSeat, 0);
    const auto& st = t.screen->state();
    const auto rects = t.screen->view().handTileRects(st.hands[0], st.melds[0], st.flowers[0], st.lastDrawnTile, -1);
    // Fourteen rectangles mean that seat 0 holds its extra tile and owes a discard; with 13 it
    // would be waiting.
    ASSERT_EQ(rects.size(), 14u);
    // The tile is noted before the taps, because the discard takes it out of the hand.
    const int tile = rects[3].tile;
    // The first tap only selects index 3 and leaves the river empty. The second, at the same
    // point, discards the tile.
    t.send(input::Tap, rects[3].x + 5, rects[3].y + 40);
    EXPECT_EQ(t.screen->selected(), 3);
    EXPECT_TRUE(t.screen->state().rivers[0].empty());
    t.send(input::Tap, rects[3].x + 5, rects[3].y + 40);
    ASSERT_EQ(t.screen->state().rivers[0].size(), 1u);
    EXPECT_EQ(t.screen->state().rivers[0].back(), tile);
}

TEST(MahjongGdScreen, EnterPassesEvenWithAnotherButtonFocused) {
    // Whether seat 0 is ever offered a claim depends on the deal, so seeds are played in turn
    // until one opens such a window.
    for (int seed = 1; seed < 60; ++seed) {
        GdTable t(seed, {});
        t.toPlay();
        bool found = false;
        for (int i = 0; i < 400 && !t.screen->handOver(); ++i) {
            t.screen->layoutRegions();
            const auto& st = t.screen->state();
            if (st.phase == mahjong::kPhaseClaim && st.prompt.kind == mahjong::kPromptClaim) {
                // Two regions are the least that will do: one claim button besides Pass, so that
                // the focus can rest on something other than Pass.
                found = t.screen->regions().size() >= 2;
                break;
            }
            // Seat 0 has to discard on its own turns here, as these switches turn on neither turbo
            // nor autoplay.
            if (st.phase == mahjong::kPhaseAct && st.currentSeat == 0) {
                t.send(input::Move, 0, 0, 1, 0);  // selects a tile when none is
                t.send(input::Confirm);
            }
            // The clock is moved by hand and only update() runs, which lets the other seats act.
            t.now += 400;
            t.screen->update(t.now);
        }
        if (!found) continue;
        const auto regions = t.screen->regions();
        EXPECT_EQ(regions.back().kind, ui::MahjongHitRegion::Pass);
        // The buttons stack upwards from y 661 in steps of 44: 661, 617, 573. Pass comes last in
        // the list and so sits at the top.
        for (std::size_t i = 0; i < regions.size(); ++i)
            EXPECT_EQ(regions[i].rect.y, 661 - 44 * static_cast<int>(i));
        t.send(input::Move, 0, 0, 0, 1);
        // Index 0 is a claim button, since Pass is last of at least two. If Enter followed the
        // focus, it would make that claim.
        EXPECT_EQ(t.screen->focus(), 0);
        const std::size_t melds = t.screen->state().melds[0].size();
        t.send(input::Enter);
        EXPECT_EQ(t.screen->state().melds[0].size(), melds);
        // After the pass another seat may still win on the tile, so only a win by seat 0 is ruled
        // out.
        EXPECT_TRUE(t.screen->state().wins.empty() || t.screen->state().wins[0].seat != 0);
        EXPECT_NE(t.screen->state().prompt.kind, mahjong::kPromptClaim);
        // One window is enough. Reaching the failure below means that no seed produced one.
        return;
    }
    FAIL() << "no claim window in 59 seeds";
}

TEST(MahjongGdScreen, ADecidedMatchShowsOneExitAndRestartDealsOnlyAnOpenMatchAgain) {
    ui::MahjongSwitches s = turbo(50);
    s.debugScore = true;
    // A score of 60 is above the target of 50, so the match is decided as soon as the first hand
    // ends, and the panel has no next hand to offer.
    s.debugScoreValue = 60;
    GdTable t(5, s);
    for (int i = 0; i < 5 && !t.screen->handOver(); ++i) t.frame();
    ASSERT_TRUE(t.screen->handOver());
    t.screen->layoutRegions();
    ASSERT_EQ(t.screen->regions().size(), 1u);
    EXPECT_EQ(t.screen->regions()[0].kind, ui::MahjongHitRegion::Exit);
    EXPECT_EQ(t.screen->regions()[0].rect.x, 1028);
    EXPECT_EQ(t.screen->debugState(), ui::lookupText("ui.mahjong.status.passed"));

    // Without a target this match stays open after its first hand, which is the case where restart
    // may deal again.
    GdTable u(4242, turbo());
    for (int i = 0; i < 5 && !u.screen->handOver(); ++i) u.frame();
    ASSERT_TRUE(u.screen->handOver());
    // Scores and seed are copied, not referenced, so the checks after the restart compare against
    // the values from before it.
    const auto scores = u.screen->session().scores;
    const auto seed = u.screen->state().seed;
    u.send(input::Tap, 1040, 20);  // restart: the same hand number again
    EXPECT_FALSE(u.screen->handOver());
    EXPECT_EQ(u.screen->state().seed, seed);
    EXPECT_EQ(u.screen->session().scores, scores);

    // The decided match stays decided: restart deals nothing.
    const std::string decided = t.text();
    t.send(input::Tap, 1040, 20);
    t.frame();
    EXPECT_TRUE(t.screen->handOver());
    // The whole text of the table is compared, so a new deal or a changed result would show up
    // here.
    EXPECT_EQ(t.text(), decided);
    t.send(input::Confirm);
    EXPECT_TRUE(t.screen->done());
    EXPECT_TRUE(t.screen->won());
}

TEST(MahjongGdScreen, AHandEndingDuringTheDiceShowsTheResultButtons) {
    GdTable t(9, {});
    ASSERT_EQ(t.screen->screenPhase(), 0);
    // The rules end the hand while the screen is still rolling the dice, so the next frame has to
    // skip the rest of the opening and go straight to phase 2.
    mahjong::gd::endHand(t.screen->mutableState());
    t.frame(10);
    ASSERT_TRUE(t.screen->handOver());
    EXPECT_EQ(t.screen->screenPhase(), 2);
    t.screen->layoutRegions();
    ASSERT_EQ(t.screen->regions().size(), 2u);
    EXPECT_EQ(t.screen->regions()[0].kind, ui::MahjongHitRegion::NextHand);
    // The hand was ended without a winner, hence the status of a draw.
    EXPECT_EQ(t.screen->debugState(), ui::lookupText("ui.mahjong_sc.status.draw"));
}

TEST(MahjongGdScreen, LayoutKeepsSixteenByNineCentred) {
    struct Size {
        int w, h;
        float scale;
        int offsetX, offsetY;
    };
    // The layout is based on 1280 by 720. At 1920 by 1080 both sides give 1.5 and nothing is left
    // over. At 1280 by 1024 the width limits the scale to 1, and the spare 1024 - 720 = 304 is
    // split into 152 above and below.
    for (const Size s : {Size{1920, 1080, 1.5f, 0, 0}, Size{1280, 1024, 1.0f, 0, 152}}) {
        GdTable t(3, {});
        t.frame(100, s.w, s.h);
        EXPECT_FLOAT_EQ(t.screen->view().scale, s.scale);
        EXPECT_EQ(t.screen->view().offsetX, s.offsetX);
        EXPECT_EQ(t.screen->view().offsetY, s.offsetY);
    }
}

TEST(MahjongGdScreen, ChowLabelsFollowTheLanguage) {
    GdTable t(3, {});
    {
        testutil::ScopedLanguage zh("zh");
        // Bamboo starts at 9, so 9 + 1 and 9 + 2 are its two and three. The label names the two
        // tiles passed in, not the whole run.
        EXPECT_EQ(t.screen->chowOptionLabel({9 + 1, 9 + 2}),
                  ui::lookupText("ui.mahjong.action.chow") + "二三" + ui::lookupText("ui.mahjong.label.tiao"));
    }
    {
        testutil::ScopedLanguage en("en");
        EXPECT_EQ(t.screen->chowOptionLabel({0, 1}), "Chow 1-2 characters");
        // Circles start at 18 and ranks count from 0, so offsets 6 and 7 read as 7 and 8.
        EXPECT_EQ(t.screen->chowOptionLabel({18 + 6, 18 + 7}), "Chow 7-8 circles");
    }
}

TEST(MahjongGdScreen, TurboMatchesEndWithoutStalling) {
    for (int seed : {7, 31}) {
        GdTable t(seed, turbo(50));
        testing::internal::CaptureStderr();
        int frames = 0;
        // A match that hangs leaves the loop after 1500 frames and then fails the check on done().
        while (!t.screen->done() && frames < 1500) {
            t.frame(16);
            ++frames;
            if (t.screen->handOver()) {
                const auto& st = t.screen->state();
                int sum = 0;
                for (int v : st.scores) sum += v;
                EXPECT_EQ(sum, 0);
                // A finished hand waits for an answer even in turbo, so the test confirms each
                // panel to reach the next hand or the end.
                t.send(input::Confirm);
            }
        }
        // Fetching the text also ends the capture, so it comes before the fatal check, which
        // returns from the test when it fails.
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("autoplay stall"), std::string::npos) << err;
        ASSERT_TRUE(t.screen->done()) << "seed " << seed << " hands " << t.screen->session().handsPlayed;
        // Another seat may come out ahead, so winning is not assumed: the flag only has to agree
        // with seat 0 having reached 50.
        EXPECT_EQ(t.screen->won(), t.screen->session().scores[0] >= 50);
    }
}

}  // namespace gd_screen_test
