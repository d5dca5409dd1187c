/*
 * Deals a Jieqi position, generates and applies its moves, and decides when a game has ended.
 * ownerOf and movingType say who may move a cell's piece and how, and pseudoMoves builds its
 * candidates on them. legalMoves plays the face-up candidates on copies with applyMove and drops
 * those after which isAttacked finds the mover's king attacked. playMove is the step for a real
 * game: it applies the move and stores any result in the Position, where outcome finds it. Neither
 * applyMove nor playMove tests legality, so the move must come from legalMoves.
 */
#include "games/board/jieqi/jieqi.h"

#include "games/board/board_glyphs.h"

namespace jieqi {
namespace {

constexpr int rowOf(int cell) { return cell / kCols; }
constexpr int colOf(int cell) { return cell % kCols; }
constexpr bool inside(int r, int c) { return r >= 0 && r < kRows && c >= 0 && c < kCols; }
constexpr int at(int r, int c) { return r * kCols + c; }

bool inPalace(int r, int c, int side) {
    if (c < 3 || c > 5) return false;
    return side == kRed ? (r >= 7 && r <= 9) : (r >= 0 && r <= 2);
}

// The river runs between rows 4 and 5. Only a face-down elephant is held to its half; a face-up
// one may cross.
bool inOwnHalf(int r, int side) { return side == kRed ? r >= 5 : r <= 4; }

constexpr int kOrtho[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
constexpr int kDiag[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
constexpr int kHorseJumps[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};

// The leg of a horse jump: one step along the axis of its two-step part.
int legOf(int r, int c, int dr, int dc) {
    if (dr == 2 || dr == -2) return at(r + dr / 2, c);
    return at(r, c + dc / 2);
}

}  // namespace

// Built once, on first use. Both back rows share one pattern whose middle 0 leaves out the king
// cells 4 and 85, so no face-down piece moves as a king.
const std::array<int, kCells>& startTypeTable() {
    static const std::array<int, kCells> table = [] {
        std::array<int, kCells> t{};
        const int back[9] = {5, 4, 3, 2, 0, 2, 3, 4, 5};
        for (int c = 0; c < 9; ++c) {
            t[static_cast<std::size_t>(at(0, c))] = back[c];
            t[static_cast<std::size_t>(at(9, c))] = back[c];
        }
        for (int r : {2, 7}) {
            t[static_cast<std::size_t>(at(r, 1))] = kCannon;
            t[static_cast<std::size_t>(at(r, 7))] = kCannon;
        }
        for (int r : {3, 6})
            for (int c = 0; c < 9; c += 2) t[static_cast<std::size_t>(at(r, c))] = kPawn;
        return t;
    }();
    return table;
}

// Collects 16 back-row cells, 4 cannon points and 10 pawn points. The count must equal the 30
// pieces that deal builds, because deal walks both lists with one index.
const std::vector<int>& startSquares() {
    static const std::vector<int> squares = [] {
        std::vector<int> out;
        for (int i = 0; i < kCells; ++i)
            if (startTypeTable()[static_cast<std::size_t>(i)] != 0) out.push_back(i);
        return out;
    }();
    return squares;
}

// A face-down piece belongs to the half it lies on, whatever its stored side. Cells 0 to 44 are
// rows 0 to 4, so a red piece dealt to cell 19 is black's to move, and it moves as a cannon.
int ownerOf(const Position& p, int cell) {
    const Cell& c = p.cells[static_cast<std::size_t>(cell)];
    if (c.side == 0) return 0;
    if (!c.hidden) return c.side;
    return cell < 45 ? kBlack : kRed;
}

int movingType(const Position& p, int cell) {
    const Cell& c = p.cells[static_cast<std::size_t>(cell)];
    if (c.side == 0) return 0;
    return c.hidden ? startTypeTable()[static_cast<std::size_t>(cell)] : c.type;
}

void deal(Position& p, core::CountedRng& rng) {
    p = Position{};
    p.cells[85] = Cell{kRed, kKing, false};
    p.cells[4] = Cell{kBlack, kKing, false};
    static constexpr int kTypes[15] = {5, 5, 4, 4, 3, 3, 2, 2, 6, 6, 7, 7, 7, 7, 7};
    std::vector<Cell> pieces;
    for (int side : {kRed, kBlack})
        for (int t : kTypes) pieces.push_back(Cell{side, t, true});
    // A Fisher-Yates shuffle: i runs from 29 down to 1, with one draw for each step. The order of
    // the list before the shuffle and the order of the draws decide which deal a seed gives, so
    // changing either changes the deals of existing seeds.
    for (std::size_t i = pieces.size(); i-- > 1;) {
        const std::size_t j = rng.below(static_cast<std::uint32_t>(i + 1));
        std::swap(pieces[i], pieces[j]);
    }
    const std::vector<int>& squares = startSquares();
    for (std::size_t k = 0; k < squares.size(); ++k) p.cells[static_cast<std::size_t>(squares[k])] = pieces[k];
}

std::vector<Move> pseudoMoves(const Position& p) {
    std::vector<Move> out;
    const int me = p.sideToMove;
    auto targetOk = [&](int cell) {
        const Cell& t = p.cells[static_cast<std::size_t>(cell)];
        // A face-down piece may be taken even on the mover's own half; a face-up one only when it
        // is the other side's.
        return t.side == 0 || t.hidden || t.side != me;
    };
    auto add = [&](int from, int to) {
        if (targetOk(to)) out.push_back(Move{from, to});
    };
    for (int from = 0; from < kCells; ++from) {
        if (ownerOf(p, from) != me) continue;
        const Cell& piece = p.cells[static_cast<std::size_t>(from)];
        const int r = rowOf(from), c = colOf(from);
        switch (movingType(p, from)) {
        case kKing:
            for (const auto& d : kOrtho) {
                const int nr = r + d[0], nc = c + d[1];
                if (inside(nr, nc) && inPalace(nr, nc, me)) add(from, at(nr, nc));
            }
            // Flying capture along the file.
            for (int dir : {-1, 1}) {
                // The king looks along its file to the first piece and may take it only if it is
                // the other king. The break makes a single piece in between enough to block this.
                for (int nr = r + dir; inside(nr, c); nr += dir) {
                    const int cell = at(nr, c);
                    if (p.cells[static_cast<std::size_t>(cell)].side == 0) continue;
                    if (ownerOf(p, cell) != me && movingType(p, cell) == kKing) out.push_back(Move{from, cell});
                    break;
                }
            }
            break;
        case kAdvisor:
            for (const auto& d : kDiag) {
                const int nr = r + d[0], nc = c + d[1];
                if (!inside(nr, nc)) continue;
                // Only a face-down advisor is tied to the palace; face up it steps diagonally
                // anywhere on the board.
                if (piece.hidden && !inPalace(nr, nc, me)) continue;
                add(from, at(nr, nc));
            }
            break;
        case kElephant:
            for (const auto& d : kDiag) {
                const int nr = r + 2 * d[0], nc = c + 2 * d[1];
                if (!inside(nr, nc)) continue;
                if (p.cells[static_cast<std::size_t>(at(r + d[0], c + d[1]))].side != 0) continue;
                if (piece.hidden && !inOwnHalf(nr, me)) continue;
                add(from, at(nr, nc));
            }
            break;
        case kHorse:
            for (const auto& d : kHorseJumps) {
                const int nr = r + d[0], nc = c + d[1];
                if (!inside(nr, nc)) continue;
                if (p.cells[static_cast<std::size_t>(legOf(r, c, d[0], d[1]))].side != 0) continue;
                add(from, at(nr, nc));
            }
            break;
        case kRook:
            for (const auto& d : kOrtho) {
                for (int nr = r + d[0], nc = c + d[1]; inside(nr, nc); nr += d[0], nc += d[1]) {
                    const int cell = at(nr, nc);
                    if (p.cells[static_cast<std::size_t>(cell)].side == 0) {
                        out.push_back(Move{from, cell});
                        continue;
                    }
                    add(from, cell);
                    break;
                }
            }
            break;
        case kCannon:
            for (const auto& d : kOrtho) {
                // The first piece met, of either side and face up or down, becomes the screen and
                // is no target itself. The next piece behind it is the only one that can be taken.
                // A cannon on column 1 with pieces on columns 4 and 6 may slide to 2 or 3, or
                // capture on 6 if targetOk allows it.
                bool screened = false;
                for (int nr = r + d[0], nc = c + d[1]; inside(nr, nc); nr += d[0], nc += d[1]) {
                    const int cell = at(nr, nc);
                    const bool empty = p.cells[static_cast<std::size_t>(cell)].side == 0;
                    if (!screened) {
                        if (empty)
                            out.push_back(Move{from, cell});
                        else
                            screened = true;
                        continue;
                    }
                    if (empty) continue;
                    add(from, cell);
                    break;
                }
            }
            break;
        case kPawn: {
            // Red (+1) advances to lower rows and black (-1) to higher ones. On the last row
            // inside fails, which leaves only the sideways steps.
            const int nr = r - me;
            if (inside(nr, c)) add(from, at(nr, c));
            const bool crossed = me == kRed ? r <= 4 : r >= 5;
            if (!piece.hidden && crossed) {
                if (inside(r, c - 1)) add(from, at(r, c - 1));
                if (inside(r, c + 1)) add(from, at(r, c + 1));
            }
            break;
        }
        default: break;
        }
    }
    return out;
}

// Looks outward from the cell for face-up pieces of side s that could reach it. This mirrors the
// patterns in pseudoMoves, so a change to how a piece moves must be made in both. Face-down pieces
// do not attack, but they do block lines and legs and serve as cannon screens.
bool isAttacked(const Position& p, int cell, int s) {
    const int r = rowOf(cell), c = colOf(cell);
    auto isFaceUp = [&](int rr, int cc, int type) {
        if (!inside(rr, cc)) return false;
        const Cell& x = p.cells[static_cast<std::size_t>(at(rr, cc))];
        return x.side == s && !x.hidden && x.type == type;
    };
    auto empty = [&](int rr, int cc) { return p.cells[static_cast<std::size_t>(at(rr, cc))].side == 0; };
    for (const auto& d : kOrtho)
        if (isFaceUp(r + d[0], c + d[1], kKing)) return true;
    for (const auto& d : kDiag)
        if (isFaceUp(r + d[0], c + d[1], kAdvisor)) return true;
    for (const auto& d : kDiag) {
        const int er = r + d[0], ec = c + d[1];
        // The order matters: empty indexes the board without a bounds test, and the midpoint is
        // known to be on the board only once the elephant's cell is.
        if (isFaceUp(r + 2 * d[0], c + 2 * d[1], kElephant) && empty(er, ec)) return true;
    }
    // The offsets run from the cell to the horse, so legOf would give the leg at the wrong end.
    // For (-2, -1) the horse's own leg is row r - 1, column c - 1, while legOf gives row r - 1,
    // column c.
    for (const auto& d : kHorseJumps) {
        const int hr = r + d[0], hc = c + d[1];
        if (!isFaceUp(hr, hc, kHorse)) continue;
        // The leg sits next to the horse on the way to the cell.
        const int lr = (d[0] == 2 || d[0] == -2) ? hr - d[0] / 2 : hr;
        const int lc = (d[0] == 2 || d[0] == -2) ? hc : hc - d[1] / 2;
        if (empty(lr, lc)) return true;
    }
    for (int k = 0; k < 4; ++k) {
        const int dr = kOrtho[k][0], dc = kOrtho[k][1];
        // Counts the pieces met on this line. The nearest attacks as a rook, or as a king along a
        // file; the second attacks as a cannon over the first. Nothing farther away can, so the
        // scan stops there.
        int seen = 0;
        for (int nr = r + dr, nc = c + dc; inside(nr, nc); nr += dr, nc += dc) {
            if (empty(nr, nc)) continue;
            ++seen;
            if (seen == 1) {
                if (isFaceUp(nr, nc, kRook)) return true;
                if (dc == 0 && isFaceUp(nr, nc, kKing)) return true;
            } else {
                if (isFaceUp(nr, nc, kCannon)) return true;
                break;
            }
        }
    }
    // A pawn advances to row - s, so its attacker stands at r + s: a red pawn on row 5 attacks row
    // 4.
    if (isFaceUp(r + s, c, kPawn)) return true;
    const bool opponentHalf = s == kRed ? r <= 4 : r >= 5;
    if (opponentHalf && (isFaceUp(r, c - 1, kPawn) || isFaceUp(r, c + 1, kPawn))) return true;
    return false;
}

int kingCell(const Position& p, int side) {
    for (int i = 0; i < kCells; ++i) {
        const Cell& c = p.cells[static_cast<std::size_t>(i)];
        if (c.side == side && c.type == kKing) return i;
    }
    return -1;
}

std::vector<Move> legalMoves(const Position& p) {
    std::vector<Move> out;
    const int me = p.sideToMove;
    for (const Move& m : pseudoMoves(p)) {
        // The move of a face-down piece is kept without the king test. Trying it would turn the
        // piece up, and the answer could then depend on what it really is. A side in check may
        // therefore make such a move and have its king captured.
        if (p.cells[static_cast<std::size_t>(m.from)].hidden) {
            out.push_back(m);
            continue;
        }
        Position copy = p;
        applyMove(copy, m);
        const int king = kingCell(copy, me);
        if (king >= 0 && isAttacked(copy, king, -me)) continue;
        out.push_back(m);
    }
    return out;
}

// Leaves over, winner and reason alone, so it also serves trial moves on copies. Returns the true
// type of the captured piece, face down or not, and 0 when the target was empty.
int applyMove(Position& p, const Move& m) {
    Cell& from = p.cells[static_cast<std::size_t>(m.from)];
    Cell& to = p.cells[static_cast<std::size_t>(m.to)];
    const int captured = to.type;
    // The stored side travels with the piece, so a face-down piece may turn up as the opponent's.
    to = from;
    to.hidden = false;  // a face-down piece shows what it is where it lands
    // Both references point into one array, so the two cells must differ or this would erase the
    // piece just placed.
    from = Cell{};
    p.lastFrom = m.from;
    p.lastTo = m.to;
    p.pliesSinceCapture = captured != 0 ? 0 : p.pliesSinceCapture + 1;
    p.sideToMove = -p.sideToMove;
    return captured;
}

namespace {

// Judges the side to move. Having no legal move loses in check or out of it; only the reason
// differs. That test comes before the capture count, so a mate on the 80th quiet ply is a win, not
// a draw.
Outcome endTest(const Position& p) {
    Outcome o;
    const int s = p.sideToMove;
    if (legalMoves(p).empty()) {
        o.over = true;
        o.winner = -s;
        const int king = kingCell(p, s);
        o.reason = (king >= 0 && isAttacked(p, king, -s)) ? "checkmate" : "stalemate";
        return o;
    }
    if (p.pliesSinceCapture >= kNoCapturePlies) {
        o.over = true;
        o.winner = 0;
        o.reason = "no_capture";
    }
    return o;
}

}  // namespace

int playMove(Position& p, const Move& m) {
    const bool wasOver = p.over;
    const int captured = applyMove(p, m);
    if (captured == kKing) {
        p.over = true;
        // applyMove has already passed the turn, so the negated side is the one that captured the
        // king.
        p.winner = -p.sideToMove;
        p.reason = "capture";
        return captured;
    }
    if (wasOver) return captured;
    const Outcome o = endTest(p);
    p.over = o.over;
    p.winner = o.winner;
    p.reason = o.reason;
    return captured;
}

Outcome outcome(const Position& p) {
    if (p.over) return Outcome{true, p.winner, p.reason};
    return endTest(p);
}

// Ignores hidden and gives the true identity, so code that shows the board must test for face-down
// pieces first.
std::string pieceGlyph(const Cell& c) {
    const bool red = c.side == kRed;
    switch (c.type) {
    case kKing: return red ? "帅" : "将";
    case kAdvisor: return red ? "仕" : "士";
    case kElephant: return red ? "相" : "象";
    case kHorse: return "马";
    case kRook: return "车";
    case kCannon: return "炮";
    case kPawn: return red ? "兵" : "卒";
    default: return "?";
    }
}

std::string boardGlyph(const Cell& c) {
    return board::boardFace(pieceGlyph(c));
}

// Takes the position after the move, when the piece stands face up on m.to. Numbers are column,
// then row, counted from 1: a cannon going from cell 64 to 67 reads 炮 2,8->5,8.
std::string moveText(const Position& after, const Move& m) {
    const Cell& c = after.cells[static_cast<std::size_t>(m.to)];
    const std::string glyph = c.side == 0 ? "?" : pieceGlyph(c);
    return glyph + " " + std::to_string(colOf(m.from) + 1) + "," + std::to_string(rowOf(m.from) + 1) + "->" +
           std::to_string(colOf(m.to) + 1) + "," + std::to_string(rowOf(m.to) + 1);
}

int pieceValue(int type) {
    switch (type) {
    case kKing: return 6000;
    case kAdvisor:
    case kElephant: return 120;
    case kHorse: return 280;
    case kRook: return 600;
    case kCannon: return 300;
    case kPawn: return 90;
    default: return 0;
    }
}

}  // namespace jieqi
