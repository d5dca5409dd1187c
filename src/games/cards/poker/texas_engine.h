#pragma once
// Texas hold'em through the engine contract: one hand from a fresh deal (the
// dealer seat from the seed), the computer's choices from a generator seeded
// per move.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace texas {

std::unique_ptr<games::EngineState> newTexasEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace texas
