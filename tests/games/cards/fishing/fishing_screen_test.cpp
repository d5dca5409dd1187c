// The Fishing screen: start-up refusals, seeds of later rounds (no overflow),
// the cursor ring and the pad script, capture and play feedback, selection by
// tap and Back, computer pacing on an injected clock, the automatic run and
// its report (language data never used as a format), a stalled automatic
// run, failed deals, and the card geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "games/cards/fishing/fishing_game.h"
#include "games/cards/fishing/fishing_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/single_deck.h"
#include "support/temp_env.h"

// Named per file: the test sources are compiled in unity batches.
namespace fishing::screen_test {

using testutil::ev;
using testutil::ScopedEnv;

using Fixture = testutil::ClockedScreenFixture<ui::FishingScreen>;
// The arguments run suit first, then rank: card(0, 5) is a five of suit 0, the diamonds that the
// hint test relies on.
const auto card = testutil::cardOf;

// Seat 0 to move with this hand and table; the deck still holds cards.
void position(ui::FishingScreen& s, std::vector<int> hand, std::vector<int> table) {
    // The reference reaches into the screen's live game, so these writes take effect at once. They
    // bypass the screen: its cursors, selection and timers are not touched here, so callers use
    // this on a freshly started screen.
    Game& g = s.gameForTests();
    // Starting from an empty Game drops everything the deal left behind; the fields not set below
    // keep their defaults.
    g = Game{};
    g.seats[0].hand = std::move(hand);
    g.seats[1].hand = {card(3, 9), card(3, 8)};
    g.seats[2].hand = {card(3, 10), card(3, 11)};
    g.table = std::move(table);
    g.deck = {card(2, 2), card(2, 3), card(2, 4)};
    g.turn = 0;
}

TEST(FishingScreenFlow, InitChecksTheCanvas) {
    Fixture f;
    struct Case {
        int w, h;
        bool ok;
    };
    // Each refused size is one pixel short in a single dimension, so the two limits are checked
    // separately; 1240 by 714 is the smallest size accepted. A successful init must also leave the
    // error text empty.
    for (const Case& c : {Case{1239, 720, false}, Case{1240, 713, false}, Case{1240, 714, true}}) {
        ui::FishingScreen s(f.context(c.w, c.h));
        std::string error;
        EXPECT_EQ(s.init(&error), c.ok) << c.w << "x" << c.h;
        EXPECT_EQ(error, c.ok ? "" : ui::lookupText("ui.fishing.error.res_1280"));
    }
    ui::MiniGameContext bare = f.context();
    bare.renderer = nullptr;
    ui::FishingScreen s(bare);
    std::string error;
    EXPECT_FALSE(s.init(&error));
    EXPECT_EQ(error, ui::lookupText("ui.fishing.error.no_renderer"));
}

TEST(FishingScreenFlow, RoundSeedsStepFromTheBaseSeedWithoutOverflow) {
    // Text that gives zero or a negative number falls back to base seed 5. The first value is the
    // largest signed 32-bit integer, so adding the step for round two goes beyond the signed
    // range; the unsigned base keeps that sum defined.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"2147483647", 2147483647u}, {"0", 5u}, {"-3", 5u}, {"12", 12u}};
    for (auto [value, base] : cases) {
        ScopedEnv seed("OV_FISH_SEED", std::string(value));
        Fixture f;
        auto s = f.started();
        EXPECT_EQ(s->baseSeed(), base) << value;
        EXPECT_EQ(s->game().deck, newGame(base, 0).deck) << value;
        // autoStep makes the moves without any clock and returns false once the round is over,
        // which leaves the screen in phase 1.
        while (s->autoStep()) {
        }
        ASSERT_EQ(s->phase(), 1);
        s->onEvent(ev(input::Confirm));  // "again" has the focus
        EXPECT_EQ(s->phase(), 0);
        EXPECT_EQ(s->round(), 2);
        // The second round must equal a fresh deal from base plus one step, card for card, which
        // shows that the seed does not depend on how round one was played.
        EXPECT_EQ(s->game().deck, newGame(base + ui::FishingScreen::kSeedStep, 0).deck) << value;
    }
}

TEST(FishingScreenInput, PadScriptWalksTheHandThenTheTable) {
    Fixture f;
    auto s = f.started();
    testing::internal::CaptureStdout();
    s->runPadScript("RRRRRxUD");
    const std::string out = testing::internal::GetCapturedStdout();
    // Eight characters give seven lines: the x is no command and prints nothing.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 7);
    // Four R steps bring the hand cursor from 0 to 4, and the fifth crosses to table card 0. The
    // hand cursor keeps its place while the table has the focus.
    EXPECT_NE(out.find("[fish-pad] R zone=1 hand=4/5 table=0/5 selH=-1 selT=-1\n"), std::string::npos) << out;
    const int first = s->game().table.front();
    EXPECT_NE(out.find("[fish-pad] U zone=1 hand=4/5 table=0/5 selH=-1 selT=" + std::to_string(first) + "\n"),
              std::string::npos)
        << out;
    // U selected the table card under the cursor and D cleared it again.
    EXPECT_EQ(s->selectedTable(), -1);
    // Left from the first hand card goes to the last table card and back.
    ui::FishingScreen& screen = *s;
    screen.moveCursor(1);  // table 1
    testing::internal::CaptureStdout();
    // From table card 1, the first L reaches table card 0 and the second returns to hand card 4.
    screen.runPadScript("LL");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(screen.zone(), ui::FishingScreen::kZoneHand);
    EXPECT_EQ(screen.handCursor(), 4);
    // Four steps go down to hand card 0; the fifth wraps to the last table card, closing the ring.
    for (int i = 0; i < 5; ++i) screen.moveCursor(-1);
    EXPECT_EQ(screen.zone(), ui::FishingScreen::kZoneTable);
    EXPECT_EQ(screen.tableCursor(), 4);
}

TEST(FishingScreenInput, CaptureFeedback) {
    Fixture f;
    auto s = f.clocked();
    const int five = card(0, 5), ten = card(2, 10), nine = card(1, 9);
    // No hand card fits a table card: 5 + 10 is 15, 9 + 10 is 19, and the king's 13 makes 18 or
    // 22.
    position(*s, {five, nine}, {ten, card(3, 13)});
    f.sounds.clear();
    s->onEvent(ev(input::Move, 0, 0, 0, -1));  // select the hand card under the cursor
    EXPECT_EQ(s->selectedHand(), five);
    // Cleared again so that a sound from the selection cannot be mistaken for one from Confirm.
    f.sounds.clear();
    // With a hand card but no table card chosen, Confirm asks for the missing half and stays
    // silent; it does not count as an illegal move.
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->message(), ui::lookupText("ui.fishing.tip.select_table"));
    EXPECT_TRUE(f.sounds.empty());
    const SDL_Rect t = ui::FishingScreen::tableCardRect(0, 2);
    s->onEvent(ev(input::Tap, t.x + 5, t.y + 5));
    EXPECT_EQ(s->selectedTable(), ten);
    f.sounds.clear();
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(f.sounds, std::vector<std::string>{"illegal"});
    EXPECT_EQ(s->message(), ui::trFormat("ui.fishing.tip.sum_not_14_detail", "5", "10", "15"));
    // The refused pair stays where it was.
    EXPECT_EQ(s->game().table.size(), 2u);
    // No pair makes 14: the hint proposes laying the lightest card.
    s->hint();
    EXPECT_EQ(s->selectedHand(), five);  // diamonds weigh least
    EXPECT_EQ(s->selectedTable(), -1);
    s->onEvent(ev(input::Enter));
    EXPECT_EQ(s->game().table.back(), five);
    EXPECT_EQ(s->game().turn, 1);
    EXPECT_EQ(s->aiDueAt(), f.now + 700);
}

