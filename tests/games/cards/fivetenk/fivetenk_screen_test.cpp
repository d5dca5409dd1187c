// The 510K screen: start-up checks, the full and compact layouts, seeds and
// tiers, the player's input, the automatic run and drawing.
#include <gtest/gtest.h>

#include <SDL.h>

#include "games/cards/fivetenk/fivetenk_screen.h"
#include "games/minigame_factory.h"
#include "services/i18n.h"
#include "support/input_events.h"
#include "fivetenk_cards.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

// Inside the ui namespace: the test suites are compiled in unity batches.
namespace ui {
namespace {

using testutil::ev;

// Owns the canvas, text cache and clock that the screens point into, so a test must declare it
// before its screens for them to be destroyed first.
struct Fixture {
    rendertest::TextCanvas tc;
    std::uint32_t now = 5000;  // the screens' clock until their first frame
    MiniGameContext context(int w = 1280, int h = 720, int seed = 7) {
        MiniGameContext c;
        // The clock reads `now` through `this`, so changing the field moves the time for running
        // screens, and the fixture must not be copied or moved after this call.
        c.ticks = [this] { return now; };
        c.renderer = tc.renderer();
        c.textCache = &tc.text;
        c.width = w;
        c.height = h;
        c.seed = seed;
        return c;
    }
};

std::unique_ptr<FiveTenKScreen> started(const MiniGameContext& c) {
    auto s = std::make_unique<FiveTenKScreen>(c);
    std::string error;
    // A fatal assertion is not possible in a function that returns a value, so the screen is
    // returned even when `init` has failed.
    EXPECT_TRUE(s->init(&error)) << error;
    return s;
}

// A seeded screen on which the player leads the first trick.
std::unique_ptr<FiveTenKScreen> playerLeads(Fixture& f) {
    // The seed settles who leads, so seeds are tried until seat 0 has the turn. The search starts
    // at 1 because seed 0 means a fresh random deal.
    for (int seed = 1; seed < 100; ++seed) {
        auto s = started(f.context(1280, 720, seed));
        if (s->game().turn == 0) return s;
    }
    ADD_FAILURE() << "no seed lets the player lead";
    // Callers must check for null before using the screen.
    return nullptr;
}

TEST(FiveTenKScreen, InitChecksTheWindow) {
    Fixture f;
    struct Case {
        int w, h;
        const char* error;  // nullptr: accepted
        bool compact;
    };
    const Case cases[] = {
        {1280, 720, nullptr, false}, {1240, 714, nullptr, false},
        {1239, 720, "ui.fivetenk.error.res_1280", false}, {400, 600, "ui.fivetenk.error.res_1280", false},
        {300, 600, "ui.fivetenk.error.res_1280", false}, {640, 400, nullptr, true},
        {320, 240, nullptr, true}, {318, 200, "ui.fivetenk.error.res_320", false},
    };
    // Height picks the layout: the low windows take the compact one, while the 600-high ones are
    // measured against the full layout and refused for their width. 1240 x 714 is accepted and
    // 1239 is one unit too narrow.
    for (const Case& c : cases) {
        FiveTenKScreen s(f.context(c.w, c.h));
        std::string error;
        EXPECT_EQ(s.init(&error), c.error == nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(error, c.error ? trString(c.error) : std::string()) << c.w << "x" << c.h;
        // The layout is compared only after a successful start.
        if (!c.error) {
            EXPECT_EQ(s.layout().compact, c.compact) << c.w << "x" << c.h;
        }
    }
    // A context without a renderer is refused, and the error pointer may be null.
    MiniGameContext bare;
    FiveTenKScreen none(bare);
    std::string error;
    EXPECT_FALSE(none.init(&error));
    EXPECT_EQ(error, trString("ui.fivetenk.error.no_renderer"));
    EXPECT_FALSE(none.init(nullptr));
}

TEST(FiveTenKScreen, FullLayoutNumbers) {
    const FiveTenKLayout l = fiveTenKFullLayout();
    // Both lists are compared by position, so a new field must go into the same place in each.
    const std::vector<int> got = {l.tableX, l.tableY, l.tableW, l.tableH, l.cardH, l.cardW, l.lift, l.handTop,
                                  l.playedW, l.playedH, l.playedStep, l.backW, l.backH, l.backStep, l.panelX,
                                  l.panelY, l.panelW, l.panelH, l.titleY, l.statusY, l.separatorY, l.messageTop,
                                  l.buttonX, l.buttonTop, l.buttonW, l.buttonH, l.buttonPitch,
                                  l.opponentPlayedInset, l.opponentPlayedY, l.ownPlayedY};
    const std::vector<int> want = {12, 12, 855, 696, 120, 90, 18, 578, 90, 120, 94, 38, 51, 23, 887,
                                   12, 381, 696, 30, 82, 128, 522, 927, 174, 300, 56, 68, 60, 208, 340};
    EXPECT_EQ(got, want);
    EXPECT_FALSE(l.compact);
    const SDL_Rect quit = fiveTenKButtonRect(l, 4);
    // Buttons are numbered from the top, and index 4 is the one that quits: 174 + 4 * 68 = 446.
    EXPECT_EQ((std::vector<int>{quit.x, quit.y, quit.w, quit.h}), (std::vector<int>{927, 174 + 4 * 68, 300, 56}));
    // Eighteen cards span 17 * 44 + 90 = 838 units and stay inside the table's 855. Small hands do
    // not spread further than 94, the card width plus a gap of 4; a single card needs no step.
    EXPECT_EQ(fiveTenKHandStep(l, 18), 44);
    EXPECT_EQ(fiveTenKHandStep(l, 1), 0);
    EXPECT_EQ(fiveTenKHandCardX(l, 0, 1), 12 + (855 - 90) / 2);  // one card is centred
    EXPECT_EQ(fiveTenKHandStep(l, 3), 94);
}

TEST(FiveTenKScreen, CompactLayoutNumbersAndTheFullLayoutStaysAsItWas) {
    // Taken before any compact screen exists, so that it can be compared with the numbers read
    // afterwards.
    const FiveTenKLayout before = fiveTenKFullLayout();
    Fixture f;
    auto s = started(f.context(640, 400));
    const FiveTenKLayout& l = s->layout();
    const std::vector<int> got = {l.barH, l.tableX, l.tableY, l.tableW, l.tableH, l.cardH, l.cardW, l.lift,
                                  l.handTop, l.playedW, l.playedH, l.playedStep, l.backW, l.backH, l.backStep,
                                  l.buttonTop, l.fanW, l.opponentPlayedInset, l.opponentPlayedY, l.ownPlayedY};
    const std::vector<int> want = {34, 0, 34, 640, 180, 114, 86, 17, 223, 86, 114, 90,
                                   41, 54, 18, 354, 118, 144, 7, 58};
    EXPECT_EQ(got, want);
    const SDL_Rect first = fiveTenKButtonRect(l, 0);
    const SDL_Rect last = fiveTenKButtonRect(l, 4);
    EXPECT_EQ((std::vector<int>{first.x, first.y, first.w, first.h}), (std::vector<int>{9, 354, 118, 46}));
    // The row is symmetric: the last button ends at 513 + 118 = 631, which leaves the same 9 units
    // at the right as at the left.
    EXPECT_EQ(last.x, 4 * 126 + 9);
    EXPECT_EQ(last.y + last.h, 400);

    // A compact screen leaves nothing behind: the next full-size screen
    // starts from the same numbers.
    const FiveTenKLayout after = fiveTenKFullLayout();
    EXPECT_EQ(after.tableW, before.tableW);
    EXPECT_EQ(after.tableH, before.tableH);
    EXPECT_EQ(after.cardH, before.cardH);
    EXPECT_EQ(after.handTop, before.handTop);
    EXPECT_EQ(after.buttonTop, before.buttonTop);
    EXPECT_EQ(started(f.context())->layout().tableW, 855);
}

// Every low window keeps the bar, table, hand and button row on the canvas;
// from 258 units up the cards keep their 56-unit minimum.
TEST(FiveTenKScreen, CompactRowsFitEveryHeight) {
    for (int h = 240; h < 500; ++h) {
        const FiveTenKLayout l = fiveTenKCompactLayout(640, h);
        const SDL_Rect b = fiveTenKButtonRect(l, 0);
        EXPECT_LE(b.y + b.h, h) << h;
        EXPECT_LE(l.handTop + l.cardH, b.y) << h;
        EXPECT_GE(l.tableH, 96) << h;
        if (h >= 258) {
            EXPECT_GE(l.cardH, 56) << h;
        }
    }
    // The cards pay for a lower window: 18 units less height makes them 18 units shorter.
    EXPECT_EQ(fiveTenKCompactLayout(640, 240).cardH, 38);
    EXPECT_EQ(fiveTenKCompactLayout(640, 258).cardH, 56);
}

TEST(FiveTenKScreen, SeedsTiersAndTarget) {
    Fixture f;
    const auto a = started(f.context(1280, 720, 7));
    const auto b = started(f.context(1280, 720, 7));
    EXPECT_EQ(a->game().seats[0].hand, b->game().seats[0].hand);
    EXPECT_EQ(a->game().seed, 7u);
    // Unseeded runs draw fresh seeds rather than the clock's milliseconds.
    const auto c = started(f.context(1280, 720, 0));
    // Both screens start at the same clock reading, so a seed taken from the clock would make them
    // equal.
    const auto d = started(f.context(1280, 720, 0));
    EXPECT_NE(c->seed(), d->seed());
    EXPECT_NE(c->game().seats[0].hand, d->game().seats[0].hand);

    EXPECT_EQ(a->game().targetScore, 100);
    auto tc = f.context();
    tc.target = 60;
    EXPECT_EQ(started(tc)->game().targetScore, 60);
    // A target below zero falls back to the default and does not make the match end at once.
    tc.target = -5;
    EXPECT_EQ(started(tc)->game().targetScore, 100);

    // The pairs probe both ends of each band: positions 0 to 7 give tier 1, 8 to 14 tier 2, 15 to
    // 21 tier 3, and from 22 on tier 4.
    const std::pair<int, int> tiers[] = {{0, 1}, {7, 1}, {8, 2}, {14, 2}, {15, 3}, {21, 3}, {22, 4}, {90, 4}};
    for (const auto& [pos, tier] : tiers) {
        auto ctx = f.context();
        ctx.pos = pos;
        EXPECT_EQ(started(ctx)->aiTier(), tier) << pos;
        // The lab list overrides the position and fixes the tier at 2.
        ctx.labList = true;
        EXPECT_EQ(started(ctx)->aiTier(), 2) << pos;
    }
}

TEST(FiveTenKScreen, PlayerInput) {
    Fixture f;
    auto s = playerLeads(f);
    ASSERT_TRUE(s);
    const FiveTenKLayout& l = s->layout();
    // A reference to the live hand, which shrinks when a card is played. Its size is therefore
    // copied here, and the focused card is copied further down before it is played.
    const auto& hand = s->game().seats[0].hand;
    const int n = static_cast<int>(hand.size());
    ASSERT_EQ(n, 18);

    // Passing while leading: Enter, which the hint does not offer, says that
    // the leader cannot pass.
    s->onEvent(ev(input::Enter));
    EXPECT_EQ(s->message(), trString("ui.doudizhu.toast.lead_cannot_pass"));
    EXPECT_EQ(s->game().turn, 0);

    // A tap on a card selects it; just above its unlifted place misses.
    const int x = fiveTenKHandCardX(l, 3, n) + 5;
    s->onEvent(ev(input::Tap, x, l.handTop + 10));
    EXPECT_EQ(s->selection(), std::set<int>{hand[3]});
    EXPECT_EQ(s->focus(), 3);
    s->onEvent(ev(input::Tap, x, l.handTop - 1));
    EXPECT_EQ(s->selection().size(), 1u);
    // Back clears a selection first.
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->selection().empty());
    EXPECT_FALSE(s->done());

    // Moving the cursor and playing with nothing selected plays the focused card.
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(s->focus(), 4);
    const int focused = hand[4];
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->game().seats[0].hand.size(), 17u);
    EXPECT_EQ(s->game().current.cards, std::vector<int>{focused});
    EXPECT_NE(s->game().turn, 0);

