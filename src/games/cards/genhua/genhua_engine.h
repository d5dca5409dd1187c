#pragma once
// GenHua through the engine contract: one game (one hand) from one seed.
// Moves: kind 1 a card {raw id} of the seat to act; a pass (kPass) while
// there is a card to follow. The variant "twoDecks" deals two decks.
#include <cstdint>
#include <memory>
#include <vector>

#include "games/engine.h"

namespace genhua {

constexpr int kCardMove = 1;

std::unique_ptr<games::EngineState> newGenHuaEngine(std::uint32_t seed, const games::EngineOptions& options);
// Positions to play on from besides the default game: two-deck deals.
std::vector<std::unique_ptr<games::EngineState>> genHuaPositions();

}  // namespace genhua
