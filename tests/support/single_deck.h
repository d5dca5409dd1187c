#pragma once
// Single-deck card ids by suit and face, for the capture games' and the
// solitaires' tests.
#include <vector>

namespace testutil {

// Suit 0 diamonds, 1 hearts, 2 spades, 3 clubs; face 1 ace .. 13 king.
inline int cardOf(int suit, int face) { return suit * 13 + (face == 1 ? 11 : face == 2 ? 12 : face - 3); }
// The cards of one suit from the ace up to `face`, a built foundation.
inline std::vector<int> suitUpTo(int suit, int face) {
    std::vector<int> pile;
    for (int f = 1; f <= face; ++f) pile.push_back(cardOf(suit, f));
    return pile;
}

}  // namespace testutil
