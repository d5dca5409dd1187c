// The QiWuZhang screen: layout numbers of both layouts, start-up refusals,
// the reveal and the computer's pacing, the automatic round, the player's
// inputs and the hand's hit test.
#include <gtest/gtest.h>

#include <memory>

#include "app/text_cache.h"
#include "games/cards/qiwuzhang/qiwuzhang_screen.h"
#include "games/engine.h"
#include "services/i18n.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/render_fixture.h"
#include "support/temp_env.h"

// Named per file: the test sources are compiled in unity batches.
namespace qiwuzhang::screen_test {

// The 5 is the match seed: the tests below compare the screen's first hand with newGameSeeded(5).
struct Fixture : testutil::CardScreenFixture<ui::QiWuZhangScreen> {
    Fixture() : CardScreenFixture(5, false) {}
};

using testutil::ev;

// Leaves the reveal, phase 0, for play, phase 1. The change is checked after an update at the
// fixture's clock, and that time is also where the computer's delay starts. A failed ASSERT
// returns from this helper only, not from the test that called it.
void toPlay(const Fixture& f, ui::QiWuZhangScreen& s) {
    s.skipReveal();
    s.update(f.now);
    ASSERT_EQ(s.phase(), 1);
}

// Replaces the player's hand and gives them the turn. The rest of the deal stays as it was, so the
// new cards may also be held elsewhere; that is fine for input tests but not for counting cards.
void myLead(ui::QiWuZhangScreen& s, std::vector<int> hand) {
    Game& g = s.gameForTests();
    g.seats[0].hand = std::move(hand);
    g.turn = 0;
}

TEST(QiWuZhangScreenLayout, TableAndCompactNumbers) {
    Fixture f;
    auto s = f.started();
    // The row is centred. A single card sits at 394, and in a hand of five the middle card lands
    // there too: 206 + 2 * 94 = 394.
    EXPECT_EQ(s->handCardX(0, 1), 394);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s->handCardX(i, 5), 206 + 94 * i);
    // The large layout stacks its buttons downwards in steps of 68 from 220; the compact one sets
    // them side by side, as checked below.
    EXPECT_EQ(s->buttonRect(2).y, 220 + 2 * 68);
    EXPECT_EQ(s->layout().aiPlayTop, 162);
    EXPECT_EQ(s->layout().mePlayTop, 362);
    EXPECT_EQ(s->layout().backTop, 56);

    struct Case {
        int w, h, cardH, tableH, cardW, lift, handTop, backW, backH, backStep, buttonW, buttonY;
    };
    // In both sizes the hand ends 17 above the buttons: 176 + 81 = 257 against 274, and 139 + 56 =
    // 195 against 212.
    const Case cases[] = {{480, 320, 81, 133, 61, 12, 176, 29, 38, 13, 86, 274},
                          {320, 240, 56, 96, 42, 8, 139, 20, 26, 9, 54, 212}};
    for (const Case& c : cases) {
        auto compact = f.started(c.w, c.h);
        const ui::QiWuZhangLayout& l = compact->layout();
        ASSERT_TRUE(l.compact);
        EXPECT_EQ(l.cardH, c.cardH);
        EXPECT_EQ(l.tableH, c.tableH);
        EXPECT_EQ(l.cardW, c.cardW);
        EXPECT_EQ(l.lift, c.lift);
        EXPECT_EQ(l.handTop, c.handTop);
        EXPECT_EQ(l.backW, c.backW);
        EXPECT_EQ(l.backH, c.backH);
        EXPECT_EQ(l.backStep, c.backStep);
        EXPECT_EQ(compact->buttonRect(0).w, c.buttonW);
        EXPECT_EQ(compact->buttonRect(0).y, c.buttonY);
    }
    const ui::QiWuZhangLayout l = ui::qiWuZhangCompactLayout(480, 320);
    // The player's cards start higher than the computer's here, the reverse of the large layout's
    // 362 and 162.
    EXPECT_EQ(l.aiPlayTop, 82);
    EXPECT_EQ(l.mePlayTop, 58);
    auto compact = f.started(480, 320);
    // Buttons 86 wide in steps of 94 leave gaps of 8. The last ends at 385 + 86 = 471, so 9 remain
    // on the right as on the left.
    const int xs[] = {9, 103, 197, 291, 385};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(compact->buttonRect(i).x, xs[i]);
    EXPECT_EQ(compact->buttonRect(4).y + compact->buttonRect(4).h, 320);  // ends at the bottom edge
}

