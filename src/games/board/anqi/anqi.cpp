/*
 * Implements the rules of a hidden-piece board game and the computer player for it. A shuffled
 * deal becomes a board, legalMoves lists what the side to move may do, apply changes the board and
 * passes the turn, and outcome judges the result. The computer scores moves by applying them to
 * copies of the board and searching the replies, so no undo step exists. Scores are seen from the
 * side to move and change sign at each ply.
 */
#include "games/board/anqi/anqi.h"

#include <algorithm>

#include "games/board/board_glyphs.h"

namespace anqi {
namespace {

// Far above any material score: one colour's full set is worth 5430. kInfinity must in turn stay
// above this value plus the search depth.
constexpr int kNoMoveScore = 100000;
constexpr int kInfinity = 200000;
// A flip is scored as if it showed a horse, less this much for the risk.
constexpr int kFlipRisk = 20;
// Charged once per edge touched, so a corner piece loses 24.
constexpr int kEdgePenalty = 12;

// Up, down, left, right.
constexpr std::array<std::array<int, 2>, 4> kDirections = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

struct PieceInfo {
    const char* red;
    const char* black;
    int rank;
    int value;
    int perColour;
};

// Indexed by PieceType, so the row order must follow that enum: the horse (4) stands before the
// rook (5) although its rank is lower. Row 0 serves empty cells.
constexpr std::array<PieceInfo, 8> kPieces = {{
    {"?", "?", 0, 0, 0},
    {"帅", "将", 7, 1200, 1},
    {"仕", "士", 6, 400, 2},
    {"相", "象", 5, 380, 2},
    {"马", "马", 3, 300, 2},
    {"车", "车", 4, 450, 2},
    {"炮", "炮", 2, 260, 2},
    {"兵", "卒", 1, 130, 5},
}};

// A type outside 1 to 7 falls back to row 0, with rank and value 0, instead of reading past the
// table.
const PieceInfo& info(int type) { return kPieces[type >= 1 && type <= 7 ? static_cast<std::size_t>(type) : 0]; }

bool onBoard(int row, int column) { return row >= 0 && row < kRows && column >= 0 && column < kColumns; }

// Expects a face-up piece on `from`; legalMoves ensures that by comparing shownColour with the
// side to move.
void addMovesOf(const Board& board, int from, std::vector<Move>& out) {
    const Cell& mover = board.cells[static_cast<std::size_t>(from)];
    const int row = from / kColumns, column = from % kColumns;
    for (const auto& d : kDirections) {
        const int r = row + d[0], c = column + d[1];
        if (!onBoard(r, c)) continue;
        const int to = r * kColumns + c;
        const Cell& target = board.cells[static_cast<std::size_t>(to)];
        // A face-down piece blocks a step whatever its colour, since a step can neither enter its
        // cell nor capture it.
        if (target.faceDown) continue;
        if (target.empty()) {
            out.push_back(Move::step(from, to));
        } else if (target.shownColour != mover.shownColour && stepCaptures(mover.type, target.type)) {
            out.push_back(Move::step(from, to));
        }
    }
    // Steps come first for a cannon too, but stepCaptures refuses it, so those reach empty cells
    // only. Its captures come from the line scan below.
    if (mover.type != kCannon) return;
    for (const auto& d : kDirections) {
        bool screened = false;
        for (int r = row + d[0], c = column + d[1]; onBoard(r, c); r += d[0], c += d[1]) {
            const int at = r * kColumns + c;
            const Cell& cell = board.cells[static_cast<std::size_t>(at)];
            if (cell.empty()) continue;
            // The first piece met is the screen, of either colour and face up or down. With the
            // cannon on column 0, a screen on 2 and a face-up enemy on 5, the jump lands on 5.
            if (!screened) {
                screened = true;
                continue;
            }
            // The second piece ends the scan whether or not it can be taken; without the break the
            // cannon would jump over more than one piece.
            if (cell.faceUp() && cell.shownColour != mover.shownColour) out.push_back(Move::step(from, at));
            break;
        }
    }
}

}  // namespace

int pieceValue(int type) { return info(type).value; }
int pieceRank(int type) { return info(type).rank; }

// The king and pawn cases must come before the rank test, which would give the opposite answer for
// both (7 against 1). Equal ranks capture each other. An empty target has rank 0 and would pass,
// so callers test for emptiness first.
bool stepCaptures(int mover, int target) {
    if (mover == kCannon) return false;
    if (mover == kKing && target == kPawn) return false;
    if (mover == kPawn && target == kKing) return true;
    return pieceRank(mover) >= pieceRank(target);
}

Deal dealPieces(core::CountedRng* rng) {
    static constexpr std::array<int, 16> kSet = {kKing,  kAdvisor, kAdvisor, kElephant, kElephant, kHorse,
                                                 kHorse, kRook,    kRook,    kCannon,   kCannon,   kPawn,
                                                 kPawn,  kPawn,    kPawn,    kPawn};
    Deal deal;
    for (std::size_t i = 0; i < kCells; ++i) {
        deal.types[i] = kSet[i % 16];
        deal.colours[i] = i < 16 ? kRed : kBlack;
    }
    // Shuffles from the top down, swapping type and colour together so that each piece keeps its
    // colour. A null generator gives j = 0 throughout: a fixed order that still holds all 32
    // pieces. Stopping at 1 keeps the unsigned k from wrapping.
    for (std::uint32_t k = kCells - 1; k >= 1; --k) {
        const std::uint32_t j = rng ? rng->below(k + 1) : 0;
        std::swap(deal.types[k], deal.types[j]);
        std::swap(deal.colours[k], deal.colours[j]);
    }
    return deal;
}

Board newBoard(const Deal& deal) {
    Board board;
    for (std::size_t i = 0; i < kCells; ++i) board.cells[i] = Cell{0, deal.types[i], deal.colours[i], true};
    return board;
}

// Lists flips first, then steps, both by ascending origin cell; the stable sorts later keep this
// order among ties. Face-down and empty cells show colour 0, which never equals a side, so they
// yield no steps.
std::vector<Move> legalMoves(const Board& board) {
    std::vector<Move> out;
    for (int i = 0; i < kCells; ++i)
        if (board.cells[static_cast<std::size_t>(i)].faceDown) out.push_back(Move::flip(i));
    for (int i = 0; i < kCells; ++i)
        if (board.cells[static_cast<std::size_t>(i)].shownColour == board.sideToMove) addMovesOf(board, i, out);
    return out;
}

// Does not check legality. For a step, `from` and `to` must differ, because the source cell is
// cleared after the copy.
bool Board::apply(const Move& move) {
    if (move.kind == Move::kStep) {
        Cell& target = cells[static_cast<std::size_t>(move.to)];
        Cell& source = cells[static_cast<std::size_t>(move.from)];
        // Read before the target is overwritten; afterwards it would describe the moving piece.
        const bool capture = target.faceUp();
        target = source;
        source = Cell{};
        quietMoves = capture ? 0 : quietMoves + 1;
        lastFrom = move.from;
        lastTo = move.to;
        sideToMove = -sideToMove;
        return capture;
    }
    Cell& cell = cells[static_cast<std::size_t>(move.to)];
    const int colour = cell.owner != 0 ? cell.owner : cell.shownColour;
    cell = Cell{colour, cell.type, colour, false};
    // The first flip decides who owns which colour. If it reveals black (-1), the flipper is black
    // and red (1) moves next; simply negating the initial red would give the flipper a second
    // turn.
    if (firstColour == 0) {
        firstColour = colour;
        sideToMove = -colour;
    } else {
        sideToMove = -sideToMove;
    }
    lastFrom = -1;
    lastTo = move.to;
    quietMoves = 0;
    return false;
}

Outcome outcome(const Board& board) {
    // Tested before the quiet-move count, so a side without a move loses even when the draw limit
    // has been reached.
    if (legalMoves(board).empty()) return Outcome{true, -board.sideToMove, "stuck"};
    if (board.quietMoves >= kQuietDrawMoves) return Outcome{true, 0, "no_action"};
    return Outcome{};
}

std::vector<Move> orderMoves(const Board& board, std::vector<Move> moves) {
    auto key = [&board](const Move& m) {
        if (m.kind != Move::kStep) return 0;
        const Cell& target = board.cells[static_cast<std::size_t>(m.to)];
        return target.faceUp() ? pieceValue(target.type) : 0;
    };
    std::stable_sort(moves.begin(), moves.end(), [&key](const Move& a, const Move& b) { return key(a) > key(b); });
    return moves;
}

// Face-down pieces count for nothing. An own rook away from the edge (450) against an enemy horse
// in a corner (300 - 24) gives 174.
int evaluate(const Board& board) {
    int score = 0;
    for (int i = 0; i < kCells; ++i) {
        const Cell& cell = board.cells[static_cast<std::size_t>(i)];
        if (!cell.faceUp()) continue;
        int term = pieceValue(cell.type);
        const int row = i / kColumns, column = i % kColumns;
        if (row == 0 || row == kRows - 1) term -= kEdgePenalty;
        if (column == 0 || column == kColumns - 1) term -= kEdgePenalty;
        score += cell.shownColour == board.sideToMove ? term : -term;
    }
    return score;
}

int Board::search(int depth, int alpha, int beta) const {
    const std::vector<Move> moves = legalMoves(*this);
    // Checked before the depth limit, so a blocked side is noticed at a leaf as well. Adding the
    // remaining depth makes an earlier loss worse: -100001 with one ply left, -100000 with none.
    if (moves.empty()) return -kNoMoveScore - depth;
    if (depth == 0) return evaluate(*this);
    std::vector<Move> steps, flips;
    // Separates steps from flips so that captures lead and flips come last; strong moves early
    // raise alpha sooner and cut more branches.
    for (const Move& m : moves) (m.kind == Move::kStep ? steps : flips).push_back(m);
    std::vector<Move> ordered = orderMoves(*this, std::move(steps));
    ordered.insert(ordered.end(), flips.begin(), flips.end());
    int best = -kInfinity;
    for (const Move& m : ordered) {
        Board copy = *this;
        copy.apply(m);
        // The reply is scored from the opponent's view, so the window is negated and its bounds
        // swapped.
        best = std::max(best, -copy.search(depth - 1, -beta, -alpha));
        alpha = std::max(alpha, best);
        if (alpha >= beta) break;
    }
    return best;
}

std::vector<ScoredMove> candidateMoves(const Board& board, int side) {
    std::vector<ScoredMove> out;
    if (board.sideToMove != side) return out;
    const std::vector<Move> moves = legalMoves(board);
    if (moves.empty()) return out;
    std::vector<Move> steps, flips;
    for (const Move& m : moves) (m.kind == Move::kStep ? steps : flips).push_back(m);
    int best = -kInfinity;
    for (const Move& m : orderMoves(board, std::move(steps))) {
        Board copy = board;
        copy.apply(m);
        // Passing -best as beta stops the reply search once this move cannot beat the best so far.
        // Its score is then an upper bound, not an exact value.
        const int s = -copy.search(1, -kInfinity, -best);
        out.push_back(ScoredMove{m, s});
        best = std::max(best, s);
    }
    // All flips share one entry in the result, the best of them, however many face-down cells
    // remain.
    if (!flips.empty()) {
        int flipBest = -kInfinity;
        Move chosen = flips.front();
        for (const Move& f : flips) {
            Board copy = board;
            // The flipped piece is unknown to the player: assume a horse of its own.
            copy.cells[static_cast<std::size_t>(f.to)] = Cell{side, kHorse, side, false};
            // Set by hand because the assumed horse is written straight into the copy without
            // apply, which would otherwise pass the turn.
            copy.sideToMove = -side;
            // Both bounds at -infinity: the reply search scores its first reply only.
            const int v = -copy.search(1, -kInfinity, -kInfinity);
            // Strictly greater, so the lowest cell wins a tie.
            if (v > flipBest) {
                chosen = f;
                flipBest = v;
            }
        }
        out.push_back(ScoredMove{chosen, flipBest - kFlipRisk});
    }
    // Stable, and the flip was appended last, so a step goes ahead of a flip with an equal score.
    std::stable_sort(out.begin(), out.end(), [](const ScoredMove& a, const ScoredMove& b) { return a.score > b.score; });
    return out;
}

// Leaves `out` untouched when it returns false. The list is sorted, so `near` ends at the last
// candidate within 15 points of the best: scores 100, 90 and 84 give 1, and the draw is between
// the first two.
bool Board::chooseMove(int side, core::CountedRng* rng, Move& out) const {
    const std::vector<ScoredMove> candidates = candidateMoves(*this, side);
    if (candidates.empty()) return false;
    std::size_t near = 0;
    while (near + 1 < candidates.size() && candidates[near + 1].score >= candidates.front().score - kNearBest) ++near;
    std::size_t idx = near;
    if (near > 0 && rng) idx = rng->below(static_cast<std::uint32_t>(near + 1));
    out = candidates[idx].move;
    return true;
}

int cellColour(const Cell& cell) { return cell.owner != 0 ? cell.owner : cell.shownColour; }

std::string pieceGlyph(const Cell& cell) {
    const PieceInfo& p = info(cell.type);
    return cellColour(cell) == kRed ? p.red : p.black;
}

std::string boardGlyph(const Cell& cell) {
    return board::boardFace(pieceGlyph(cell));
}

// Cell 12 becomes "5,2": 12 % 8 + 1 and 12 / 8 + 1.
std::string cellName(int cell) {
    return std::to_string(cell % kColumns + 1) + "," + std::to_string(cell / kColumns + 1);
}

// A step is read from its origin, which apply empties, hence the call before it. A flip is read
// from the cell still face down. With an index off the board, or no face-up piece to step, type
// and colour stay 0.
MoveRecord moveRecord(const Board& board, const Move& move) {
    MoveRecord out;
    out.kind = move.kind;
    out.from = move.kind == Move::kStep ? move.from : -1;
    out.to = move.to;
    const int at = move.kind == Move::kStep ? move.from : move.to;
    if (at < 0 || at >= kCells) return out;
    const Cell& piece = board.cells[static_cast<std::size_t>(at)];
    if (move.kind == Move::kStep && !piece.faceUp()) return out;
    out.type = piece.type;
    out.colour = cellColour(piece);
    return out;
}

}  // namespace anqi
