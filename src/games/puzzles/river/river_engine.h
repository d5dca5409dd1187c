#pragma once
// River crossing through the engine contract. Moves: kind 0 a tap on a role
// {place, index} (place 0 near shore, 1 island, 2 far shore, 3 boat), kind 1
// sail {}, kind 2 choose a destination {place} while a choice is pending.
// The level is the options' variant, a level object in the levels-file form;
// "" plays the classic rower, wolf, sheep and cabbage on the small boat.
#include <cstdint>
#include <memory>

#include "games/engine.h"
#include "games/puzzles/river/river_rules.h"

namespace river {

constexpr int kToggleMove = 0;
constexpr int kSailMove = 1;
constexpr int kChooseMove = 2;

std::unique_ptr<games::EngineState> newRiverCrossingEngine(std::uint32_t seed, const games::EngineOptions& options);
std::unique_ptr<games::EngineState> riverCrossingEngineFrom(const Game& game);

}  // namespace river
