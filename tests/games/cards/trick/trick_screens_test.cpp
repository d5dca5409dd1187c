// The Hearts and ZhuGong tables: the layout, the pass selection, the pacing
// of the computer seats on an injected clock, the fallback for a refused
// computer card, the ZhuGong target and strength, whole matches played by
// the automatic switches, and the held result panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/cards/trick/hearts_screen.h"
#include "games/cards/trick/zhugong_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/temp_env.h"

namespace trick::screen_test {

using testutil::ev;
using testutil::ScopedEnv;

using HeartsFixture = testutil::ClockedScreenFixture<ui::HeartsScreen>;
using ZhuGongFixture = testutil::ClockedScreenFixture<ui::ZhuGongScreen>;

// Runs the clock in `step` ms frames until `stop` or `frames` are spent.
template <class Fixture, class Screen, class Stop>
void runUntil(Fixture& f, Screen& s, Stop stop, int frames, std::uint32_t step = 20) {
    for (int i = 0; i < frames && !stop(); ++i) {
        f.now += step;
        s.tick();
    }
}

TEST(TrickTable, LayoutAt1280By720) {
    const ui::TrickLayout l = ui::layoutTable(1280, 720);
    EXPECT_EQ(l.tableH, 403);
    EXPECT_EQ(l.handAreaH, 209);
    EXPECT_EQ(l.cardW, 90);
    EXPECT_EQ(l.cardH, 124);  // single precision: 90 / 0.72f truncates to 124
    EXPECT_EQ(l.smallW, 64);
    EXPECT_EQ(l.smallH, 89);
    EXPECT_EQ(l.buttonH, 35);
    EXPECT_EQ(l.buttonFont, 22);
    EXPECT_EQ(l.handY, 547);
    const SDL_Point expected[4] = {{608, 398}, {1106, 253}, {608, 192}, {110, 253}};
    for (int seat = 0; seat < 4; ++seat) {
        const SDL_Point p = ui::trickCardPos(l, 1280, seat);
        EXPECT_EQ(p.x, expected[seat].x) << seat;
        EXPECT_EQ(p.y, expected[seat].y) << seat;
    }
    HeartsFixture f;
    auto s = f.clocked();
    const SDL_Rect pass = s->passButtonRect();
    EXPECT_EQ((std::array<int, 4>{pass.x, pass.y, pass.w, pass.h}), (std::array<int, 4>{540, 675, 200, 35}));
}

TEST(HeartsTable, PassSelectionAndConfirm) {
    HeartsFixture f;
    auto s = f.clocked();
    ASSERT_TRUE(s->gameForTests()->passing);
    for (int i = 0; i < 3; ++i) s->togglePassCard(i);
    const std::size_t clicks = f.sounds.size();
    s->togglePassCard(3);  // a fourth card is ignored, silently
    EXPECT_EQ(s->passSelection().size(), 3u);
    EXPECT_EQ(f.sounds.size(), clicks);
    s->togglePassCard(1);  // chosen again: dropped
    EXPECT_EQ(s->passSelection().size(), 2u);
    // Confirm with two chosen toggles the cursor card (index 0: dropped too).
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->passSelection().size(), 1u);
    EXPECT_TRUE(s->gameForTests()->passing);
    s->togglePassCard(0);
    s->togglePassCard(4);
    s->onEvent(ev(input::Confirm));
    ASSERT_FALSE(s->gameForTests()->passing);
    const hearts::HandState& g = *s->gameForTests();
    EXPECT_TRUE(std::find(g.hands[g.turn].begin(), g.hands[g.turn].end(), hearts::kOpeningCard) != g.hands[g.turn].end());
    EXPECT_EQ(s->nextActionAt(), f.now + 320);
}

TEST(HeartsTable, EveryFourthHandHasNoPass) {
    HeartsFixture f;
    auto s = f.clocked();
    for (int played : {1, 2, 3, 7}) {
        s->matchForTests().handsPlayed = played;
        s->dealForTests();
        EXPECT_EQ(s->gameForTests()->passing, played % 4 != 3) << played;
    }
    EXPECT_EQ(ui::HeartsScreen::passDirectionLabel(2), ui::lookupText("ui.bigtwo.label.opponent"));
    EXPECT_EQ(ui::HeartsScreen::passDirectionLabel(-1), "");
}

