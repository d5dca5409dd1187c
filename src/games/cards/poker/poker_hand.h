#pragma once
// Poker hand values shared by the ShowHand and Texas tables: a category 0..8
// with its tie-break ranks, the order of two values, the best five of up to
// seven cards, and the small card functions both tables and their screens use.
//
// Cards are single-deck ids; every function first reduces an id to 0..51 (a
// non-negative remainder), so jokers never occur. Ranks run 2..14 (ace 14).
// Suit indices are 0 diamonds, 1 hearts, 2 spades, 3 clubs; the suit power
// orders spades over hearts over clubs over diamonds.
//
// Two straight orders exist. In the standard one (Texas) A-2-3-4-5, the wheel,
// is the lowest straight with key 5. In the ShowHand order every straight key
// is doubled and the wheel gets 27: between the K-high (26) and the A-high
// (28) straight. Keys of the two orders are never compared with each other.
//
// No state and no drawing; the one random function draws from the caller's
// generator.
#include <cstddef>
#include <string>
#include <vector>

namespace core {
class CountedRng;
}

namespace poker {

enum Category {
    kHighCard = 0,
    kOnePair = 1,
    kTwoPair = 2,
    kThreeOfAKind = 3,
    kStraight = 4,
    kFlush = 5,
    kFullHouse = 6,
    kFourOfAKind = 7,
    kStraightFlush = 8,
};

struct HandValue {
    int category = kHighCard;
    std::vector<int> tiebreaks;  // ranks or straight keys, compared in order

    bool operator==(const HandValue&) const = default;
};

struct BestHand {
    bool valid = false;  // false when fewer than five cards were given
    int category = kHighCard;
    std::vector<int> tiebreaks;
    std::vector<int> cards;  // the five chosen ids, in input order
};

int rankValue(int id);  // 2..14
int suitIndex(int id);  // 0..3
int suitPower(int id);  // 0 diamonds, 1 clubs, 2 hearts, 3 spades

// The playing-card character of the card, from the card table.
std::string cardGlyph(int id);

// Values the cards as one hand (it does not choose among them). Fewer than
// five cards never make a straight; a group the hand lacks adds no tie-break
// entry, so four of a kind with exactly four cards reads [rank] and no cards
// at all give a high card with no tie-breaks.
HandValue evaluateHand(const std::vector<int>& cards, bool showHandOrder);
// The same into a record whose list is reused: no allocation once it has room.
void evaluateInto(const int* cards, std::size_t n, bool showHandOrder, HandValue& out);

// Positive when a ranks above b, 0 when equal, negative when below. A
// tie-break list that has run out reads -1.
int compareHands(const HandValue& a, const HandValue& b);

// The best five cards in the standard straight order. Every five of the
// input is valued (21 for seven cards) and the first of equal best stays.
BestHand bestFive(const std::vector<int>& cards);

// The suit tie-break between two equal hands: each list's suit powers sorted
// descending, compared over the common length; the first difference decides
// (a's power minus b's), 0 when none.
int compareSuits(const std::vector<int>& a, const std::vector<int>& b);

// The ids 0..n-1 shuffled from the end: each position j from n - 1 down to 1
// swaps with position rng.below(0) % (j + 1). The poker tables' deals.
std::vector<int> shuffledIds(int n, core::CountedRng& rng);

}  // namespace poker
