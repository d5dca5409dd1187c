// DouDiZhu combinations, beating, hand split, bidding strength and the
// computer player's choices.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "games/cards/card_table.h"
#include "games/cards/doudizhu/doudizhu_ai.h"
#include "games/cards/doudizhu/doudizhu_rules.h"

namespace {

using namespace doudizhu;

// Card ids from rank words ("3".."10", "J", "Q", "K", "A", "2", "sj", "bj");
// repeated ranks take the next suit.
std::vector<int> hand(const std::string& words) {
    std::istringstream in(words);
    std::map<int, int> nextSuit;
    std::vector<int> out;
    std::string w;
    while (in >> w) {
        if (w == "sj") { out.push_back(52); continue; }
        if (w == "bj") { out.push_back(53); continue; }
        const int rank = cards::rankFromText(w);
        EXPECT_NE(rank, 0) << w;
        out.push_back(nextSuit[rank]++ * 13 + rank - 3);
    }
    return out;
}

std::vector<int> ranksOf(const std::vector<int>& ids) {
    std::vector<int> r;
    for (int id : ids) r.push_back(cards::rankOf(id));
    std::sort(r.begin(), r.end());
    return r;
}

TEST(DouDiZhuCombo, AnalysisTable) {
    struct Case { const char* cards; int type, rank, length; };
    const Case cases[] = {
        {"", None, 0, 0},
        {"sj", Single, 16, 1},
        {"bj", Single, 17, 1},
        {"9 9", Pair, 9, 1},
        {"sj bj", Rocket, 17, 1},
        {"sj 3", None, 0, 0},
        {"7 7 7", Triple, 7, 1},
        {"7 7 7 7", Bomb, 7, 1},
        {"7 7 7 3", TripleWithSingle, 7, 1},
        {"7 7 7 3 3", TripleWithPair, 7, 1},
        {"3 4 5 6 7", Straight, 3, 5},
        {"10 J Q K A", Straight, 10, 5},
        {"J Q K A 2", None, 0, 0},         // never with a two
        {"3 4 5 6 7 8 9 10 J Q K A", Straight, 3, 12},
        {"9 10 J Q K A 2", None, 0, 0},
        {"Q K A 2 sj", None, 0, 0},
        {"3 3 4 4 5 5", PairStraight, 3, 3},
        {"3 3 4 4", None, 0, 0},           // two pairs
        {"K K A A 2 2", None, 0, 0},
        {"3 3 3 4 4 4", Airplane, 3, 2},
        {"3 3 3 4 4 4 5 6", AirplaneWithSingles, 3, 2},
        {"3 3 3 4 4 4 5 5", AirplaneWithSingles, 3, 2},  // a pair may be the wings
        {"3 3 3 4 4 4 sj bj", AirplaneWithSingles, 3, 2},
        {"3 3 3 4 4 4 5 5 6 6", AirplaneWithPairs, 3, 2},
        {"3 3 3 4 4 4 5 5 5 5", None, 0, 0},  // bomb as wings of pairs
        {"3 3 3 5 5 5", None, 0, 0},        // not consecutive
        {"A A A 2 2 2", None, 0, 0},        // no airplane through the two
        {"5 5 5 5 3 4", FourWithTwoSingles, 5, 1},
        {"5 5 5 5 3 3 4 4", FourWithTwoPairs, 5, 1},
        {"5 5 5 5 3 3", None, 0, 0},
        {"6 6 6 3 4", None, 0, 0},          // triple with two unrelated singles
    };
    for (const Case& c : cases) {
        const std::vector<int> ids = hand(c.cards);
        const ComboInfo info = analyzeCombo(ids);
        EXPECT_EQ(info.type, c.type) << c.cards;
        EXPECT_EQ(info.rank, c.rank) << c.cards;
        EXPECT_EQ(info.length, c.length) << c.cards;
        EXPECT_EQ(info.cards, c.type == None ? std::vector<int>{} : ids) << c.cards;
    }
}

TEST(DouDiZhuCombo, BeatingTable) {
    struct Case { const char* a; const char* b; bool beats; };
    const Case cases[] = {
        {"3", "", true},
        {"4 4", "3 3", true},
        {"3 3", "3 3", false},              // equal ranks never beat
        {"4", "3 3", false},
        {"3 3 3 3", "2 2", true},           // a bomb beats any plain play
        {"3 3 3 3", "3 4 5 6 7 8 9 10 J Q K A", true},
        {"4 4 4 4", "3 3 3 3", true},
        {"3 3 3 3", "4 4 4 4", false},
        {"sj bj", "2 2 2 2", true},
        {"2 2 2 2", "sj bj", false},
        {"2", "sj bj", false},
        {"A A A A 3 4", "3 3 3 3", false},      // four-with-two is no bomb
        {"A A A A 3 4", "3 3 3 3 5 6", true},
        {"4 5 6 7 8 9", "3 4 5 6 7", false},   // length mismatch never beats
        {"4 5 6 7 8", "3 4 5 6 7", true},
        {"8 8 8 3", "7 7 7 K", true},          // kickers do not count
        {"8 8 8 3 3", "7 7 7 K", false},
        {"4 4 4 5 5 5 6 7", "3 3 3 4 4 4 K A", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(beats(analyzeCombo(hand(c.a)), analyzeCombo(hand(c.b))), c.beats) << c.a << " over " << c.b;
    EXPECT_FALSE(beats(analyzeCombo(hand("3 5")), ComboInfo{}));
}

TEST(DouDiZhuCombo, SortedHandReadsThreeUpToTheBigJoker) {
    const std::vector<int> sorted = sortedHand({53, 12, 0, 13, 52, 11, 26});
    EXPECT_EQ(sorted, (std::vector<int>{0, 13, 26, 11, 12, 52, 53}));
}

TEST(DouDiZhuSplit, StraightsAreMaximalRunsAndJokersStaySingles) {
    const std::vector<HandGroup> g = splitHand(sortedHand(hand("3 4 5 6 7 8 3 sj bj")));
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].type, Straight);
    EXPECT_EQ(ranksOf(g[0].cards), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(g[1].type, Single);
    EXPECT_EQ(g[1].rank, 3);
    EXPECT_EQ(g[2].type, Single);
    EXPECT_EQ(g[3].type, Single);
    EXPECT_TRUE(splitHand({}).empty());
}

TEST(DouDiZhuAi, Leading) {
    EXPECT_TRUE(aiChoosePlay({}, nullptr, true).empty());
    // Straight and single 3 share the key; the straight comes first.
    EXPECT_EQ(ranksOf(aiChoosePlay(sortedHand(hand("3 4 5 6 7 8 3")), nullptr, true)),
              (std::vector<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(ranksOf(aiChoosePlay(sortedHand(hand("9 9 9 9 3")), nullptr, true)), (std::vector<int>{3}));
}

TEST(DouDiZhuAi, FollowingTable) {
    struct Case { const char* hand; const char* current; bool bombs; const char* expected; };
    const Case cases[] = {
        {"sj", "2", false, "sj"},
        {"2 sj bj", "sj bj", true, ""},                 // nothing answers the rocket
        {"10 10 10 10", "9 9", false, "10 10"},          // quads still give pairs
        {"8 8 8 3", "6 6 6 K", false, "8 8 8 3"},
        {"3 4 8 8 8 9", "6 6 6 K", false, "8 8 8 3"},   // the lowest kicker
        {"5 6 7 8 9 10 J Q K", "4 5 6 7 8", false, "5 6 7 8 9"},
        {"3 3 3 3 4", "9 9", false, ""},                // only a bomb: plain follow passes
        {"3 3 3 3 4", "9 9", true, "3 3 3 3"},
        {"3 3 3 3 sj bj", "9 9", true, "3 3 3 3"},      // a bomb before the rocket
        {"J J J J 4 4 4 4", "9 9 9 9", false, "J J J J"},
        {"5 5 5 5 sj bj", "9 9 9 9", false, "sj bj"},
        {"Q Q Q Q 3", "3 3 3 4 4 4 5 6", false, ""},    // airplanes only fall to bombs
        {"K K A A 2 2", "J J", true, "K K"},
        {"4 5 6 7 8 9 10", "3 3 4 4 5 5", true, ""},
    };
    for (const Case& c : cases) {
        const ComboInfo current = analyzeCombo(hand(c.current));
        ASSERT_NE(current.type, None) << c.current;
        const std::vector<int> got = aiChoosePlay(sortedHand(hand(c.hand)), &current, c.bombs);
        EXPECT_EQ(ranksOf(got), ranksOf(hand(c.expected))) << c.hand << " over " << c.current;
        if (!got.empty()) {
            EXPECT_TRUE(beats(analyzeCombo(got), current)) << c.hand;
        }
    }
}

TEST(DouDiZhuAi, BidStrength) {
    // Both jokers always bid, whatever else is held.
    EXPECT_GE(bidStrength(sortedHand(hand("sj bj 3 5 7 9 J K 4 6 8 10 Q 3 5 7 9"))), kBidThreshold);
    // No joker and no four of a kind: at most 3 + 1 + 4.
    EXPECT_LE(bidStrength(sortedHand(hand("2 2 A 3 3 3 4 4 4 5 5 5 6 6 6 7 7"))), 8);
    EXPECT_EQ(bidStrength(sortedHand(hand("2 2 2 2"))), 8 + 3 + 4);
}

}  // namespace
