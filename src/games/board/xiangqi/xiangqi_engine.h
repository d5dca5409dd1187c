#pragma once
// Xiangqi through the engine contract. Seat 0 is red (the player), seat 1
// black. A move is kind 0 with {fromFile, fromRank, toFile, toRank}. The game
// ends when the side to move has no legal move (it loses) or after
// kNoCaptureDrawPlies plies without a capture (a draw). The variant is the
// FEN of the start position, "" for the usual one; red moves first. The
// computer searches one ply at strength 1 and two plies above.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace xiangqi {

std::unique_ptr<games::EngineState> newXiangqiEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace xiangqi
