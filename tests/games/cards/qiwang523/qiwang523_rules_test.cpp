// QiWang523 combinations, the bomb ladder and the beating rule, on the
// shipped card table (7 > jokers > 5 > 2 > 3 > A > K ... > 4; straights run
// A-3-4 up to Q-K-A).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/cards/qiwang523/qiwang523_rules.h"

// Named per file: the test sources are compiled in unity batches.
namespace qiwang523::rules_test {

// Pins down how qiwang523_rules.h orders cards, classifies card lists and decides which
// combination beats which. Hand-built id lists go through analyzeCombo, and the resulting
// ComboInfo values are compared with beats or inspected for type, power, key and points. The suit
// numbers here only build ids, so diamonds take 0 to 12 and clubs 39 to 51; they are not the suit
// strength, which puts spades first and diamonds last.
enum Suit { D = 0, H = 1, S = 2, C = 3 };
constexpr int kSmall = 52;
constexpr int kBig = 53;
// Rank 3..15 (A 14, 2 15) in suit s.
int card(int rank, int s) { return s * 13 + rank - 3; }
// The ids of one rank lie 13 apart: four(7) gives 4, 17, 30 and 43.
std::vector<int> four(int rank) { return {card(rank, D), card(rank, H), card(rank, S), card(rank, C)}; }
std::vector<int> three(int rank) { return {card(rank, D), card(rank, H), card(rank, S)}; }

TEST(QiWang523Rules, SingleCardLadderFollowsTheTable) {
    // 4 is the lowest card, then 6, 8 ... A, 3, 2, 5, the jokers, and 7 on top.
    const std::vector<int> order = {card(4, C), card(6, C), card(8, C), card(9, C),  card(10, C),
                                    card(11, C), card(12, C), card(13, C), card(14, C), card(3, C),
                                    card(15, C), card(5, C), kSmall, kBig, card(7, D)};
    // Neighbours only, so a failure index names the exact step. All suited cards here are clubs
    // except the closing 7, a diamond: the weakest suit still tops the ladder, so rank is settled
    // before suit.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_LT(compareCards(order[i], order[i + 1]), 0) << i;
        EXPECT_TRUE(beats(analyzeCombo({order[i + 1]}), analyzeCombo({order[i]}))) << i;
    }
    // Equal rank: the suit decides (spade > heart > club > diamond); a card never beats itself.
    EXPECT_TRUE(beats(analyzeCombo({card(9, S)}), analyzeCombo({card(9, H)})));
    EXPECT_FALSE(beats(analyzeCombo({card(9, H)}), analyzeCombo({card(9, S)})));
    EXPECT_FALSE(beats(analyzeCombo({card(9, H)}), analyzeCombo({card(9, H)})));
}

