#pragma once
// Match-3 behind the engine contract: one level played to its end. A move is
// kind 0 with the cells {row1, col1, row2, col2} of an adjacent swap that
// makes a match; it plays out with every cascade at once. A board left
// without a move starts the level over; the game is over when the level is
// won or lost.
#include <memory>

#include "games/engine.h"

namespace match3 {

std::unique_ptr<games::EngineState> newMatch3Engine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace match3
