#pragma once
// BieQi behind the common engine contract (games/engine.h). Moves: kind 1
// lays the card [card]; kind 2 lays a joker [joker, suit, natural rank]; a
// pass asks the next seat holding cards for one, and that seat then moves
// with kind 3, handing over [card].
#include <cstdint>
#include <memory>

#include "games/cards/bieqi/bieqi_game.h"
#include "games/engine.h"

namespace bieqi {

inline constexpr int kMoveCard = 1;
inline constexpr int kMoveJoker = 2;
inline constexpr int kMoveGive = 3;

std::unique_ptr<games::EngineState> newBieQiEngine(std::uint32_t seed, const games::EngineOptions& options);
// A game from its record (for fixtures).
std::unique_ptr<games::EngineState> bieQiEngineFrom(const Game& game);

}  // namespace bieqi
