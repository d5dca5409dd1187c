#pragma once
// Year5000 behind the engine contract: a move is a direction (kind 0 up,
// 1 right, 2 down, 3 left); only directions that change the board are legal.
#include <memory>

#include "games/engine.h"

namespace year5000 {

std::unique_ptr<games::EngineState> newYear5000Engine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace year5000
