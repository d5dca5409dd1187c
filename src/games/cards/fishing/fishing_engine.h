#pragma once
// Fishing through the engine contract (games/engine.h). Moves: kind 0
// captures [hand card, table card], kind 1 lays [hand card] on the table.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace fishing {

inline constexpr int kMoveCollect = 0;
inline constexpr int kMovePlay = 1;

std::unique_ptr<games::EngineState> newFishingEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace fishing