TEST(FishingScreenInput, TapsToggleAndBackClearsThenLeaves) {
    Fixture f;
    auto s = f.started();
    const std::vector<int> hand = s->game().seats[0].hand;
    const SDL_Rect c = ui::FishingScreen::handCardRect(2, 5, false);
    s->onEvent(ev(input::Tap, c.x + 10, 600));
    EXPECT_EQ(s->selectedHand(), hand[2]);
    EXPECT_EQ(s->handCursor(), 2);
    // A selected card is drawn 14 pixels higher, from y 520 instead of 534. A tap at 522 therefore
    // hits only if the hit test uses the raised rectangle.
    s->onEvent(ev(input::Tap, c.x + 10, 522));  // the raised card, near its top
    EXPECT_EQ(s->selectedHand(), -1);
    s->onEvent(ev(input::Tap, c.x + 10, 600));
    s->onEvent(ev(input::Back));
    EXPECT_EQ(s->selectedHand(), -1);
    EXPECT_FALSE(s->done());
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->done());
    EXPECT_FALSE(s->won());
}

TEST(FishingScreenPacing, ComputerSeatsMoveWhenDueOnTheInjectedClock) {
    Fixture f;
    auto s = f.clocked();
    s->playSelected();  // nothing selected: a tip, no move
    EXPECT_EQ(s->game().turn, 0);
    s->hint();
    s->playSelected();  // lays the hinted hand card
    ASSERT_EQ(s->game().turn, 1);
    const std::uint32_t due = s->aiDueAt();
    EXPECT_EQ(due, f.now + 700);
    // One tick early nothing moves; at exactly the due time the seat plays, so the deadline is
    // inclusive.
    s->update(due - 1);
    EXPECT_EQ(s->game().turn, 1);
    f.now = due;
    s->update(due);
    EXPECT_EQ(s->game().turn, 2);
    EXPECT_EQ(s->aiDueAt(), due + 700);
    EXPECT_FALSE(s->message().empty());
    // The message goes when its time is up.
    s->update(due + 5000);
    EXPECT_EQ(s->game().turn, 0);
    // f.now still stands at due, so it is the time passed to update that expires the message.
    s->update(due + 20000);
    EXPECT_TRUE(s->message().empty());
}

