#pragma once
// Parking through the engine contract (games/engine.h). Moves: kind 0 moves
// [vehicle index, direction] one cell (0 up, 1 down, 2 left, 3 right); kind 1
// leaves the level unsolved. The game starts from a fixed level.
#include <cstdint>
#include <memory>

#include "games/engine.h"
#include "games/puzzles/slide_engine.h"
#include "games/puzzles/parking/parking_board.h"

namespace parking {

inline constexpr int kMoveCar = puzzles::kMoveSlide;
using puzzles::kMoveLeave;

// The vehicle sizes the engine's level uses, by id.
CarDefs engineCarDefs();

std::unique_ptr<games::EngineState> newParkingEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace parking
