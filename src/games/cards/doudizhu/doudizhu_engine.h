#pragma once
// DouDiZhu behind the common engine contract (games/engine.h). Moves:
// kind 0 plays the listed card ids, kind 1 takes the landlord role while
// bidding, and a pass declines the role while bidding or passes in play.
#include <cstdint>
#include <memory>
#include <vector>

#include "games/cards/doudizhu/doudizhu_game.h"
#include "games/cards/climbing_engine.h"
#include "games/engine.h"

namespace doudizhu {

inline constexpr int kMovePlay = cards::ClimbingEngine::kMovePlay;
inline constexpr int kMoveBid = 1;

std::unique_ptr<games::EngineState> newDouDiZhuEngine(std::uint32_t seed, const games::EngineOptions& options);
// A game from its record (for fixtures), with nothing played before it.
std::unique_ptr<games::EngineState> douDiZhuEngineFrom(const Game& game);

// Every set of card ids `seat` may play now, each once (the hand's order
// kept within a set); empty when the seat may not play.
std::vector<std::vector<int>> legalPlays(const Game& g, int seat);

}  // namespace doudizhu
