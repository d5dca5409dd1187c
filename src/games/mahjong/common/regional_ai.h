#pragma once
// The computer discard of the regional rule sets. Each candidate tile is
// scored by what the hand keeps: leaving a ready hand scores +120 and 20 per
// waiting tile kind, every step away from ready costs 120, and copies and
// neighbours within two ranks (the tiles the hand could use) only separate
// discards of equal distance. A rule set brings its own waits (shape only)
// and, where its shapes differ, its own distance.
#include <functional>
#include <vector>

#include "games/mahjong/common/table_core.h"

namespace mahjong {

// Waiting tile kinds of a 3n+1 concealed hand (the seat's declared melds stay as they are).
using RestWaits = std::function<int(const std::vector<int>& rest)>;
// Distance from ready of a 34-slot histogram with `declaredMelds` melds declared.
using ShapeDistanceFn = std::function<int(std::vector<int> counts, int declaredMelds)>;

// Steps from a ready hand: -1 complete, 0 ready (melds and a loose tile or
// a pair and a partial set count as 1). Melds, partial sets and a pair are
// searched on one histogram that every branch restores.
int regionalShapeDistance(std::vector<int> counts, int declaredMelds);

// The tile to discard from `hand` (ascending); -1 for an empty hand. The
// first of equal scores is kept.
int chooseRegionalDiscard(const std::vector<int>& hand, int declaredMelds, const RestWaits& waits,
                          const ShapeDistanceFn& distance = regionalShapeDistance);

// Waiting tile kinds of the rest of a hand beside its declared melds.
using RestWaitList = std::function<std::vector<int>(const std::vector<int>& rest, const std::vector<Meld>& melds)>;
// The same where only the number of declared melds matters.
using RestWaitsByCount = std::vector<int> (*)(const std::vector<int>& rest, int declaredMelds);

// chooseRegionalDiscard for a seat of the table (-1 for no seat): its
// concealed tiles (flowers left out with `withoutFlowers`) against its
// declared melds, the waits counted from `waitsOf`.
int chooseSeatDiscard(const TableCore& state, int seat, const RestWaitList& waitsOf,
                      const ShapeDistanceFn& distance = regionalShapeDistance, bool withoutFlowers = false);
int chooseSeatDiscard(const TableCore& state, int seat, RestWaitsByCount waitsOf,
                      const ShapeDistanceFn& distance = regionalShapeDistance, bool withoutFlowers = false);

// The score chooseRegionalDiscard gives discarding hand[index].
int regionalDiscardScore(const std::vector<int>& hand, std::size_t index, int declaredMelds, const RestWaits& waits,
                         const ShapeDistanceFn& distance = regionalShapeDistance);

// The part of that score that comes from what is left: +120 and 20 per
// waiting tile kind for a ready rest, else -120 per step from ready (a rest
// that is no 3n+1 hand counts 99 steps).
int regionalReadyScore(const std::vector<int>& rest, int declaredMelds, const RestWaits& waits,
                       const ShapeDistanceFn& distance = regionalShapeDistance);

}  // namespace mahjong
