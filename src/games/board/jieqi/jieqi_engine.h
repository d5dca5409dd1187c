#pragma once
// Jieqi through the engine contract. Seat 0 is red (the player), seat 1
// black. A move is kind 0 with {from, to} cells (row * 9 + col, row 0 at the
// top). The deal comes from the seed; the game ends by a captured king, a side
// without a legal move, or 80 plies without a capture.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace jieqi {

std::unique_ptr<games::EngineState> newJieqiEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace jieqi
