#pragma once
// Test hooks that arrange a freshly dealt battle: cards from the draw pile
// into a seat's hand or equipment slots. Every card stays counted once: a
// card pushed out of an occupied slot goes to the discard pile. The screen
// reads the switches that name these; the functions only move cards.
#include <string>

#include "games/gridkill/gridkill_game.h"

namespace gridkill {

// Top draw-pile cards into seat 0's hand until it holds n cards or the pile
// is empty; nothing when n <= 0.
void fillHandFromPile(Game& g, int n);

// The first card of `kind` counted from the bottom of the draw pile into a
// seat: `slot` "" is the hand, "w", "a", "hp", "hm" the weapon, armour,
// horsePlus and horseMinus slots. A slot takes only equipment of its own
// kind. False (nothing moved) for an empty kind, a kind the pile does not
// hold, a card the slot cannot take, or a seat outside 0..4.
bool giveFromPile(Game& g, int seat, const std::string& slot, const std::string& kind);

// A comma-separated list of gifts: an item "s:rest" goes to seat atoi(s)
// (0 when outside 0..4), any other item to `defaultSeat`; a rest beginning
// "w:", "a:", "hp:" or "hm:" names a kind for that slot, else one for the
// hand. Items that cannot be given are skipped.
void giveListFromPile(Game& g, const std::string& list, int defaultSeat);

}  // namespace gridkill
