// Wuhan's computer discard: the regional player with this rule set's waits
// (lai zi as wildcards), Guangdong's distance and special tiles sent away
// first.
#include <algorithm>
#include <limits>

#include "games/mahjong/common/regional_ai.h"
#include "games/mahjong/gd/gd_rules.h"
#include "games/mahjong/wh/wh_rules.h"

namespace mahjong::wh {

int shapeDistance(std::vector<int> counts, int declaredMelds) {
    return gd::shapeDistance(std::move(counts), declaredMelds);
}

int chooseAiDiscard(const TableState& state, int seat) {
    if (!isSeat(seat)) return -1;
    const std::vector<int>& hand = state.hands[static_cast<std::size_t>(seat)];
    const SpecialTiles special = state.special();
    const int sets = setMeldCount(state, seat);
    SeatTiles tiles = seatTiles(state, seat);
    const RestWaits waits = [&](const std::vector<int>& rest) {
        tiles.concealed = rest;
        return static_cast<int>(waitingTiles(special, tiles).size());
    };
    const ShapeDistanceFn distance = &shapeDistance;
    int best = std::numeric_limits<int>::min();
    int result = -1;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        // Copies of one tile score alike (the hand is in order): score the first.
        if (i > 0 && hand[i] == hand[i - 1]) continue;
        const int tile = hand[i];
        int score = 0;
        if (special.isSpecial(tile)) {
            // Special tiles go first (no hand wins holding a red dragon or
            // a pi zi): no neighbour terms, 100 more.
            std::vector<int> rest = hand;
            rest.erase(rest.begin() + static_cast<long>(i));
            const auto copies = std::count(hand.begin(), hand.end(), tile);
            score = 6 * static_cast<int>(copies) + 100 + regionalReadyScore(rest, sets, waits, distance);
        } else {
            score = regionalDiscardScore(hand, i, sets, waits, distance);
        }
        if (score > best) {
            best = score;
            result = tile;
        }
    }
    return result;
}

}  // namespace mahjong::wh
