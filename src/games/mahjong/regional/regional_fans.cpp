/*
 * Stateless helpers over fan lists and tile ids, shared by rule sets that count fans without
 * valuing them.
 */
#include "games/mahjong/regional/regional_fans.h"

#include "games/mahjong/common/tiles.h"

namespace mahjong {

void addFanKey(std::vector<FanEntry>& fans, const std::string& key) { fans.push_back(FanEntry{key, 0, {}}); }

bool isPairOf258(int tile) {
    // Unsuited tiles leave before their rank is read.
    if (!isSuited(tile)) return false;
    const int rank = tileRank(tile);
    return rank == 2 || rank == 5 || rank == 8;
}

std::vector<int> withExtraTile(const std::vector<int>& concealed, int tile) {
    std::vector<int> tiles = concealed;
    if (isKind(tile)) tiles.push_back(tile);
    return tiles;
}

}  // namespace mahjong
