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
    if (seat < 0 || seat >= kSeats) return -1;
    const auto i = static_cast<std::size_t>(seat);
    const std::vector<Meld>& melds = state.melds[i];
    return chooseRegionalDiscard(
        state.hands[i], static_cast<int>(melds.size()),
        [&melds](const std::vector<int>& rest) {
            return static_cast<int>(waitingTiles(SeatTiles{rest, melds}).size());
        },
        &shapeSearch);
}

}  // namespace mahjong::cs
