// DouDiZhu's move list: every card set the game accepts from a hand, no
// more, no fewer, checked against all subsets of small hands built to hold
// runs, airplanes and bombs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "games/cards/doudizhu/doudizhu_engine.h"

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

std::set<std::vector<int>> bySubsets(const Game& g, int seat) {
    std::set<std::vector<int>> out;
    const std::vector<int>& hand = g.hands[static_cast<std::size_t>(seat)];
    const unsigned n = static_cast<unsigned>(hand.size());
    for (unsigned mask = 1; mask < (1u << n); ++mask) {
        std::vector<int> pick;
        for (unsigned i = 0; i < n; ++i)
            if (mask & (1u << i)) pick.push_back(hand[i]);
        if (!checkPlay(g, seat, pick).empty()) continue;
        std::sort(pick.begin(), pick.end());
        out.insert(pick);
    }
    return out;
}

std::set<std::vector<int>> listed(const Game& g, int seat) {
    std::set<std::vector<int>> out;
    for (std::vector<int> play : legalPlays(g, seat)) {
        std::sort(play.begin(), play.end());
        EXPECT_TRUE(out.insert(play).second) << "listed twice";
    }
    return out;
}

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
        const std::set<std::vector<int>> expected = bySubsets(g, 0);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(listed(g, 0), expected);
    }
}

}  // namespace ddz_moves
