// The built-in computer player: fixed-depth minimax with alpha-beta pruning
// over full board copies, material plus small positional terms, no move
// ordering beyond the generation order. It plays black: the root takes the
// lowest score, scores being from red's point of view.
#include <algorithm>
#include <cstdlib>

#include "games/board/xiangqi/xiangqi_board.h"

namespace xiangqi {
namespace {

constexpr int kWindow = 200000;
// A side with no legal move has lost. The score is the base less the depth
// still to search, which makes red prefer slower mates (and black faster
// ones) once three or more plies are searched; at the depths in use (1 and 2)
// only one mate distance can occur, so the score is exact there.
constexpr int kMateBase = 100000;
constexpr std::uint32_t kDefaultTieSeed = 0x9e3779b9u;

// Material by piece code 0..17 (red counts positive, black negative).
constexpr int kValue[18] = {0, 10000, 200, 200, 400, 900, 450, 100, 0, 0, 0, 10000, 200, 200, 400, 900, 450, 100};

Board childOf(const Board& board, const Move& m) {
    Board child = board;
    applyMoveQuick(child, m.from, m.to);
    return child;
}

}  // namespace

int evaluate(const Cells& cells) {
    int score = 0;
    for (int i = 0; i < kCells; ++i) {
        const int code = cells[static_cast<std::size_t>(i)];
        const int side = pieceSide(code);
        if (side < 0) continue;
        const int file = i / kRanks, rank = i % kRanks;
        const int sign = side == kRed ? 1 : -1;
        score += sign * kValue[code];
        if (code == kPawn && rank >= 5) score += 40;
        if (code == kPawn + 10 && rank <= 4) score -= 40;
        score += sign * 2 * (4 - std::abs(file - 4));
    }
    return score;
}

int searchAlphaBeta(Board& board, int depth, int alpha, int beta) {
    if (depth <= 0) return evaluate(board.cells);
    const std::vector<Move> moves = board.legalMoves();
    if (moves.empty()) return board.sideToMove == kBlack ? kMateBase - depth : depth - kMateBase;
    if (board.sideToMove == kRed) {
        int best = -kWindow;
        for (const Move& m : moves) {
            Board child = childOf(board, m);
            best = std::max(best, searchAlphaBeta(child, depth - 1, alpha, beta));
            alpha = std::max(alpha, best);
            if (alpha >= beta) break;
        }
        return best;
    }
    int best = kWindow;
    for (const Move& m : moves) {
        Board child = childOf(board, m);
        best = std::min(best, searchAlphaBeta(child, depth - 1, alpha, beta));
        beta = std::min(beta, best);
        if (beta <= alpha) break;
    }
    return best;
}

Move Board::chooseAiMove(int depth, std::uint32_t random) const {
    // The search reads neither history, so one copy without them serves every
    // child and keeps each node's copy small.
    Board root = *this;
    root.moves.clear();
    root.captureHistory.clear();
    const std::vector<Move> moves = root.legalMoves();
    if (moves.empty()) return Move::none();

    std::vector<int> scores;
    scores.reserve(moves.size());
    int lowest = kWindow;
    for (const Move& m : moves) {
        Board child = childOf(root, m);
        const int score = searchAlphaBeta(child, std::max(depth - 1, 0), -kWindow, kWindow);
        scores.push_back(score);
        lowest = std::min(lowest, score);
    }
    std::vector<Move> tied;
    for (std::size_t i = 0; i < moves.size(); ++i)
        if (scores[i] == lowest) tied.push_back(moves[i]);
    if (tied.empty()) return moves.front();

    std::uint32_t x = random == 0 ? kDefaultTieSeed : random;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return tied[x % tied.size()];
}

}  // namespace xiangqi
