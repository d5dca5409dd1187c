// Taiwan's computer discard: the regional player with this rule set's waits
// (five melds and a pair) and the shared distance with one meld more to make.
#include "games/mahjong/common/regional_ai.h"
#include "games/mahjong/tw/tw_rules.h"

namespace mahjong::tw {

int shapeDistance(std::vector<int> counts, int declaredMelds) {
    // The shared search makes 4 - m melds; one declared meld fewer asks it
    // for the fifth, and its result 2 x (melds to make) - best stays exact.
    return regionalShapeDistance(std::move(counts), declaredMelds - 1);
}

int chooseAiDiscard(const TableState& state, int seat) {
    return chooseSeatDiscard(state, seat, &waitingTilesOf, &shapeDistance);
}

}  // namespace mahjong::tw
