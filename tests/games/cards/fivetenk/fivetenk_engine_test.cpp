// 510K's move list: every card set the game accepts from a hand, no more,
// no fewer, checked against all subsets of small hands built to hold planes,
// pair runs, 5-10-K and the plays that only finish a hand.
#include <gtest/gtest.h>

#include <vector>

#include "games/cards/fivetenk/fivetenk_engine.h"
#include "support/card_subsets.h"

namespace ftk_moves {

using fivetenk::checkPlay;
using fivetenk::Game;
using fivetenk::kDefaultTarget;
using fivetenk::legalPlays;
using fivetenk::newGameSeeded;
using fivetenk::playCards;

// Card id of a rank (3..15) in a suit (0..3).
int card(int rank, int suit = 0) { return suit * 13 + (rank - 3); }

TEST(FiveTenKEngine, PlayListEqualsEveryAcceptedSubset) {
    struct Case {
        const char* name;
        std::vector<int> hand;
        std::vector<int> onTable;  // played by seat 2 first; empty: seat 0 leads
    };
    const std::vector<Case> cases = {
        {"planes", {card(6), card(6, 1), card(6, 2), card(7), card(7, 1), card(7, 2), card(9), card(9, 1), card(11),
                    card(12), card(15)}, {}},
        {"thin plane finishes the hand", {card(8), card(8, 1), card(8, 2), card(9), card(9, 1), card(9, 2), card(4),
                                          card(13)}, {}},
        {"triple with one finishes the hand", {card(10), card(10, 1), card(10, 2), card(3)}, {}},
        {"5-10-K and bombs", {card(5), card(5, 1), card(10, 2), card(13), card(13, 2), card(4), card(4, 1),
                              card(4, 2), card(4, 3), card(14)}, {}},
        {"runs", {card(3), card(4), card(5), card(6), card(7), card(8), card(4, 1), card(5, 1), card(6, 1),
                  card(14), card(14, 1), card(15)}, {}},
        {"answering a pair run", {card(9), card(9, 1), card(10), card(10, 1), card(11), card(11, 2), card(5),
                                  card(10, 3), card(13, 3)}, {card(6), card(6, 1), card(7), card(7, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g = newGameSeeded(4, kDefaultTarget);
        g.seats[0].hand = c.hand;
        g.turn = 0;
        if (!c.onTable.empty()) {
            g.seats[2].hand = c.onTable;
            g.seats[2].hand.push_back(card(15, 3));
            g.turn = 2;
            ASSERT_TRUE(playCards(g, 2, c.onTable).ok);
            ASSERT_EQ(g.turn, 0);
        }
        const testutil::CardSets expected = testutil::acceptedSubsets(
            g.seats[0].hand, [&](const std::vector<int>& c) { return checkPlay(g, 0, c).empty(); });
        ASSERT_FALSE(expected.empty());
        int repeated = 0;
        EXPECT_EQ(testutil::asCardSets(legalPlays(g, 0), repeated), expected);
        EXPECT_EQ(repeated, 0);
    }
}

}  // namespace ftk_moves
