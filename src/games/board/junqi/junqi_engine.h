#pragma once
// JunQi through the engine contract. Seat 0 is the player (the side that acts
// on turn 1), seat 1 the computer. Kind 0 moves a piece, {fromRow, fromCol,
// toRow, toCol}; kind 1 turns a face-down piece in the flip game, {row, col}.
// The variant "flip" deals every piece face down; any other variant plays the
// hidden-piece game with a random set-up for the player.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace junqi {

std::unique_ptr<games::EngineState> newJunQiEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace junqi
