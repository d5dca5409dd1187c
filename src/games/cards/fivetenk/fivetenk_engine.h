#pragma once
// 510K behind the common engine contract (games/engine.h): a whole match,
// round after round, to the target score. Moves: kind 0 plays the listed card
// ids; a pass passes. The next round is dealt as soon as one ends.
#include <cstdint>
#include <memory>
#include <vector>

#include "games/cards/fivetenk/fivetenk_game.h"
#include "games/cards/climbing_engine.h"
#include "games/engine.h"

namespace fivetenk {

inline constexpr int kMovePlay = cards::ClimbingEngine::kMovePlay;

std::unique_ptr<games::EngineState> newFiveTenKEngine(std::uint32_t seed, const games::EngineOptions& options);
// A match from its record at the start of a round (for fixtures).
std::unique_ptr<games::EngineState> fiveTenKEngineFrom(const Game& game);

// Every set of card ids `seat` may play now, each once; empty when the seat
// may not play.
std::vector<std::vector<int>> legalPlays(const Game& g, int seat);

}  // namespace fivetenk
