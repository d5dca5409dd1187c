#pragma once
// Chain reaction through the engine contract (games/engine.h). One move is
// one input and, for waiting, one 66 ms frame of the simulation: kind 0
// waits, kind 1 starts aiming, kind 2 places the ball on the 20 px grid
// point [gx, gy] (0..30 each), kind 3 goes on to the next level. The game is
// over once a level fails, the last level is passed or the wealth goal is
// met; the options' level sets the wealth goal's level (0: none).
#include <cstdint>
#include <memory>
#include <vector>

#include "games/arcade/chainreaction/chainreaction_game.h"
#include "games/engine.h"

namespace chainreaction {

inline constexpr int kMoveWait = 0;
inline constexpr int kMoveStart = 1;
inline constexpr int kMovePlace = 2;
inline constexpr int kMoveNext = 3;
inline constexpr int kGridStep = 20;
inline constexpr int kGridPoints = 31;  // 0, 20, .., 600 on each axis

std::unique_ptr<games::EngineState> newChainReactionEngine(std::uint32_t seed, const games::EngineOptions& options);

// The adapter over a game already made (tests start it on a chosen level).
std::unique_ptr<games::EngineState> chainReactionEngineFor(Game game, std::uint32_t clock);

// A game laid out on the tenth level (a black ball spawned first, duds
// possible) as the last level, for the conformance run to play on from.
std::vector<std::unique_ptr<games::EngineState>> chainReactionPositions();

// The grid point a quick look rates best for the player's ball: the most
// free balls within a typical blast of it.
void bestAimPoint(const Game& g, int& gx, int& gy);

}  // namespace chainreaction
