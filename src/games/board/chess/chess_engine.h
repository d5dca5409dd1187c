#pragma once
// Chess through the engine contract. Seat 0 is white (the player), seat 1
// black. A move is kind 0 with {from, to, promotion} (squares 0..63 as in
// chess.h, promotion 0 or the kind 5, 4, 3, 2). The game ends by mate,
// stalemate, the 100-ply clock or insufficient material. The computer
// searches one ply at strength 1, two at strength 2 and the game's three
// plies above; its ties are drawn from a generator derived from the seed and
// the ply.
#include <cstdint>
#include <memory>
#include <vector>

#include "games/engine.h"

namespace chess {

struct Board;

std::unique_ptr<games::EngineState> newChessEngine(std::uint32_t seed, const games::EngineOptions& options);
// A game going on from `board` (for tests and hand-made positions).
std::unique_ptr<games::EngineState> chessEngineFrom(std::uint32_t seed, const Board& board);
// Positions rich in castling, en-passant and promotion chances to play on from.
std::vector<std::unique_ptr<games::EngineState>> chessPositions();

}  // namespace chess
