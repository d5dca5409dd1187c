// The computer's Jieqi player: the computer's move and one reply, then a
// material count, on a view of the board where every face-down piece is
// taken to be what its square suggests.
#include <algorithm>

#include "games/board/jieqi/jieqi.h"

namespace jieqi {

// Overwrites the stored side and type of face-down pieces, which stay face down, so the search
// cannot learn them. The legal moves are the same as in p: ownership and movement of these pieces
// come from their squares, and they give no check. A move chosen on the view can thus be played on
// the real board.
Position maskHidden(const Position& p) {
    Position out = p;
    for (int i = 0; i < kCells; ++i) {
        Cell& c = out.cells[static_cast<std::size_t>(i)];
        if (c.side == 0 || !c.hidden) continue;
        c.side = i < 45 ? kBlack : kRed;
        c.type = startTypeTable()[static_cast<std::size_t>(i)];
    }
    return out;
}

int victimKey(const Position& p, const Move& m) {
    const Cell& t = p.cells[static_cast<std::size_t>(m.to)];
    if (t.side == 0) return 0;
    if (t.hidden) return kHiddenValue;
    return pieceValue(t.type);
}

std::vector<Move> orderMoves(const Position& p, std::vector<Move> moves) {
    std::sort(moves.begin(), moves.end(),
              [&p](const Move& a, const Move& b) { return victimKey(p, a) > victimKey(p, b); });
    return moves;
}

// The same position scored for the other side gives the negated total, which search relies on when
// it flips signs.
int evaluate(const Position& p, int side) {
    int total = 0;
    for (int i = 0; i < kCells; ++i) {
        const Cell& c = p.cells[static_cast<std::size_t>(i)];
        if (c.side == 0) continue;
        int v = 0;
        int owner = c.side;
        if (c.hidden) {
            v = kHiddenValue;
            owner = i < 45 ? kBlack : kRed;
        } else {
            const int r = i / kCols, col = i % kCols;
            v = pieceValue(c.type);
            if ((c.type == kHorse || c.type == kRook || c.type == kCannon) && col >= 3 && col <= 5) v += 6;
            // A red pawn earns 20 on row 4, rising by 6 a row to 44 on row 0. Black's formula
            // mirrors this, with 20 on row 5 and 44 on row 9.
            if (c.type == kPawn && c.side == kRed && r <= 4) v += 44 - 6 * r;
            if (c.type == kPawn && c.side == kBlack && r >= 5) v += 6 * r - 10;
        }
        total += owner == side ? v : -v;
    }
    return total;
}

int search(const Position& p, int depth, int alpha, int beta) {
    const std::vector<Move> moves = legalMoves(p);
    // Tested before the depth, so a mate at the last ply is seen too. Adding the remaining depth
    // makes an earlier loss worse: -100001 with one ply left against -100000 with none.
    if (moves.empty()) return -kMateScore - depth;
    if (depth == 0) return evaluate(p, p.sideToMove);
    int best = -kWindow;
    for (const Move& m : orderMoves(p, moves)) {
        Position copy = p;
        applyMove(copy, m);
        const int v = -search(copy, depth - 1, -beta, -alpha);
        best = std::max(best, v);
        alpha = std::max(alpha, best);
        if (alpha >= beta) break;
    }
    return best;
}

std::vector<ScoredMove> scoreRoot(const Position& p) {
    std::vector<ScoredMove> results;
    const Position masked = maskHidden(p);
    const std::vector<Move> moves = legalMoves(masked);
    int best = -kWindow;
    for (const Move& m : orderMoves(masked, moves)) {
        Position copy = masked;
        applyMove(copy, m);
        // The reply search gets the best score so far as its bound, so it can stop once a reply
        // shows that this move will not beat it.
        const int score = -search(copy, 1, -kWindow, -best);
        results.push_back(ScoredMove{m, score});
        best = std::max(best, score);
    }
    std::sort(results.begin(), results.end(),
              [](const ScoredMove& a, const ScoredMove& b) { return a.score > b.score; });
    return results;
}

bool chooseMove(const Position& p, int side, core::CountedRng* rng, Move& out) {
    if (side != p.sideToMove) return false;
    const std::vector<ScoredMove> results = scoreRoot(p);
    if (results.empty()) return false;
    // The list is sorted, so the near-best moves are a prefix. Scores of 100, 95, 88 and 87 give k
    // = 2 and a draw among three. Without a generator, or with one candidate, the first move is
    // taken and nothing is drawn.
    std::size_t k = 0;
    while (k + 1 < results.size() && results[k + 1].score >= results[0].score - kNearBest) ++k;
    std::size_t index = 0;
    if (k > 0 && rng) index = rng->below(static_cast<std::uint32_t>(k + 1));
    out = results[index].move;
    return true;
}

}  // namespace jieqi