    // The rules button opens the page; a tap closes it without pressing what
    // lies under it.
    const SDL_Rect rules = fiveTenKButtonRect(l, 3);
    s->onEvent(ev(input::Tap, rules.x + 5, rules.y + 5));
    EXPECT_TRUE(s->rulesOpen());
    const SDL_Rect quit = fiveTenKButtonRect(l, 4);
    // The tap falls on the quit button under the page. It must only close the page, so `done`
    // stays false.
    s->onEvent(ev(input::Tap, quit.x + 5, quit.y + 5));
    EXPECT_FALSE(s->rulesOpen());
    EXPECT_FALSE(s->done());
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->done());
    // Leaving an unfinished match does not count as a win.
    EXPECT_FALSE(s->won());
}

// A trick the player takes with points is told to the player: "Trick to
// you", not the seat's name in the middle of the sentence.
TEST(FiveTenKScreen, APointTrickTheyTakeIsToldToThePlayer) {
    // The message is compared with its English text, so the language has to be fixed first.
    testutil::ScopedLanguage language("en");
    Fixture f;
    auto s = playerLeads(f);
    ASSERT_TRUE(s);
    fivetenk::Game& g = s->gameForTests();
    // Neither computer seat can beat a lone king: they hold no higher single, bomb or 5-10-K. Both
    // must pass, so the player takes the trick.
    g.seats[0].hand = fivetenk_test::ids("Kd Kh Ks");
    g.seats[1].hand = fivetenk_test::ids("3d 4d 6d");
    g.seats[2].hand = fivetenk_test::ids("3h 4h 6h");
    s->onEvent(ev(input::Confirm));  // the king under the cursor, alone: 10 points
    ASSERT_EQ(g.seats[0].hand.size(), 2u);
    // Each step of 1000 is longer than the delay of a computer seat, so the seats get to move, and
    // the limit of 20 stops a stuck game. The same value advances the fixture's clock and is
    // handed to `update`.
    for (int i = 0; i < 20 && g.turn != 0; ++i) s->update(f.now += 1000);
    ASSERT_EQ(g.turn, 0);
    EXPECT_EQ(s->message(), "Trick to you: 10 points");
}

