#pragma once
// Pick-red-dot through the engine contract (games/engine.h). Moves: kind 0
// plays [hand card, sea card or -1 to lay it], kind 1 decides about the
// turned card [sea card to capture, or -1 to keep it in the sea].
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace pickreddot {

inline constexpr int kMovePlay = 0;
inline constexpr int kMoveFlip = 1;

std::unique_ptr<games::EngineState> newPickRedDotEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace pickreddot