TEST(QiWuZhangScreenFlow, InitRefusals) {
    Fixture f;
    struct Case {
        int w, h;
        const char* key;
    };
    // The size also chooses which message appears. 600 by 500 is larger than the accepted 480 by
    // 320, yet it is refused with the message for the large layout.
    const Case cases[] = {{1000, 720, "ui.qiwuzhang.error.res_1280"},
                          {300, 200, "ui.qiwuzhang.error.res_320"},
                          {600, 500, "ui.qiwuzhang.error.res_1280"}};
    for (const Case& c : cases) {
        ui::QiWuZhangScreen s(f.context(c.w, c.h));
        std::string error;
        EXPECT_FALSE(s.init(&error));
        // Comparing through the text lookup keeps the check independent of the language in use.
        EXPECT_EQ(error, ui::lookupText(c.key));
    }
}

TEST(QiWuZhangScreenFlow, RevealThenPacedComputerAndAgainDealsTheMatchsNextRound) {
    Fixture f;
    auto s = f.started();
    EXPECT_EQ(s->phase(), 0);
    // During the reveal the place for played cards shows each seat's lowest card, the one that
    // decides who leads. It has to be cleared before play starts, or it would look like a move.
    EXPECT_EQ(s->lastPlayed()[0], (std::vector<int>{s->game().lowCards[0]}));
    EXPECT_EQ(s->game().seats[0].hand, newGameSeeded(5).seats[0].hand);
    toPlay(f, *s);
    EXPECT_TRUE(s->lastPlayed()[0].empty());
    // The computer waits 800 ms after the reveal.
    Game& g = s->gameForTests();
    // The turn is forced, so the pacing is tested whoever the seed lets lead.
    g.turn = 1;
    const size_t before = g.seats[1].hand.size();
    s->update(f.now + 799);
    EXPECT_EQ(s->game().seats[1].hand.size(), before);
    s->update(f.now + 800);
    // With nothing on the table the computer has to lead, so its move always hands over the turn.
    EXPECT_NE(s->game().turn, 1);

    g.over = true;
    g.result = 0;
    // An empty move result is enough, because the end of the round is read from the game itself.
    s->afterMove({});
    EXPECT_EQ(s->phase(), 2);
    EXPECT_TRUE(s->won());
    s->onEvent(ev(input::Confirm));  // "again" has the focus
    EXPECT_EQ(s->phase(), 0);
    EXPECT_FALSE(s->won());
    // The next round's seed is derived from the match seed and the round's index, so a match can
    // be replayed from the 5 alone.
    EXPECT_EQ(s->game().seats[0].hand, newGameSeeded(games::roundSeed(5, 1)).seats[0].hand);
}

TEST(QiWuZhangScreenFlow, AutoModeFinishesInOneUpdateAndReportsOnce) {
    // Declared first, so the variable is set before the screen is built and is restored only after
    // the screen is gone.
    testutil::ScopedEnv autoMode("OV_QWZ_AUTO", "1");
    Fixture f;
    auto s = f.started();
    ::testing::internal::CaptureStdout();
    s->update(f.now);
    // The second update must stay silent: the output is compared whole, so a repeated report would
    // fail.
    s->update(f.now);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(s->phase(), 2);
    const int me = static_cast<int>(s->game().seats[0].collected.size());
    const int ai = static_cast<int>(s->game().seats[1].collected.size());
    EXPECT_EQ(me + ai, 54);
    EXPECT_EQ(out, "[qwz-auto] winner=" + std::to_string(s->game().result) + " me=" + std::to_string(me) +
                       " ai=" + std::to_string(ai) + " success=" + (s->won() ? "1" : "0") + "\n");
}

