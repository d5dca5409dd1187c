#pragma once
// ShowHand through the engine contract: one hand from a fresh deal, the
// computer's choices from a generator seeded per move.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace showhand {

std::unique_ptr<games::EngineState> newShowHandEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace showhand
