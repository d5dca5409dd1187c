#pragma once
// Card ids and hand-made deals for the tractor engine tests.
#include <vector>

#include "games/cards/tractor/tractor_engine.h"

namespace testutil {

enum TractorSuit : int { Diamonds = 0, Hearts = 1, Spades = 2, Clubs = 3 };

// A suited card of rank 3..15 (J 11, Q 12, K 13, A 14, two 15) of deck 0 or 1.
inline int tcard(int suit, int rank, int deck = 0) { return deck * 54 + suit * 13 + (rank - 3); }
inline int smallJoker(int deck = 0) { return deck * 54 + 52; }
inline int bigJoker(int deck = 0) { return deck * 54 + 53; }

// A two-deck deal in the playing phase with the given hands, trump suit,
// level rank and dealer; `leader` leads the first trick.
inline tractor::RoundState playingDeal(const std::vector<std::vector<int>>& hands, int trumpSuit,
                                       int levelRank = 15, int dealer = 0, int leader = -1,
                                       const std::vector<int>& kitty = {}, int mode = 2) {
    tractor::RoundOptions o;
    o.mode = mode;
    o.presetDeal = true;
    o.presetHands = hands;
    o.presetKitty = kitty;
    o.startPhase = tractor::Playing;
    o.hasLevelRank = true;
    o.levelRank = levelRank;
    o.dealer = dealer;
    if (trumpSuit < 0) {
        o.noTrump = true;
    } else {
        o.hasTrumpSuit = true;
        o.trumpSuit = trumpSuit;
    }
    if (leader >= 0) {
        o.hasTurn = o.hasLeader = true;
        o.turn = o.leader = leader;
    }
    return tractor::newRound(1, o);
}

}  // namespace testutil
