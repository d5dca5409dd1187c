#pragma once
// Sokoban through the engine contract. Moves: kind 0 a step {dRow, dCol}
// (one of the four unit steps), kind 1 undo {}, kind 2 leave {}. The level is
// the options' variant, map rows joined by '|'; "" plays a small built-in room.
#include <cstdint>
#include <memory>

#include "games/engine.h"
#include "games/puzzles/sokoban/sokoban_rules.h"

namespace sokoban {

constexpr int kStepMove = 0;
constexpr int kUndoMove = 1;
constexpr int kLeaveMove = 2;

std::unique_ptr<games::EngineState> newSokobanEngine(std::uint32_t seed, const games::EngineOptions& options);
std::unique_ptr<games::EngineState> sokobanEngineFrom(const State& state);

}  // namespace sokoban
