// The computer's side: one greedy ply over every legal move, fixed piece
// values, a pull towards the enemy's back row and a little noise; in the
// flip game also when to turn a face-down piece instead.
#include "games/board/junqi/junqi.h"

namespace junqi {
namespace {

int advanceOf(int side, int fromRow, int toRow) { return side == 2 ? toRow - fromRow : fromRow - toRow; }

Action randomFlip(const std::vector<CellPos>& hidden, core::CountedRng& rng) {
    Action a;
    if (hidden.empty()) return a;
    const std::uint32_t d = rng.below(0);
    const CellPos& c = hidden[d % hidden.size()];
    a.kind = 2;
    a.toRow = c.first;
    a.toCol = c.second;
    return a;
}

double flipModeScore(const State& s, const Piece& mover, int toRow, int toCol, core::CountedRng& rng) {
    const int target = s.pieceAt(toRow, toCol);
    if (target < 0) {
        const double r = rng.uniform();
        return (r - 0.5) * 3 + 7 * advanceOf(mover.side, mover.row, toRow);
    }
    const int m = mover.kind, t = s.pieces[static_cast<std::size_t>(target)].kind;
    if (t == kFlag) return 999;
    if (m == kBomb || t == kBomb) return value(t) * 0.5 - value(m) * 0.6;
    if (t == kMine) return -value(m) * 1.1;
    if (rank(m) > rank(t)) return value(t) * 1.1;
    if (rank(m) == rank(t)) return value(t) * 0.5 - value(m) * 0.6;
    return -value(m) * 1.1;
}

}  // namespace

double State::scoreMove(int pieceIndex, int toRow, int toCol, int side, core::CountedRng& rng) const {
    const Piece& mover = pieces[static_cast<std::size_t>(pieceIndex)];
    const int m = mover.kind;
    double b = 0;
    const int target = pieceAt(toRow, toCol);
    if (target >= 0) {
        const Piece& t = pieces[static_cast<std::size_t>(target)];
        if (t.knownTo(side)) {
            switch (combat(m, t.kind)) {
            case kAttackerWins:
            case kFlagTaken: b = value(t.kind) * 1.1; break;
            case kBothDie: b = value(t.kind) * 0.5 - value(m) * 0.6; break;
            default: b = -value(m) * 1.1; break;
            }
        } else if (m == kBomb) {
            b = 6 - value(kBomb) * 0.35;
        } else if (rank(m) > rank(kBattalion)) {
            b = rank(m) * 2 + 22;
        } else if (rank(m) < rank(kBattalion)) {
            b = -value(m) * 0.45;
        } else {
            b = 6 - value(m) * 0.35;
        }
    }
    if (isCamp(toRow, toCol)) b += 8;
    const double advance = advanceOf(side, mover.row, toRow);
    const double r = rng.uniform();
    return value(m) * 1.5 / 40 + (7 * advance + b) + (r - 0.5) * 4;
}

Action chooseAiAction(const State& s, core::CountedRng& rng, int side) {
    Action best;
    double bestScore = -1e9;
    if (s.flipMode) {
        std::vector<CellPos> hidden;
        int own = 0;
        for (const CellPos& c : allCells()) {
            const int at = s.pieceAt(c.first, c.second);
            if (at < 0) continue;
            const Piece& p = s.pieces[static_cast<std::size_t>(at)];
            if (!p.faceUp)
                hidden.push_back(c);
            else if (p.side == side)
                ++own;
        }
        if (own == 0) return randomFlip(hidden, rng);
        if (static_cast<int>(hidden.size()) > 8 * own && rng.uniform() < 0.35) return randomFlip(hidden, rng);
        for (int i = 0; i < static_cast<int>(s.pieces.size()); ++i) {
            const Piece& p = s.pieces[static_cast<std::size_t>(i)];
            if (p.dead || !p.faceUp || p.side != side) continue;
            for (const CellPos& to : legalMoves(s, i)) {
                const double score = flipModeScore(s, p, to.first, to.second, rng);
                if (score > bestScore) {
                    bestScore = score;
                    best = Action{1, p.row, p.col, to.first, to.second};
                }
            }
        }
        return best.kind == 1 ? best : randomFlip(hidden, rng);
    }
    for (int i = 0; i < static_cast<int>(s.pieces.size()); ++i) {
        const Piece& p = s.pieces[static_cast<std::size_t>(i)];
        if (p.dead || p.side != side || s.pieceAt(p.row, p.col) != i) continue;
        for (const CellPos& to : legalMoves(s, i)) {
            const double score = s.scoreMove(i, to.first, to.second, side, rng);
            if (score > bestScore) {
                bestScore = score;
                best = Action{1, p.row, p.col, to.first, to.second};
            }
        }
    }
    return best;
}

}  // namespace junqi