TEST(FiveTenKScreen, ComputerSeatsWaitTheirDelay) {
    Fixture f;
    for (int seed = 1; seed < 100; ++seed) {
        auto s = started(f.context(1280, 720, seed));
        // Seeds on which the player leads are skipped, since no computer seat would be due.
        if (s->game().turn == 0) continue;
        const std::size_t before = s->game().roundPlayed.size();
        // The delay is 700 from the start of the screen: at 699 nothing may be played, at 700 the
        // move has to happen. A leader cannot pass, so the played cards must grow.
        s->update(f.now + 699);  // too early
        EXPECT_EQ(s->game().roundPlayed.size(), before);
        s->update(f.now + 700);
        EXPECT_GT(s->game().roundPlayed.size(), before);  // the leader must play
        return;
    }
    FAIL() << "no seed lets a computer seat lead";
}

// A computer move the engine refuses falls back to a move that is always
// legal; when even that is refused the seat waits a delay instead of being
// asked again every frame.
TEST(FiveTenKScreen, RefusedComputerMovesNeverSpin) {
    Fixture f;
    for (int seed = 1; seed < 100; ++seed) {
        auto s = started(f.context(1280, 720, seed));
        if (s->game().turn == 0) continue;
        // With the round marked as over the engine answers "over" to passes and plays alike, so
        // the chosen move and the fallback both fail within one update.
        s->gameForTests().roundOver = true;  // the engine now refuses every move
        const std::uint32_t t = f.now + 1000;
        ::testing::internal::CaptureStderr();
        s->update(t);
        const std::string first = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(first.find("falling back"), std::string::npos);
        EXPECT_NE(first.find("waiting"), std::string::npos);
        ::testing::internal::CaptureStderr();
        // Neither the next frame nor the last moment of the delay may ask the seat again, so
        // nothing is logged until 700 have gone by since the refusal.
        s->update(t + 16);
        s->update(t + 699);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        ::testing::internal::CaptureStderr();
        s->update(t + 700);
        EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
        return;
    }
    FAIL() << "no seed lets a computer seat lead";
}

