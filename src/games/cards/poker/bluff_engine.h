#pragma once
// Bluff through the engine contract. Moves: kind 1 a claim {rank, cards in
// hand order}, kind 2 challenge, kind 3 let a pending winner's claim stand.
// A claim's cards are one card, or cards whose natural ones share one rank
// (jokers with them); every other mix is refused by this adapter only, to
// keep the list of moves small. While a pending winner waits, playing on and
// letting the win stand are the same, so claims are refused then and the
// kind 3 move stands for both.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace bluff {

std::unique_ptr<games::EngineState> newBluffEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace bluff
