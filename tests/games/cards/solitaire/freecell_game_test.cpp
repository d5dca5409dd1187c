/*
 * These tests drive the FreeCell rules on plain State values, with no screen. Positions are mostly
 * set up by hand on an empty layout, put through a query or a move, and compared field by field.
 * canMove, foundationFor, isSafeToAutoMove and canAutoComplete answer questions about a position,
 * while move and autoToFoundation change it. Columns list their cards from the bottom up, so the
 * back of a column is the card free to be played.
 */
#include "games/cards/solitaire/freecell_game.h"

#include <gtest/gtest.h>

#include "support/single_deck.h"

#include <numeric>

#include "games/cards/card_utils.h"

namespace freecell {
namespace {

// Laying out an empty deck gives bare columns, open cells and a move count of zero, which the
// tests below fill in by hand.
State emptyState() { return layout({}); }

// With card ids equal to deck positions, column c must hold c, c + 8, c + 16 and so on; column 3,
// for example, ends with 6 * 8 + 3 = 51. As 52 = 6 * 8 + 4, the first four columns get a seventh
// card.
TEST(FreeCellDeal, DeckGoesToColumnIModEight) {
    std::vector<CardId> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    const State s = layout(deck);
    for (int c = 0; c < kColumns; ++c) {
        const auto& col = s.columns[static_cast<std::size_t>(c)];
        ASSERT_EQ(col.size(), c < 4 ? 7u : 6u);
        for (std::size_t j = 0; j < col.size(); ++j) EXPECT_EQ(col[j], static_cast<int>(j * 8 + c));
    }
    EXPECT_EQ(newGame(77).columns, newGame(77).columns);
    // Game numbers 0 and 1 give the same deal.
    EXPECT_EQ(newGame(0).columns, newGame(1).columns);
    EXPECT_EQ(cardsOnTable(s), 52);
}

TEST(FreeCellMoves, CanMoveTable) {
    // A 13-card alternating run king..ace on column 0, all cells full, no
    // other column empty.
    State base = emptyState();
    // Index 0 is the king and index 12 the ace. Even values take suit 0 and odd ones suit 2, so
    // the colours alternate. Some of these cards turn up again in other columns; the position is
    // no real deal, and canMove looks just at the cards involved.
    for (int v = 13; v >= 1; --v) base.columns[0].push_back(testutil::cardOf(v % 2 == 0 ? 0 : 2, v));
    base.freeCells = {testutil::cardOf(1, 5), testutil::cardOf(1, 6), testutil::cardOf(1, 7), testutil::cardOf(3, 9)};
    for (int c = 1; c < 7; ++c) base.columns[static_cast<std::size_t>(c)] = {testutil::cardOf(3, 3 + c)};
    // This pile is started with suit 3, which shows that a foundation's index does not fix its
    // suit.
    base.foundations[0] = testutil::suitUpTo(3, 2);
    base.columns[4] = {testutil::cardOf(0, 7)};
    // Column 5 holds a repeated colour, column 6 a gap.
    base.columns[5] = {testutil::cardOf(1, 10), testutil::cardOf(2, 9), testutil::cardOf(3, 8)};
    base.columns[6] = {testutil::cardOf(0, 12), testutil::cardOf(2, 10), testutil::cardOf(0, 8)};  // a gap: 10 then 8
    // The second number in a column reference is the index of the first card lifted, and
    // everything above it comes along: col(0, 11) lifts the two and the ace. For a target column
    // the tests pass 0. The first row moves 13 cards with no free cell, so the length of a run is
    // not limited by open cells.
    struct Case {
        const char* name;
        PileRef from, to;
        bool ok;
    } cases[] = {
        {"13-card run onto the empty column", PileRef::col(0, 0), PileRef::col(7, 0), true},
        {"repeated colour refused whole", PileRef::col(5, 1), PileRef::col(7, 0), false},
        {"a gap refused whole", PileRef::col(6, 1), PileRef::col(7, 0), false},
        {"two cards to a foundation", PileRef::col(0, 11), PileRef::foundation(1), false},
        {"an ace to any empty foundation", PileRef::col(0, 12), PileRef::foundation(3), true},
        {"an ace onto a started foundation", PileRef::col(0, 12), PileRef::foundation(0), false},
        {"nothing leaves a foundation", PileRef::foundation(0), PileRef::col(7, 0), false},
        {"the same pile", PileRef::col(0, 12), PileRef::col(0, 0), false},
        {"a cell card onto its own cell", PileRef::cell(0), PileRef::cell(0), false},
        {"onto a full cell", PileRef::col(1, 0), PileRef::cell(2), false},
        {"a single card onto a one-higher other colour", PileRef::cell(0), PileRef::col(3, 0), true},
        {"same colour refused", PileRef::cell(1), PileRef::col(4, 0), false},
        {"a column outside 0..7", PileRef::col(8, 0), PileRef::col(7, 0), false},
        {"an invalid reference", PileRef{}, PileRef::col(7, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(canMove(base, c.from, c.to), c.ok) << c.name;

    // An open cell, marked by -1, still takes one card at a time: index 11 would bring two cards,
    // index 12 just the ace.
    State open = base;
    open.freeCells[1] = -1;
    EXPECT_FALSE(canMove(open, PileRef::col(0, 11), PileRef::cell(1)));
    EXPECT_TRUE(canMove(open, PileRef::col(0, 12), PileRef::cell(1)));

    State s = base;
    ASSERT_TRUE(move(s, PileRef::col(0, 0), PileRef::col(7, 0), true));
    EXPECT_EQ(s.columns[7].size(), 13u);
    EXPECT_TRUE(s.columns[0].empty());
    EXPECT_EQ(s.moves, 1);
    const State before = s;
    // Column 0 is empty by now, so the target would accept a run; the two black cards, 9 and 8,
    // are what gets this refused. A refused move must leave both the columns and the count alone.
    EXPECT_FALSE(move(s, PileRef::col(5, 1), PileRef::col(0, 0), true));
    EXPECT_EQ(s.columns, before.columns);
    EXPECT_EQ(s.moves, 1);
}

// An ace gets the lowest empty pile, here 1 since 0 is taken. Other cards need the pile of their
// own suit one value below, and -1 means there is none.
TEST(FreeCellMoves, FoundationForPicksLowestAndWinSetsBothFlags) {
    State s = emptyState();
    s.foundations[0] = testutil::suitUpTo(0, 3);
    EXPECT_EQ(foundationFor(s, testutil::cardOf(2, 1)), 1);
    EXPECT_EQ(foundationFor(s, testutil::cardOf(0, 4)), 0);
    EXPECT_EQ(foundationFor(s, testutil::cardOf(1, 4)), -1);

    for (int k = 0; k < 4; ++k) s.foundations[static_cast<std::size_t>(k)] = testutil::suitUpTo(k, k == 3 ? 12 : 13);
    s.columns[2] = {testutil::cardOf(3, 13)};
    // The last king completes the fourth pile. With false as the last argument the move is carried
    // out but not counted, so the count stays at 0.
    ASSERT_TRUE(move(s, PileRef::col(2, 0), PileRef::foundation(3), false));
    EXPECT_TRUE(s.won);
    EXPECT_TRUE(s.over);
    EXPECT_EQ(s.moves, 0);
}

// From three upwards, a card is safe once both suits of the other colour have reached the value
// below it, since no lower card of that colour could then still need it as a resting place. For
// the black 4 both red piles must hold at least 3.
TEST(FreeCellAuto, SafetyRule) {
    State s = emptyState();
    s.foundations[0] = testutil::suitUpTo(0, 3);  // hearts to 3
    s.foundations[1] = testutil::suitUpTo(1, 2);  // the other red suit only to 2
    s.foundations[2] = testutil::suitUpTo(2, 3);
    struct Case {
        CardId c;
        bool safe;
    } cases[] = {
        {testutil::cardOf(2, 4), false},  // a red foundation holds fewer than 3
        {testutil::cardOf(3, 1), true},   // aces always
        {testutil::cardOf(1, 2), true},   // twos always
        {testutil::cardOf(0, 4), false},  // black suit 3 has no foundation
    };
    for (const Case& c : cases) EXPECT_EQ(isSafeToAutoMove(s, c.c), c.safe) << c.c;
    // Raising the second red suit from 2 to 3 is the one change, and it turns the first row's
    // answer to safe.
    s.foundations[1] = testutil::suitUpTo(1, 3);
    EXPECT_TRUE(isSafeToAutoMove(s, testutil::cardOf(2, 4)));
}

// Four aces are playable at once, so the order of collection shows in which pile each lands: cell
// 2 fills foundation 0, cell 3 foundation 1, then column 0 foundation 2. The ace on column 1
// remains because each call moves a single card. Automatic moves are not counted.
TEST(FreeCellAuto, PrefersCellsAndLowIndicesOneCardACall) {
    State s = emptyState();
    s.columns[0] = {testutil::cardOf(0, 1)};
    s.columns[1] = {testutil::cardOf(1, 1)};
    s.freeCells[3] = testutil::cardOf(2, 1);
    s.freeCells[2] = testutil::cardOf(3, 1);
    ASSERT_TRUE(autoToFoundation(s, true));
    EXPECT_EQ(s.foundations[0], std::vector<CardId>{testutil::cardOf(3, 1)});
    EXPECT_EQ(s.freeCells[3], testutil::cardOf(2, 1));
    ASSERT_TRUE(autoToFoundation(s, true));
    EXPECT_EQ(s.foundations[1], std::vector<CardId>{testutil::cardOf(2, 1)});
    ASSERT_TRUE(autoToFoundation(s, true));
    EXPECT_EQ(s.foundations[2], std::vector<CardId>{testutil::cardOf(0, 1)});
    EXPECT_FALSE(s.columns[1].empty());
    EXPECT_EQ(s.moves, 0);
}

TEST(FreeCellAuto, CanAutoCompleteLeavesStateUntouched) {
    State s = emptyState();
    for (int k = 0; k < 4; ++k) s.foundations[static_cast<std::size_t>(k)] = testutil::suitUpTo(k, 10);
    // Each column ends in its jack, which fits on the ten, then the queen and king follow.
    for (int k = 0; k < 4; ++k) s.columns[static_cast<std::size_t>(k)] = {testutil::cardOf(k, 13), testutil::cardOf(k, 12), testutil::cardOf(k, 11)};
    const State before = s;
    EXPECT_TRUE(canAutoComplete(s));
    EXPECT_EQ(s.columns, before.columns);
    EXPECT_EQ(s.foundations, before.foundations);
    // Suit 0 is now stuck at ten, and one blocked suit is enough for a no, though the other three
    // could finish.
    std::swap(s.columns[0][1], s.columns[0][2]);  // the queen now covers the jack
    EXPECT_FALSE(canAutoComplete(s));
}

}  // namespace
}  // namespace freecell
