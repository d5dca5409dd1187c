// The national-standard mahjong screen: seeds and restarts, input, the
// session's end, and whole sessions played by the computer.
#include <gtest/gtest.h>

#include <memory>

#include "games/mahjong/gb/mahjong_screen.h"
#include "services/text_format.h"
#include "support/mahjong_screen_table.h"

namespace {

using Table = testutil::MahjongScreenTable<ui::MahjongScreen>;

// With the default target of 0 the switches set no target for the session.
ui::MahjongSwitches turbo(int target = 0) {
    ui::MahjongSwitches s;
    s.turbo = true;
    s.target = target;
    return s;
}

TEST(MahjongScreen, SeededHandsDealTheSameAndRestartRepeatsTheDeal) {
    Table a(99, {});
    Table b(99, {});
    EXPECT_EQ(a.text(), b.text());
    const std::string fresh = a.text();
    // Copied above while the deal was untouched; from here on the table is played away from it, so
    // that the restart has something to undo.
    a.toPlay();
    // Play a few computer steps, then restart in the middle of the hand.
    for (int i = 0; i < 3 && a.screen->state().currentSeat == 0; ++i) {
        // The regions are brought up to date with the state before each key, as no frame is drawn
        // between the turns of this loop.
        a.screen->layoutRegions();
        a.send(input::Confirm);  // plays the preselected drawn tile
    }
    // Four seconds of table time, for the other seats to move.
    for (int i = 0; i < 10; ++i) a.frame(400);
    // Without a changed table the comparison after the restart would prove nothing, hence the
    // fatal assertion.
    ASSERT_NE(a.text(), fresh);
    // A tap on the title bar's restart button.
    a.send(input::Tap, 1040, 20);
    EXPECT_EQ(a.text(), fresh);
    EXPECT_EQ(a.screen->session().scores, (std::array<int, 4>{}));

    // Hand n of a session deals the same whatever happened before it.
    Table c(99, turbo());
    Table d(99, turbo());
    for (Table* t : {&c, &d}) {
        for (int hand = 0; hand < 2; ++hand) {
            for (int i = 0; i < 5 && !t->screen->handOver(); ++i) t->frame();
            ASSERT_TRUE(t->screen->handOver());
            // Confirm on the result panel goes on to the next hand, so after two rounds both
            // tables stand at the third deal.
            t->send(input::Confirm);
        }
    }
    EXPECT_EQ(c.text(), d.text());
    EXPECT_EQ(c.screen->session().handsPlayed, 2);
}

// Restart over a settled hand deals the same hand number again, the match
// scores kept (nothing is counted twice: the hand's result is already in).
TEST(MahjongScreen, RestartOverTheResultDealsTheHandAgain) {
    Table t(4242, turbo());
    for (int i = 0; i < 5 && !t.screen->handOver(); ++i) t.frame();
    ASSERT_TRUE(t.screen->handOver());
    // These are copies, taken before the tap; references would follow the new deal and compare it
    // with itself.
    const auto scores = t.screen->session().scores;
    const auto seed = t.screen->state().seed;
    const int hands = t.screen->session().handsPlayed;
    t.send(input::Tap, 1040, 20);
    EXPECT_FALSE(t.screen->handOver());
    EXPECT_EQ(t.screen->state().seed, seed);
    EXPECT_EQ(t.screen->session().handsPlayed, hands);
    EXPECT_EQ(t.screen->session().scores, scores);
}

TEST(MahjongScreen, TwoTapsOnOneTileDiscardIt) {
    Table t(17, {});
    t.toPlay();
    ASSERT_EQ(t.screen->state().currentSeat, 0);  // seat 0 deals the first hand
    const auto& view = t.screen->view();
    const auto& st = t.screen->state();
    // The same layout the screen uses, with -1 for no selected tile, so the taps below aim at
    // where the tiles really are.
    const auto rects = view.handTileRects(st.hands[0], st.melds[0], st.flowers[0], st.lastDrawnTile, -1);
    // Thirteen tiles and the dealer's first draw.
    ASSERT_EQ(rects.size(), 14u);
    const int tile = rects[2].tile;
    // A point 5 right of and 40 below the tile's corner. The second tap uses it unchanged, so it
    // must still hit the tile once that is selected.
    t.send(input::Tap, rects[2].x + 5, rects[2].y + 40);
    EXPECT_EQ(t.screen->selected(), 2);
    // The first tap selects and does nothing else: neither the river nor the flowers may have
    // grown.
    EXPECT_TRUE(t.screen->state().rivers[0].empty() && t.screen->state().flowers[0].empty());
    t.send(input::Tap, rects[2].x + 5, rects[2].y + 40);
    // A flower tile goes to the seat's flowers and not to its river, so either place shows that
    // the second tap played the tile.
    const bool discarded = !t.screen->state().rivers[0].empty() || !t.screen->state().flowers[0].empty();
    EXPECT_TRUE(discarded);
    if (!t.screen->state().rivers[0].empty()) { EXPECT_EQ(t.screen->state().rivers[0].back(), tile); }
}

TEST(MahjongScreen, ClaimButtonsStackUpwardAndEnterPasses) {
    // Seat 0 discards its drawn tile every turn until another seat's discard
    // can be claimed.
    for (int seed = 1; seed < 40; ++seed) {
        // Whether a claim turns up depends on the deal, so seeds are tried in turn, each on a
        // fresh table.
        Table t(seed, {});
        t.toPlay();
        bool found = false;
        for (int i = 0; i < 400 && !t.screen->handOver(); ++i) {
            t.screen->layoutRegions();
            const auto& st = t.screen->state();
            if (st.phase == mahjong::kPhaseClaim && st.prompt.kind == mahjong::kPromptClaim) {
                // At least two buttons are wanted, a claim and the pass. A smaller window ends
                // this seed's search and the next seed is tried.
                found = t.screen->regions().size() >= 2;
                break;
            }
            if (st.phase == mahjong::kPhaseAct && st.currentSeat == 0) {
                t.send(input::Confirm);
                // If Confirm left seat 0 still to act, the selection is moved one to the right and
                // confirmed again, so the search doesn't stick at this turn.
                if (t.screen->state().phase == mahjong::kPhaseAct && t.screen->state().currentSeat == 0) {
                    t.send(input::Move, 0, 0, 1, 0);
                    t.send(input::Confirm);
                }
            }
            t.frame(400);
        }
        if (!found) continue;
        // A copy, since the keys sent below close the window and change the screen's regions.
        const auto regions = t.screen->regions();
        EXPECT_EQ(regions.front().rect.y, 661);
        // Counts upward from the first button: the second is at 661 - 44 = 617, the third at 573.
        for (std::size_t i = 1; i < regions.size(); ++i) EXPECT_EQ(regions[i].rect.y, 661 - 44 * static_cast<int>(i));
        EXPECT_EQ(regions.back().kind, ui::MahjongHitRegion::Pass);
        // Order: win, kong, pung, chows, pass.
        int last = -1;
        // Turns the kinds into places in the expected order. Equal ranks may follow one another,
        // as one discard can offer several chows.
        auto rank = [](int kind) {
            switch (kind) {
                case ui::MahjongHitRegion::Win: return 0;
                case ui::MahjongHitRegion::Kong: return 1;
                case ui::MahjongHitRegion::Pung: return 2;
                case ui::MahjongHitRegion::Chow: return 3;
                default: return 4;
            }
        };
        for (const auto& r : regions) {
            EXPECT_GE(rank(r.kind), last);
            last = rank(r.kind);
        }
        // Focus the first button, then Enter: a pass, not that button.
        t.send(input::Move, 0, 0, 0, 1);
        // The focus must really be on a claim button here, or Enter would have nothing to choose
        // wrongly.
        EXPECT_EQ(t.screen->focus(), 0);
        const std::size_t meldsBefore = t.screen->state().melds[0].size();
        t.send(input::Enter);
        EXPECT_EQ(t.screen->state().melds[0].size(), meldsBefore);
        // Together with the unchanged melds and the closed prompt this rules out that Enter took a
        // win, a kong, a pung or a chow.
        EXPECT_FALSE(t.screen->state().handOver && t.screen->state().lastResult.winner == 0);
        EXPECT_NE(t.screen->state().prompt.kind, mahjong::kPromptClaim);
        // One window is enough; the seeds after it aren't played.
        return;
    }
    FAIL() << "no claim window in 39 seeds";
}

TEST(MahjongScreen, OverSessionOffersOneButtonThatEndsTheGame) {
    ui::MahjongSwitches s = turbo(50);
    // Seat 0's score is set to 60 against the target of 50, so the match is over after the first
    // hand, whatever that hand paid.
    s.debugScore = true;
    s.debugScoreValue = 60;
    Table t(5, s);
    for (int i = 0; i < 5 && !t.screen->handOver(); ++i) t.frame();
    ASSERT_TRUE(t.screen->handOver());
    t.screen->layoutRegions();
    ASSERT_EQ(t.screen->regions().size(), 1u);
    const auto& only = t.screen->regions().front();
    EXPECT_EQ(only.kind, ui::MahjongHitRegion::Exit);
    // It names what Confirm does, as the key hint does, at the panel's right.
    EXPECT_EQ(only.label, ui::lookupText("ui.fishing.status.ended"));
    EXPECT_EQ(only.rect.x, 1028);
    EXPECT_EQ(only.rect.w, 180);
    EXPECT_EQ(only.rect.y, 592);
    // With a single button a move must neither end the game nor lose the button that the Confirm
    // below presses.
    t.send(input::Move, 0, 0, -1, 0);
    EXPECT_FALSE(t.screen->done());
    t.send(input::Confirm);
    EXPECT_TRUE(t.screen->done());
    EXPECT_TRUE(t.screen->won());
}

TEST(MahjongScreen, TurboSessionsReachTheirEndWithoutStalling) {
    for (int seed : {7, 8, 31}) {
        Table t(seed, turbo(50));
        // The stall message goes to stderr, so it is captured for the whole session and read back
        // before the fatal assertion below can leave the function; a capture left open would break
        // the next one.
        testing::internal::CaptureStderr();
        int frames = 0;
        // The cap of 600 frames ends a session that never gets done; the assertion after the loop
        // then names its seed and hands.
        while (!t.screen->done() && frames < 600) {
            t.frame(16);
            ++frames;
            if (t.screen->handOver()) t.send(input::Confirm);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("autoplay stall"), std::string::npos) << err;
        ASSERT_TRUE(t.screen->done()) << "seed " << seed << " hands " << t.screen->session().handsPlayed;
        const int score = t.screen->session().scores[0];
        // A session can also end without seat 0 reaching the target, so the outcome is checked
        // against its score and not expected to be a win.
        EXPECT_EQ(t.screen->won(), score >= 50) << "seed " << seed << " score " << score;
    }
}

TEST(MahjongScreen, InitNeedsRendererAndFonts) {
    // A default context has no renderer. Building the screen from it must still work; it is init
    // that refuses and gives the reason.
    ui::MiniGameContext context;
    ui::MahjongScreen screen(context, {});
    std::string error;
    EXPECT_FALSE(screen.init(&error));
    // Without the rule documents the game is named by its id.
    EXPECT_EQ(error, ui::trFormat("ui.minigame.error.no_renderer", "mahjong"));
}

}  // namespace