TEST(QiWuZhangScreenInput, PlayPassHintAndBack) {
    Fixture f;
    auto s = f.started();
    toPlay(f, *s);
    // Ids 9 and 0, with the queen shown first although it is not the lowest card.
    myLead(*s, {9 /* Q♦ */, 0 /* 3♦ */});
    s->onEvent(ev(input::Enter));  // the leader's pass: refused
    EXPECT_EQ(s->message(), ui::lookupText("ui.doudizhu.toast.lead_cannot_pass"));
    // Confirm with nothing selected plays the card under the cursor (Q♦ first in display order).
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->lastPlayed()[0], (std::vector<int>{9}));
    // The computer must follow the queen; a lower single from the player is refused.
    Game& g = s->gameForTests();
    // The turn is taken back before the computer has moved, so the player faces their own queen.
    g.turn = 0;
    // Only the 3♦ is left, and 0 is both its id and its place in the hand.
    s->toggleCard(0);
    s->humanPlay();
    EXPECT_EQ(s->message(), ui::lookupText("ui.qiwuzhang.error.cannot_follow"));
    // A refused play keeps the selection, so the player can correct it.
    EXPECT_EQ(s->selection().size(), 1u);
    // Back works in two stages: it first drops a selection, and only with nothing selected does it
    // leave the screen.
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->selection().empty());
    // A 3 cannot follow a queen, so there is nothing to suggest and the refusal sound is played.
    s->hint();
    EXPECT_EQ(f.sounds.back(), "illegal");
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->done());
}

TEST(QiWuZhangScreenInput, HandHitTestAndRulesPage) {
    Fixture f;
    auto s = f.started(320, 240);
    toPlay(f, *s);
    myLead(*s, {0, 1, 2, 3, 4});
    const ui::QiWuZhangLayout& l = s->layout();
    // One pixel inside the left edge of the fourth card.
    const int x = s->handCardX(3, 5) + 1;
    // The strip a card rises into when lifted counts as part of it, even while the card is down.
    // With handTop 139 and lift 8, y = 131 hits and 130 misses. Cards are shown high to low, so
    // place 3 of 7, 6, 5, 4, 3 is the 4♦.
    EXPECT_EQ(s->handCardAt(x, l.handTop - l.lift), sortedHand(s->game().seats[0])[3]);
    // A hit also moves the cursor to that card.
    EXPECT_EQ(s->cursor(), 3);
    EXPECT_EQ(s->handCardAt(x, l.handTop - l.lift - 1), -1);
    s->onEvent(ev(input::Tab));
    EXPECT_TRUE(s->rulesOpen());
    // The tap lands on the same card, so it would select it if the page let it through.
    s->onEvent(ev(input::Tap, x, l.handTop + 5));
    EXPECT_FALSE(s->rulesOpen());
    EXPECT_TRUE(s->selection().empty());  // the tap only closed the page
}

// Looks at no pixels: it proves that the reveal, play, the finished round and the rules page can
// be drawn at all three sizes.
TEST(QiWuZhangScreenDraw, EveryPhaseDrawsInBothLayouts) {
    Fixture f;
    for (const auto& size : {std::pair{1280, 720}, std::pair{480, 320}, std::pair{320, 240}}) {
        auto s = f.started(size.first, size.second);
        s->render(f.canvas.renderer, f.text, size.first, size.second);
        toPlay(f, *s);
        s->render(f.canvas.renderer, f.text, size.first, size.second);
        s->gameForTests().over = true;
        s->afterMove({});
        s->render(f.canvas.renderer, f.text, size.first, size.second);
        s->showRules();
        s->render(f.canvas.renderer, f.text, size.first, size.second);
        // The state still reads as round over while the rules page is open.
        EXPECT_EQ(s->debugState(), ui::lookupText("ui.qiwuzhang.status.round_over"));
    }
}

}  // namespace qiwuzhang::screen_test
