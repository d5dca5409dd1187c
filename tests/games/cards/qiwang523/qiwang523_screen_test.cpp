// The QiWang523 screen: layout numbers of both layouts, start-up refusals,
// free play against target mode, the round status across rounds, the
// automatic round, the player's inputs and the hand's hit test.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <set>

#include "app/text_cache.h"
#include "games/cards/qiwang523/qiwang523_screen.h"
#include "services/i18n.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

// Named per file: the test sources are compiled in unity batches.
namespace qiwang523::screen_test {

struct Fixture : testutil::CardScreenFixture<ui::QiWang523Screen> {
    Fixture() : CardScreenFixture(11, true) {}
    // Past the deal pause, into play.
    void play(ui::QiWang523Screen& s) const {
        s.skipDealPause();
        s.update(now);
        ASSERT_EQ(s.phase(), 1);
    }
};

using testutil::ev;

// Seat 0 to move with a fixed hand and an empty table.
void myLead(ui::QiWang523Screen& s, std::vector<int> hand) {
    Game& g = s.gameForTests();
    g.seats[0].hand = std::move(hand);
    g.turn = 0;
    g.current = {};
    g.lastPlayer = -1;
}

TEST(QiWang523ScreenLayout, StandardAndCompactNumbers) {
    Fixture f;
    auto s = f.started(f.context());
    EXPECT_FALSE(s->layout().compact);
    EXPECT_EQ(s->handCardX(0, 1), 394);
    const int five[] = {206, 300, 394, 488, 582};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s->handCardX(i, 5), five[i]);
    const SDL_Rect play = s->buttonRect(0);
    EXPECT_EQ(play.x, 927);
    EXPECT_EQ(play.y, 220);
    EXPECT_EQ(s->buttonRect(4).y, 220 + 4 * 68);
    const SDL_Rect level = s->levelButtonRect(2);
    EXPECT_EQ(level.x, 905 + 87);
    EXPECT_EQ(level.y, 192);
    EXPECT_EQ(level.w, 81);

    const ui::QiWang523Layout c = ui::qiWang523CompactLayout(480, 320);
    EXPECT_TRUE(c.compact);
    EXPECT_EQ(c.cardH, 81);
    EXPECT_EQ(c.tableH, 133);
    EXPECT_EQ(c.cardW, 61);
    EXPECT_EQ(c.lift, 12);
    EXPECT_EQ(c.handTop, 176);
    EXPECT_EQ(c.sideSlot, 118);
    EXPECT_EQ(c.barY, 274);
    const ui::QiWang523Layout tiny = ui::qiWang523CompactLayout(320, 240);
    EXPECT_EQ(tiny.cardH, 56);
    EXPECT_EQ(tiny.tableH, 96);

    auto small = f.started(f.context(480, 320));
    ASSERT_TRUE(small->layout().compact);
    EXPECT_EQ(small->buttonRect(0).w, 44);  // nine buttons in free play: never below 44
    EXPECT_EQ(small->handCardX(0, 1), (480 - 61) / 2);
    // A screen on a normal window takes the standard layout again.
    EXPECT_FALSE(f.started(f.context())->layout().compact);
}

TEST(QiWang523ScreenFlow, InitRefusesWhatItCannotShow) {
    Fixture f;
    struct Case {
        int w, h;
        const char* key;
    };
    const Case cases[] = {{1000, 720, "ui.qiwang523.error.res_1280"}, {300, 200, "ui.qiwang523.error.res_320"},
                          {600, 500, "ui.qiwang523.error.res_1280"}};
    for (const Case& c : cases) {
        ui::QiWang523Screen s(f.context(c.w, c.h));
        std::string error;
        EXPECT_FALSE(s.init(&error));
        EXPECT_EQ(error, ui::lookupText(c.key)) << c.w << "x" << c.h;
    }
    ui::MiniGameContext none = f.context();
    none.renderer = nullptr;
    std::string error;
    EXPECT_FALSE(ui::QiWang523Screen(none).init(&error));
    EXPECT_EQ(error, ui::lookupText("ui.qiwang523.error.no_renderer"));
}

TEST(QiWang523ScreenFlow, FreePlayFromTheListTargetsElsewhere) {
    Fixture f;
    EXPECT_EQ(f.started(f.context())->targetScore(), 0);
    ui::MiniGameContext life = f.context();
    life.labList = false;
    EXPECT_EQ(f.started(life)->targetScore(), 50);
    life.pos = 3;
    EXPECT_EQ(f.started(life)->targetScore(), 80);
    life.labList = true;
    life.campaign = true;
    EXPECT_EQ(f.started(life)->targetScore(), 80);
    life.target = 70;
    EXPECT_EQ(f.started(life)->targetScore(), 70);
}

