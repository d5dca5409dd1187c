// The poker table under both variants: the match outcome each engine's code
// stands for, the carry switch, the raise control and focus, what leaving
// reports, the names on the plates and in the tip, the computer's pace, and
// an autoplay soak on the frame clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>

#include "games/cards/poker/poker_table_screen.h"
#include "games/cards/poker/showhand_screen.h"
#include "games/cards/poker/texas_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/card_text.h"
#include "support/input_events.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

// Named per file: the test sources are compiled in unity batches.
namespace poker::table_screen_test {

using testcards::card;
using testcards::cards;
using testutil::ev;
using testutil::ScopedEnv;
using ui::MatchOutcome;
using ui::PokerTableScreen;

using Fixture = testutil::CardScreenFixture<PokerTableScreen>;

// One variant of the table, with the test's ways into its hand.
struct Variant {
    const char* name;
    // Only constructs the screen. start() calls init on it, while the small-window test calls make
    // directly because there init has to fail.
    std::function<std::unique_ptr<PokerTableScreen>(const ui::MiniGameContext&)> make;
    // Ends the hand with seat `winner` paid and seat 0 holding `stack`.
    std::function<void(PokerTableScreen&, int stack, int winner)> endHand;
    // Seat 0's stack during the hand.
    std::function<void(PokerTableScreen&, int stack)> setStack;
    // Ends in a dot so that text() can append a bare suffix: "ui.texas." and "action.next" give
    // "ui.texas.action.next".
    const char* keyPrefix;
    SDL_Point nextButton;  // inside the result panel's next-hand button
};

// The cast is to a reference, so a helper handed the wrong variant's screen throws std::bad_cast
// instead of writing into another table type.
ui::ShowHandScreen& sh(PokerTableScreen& s) { return dynamic_cast<ui::ShowHandScreen&>(s); }
ui::TexasScreen& tx(PokerTableScreen& s) { return dynamic_cast<ui::TexasScreen&>(s); }

Variant showHandVariant() {
    return {"showHand",
            [](const ui::MiniGameContext& c) { return std::make_unique<ui::ShowHandScreen>(c); },
            [](PokerTableScreen& s, int stack, int winner) {
                // Writes the finished hand straight into the engine's table without playing it.
                // Only seat 0's stack is replaced and nothing is taken from the others, so the
                // chip total after endHand need not be 4000.
                showhand::Table& h = sh(s).handForTests();
                h.stacks[0] = stack;
                h.over = true;
                h.winner = winner;
                h.showdown = true;
                h.lastPot = 40;
                h.pot = 0;
            },
            [](PokerTableScreen& s, int stack) { sh(s).handForTests().stacks[0] = stack; },
            "ui.showhand.",
            {450, 420}};
}

Variant texasVariant() {
    return {"texas",
            [](const ui::MiniGameContext& c) { return std::make_unique<ui::TexasScreen>(c); },
            [](PokerTableScreen& s, int stack, int winner) {
                texas::Table& h = tx(s).handForTests();
                h.stacks[0] = stack;
                h.over = true;
                h.showdown = true;
                h.winner = winner;
                // Unused winner slots hold -1. A hand with one winner fills only the first.
                h.winners = {winner, -1, -1, -1};
                // Cleared before the winner's entry is set, so the payouts left from the deal
                // cannot add to the 30 that wonTotal states.
                h.payouts = {};
                h.payouts[static_cast<size_t>(winner)] = 30;
                h.wonTotal = 30;
            },
            [](PokerTableScreen& s, int stack) { tx(s).handForTests().stacks[0] = stack; },
            "ui.texas.",
            {760, 400}};
}

// Lets one test body check both variants, since their text keys differ only in the prefix.
std::string text(const Variant& v, const char* suffix) { return ui::lookupText(std::string(v.keyPrefix) + suffix); }

std::unique_ptr<PokerTableScreen> start(Fixture& f, const Variant& v, int seed = 7) {
    auto s = v.make(f.context(1280, 720, seed));
    // A failed init is reported with EXPECT, not ASSERT, because ASSERT macros need a function
    // that returns void. The screen is returned in either case.
    std::string error;
    EXPECT_TRUE(s->init(&error)) << error;
    return s;
}

bool played(const Fixture& f, const char* sound) {
    // Searches everything the fixture has recorded so far, so a caller that wants one row's sounds
    // needs a new fixture for that row.
    return std::find(f.sounds.begin(), f.sounds.end(), sound) != f.sounds.end();
}

// Switches of the table cleared, so the developer's shell cannot steer a test.
struct QuietSwitches {
    // Declare this before starting a screen and before any ScopedEnv that sets one of these
    // variables; constructed later, it would clear the value under test.
    ScopedEnv a{"OV_SH_AUTO", std::nullopt}, b{"OV_SH_AUTONEXT", std::nullopt}, c{"OV_SH_CARRY", std::nullopt},
        d{"OV_SH_AI_MS", std::nullopt}, e{"OV_TEXAS_AUTO", std::nullopt}, g{"OV_TEXAS_AUTONEXT", std::nullopt},
        h{"OV_TEXAS_CARRY", std::nullopt};
};

// Checks the limits of the match through both screens: an empty stack loses, 2001 wins and exactly
// 2000, half of four times 1000, plays on.
TEST(PokerTableOutcome, EachEngineCodeIsOneOutcome) {
    EXPECT_EQ(ui::matchOutcome(showhand::matchStatus(0)), MatchOutcome::Lost);
    EXPECT_EQ(ui::matchOutcome(texas::matchStatus(0)), MatchOutcome::Lost);
    QuietSwitches quiet;
    struct Row {
        Variant variant;
        int stack;
        MatchOutcome outcome;
    };
    const Row rows[] = {
        {showHandVariant(), 0, MatchOutcome::Lost},     {texasVariant(), 0, MatchOutcome::Lost},
        {showHandVariant(), 2001, MatchOutcome::Won},   {texasVariant(), 2001, MatchOutcome::Won},
        {showHandVariant(), 2000, MatchOutcome::GoesOn}, {texasVariant(), 2000, MatchOutcome::GoesOn},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.variant.name) + " " + std::to_string(row.stack));
        Fixture f(0, true);
        auto s = start(f, row.variant);
        // Seat 1 is paid in every row, so the outcome can only come from seat 0's stack and not
        // from who took the last hand.
        row.variant.endHand(*s, row.stack, 1);
        // endHand only changes the table. The screen reacts on its next frame, so this update has
        // to come before the checks on the panel, the sound and the labels.
        s->update(5000);
        ASSERT_TRUE(s->resultShown());
        EXPECT_EQ(s->outcome(), row.outcome);
        EXPECT_EQ(s->won(), row.outcome == MatchOutcome::Won);
        EXPECT_EQ(played(f, "winSoft"), row.outcome == MatchOutcome::Won);
        EXPECT_EQ(s->nextButtonLabel(),
                  text(row.variant, row.outcome == MatchOutcome::GoesOn ? "action.next" : "action.restart"));
        // Null for a match that goes on: this table has no match title for it, and the check below
        // is skipped.
        const char* title = row.outcome == MatchOutcome::Won    ? "result.match_win"
                            : row.outcome == MatchOutcome::Lost ? "result.match_lose"
                                                                : nullptr;
        if (title) {
            EXPECT_EQ(s->debugState(), text(row.variant, title));
        }
        // Next: a decided match starts again at 1000 each, a running one carries.
        s->onEvent(ev(input::Confirm));
        EXPECT_FALSE(s->over());
        // The running match keeps the 2000 that endHand wrote beside the other seats' untouched
        // stacks, which does not add up to 4000. A decided match is dealt afresh, so its total is
        // 4000 again.
        EXPECT_EQ(s->chipsInPlay() == 4000, row.outcome != MatchOutcome::GoesOn);
    }
}

