#pragma once
// Se7en through the engine contract (games/engine.h). One move is the input
// of one 250 ms step: kind 0 counts, kind 1 knocks (avoids), kind 2 picks
// the target [2..9] in free practice before the start. The options' level
// picks the level as a route position does (0: free practice).
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace se7en {

inline constexpr int kMoveCount = 0;
inline constexpr int kMoveAvoid = 1;
inline constexpr int kMoveTarget = 2;
inline constexpr std::uint32_t kStepMs = 250;

std::unique_ptr<games::EngineState> newSe7enEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace se7en
