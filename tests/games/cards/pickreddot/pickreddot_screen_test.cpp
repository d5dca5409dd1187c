// The Pick-red-dot screen: start-up refusals, the reshuffle notice, the
// turned card's choice by keys, laying beside a pairing card, selection by tap
// and Back, computer pacing on an injected clock, the traced automatic run
// and its report, a stalled run, failed deals, the pad script, and the sea's
// cell geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "games/cards/card_utils.h"
#include "games/cards/pickreddot/pickreddot_game.h"
#include "games/cards/pickreddot/pickreddot_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/single_deck.h"
#include "support/temp_env.h"

// Named per file: the test sources are compiled in unity batches.
namespace pickreddot::screen_test {

using testutil::ev;
using testutil::ScopedEnv;

using Fixture = testutil::ClockedScreenFixture<ui::PickRedDotScreen>;
// Arguments are suit, then rank: card(3, 13) is a king and card(0, 4) a four.
const auto card = testutil::cardOf;

// Restarts one character past the start of each match, so overlapping occurrences count
// separately: "aa" is found twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Seat 0 to move with this hand, sea and stock; the other seats hold cards.
void position(ui::PickRedDotScreen& s, std::vector<int> hand, std::vector<int> sea, std::vector<int> deck) {
    Game& g = s.gameForTests();
    // Assigning a fresh Game drops the dealt round, including captures and a card awaiting a
    // choice. Whatever is not set below keeps its default value.
    g = Game{};
    g.seats[0].hand = std::move(hand);
    g.seats[1].hand = {card(3, 12), card(2, 12)};
    g.seats[2].hand = {card(3, 11), card(2, 11)};
    g.sea = std::move(sea);
    g.deck = std::move(deck);
    g.turn = 0;
}

TEST(PickRedDotScreenFlow, InitChecksTheCanvas) {
    Fixture f;
    struct Case {
        int w, h;
        bool ok;
    };
    // The smallest accepted canvas is 1240 by 714. The first two cases are each one pixel short in
    // one dimension while the other is large enough, so each limit is tested alone.
    for (const Case& c : {Case{1239, 720, false}, Case{1280, 713, false}, Case{1240, 714, true}}) {
        ui::PickRedDotScreen s(f.context(c.w, c.h));
        std::string error;
        EXPECT_EQ(s.init(&error), c.ok) << c.w << "x" << c.h;
        // A successful init must also leave the error text empty.
        EXPECT_EQ(error, c.ok ? "" : ui::lookupText("ui.pickreddot.error.res_1280"));
    }
}

TEST(PickRedDotScreenFlow, ARedealtRoundSaysSo) {
    // Finds the first seed whose deal had to be repeated. The loop has no upper bound, so it
    // relies on such a seed existing, and the screen below must be started with that same seed.
    int seed = 1;
    while (newGame(static_cast<std::uint32_t>(seed), 0).redeals == 0) ++seed;
    Fixture f;
    auto redealt = f.started(1280, 720, seed);
    EXPECT_EQ(redealt->message(), ui::lookupText("ui.pickreddot.toast.reshuffle"));
    auto plain = f.started(1280, 720, 5);
    // Seed 5 has to deal at the first attempt, or the expected notice would be the reshuffle one.
    ASSERT_EQ(plain->game().redeals, 0);
    EXPECT_EQ(plain->message(), ui::lookupText("ui.pickreddot.toast.round_start"));
}

// One position is played twice: with keep false, Confirm takes the focused sea card with the
// turned four; with keep true, Enter leaves the four in the sea.
TEST(PickRedDotScreenInput, TheTurnedCardWaitsForConfirmOrEnter) {
    const int six = card(2, 6), seaSix = card(1, 6), four = card(0, 4), king = card(3, 13);
    for (bool keep : {false, true}) {
        Fixture f;
        auto s = f.clocked();
        // Two sixes do not make ten, so the laid six stays in the sea. The stock is drawn from its
        // front: the four turns up, and 4 + 6 = 10 pairs it with either six.
        position(*s, {six, king}, {seaSix, card(3, 11)}, {four, card(2, 13)});
        s->onEvent(ev(input::Tap, ui::PickRedDotScreen::handCardRect(0, 2, false).x + 5, 600));
        ASSERT_EQ(s->selHand(), six);
        f.sounds.clear();
        s->onEvent(ev(input::Enter));  // lays the six; the four turns up
        ASSERT_TRUE(s->game().pending);
        // The six laid a moment ago is itself a candidate. It was added at the end of the sea, so
        // it comes after the older six, and the focus starts on the first option.
        EXPECT_EQ(s->game().pendingOptions, (std::vector<int>{seaSix, six}));
        EXPECT_EQ(s->focus(), seaSix);
        EXPECT_EQ(s->focusableCards(), s->game().pendingOptions);
        EXPECT_EQ(s->statusText(), ui::trFormatP0("ui.pickreddot.tip.you_flip_choose", cards::cardLabel52(four)));
        s->onEvent(ev(input::Move, 0, 0, 1, 0));
        EXPECT_EQ(s->focus(), six);
        // Moving back matters for the capture pass: Confirm takes the focused card, and the
        // expected capture below is the older six, not the one just laid.
        s->onEvent(ev(input::Move, 0, 0, -1, 0));
        // The sounds are compared with an exact one-element list, so those from laying the six are
        // dropped first.
        f.sounds.clear();
        s->onEvent(ev(keep ? input::Enter : input::Confirm));
        EXPECT_FALSE(s->game().pending);
        EXPECT_EQ(s->game().turn, 1);
        if (keep) {
            EXPECT_EQ(f.sounds, std::vector<std::string>{"ddzPass"});
            EXPECT_EQ(s->game().sea.back(), four);
        } else {
            EXPECT_EQ(f.sounds, std::vector<std::string>{"ddzPlay"});
            // The turned card is stored before the sea card it took.
            EXPECT_EQ(s->game().seats[0].captured, (std::vector<int>{four, seaSix}));
            EXPECT_EQ(s->message(), ui::trFormat("ui.pickreddot.log.you_flip_eat", cards::cardLabel52(four),
                                                 cards::cardLabel52(seaSix), "10"));
        }
        // Either way of settling the turned card gives the computer the longer wait of 2200 ms,
        // against 1300 ms when no card was turned.
        EXPECT_EQ(s->aiDueAt(), f.now + 2200);
    }
}

TEST(PickRedDotScreenInput, LayingBesideAPairSaysItWasNotTaken) {
    Fixture f;
    auto s = f.clocked();
    const int five = card(0, 5), seaFive = card(1, 5);
    // The empty stock means nothing turns up after the lay. The two fives add up to ten, so a
    // capture is possible here and is passed over.
    position(*s, {five, card(3, 13)}, {seaFive}, {});
    s->onEvent(ev(input::Tap, ui::PickRedDotScreen::handCardRect(0, 2, false).x + 5, 600));
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    s->onEvent(ev(input::Move, 0, 0, 1, 0));  // the king, then the sea's five
    // The sideways moves shift only the focus, so the five stays selected in the hand. This
    // vertical step then selects the focused sea card.
    s->onEvent(ev(input::Move, 0, 0, 0, -1));
    ASSERT_EQ(s->selHand(), five);
    ASSERT_EQ(s->selSea(), seaFive);
    f.sounds.clear();
    // Enter lays the hand card even while a matching sea card is selected, hence the pass sound
    // and the extra message part naming the card left behind.
    s->onEvent(ev(input::Enter));
    EXPECT_EQ(f.sounds, std::vector<std::string>{"ddzPass"});
    EXPECT_EQ(s->message(), ui::trFormatP0("ui.fishing.log.play_cards", cards::cardLabel52(five)) +
                                ui::trFormatP0("ui.pickreddot.log.suffix_no_collect", cards::cardLabel52(seaFive)));
    // No card was turned: the computer follows 1300 ms later, and a refused
    // computer move retries after as long.
    EXPECT_EQ(s->aiDueAt(), f.now + 1300);
    // With no cards left, seat 1 cannot move. The turn must stay with it and a new due time must
    // be set.
    s->gameForTests().seats[1].hand.clear();
    // The clock lands exactly on the due time, so this also shows that the move is tried at that
    // moment and not one millisecond later.
    f.now += 1300;
    s->update(f.now);
    EXPECT_EQ(s->game().turn, 1);
    EXPECT_EQ(s->aiDueAt(), f.now + 1300);
}

TEST(PickRedDotScreenInput, TapsToggleAndBackClearsThenLeaves) {
    Fixture f;
    auto s = f.started();
    const SDL_Rect c = ui::PickRedDotScreen::handCardRect(3, 8, false);
    const int id = s->game().seats[0].hand[3];
    s->onEvent(ev(input::Tap, c.x + 4, 600));
    EXPECT_EQ(s->selHand(), id);
    EXPECT_EQ(s->focus(), id);
    // This tap is 65 pixels higher than the first and must still hit the same card, now selected,
    // which clears the selection.
    s->onEvent(ev(input::Tap, c.x + 4, 535));
    EXPECT_EQ(s->selHand(), -1);
    const SDL_Rect sea = ui::PickRedDotScreen::seaCellRect(1, 4);
    s->onEvent(ev(input::Tap, sea.x + 4, sea.y + 4));
    EXPECT_EQ(s->selSea(), s->game().sea[1]);
    // With a sea card selected, Back only clears it and the screen stays open.
    s->onEvent(ev(input::Back));
    EXPECT_EQ(s->selSea(), -1);
    EXPECT_FALSE(s->done());
    s->onEvent(ev(input::Start));
    EXPECT_TRUE(s->done());
    // Leaving in the middle of a round does not count as a win.
    EXPECT_FALSE(s->won());
}

TEST(PickRedDotScreenInput, PadScriptHintThenConfirmCaptures) {
    Fixture f;
    auto s = f.started();
    // The script expects a capture, so the starting deal must offer seat 0 one.
    ASSERT_FALSE(captureOptions(s->game(), 0).empty());
    testing::internal::CaptureStdout();
    // The unknown character is skipped without output: three characters give two trace lines.
    s->runPadScript("H?C");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(count(out, "[prd-pad] "), 2u) << out;
    EXPECT_EQ(out.rfind("[prd-pad] H zone=hand ", 0), 0u) << out;
    // Exactly the hand card and its sea partner; the turned card has added nothing at this point.
    EXPECT_EQ(s->game().seats[0].captured.size(), 2u);
}

TEST(PickRedDotScreenAuto, TracedRoundInOneFrame) {
    // The variables are set before the screen is started, so they are in place whenever it reads
    // them.
    ScopedEnv autoRun("OV_PRD_AUTO", std::string("1"));
    ScopedEnv trace("OV_PRD_TRACE", std::string("1"));
    Fixture f;
    auto s = f.started();
    testing::internal::CaptureStdout();
    s->update(1);
    // The first update plays the whole round. The second must not repeat the report, since the
    // summary and ranking lines are each expected once.
    s->update(2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(s->phase(), 1);
    EXPECT_TRUE(s->done());
    // Three hands of 8 make 24 plays. With 4 cards in the sea, 52 - 24 - 4 = 24 remain in the
    // stock, one for each turn, so no turn lacks a card and the stock ends at 0.
    EXPECT_EQ(count(out, " act=play "), 24u);
    EXPECT_EQ(count(out, "[prd-turn] summary turns=24 flips=24 noDeckTurns=0 assertFails=0\n"), 1u) << out;
    EXPECT_EQ(count(out, "[ASSERT]"), 0u);
    EXPECT_EQ(count(out, "[pickreddot-auto] over ranking:"), 1u);
    EXPECT_NE(out.find(" deck=0 table=" + std::to_string(s->game().sea.size()) + " redeals=0\n"), std::string::npos);
    EXPECT_EQ(s->assertFails(), 0);
}

TEST(PickRedDotScreenAuto, LanguageTextIsNeverAFormatAndAStallStopsTheRun) {
    const std::string key = "ui.pickreddot.log.seat_stats";
    // A reference into the live table: the edit below is seen by the screen's text lookup, and
    // must be undone before the rest of the test runs.
    ui::LanguageTable& table = ui::languageTable(ui::currentLanguage().c_str());
    const std::string saved = table[key];
    // Given to a printf-style call, %s and %n would use arguments that do not exist. Here they
    // must come out unchanged while the numbered placeholders are filled.
    table[key] = " %s%n {p0}:{p1}:{p2}:{p3}:{p4}";
    Standing st{1, 45, 1, 6, 2};
    EXPECT_EQ(ui::PickRedDotScreen::seatStatsText(st), " %s%n 1:45:1:6:2");
    table[key] = saved;

    ScopedEnv autoRun("OV_PRD_AUTO", std::string("1"));
    Fixture f;
    auto s = f.started();
    // Seat 1 is on turn with an empty hand, so the automatic run can make no move.
    s->gameForTests().seats[1].hand.clear();
    s->gameForTests().turn = 1;
    testing::internal::CaptureStdout();
    s->update(1);
    s->update(2);
    // Exact equality over both updates shows that the stall is reported once and that the second
    // frame prints nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[pickreddot-auto] stalled turn=1 phase=0\n");
    EXPECT_FALSE(s->autoPlay());
}

TEST(PickRedDotScreenFlow, AFailedDealIsReportedNotThrown) {
    Fixture f;
    // The return type has to be written out: the body only throws, so it would otherwise be
    // deduced as void and not match a dealer.
    const auto failing = [](std::uint32_t) -> Game {
        throw std::runtime_error("捡红点：连续 1001 次发牌的海底都不合法");
    };
    {
        ui::PickRedDotScreen s(f.context());
        s.setDealerForTests(failing);
        std::string error;
        EXPECT_FALSE(s.init(&error));
        EXPECT_EQ(error, "捡红点：连续 1001 次发牌的海底都不合法");
    }
    ScopedEnv autoRun("OV_PRD_AUTO", std::string("1"));
    // With the hold set, the finished run waits on the result panel, where Confirm still asks for
    // another round.
    ScopedEnv hold("OV_PRD_AUTO_HOLD", std::string("1"));
    auto s = f.started();
    testing::internal::CaptureStdout();
    s->update(1);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(s->phase(), 1);
    s->setDealerForTests(failing);
    // A failed "again" leaves the panel and the round number as they were and shows the
    // exception's text as the message.
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->phase(), 1);
    EXPECT_EQ(s->round(), 1);
    EXPECT_EQ(s->message(), "捡红点：连续 1001 次发牌的海底都不合法");
    // A working deal from "again" uses the next seed.
    s->setDealerForTests(nullptr);
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->phase(), 0);
    // The round started from seed 5. The failed attempt must not use up a step, so the expected
    // seed is one kSeedStep further, not two.
    EXPECT_EQ(s->game().seats[0].hand, newGame(5u + ui::PickRedDotScreen::kSeedStep, 0).seats[0].hand);
}

