// Hong Kong's computer discard: the regional player with this rule set's
// waits (shape only; the fan minimum does not enter) and the shared distance.
#include "games/mahjong/common/regional_ai.h"
#include "games/mahjong/hk/hk_rules.h"

namespace mahjong::hk {

int shapeDistance(std::vector<int> counts, int declaredMelds) {
    return regionalShapeDistance(std::move(counts), declaredMelds);
}

int chooseAiDiscard(const TableState& state, int seat) {
    // Flowers never stay in a hand here; the chooser only sees the others.
    return chooseSeatDiscard(state, seat, &waitingTilesOf, &shapeDistance, true);
}

}  // namespace mahjong::hk