TEST(FiveTenKScreen, RulesSwitchOpensThePage) {
    // Set before the screen is started, so that the page is already open when it is first looked
    // at.
    testutil::ScopedEnv rules("OV_5TK_RULES", std::string("1"));
    Fixture f;
    auto s = started(f.context());
    EXPECT_TRUE(s->rulesOpen());
    // Moving the cursor leaves the page open, while Confirm closes it.
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_TRUE(s->rulesOpen());
    s->onEvent(ev(input::Confirm));
    EXPECT_FALSE(s->rulesOpen());
}

TEST(FiveTenKScreen, AutomaticRunReportsItsEndOnce) {
    testutil::ScopedEnv autoEnv("OV_5TK_AUTO", std::string("1"));
    // Keeps a step budget from the surrounding environment out of this test, which needs the match
    // to reach its end.
    testutil::ScopedEnv steps("OV_5TK_AUTO_STEPS", std::nullopt);
    Fixture f;
    auto s = started(f.context(1280, 720, 3));
    ::testing::internal::CaptureStdout();
    // The clock stands still, so the automatic run does not wait for the seats' delays. The second
    // call must add no output: the captured text has to be exactly one line.
    s->update(f.now);
    s->update(f.now);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Phase 2 is the end of the match; 1 is the end of a round and 0 is running play.
    EXPECT_EQ(s->phase(), 2);
    EXPECT_TRUE(s->game().matchOver);
    const std::string line = "[510k-auto] winner=" + std::to_string(s->game().matchWinner) +
                             " me=" + std::to_string(s->game().seats[0].score) + " over=1\n";
    EXPECT_EQ(out, line);
    EXPECT_FALSE(s->done());  // the result panel waits for the player
    s->onEvent(ev(input::Confirm));
    EXPECT_TRUE(s->done());
}

