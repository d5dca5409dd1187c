#pragma once
// What the counted (not valued) regional rule sets share: fan lines that
// carry only their key, the small and big hand classes, the gate a small
// hand must pass with its pair, and the tiles a win check reads.
#include <string>
#include <vector>

#include "games/mahjong/common/hand_shapes.h"

namespace mahjong {

inline constexpr const char* kSmallHand = "small";
inline constexpr const char* kBigHand = "big";

// Appends {key, 0, ""}: these rule sets name their fans and count them.
void addFanKey(std::vector<FanEntry>& fans, const std::string& key);

// A suited tile of rank 2, 5 or 8: the pair a small hand needs.
bool isPairOf258(int tile);

// The tiles a win check reads: the concealed hand plus the extra tile when
// it is a tile kind (a discard or robbed tile; -1 adds nothing).
std::vector<int> withExtraTile(const std::vector<int>& concealed, int tile);

}  // namespace mahjong
