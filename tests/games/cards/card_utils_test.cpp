// Shared card utilities: hand order, seeded deck, AI tiers, list order.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/cards/card_utils.h"

namespace {

// Ids 11, 0 and 12 are the ace, three and two of suit 0, and 13 opens suit 1, so suits stay
// together in id order.
TEST(CardUtils, SuitThenRankPutsAceFirstAndTwoLastAndJokersAhead) {
    std::vector<cards::CardId> hand = {0, 12, 11, 13};
    cards::sortBySuitThenRank(hand);
    EXPECT_EQ(hand, (std::vector<cards::CardId>{11, 0, 12, 13}));
    std::vector<cards::CardId> withJokers = {40, 53, 5, 52};
    cards::sortBySuitThenRank(withJokers);
    // Either order of the two jokers is accepted.
    EXPECT_TRUE(withJokers[0] >= 52 && withJokers[1] >= 52);
    EXPECT_EQ(withJokers[2], 5);
    EXPECT_EQ(withJokers[3], 40);
}

TEST(CardUtils, ShuffledDeckIsAPermutationFixedBySeed) {
    const auto a = cards::shuffledDeck52(12345);
    EXPECT_EQ(a, cards::shuffledDeck52(12345));
    EXPECT_NE(a, cards::shuffledDeck52(12346));
    // Sorting a copy and finding id i at index i shows that no card is missing or doubled.
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 52; ++i) EXPECT_EQ(sorted[i], i);
    // Seed 0 is a seed like any other: engines never take it for "random".
    EXPECT_EQ(cards::shuffledDeck52(0), cards::shuffledDeck52(0));
}

// Tiers are seven levels wide, 1..7, 8..14 and 15..21, with 22 and up in tier 4. Levels below 1
// fall into tier 1, down to INT_MIN, where subtracting from the level would overflow.
TEST(CardUtils, AiTierFromLevel) {
    const std::pair<int, int> cases[] = {{1, 1},  {7, 1},    {8, 2}, {14, 2},      {15, 3},
                                         {21, 3}, {22, 4},   {1000, 4}, {-5, 1}, {INT_MIN, 1}};
    for (auto [level, tier] : cases) EXPECT_EQ(cards::aiTierFromLevel(level), tier) << level;
}

// Both lists are compared as if sorted, so {5, 3} equals {3, 5}. The first differing id decides
// before length does; a list that is a prefix of the other is less.
TEST(CardUtils, LessBySortedIds) {
    EXPECT_FALSE(cards::lessBySortedIds({5, 3}, {3, 5}));
    EXPECT_TRUE(cards::lessBySortedIds({3}, {3, 5}));
    EXPECT_FALSE(cards::lessBySortedIds({3, 5}, {3}));
    EXPECT_FALSE(cards::lessBySortedIds({4}, {3, 5}));
    EXPECT_TRUE(cards::lessBySortedIds({3, 5}, {4}));
    EXPECT_FALSE(cards::lessBySortedIds({}, {}));
}

}  // namespace