TEST(FiveTenKScreen, AutomaticRunSaysWhenItsBudgetRunsOut) {
    testutil::ScopedEnv autoEnv("OV_5TK_AUTO", std::string("1"));
    testutil::ScopedEnv steps("OV_5TK_AUTO_STEPS", std::string("10"));
    Fixture f;
    auto s = started(f.context(1280, 720, 3));
    ::testing::internal::CaptureStdout();
    s->update(f.now);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "[510k-auto] budget=10 exhausted round=1\n");
    // A used-up budget switches the automatic run off and leaves the round where it stands, ready
    // to be played by hand.
    EXPECT_FALSE(s->autoPlay());
    EXPECT_EQ(s->phase(), 0);
    // Ten moves of at most 18 cards each cannot put down more than 180 cards.
    EXPECT_LE(s->game().roundPlayed.size(), 10u * 18u);
}

TEST(FiveTenKScreen, PanelButtonsStayOnEveryCanvas) {
    const FiveTenKPanelLayout full = fiveTenKPanelLayout(1280, 720);
    EXPECT_FALSE(full.fitted);
    // The pair of buttons is centred: 400 at the left, two of 220 with a gap of 40, and 1280 - 880
    // = 400 at the right.
    EXPECT_EQ((std::vector<int>{full.left.x, full.left.y, full.left.w, full.left.h}),
              (std::vector<int>{400, 466, 220, 56}));
    EXPECT_EQ((std::vector<int>{full.right.x, full.right.y}), (std::vector<int>{660, 466}));
    EXPECT_EQ((std::vector<int>{full.titleY, full.lineY, full.rowsY}), (std::vector<int>{204, 254, 302}));
    for (const auto& [w, h] : {std::pair{320, 240}, std::pair{480, 300}, std::pair{640, 360}, std::pair{659, 499}}) {
        const FiveTenKPanelLayout p = fiveTenKPanelLayout(w, h);
        EXPECT_TRUE(p.fitted) << w << "x" << h;
        for (const SDL_Rect& b : {p.left, p.right}) {
            EXPECT_GE(b.x, 0) << w << "x" << h;
            EXPECT_LE(b.x + b.w, w) << w << "x" << h;
            EXPECT_LE(b.y + b.h, h) << w << "x" << h;
            // The third score row starts two steps below the first, and the buttons must leave it
            // at least 19 units of height.
            EXPECT_GE(b.y, p.rowsY + 2 * p.rowStep + 19) << w << "x" << h;  // below the score rows
        }
    }
}