// The note on the focus among the turned card's captures belongs to play: the
// result panel, whose keys only choose between its buttons, leaves it out.
TEST(PickRedDotScreenFlow, TheFocusNoteLeavesWithThePlay) {
    ScopedEnv autoRun("OV_PRD_AUTO", std::string("1"));
    ScopedEnv hold("OV_PRD_AUTO_HOLD", std::string("1"));
    Fixture f;
    auto s = f.started();
    EXPECT_EQ(s->focusNote(), ui::lookupText("ui.pickreddot.tip.focus_hint"));
    testing::internal::CaptureStdout();
    s->update(1);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(s->phase(), 1);
    EXPECT_EQ(s->focusNote(), "");
    s->onEvent(ev(input::Confirm));  // again
    ASSERT_EQ(s->phase(), 0);
    EXPECT_EQ(s->focusNote(), ui::lookupText("ui.pickreddot.tip.focus_hint"));
}

TEST(PickRedDotScreenLayout, SeaCells) {
    struct Case {
        int index, cells;
        SDL_Rect rect;
    };
    // Cells are 8 pixels apart and rows are centred on x = 439. Five cells step by 86, from 228 to
    // 572. Ten cells split into nine and one: the first row starts at 56, and the last cell sits
    // alone at 400, 113 pixels lower.
    const Case cases[] = {
        {0, 1, {400, 255, 78, 105}}, {0, 5, {228, 255, 78, 105}}, {4, 5, {572, 255, 78, 105}},
        {0, 10, {56, 199, 78, 105}}, {9, 10, {400, 312, 78, 105}},
    };
    for (const Case& c : cases) {
        const SDL_Rect r = ui::PickRedDotScreen::seaCellRect(c.index, c.cells);
        EXPECT_EQ(r.x, c.rect.x) << c.index << "/" << c.cells;
        EXPECT_EQ(r.y, c.rect.y) << c.index << "/" << c.cells;
        EXPECT_EQ(r.w, c.rect.w);
        EXPECT_EQ(r.h, c.rect.h);
    }
    // Twenty cells shrink from 78 by 105 to 74 by 100 and fill two rows of ten.
    const ui::PickRedDotScreen::SeaLayout twenty = ui::PickRedDotScreen::seaLayout(20);
    EXPECT_EQ(twenty.w, 74);
    EXPECT_EQ(twenty.h, 100);
    EXPECT_EQ(twenty.columns, 10);
    // Two hundred cells at 19 to a row need 11 rows, which brings the width down to 34.
    const ui::PickRedDotScreen::SeaLayout many = ui::PickRedDotScreen::seaLayout(200);
    EXPECT_EQ(many.w, 34);
    EXPECT_EQ(many.columns, 19);
}

}  // namespace pickreddot::screen_test