TEST(QiWang523Rules, AnalyzeClassifiesEveryShape) {
    // The ids are deliberately unsorted in many rows, because a selection may arrive in any order.
    struct Case {
        std::vector<int> ids;
        int type;
    };
    const Case cases[] = {
        {{}, None},
        {{card(9, D)}, Single},
        {{kBig}, Single},
        {{card(9, D), card(9, S)}, Pair},
        {{kSmall, kBig}, JokerPair},
        {{card(9, D), card(10, S)}, None},
        {{card(4, D), card(4, D)}, None},  // an id given twice
        {three(8), Triple},
        {four(8), Four},
        {{card(14, D), card(3, S), card(4, H)}, Straight},                      // A low
        {{card(12, D), card(13, S), card(14, H)}, Straight},                    // A high
        {{card(13, D), card(14, S), card(3, H)}, None},                         // no wrap past A
        {{card(14, D), card(15, S), card(3, H)}, None},                         // 2 never runs
        {{card(8, D), card(9, S), card(10, H), card(11, C), card(12, D)}, Straight},
        {{card(8, D), card(9, S), kSmall}, None},                               // a joker never runs
        {{card(8, D), card(9, S), card(10, H), card(11, C), card(13, D)}, None},
        {{card(7, D), kSmall, card(5, S), card(15, H), card(3, C)}, SevenJoker523},
        {{card(7, D), kSmall, card(5, S), card(15, H), card(4, C)}, None},
        {{card(7, D), kSmall, kBig, card(15, H), card(3, C)}, None},
        {{card(9, D), card(9, S), card(9, H), card(4, C), card(4, D)}, FullHouse},
        {{card(9, D), card(9, S), card(9, H), card(9, C), card(4, D)}, FourWithOne},
        {{card(9, D), card(9, S), card(4, H), card(4, C), card(6, D)}, None},
        {{card(3, D), card(4, D), card(5, D), card(6, D), card(7, D), card(8, D)}, None},
    };
    for (const Case& c : cases) {
        const ComboInfo info = analyzeCombo(c.ids);
        EXPECT_EQ(info.type, c.type) << ::testing::PrintToString(c.ids);
        // For None only the type is promised; count and cards stay unchecked.
        if (c.type != None) {
            EXPECT_EQ(info.count, static_cast<int>(c.ids.size()));
            // Vector equality is ordered, so the analysis must hand back the ids as given: A-3-4
            // goes in as 11, 26, 14 and may not come back sorted.
            EXPECT_EQ(info.cards, c.ids);
        }
    }
    // Both powers match the rank of the bottom card, with a low ace counted as 2: A-3-4 gives 2
    // and Q-K-A gives 12.
    EXPECT_EQ(analyzeCombo({card(14, D), card(3, S), card(4, H)}).power, 2);
    EXPECT_EQ(analyzeCombo({card(12, D), card(13, S), card(14, H)}).power, 12);
    // The key follows the order 7, joker, 5, 2, 3. Its suited entries show the suit strengths:
    // spade 4, diamond 1, heart 3, club 2.
    EXPECT_EQ(analyzeCombo({card(7, S), kBig, card(5, D), card(15, H), card(3, C)}).key,
              (std::vector<int>{4, 17, 1, 3, 2}));
}

TEST(QiWang523Rules, CombinationOrderAndBombLadder) {
    // Same suited cards as the next hand, so the joker alone decides between the two.
    const ComboInfo seven523 = analyzeCombo({card(7, D), kSmall, card(5, S), card(15, H), card(3, C)});
    const ComboInfo seven523Big = analyzeCombo({card(7, D), kBig, card(5, S), card(15, H), card(3, C)});
    const ComboInfo sevens = analyzeCombo(four(7));
    const ComboInfo jokers = analyzeCombo({kSmall, kBig});
    const ComboInfo fives = analyzeCombo(four(5));
    const ComboInfo twos = analyzeCombo(four(15));
    const ComboInfo threes = analyzeCombo(four(3));
    const ComboInfo kings = analyzeCombo(four(13));
    const ComboInfo fours = analyzeCombo(four(4));
    const ComboInfo tripleSevens = analyzeCombo(three(7));
    const ComboInfo tripleFours = analyzeCombo(three(4));
    const ComboInfo pairSevens = analyzeCombo({card(7, D), card(7, S)});
    const ComboInfo straight = analyzeCombo({card(8, D), card(9, S), card(10, H), card(11, C), card(12, D)});
    const ComboInfo fullHouse = analyzeCombo({card(15, D), card(15, S), card(15, H), card(4, C), card(4, D)});
    // Four aces with a spare card lose bomb status: the checks below let even three 4s beat this
    // hand.
    const ComboInfo fourWithOne = analyzeCombo({card(14, D), card(14, S), card(14, H), card(14, C), card(4, D)});
    const ComboInfo bigSingle = analyzeCombo({card(7, S)});

    // Each row beats the next, and never the other way round.
    const std::vector<ComboInfo> ladder = {seven523Big, seven523, sevens, jokers, fives, twos,
                                           threes,      kings,    fours,  tripleSevens, tripleFours};
    // Adjacent rows cross types too: four 7s beat the joker pair, which in turn beats four 5s.
    for (size_t i = 0; i + 1 < ladder.size(); ++i) {
        EXPECT_TRUE(beats(ladder[i], ladder[i + 1])) << i;
        EXPECT_FALSE(beats(ladder[i + 1], ladder[i])) << i;
    }
    EXPECT_EQ(bombValue(kings), cards::rankPower(13) + 100);
    EXPECT_LT(bombValue(kings), bombValue(threes));
    // Zero does not mean "no bomb": a triple still beats every plain combination below.
    EXPECT_EQ(bombValue(tripleSevens), 0);

    // The lowest bomb beats every non-bomb; a non-bomb never beats a bomb.
    for (const ComboInfo& plain : {pairSevens, straight, fullHouse, fourWithOne, bigSingle}) {
        EXPECT_TRUE(beats(tripleFours, plain));
        EXPECT_FALSE(beats(plain, tripleFours));
    }
    // Different types or lengths never beat each other.
    EXPECT_FALSE(beats(fourWithOne, fullHouse));
    // A pair of the top rank cannot answer even the lowest single, since the sizes differ.
    EXPECT_FALSE(beats(pairSevens, analyzeCombo({card(4, D)})));
}