// Seat 0 to lead the first trick with card 51 among others.
void openingPosition(ui::HeartsScreen& s) {
    hearts::HandState& g = *s.gameForTests();
    g = hearts::HandState{};
    g.passing = false;
    g.hands = {std::vector<int>{5, 40, 51}, {1, 41, 42}, {2, 43, 44}, {3, 45, 46}};
    g.turn = g.leader = 0;
}

TEST(HeartsTable, IllegalCardShowsTheMessageAndComputerSeatsArePaced) {
    HeartsFixture f;
    auto s = f.clocked();
    openingPosition(*s);
    s->playHumanCard(0);
    EXPECT_EQ(s->message(), ui::lookupText("ui.hearts.error.must_follow_suit"));
    EXPECT_EQ(s->messageUntil(), f.now + 1200);
    EXPECT_EQ(s->gameForTests()->hands[0].size(), 3u);

    s->playHumanCard(2);  // card 51
    EXPECT_EQ(s->gameForTests()->turn, 1);
    EXPECT_EQ(s->nextActionAt(), f.now + 480);
    f.now += 479;
    s->tick();
    EXPECT_EQ(s->gameForTests()->turn, 1);
    f.now += 1;
    s->tick();
    EXPECT_EQ(s->gameForTests()->turn, 2);
    f.now += 480;
    s->tick();  // seat 2
    f.now += 480;
    s->tick();  // seat 3 completes the trick
    ASSERT_EQ(s->shownTrick().size(), 4u);
    f.now += 899;
    s->tick();
    EXPECT_EQ(s->shownTrick().size(), 4u);
    f.now += 1;
    s->tick();
    EXPECT_TRUE(s->shownTrick().empty());
    // Seat 3 is named as the table names it: the seat on the left.
    EXPECT_EQ(s->message(), ui::fillPlaceholders(ui::lookupText("ui.hearts.log.opponent_takes"),
                                                 ui::lookupText("seat.3"), "", "", ""));
}

// A computer whose card is refused: the seat plays its first legal card.
struct StubbornHearts : ui::HeartsScreen {
    using ui::HeartsScreen::HeartsScreen;
    int computerCard(int) const override { return 99; }
};

TEST(HeartsTable, RefusedComputerCardFallsBackToTheFirstLegalCard) {
    testutil::ClockedScreenFixture<StubbornHearts> f;
    auto s = f.clocked();
    openingPosition(*s);
    s->playHumanCard(2);
    f.now += 480;
    s->tick();
    EXPECT_EQ(s->gameForTests()->trick.size(), 2u);
    EXPECT_EQ(s->gameForTests()->trick.back().card, 41);  // seat 1's only club
}

TEST(HeartsTable, AutoplayPlaysAWholeMatch) {
    ScopedEnv autoplay("OV_HEARTS_AUTOPLAY", std::string("1"));
    HeartsFixture f;
    auto s = f.clocked();
    runUntil(f, *s, [&] { return s->matchOver(); }, 200000);
    ASSERT_TRUE(s->matchOver());
    EXPECT_TRUE(s->match().over);
    EXPECT_EQ(s->won(), s->match().winner == 0);
    EXPECT_EQ(s->debugState(), ui::lookupText(s->won() ? "ui.bigtwo.result.congrats" : "ui.bigtwo.status.round_end"));
    // Again deals the first hand of the match once more.
    const auto first = hearts::newHand(hearts::newMatch(), s->seed()).hands;
    s->onEvent(ev(input::Confirm));
    EXPECT_FALSE(s->matchOver());
    EXPECT_EQ(s->gameForTests()->hands, first);
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->done());
}

