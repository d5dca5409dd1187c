// Guangdong's computer discard: the regional player with this rule set's
// waits (every complete shape wins) and the shared distance.
#include "games/mahjong/common/regional_ai.h"
#include "games/mahjong/gd/gd_rules.h"

namespace mahjong::gd {

int shapeDistance(std::vector<int> counts, int declaredMelds) {
    return regionalShapeDistance(std::move(counts), declaredMelds);
}

int chooseAiDiscard(const TableState& state, int seat) {
    if (seat < 0 || seat >= kSeats) return -1;
    const auto i = static_cast<std::size_t>(seat);
    const int melds = static_cast<int>(state.melds[i].size());
    return chooseRegionalDiscard(
        state.hands[i], melds,
        [melds](const std::vector<int>& rest) { return static_cast<int>(waitingTilesOf(rest, melds).size()); },
        &shapeDistance);
}

}  // namespace mahjong::gd
