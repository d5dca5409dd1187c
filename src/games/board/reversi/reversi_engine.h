#pragma once
// Reversi through the engine contract. Seat 0 is black (the player, first to
// move), seat 1 white. A placement is kind 0 with {row, column}; a side with
// no placement while the other has one must pass (games::Move::kPass). The
// game ends when neither side can place. The computer's tie-break draws from
// a generator seeded by the game seed and the ply.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace reversi {

std::unique_ptr<games::EngineState> newReversiEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace reversi
