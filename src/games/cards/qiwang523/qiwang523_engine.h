#pragma once
// QiWang523 behind the common engine contract (games/engine.h): one game
// from the deal to its end. Moves: kind 0 plays the listed card ids; a pass
// passes. The options' level sets the player's target score (0: none).
#include <cstdint>
#include <memory>

#include "games/cards/qiwang523/qiwang523_game.h"
#include "games/cards/climbing_engine.h"
#include "games/engine.h"

namespace qiwang523 {

inline constexpr int kMovePlay = cards::ClimbingEngine::kMovePlay;

std::unique_ptr<games::EngineState> newQiWang523Engine(std::uint32_t seed, const games::EngineOptions& options);
// A game from its record (for fixtures).
std::unique_ptr<games::EngineState> qiWang523EngineFrom(const Game& game);

}  // namespace qiwang523
