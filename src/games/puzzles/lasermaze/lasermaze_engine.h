#pragma once
// The laser maze through the engine contract. Moves: kind 0 act on a cell
// {col, row}, kind 1 select a stock slot {slot}, kind 2 turn the selection {},
// kind 3 switch the laser {}, kind 4 leave {}. Placing, selecting and turning
// are refused while the laser is on, as on screen. The game is over once the
// switched-on laser lights every target, or when the player leaves. The
// level is the options' level (from 0) of a small built-in set.
#include <cstdint>
#include <memory>

#include "games/engine.h"
#include "games/puzzles/lasermaze/lasermaze_rules.h"

namespace lasermaze {

constexpr int kActMove = 0;
constexpr int kStockMove = 1;
constexpr int kTurnMove = 2;
constexpr int kLaserMove = 3;
constexpr int kLeaveMove = 4;

std::unique_ptr<games::EngineState> newLaserMazeEngine(std::uint32_t seed, const games::EngineOptions& options);
std::unique_ptr<games::EngineState> laserMazeEngineFrom(const Board& board);

}  // namespace lasermaze
