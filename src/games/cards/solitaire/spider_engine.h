#pragma once
// Spider through the engine contract (games/engine.h). Moves: kind 0 deals a
// packet from the stock; kind 1 moves [from column, start position, to
// column]; kind 2 gives the deal up (the exit). The variant "1", "2" or "4"
// picks the suit count (four by default).
#include <cstdint>
#include <memory>
#include <vector>

#include "games/engine.h"

namespace spider {

struct State;

inline constexpr int kMoveDeal = 0;
inline constexpr int kMoveRun = 1;
inline constexpr int kMoveGiveUp = 2;

std::unique_ptr<games::EngineState> newSpiderEngine(std::uint32_t seed, const games::EngineOptions& options);
// The adapter around a position of the caller's making.
std::unique_ptr<games::EngineState> spiderEngineFrom(const State& state);
// Positions one or two moves from a win, in each suit count.
std::vector<std::unique_ptr<games::EngineState>> spiderPositions();

}  // namespace spider