TEST(ZhuGongTable, TargetAndComputerStrength) {
    struct Case {
        bool campaign;
        int pos, target, difficulty;
        int expectTarget, expectLevel;
    };
    const Case cases[] = {
        {false, 0, 0, 0, 0, 0}, {true, 0, 0, 0, 100, 1}, {true, 1, 0, 0, 105, 1},
        {true, 11, 0, 0, 155, 1}, {true, 12, 0, 0, 160, 2}, {false, 3, 250, -1, 250, 1},
    };
    ZhuGongFixture f;
    for (const Case& c : cases) {
        ui::MiniGameContext ctx = f.context();
        ctx.campaign = c.campaign;
        ctx.pos = c.pos;
        ctx.target = c.target;
        ctx.difficulty = c.difficulty;
        auto s = f.started(ctx);
        EXPECT_EQ(s->target(), c.expectTarget) << c.pos;
        EXPECT_EQ(s->aiLevel(), c.expectLevel) << c.pos;
    }
}

TEST(ZhuGongTable, HeldResultPanelIgnoresEveryInput) {
    for (bool hold : {true, false}) {
        ScopedEnv autoplay("OV_ZG_AUTOPLAY", std::string("1"));
        ScopedEnv held("OV_ZG_HOLD", hold ? std::optional<std::string>("1") : std::nullopt);
        ZhuGongFixture f;
        auto s = f.clocked();
        runUntil(f, *s, [&] { return s->matchOver(); }, 100000);
        ASSERT_TRUE(s->matchOver());
        EXPECT_EQ(s->match().handsPlayed, 4);
        EXPECT_EQ(s->won(), s->match().winner == 0);
        for (int kind : {input::Tap, input::Confirm, input::Move, input::Back}) s->onEvent(ev(kind, 640, 420, 1));
        // Unheld, Confirm starts a new match (again has the focus) and Back leaves.
        EXPECT_EQ(s->done(), !hold);
        EXPECT_EQ(s->matchOver(), hold);
    }
}

TEST(ZhuGongTable, TargetWinsEvenBelowTheTopTotal) {
    ZhuGongFixture f;
    ui::MiniGameContext ctx = f.context();
    ctx.target = 100;
    auto s = f.started(ctx);
    s->setClockForTests([&] { return f.now; });
    zhugong::HandState& g = *s->gameForTests();
    // The last trick of the fourth hand: seat 0 leads and takes 10 hearts' worth.
    g = zhugong::HandState{};
    g.tricksPlayed = 12;
    g.hands = {std::vector<int>{24}, {0}, {1}, {2}};
    g.turn = g.leader = 0;
    s->matchForTests().handsPlayed = 3;
    s->matchForTests().scores = {60, 300, 0, 0};
    s->playHumanCard(0);  // the ace of hearts, 50
    runUntil(f, *s, [&] { return s->matchOver(); }, 1000);
    ASSERT_TRUE(s->matchOver());
    EXPECT_EQ(s->match().winner, 1);
    EXPECT_TRUE(s->won());
}


TEST(ZhuGongTable, HandPointsShowAndTheNextHandFollowsAfterAPause) {
    ZhuGongFixture f;
    auto s = f.clocked();
    zhugong::HandState& g = *s->gameForTests();
    g = zhugong::HandState{};
    g.tricksPlayed = 12;
    g.hands = {std::vector<int>{24}, {0}, {1}, {46}};  // seat 0 takes the ace of hearts and the transformer
    g.turn = g.leader = 0;
    s->playHumanCard(0);
    runUntil(f, *s, [&] { return !s->shownTrick().empty(); }, 200);
    ASSERT_EQ(s->shownTrick().size(), 4u);
    f.now += 900;
    s->tick();
    ASSERT_TRUE(s->waitingNextHand());
    EXPECT_EQ(s->message(), ui::fillPlaceholders(ui::lookupText("ui.bigtwo.log.round_row"), "100", "0", "0", "0"));
    EXPECT_EQ(s->nextActionAt(), f.now + 2400);
    f.now += 2399;
    s->tick();
    EXPECT_TRUE(s->waitingNextHand());
    f.now += 1;
    s->tick();
    EXPECT_FALSE(s->waitingNextHand());
    EXPECT_EQ(s->match().handsPlayed, 1);
    EXPECT_EQ(s->gameForTests()->hands[0].size(), 13u);
    EXPECT_EQ(s->nextActionAt(), f.now + 420);
}

}  // namespace trick::screen_test
