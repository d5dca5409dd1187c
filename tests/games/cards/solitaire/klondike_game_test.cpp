/*
 * These tests check the Klondike rules on State values: dealing, drawing, moving and automatic
 * collecting. Most positions are written by hand, each column as its cards from the bottom up plus
 * the number of cards face down at its start. canMove and canAutoFinish judge a position, while
 * drawFromStock, move and autoCollectStep change it and return false when nothing can be done. The
 * move count and the won and finished flags live in the same State, so they are checked beside the
 * cards.
 */
#include "games/cards/solitaire/klondike_game.h"

#include <gtest/gtest.h>

#include "support/single_deck.h"

#include <numeric>

namespace klondike {
namespace {

// Column j gets j + 1 cards with j of them face down, leaving just the last one open. That uses 1
// + 2 + ... + 7 = 28 cards, so 24 stay in the stock.
TEST(KlondikeDeal, ColumnsStockAndFirstTurn) {
    std::vector<CardId> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    State s;
    deal(s, deck);
    for (int j = 0; j < kColumns; ++j) {
        EXPECT_EQ(s.columns[static_cast<std::size_t>(j)].cards.size(), static_cast<std::size_t>(j + 1));
        EXPECT_EQ(s.columns[static_cast<std::size_t>(j)].faceDown, j);
    }
    EXPECT_EQ(s.stock.size(), 24u);
    ASSERT_TRUE(drawFromStock(s));
    // The stock is drawn from its back, so the deck's last card, id 51, comes first.
    EXPECT_EQ(s.waste.back(), 51);
    EXPECT_EQ(newGame(0).stock, newGame(1).stock);
}

// Drawing from the back turns the stock 5, 6, 7 into the waste 7, 6, 5. The recycle has to reverse
// the waste, or the second round would begin with 5 instead of 7. It takes a call of its own that
// draws no card, and counts as the fourth move.
TEST(KlondikeDraw, RecycleIsAMoveAndReplaysTheSameOrder) {
    State s;
    s.stock = {5, 6, 7};
    s.selKind = pile::Waste;
    s.selIndex = 0;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(drawFromStock(s));
    EXPECT_EQ(s.waste, (std::vector<CardId>{7, 6, 5}));
    ASSERT_TRUE(drawFromStock(s));  // the recycle
    EXPECT_EQ(s.moves, 4);
    // A selection on the waste must not outlive the cards it pointed to.
    EXPECT_EQ(s.selKind, pile::None);
    EXPECT_TRUE(s.waste.empty());
    ASSERT_TRUE(drawFromStock(s));
    EXPECT_EQ(s.waste.back(), 7);
    // With stock and waste both empty there is nothing to recycle, so the call fails and is not
    // counted.
    State empty;
    EXPECT_FALSE(drawFromStock(empty));
    EXPECT_EQ(empty.moves, 0);
}

TEST(KlondikeMoves, MoveTable) {
    State base;
    base.columns[0] = {{testutil::cardOf(2, 13), testutil::cardOf(0, 12), testutil::cardOf(3, 11)}, 0};  // a king run
    base.columns[1] = {{testutil::cardOf(1, 12)}, 0};                            // a lone queen
    // The face-down count of 1 covers index 0, the 9; the 5 and the 8 are open, and the black 8 is
    // the card that can be built on.
    base.columns[2] = {{testutil::cardOf(0, 9), testutil::cardOf(3, 5), testutil::cardOf(2, 8)}, 1};     // face-down 9
    base.columns[4] = {{testutil::cardOf(3, 3)}, 0};
    base.foundations[0] = testutil::suitUpTo(0, 2);
    base.foundations[1] = testutil::suitUpTo(1, 7);  // red 7 may come back onto the black 8
    base.waste = {testutil::cardOf(2, 1)};
    // Each row gives the source as pile kind, pile index and card position, then the target as
    // kind and index. The position matters for columns, where it is the first card lifted; waste
    // and foundation rows pass 0.
    struct Case {
        const char* name;
        int fk, fi, fp, tk, ti;
        bool ok;
    } cases[] = {
        {"a king run to the empty column", pile::Column, 0, 0, pile::Column, 3, true},
        {"a queen to the empty column", pile::Column, 1, 0, pile::Column, 3, false},
        {"a run from the middle", pile::Column, 0, 1, pile::Column, 3, false},
        {"a face-down position", pile::Column, 2, 0, pile::Column, 3, false},
        {"a foundation top back onto a column", pile::Foundation, 1, 0, pile::Column, 2, true},
        {"a foundation top onto its own pile", pile::Foundation, 1, 0, pile::Foundation, 1, false},
        {"two cards to a foundation", pile::Column, 0, 1, pile::Foundation, 2, false},
        {"the waste ace to any empty foundation", pile::Waste, 0, 0, pile::Foundation, 3, true},
        {"the black 3 onto the red 2 (wrong suit)", pile::Column, 4, 0, pile::Foundation, 0, false},
        {"onto the waste", pile::Column, 4, 0, pile::Waste, 0, false},
        {"a column outside 0..6", pile::Column, 7, 0, pile::Column, 3, false},
    };
    for (const Case& c : cases) EXPECT_EQ(canMove(base, c.fk, c.fi, c.fp, c.tk, c.ti), c.ok) << c.name;

    State s = base;
    ASSERT_TRUE(move(s, pile::Column, 0, 0, pile::Column, 3));
    EXPECT_EQ(s.columns[3].cards, base.columns[0].cards);
    EXPECT_TRUE(s.columns[0].cards.empty());
    const State before = s;
    // Column 0 has just been emptied, yet it refuses a lone queen because an empty column takes a
    // king. The refusal must not add to the move count.
    EXPECT_FALSE(move(s, pile::Column, 1, 0, pile::Column, 0));
    EXPECT_EQ(s.moves, before.moves);
}

// Lifting the black 8 leaves two cards that were both face down, so the count must drop from 2 to
// 1 to open the red 9.
TEST(KlondikeMoves, UncoversAndEmpties) {
    State s;
    s.columns[0] = {{testutil::cardOf(0, 4), testutil::cardOf(1, 9), testutil::cardOf(3, 8)}, 2};
    s.columns[1] = {{testutil::cardOf(0, 9)}, 0};
    ASSERT_TRUE(move(s, pile::Column, 0, 2, pile::Column, 1));
    EXPECT_EQ(s.columns[0].faceDown, 1);
    // The 9 is open now, but an empty foundation takes an ace, so this fails and adds nothing to
    // the count checked at the end.
    EXPECT_FALSE(move(s, pile::Column, 0, 1, pile::Foundation, 0));
    s.columns[2] = {{testutil::cardOf(2, 13)}, 0};
    ASSERT_TRUE(move(s, pile::Column, 2, 0, pile::Column, 3));
    // A column left empty has no card to turn, so its face-down count must stay at 0 and not fall
    // below it.
    EXPECT_EQ(s.columns[2].faceDown, 0);
    EXPECT_EQ(s.moves, 2);
}

// Each step plays the lowest playable value, wherever it lies. Place decides between equal values:
// columns come before the waste, and lower columns before higher ones.
TEST(KlondikeAuto, CollectOrder) {
    // A two on the waste goes before a three in column 0.
    State a;
    a.foundations[0] = testutil::suitUpTo(0, 1);
    a.foundations[1] = testutil::suitUpTo(1, 2);
    a.columns[0] = {{testutil::cardOf(1, 3)}, 0};
    a.waste = {testutil::cardOf(0, 2)};
    ASSERT_TRUE(autoCollectStep(a));
    EXPECT_TRUE(a.waste.empty());
    // A two in column 3 before a two on the waste; equal values: column first.
    State b;
    b.foundations[0] = testutil::suitUpTo(0, 1);
    b.foundations[1] = testutil::suitUpTo(1, 1);
    b.columns[3] = {{testutil::cardOf(1, 2)}, 0};
    b.waste = {testutil::cardOf(0, 2)};
    ASSERT_TRUE(autoCollectStep(b));
    EXPECT_TRUE(b.columns[3].cards.empty());
    EXPECT_EQ(b.waste.size(), 1u);
    // Aces on two columns: the lower column first, to the first empty pile.
    State c;
    c.columns[2] = {{testutil::cardOf(3, 1)}, 0};
    c.columns[5] = {{testutil::cardOf(2, 1)}, 0};
    ASSERT_TRUE(autoCollectStep(c));
    EXPECT_EQ(c.foundations[0], std::vector<CardId>{testutil::cardOf(3, 1)});
}

TEST(KlondikeAuto, CanAutoFinishAndWin) {
    State s;
    for (int k = 0; k < 4; ++k) s.foundations[static_cast<std::size_t>(k)] = testutil::suitUpTo(k, 11);
    for (int k = 0; k < 4; ++k) s.columns[static_cast<std::size_t>(k)] = {{testutil::cardOf(k, 13), testutil::cardOf(k, 12)}, 0};
    EXPECT_TRUE(canAutoFinish(s));
    // A single face-down card rules out the automatic finish, even with stock and waste empty.
    State down = s;
    down.columns[0].faceDown = 1;
    EXPECT_FALSE(canAutoFinish(down));
    // The jack of suit 3 goes from its foundation to the stock, so the deck stays complete and the
    // card left in the stock is the reason for the no.
    State stocked = s;
    stocked.foundations[3].pop_back();
    stocked.stock = {testutil::cardOf(3, 11)};
    EXPECT_FALSE(canAutoFinish(stocked));
    const State before = s;
    // Four columns of two cards need exactly eight steps, queens before kings; the last king sets
    // both flags.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(autoCollectStep(s));
    EXPECT_TRUE(s.won);
    EXPECT_TRUE(s.finished);
    // After the win a draw is refused without disturbing the flag, and there is nothing left to
    // finish automatically.
    EXPECT_FALSE(drawFromStock(s));
    EXPECT_TRUE(s.won);
    EXPECT_FALSE(canAutoFinish(s));
    EXPECT_EQ(before.moves, 0);
}

}  // namespace
}  // namespace klondike
