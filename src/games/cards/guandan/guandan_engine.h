#pragma once
// Guandan through the engine contract: one hand from one seed. Moves: kind 0
// plays the listed card ids; a pass passes. As at the table, a pass is
// refused while the seat to move leads.
#include <cstdint>
#include <memory>
#include <vector>

#include "games/cards/climbing_engine.h"
#include "games/cards/guandan/guandan_game.h"
#include "games/engine.h"

namespace guandan {

inline constexpr int kMovePlay = cards::ClimbingEngine::kMovePlay;

std::unique_ptr<games::EngineState> newGuandanEngine(std::uint32_t seed, const games::EngineOptions& options);
// A hand from its record (for fixtures).
std::unique_ptr<games::EngineState> guandanEngineFrom(const GameState& state);

// Hand-made positions: wild cards and the four jokers in one hand, and a
// bomb on the table that a flush straight with a wild card answers.
std::vector<std::unique_ptr<games::EngineState>> guandanPositions();

// Every set of card ids `seat` may play now, each once; empty when it is not
// the seat's turn or the hand is over.
std::vector<std::vector<int>> legalPlays(const GameState& state, int seat);

}  // namespace guandan
