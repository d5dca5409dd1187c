// Poker hand values: the census of every five-card hand in both straight
// orders, the named cases (wheel, padding, flush over straight, partial
// hands), the order of values, the suit tie-break, and bestFive against
// its own 21 evaluations.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <unordered_set>

#include "games/cards/card_table.h"
#include "games/cards/poker/poker_hand.h"
#include "support/card_text.h"

namespace poker::hand_test {

using testcards::card;
std::vector<int> hand(const std::string& text) { return testcards::cards(text); }

TEST(PokerHand, CardFunctionsReduceIds) {
    std::string error;
    ASSERT_NE(cards::tryCardTable(error), nullptr) << error;  // glyphs come from the card table
    EXPECT_EQ(rankValue(card("AS")), 14);
    EXPECT_EQ(rankValue(card("2D")), 2);
    EXPECT_EQ(rankValue(card("3C")), 3);
    EXPECT_EQ(rankValue(-1), 2);  // 51: the deuce of clubs
    EXPECT_EQ(suitIndex(-1), 3);
    EXPECT_EQ(rankValue(52 + 11), rankValue(11));
    EXPECT_EQ(suitIndex(53), 0);
    EXPECT_EQ(suitPower(card("AS")), 3);
    EXPECT_EQ(suitPower(card("AH")), 2);
    EXPECT_EQ(suitPower(card("AC")), 1);
    EXPECT_EQ(suitPower(card("AD")), 0);
    EXPECT_EQ(cardGlyph(card("AS")), "\U0001F0A1");
    EXPECT_EQ(cardGlyph(card("KD")), "\U0001F0CE");
    EXPECT_EQ(cardGlyph(card("2C") + 52), "\U0001F0D2");
}

// A small open-addressing set of non-zero keys: the census inserts millions
// of values, and a node-based set would dominate an unoptimised build.
class KeySet {
public:
    void insert(std::uint32_t key) {
        std::size_t i = (key * 2654435761u) >> 17;
        while (slots_[i] != 0 && slots_[i] != key) i = (i + 1) & (kSize - 1);
        if (slots_[i] == 0) {
            slots_[i] = key;
            ++size_;
        }
    }
    std::size_t size() const { return size_; }

private:
    static constexpr std::size_t kSize = 1u << 15;
    std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(kSize, 0);
    std::size_t size_ = 0;
};

// Every five-card hand, once per straight order: category counts and the
// number of distinct values match the census of 2,598,960 hands.
TEST(PokerHand, CensusOfAllFiveCardHands) {
    const std::array<long, 9> expected{1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 40};
    for (bool showHand : {false, true}) {
        long counts[9] = {};
        KeySet distinct;
        int five[5];
        HandValue v;
        for (int a = 0; a < 52; ++a)
            for (int b = a + 1; b < 52; ++b)
                for (int c = b + 1; c < 52; ++c)
                    for (int d = c + 1; d < 52; ++d)
                        for (int e = d + 1; e < 52; ++e) {
                            five[0] = a, five[1] = b, five[2] = c, five[3] = d, five[4] = e;
                            evaluateInto(five, 5, showHand, v);
                            ++counts[v.category];
                            // Category, up to five entries of 5 bits, and the length.
                            std::uint32_t key = static_cast<std::uint32_t>(v.category) + 1;
                            const int* t = v.tiebreaks.data();
                            const std::size_t len = v.tiebreaks.size();
                            for (std::size_t i = 0; i < len; ++i) key = key << 5 | static_cast<std::uint32_t>(t[i]);
                            distinct.insert(key << 3 | static_cast<std::uint32_t>(len));
                        }
        for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(counts[i], expected[i]) << "category " << i << " showHand " << showHand;
        EXPECT_EQ(distinct.size(), 7462u) << "showHand " << showHand;
    }
}

struct ValueCase {
    const char* cards;
    bool showHand;
    int category;
    std::vector<int> tiebreaks;
};

TEST(PokerHand, ValuesOfNamedHands) {
    const std::vector<ValueCase> cases{
        {"AS 2D 3H 4C 5S", false, kStraight, {5}},
        {"AS 2D 3H 4C 5S", true, kStraight, {27}},
        {"KS QD JH 10C 9S", true, kStraight, {26}},
        {"AS KD QH JC 10S", true, kStraight, {28}},
        {"6S 2D 3H 4C 5S", true, kStraight, {12}},
        {"10H JH QH KH AH", false, kStraightFlush, {14}},
        {"10H JH QH KH AH", true, kStraightFlush, {28}},
        {"AS 2S 3S 4S 5S", false, kStraightFlush, {5}},
        {"AS AD AH AC KS", false, kFourOfAKind, {14, 13}},
        {"KS KD KH 2C 2S", false, kFullHouse, {13, 2}},
        {"AH KH QH JH 9H", false, kFlush, {14, 13, 12, 11, 9}},
        {"7S 7D 7H 2C KS", false, kThreeOfAKind, {7, 13, 2}},
        {"9S 9D 5H 5C AS", false, kTwoPair, {9, 5, 14}},
        {"QS QD 8H 7C 3S", false, kOnePair, {12, 8, 7, 3}},
        {"AS JD 8H 7C 3S", false, kHighCard, {14, 11, 8, 7, 3}},
        {"AS KS QD JH 9C", false, kHighCard, {14, 13, 12, 11, 9}},  // no straight: Q-J-...-9 skips 10
        // Partial hands, as named after folds: no straight, no missing group read.
        {"", false, kHighCard, {}},
        {"9S", true, kFlush, {9}},  // one card shares its own suit
        {"AS AD AH AC", true, kFourOfAKind, {14}},
        {"5S 5D 5H", true, kThreeOfAKind, {5}},
        {"9S 9D 5H 5C", true, kOnePair, {9, 5}},
        {"2H 3H 4H 5H", true, kFlush, {5, 4, 3, 2}},
        {"6S 7D 8H 9C", true, kHighCard, {9, 8, 7, 6}},
        {"KS KD KH", false, kThreeOfAKind, {13}},
    };
    for (const ValueCase& c : cases) {
        const HandValue v = evaluateHand(hand(c.cards), c.showHand);
        EXPECT_EQ(v.category, c.category) << "'" << c.cards << "' showHand " << c.showHand;
        EXPECT_EQ(v.tiebreaks, c.tiebreaks) << "'" << c.cards << "' showHand " << c.showHand;
    }
}

struct OrderCase {
    const char* a;
    const char* b;
    bool showHand;
    int sign;  // of compareHands(a, b)
};

TEST(PokerHand, OrderOfValues) {
    const std::vector<OrderCase> cases{
        {"AS 2D 3H 4C 5S", "2S 3D 4H 5C 6S", false, -1},
        {"AS 2D 3H 4C 5S", "KS QD JH 10C 9S", true, 1},
        {"AS 2D 3H 4C 5S", "AS KD QH JC 10S", true, -1},
        {"9S 9D 5H 5C AS", "9H 9C 5S 5D KS", false, 1},
        {"9S 9D 5H 5C AS", "10S 10D 2H 2C 3S", false, -1},
        {"QS QD 8H 7C 3S", "QH QC 8S 7D 2S", false, 1},
        {"AS KS QS JS 9S", "AH KH QH JH 8H", false, 1},
        {"2H 3H 5H 7H 9H", "10S JD QH KC AS", false, 1},  // flush over straight
        {"AS AD AH AC", "KS KD KH KC 2S", true, 1},
        {"AS KD QH JC 9S", "AH KC QS JD 9H", false, 0},
    };
    for (const OrderCase& c : cases) {
        const int r = compareHands(evaluateHand(hand(c.a), c.showHand), evaluateHand(hand(c.b), c.showHand));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    // A list that has run out reads -1.
    EXPECT_GT(compareHands(HandValue{1, {5, 3}}, HandValue{1, {5}}), 0);
    EXPECT_LT(compareHands(HandValue{1, {5}}, HandValue{1, {5, 0}}), 0);
    EXPECT_EQ(compareHands(HandValue{4, {6}}, HandValue{2, {14, 13, 12}}), 2);
}

TEST(PokerHand, SuitTieBreak) {
    EXPECT_GT(compareSuits(hand("AS KD QH JC 9S"), hand("AH KC QS JD 9H")), 0);  // two spades against one
    EXPECT_LT(compareSuits(hand("AD KD"), hand("AC KD")), 0);
    EXPECT_EQ(compareSuits(hand("AS KD"), hand("KS AD")), 0);
    EXPECT_EQ(compareSuits(hand("AS"), hand("AS KH")), 0);  // only the common length counts
}

TEST(PokerHand, BestFiveNamedCases) {
    EXPECT_FALSE(bestFive(hand("AS KS QS JS")).valid);
    EXPECT_TRUE(bestFive(hand("AS KS QS JS")).cards.empty());

    // A flush in hearts and a straight 5..9 in other cards: the flush wins.
    const BestHand flush = bestFive(hand("2H 4H 7H JH KH 5S 6D 8C 9S 3C"));
    EXPECT_EQ(flush.category, kFlush);
    const BestHand mixed = bestFive(hand("2H 4H 7H 5S 6D 8C KH JH"));
    EXPECT_EQ(mixed.category, kFlush);
    EXPECT_EQ(mixed.cards, hand("2H 4H 7H KH JH"));  // in input order

    // The wheel is the lowest straight in the standard order.
    const BestHand wheel = bestFive(hand("AS 2D 3H 4C 5S 9D 9H"));
    EXPECT_EQ(wheel.category, kStraight);
    EXPECT_EQ(wheel.tiebreaks, std::vector<int>{5});
}

// bestFive gives the best of its 21 evaluations, and on ties the first.
TEST(PokerHand, BestFiveAgreesWithAllItsFives) {
    std::mt19937 gen(2024);
    std::vector<int> deck(52);
    for (int i = 0; i < 52; ++i) deck[static_cast<std::size_t>(i)] = i;
    for (int round = 0; round < 300; ++round) {
        std::shuffle(deck.begin(), deck.end(), gen);
        const std::vector<int> seven(deck.begin(), deck.begin() + 7);
        HandValue best{-1, {}};
        std::vector<int> bestCards;
        // Every five in the order of their positions i < j < k < l < m.
        std::vector<std::vector<int>> fives;
        for (int i = 0; i < 7; ++i)
            for (int j = i + 1; j < 7; ++j)
                for (int k = j + 1; k < 7; ++k)
                    for (int l = k + 1; l < 7; ++l)
                        for (int m = l + 1; m < 7; ++m)
                            fives.push_back({seven[i], seven[j], seven[k], seven[l], seven[m]});
        ASSERT_EQ(fives.size(), 21u);
        for (const auto& f : fives) {
            const HandValue v = evaluateHand(f, false);
            if (best.category < 0 || compareHands(v, best) > 0) {
                best = v;
                bestCards = f;
            }
        }
        const BestHand got = bestFive(seven);
        ASSERT_TRUE(got.valid);
        EXPECT_EQ(got.category, best.category) << round;
        EXPECT_EQ(got.tiebreaks, best.tiebreaks) << round;
        EXPECT_EQ(got.cards, bestCards) << round;
    }
}

}  // namespace poker::hand_test
