#pragma once
// Reversi on the 8 x 8 board: black (the player, 1) against white (the
// computer, 2). A stone must bracket at least one line of opponent stones,
// and every bracketed line turns. The computer looks four plies ahead on the
// disc difference and picks at random among equally good moves.
#include <array>
#include <cstdint>
#include <vector>

#include "rules/records.h"

namespace reversi {

constexpr int kSize = 8;
constexpr int kEmpty = 0;
constexpr int kBlack = 1;
constexpr int kWhite = 2;

using Board = std::array<int, kSize * kSize>;

struct Move {
    int row = -1;
    int column = -1;

    bool operator==(const Move&) const = default;
    bool none() const { return row < 0; }
};

// All empty but the four centre stones.
Board openingBoard();
bool isLegalMove(const Board& board, int row, int column, int player);
// Row by row, each row's columns in order.
std::vector<Move> legalMoves(const Board& board, int player);
// Places the stone and turns every bracketed line; the caller tested legality.
void applyMove(Board& board, int row, int column, int player);
// White stones minus black stones.
int evaluate(const Board& board);
int countStones(const Board& board, int player);
// Exhaustive minimax from white's view; a side without moves ends the line.
int minimax(const Board& board, int depth, bool whiteToMove);
// The same value with alpha-beta pruning inside the window (exact when the
// true value lies inside it).
int alphaBeta(const Board& board, int depth, bool whiteToMove, int alpha, int beta);
// White's value of each of its moves: the worst reply, then two more plies.
int rootValue(const Board& board, const Move& whiteMove);
// White's choice among `moves` on `board`: the best value, ties broken by one
// draw from `rng` when there are several and rng is given. (-1,-1) for none.
Move chooseAiMove(const Board& board, const std::vector<Move>& moves, core::CountedRng* rng);
// The same choice for either side: black plays as white on the board with
// the colours swapped.
Move chooseMoveFor(const Board& board, int player, core::CountedRng* rng);

// Leaf count of the game tree to `depth`, black to move first; a pass counts
// as a move only for a side without moves, and the line ends when neither
// side can move.
std::uint64_t perft(const Board& board, int player, int depth);

}  // namespace reversi
