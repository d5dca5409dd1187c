#include "games/board/reversi/reversi.h"

#include <algorithm>
#include <limits>

namespace reversi {
namespace {

constexpr std::array<std::array<int, 2>, 8> kDirections = {
    {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();

bool onBoard(int r, int c) { return r >= 0 && r < kSize && c >= 0 && c < kSize; }
int at(const Board& b, int r, int c) { return b[static_cast<std::size_t>(r * kSize + c)]; }

// The number of opponent stones a line from (r, c) in direction d brackets.
int bracketed(const Board& b, int r, int c, int dr, int dc, int player) {
    const int other = 3 - player;
    int n = 0;
    int y = r + dr, x = c + dc;
    while (onBoard(y, x) && at(b, y, x) == other) {
        ++n;
        y += dr;
        x += dc;
    }
    return n > 0 && onBoard(y, x) && at(b, y, x) == player ? n : 0;
}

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
    if (!onBoard(row, column) || at(board, row, column) != kEmpty) return false;
    for (const auto& d : kDirections)
        if (bracketed(board, row, column, d[0], d[1], player) > 0) return true;
    return false;
}

std::vector<Move> legalMoves(const Board& board, int player) {
    std::vector<Move> out;
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (isLegalMove(board, r, c, player)) out.push_back(Move{r, c});
    return out;
}

void applyMove(Board& board, int row, int column, int player) {
    board[static_cast<std::size_t>(row * kSize + column)] = player;
    for (const auto& d : kDirections) {
        const int n = bracketed(board, row, column, d[0], d[1], player);
        for (int k = 1; k <= n; ++k) board[static_cast<std::size_t>((row + k * d[0]) * kSize + column + k * d[1])] = player;
    }
}

int countStones(const Board& board, int player) {
    return static_cast<int>(std::count(board.begin(), board.end(), player));
}

int evaluate(const Board& board) { return countStones(board, kWhite) - countStones(board, kBlack); }

int minimax(const Board& board, int depth, bool whiteToMove) {
    const int player = whiteToMove ? kWhite : kBlack;
    const std::vector<Move> moves = legalMoves(board, player);
    if (depth == 0 || moves.empty()) return evaluate(board);
    int best = whiteToMove ? kLowest : kHighest;
    for (const Move& m : moves) {
        Board copy = board;
        applyMove(copy, m.row, m.column, player);
        const int v = minimax(copy, depth - 1, !whiteToMove);
        best = whiteToMove ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

int alphaBeta(const Board& board, int depth, bool whiteToMove, int alpha, int beta) {
    const int player = whiteToMove ? kWhite : kBlack;
    const std::vector<Move> moves = legalMoves(board, player);
    if (depth == 0 || moves.empty()) return evaluate(board);
    int best = whiteToMove ? kLowest : kHighest;
    for (const Move& m : moves) {
        Board copy = board;
        applyMove(copy, m.row, m.column, player);
        const int v = alphaBeta(copy, depth - 1, !whiteToMove, alpha, beta);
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

int rootValue(const Board& board, const Move& whiteMove) {
    Board copy = board;
    applyMove(copy, whiteMove.row, whiteMove.column, kWhite);
    const std::vector<Move> replies = legalMoves(copy, kBlack);
    if (replies.empty()) return evaluate(copy);
    // A full window at this child keeps its value exact, so ties stay ties.
    return alphaBeta(copy, 3, false, kLowest, kHighest);
}

Move chooseAiMove(const Board& board, const std::vector<Move>& moves, core::CountedRng* rng) {
    int best = kLowest;
    std::vector<Move> ties;
    for (const Move& m : moves) {
        const int value = rootValue(board, m);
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
    Board swapped = board;
    for (int& cell : swapped)
        if (cell != kEmpty) cell = 3 - cell;
    return chooseAiMove(swapped, legalMoves(swapped, kWhite), rng);
}

std::uint64_t perft(const Board& board, int player, int depth) {
    if (depth == 0) return 1;
    const std::vector<Move> moves = legalMoves(board, player);
    if (moves.empty()) {
        if (legalMoves(board, 3 - player).empty()) return 1;
        return perft(board, 3 - player, depth - 1);
    }
    std::uint64_t n = 0;
    for (const Move& m : moves) {
        Board copy = board;
        applyMove(copy, m.row, m.column, player);
        n += perft(copy, 3 - player, depth - 1);
    }
    return n;
}

}  // namespace reversi
