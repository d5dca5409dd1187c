#pragma once
// Small card helpers several games share: the suit-then-rank hand order of
// the trick games, a seeded single-deck shuffle, the single-deck face values,
// glyphs and labels, the AI strength tier of a minigame level, and an order on
// card lists that keeps AI choices deterministic.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "games/cards/card_table.h"

namespace cards {

// Suits ascending; within a suit A, K, Q, ..., 3, then 2. Ids from 52 up have
// no suit and come first.
void sortBySuitThenRank(std::vector<CardId>& ids);

// The ids 0..51 shuffled by a Fisher-Yates pass over mt19937 outputs; seed 0
// draws a fresh seed.
std::vector<CardId> shuffledDeck52(std::uint32_t seed);
// The same pass on a deck of any length, drawing from a generator the caller
// keeps (games that deal again from one generator): for i from the last index
// down to 1, u = (next output >> 8) / 2^24 and the card at i swaps with the one
// at floor(u * (i + 1)).
void shuffleFromEnd(std::vector<CardId>& deck, std::mt19937& gen);

// One unshuffled single deck: 0, 1, ..., 51.
std::vector<CardId> orderedDeck52();
// Face value of a single-deck card: ace 1, two 2, three to king 3..13.
int faceValue52(CardId id);
// The card's playing-card character (the card back above 51).
std::string cardGlyph52(CardId id);
// Suit symbol followed by the rank text, e.g. "♦A"; a suit or rank the
// table lacks gives an empty part.
std::string cardLabel52(CardId id);

// The full deck 0..53 shuffled from mt19937(seed): for j from 54 down to 2
// the card at j - 1 swaps with the one at (next output mod j). The seed is used
// as given (0 included).
std::vector<CardId> shuffledDeck54(std::uint32_t seed);

// A seed nobody can predict: the random device XOR the calendar seconds XOR
// the monotonic clock's nanoseconds, each cut to 32 bits.
std::uint32_t freshSeed();

// The card games' linear congruential step: x * 1664525 + 1013904223 in
// 32-bit arithmetic. Deals that must replay from a small seed use it.
inline std::uint32_t lcgNext(std::uint32_t x) { return x * 1664525u + 1013904223u; }

// Tier 1..4: levels up to 7 give 1, 8..14 give 2, 15..21 give 3, then 4.
int aiTierFromLevel(int level);

// Both lists sorted ascending, then compared element by element; a prefix
// orders first; equal lists are not less.
bool lessBySortedIds(const std::vector<CardId>& a, const std::vector<CardId>& b);

}  // namespace cards
