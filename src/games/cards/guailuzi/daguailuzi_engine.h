#pragma once
// DaGuaiLuZi behind the common engine contract.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace daguailuzi {

// A match dealt from `seed` with seat 0 starting and holding the human's returns.
std::unique_ptr<games::EngineState> newDaGuaiLuZiEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace daguailuzi
