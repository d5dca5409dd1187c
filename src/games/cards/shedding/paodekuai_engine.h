#pragma once
// Paodekuai through the engine contract: a four-hand match from one seed.
// Moves: kind 0 plays the listed card ids; a pass is taken only while the
// table holds a combination the seat cannot beat.
#include <cstdint>
#include <memory>
#include <vector>

#include "games/cards/shedding/paodekuai_game.h"
#include "games/engine.h"

namespace paodekuai {

std::unique_ptr<games::EngineState> newPaodekuaiEngine(std::uint32_t seed, const games::EngineOptions& options);
// A match from its records (for fixtures); deck cards in no hand count as played.
std::unique_ptr<games::EngineState> paodekuaiEngineFrom(const MatchScore& match, const GameState& game,
                                                        std::uint32_t seed);

// Every card set `seat` may play now, each once, ascending ids.
std::vector<std::vector<cards::CardId>> legalPlays(const GameState& state, int seat);

}  // namespace paodekuai
