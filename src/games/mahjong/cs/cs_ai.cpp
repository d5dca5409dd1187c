// Changsha's computer discard: the regional player with this rule set's
// shape waits and the shared distance search.
#include "games/mahjong/common/regional_ai.h"
#include "games/mahjong/cs/cs_rules.h"

namespace mahjong::cs {

int shapeSearch(std::vector<int> counts, int declaredMelds) {
    // Only suited tiles ever reach the histogram, so the search over every
    // kind finds the same pairs, sets and partial sets as one over 0..26.
    return regionalShapeDistance(std::move(counts), declaredMelds);
}

int chooseAiDiscard(const TableState& state, int seat) {
    const auto waits = [](const std::vector<int>& rest, const std::vector<Meld>& melds) {
        return waitingTiles(SeatTiles{rest, melds});
    };
    return chooseSeatDiscard(state, seat, waits, &shapeSearch);
}

}  // namespace mahjong::cs
