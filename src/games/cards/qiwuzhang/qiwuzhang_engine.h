#pragma once
// QiWuZhang behind the common engine contract (games/engine.h): one game
// from the deal to its end. Moves: kind 0 plays the listed card ids; a pass
// hands the trick to the seat that played last.
#include <cstdint>
#include <memory>

#include "games/cards/qiwuzhang/qiwuzhang_game.h"
#include "games/cards/climbing_engine.h"
#include "games/engine.h"

namespace qiwuzhang {

inline constexpr int kMovePlay = cards::ClimbingEngine::kMovePlay;

std::unique_ptr<games::EngineState> newQiWuZhangEngine(std::uint32_t seed, const games::EngineOptions& options);
// A game from its record (for fixtures).
std::unique_ptr<games::EngineState> qiWuZhangEngineFrom(const Game& game);

}  // namespace qiwuzhang
