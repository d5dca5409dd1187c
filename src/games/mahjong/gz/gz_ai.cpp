// Guizhou's computer discard: the regional player with this rule set's waits
// (shape only, the suited tiles) and the shared distance. A seat in ting
// keeps its hand: it gives up the tile it has just drawn.
#include <algorithm>

#include "games/mahjong/common/regional_ai.h"
#include "games/mahjong/gz/gz_rules.h"

namespace mahjong::gz {

int shapeDistance(std::vector<int> counts, int declaredMelds) {
    return regionalShapeDistance(std::move(counts), declaredMelds);
}

int chooseAiDiscard(const TableState& state, int seat) {
    if (!isSeat(seat)) return -1;
    const auto i = static_cast<std::size_t>(seat);
    const std::vector<int>& hand = state.hands[i];
    const std::vector<Meld>& melds = state.melds[i];
    const int drawn = state.lastDrawnTile;
    if (state.tingDeclared[i] && state.currentSeat == seat &&
        std::find(hand.begin(), hand.end(), drawn) != hand.end()) {
        std::vector<int> rest = hand;
        removeOneTile(rest, drawn);
        if (!waitsOf(rest, melds).empty()) return drawn;
    }
    return chooseSeatDiscard(state, seat, &waitsOf, &shapeDistance);
}

}  // namespace mahjong::gz