TEST(PokerTableCarry, ReadsExactlyFourNumbers) {
    using Stacks = std::array<std::int32_t, 4>;
    struct Row {
        const char* text;
        // Empty means the whole text is refused; one bad field is enough, and no partial list
        // comes back.
        std::optional<Stacks> stacks;
    };
    // A well-formed number of zero or less is not an error but becomes 1000, so "0,-5,700,1" reads
    // as 1000, 1000, 700, 1. A missing or extra field, trailing letters, a space, a number too
    // large for the type and 1000001 each refuse the text.
    const Row rows[] = {
        {"1500,500,800,1200", Stacks{1500, 500, 800, 1200}},
        {"0,-5,700,1", Stacks{1000, 1000, 700, 1}},
        {"1500,500,800", std::nullopt},
        {"1500,500,800,1200,9", std::nullopt},
        {"1500,500,800,12x", std::nullopt},
        {"many,chips,to,me", std::nullopt},
        {"", std::nullopt},
        {"99999999999,500,800,1200", std::nullopt},
        {"1000001,500,800,1200", std::nullopt},
        {"1500, 500,800,1200", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(ui::parseCarry(row.text), row.stacks) << row.text;
    // std::getenv gives a null pointer for an unset variable, so null has to read as no carry.
    EXPECT_EQ(ui::parseCarry(nullptr), std::nullopt);
}

TEST(PokerTableCarry, AppliesToTheFirstMatchOnlyAndIgnoresBadValues) {
    QuietSwitches quiet;
    for (const auto& [variant, var] : {std::pair{showHandVariant(), "OV_SH_CARRY"}, std::pair{texasVariant(), "OV_TEXAS_CARRY"}}) {
        SCOPED_TRACE(variant.name);
        Fixture f(0, true);
        {
            // The numbers add up to 4100 on purpose: a carry of 4000 chips could not be told from
            // a fresh match by its total. The block ends this setting before the next one for the
            // same variable begins.
            ScopedEnv carry(var, "1500,500,800,1300");
            auto s = start(f, variant);
            EXPECT_TRUE(s->carryEnvUsed());
            EXPECT_EQ(s->chipsInPlay(), 4100);
            // A new match on the same screen. The carry has been used once, so it starts from 1000
            // each although the variable is still set.
            s->startHand(true);
            EXPECT_EQ(s->chipsInPlay(), 4000);
        }
        ScopedEnv carry(var, "1500,500,800");
        // A second screen has its own used flag, so it tries the variable again; three numbers are
        // refused and the match starts normally.
        auto s = start(f, variant);
        EXPECT_FALSE(s->carryEnvUsed());
        EXPECT_EQ(s->chipsInPlay(), 4000);
        ::setenv(var, "text", 1);
        s->startHand(true);
        EXPECT_FALSE(s->carryEnvUsed());
        EXPECT_EQ(s->chipsInPlay(), 4000);
        // Tried again at every new match until one applies.
        ::setenv(var, "700,-3,0,900", 1);
        s->startHand(true);
        EXPECT_TRUE(s->carryEnvUsed());
        // 700 and 900 are kept while -3 and 0 each become 1000: 700 + 1000 + 1000 + 900 = 3600.
        EXPECT_EQ(s->chipsInPlay(), 3600);
    }
}

// ShowHand: seat 0 shows the ace of spades and opens; Texas: the seat after
// the big blind raises to 100 and the player answers.
void showHandOpening(PokerTableScreen& s) {
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    // Cards 0 to 3 go one to each seat face down and cards 4 to 7 are the shown ones in seat
    // order, so index 4 is seat 0's shown card. Swapping, unlike assigning, keeps all 52 cards
    // distinct.
    std::swap(deck[4], deck[static_cast<size_t>(card("AS"))]);
    sh(s).handForTests() = showhand::dealFrom(deck, nullptr);
}

void texasRaisedTo100(PokerTableScreen& s) {
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    texas::Table& h = tx(s).handForTests();
    // With dealer 0 the blinds are seats 1 and 2, which makes seat 3 the first to act and seat 0
    // the next after its raise.
    h = texas::dealFrom(deck, nullptr, 0);
    // A failed ASSERT leaves only this helper, not the calling test. The caller's own check that
    // it is seat 0's turn stops the test in that case.
    ASSERT_TRUE(texas::act(h, 3, texas::kRaise, 100));
}

TEST(PokerTableRaise, StepsClampAndFallBack) {
    QuietSwitches quiet;
    struct Row {
        Variant variant;
        std::function<void(PokerTableScreen&)> setUp;
        // lo and hi bound the target on seat 0's turn, and step is one press of the control. base
        // is the amount shown while seat 0 may not act.
        int lo, hi, step, base;
    };
    // In the Texas row the raise from 20 to 100 added 80, so the next raise must reach at least
    // 100 + 80 = 180 and moves in steps of 80, up to the full stack of 1000.
    const Row rows[] = {
        {showHandVariant(), showHandOpening, 10, 990, 10, 10},
        {texasVariant(), texasRaisedTo100, 180, 1000, 80, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.variant.name);
        Fixture f(0, true);
        auto s = start(f, row.variant);
        row.setUp(*s);
        ASSERT_EQ(s->turn(), 0);
        EXPECT_EQ(s->shownRaiseTarget(), row.lo);
        // The first press counts from the shown minimum and not from zero: 180 becomes 260 in
        // Texas, 10 becomes 20 in ShowHand.
        s->adjustRaise(+1);
        EXPECT_EQ(s->raiseTarget(), row.lo + row.step);
        s->adjustRaise(+1);
        EXPECT_EQ(s->raiseTarget(), row.lo + 2 * row.step);
        // Five presses down from two steps above the minimum would pass it by three; the target
        // stops at lo.
        for (int i = 0; i < 5; ++i) s->adjustRaise(-1);
        EXPECT_EQ(s->raiseTarget(), row.lo);
        // More presses than either range needs. In Texas ten steps reach 980 and the eleventh
        // would give 1060, so the target ends at 1000, off the grid of steps that starts at 180.
        for (int i = 0; i < 200; ++i) s->adjustRaise(+1);
        EXPECT_EQ(s->raiseTarget(), row.hi);
        EXPECT_EQ(s->actionLabel(PokerTableScreen::kRaiseButton),
                  ui::trFormat(std::string(row.variant.keyPrefix) + "action.raise", std::to_string(row.hi)));
        s->adjustRaise(-1);
        // Stepping down subtracts from the clamped value, so Texas gives 1000 - 80 = 920 rather
        // than returning to 980.
        const int target = row.hi - row.step;
        // Focus and Confirm press the raise button at the chosen amount.
        for (int i = 0; i < 3; ++i) s->onEvent(ev(input::Move, 0, 0, 1));
        ASSERT_EQ(s->focus(), PokerTableScreen::kRaiseButton);
        s->onEvent(ev(input::Confirm));
        EXPECT_NE(s->turn(), 0);
        // The ShowHand ante of 10 was paid before the bet and is not part of the target: 1000 -
        // 980 - 10 leaves 10. The Texas target is the seat's whole bet, so 1000 - 920 leaves 80.
        EXPECT_EQ(s->stacks()[0], 1000 - target - (row.base == 10 ? 10 : 0));
        // The chosen amount is dropped after the action, so an old target cannot carry into the
        // next decision.
        EXPECT_EQ(s->raiseTarget(), 0);
        EXPECT_FALSE(s->legal(0).ok);
        // Seat 0 has no legal action now and therefore no minimum raise, so the control falls back
        // to the base amount.
        EXPECT_EQ(s->shownRaiseTarget(), row.base);
        EXPECT_EQ(s->actionLabel(PokerTableScreen::kRaiseButton),
                  ui::trFormat(std::string(row.variant.keyPrefix) + "action.raise", std::to_string(row.base)));
        // Focus wraps both ways.
        s->onEvent(ev(input::Move, 0, 0, 3));
        // Confirm left the focus on 3. Three more steps make 6, which wraps to 0, so the focus
        // runs from 0 to 5.
        EXPECT_EQ(s->focus(), 0);
        s->onEvent(ev(input::Move, 0, 0, -1));
        EXPECT_EQ(s->focus(), 5);
        s->onEvent(ev(input::Move, 0, 0, 1));
        EXPECT_EQ(s->focus(), 0);
    }
}

TEST(PokerTableLeave, MidHandAndFromTheResultPanel) {
    QuietSwitches quiet;
    struct Row {
        Variant variant;
        bool finished;
        int stack;
        bool won;
    };
    // The variants differ when the player leaves in the middle of a hand: ShowHand reports a win
    // if the stack is above 2000 at that moment, while Texas reports none even with 2500. Once the
    // hand is finished both go by the stack.
    const Row rows[] = {
        {showHandVariant(), false, 2001, true}, {showHandVariant(), false, 1500, false},
        {texasVariant(), false, 2500, false},   {showHandVariant(), true, 2500, true},
        {texasVariant(), true, 2500, true},     {texasVariant(), true, 1500, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.variant.name) + (row.finished ? " finished " : " mid-hand ") +
                     std::to_string(row.stack));
        Fixture f(0, true);
        auto s = start(f, row.variant);
        if (row.finished) {
            row.variant.endHand(*s, row.stack, 0);
            s->update(5000);
            ASSERT_TRUE(s->resultShown());
        } else {
            row.variant.setStack(*s, row.stack);
        }
        // One Back leaves the table in every row, whether a hand is running or the result panel is
        // open.
        s->onEvent(ev(input::Back));
        EXPECT_TRUE(s->done());
        EXPECT_EQ(s->won(), row.won);
    }
}

TEST(PokerTableNames, FoldWinsNameNoShortFlushes) {
    QuietSwitches quiet;
    Fixture f(0, true);
    auto s = start(f, showHandVariant());
    // Seat 2 holds two hearts; everyone else folds to it.
    std::vector<int> deck = cards("3C 4D 5H 6S 2C 7D 9H 10S");
    // Appends the cards not named above in id order, so the deck is a full set of 52 without
    // repeats.
    for (int id = 0; id < 52; ++id)
        if (std::find(deck.begin(), deck.end(), id) == deck.end()) deck.push_back(id);
    showhand::Table& h = sh(*s).handForTests();
    // The deal goes round the seats, so seat 2 receives the third and seventh cards, 5H and 9H.
    h = showhand::dealFrom(deck, nullptr);
    while (!h.over) {
        // Asked again on every turn, because seat 2 may check only when there is nothing to call.
        // A refused action ends the test through the ASSERT, so the loop cannot spin on the same
        // turn.
        const showhand::Legal l = showhand::legalActions(h, h.turn);
        ASSERT_TRUE(showhand::act(h, h.turn, h.turn == 2 ? (l.canCheck ? showhand::kCheck : showhand::kCall) : showhand::kFold, 0));
    }
    ASSERT_EQ(h.winner, 2);
    // The folds end the hand before a third card is dealt. Two cards of one suit could count as a
    // flush in the evaluator, which accepts partial hands, so the plate is checked for the name of
    // hand 0 instead.
    ASSERT_EQ(h.hands[2].size(), 2u);
    EXPECT_EQ(s->plate(2).handName, ui::lookupText("ui.showhand.hand.0"));
    EXPECT_TRUE(s->plate(0).handName.empty());  // folded
    EXPECT_TRUE(sh(*s).faceUp(1, 0));           // every card shows at the end
    EXPECT_EQ(s->tipText(), ui::trFormat("ui.showhand.tip.foldwin", s->seatName(2)));
}

TEST(PokerTableNames, SplitPotListsBothWinnersAndPaysTheOddChipFirst) {
    QuietSwitches quiet;
    Fixture f(0, true);
    auto s = start(f, texasVariant());
    // The board is a royal flush: whoever reaches the showdown shares it.
    std::vector<int> deck = cards("2C 3C 4C 5C 2D 3D 4D 5D AS KS QS JS 10S");
    for (int id = 0; id < 52; ++id)
        if (std::find(deck.begin(), deck.end(), id) == deck.end()) deck.push_back(id);
    texas::Table& h = tx(*s).handForTests();
    // The first eight cards are the four seats' hole cards and the next five form the board with
    // no card skipped between them, so the spades from ace to ten all land there.
    h = texas::dealFrom(deck, nullptr, 0);
    // 41 is odd so that the pot cannot be halved: seats 3, 0 and 1 put in 41 each and seat 2
    // leaves its blind of 20, which makes 123 + 20 = 143.
    ASSERT_TRUE(texas::act(h, 3, texas::kRaise, 41));
    ASSERT_TRUE(texas::act(h, 0, texas::kCall, 0));
    ASSERT_TRUE(texas::act(h, 1, texas::kCall, 0));
    ASSERT_TRUE(texas::act(h, 2, texas::kFold, 0));
    ASSERT_TRUE(texas::act(h, 1, texas::kFold, 0));  // first to act on the flop
    while (!h.over) ASSERT_TRUE(texas::act(h, h.turn, texas::kCheck, 0));
    ASSERT_TRUE(h.showdown);
    EXPECT_EQ(texas::pot(h), 143);
    // 143 split between two is 71 each with one chip over. That chip goes to seat 0, the first
    // winner in seat order.
    EXPECT_EQ(h.payouts[0], 72);
    EXPECT_EQ(h.payouts[3], 71);
    // The names are joined here with the Chinese enumeration comma, so this expectation needs a
    // language that lists them that way. The next test sets its language itself.
    EXPECT_EQ(s->tipText(), ui::trFormat("ui.texas.tip.showdown", s->seatName(0) + "\u3001" + s->seatName(3)));
    // A shared pot counts as a win for the player, even though seat 3 is paid as well.
    EXPECT_EQ(s->resultTitle(), ui::lookupText("ui.texas.result.win"));
    EXPECT_TRUE(s->plate(3).handNameGold);
    EXPECT_EQ(s->plate(3).handName, ui::lookupText("ui.texas.hand.8"));
}

// A shared pot names its sharers as the language lists them: in English
// with commas and "and", never the Chinese enumeration comma, the verb for
// several, and the player apart in the player's own form.
TEST(PokerTableNames, ASharedPotListsItsWinnersInTheLanguage) {
    QuietSwitches quiet;
    Fixture f(0, true);
    auto s = start(f, texasVariant());
    texas::Table& h = tx(*s).handForTests();
    // The tip is built from these flags and the winners list, so the hand need not be played. Each
    // case below replaces only the winners.
    h.over = h.showdown = true;
    struct Case {
        const char* language;
        std::array<int, 4> winners;
        const char* tip;
    };
    const Case cases[] = {
        {"en", {0, 3, -1, -1}, "Showdown: you split the pot with Left"},
        {"en", {1, 3, -1, -1}, "Showdown: Right and Left split the pot"},
        {"en", {1, 2, 3, -1}, "Showdown: Right, Across and Left split the pot"},
        {"en", {2, -1, -1, -1}, "Showdown: Across takes the pot"},
        {"zh", {0, 3, -1, -1}, "摊牌：你、上家赢下底池"},
        {"zh", {1, 2, 3, -1}, "摊牌：下家、对家、上家赢下底池"},
    };
    for (const Case& c : cases) {
        // The language changes after the screen was started, so the tip and the seat names have to
        // be looked up at each call and not kept from the start.
        const testutil::ScopedLanguage language(c.language);
        h.winners = c.winners;
        EXPECT_EQ(s->tipText(), c.tip) << c.language;
    }
}

TEST(PokerTableNames, BadgesStartAtTheButtonAndMoveOneSeatAHand) {
    QuietSwitches quiet;
    Fixture f(0, true);
    auto s = start(f, texasVariant());
    const std::string sb = ui::lookupText("ui.texas.badge.sb");
    const std::string bb = ui::lookupText("ui.texas.badge.bb");
    const std::string btn = ui::lookupText("ui.texas.badge.btn");
    // With four seats the two blinds and the button fall on three different seats, so no plate
    // carries two badges. For dealer 3 the small blind is seat 0, the big blind seat 1 and the
    // button seat 3.
    const auto expectBadges = [&](int dealer) {
        for (int seat = 0; seat < 4; ++seat) {
            std::string expected = s->seatName(seat);
            if (seat == (dealer + 1) % 4) expected += " " + sb;
            if (seat == (dealer + 2) % 4) expected += " " + bb;
            if (seat == dealer) expected += " " + btn;
            EXPECT_EQ(s->plate(seat).name, expected) << "dealer " << dealer << " seat " << seat;
        }
    };
    expectBadges(0);
    // Five hands go once past the last seat: the button returns to seat 0 on the fourth and stands
    // at seat 1 after the fifth.
    for (int hand = 1; hand <= 5; ++hand) {
        texas::Table& h = tx(*s).handForTests();
        while (!h.over) ASSERT_TRUE(texas::act(h, h.turn, texas::kFold, 0));
        // The time rises with each hand, as on a real clock, and the screen gets a frame to take
        // in the finished hand before the match continues.
        s->update(1000u * static_cast<unsigned>(hand));
        s->continueMatch();
        expectBadges(hand % 4);
    }
    s->onEvent(ev(input::Tap, 1000, 40));  // the restart button: a new match
    // The button stood at seat 1, so finding it at seat 0 shows that a new match resets it rather
    // than moving it on.
    expectBadges(0);
}

TEST(PokerTablePace, SwitchesSetTheComputerInterval) {
    QuietSwitches quiet;
    // A value past the int range saturates instead of wrapping.
    const std::pair<const char*, std::uint32_t> rows[] = {
        {nullptr, 420}, {"0", 420}, {"-5", 420}, {"fast", 420}, {"150", 150}, {"99999999999", 2147483647u}};
    // A null value stands for an unset variable. It is passed on as nullopt, since a std::string
    // must not be built from a null pointer.
    for (const auto& [value, ms] : rows) {
        ScopedEnv env("OV_SH_AI_MS", value ? std::optional<std::string>(value) : std::nullopt);
        Fixture f(0, true);
        EXPECT_EQ(ui::ShowHandScreen(f.context()).aiIntervalMs(), ms) << (value ? value : "unset");
    }
    const std::uint32_t first = ui::texasStepMs();
    // Picks a value that differs from the first reading, or an unchanged result would prove
    // nothing. The step is read once and later changes of the variable have no effect.
    ScopedEnv env("OV_TEXAS_STEP_MS", first == 7 ? "8" : "7");
    EXPECT_EQ(ui::texasStepMs(), first);
}

TEST(PokerTablePace, OneComputerActionPerIntervalFromTheDeal) {
    QuietSwitches quiet;
    Fixture f(0, true);
    auto s = start(f, texasVariant());
    // Sets the clock before the deal, because the first interval is counted from the time at which
    // startHand runs.
    s->clock().frame(10000);
    s->startHand(true);  // dealer 0: seats 3, then 0 act
    const std::uint32_t ms = s->aiIntervalMs();
    s->update(10000 + ms - 1);
    EXPECT_EQ(s->computerActions(), 0);
    s->update(10000 + ms);
    EXPECT_EQ(s->computerActions(), 1);
    // Four more intervals pass without an action: after seat 3 it is the player's turn, and
    // waiting does not play for the player.
    s->update(10000 + 5 * ms);  // the player's turn: nothing moves
    EXPECT_EQ(s->computerActions(), 1);
    EXPECT_EQ(s->turn(), 0);
    EXPECT_EQ(s->debugState(), ui::lookupText("ui.texas.tip.your"));
}

// A computer move the engine refuses: the seat checks when that is free, else
// folds, with one line on standard error, and the table moves on.
template <class Screen>
struct Refusing : Screen {
    using Screen::Screen;
    // Gives the same refused action on each call, so any computer turn of such a screen has to
    // take the fallback.
    ui::PokerMove decide() override { return ui::PokerMove{true, 9, 0}; }
};

TEST(PokerTablePace, RefusedComputerMoveChecksOrFolds) {
    QuietSwitches quiet;
    Fixture f(0, true);
    Refusing<ui::ShowHandScreen> stud(f.context(1280, 720, 5));
    Refusing<ui::TexasScreen> holdem(f.context(1280, 720, 5));
    ASSERT_TRUE(stud.init(nullptr));
    ASSERT_TRUE(holdem.init(nullptr));
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    std::swap(deck[5], deck[static_cast<size_t>(card("AS"))]);  // seat 1 shows the ace and opens
    stud.handForTests() = showhand::dealFrom(deck, nullptr);
    // Restores the plain order, because the swap made for the ShowHand deck is still in place.
    std::iota(deck.begin(), deck.end(), 0);
    holdem.handForTests() = texas::dealFrom(deck, nullptr, 0);  // seat 3 faces the big blind
    struct Row {
        PokerTableScreen& screen;
        int seat;
        std::string lastLog;
        bool folded;
    };
    // The ShowHand opener has nothing to call and checks. Seat 3 in Texas would have to pay the
    // big blind, so its fallback is to fold.
    const Row rows[] = {{stud, 1, "ui.showhand.log.check", false}, {holdem, 3, "ui.texas.log.fold", true}};
    for (const Row& row : rows) {
        PokerTableScreen& s = row.screen;
        ASSERT_EQ(s.turn(), row.seat);
        // Capturing starts right before the one update and ends right after it, so the line count
        // covers that step alone.
        testing::internal::CaptureStderr();
        s.update(100000);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(s.refusedSteps(), 1);
        // The fallback counts as the seat's action. Although the time jumps far past one interval,
        // the update makes a single move and does not catch up.
        EXPECT_EQ(s.computerActions(), 1);
        EXPECT_NE(s.turn(), row.seat);
        if (&s == &stud) {
            EXPECT_EQ(stud.hand().log.back().key, row.lastLog);
            EXPECT_EQ(stud.hand().folded[1], row.folded);
        } else {
            EXPECT_EQ(holdem.hand().log.back().key, row.lastLog);
            EXPECT_EQ(holdem.hand().folded[3], row.folded);
        }
    }
}

// Autoplay over many hands on a fake clock: every hand ends, chips stay
// conserved (a broke seat comes back with 1000), the computer is never
// refused, and two computer actions are at least one interval apart.
void soak(const Variant& v, const char* autoVar, const char* nextVar, int hands) {
    ScopedEnv autoPlay(autoVar, "1");
    ScopedEnv autoNext(nextVar, "");
    Fixture f(0, true);
    for (int seed = 1; seed <= 2; ++seed) {
        SCOPED_TRACE(std::string(v.name) + " seed " + std::to_string(seed));
        auto s = start(f, v, seed * 31);
        ASSERT_TRUE(s->autoPlay());
        ASSERT_TRUE(s->autoNext());
        const std::uint32_t ms = s->aiIntervalMs();
        std::uint32_t tick = 1000;
        // The clock is set first so that the new match is dealt at this tick and the first
        // interval counts from it.
        s->clock().frame(tick);
        s->startHand(true);
        int expected = 4000;
        std::optional<std::uint32_t> lastAction;
        int actionsThisHand = 0;
        while (s->handsDealt() < hands) {
            // Frames are much shorter than an interval, so an early action would be seen: at the
            // ShowHand default of 420 an action can come at the earliest every 420 / 35 = 12
            // frames.
            tick += 35;
            // These values are taken before the update, which may act or deal the next hand. The
            // carried stacks are copied because the new total is worked out from them.
            const int dealt = s->handsDealt();
            const int actions = s->computerActions();
            std::array<std::int32_t, 4> carried = s->carried();
            s->update(tick);
            ASSERT_LE(s->computerActions() - actions, 1);
            if (s->computerActions() != actions) {
                if (lastAction) {
                    // lastAction is not cleared between hands, so the gap is also checked from the
                    // last action of one hand to the first of the next.
                    ASSERT_GE(tick - *lastAction, ms);
                }
                lastAction = tick;
                ASSERT_LT(++actionsThisHand, 400) << "a hand that never ends";
            }
            if (s->handsDealt() != dealt) {
                expected = 0;
                // Each broke seat adds 1000 new chips, so the total can grow during a match: 1900,
                // 2100, 0 and 0 carry on as 6000.
                for (std::int32_t c : carried) expected += c > 0 ? c : 1000;
                actionsThisHand = 0;
            }
            ASSERT_EQ(s->chipsInPlay(), expected);
            if (s->resultShown() && s->outcome() != MatchOutcome::GoesOn) {
                // Automatic dealing stops at a decided match, so the loop has to start the new one
                // itself or no further hand would be dealt.
                s->continueMatch();  // the player picks a new match
                expected = 4000;
                ASSERT_EQ(s->chipsInPlay(), expected);
            }
        }
        EXPECT_EQ(s->refusedSteps(), 0);
    }
}

int soakHands() {
    // The pointer is tested before a string is built from it, since it is null when the variable
    // is unset. Any value other than "deep" gives the short run.
    const char* depth = std::getenv("ORINVALE_SOAK");
    return depth && std::string(depth) == "deep" ? 600 : 40;
}

TEST(PokerTableSoak, ShowHandAutoplay) {
    // Cleared before soak sets its two switches; in the other order the autoplay settings would be
    // lost.
    QuietSwitches quiet;
    soak(showHandVariant(), "OV_SH_AUTO", "OV_SH_AUTONEXT", soakHands());
}

TEST(PokerTableSoak, TexasAutoplay) {
    QuietSwitches quiet;
    soak(texasVariant(), "OV_TEXAS_AUTO", "OV_TEXAS_AUTONEXT", soakHands());
}

TEST(PokerTableScreen, RefusesSmallWindowsAndDrawsEveryState) {
    QuietSwitches quiet;
    for (const Variant& v : {showHandVariant(), texasVariant()}) {
        SCOPED_TRACE(v.name);
        Fixture f(0, true);
        // The size is refused by init and not by the constructor. start() is not used here because
        // it expects init to succeed.
        auto small = v.make(f.context(1000, 700));
        std::string error;
        EXPECT_FALSE(small->init(&error));
        EXPECT_EQ(error, text(v, "error.res_1280"));
        auto s = start(f, v);
        // The render calls carry no expectation of their own; they run the drawing code for a live
        // hand, the open rules and the result panel.
        s->render(f.canvas.renderer, f.text, 1280, 720);
        s->onEvent(ev(input::Tap, 850, 40));
        EXPECT_TRUE(s->rulesOpen());
        s->render(f.canvas.renderer, f.text, 1280, 720);
        s->onEvent(ev(input::Confirm));
        EXPECT_FALSE(s->rulesOpen());
        // 1200 is neither 0 nor above 2000, so the match goes on and the button deals the next
        // hand.
        v.endHand(*s, 1200, 1);
        s->update(9000);
        s->render(f.canvas.renderer, f.text, 1280, 720);
        s->onEvent(ev(input::Tap, v.nextButton.x, v.nextButton.y));  // next hand
        EXPECT_FALSE(s->over());
        EXPECT_FALSE(s->done());
    }
}

// The hold'em result panel leaves the board and every seat's cards in view,
// undimmed, so the winning hand can be checked against them.
TEST(PokerTableScreen, TexasResultPanelLeavesTheBoardAndTheHandsInView) {
    QuietSwitches quiet;
    Fixture f(0, true);
    auto s = start(f, texasVariant());
    // The loop uses the board's current size as the next card id, so an empty board becomes 0, 1,
    // 2, 3, 4. Which cards they are does not matter, because only the rectangles are compared.
    texas::Table& h = tx(*s).handForTests();
    while (h.board.size() < 5) h.board.push_back(static_cast<int>(h.board.size()));
    texasVariant().endHand(*s, 1200, 1);
    s->update(9000);
    ASSERT_TRUE(s->resultShown());
    const ui::PokerResultLayout& panel = s->resultLayout();
    EXPECT_FALSE(panel.dim);
    // SDL_IntersectRect needs somewhere to write the common area; only its return value is used
    // here.
    SDL_Rect overlap;
    for (int i = 0; i < 5; ++i) {
        const SDL_Rect slot = ui::TexasScreen::boardSlot(i);
        EXPECT_FALSE(SDL_IntersectRect(&panel.panel, &slot, &overlap)) << "board card " << i;
    }
    for (int seat = 0; seat < 4; ++seat)
        for (const SDL_Rect& card : tx(*s).cardRects(seat))
            EXPECT_FALSE(SDL_IntersectRect(&panel.panel, &card, &overlap)) << "seat " << seat;
    // Its buttons answer where they are drawn.
    s->onEvent(ev(input::Tap, panel.exit.x + 5, panel.exit.y + 5));
    // The tap point is taken from the layout itself, so the test follows the exit button if the
    // panel moves.
    EXPECT_TRUE(s->done());
}

}  // namespace poker::table_screen_test
