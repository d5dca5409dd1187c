#pragma once
// The button snake through the engine contract (games/engine.h). One move is
// one input followed by one 200 ms step: kind 0 waits, kind 1 turns [d] (0 up,
// 1 down, 2 left, 3 right; the player takes over even when the turn is
// refused); kind 2 stops the snake (the win, once armed) and kind 3 leaves
// (a loss), both without a step.
#include <cstdint>
#include <memory>

#include "games/arcade/snake/snake_game.h"
#include "games/engine.h"

namespace snake {

inline constexpr int kMoveWait = 0;
inline constexpr int kMoveTurn = 1;
inline constexpr int kMoveStop = 2;
inline constexpr int kMoveQuit = 3;

std::unique_ptr<games::EngineState> newButtonSnakeEngine(std::uint32_t seed, const games::EngineOptions& options);

// What is wrong with the board, or "": one food cell at most, the snake's
// cells exactly its segments, a connected body and no reverse in the queue.
std::string snakeInvariant(const Game& g);

}  // namespace snake
