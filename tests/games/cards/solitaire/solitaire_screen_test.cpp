/*
 * Drives the FreeCell and Klondike screens with input events and update times, then reads back the
 * game, the phase and the flags they expose. The seed and size tests work on new deals or bare
 * init calls; the others place a small or nearly finished position with setGameForTests. Tests of
 * timing take the fixture's clock as their start and pass later times to update, so delays are
 * checked to the millisecond without waiting. Taps use fixed window coordinates or the rectangle
 * the screen reports for a card.
 */
#include <gtest/gtest.h>

#include "support/single_deck.h"

#include "games/cards/solitaire/freecell_screen.h"
#include "games/cards/solitaire/klondike_screen.h"
#include "services/i18n.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"

namespace {

using testutil::ev;

// Deal k is seeded with base + k * 7919 modulo 2^32: 5 + 7919 = 7924, and three steps add 23757.
// The third case passes 2147483647, the largest signed 32-bit value, and the last wraps round to
// exactly 0.
TEST(SolitaireSeeds, DealSeedsRunInUnsignedArithmetic) {
    struct Case {
        std::uint32_t base;
        int k;
        std::uint32_t seed;
    } cases[] = {
        {5, 0, 5},
        {5, 1, 7924},
        {2147483000u, 3, 2147483000u + 23757u},
        {0u - 7919u, 1, 1},  // a sum of 0 deals from seed 1
    };
    for (const Case& c : cases) EXPECT_EQ(ui::FreeCellScreen::dealSeed(c.base, c.k), c.seed) << c.base << "+" << c.k;
}

// The base lies 647 below the largest signed 32-bit value, so the first restart already crosses
// it. Both screens must follow the same seed sequence.
TEST(SolitaireSeeds, RestartDealsTheNextSeedAndNeverRepeats) {
    testutil::CardScreenFixture<ui::FreeCellScreen> f(2147483000, true);
    auto fc = f.started();
    testutil::CardScreenFixture<ui::KlondikeScreen> k(2147483000, true);
    auto kl = k.started();
    for (int deal = 1; deal <= 3; ++deal) {
        // Copies, not references, since the restart replaces the game they are compared with.
        const auto before = fc->game().columns;
        const auto stockBefore = kl->game().stock;
        fc->onEvent(ev(input::EventKind::Tap, 1000, 40));
        kl->onEvent(ev(input::EventKind::Tap, 1000, 40));
        EXPECT_NE(fc->game().columns, before);
        EXPECT_NE(kl->game().stock, stockBefore);
        // Comparing with a game dealt from the expected seed pins down which deal came, not merely
        // that the cards changed.
        EXPECT_EQ(fc->game().columns, freecell::newGame(ui::FreeCellScreen::dealSeed(2147483000u, deal)).columns);
        EXPECT_EQ(kl->game().stock, klondike::newGame(ui::FreeCellScreen::dealSeed(2147483000u, deal)).stock);
    }
}

// The smallest window accepted is 1240 by 714; the first two cases miss it by one pixel, in width
// and then in height.
TEST(SolitaireScreens, WindowSizes) {
    testutil::CardScreenFixture<ui::FreeCellScreen> f(3, true);
    testutil::CardScreenFixture<ui::KlondikeScreen> k(3, true);
    struct Case {
        int w, h;
        bool ok;
    } cases[] = {{1239, 720, false}, {1280, 713, false}, {1240, 714, true}};
    for (const Case& c : cases) {
        std::string e1, e2;
        // The screens are built here on a context of the case's size, because the result of init
        // itself is being checked.
        ui::FreeCellScreen fc(f.context(c.w, c.h));
        ui::KlondikeScreen kl(k.context(c.w, c.h));
        EXPECT_EQ(fc.init(&e1), c.ok) << c.w << "x" << c.h;
        EXPECT_EQ(kl.init(&e2), c.ok) << c.w << "x" << c.h;
        if (!c.ok) {
            EXPECT_EQ(e1, ui::tr("ui.freecell.error.res_1280"));
            EXPECT_EQ(e2, ui::tr("ui.klondike.error.res_1280"));
        }
    }
}

// The last card of a column is the exposed one, so both aces are free from the start, one on a
// nine and one alone. Checks at 89 and 179 ms show that neither goes early.
TEST(FreeCellScreen, ExposedAcesGoHomeNinetyMsApartUncounted) {
    testutil::ClockedScreenFixture<ui::FreeCellScreen> f;
    auto s = f.clocked();
    freecell::State st = freecell::layout({});
    st.columns[0] = {testutil::cardOf(2, 9), testutil::cardOf(0, 1)};
    st.columns[5] = {testutil::cardOf(3, 1)};
    st.columns[6] = {testutil::cardOf(1, 13)};
    s->setGameForTests(st);
    const std::uint32_t t0 = f.now;
    s->update(t0 + 89);
    EXPECT_TRUE(s->game().foundations[0].empty());
    // continuous() stays true while an automatic step is still to come and turns false once the
    // chain has ended.
    EXPECT_TRUE(s->continuous());
    s->update(t0 + 90);
    EXPECT_EQ(s->game().foundations[0], std::vector<int>{testutil::cardOf(0, 1)});
    s->update(t0 + 179);
    EXPECT_TRUE(s->game().foundations[1].empty());
    s->update(t0 + 180);
    // The ace of suit 3 lands on foundation 1: here the piles fill in order of arrival, not by
    // suit number.
    EXPECT_EQ(s->game().foundations[1], std::vector<int>{testutil::cardOf(3, 1)});
    s->update(t0 + 270);  // nothing else is safe: the chain stops
    EXPECT_FALSE(s->continuous());
    // Cards that go home by themselves do not count as the player's moves.
    EXPECT_EQ(s->game().moves, 0);
}

// Each suit is complete up to the queen and its king lies alone in a column, so four automatic
// steps win the game.
TEST(FreeCellScreen, WinAnimationPanelRedealAndStickyWin) {
    testutil::ClockedScreenFixture<ui::FreeCellScreen> f;
    auto s = f.clocked();
    freecell::State st = freecell::layout({});
    for (int k = 0; k < 4; ++k) st.foundations[static_cast<std::size_t>(k)] = testutil::suitUpTo(k, 12);
    for (int k = 0; k < 4; ++k) st.columns[static_cast<std::size_t>(k)] = {testutil::cardOf(k, 13)};
    s->setGameForTests(st);
    std::uint32_t t = f.now;
    // t is advanced before each update and so ends at the time of the winning step, from which the
    // later times are counted.
    for (int i = 0; i < 4; ++i) s->update(t += 90);
    ASSERT_EQ(s->phase(), 1);
    EXPECT_TRUE(s->won());
    EXPECT_EQ(s->flyingCards().size(), 52u);
    EXPECT_EQ(s->animationEnd(), t + 33130);
    // Input is ignored until the panel shows, the exit included.
    s->onEvent(ev(input::EventKind::Back));
    s->onEvent(ev(input::EventKind::Tap, 1150, 40));
    EXPECT_FALSE(s->done());
    s->update(t + 33129);
    EXPECT_FALSE(s->resultShown());
    s->update(t + 33130);
    ASSERT_TRUE(s->resultShown());
    const int deals = s->dealCount();
    // The panel appears 33130 ms after the win, and the new deal follows 2400 ms after the panel,
    // not after the win.
    s->update(t + 33130 + 2399);
    EXPECT_EQ(s->dealCount(), deals);
    s->update(t + 33130 + 2400);
    EXPECT_EQ(s->dealCount(), deals + 1);
    EXPECT_EQ(s->phase(), 0);
    s->onEvent(ev(input::EventKind::Back));
    EXPECT_TRUE(s->done());
    // The screen still reports a win although a new, unfinished game is on the table.
    EXPECT_TRUE(s->won());
}

TEST(KlondikeScreen, CollectButtonOneCardEvery90MsOnlyExitAnswersStickyWin) {
    testutil::ClockedScreenFixture<ui::KlondikeScreen> f;
    auto s = f.clocked();
    klondike::State st;
    // Foundations reach the jack, and each column is a king with its queen on top, all face up.
    for (int k = 0; k < 4; ++k) st.foundations[static_cast<std::size_t>(k)] = testutil::suitUpTo(k, 11);
    for (int k = 0; k < 4; ++k) st.columns[static_cast<std::size_t>(k)] = {{testutil::cardOf(k, 13), testutil::cardOf(k, 12)}, 0};
    // The queen of suit 0 starts in the stock instead of on its king. That single stock card must
    // hold back the offer; with the queen back in its column the offer appears.
    st.stock = {testutil::cardOf(0, 12)};
    st.columns[0].cards.pop_back();
    s->setGameForTests(st);
    EXPECT_FALSE(s->canOfferCollect());  // a card in the stock
    st.stock.clear();
    st.columns[0].cards.push_back(testutil::cardOf(0, 12));
    s->setGameForTests(st);
    ASSERT_TRUE(s->canOfferCollect());
    s->onEvent(ev(input::EventKind::Tap, 250, 180));  // the stock slot is the button
    ASSERT_TRUE(s->collecting());
    // Only the exit answers while collecting.
    s->onEvent(ev(input::EventKind::Back));
    // The same point restarts the game in the seed test, but must not interrupt the collecting.
    s->onEvent(ev(input::EventKind::Tap, 1000, 40));
    EXPECT_FALSE(s->done());
    std::uint32_t t = f.now;
    s->update(t + 89);
    EXPECT_EQ(s->game().foundations[0].size(), 11u);
    for (int i = 1; i <= 4; ++i) {
        // Step i raises foundation i - 1 from 11 to 12 cards, so all four queens go up before the
        // first king.
        s->update(t += 90);
        EXPECT_EQ(s->game().foundations[static_cast<std::size_t>(i - 1)].size(), 12u) << "queens first";
    }
    for (int i = 0; i < 4; ++i) s->update(t += 90);
    ASSERT_EQ(s->phase(), 1);
    EXPECT_TRUE(s->won());
    const std::uint32_t winAt = f.now;
    const int deals = s->dealCount();
    // The new deal comes 2400 ms after the clock value read at the win, with no long card flight
    // before it as in FreeCell.
    s->update(winAt + 2399);
    EXPECT_EQ(s->dealCount(), deals);
    s->update(winAt + 2400);
    EXPECT_EQ(s->dealCount(), deals + 1);
    s->onEvent(ev(input::EventKind::Back));
    EXPECT_TRUE(s->done());
    EXPECT_TRUE(s->won());
}

TEST(KlondikeScreen, TapsSelectMoveAndDeselect) {
    testutil::ClockedScreenFixture<ui::KlondikeScreen> f;
    auto s = f.clocked();
    klondike::State st;
    // The number after the cards counts those face down at the start of the column, so the 9 is
    // hidden under the 8.
    st.columns[0] = {{testutil::cardOf(1, 9), testutil::cardOf(3, 8)}, 1};
    st.columns[1] = {{testutil::cardOf(0, 9)}, 0};
    st.columns[2] = {{testutil::cardOf(2, 4)}, 0};
    st.waste = {testutil::cardOf(2, 5)};
    s->setGameForTests(st);
    // Waste twice: select, then deselect.
    s->onEvent(ev(input::EventKind::Tap, 380, 180));
    EXPECT_EQ(s->game().selKind, klondike::pile::Waste);
    s->onEvent(ev(input::EventKind::Tap, 380, 180));
    EXPECT_EQ(s->game().selKind, klondike::pile::None);
    // A black 8 onto the red 9 of column 1 uncovers column 0's red 9.
    const SDL_Rect eight = s->cardRect(0, 1);
    s->onEvent(ev(input::EventKind::Tap, eight.x + 10, eight.y + 10));
    const SDL_Rect nine = s->cardRect(1, 0);
    s->onEvent(ev(input::EventKind::Tap, nine.x + 10, nine.y + 10));
    EXPECT_EQ(s->game().columns[1].cards.size(), 2u);
    EXPECT_EQ(s->game().columns[0].faceDown, 0);
    // An illegal target card becomes the new selection.
    const SDL_Rect four = s->cardRect(2, 0);
    // A 9 cannot go onto a 4, so the second tap selects column 2 instead of moving anything.
    s->onEvent(ev(input::EventKind::Tap, s->cardRect(0, 0).x + 10, s->cardRect(0, 0).y + 10));
    s->onEvent(ev(input::EventKind::Tap, four.x + 10, four.y + 10));
    EXPECT_EQ(s->game().selIndex, 2);
    // Cursor wraps both ways.
    s->onEvent(ev(input::EventKind::Move, 0, 0, -1));
    // One step back gives 12 and one forward gives 0 again, so the cursor runs over 13 places.
    EXPECT_EQ(s->cursor(), 12);
    s->onEvent(ev(input::EventKind::Move, 0, 0, 1));
    EXPECT_EQ(s->cursor(), 0);
}

}  // namespace
