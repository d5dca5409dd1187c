#pragma once
// Bridge through the engine contract: one board of a match whose seed is the
// engine seed; the board number (and so dealer and vulnerability) follows
// the seed through the sixteen-board cycle. Moves: pass, kind 1 a contract
// bid {level, strain}, kind 2 double, kind 3 redouble, kind 4 a card {id}
// played by the seat to play (the dummy's seat for the dummy's cards). The
// board is scored as soon as it is over.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace bridge {

std::unique_ptr<games::EngineState> newBridgeEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace bridge
