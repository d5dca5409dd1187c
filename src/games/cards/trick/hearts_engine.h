#pragma once
// Hearts through the engine contract: a whole match from one seed (every hand
// is dealt from it, varied by the hands played). Moves: kind 1 a seat's three
// pass cards {a, b, c} in hand order (seats choose in turn 0..3, the pass is
// made once all four have chosen), kind 2 a card {id} of the seat to play.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace hearts {

constexpr int kPassMove = 1;
constexpr int kCardMove = 2;

std::unique_ptr<games::EngineState> newHeartsEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace hearts
