#pragma once
// The five-element tower defence through the engine contract
// (games/engine.h). One move is one input followed by a second of play
// at double speed (ten frames of 0.1 s): kind 0 waits, kind 1 builds
// [column, row, element], kind 2 upgrades [tower id], kind 3 sells
// [tower id], kind 4 calls the next wave. The options' level picks the map
// (0..2); the variant "endless" plays endless mode.
#include <cstdint>
#include <memory>
#include <vector>

#include "games/engine.h"

namespace wuxingtd {

inline constexpr int kMoveWait = 0;
inline constexpr int kMoveBuild = 1;
inline constexpr int kMoveUpgrade = 2;
inline constexpr int kMoveSell = 3;
inline constexpr int kMoveWave = 4;
inline constexpr int kFramesPerMove = 10;

std::unique_ptr<games::EngineState> newWuxingTdEngine(std::uint32_t seed, const games::EngineOptions& options);
// The two-path map.
std::vector<std::unique_ptr<games::EngineState>> wuxingTdPositions();

}  // namespace wuxingtd
