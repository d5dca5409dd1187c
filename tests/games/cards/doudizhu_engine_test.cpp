// DouDiZhu's move list: every card set the game accepts from a hand, no
// more, no fewer, checked against all subsets of small hands built to hold
// runs, airplanes and bombs.
#include <gtest/gtest.h>

#include <vector>

#include "games/cards/doudizhu/doudizhu_engine.h"
#include "support/card_subsets.h"

namespace ddz_moves {

using doudizhu::checkPlay;
using doudizhu::deal;
using doudizhu::Game;
using doudizhu::legalPlays;
using doudizhu::playCards;
using doudizhu::setLandlord;
using doudizhu::sortedHand;

// Card id of a rank (3..15) in a suit (0..3); 16 and 17 are the jokers.
int card(int rank, int suit = 0) { return rank >= 16 ? 52 + (rank - 16) : suit * 13 + (rank - 3); }

TEST(DouDiZhuEngine, PlayListEqualsEveryAcceptedSubset) {
    struct Case {
        const char* name;
        std::vector<int> hand;
        std::vector<int> onTable;  // played by seat 2 first; empty: seat 0 leads
    };
    const std::vector<Case> cases = {
        {"airplane with wings", {card(3), card(3, 1), card(3, 2), card(4), card(4, 1), card(4, 2), card(5), card(5, 1),
                                 card(9), card(9, 1), card(12), card(16), card(17)}, {}},
        {"bomb and four with two", {card(7), card(7, 1), card(7, 2), card(7, 3), card(8), card(8, 1), card(10),
                                    card(10, 1), card(11), card(15)}, {}},
        {"straights and pair runs", {card(8), card(9), card(10), card(11), card(12), card(13), card(14), card(15),
                                     card(9, 1), card(10, 1), card(11, 1), card(12, 2)}, {}},
        {"answering a pair", {card(5), card(5, 1), card(6), card(6, 1), card(6, 2), card(13), card(13, 3),
                              card(16), card(17)}, {card(4), card(4, 1)}},
        {"answering a straight", {card(4), card(5), card(6), card(7), card(8), card(9), card(10), card(10, 1),
                                  card(10, 2), card(10, 3)}, {card(3), card(4, 1), card(5, 1), card(6, 1), card(7, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.rngState = 5;
        deal(g);
        setLandlord(g, 2);
        g.hands[0] = sortedHand(c.hand);
        g.turn = 0;
        if (!c.onTable.empty()) {
            g.hands[2] = c.onTable;
            g.hands[2].push_back(card(15, 3));
            g.turn = 2;
            ASSERT_EQ(playCards(g, 2, c.onTable), "");
            ASSERT_EQ(g.turn, 0);
        }
        const testutil::CardSets expected =
            testutil::acceptedSubsets(g.hands[0], [&](const std::vector<int>& c) { return checkPlay(g, 0, c).empty(); });
        ASSERT_FALSE(expected.empty());
        int repeated = 0;
        EXPECT_EQ(testutil::asCardSets(legalPlays(g, 0), repeated), expected);
        EXPECT_EQ(repeated, 0);
    }
}

}  // namespace ddz_moves
