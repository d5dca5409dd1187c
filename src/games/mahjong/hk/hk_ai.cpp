// Hong Kong's computer discard: the regional player with this rule set's
// waits (shape only; the fan minimum does not enter) and the shared distance.
#include "games/mahjong/common/regional_ai.h"
#include "games/mahjong/hk/hk_rules.h"

namespace mahjong::hk {

int shapeDistance(std::vector<int> counts, int declaredMelds) {
    return regionalShapeDistance(std::move(counts), declaredMelds);
}

int chooseAiDiscard(const TableState& state, int seat) {
    if (seat < 0 || seat >= kSeats) return -1;
    const auto i = static_cast<std::size_t>(seat);
    const int melds = static_cast<int>(state.melds[i].size());
    // Flowers never stay in a hand here; the chooser only sees the others.
    const std::vector<int> hand = concealedWithoutFlowers(state, seat);
    return chooseRegionalDiscard(
        hand, melds,
        [melds](const std::vector<int>& rest) { return static_cast<int>(waitingTilesOf(rest, melds).size()); },
        &shapeDistance);
}

}  // namespace mahjong::hk
