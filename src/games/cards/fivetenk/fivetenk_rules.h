#pragma once
// 510K combinations: whether a set of cards (ids 0..51, one deck) is a play at
// all, its type and rank key, and whether one play beats another. Pure
// functions over card ids; rank values and points come from the card table.
#include <map>
#include <vector>

#include "games/cards/card_table.h"

namespace fivetenk {

enum ComboType : int {
    None = 0,
    Single = 1,
    Pair = 2,
    TripleWithTwo = 3,
    TripleWithOne = 4,
    Straight = 5,
    PairRun = 6,
    Plane = 7,
    MixedFiveTenK = 8,
    PureFiveTenK = 9,
    Bomb = 10,
};

struct ComboInfo {
    int type = None;
    int length = 0;
    // One-rank types: rank value - 2; runs and planes: their highest rank
    // value; pure 5-10-K: the suit's power; mixed 5-10-K: 0. Keys are only
    // compared within one type.
    int key = 0;
    // A plane's triples come first (ranks ascending, each in suit-power
    // order), then its attachments as given; other types keep the given order.
    std::vector<int> cards;
    std::vector<int> planeRanks;  // a plane's triple ranks, ascending
    // A plane with one attachment per triple: legal only as the play that
    // empties the hand.
    bool finishOnly = false;
};

// The named ranks, looked up in the card table by their texts.
int aceRank();
int twoRank();
int fiveRank();
int tenRank();
int kingRank();

// Rank value - 2, plus a half for a card that carries points.
double cardValue(int card);

// 3 for a Bomb, 2 for a pure 5-10-K, 1 for a mixed one, 0 otherwise.
int bombClass(int type);

// Rank value -> the cards of that rank, each list in ascending suit power
// (equal powers keep their order).
std::map<int, std::vector<int>> groupByRank(const std::vector<int>& cards);

ComboInfo makeCombo(int type, int length, int key, const std::vector<int>& cards);

// Three cards: a 5, a 10 and a K.
bool analyzeFiveTenK(const std::vector<int>& cards, ComboInfo& out);
// Consecutive triples up to the ace with two attachments each (a full plane)
// or, tried second, one each (a thin plane, finishOnly).
bool analyzePlane(const std::vector<int>& cards, ComboInfo& out);

// Type None for no combination: an empty set, more than 18 cards, an id
// outside 0..51 or a repeated id included.
ComboInfo analyzeCombo(const std::vector<int>& cards);

// Whether `candidate` may be played on `current` (None: any combination leads).
bool beats(const ComboInfo& candidate, const ComboInfo& current);

}  // namespace fivetenk
