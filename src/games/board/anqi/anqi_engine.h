#pragma once
// Dark chess through the engine contract. Seat 0 is the player, who makes
// the first flip and so owns the colour it shows; seat 1 the computer. A flip
// is kind 0 with {cell}, a step or capture kind 1 with {from, to}. The
// computer's random pick among near-best moves draws from a generator seeded
// by the game seed and the ply.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace anqi {

std::unique_ptr<games::EngineState> newAnqiEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace anqi