TEST(QiWang523Rules, StraightsCompareByFlushThenHeight) {
    const ComboInfo lowFlush = analyzeCombo({card(14, D), card(3, D), card(4, D)});
    const ComboInfo highPlain = analyzeCombo({card(12, D), card(13, S), card(14, H)});
    const ComboInfo highPlain2 = analyzeCombo({card(12, S), card(13, C), card(14, D)});
    const ComboInfo midPlain = analyzeCombo({card(6, S), card(7, C), card(8, D)});
    const ComboInfo longPlain = analyzeCombo({card(3, S), card(4, C), card(5, D), card(6, D)});
    const ComboInfo lowFlushSpade = analyzeCombo({card(14, S), card(3, S), card(4, S)});
    // The next check relies on this flag: power 2 beats power 12 only through the flush.
    ASSERT_TRUE(lowFlush.flush);
    EXPECT_TRUE(beats(lowFlush, highPlain));
    EXPECT_TRUE(beats(highPlain, midPlain));
    // Equal height without a flush is a standoff: suits do not break the tie, so neither side
    // wins.
    EXPECT_FALSE(beats(highPlain, highPlain2));
    EXPECT_FALSE(beats(highPlain2, highPlain));
    EXPECT_FALSE(beats(longPlain, midPlain));
    EXPECT_FALSE(beats(midPlain, longPlain));
    // Both are flushes of equal height, so here the suit does decide.
    EXPECT_TRUE(beats(lowFlushSpade, lowFlush));
}

TEST(QiWang523Rules, KeysAndPoints) {
    EXPECT_EQ(compareKeys({3, 1}, {3, 1}), 0);
    // A key that is a prefix of a longer one ranks lower.
    EXPECT_LT(compareKeys({3}, {3, 1}), 0);
    // The first difference settles it: 4 against 3 wins, whatever follows.
    EXPECT_GT(compareKeys({4, 0}, {3, 9}), 0);
    // Strengths come out in descending order, with the joker last at -1.
    EXPECT_EQ(suitPowerKey({card(9, D), kBig, card(9, S)}), (std::vector<int>{4, 1, -1}));
    EXPECT_EQ(comboPoints(analyzeCombo({card(3, D), card(4, S), card(5, H)})), 5);
    // Three kings at 10 and two 5s at 5 make 30 + 10 = 40.
    EXPECT_EQ(comboPoints(analyzeCombo({card(13, D), card(13, S), card(13, H), card(5, C), card(5, D)})), 40);
}

}  // namespace qiwang523::rules_test
