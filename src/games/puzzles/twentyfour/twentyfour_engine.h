#pragma once
// Twenty-four points through the engine contract (games/engine.h): one deal.
// A move is kind 0 {button}: 0..3 a number, 4..7 an operator, 10 clear,
// 11 undo, 12 submit; every accepted move takes one second of the clock, so
// a deal not solved in thirty moves is lost. Quit and a new deal are left
// out: they end or restart the game rather than play it.
#include <cstdint>
#include <memory>

#include "games/engine.h"
#include "games/puzzles/twentyfour/twentyfour_rules.h"

namespace twentyfour {

inline constexpr int kMoveButton = 0;
inline constexpr std::uint32_t kStepMs = 1000;

std::unique_ptr<games::EngineState> newTwentyFourEngine(std::uint32_t seed, const games::EngineOptions& options);

// A line of button presses (numbers and operators, no submit) that the
// checker accepts for the deal; empty when the deal has no answer.
std::vector<int> solutionPresses(const std::array<int, 4>& numbers);

}  // namespace twentyfour
