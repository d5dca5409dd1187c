// 510K combinations and the beat rule.
#include <gtest/gtest.h>

#include "games/cards/fivetenk/fivetenk_rules.h"
#include "fivetenk_cards.h"

// Inside the engine namespace: the test suites are compiled in unity batches.
namespace fivetenk {
namespace {

using fivetenk_test::ids;

struct ComboCase {
    const char* cards;
    int type;
    // Counts the ranks of a run: cards in a straight, pairs in a pair run, triples in a plane.
    // Other combinations have 1, and no combination has 0.
    int length;
    // Strength within a type. Singles, pairs, triples and bombs count from 1 for a 3 to 13 for a
    // 2; straights, pair runs and planes use the top rank with the ace as 14, so 3 3 4 4 has key
    // 4. A pure 5-10-K has its suit power, a mixed one 0.
    int key;
    // Marks planes with one loose card per triple. A triple with one card stays false here,
    // although the game also allows it only as the last play.
    bool finishOnly;
};

TEST(FiveTenKCombo, AnalysisTable) {
    const int spade = cards::suitPower(2);
    const ComboCase cases[] = {
        {"7", Single, 1, 5, false},
        {"2", Single, 1, 13, false},
        {"9 9", Pair, 1, 7, false},
        {"7 8", None, 0, 0, false},
        {"8 8 8", None, 0, 0, false},
        {"8 8 8 4", TripleWithOne, 1, 6, false},
        {"8 8 8 4 9", TripleWithTwo, 1, 6, false},
        {"8 8 8 4 4", TripleWithTwo, 1, 6, false},
        {"7 7 7 7 3", None, 0, 0, false},
        {"5s 10s Ks", PureFiveTenK, 1, spade, false},
        {"Ks 5s 10s", PureFiveTenK, 1, spade, false},
        {"5s 10s Kh", MixedFiveTenK, 1, 0, false},
        {"5s 10s Q", None, 0, 0, false},
        {"10 J Q K A", Straight, 5, 14, false},
        {"3 4 5 6 7 8 9 10 J Q K A", Straight, 12, 14, false},
        {"J Q K A 2", None, 0, 0, false},
        {"A 2 3 4 5", None, 0, 0, false},
        {"3 3 4 4", PairRun, 2, 4, false},
        {"3 3 5 5", None, 0, 0, false},
        {"K K A A", PairRun, 2, 14, false},
        {"A A 2 2", None, 0, 0, false},
        {"5 5 6 6 7 7", PairRun, 3, 7, false},
        {"7 7 7 7", Bomb, 1, 5, false},
        {"3 3 3 4 4 4 9 9 J Q", Plane, 2, 4, false},
        {"3 3 3 4 4 4 9 J", Plane, 2, 4, true},
        {"3 3 3 4 4 4", None, 0, 0, false},
        {"3 3 3 3 4 4 4 9 J Q", None, 0, 0, false},
        {"3 3 3 4 4 4 5 5 5 6", Plane, 2, 4, false},
        {"3 3 3 4 4 4 5 5 5 6 6 6 7 8 9", Plane, 3, 5, false},
        {"Q Q Q K K K A A A 2 2 2", Plane, 3, 14, true},
        {"K K K A A A 2 2 2 3", Plane, 2, 14, false},
        {"A A A 2 2 2 3 4 5 6", None, 0, 0, false},
    };
    // The size of a plane decides how its triples are split: 3 3 3 4 4 4 5 5 5 6 has ten cards, so
    // two triples carry four cards and the fives become attachments, with the lower run giving key
    // 4. Twos never join a run: Q to A with 2 2 2 is three triples and three loose cards, hence
    // finish-only.
    for (const ComboCase& c : cases) {
        const ComboInfo info = analyzeCombo(ids(c.cards));
        EXPECT_EQ(info.type, c.type) << c.cards;
        EXPECT_EQ(info.length, c.length) << c.cards;
        EXPECT_EQ(info.key, c.key) << c.cards;
        EXPECT_EQ(info.finishOnly, c.finishOnly) << c.cards;
    }
}

TEST(FiveTenKCombo, BadInputMakesNoCombination) {
    std::vector<int> nineteen;
    for (int i = 0; i < 19; ++i) nineteen.push_back(i);
    // No cards, an id past the deck, negative ids, a repeated id, and 19 cards, one more than the
    // largest hand dealt.
    const std::vector<std::vector<int>> bad = {{}, {52}, {-1}, {-13, 0}, {5, 5}, nineteen};
    for (const auto& cards : bad) EXPECT_EQ(analyzeCombo(cards).type, None) << cards.size();
}

TEST(FiveTenKCombo, PlaneOrdersTriplesThenAttachments) {
    // Given with the attachments first and the triples out of suit order.
    const auto given = ids("6 5c 3s 3d 4h 3h 4s 4d 5s 5h");
    // The fives form a triple as well, but ten cards leave room for two triples, so they end up as
    // attachments. Those keep the order in which they were given.
    const ComboInfo info = analyzeCombo(given);
    ASSERT_EQ(info.type, Plane);
    EXPECT_EQ(info.planeRanks, (std::vector<int>{3, 4}));
    // Triples in ascending suit power: diamond 1, heart 3, spade 4.
    EXPECT_EQ(info.cards, ids("3d 3h 3s 4d 4h 4s 6 5c 5s 5h"));
}

struct BeatCase {
    const char* candidate;
    const char* current;
    // Whether `candidate` may be played on `current`; the relation has a direction, so several
    // pairs appear both ways round.
    bool beats;
};

TEST(FiveTenKCombo, BeatTable) {
    const BeatCase cases[] = {
        {"7 7 7 7", "5s 10s Ks", true},     // a bomb over everything
        {"5s 10s Ks", "7 7 7 7", false},
        {"8 8 8 8", "7 7 7 7", true},
        {"7 7 7 7", "8 8 8 8", false},
        {"5s 10s Ks", "5d 10d Kd", true},   // pure by suit power
        {"5d 10d Kd", "5s 10s Ks", false},
        {"5d 10d Kd", "5s 10h Kc", true},   // pure over mixed
        {"5s 10h Kc", "5d 10d Kd", false},
        {"5s 10h Kc", "5d 10s Kh", false},  // mixed never beats mixed
        {"5s 10h Kc", "2", true},           // mixed over any ordinary play
        {"5s 10h Kc", "3 4 5 6 7 8 9 10 J Q K A", true},
        {"8", "7", true},
        {"7h", "7d", false},
        {"3 4 5 6 7 8", "9 10 J Q K", false},  // lengths differ
        {"4 5 6 7 8", "3 4 5 6 7", true},
        {"9 9 9 3 4", "8 8 8 A 2", true},   // attachments never count
        {"8d 8h 8s A A", "8c 8h 8s 3 4", false},
        {"9 9 9 3 4", "8 8 8 4", false},    // types differ
        {"4 4 4 5 5 5 9 J Q K", "3 3 3 4 4 4 9 J", false},  // full vs thin plane
        {"4 4 4 5 5 5 9 J", "3 3 3 4 4 4 9 J", true},
        {"9 9", "8 8", true},
        {"9 9 10 10", "8 8", false},
    };
    // Bombs rank above pure 5-10-K, pure above mixed, mixed above ordinary plays. Ordinary plays
    // need the same type, length and finish-only flag and a strictly higher key, so 7h does not
    // beat 7d: both have key 5.
    for (const BeatCase& c : cases) {
        EXPECT_EQ(beats(analyzeCombo(ids(c.candidate)), analyzeCombo(ids(c.current))), c.beats)
            << c.candidate << " on " << c.current;
    }
    // A default `ComboInfo` stands for the empty table. Any valid play may be led on it, but an
    // invalid one is not a lead.
    EXPECT_TRUE(beats(analyzeCombo(ids("3")), ComboInfo{}));
    EXPECT_FALSE(beats(ComboInfo{}, ComboInfo{}));
}

TEST(FiveTenKCombo, CardValueAddsAHalfForPointCards) {
    EXPECT_DOUBLE_EQ(cardValue(ids("3")[0]), 1.0);
    // The base value is the key of a single: a 5 is the third rank, 3 + 0.5 = 3.5, and a king is
    // 11 + 0.5. Aces and twos carry no points and get no half.
    EXPECT_DOUBLE_EQ(cardValue(ids("5")[0]), 3.5);
    EXPECT_DOUBLE_EQ(cardValue(ids("K")[0]), 11.5);
    EXPECT_DOUBLE_EQ(cardValue(ids("A")[0]), 12.0);
    EXPECT_DOUBLE_EQ(cardValue(ids("2")[0]), 13.0);
}

}  // namespace
}  // namespace fivetenk
