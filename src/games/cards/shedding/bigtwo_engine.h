#pragma once
// BigTwo through the engine contract: a four-hand match from one seed (each
// hand dealt from it, varied by the hands played). Moves: kind 0 plays the
// listed card ids, a pass passes while the table holds a combination.
#include <cstdint>
#include <memory>
#include <vector>

#include "games/cards/shedding/bigtwo_game.h"
#include "games/engine.h"

namespace bigtwo {

std::unique_ptr<games::EngineState> newBigTwoEngine(std::uint32_t seed, const games::EngineOptions& options);
// A match from its records (for fixtures); cards in no hand count as played.
std::unique_ptr<games::EngineState> bigTwoEngineFrom(const MatchScore& match, const GameState& game,
                                                     std::uint32_t seed);

// Every card set `seat` may play now, each once, ascending ids.
std::vector<std::vector<cards::CardId>> legalPlays(const GameState& state, int seat);

}  // namespace bigtwo