TEST(FishingScreenAuto, WholeRoundInOneFrameReportedOnce) {
    for (bool hold : {false, true}) {
        ScopedEnv autoRun("OV_FISH_AUTO", std::string("1"));
        // With nullopt the variable is unset, and the screen closes itself after the report; with
        // "1" it stays open on the result.
        ScopedEnv keep("OV_FISH_AUTO_HOLD", hold ? std::optional<std::string>("1") : std::nullopt);
        Fixture f;
        auto s = f.started();
        testing::internal::CaptureStdout();
        s->update(1);
        // The second update must add no output, which the count of one newline below confirms.
        s->update(2);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(s->phase(), 1);
        EXPECT_EQ(out.rfind("[fish-auto] over ranking:", 0), 0u) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        EXPECT_NE(out.find(" deck=0 table="), std::string::npos);
        for (const Standing& st : s->game().standings)
            EXPECT_NE(out.find(ui::FishingScreen::seatStatsText(st)), std::string::npos);
        EXPECT_EQ(s->done(), !hold);
    }
}

TEST(FishingScreenAuto, LanguageTextIsNeverAFormat) {
    const std::string key = "ui.fishing.log.seat_stats";
    // This is a reference to the table the screens read, so the edit affects them too and has to
    // be undone at the end.
    ui::LanguageTable& table = ui::languageTable(ui::currentLanguage().c_str());
    const std::string saved = table[key];
    // Passed to printf as a format, these would fetch arguments that do not exist, and %n would
    // even write through one. Only the {p} marks may be replaced: {p0} gives seat 2 and {p4} gives
    // rank 3.
    table[key] = " %s%n%d {p0}/{p4}";
    Standing st;
    st.seat = 2;
    st.rank = 3;
    EXPECT_EQ(ui::FishingScreen::seatStatsText(st), " %s%n%d 2/3");
    {
        ScopedEnv autoRun("OV_FISH_AUTO", std::string("1"));
        Fixture f;
        auto s = f.started();
        testing::internal::CaptureStdout();
        s->update(1);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(" %s%n%d "), std::string::npos) << out;
    }
    // The checks above are EXPECTs, which carry on after a failure; an ASSERT would return early
    // and leave the altered text for later tests.
    table[key] = saved;
}

