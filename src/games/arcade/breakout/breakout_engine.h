#pragma once
// Breakout through the engine contract (games/engine.h). A game is one level,
// as a life's challenge plays it: it ends when the level is cleared (won) or
// the last ball is lost. One move is one 100 ms frame of play with one input:
// kind 0 nothing, kind 1 serves (only while the ball rests on the paddle),
// kind 2 [x] centres the paddle on world x (x a multiple of 4 from 80 to
// 240), kind 3 [d] nudges it one key press left (-1) or right (+1). The
// options' level picks the level (1..32; 0 plays level 1). A game still going
// after kMoveBudget frames (a minute of play) ends unwon.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace breakout {

inline constexpr int kMoveWait = 0;
inline constexpr int kMoveServe = 1;
inline constexpr int kMovePaddle = 2;
inline constexpr int kMoveNudge = 3;
inline constexpr float kMoveSeconds = 0.1f;
inline constexpr int kMoveBudget = 600;

std::unique_ptr<games::EngineState> newBreakoutEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace breakout
