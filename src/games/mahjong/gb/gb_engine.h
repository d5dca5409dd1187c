#pragma once
// National-standard mahjong through the engine contract: one hand, four
// seats. Seat 0 answers claim windows and robbing chances and plays its own
// turns; a computer seat's move is its discard (its wins, kongs and claims
// happen by themselves within the engine's calls).
//
// Moves: kDiscard [tile], kTsumo, kSelfKong [tile], kRon, kPung, kExposedKong,
// kChow [option index], kRob, and pass (declines a claim or a robbing chance).
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace mahjong::gb {

inline constexpr int kMoveDiscard = 1;
inline constexpr int kMoveTsumo = 2;
inline constexpr int kMoveSelfKong = 3;
inline constexpr int kMoveRon = 4;
inline constexpr int kMovePung = 5;
inline constexpr int kMoveExposedKong = 6;
inline constexpr int kMoveChow = 7;
inline constexpr int kMoveRob = 8;

std::unique_ptr<games::EngineState> newMahjongEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace mahjong::gb