TEST(QiWang523ScreenFlow, TargetRoundsCarryTheTotal) {
    Fixture f;
    ui::MiniGameContext c = f.context();
    c.labList = false;  // target 50
    auto s = f.started(c);
    // Round 1 with 34: failed. With 35: another round carrying 35.
    s->gameForTests().seats[0].score = 34;
    s->finishRound();
    EXPECT_EQ(s->roundStatus(), 2);
    EXPECT_FALSE(s->won());
    EXPECT_EQ(f.sounds.back(), "loseSoft");
    s->again();
    EXPECT_EQ(s->roundNumber(), 1);

    s->gameForTests().seats[0].score = 35;
    s->finishRound();
    EXPECT_EQ(s->roundStatus(), 3);
    EXPECT_EQ(f.sounds.back(), "winSoft");
    EXPECT_EQ(s->roundNumber(), 2);
    EXPECT_EQ(s->carriedTotal(), 35);
    s->again();
    EXPECT_EQ(s->game().carried, 35);
    // Round 2: anything below the target plays on; reaching it wins.
    s->gameForTests().seats[0].score = 5;
    s->finishRound();
    EXPECT_EQ(s->roundStatus(), 3);
    EXPECT_EQ(s->carriedTotal(), 40);
    s->again();
    s->gameForTests().seats[0].score = 10;
    s->finishRound();
    EXPECT_EQ(s->roundStatus(), 1);
    EXPECT_TRUE(s->won());
    s->again();
    EXPECT_EQ(s->carriedTotal(), 0);
    EXPECT_FALSE(s->won());
}

TEST(QiWang523ScreenFlow, AutoModePlaysTheRoundAfterThePauseAndReportsOnce) {
    testutil::ScopedEnv autoMode("OV_QW523_AUTO", "1");
    Fixture f;
    auto s = f.started(f.context());
    s->update(f.now + 2399);
    EXPECT_EQ(s->phase(), 0);  // the deal pause holds
    ::testing::internal::CaptureStdout();
    s->update(f.now + 2400);
    s->update(f.now + 2600);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(s->phase(), 2);
    const Game& g = s->game();
    EXPECT_TRUE(g.over);
    EXPECT_EQ(g.seats[0].score + g.seats[1].score + g.seats[2].score, 100);
    const std::string line = "[qw523-auto] winner=" + std::to_string(g.winner) + " me=" +
                             std::to_string(g.seats[0].score) + " ai1=" + std::to_string(g.seats[1].score) +
                             " ai2=" + std::to_string(g.seats[2].score) + " success=" + (s->won() ? "1" : "0") + "\n";
    EXPECT_EQ(out, line);
}

TEST(QiWang523ScreenInput, ConfirmBackLevelsAndRules) {
    Fixture f;
    auto s = f.started(f.context());
    // The deal pause: Confirm does nothing, the rules button works.
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->phase(), 0);
    const SDL_Rect rules = s->buttonRect(3);
    s->onEvent(ev(input::Tap, rules.x + 5, rules.y + 5));
    EXPECT_TRUE(s->rulesOpen());
    s->onEvent(ev(input::PageNext));
    EXPECT_TRUE(s->rulesOpen());
    s->onEvent(ev(input::Tap, 10, 10));
    EXPECT_FALSE(s->rulesOpen());

    // The chosen level again: nothing; another level: a new round and a toast.
    const std::vector<int> hand = s->game().seats[0].hand;
    const SDL_Rect normal = s->levelButtonRect(2);
    s->onEvent(ev(input::Tap, normal.x + 2, normal.y + 2));
    EXPECT_EQ(s->aiTier(), 2);
    const SDL_Rect expert = s->levelButtonRect(4);
    s->onEvent(ev(input::Tap, expert.x + 2, expert.y + 2));
    EXPECT_EQ(s->aiTier(), 4);
    EXPECT_EQ(s->message(), ui::lookupText("ui.qiwang523.toast.difficulty_changed"));

    f.play(*s);
    myLead(*s, {0, 13, 5});  // 3♦, 3♥, 8♦; display order puts 3♥ first
    s->onEvent(ev(input::Move, 0, 0, 0, 1));  // toggles the card under the cursor
    EXPECT_EQ(s->selection().size(), 1u);
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->selection().empty());
    EXPECT_FALSE(s->done());
    // Confirm with nothing selected plays the card under the cursor.
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->lastPlay()[0], (std::vector<int>{0}));
    EXPECT_EQ(s->game().turn, 1);
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->done());
}

