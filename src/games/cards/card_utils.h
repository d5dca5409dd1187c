#pragma once
// Small card helpers several games share: the suit-then-rank hand order of
// the trick games, a seeded single-deck shuffle, the AI strength tier of a
// minigame level, and an order on card lists that keeps AI choices
// deterministic.
#include <cstdint>
#include <vector>

#include "games/cards/card_table.h"

namespace cards {

// Suits ascending; within a suit A, K, Q, ..., 3, then 2. Ids from 52 up have
// no suit and come first.
void sortBySuitThenRank(std::vector<CardId>& ids);

// The ids 0..51 shuffled by a Fisher-Yates pass over mt19937 outputs. The
// seed is used as given (0 included).
std::vector<CardId> shuffledDeck52(std::uint32_t seed);

// The full deck 0..53 shuffled from mt19937(seed): for j from 54 down to 2
// the card at j - 1 swaps with the one at (next output mod j). The seed is used
// as given (0 included).
std::vector<CardId> shuffledDeck54(std::uint32_t seed);

// Tier 1..4: levels up to 7 give 1, 8..14 give 2, 15..21 give 3, then 4.
int aiTierFromLevel(int level);

// Both lists sorted ascending, then compared element by element; a prefix
// orders first; equal lists are not less.
bool lessBySortedIds(const std::vector<CardId>& a, const std::vector<CardId>& b);

}  // namespace cards
