/*
 * Checks the Pyramid rules on State values directly, then through the engine built on them. The
 * deal tests compare row lengths, coverage and stock order with tables. The pick, draw and win
 * tests overwrite parts of a dealt State so that the cards in play are known, call pick or draw,
 * and compare the returned result with the fields left behind. The last two tests play engines
 * until the game is over or a move cap is reached. A value of -1 in a row marks a place whose card
 * has gone.
 */
#include "games/cards/solitaire/pyramid_game.h"

#include <gtest/gtest.h>

#include <random>

#include "games/cards/card_utils.h"
#include "games/cards/solitaire/pyramid_engine.h"
#include "support/single_deck.h"

namespace pyramid {
namespace {

using testutil::cardOf;

// The two card counts of each case add up to the deck, 28 + 24, 30 + 22 or 21 + 31, so a card lost
// or dealt twice between pyramid and stock shows up as a wrong size.
TEST(PyramidDeal, ModeTable) {
    struct Case {
        int mode;
        int rows, peaks, drawCount, redrawLimit;
        bool faceDown, clearAll;
        int inPyramid, inStock;
        // Rows beyond the end of this list are expected to be empty.
        std::vector<int> rowLengths;
    } cases[] = {
        {0, 7, 1, 1, 0, false, false, 28, 24, {1, 2, 3, 4, 5, 6, 7}},
        {1, 7, 1, 3, 0, false, false, 28, 24, {1, 2, 3, 4, 5, 6, 7}},
        {2, 7, 1, 1, 0, true, false, 28, 24, {1, 2, 3, 4, 5, 6, 7}},
        {3, 4, 3, 1, 0, false, false, 30, 22, {3, 6, 9, 12}},
        {4, 7, 1, 1, 0, false, true, 28, 24, {1, 2, 3, 4, 5, 6, 7}},
        {5, 6, 1, 1, 0, false, false, 21, 31, {1, 2, 3, 4, 5, 6}},
        {6, 7, 1, 1, 2, false, false, 28, 24, {1, 2, 3, 4, 5, 6, 7}},
        {7, 7, 1, 1, 0, false, false, 28, 24, {1, 2, 3, 4, 5, 6, 7}},   // unknown modes play classic
        {-1, 7, 1, 1, 0, false, false, 28, 24, {1, 2, 3, 4, 5, 6, 7}},
    };
    // One deck serves all modes, so the position checks below differ only by how many cards the
    // pyramid takes.
    const std::vector<CardId> deck = cards::shuffledDeck52(42);
    for (const Case& c : cases) {
        const State s = deal(deck, c.mode);
        EXPECT_EQ(s.rows, c.rows) << c.mode;
        EXPECT_EQ(s.peaks, c.peaks) << c.mode;
        EXPECT_EQ(s.drawCount, c.drawCount) << c.mode;
        EXPECT_EQ(s.redrawLimit, c.redrawLimit) << c.mode;
        EXPECT_EQ(s.faceDownCovered, c.faceDown) << c.mode;
        EXPECT_EQ(s.clearAll, c.clearAll) << c.mode;
        EXPECT_EQ(cardCount(s), c.inPyramid) << c.mode;
        EXPECT_EQ(cardsLeft(s), c.inPyramid) << c.mode;
        EXPECT_EQ(static_cast<int>(s.stock.size()), c.inStock) << c.mode;
        // Goes on past the mode's own rows: mode 3 has four, so from index 4 on the wanted size is
        // 0 and a stray card there fails.
        for (int r = 0; r < kMaxRows; ++r) {
            const int want = r < static_cast<int>(c.rowLengths.size()) ? c.rowLengths[static_cast<std::size_t>(r)] : 0;
            EXPECT_EQ(static_cast<int>(s.pyramid[static_cast<std::size_t>(r)].size()), want) << c.mode << " row " << r;
        }
        // Rows take the deck in order; the last deck card is the stock's top.
        EXPECT_EQ(s.pyramid[0][0], deck[0]) << c.mode;
        EXPECT_EQ(s.stock.back(), deck.back()) << c.mode;
        // The stock begins with the first card the pyramid did not take: deck[28] in mode 0,
        // deck[30] in mode 3, deck[21] in mode 5.
        EXPECT_EQ(s.stock.front(), deck[static_cast<std::size_t>(c.inPyramid)]) << c.mode;
        // A redrawLimit of 0 means no limit and is reported as -1, which leaves a result of 0 free
        // to mean that the redraws are used up.
        EXPECT_EQ(redrawsLeft(s), c.redrawLimit > 0 ? c.redrawLimit : -1) << c.mode;
    }
    EXPECT_EQ(newGame(0, 0).stock, newGame(1, 0).stock);
}

// With three peaks, row r holds 3 * (r + 1) cards. A card in peak p is covered by columns col + p
// and col + p + 1 of the row below. Row 1, column 3 lies in peak 3 / 2 = 1, hence covers at
// columns 4 and 5 of row 2.
TEST(PyramidDeal, ThreePeaksCoverage) {
    struct Case {
        int row, col;
        int coverA[2], coverB[2];
    } cases[] = {
        {1, 2, {2, 3}, {2, 4}},
        {1, 3, {2, 4}, {2, 5}},
        {0, 2, {1, 4}, {1, 5}},
        {0, 0, {1, 0}, {1, 1}},
        {2, 2, {3, 2}, {3, 3}},
    };
    for (const Case& c : cases) {
        // A new state for each case, because the loop takes cards out of it.
        State s = newGame(3, 3);
        EXPECT_EQ(peakOf(c.row, c.col), c.col / (c.row + 1));
        EXPECT_FALSE(isExposed(s, c.row, c.col)) << c.row << "," << c.col;
        // Writing -1 instead of erasing keeps the columns of the other cards, on which the
        // coverage sums depend. With one cover gone the card must still be blocked.
        s.pyramid[static_cast<std::size_t>(c.coverA[0])][static_cast<std::size_t>(c.coverA[1])] = -1;
        EXPECT_FALSE(isExposed(s, c.row, c.col)) << c.row << "," << c.col;
        s.pyramid[static_cast<std::size_t>(c.coverB[0])][static_cast<std::size_t>(c.coverB[1])] = -1;
        EXPECT_TRUE(isExposed(s, c.row, c.col)) << c.row << "," << c.col;
    }
    const State s = newGame(3, 3);
    for (int c = 0; c < 12; ++c) EXPECT_TRUE(isExposed(s, 3, c));
    // Column 12 is one past the end of row 3, and row 4 one past the last row this mode uses.
    EXPECT_FALSE(isPresent(s, 3, 12));
    EXPECT_FALSE(isPresent(s, 4, 0));
    // Each peak owns three cards of row 2, so peak 1 begins after columns 0 to 2.
    EXPECT_EQ(peakStart(2, 1), 3);
}

// One call of pick with the result it must return; picks from the waste pass 0, 0 as their
// position.
struct Step {
    PickKind kind;
    int row, col;
    PickResult result;
};

TEST(PyramidPick, PickTable) {
    // The classic pyramid with a known bottom row; the waste's top varies.
    State base = deal(cards::orderedDeck52(), 0);
    // Nothing lies below row 6, so all seven cards can be picked in every case. Their ranks offer
    // the pairs 12 + 1, 5 + 8 and 9 + 4, and a king that needs no partner.
    const int bottom[7] = {cardOf(0, 13), cardOf(1, 12), cardOf(2, 1), cardOf(0, 5), cardOf(1, 9), cardOf(2, 8), cardOf(3, 4)};
    for (int c = 0; c < 7; ++c) base.pyramid[6][static_cast<std::size_t>(c)] = bottom[c];
    constexpr PickKind P = pick_kind::Pyramid, W = pick_kind::Waste;
    using R = PickResult;
    struct Case {
        const char* name;
        // -1 leaves the waste empty.
        int wasteTop;
        std::vector<Step> steps;
        // The selection expected after the last step, not after each one.
        PickKind selKind;
        int removed;
    } cases[] = {
        {"a covered card is ignored", -1, {{P, 5, 0, R::Ignored}}, pick_kind::None, 0},
        {"a position off the row is ignored", -1, {{P, 6, 7, R::Ignored}, {P, 7, 0, R::Ignored}}, pick_kind::None, 0},
        {"a queen and an ace pair", -1, {{P, 6, 1, R::Selected}, {P, 6, 2, R::PairRemoved}}, pick_kind::None, 2},
        {"a king goes at once and drops a selection", -1, {{P, 6, 1, R::Selected}, {P, 6, 0, R::KingRemoved}}, pick_kind::None, 1},
        {"a second card that does not pair moves the selection", -1,
         {{P, 6, 3, R::Selected}, {P, 6, 4, R::Selected}, {P, 6, 6, R::PairRemoved}}, pick_kind::None, 2},
        {"the same card twice deselects", -1, {{P, 6, 3, R::Selected}, {P, 6, 3, R::Deselected}}, pick_kind::None, 0},
        {"the waste twice deselects", cardOf(3, 10), {{W, 0, 0, R::Selected}, {W, 0, 0, R::Deselected}}, pick_kind::None, 0},
        {"an empty waste is ignored", -1, {{W, 0, 0, R::Ignored}}, pick_kind::None, 0},
        {"a pyramid card and the waste pair", cardOf(3, 8), {{P, 6, 3, R::Selected}, {W, 0, 0, R::PairRemoved}}, pick_kind::None, 2},
        {"the waste and a pyramid card pair", cardOf(3, 8), {{W, 0, 0, R::Selected}, {P, 6, 3, R::PairRemoved}}, pick_kind::None, 2},
        {"the waste takes over a selection it does not pair", cardOf(3, 10), {{P, 6, 3, R::Selected}, {W, 0, 0, R::Selected}}, W, 0},
        {"a king on the waste goes at once", cardOf(2, 13), {{P, 6, 3, R::Selected}, {W, 0, 0, R::KingRemoved}}, pick_kind::None, 1},
        {"an unknown kind is ignored", cardOf(3, 8), {{7, 6, 3, R::Ignored}}, pick_kind::None, 0},
    };
    for (const Case& c : cases) {
        State s = base;
        // The seven underneath makes the waste two cards deep, which is the 2 added to the card
        // total below.
        if (c.wasteTop >= 0) s.waste = {cardOf(1, 7), c.wasteTop};
        int moves = 0;
        for (const Step& st : c.steps) {
            const State before = s;
            EXPECT_EQ(pick(s, st.kind, st.row, st.col), st.result) << c.name;
            // Only a removal counts as a move; selecting, moving a selection and deselecting are
            // free.
            if (st.result == R::KingRemoved || st.result == R::PairRemoved) ++moves;
            if (st.result == R::Ignored) {
                EXPECT_EQ(s.selKind, before.selKind) << c.name;
            }
        }
        EXPECT_EQ(s.selKind, c.selKind) << c.name;
        EXPECT_EQ(s.moves, moves) << c.name;
        EXPECT_EQ(static_cast<int>(s.removed.size()), c.removed) << c.name;
        // No card may vanish: for a pyramid card paired with the waste, 27 left + 1 in the waste +
        // 2 removed = 30.
        EXPECT_EQ(cardsLeft(s) + static_cast<int>(s.waste.size()) + c.removed,
                  28 + (c.wasteTop >= 0 ? 2 : 0)) << c.name;
        EXPECT_FALSE(s.won) << c.name;
    }
    EXPECT_TRUE(sumsTo13(cardOf(0, 11), cardOf(3, 2)));
    EXPECT_TRUE(sumsTo13(cardOf(0, 10), cardOf(1, 3)));
    // A king is 13 by itself, but with -1, no card, as partner it must not pass as a pair.
    EXPECT_FALSE(sumsTo13(cardOf(0, 13), -1));
    EXPECT_FALSE(sumsTo13(cardOf(0, 6), cardOf(1, 6)));
}

// Mode 1 draws three cards at a time, while the stock here is cut to two.
TEST(PyramidDraw, DrawThreeTurnsWhatIsLeftInOneMove) {
    State s = deal(cards::orderedDeck52(), 1);
    s.stock = {cardOf(0, 4), cardOf(1, 5)};
    s.selKind = pick_kind::Waste;  // a draw drops the selection
    s.selRow = s.selCol = 0;
    s.waste = {cardOf(2, 6)};
    EXPECT_EQ(draw(s), DrawResult::Drawn);
    // Cards leave the stock from its back, so the 5 is turned first and the 4 ends on top.
    EXPECT_EQ(s.waste, (std::vector<CardId>{cardOf(2, 6), cardOf(1, 5), cardOf(0, 4)}));
    EXPECT_TRUE(s.stock.empty());
    EXPECT_EQ(s.moves, 1);
    EXPECT_EQ(s.selKind, pick_kind::None);
    // Turning the waste back restores the stock's order.
    EXPECT_EQ(draw(s), DrawResult::Redrawn);
    EXPECT_EQ(s.stock, (std::vector<CardId>{cardOf(0, 4), cardOf(1, 5), cardOf(2, 6)}));
    EXPECT_TRUE(s.waste.empty());
    // Turning the waste back costs a move too, while the draw below, with both piles empty, costs
    // none.
    EXPECT_EQ(s.moves, 2);
    EXPECT_EQ(redrawsLeft(s), -1);
    s.stock.clear();
    EXPECT_EQ(draw(s), DrawResult::Nothing);
    EXPECT_EQ(s.moves, 2);
}

// Mode 6 allows two redraws. Each pass empties the stock, notes the redraws left and turns the
// waste back. The third pass stops before the turn, which leaves the empty stock and full waste
// that the refusal needs.
TEST(PyramidDraw, TwoRedrawsThenRefusedUnchanged) {
    State s = newGame(9, 6);
    const std::vector<CardId> dealt = s.stock;
    std::vector<int> left;
    for (int pass = 0; pass < 3; ++pass) {
        while (!s.stock.empty()) ASSERT_EQ(draw(s), DrawResult::Drawn);
        left.push_back(redrawsLeft(s));
        if (pass == 2) break;
        ASSERT_EQ(draw(s), DrawResult::Redrawn);
        EXPECT_EQ(s.stock, dealt);
    }
    EXPECT_EQ(left, (std::vector<int>{2, 1, 0}));
    // A selection is set because a refused draw must keep it, unlike a draw that is carried out.
    s.selKind = pick_kind::Waste;
    s.selRow = s.selCol = 0;
    const State before = s;
    EXPECT_EQ(draw(s), DrawResult::RedrawsUsed);
    EXPECT_EQ(s.stock, before.stock);
    EXPECT_EQ(s.waste, before.waste);
    EXPECT_EQ(s.moves, before.moves);
    EXPECT_EQ(s.redraws, 2);
    EXPECT_EQ(s.selKind, pick_kind::Waste);
}

// Both modes clear the pyramid with the same 6 + 7 while a king is still in the stock. Mode 0 is
// won there; mode 4 only after the king has been drawn and taken from the waste.
TEST(PyramidWin, ClearEverythingNeedsStockAndWasteGone) {
    for (const bool clearAll : {false, true}) {
        State s = deal(cards::orderedDeck52(), clearAll ? 4 : 0);
        // The rows keep their lengths, so positions 2 and 3 of row 6 can be filled again below.
        for (auto& row : s.pyramid) std::fill(row.begin(), row.end(), -1);
        s.pyramid[6][2] = cardOf(0, 6);
        s.pyramid[6][3] = cardOf(1, 7);
        s.stock = {cardOf(3, 13)};
        ASSERT_EQ(pick(s, pick_kind::Pyramid, 6, 2), PickResult::Selected);
        ASSERT_EQ(pick(s, pick_kind::Pyramid, 6, 3), PickResult::PairRemoved);
        EXPECT_EQ(cardsLeft(s), 0);
        EXPECT_EQ(s.won, !clearAll) << clearAll;
        EXPECT_EQ(s.finished, !clearAll) << clearAll;
        if (!clearAll) {
            // Once won, everything is ignored.
            EXPECT_EQ(draw(s), DrawResult::Nothing);
            EXPECT_EQ(s.stock.size(), 1u);
            continue;
        }
        ASSERT_EQ(draw(s), DrawResult::Drawn);
        EXPECT_FALSE(s.won);  // a draw never wins
        ASSERT_EQ(pick(s, pick_kind::Waste, 0, 0), PickResult::KingRemoved);
        EXPECT_TRUE(s.won);
        EXPECT_TRUE(s.finished);
        EXPECT_EQ(pick(s, pick_kind::Pyramid, 6, 2), PickResult::Ignored);
    }
}

TEST(PyramidPlay, RandomLegalMovesKeepEveryCard) {
    for (int mode = 0; mode < kModeCount; ++mode) {
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            auto e = newPyramidEngine(seed, {std::to_string(mode), 0});
            // In this test pick is the random generator and hides the function of that name.
            std::mt19937 pick(seed + 99u);
            // The cap ends games that could otherwise go on turning the stock, since most modes
            // set no redraw limit.
            for (int n = 0; n < 300 && !e->over(); ++n) {
                std::vector<games::Move> legal = e->legalMoves();
                // Relies on legalMoves listing the giving-up move last. A list of one is left
                // alone, so the modulo below never divides by zero.
                if (legal.size() > 1) legal.pop_back();  // never give up
                ASSERT_TRUE(e->apply(legal[pick() % legal.size()]).ok);
                ASSERT_EQ(e->invariant(), "") << "mode " << mode << ", seed " << seed << ", move " << n;
            }
        }
    }
}

TEST(PyramidPlay, ComputerClearsTheLastCardsOfClearEverything) {
    auto positions = pyramidPositions();
    // Takes the last position in the list, so the order in which pyramidPositions builds them
    // matters here.
    auto& e = positions.back();
    // A computer that went round in circles would stop after 20 moves and fail the outcome check
    // instead of hanging the test.
    for (int n = 0; n < 20 && !e->over(); ++n) ASSERT_TRUE(e->apply(e->computerMove(1)).ok);
    EXPECT_TRUE(e->outcome().playerWon);
}

}  // namespace
}  // namespace pyramid
