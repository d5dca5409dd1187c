#include "games/board/reversi/reversi.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace reversi {
namespace {

// The rules run on bitboards: one 64-bit set per colour, bit i for cell i
// (row * 8 + column), so ascending bit order is the move-list order.
using Bits = std::uint64_t;

constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();
constexpr Bits kNotColumn0 = 0xfefefefefefefefeull;
constexpr Bits kNotColumn7 = 0x7f7f7f7f7f7f7f7full;

bool onBoard(int r, int c) { return r >= 0 && r < kSize && c >= 0 && c < kSize; }

struct Sides {
    Bits own = 0;    // the player to move
    Bits other = 0;  // the opponent
    Bits empty = 0;  // cells a stone may be placed on
};

Sides sidesOf(const Board& b, int player) {
    Sides s;
    for (int i = 0; i < kSize * kSize; ++i) {
        const int cell = b[static_cast<std::size_t>(i)];
        const Bits bit = Bits{1} << i;
        if (cell == kEmpty) s.empty |= bit;
        else if (cell == player) s.own |= bit;
        else if (cell == 3 - player) s.other |= bit;
    }
    return s;
}

// One step in each of the eight directions, cells leaving the board dropped.
template <int D>
Bits step(Bits x) {
    if constexpr (D == 0) return (x >> 9) & kNotColumn7;  // (-1, -1)
    else if constexpr (D == 1) return x >> 8;             // (-1, 0)
    else if constexpr (D == 2) return (x >> 7) & kNotColumn0;  // (-1, +1)
    else if constexpr (D == 3) return (x >> 1) & kNotColumn7;  // (0, -1)
    else if constexpr (D == 4) return (x << 1) & kNotColumn0;  // (0, +1)
    else if constexpr (D == 5) return (x << 7) & kNotColumn7;  // (+1, -1)
    else if constexpr (D == 6) return x << 8;                  // (+1, 0)
    else return (x << 9) & kNotColumn0;                        // (+1, +1)
}

// Empty cells from which direction D runs over opponent stones to an own one.
template <int D>
Bits movesToward(Bits own, Bits other, Bits empty) {
    // Walk back from own stones over opponent stones: the opposite direction.
    constexpr int back = 7 - D;
    Bits run = step<back>(own) & other;
    for (int k = 0; k < 5; ++k) run |= step<back>(run) & other;
    return step<back>(run) & empty;
}

Bits moveSet(const Sides& s) {
    return movesToward<0>(s.own, s.other, s.empty) | movesToward<1>(s.own, s.other, s.empty) |
           movesToward<2>(s.own, s.other, s.empty) | movesToward<3>(s.own, s.other, s.empty) |
           movesToward<4>(s.own, s.other, s.empty) | movesToward<5>(s.own, s.other, s.empty) |
           movesToward<6>(s.own, s.other, s.empty) | movesToward<7>(s.own, s.other, s.empty);
}

template <int D>
Bits flipsToward(Bits own, Bits other, Bits at) {
    Bits line = 0;
    Bits x = step<D>(at);
    while (x & other) {
        line |= x;
        x = step<D>(x);
    }
    return (x & own) ? line : 0;
}

// The opponent stones a stone on `at` turns: every bracketed line.
Bits flipsOf(Bits own, Bits other, Bits at) {
    return flipsToward<0>(own, other, at) | flipsToward<1>(own, other, at) | flipsToward<2>(own, other, at) |
           flipsToward<3>(own, other, at) | flipsToward<4>(own, other, at) | flipsToward<5>(own, other, at) |
           flipsToward<6>(own, other, at) | flipsToward<7>(own, other, at);
}

// The position after the side to move places on `at`, seen from the opponent.
Sides played(const Sides& s, Bits at) {
    const Bits f = flipsOf(s.own, s.other, at);
    return Sides{s.other & ~f, s.own | f | at, s.empty & ~at};
}

Sides swapped(const Sides& s) { return Sides{s.other, s.own, s.empty}; }

int lowestBit(Bits x) { return std::countr_zero(x); }

// White stones minus black stones.
int score(const Sides& s, bool whiteToMove) {
    const int own = std::popcount(s.own), other = std::popcount(s.other);
    return whiteToMove ? own - other : other - own;
}

int minimaxOn(const Sides& s, int depth, bool whiteToMove) {
    Bits moves = moveSet(s);
    if (depth == 0 || moves == 0) return score(s, whiteToMove);
    int best = whiteToMove ? kLowest : kHighest;
    for (; moves; moves &= moves - 1) {
        const int v = minimaxOn(played(s, moves & (~moves + 1)), depth - 1, !whiteToMove);
        best = whiteToMove ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

int alphaBetaOn(const Sides& s, int depth, bool whiteToMove, int alpha, int beta) {
    Bits moves = moveSet(s);
    if (depth == 0 || moves == 0) return score(s, whiteToMove);
    int best = whiteToMove ? kLowest : kHighest;
    for (; moves; moves &= moves - 1) {
        const int v = alphaBetaOn(played(s, moves & (~moves + 1)), depth - 1, !whiteToMove, alpha, beta);
        if (whiteToMove) {
            best = std::max(best, v);
            alpha = std::max(alpha, best);
        } else {
            best = std::min(best, v);
            beta = std::min(beta, best);
        }
        if (alpha >= beta) break;
    }
    return best;
}

// White's value of a move on `s` (white to move), searched inside the window.
int rootValueOn(const Sides& s, Bits at, int alpha, int beta) {
    const Sides after = played(s, at);  // black to move
    if (moveSet(after) == 0) return score(after, false);
    return alphaBetaOn(after, 3, false, alpha, beta);
}

std::uint64_t perftOn(const Sides& s, int depth) {
    if (depth == 0) return 1;
    Bits moves = moveSet(s);
    if (moves == 0) {
        if (moveSet(swapped(s)) == 0) return 1;
        return perftOn(swapped(s), depth - 1);
    }
    if (depth == 1) return static_cast<std::uint64_t>(std::popcount(moves));
    std::uint64_t n = 0;
    for (; moves; moves &= moves - 1) n += perftOn(played(s, moves & (~moves + 1)), depth - 1);
    return n;
}

Move moveAt(int bit) { return Move{bit / kSize, bit % kSize}; }

}  // namespace

Board openingBoard() {
    Board b{};
    b[3 * kSize + 3] = kWhite;
    b[3 * kSize + 4] = kBlack;
    b[4 * kSize + 3] = kBlack;
    b[4 * kSize + 4] = kWhite;
    return b;
}

bool isLegalMove(const Board& board, int row, int column, int player) {
    if (!onBoard(row, column)) return false;
    return (moveSet(sidesOf(board, player)) >> (row * kSize + column)) & 1u;
}

std::vector<Move> legalMoves(const Board& board, int player) {
    std::vector<Move> out;
    for (Bits moves = moveSet(sidesOf(board, player)); moves; moves &= moves - 1) out.push_back(moveAt(lowestBit(moves)));
    return out;
}

void applyMove(Board& board, int row, int column, int player) {
    const int at = row * kSize + column;
    Sides s = sidesOf(board, player);
    const Bits bit = Bits{1} << at;
    s.own &= ~bit;
    s.other &= ~bit;
    board[static_cast<std::size_t>(at)] = player;
    for (Bits f = flipsOf(s.own, s.other, bit); f; f &= f - 1) board[static_cast<std::size_t>(lowestBit(f))] = player;
}

int countStones(const Board& board, int player) {
    return static_cast<int>(std::count(board.begin(), board.end(), player));
}

int evaluate(const Board& board) { return countStones(board, kWhite) - countStones(board, kBlack); }

int minimax(const Board& board, int depth, bool whiteToMove) {
    return minimaxOn(sidesOf(board, whiteToMove ? kWhite : kBlack), depth, whiteToMove);
}

int alphaBeta(const Board& board, int depth, bool whiteToMove, int alpha, int beta) {
    return alphaBetaOn(sidesOf(board, whiteToMove ? kWhite : kBlack), depth, whiteToMove, alpha, beta);
}

int rootValue(const Board& board, const Move& whiteMove) {
    // A full window keeps the value exact, so ties stay ties.
    return rootValueOn(sidesOf(board, kWhite), Bits{1} << (whiteMove.row * kSize + whiteMove.column), kLowest, kHighest);
}

Move chooseAiMove(const Board& board, const std::vector<Move>& moves, core::CountedRng* rng) {
    // Only values that equal or beat the best so far matter: each later move
    // is searched with the window's floor one below the best, so a lower
    // value stops early while any value inside stays exact and ties are
    // found as a full search finds them.
    const Sides s = sidesOf(board, kWhite);
    int best = kLowest;
    std::vector<Move> ties;
    for (const Move& m : moves) {
        const int alpha = ties.empty() || best == kLowest ? kLowest : best - 1;
        const int value = rootValueOn(s, Bits{1} << (m.row * kSize + m.column), alpha, kHighest);
        if (value > best || ties.empty()) {
            best = value;
            ties.assign(1, m);
        } else if (value == best) {
            ties.push_back(m);
        }
    }
    if (ties.empty()) return Move{};
    if (ties.size() > 1 && rng) return ties[rng->below(static_cast<std::uint32_t>(ties.size()))];
    return ties.front();
}

Move chooseMoveFor(const Board& board, int player, core::CountedRng* rng) {
    if (player == kWhite) return chooseAiMove(board, legalMoves(board, kWhite), rng);
    Board swappedBoard = board;
    for (int& cell : swappedBoard)
        if (cell != kEmpty) cell = 3 - cell;
    return chooseAiMove(swappedBoard, legalMoves(swappedBoard, kWhite), rng);
}

std::uint64_t perft(const Board& board, int player, int depth) { return perftOn(sidesOf(board, player), depth); }

}  // namespace reversi
