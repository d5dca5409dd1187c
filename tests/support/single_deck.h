#pragma once
// Single-deck card ids by suit and face, for the capture games' tests.

namespace testutil {

// Suit 0 diamonds, 1 hearts, 2 spades, 3 clubs; face 1 ace .. 13 king.
inline int cardOf(int suit, int face) { return suit * 13 + (face == 1 ? 11 : face == 2 ? 12 : face - 3); }

}  // namespace testutil
