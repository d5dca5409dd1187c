#pragma once
// The tile ids of a dominoes game wherever they lie, for tests that check
// that no tile is lost or doubled.
#include <algorithm>
#include <vector>

#include "games/domino/domino_game.h"

namespace testutil {

// Hands, boneyard and chain together, ascending.
inline std::vector<int> dominoIdsInPlay(const domino::GameState& s) {
    std::vector<int> ids(s.hands[0].begin(), s.hands[0].end());
    ids.insert(ids.end(), s.hands[1].begin(), s.hands[1].end());
    ids.insert(ids.end(), s.boneyard.begin(), s.boneyard.end());
    for (const domino::ChainTile& t : s.chain) ids.push_back(t.tile);
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace testutil
