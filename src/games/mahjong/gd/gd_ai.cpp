// Guangdong's computer discard: the regional player with this rule set's
// waits (every complete shape wins) and the shared distance.
#include "games/mahjong/common/regional_ai.h"
#include "games/mahjong/gd/gd_rules.h"

namespace mahjong::gd {

int shapeDistance(std::vector<int> counts, int declaredMelds) {
    return regionalShapeDistance(std::move(counts), declaredMelds);
}

int chooseAiDiscard(const TableState& state, int seat) {
    return chooseSeatDiscard(state, seat, &waitingTilesOf, &shapeDistance);
}

}  // namespace mahjong::gd
