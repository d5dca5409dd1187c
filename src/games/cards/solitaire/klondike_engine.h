#pragma once
// Klondike through the engine contract (games/engine.h). Moves: kind 0 turns
// the stock (or recycles the waste); kind 1 moves [from kind, from index,
// from position, to kind, to index] with klondike::PileKind codes; kind 2
// gives the deal up (the exit).
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace klondike {

inline constexpr int kMoveDraw = 0;
inline constexpr int kMoveCards = 1;
inline constexpr int kMoveGiveUp = 2;

std::unique_ptr<games::EngineState> newKlondikeEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace klondike
