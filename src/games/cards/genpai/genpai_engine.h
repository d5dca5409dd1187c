#pragma once
// GenPai through the engine contract: a whole match from one seed (each
// round's deal comes from the seed chain the match keeps). Moves: kind 1 a
// card {raw id}, kind 2 a pair {card index} (two decks only), kind 3 a draw
// {} of the seat in turn. A finished round is followed by the next deal at
// once. The variant "twoDecks" plays two decks to 500.
#include <cstdint>
#include <memory>
#include <vector>

#include "games/engine.h"

namespace genpai {

constexpr int kCardMove = 1;
constexpr int kPairMove = 2;
constexpr int kDrawMove = 3;

std::unique_ptr<games::EngineState> newGenPaiEngine(std::uint32_t seed, const games::EngineOptions& options);
// Positions to play on from besides the default game: matches near their
// end, two-deck ones among them.
std::vector<std::unique_ptr<games::EngineState>> genPaiPositions();

}  // namespace genpai