// Plays automatically up to the end of the first round, then by hand.
std::unique_ptr<FiveTenKScreen> atRoundEnd(Fixture& f, int w, int h) {
    // The same seed is replayed with a budget one step larger each time until the run stops at the
    // end of the round. Starting low keeps it from running on into the next round.
    for (int steps = 10; steps < 300; ++steps) {
        testutil::ScopedEnv autoEnv("OV_5TK_AUTO", std::string("1"));
        testutil::ScopedEnv budget("OV_5TK_AUTO_STEPS", std::to_string(steps));
        // The variables have to be in place before the screen starts, and they are restored when
        // the iteration ends.
        auto s = started(f.context(w, h, 5));
        ::testing::internal::CaptureStdout();
        // The output is captured only to keep the budget lines out of the test log.
        s->update(f.now);
        ::testing::internal::GetCapturedStdout();
        if (s->phase() == 1) return s;
    }
    ADD_FAILURE() << "the first round never ended";
    return nullptr;
}

TEST(FiveTenKScreen, RoundEndPanelLeadsOnOrOut) {
    Fixture f;
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{320, 240}}) {
        auto s = atRoundEnd(f, w, h);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->game().roundOver);
        const FiveTenKPanelLayout p = fiveTenKPanelLayout(w, h);
        // The centre of the left button starts the next round, whose leader is to act at once.
        s->onEvent(ev(input::Tap, p.left.x + p.left.w / 2, p.left.y + p.left.h / 2));
        EXPECT_EQ(s->phase(), 0) << w;
        EXPECT_EQ(s->game().roundNumber, 2) << w;
        EXPECT_EQ(s->game().turn, s->game().leader) << w;

        // The first screen has already moved on to round 2, so leaving is tested on a new one.
        auto t = atRoundEnd(f, w, h);
        ASSERT_TRUE(t);
        t->onEvent(ev(input::Move, 0, 0, 1, 0));
        t->onEvent(ev(input::Enter));  // the focused right button: leave
        EXPECT_TRUE(t->done()) << w;
        EXPECT_FALSE(t->won()) << w;
    }
}

TEST(FiveTenKScreen, DrawsFullAndCompact) {
    Fixture f;
    auto s = started(f.context());
    s->render(f.tc.renderer(), f.tc.text, 1280, 720);
    // Table fill 0xff161a1e is (r 0x1e, g 0x1a, b 0x16); the panel 0xff1c2226.
    EXPECT_EQ(f.tc.canvas.pixel(600, 400) & 0xffffff, 0x1e1a16u);
    EXPECT_EQ(f.tc.canvas.pixel(900, 650) & 0xffffff, 0x26221cu);

    rendertest::TextCanvas small(640, 400);
    MiniGameContext c = f.context(640, 400);
    // Renderer and text cache are replaced together, because cached textures can be drawn only by
    // the renderer that made them.
    c.renderer = small.renderer();
    c.textCache = &small.text;
    auto compact = started(c);
    compact->render(small.renderer(), small.text, 640, 400);
    // Row 30 is still inside the bar, which is 34 units high at this size.
    EXPECT_EQ(small.canvas.pixel(600, 30) & 0xffffff, 0x26221cu);  // the top bar
}

TEST(FiveTenKScreen, FactoryBuildsIt) {
    EXPECT_TRUE(hasMiniGame("fiveTenK"));
    // Building the screen needs no renderer; a missing one is reported by `init`.
    EXPECT_NE(createMiniGame("fiveTenK", MiniGameContext{}), nullptr);
}

}  // namespace
}  // namespace ui