TEST(FishingScreenAuto, ARefusedMoveStopsTheRunWithOneLine) {
    ScopedEnv autoRun("OV_FISH_AUTO", std::string("1"));
    Fixture f;
    auto s = f.started();
    Game& g = s->gameForTests();
    g.seats[1].hand.clear();  // seat 1 to move with nothing to play
    g.turn = 1;
    testing::internal::CaptureStdout();
    s->update(1);
    s->update(2);
    const std::string out = testing::internal::GetCapturedStdout();
    // Comparing the whole output shows that the second update neither retries nor repeats the
    // line. Automatic play is switched off, but the screen stays open.
    EXPECT_EQ(out, "[fish-auto] stalled turn=1 phase=0\n");
    EXPECT_FALSE(s->autoPlay());
    EXPECT_FALSE(s->done());
}

TEST(FishingScreenFlow, AFailedDealKeepsTheScreenAsItWas) {
    Fixture f;
    const auto failing = [](std::uint32_t) -> Game { return dealFromDeck({1, 2, 3}, 0); };
    {
        ui::FishingScreen s(f.context());
        // Set before init, because init already deals the first round and hands the dealer's
        // message on as its error.
        s.setDealerForTests(failing);
        std::string error;
        EXPECT_FALSE(s.init(&error));
        EXPECT_EQ(error, "钓鱼：牌堆必须恰好 52 张，实际 3");
    }
    auto s = f.started();
    // The round must be finished first, since Confirm asks for a new deal only from the result
    // phase.
    while (s->autoStep()) {
    }
    ASSERT_EQ(s->phase(), 1);
    s->setDealerForTests(failing);
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->phase(), 1);
    EXPECT_EQ(s->round(), 1);
    EXPECT_EQ(s->message(), "钓鱼：牌堆必须恰好 52 张，实际 3");
}

TEST(FishingScreenLayout, CardGeometry) {
    const SDL_Rect one = ui::FishingScreen::tableCardRect(0, 1);
    // Integer division makes this 374 + 26 = 400.
    EXPECT_EQ(one.x, (835 - 86) / 2 + 26);
    EXPECT_EQ(one.y, 234);
    // Nine cards fill a row, so index 8 ends the first row and index 9 starts the second, 113
    // pixels lower. Alone there, it is centred like a single card.
    EXPECT_EQ(ui::FishingScreen::tableCardRect(8, 10).y, 178);
    EXPECT_EQ(ui::FishingScreen::tableCardRect(9, 10).y, 291);
    EXPECT_EQ(ui::FishingScreen::tableCardRect(9, 10).x, one.x);
    // A full deck needs six rows, and the step between them shrinks from 113 to 45 pixels.
    for (int row = 1; row < 6; ++row)
        EXPECT_EQ(
            ui::FishingScreen::tableCardRect(9 * row, 52).y - ui::FishingScreen::tableCardRect(9 * (row - 1), 52).y,
            45);
    const SDL_Rect h0 = ui::FishingScreen::handCardRect(0, 5, false);
    EXPECT_EQ(h0.x, 155);
    EXPECT_EQ(h0.y, 534);
    EXPECT_EQ(ui::FishingScreen::handCardRect(4, 5, true).y, 520);
    // Neighbouring hand cards are 116 pixels apart, so the fifth starts at 619; raising changes
    // only y.
    EXPECT_EQ(ui::FishingScreen::handCardRect(4, 5, true).x, 155 + 4 * 116);
}

}  // namespace fishing::screen_test
