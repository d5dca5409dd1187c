#pragma once
// Huarong road through the engine contract (games/engine.h). Moves: kind 0
// slides [piece index, direction] one cell (0 up, 1 down, 2 left, 3 right);
// kind 1 leaves the puzzle unsolved. The game starts from the classic layout.
#include <cstdint>
#include <memory>

#include "games/engine.h"
#include "games/puzzles/slide_engine.h"
#include "games/puzzles/huarong/huarong_board.h"

namespace huarong {

using puzzles::kMoveSlide, puzzles::kMoveLeave;

// The classic opening position with the shipped piece sizes.
Setup classicSetup();

std::unique_ptr<games::EngineState> newHuarongEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace huarong
