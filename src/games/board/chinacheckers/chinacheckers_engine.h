#pragma once
// Chinese checkers through the engine contract. The variant is a mode name
// ("p2n10" when empty); seat 0 is the player. A move is kind 0 with
// {from, to} (a destination reached both by a step and by a chain is one
// move); a seat without any move has only the pass, which hands the turn on
// without counting as a move. The game ends by a full target camp or at the
// move cap (a draw).
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace chinacheckers {

struct State;

std::unique_ptr<games::EngineState> newChinaCheckersEngine(std::uint32_t seed, const games::EngineOptions& options);
std::unique_ptr<games::EngineState> chinaCheckersEngineFrom(const State& state);

}  // namespace chinacheckers
