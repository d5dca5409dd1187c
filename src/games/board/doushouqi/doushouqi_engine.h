#pragma once
// Animal chess through the engine contract. Seat 0 is side 1 (red, the
// player), seat 1 side 2. A move is kind 0 with {fromRow, fromColumn, toRow,
// toColumn}. The game ends when a side reaches the enemy den or takes every
// enemy piece, when the side to move has no move (it loses), or when a move
// breaks the 17-5 or 7-3 rule or makes a position occur a third time (its
// side loses). The computer searches by nodes only, more of them at higher
// strengths; seat 0's computer plays the mirrored board.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace doushouqi {

struct State;

std::unique_ptr<games::EngineState> newDouShouQiEngine(std::uint32_t seed, const games::EngineOptions& options);
// The game seen from the other side: rows mirrored, owners swapped, histories
// and position counts carried over, the other side to move.
State mirroredState(const State& state);

}  // namespace doushouqi
