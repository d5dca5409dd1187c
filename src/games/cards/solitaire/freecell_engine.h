#pragma once
// FreeCell through the engine contract (games/engine.h). Moves: kind 0 moves
// [from kind, from index, from start, to kind, to index] with pile kinds
// 0 column, 1 free cell, 2 foundation; kind 1 gives the deal up (the exit).
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace freecell {

inline constexpr int kMoveCards = 0;
inline constexpr int kMoveGiveUp = 1;

std::unique_ptr<games::EngineState> newFreeCellEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace freecell