TEST(QiWang523ScreenInput, RejectedPlaysStaySelected) {
    Fixture f;
    auto s = f.started(f.context());
    f.play(*s);
    myLead(*s, {0, 5});  // 3♦ and 8♦ are no combination
    s->toggleCard(0);
    s->toggleCard(5);
    s->humanPlay();
    EXPECT_EQ(f.sounds.back(), "illegal");
    EXPECT_EQ(s->message(), ui::lookupText("ui.doudizhu.error.illegal_combo"));
    EXPECT_EQ(s->selection().size(), 2u);
    s->humanPass();
    EXPECT_EQ(s->message(), ui::lookupText("ui.doudizhu.toast.lead_cannot_pass"));
    s->hint();
    EXPECT_EQ(s->selection().size(), 1u);
}

// The player going out with the pile empty takes every card left, and the
// toast says so to the player ("you went out"), as it names a computer seat.
TEST(QiWang523ScreenInput, APlayersSweepIsToldToThePlayer) {
    testutil::ScopedLanguage language("en");
    for (int seat : {0, 1}) {
        Fixture f;
        auto s = f.started(f.context());
        f.play(*s);
        Game& g = s->gameForTests();
        g.drawPile.clear();
        g.seats[static_cast<std::size_t>(seat)].hand = {5};  // 8♦
        g.turn = seat;
        g.current = {};
        g.lastPlayer = -1;
        if (seat == 0) {
            s->toggleCard(5);
            s->humanPlay();
        } else {
            for (int i = 0; i < 40 && !s->game().over; ++i) s->update(f.now += 1000);
        }
        ASSERT_TRUE(s->game().over) << seat;
        EXPECT_EQ(s->message(), seat == 0 ? "The pile is empty and you went out: every card left goes to you"
                                          : "The pile is empty and Right went out: every card left goes to that seat");
    }
}

// The deal's first toast names the leader; when that is the player it
// says "You hold", as the player's other lines do.
TEST(QiWang523ScreenInput, TheLeaderToastSpeaksToThePlayer) {
    testutil::ScopedLanguage language("en");
    Fixture f;
    std::set<int> leaders;
    for (int seed = 1; seed < 40 && leaders.size() < 2; ++seed) {
        auto s = f.started(f.context(1280, 720, seed));
        const int leader = s->game().leader;
        if (!leaders.insert(leader == 0 ? 0 : 1).second) continue;
        EXPECT_EQ(s->message(), leader == 0 ? std::string("You hold the lowest card and lead")
                                            : cards::seatName(leader) + " holds the lowest card and leads");
    }
    EXPECT_EQ(leaders.size(), 2u) << "no seed deals the lowest card to both the player and a computer seat";
}

TEST(QiWang523ScreenInput, HandHitTestPicksTheTopCard) {
    Fixture f;
    auto s = f.started(f.context(480, 320));
    f.play(*s);
    myLead(*s, {0, 1, 2, 3, 4});
    const int n = 5;
    const int top = s->layout().handTop;
    // In the overlap the later card wins; the lift band above counts too.
    const int x = s->handCardX(1, n) + 2;
    const int hit = s->hitHandCard(x, top - 4);
    EXPECT_EQ(s->cursor(), 1);
    EXPECT_EQ(hit, sortedHand(s->game().seats[0].hand)[1]);
    EXPECT_EQ(s->hitHandCard(x, top - s->layout().lift - 1), -1);
    EXPECT_EQ(s->hitHandCard(2, top + 5), -1);
}

TEST(QiWang523ScreenDraw, EveryPhaseDrawsInBothLayouts) {
    Fixture f;
    for (const auto& size : {std::pair{1280, 720}, std::pair{480, 320}}) {
        auto s = f.started(f.context(size.first, size.second));
        s->render(f.canvas.renderer, f.text, size.first, size.second);
        f.play(*s);
        s->render(f.canvas.renderer, f.text, size.first, size.second);
        s->finishRound();
        s->render(f.canvas.renderer, f.text, size.first, size.second);
        s->showRules();
        s->render(f.canvas.renderer, f.text, size.first, size.second);
        EXPECT_EQ(s->debugState(), ui::lookupText("ui.qiwang523.status.round_over"));
    }
}

}  // namespace qiwang523::screen_test
