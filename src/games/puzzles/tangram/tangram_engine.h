#pragma once
// Tangram through the engine contract. Moves: kind 0 drop a piece on a slot
// {piece, slot} (the piece is carried there as it is and snaps when it fits),
// kind 1 tap a piece {piece} (lifts it out of its slot and turns it by 45
// degrees), kind 2 mirror a piece {piece} (the parallelogram, when loose),
// kind 3 leave {}. The puzzle is the options' level (from 0) of a small
// built-in set.
#include <cstdint>
#include <memory>

#include "games/engine.h"
#include "games/puzzles/tangram/tangram_rules.h"

namespace tangram {

constexpr int kDropMove = 0;
constexpr int kTapMove = 1;
constexpr int kFlipMove = 2;
constexpr int kLeaveMove = 3;

std::unique_ptr<games::EngineState> newTangramEngine(std::uint32_t seed, const games::EngineOptions& options);
std::unique_ptr<games::EngineState> tangramEngineFrom(const Board& board);

}  // namespace tangram
