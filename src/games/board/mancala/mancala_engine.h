#pragma once
// Mancala through the engine contract. Seat 0 is the player, seat 1 the
// computer; kind 0 {pit} sows that pit (0 to 5) of the side to move. The
// computer's noise comes from a generator seeded with the game's seed, one
// draw per pit it weighs, as on screen.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace mancala {

inline constexpr int kSowMove = 0;

std::unique_ptr<games::EngineState> newMancalaEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace mancala
