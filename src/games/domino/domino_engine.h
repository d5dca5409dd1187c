#pragma once
// Dominoes through the engine contract: one hand of play from one seed.
// Moves: kind 1 a play {tile, end, dx, dy} (end -1 for the first tile of the
// chain, 0 head, 1 tail; (dx, dy) the unit step from that end), kind 2 a draw
// {} (until a tile fits or the boneyard is empty; only without a play), and
// the pass (only without a play and with nothing left to draw). The variant
// is the options' text: "draw" (also ""), "block", "threes" or "fives".
#include <cstdint>
#include <memory>

#include "games/domino/domino_game.h"
#include "games/engine.h"

namespace domino {

constexpr int kPlayMove = 1;
constexpr int kDrawMove = 2;

std::unique_ptr<games::EngineState> newDominoEngine(std::uint32_t seed, const games::EngineOptions& options);
// The contract over a given state (tests plant positions and faults with it).
std::unique_ptr<games::EngineState> dominoEngineFrom(const GameState& state);

// The contract's move for a computer choice (the pass for "nothing").
games::Move engineMoveOf(const AiChoice& choice);

}  // namespace domino
