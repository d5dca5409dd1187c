#pragma once
// Pyramid through the engine contract (games/engine.h). Moves: kind 0 turns
// the stock (or the waste back); kind 1 picks the pyramid card [row, column];
// kind 2 picks the waste's top card; kind 3 gives the deal up (the exit). The
// variant is the mode, "0" to "6" (classic by default).
#include <cstdint>
#include <memory>
#include <vector>

#include "games/engine.h"

namespace pyramid {

struct State;

inline constexpr int kMoveDraw = 0;
inline constexpr int kMovePyramid = 1;
inline constexpr int kMoveWaste = 2;
inline constexpr int kMoveGiveUp = 3;

std::unique_ptr<games::EngineState> newPyramidEngine(std::uint32_t seed, const games::EngineOptions& options);
std::unique_ptr<games::EngineState> pyramidEngineFrom(const State& state);
// A fresh deal in every mode but the classic one, and a position of the
// clear-everything mode with the pyramid almost gone.
std::vector<std::unique_ptr<games::EngineState>> pyramidPositions();

}  // namespace pyramid
