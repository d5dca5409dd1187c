#pragma once
// ZhuGong through the engine contract: a four-hand match from one seed.
// Moves: kind 2 a card {id} of the seat to play.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace zhugong {

constexpr int kCardMove = 2;

std::unique_ptr<games::EngineState> newZhuGongEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace zhugong
