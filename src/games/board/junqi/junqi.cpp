/*
 * Holds the board state and enforces the rules for a 12-row, 5-column game between a human (turn
 * 1) and a computer (turn 2). State keeps each piece in a list and a board of indices into it,
 * with -1 for an empty cell; fallen pieces stay in the list, marked dead. legalMoves finds targets
 * over road and rail, applyAction admits a human action only if it is among them, and applyMove
 * settles the fight and passes the turn. Draws and stuck positions are found only by checkEnd, so
 * it has to run after an action as well.
 */
#include "games/board/junqi/junqi.h"

#include <deque>

namespace junqi {
namespace {

// Has no range check: a column past the right edge would land in the next row. pieceAt tests
// onBoard before using it.
constexpr int index(int row, int col) { return row * kCols + col; }

// Distance from the nearer back row.
int depthOf(int row) { return row <= 5 ? row : 11 - row; }

bool inOwnHalf(int row, int side) { return side == 1 ? row >= 6 : row <= 5; }

bool contains(const std::vector<CellPos>& list, CellPos cell) {
    for (const CellPos& c : list)
        if (c == cell) return true;
    return false;
}

// Whether a piece of `side` may step onto the cell (road or rail alike).
bool accepts(const State& s, int side, int row, int col) {
    const int at = s.pieceAt(row, col);
    // An empty cell is refused only if it is the mover's own headquarters, and flip mode lifts
    // even that.
    if (at < 0) return s.flipMode || !(isHeadquarters(row, col) && inOwnHalf(row, side));
    const Piece& t = s.pieces[static_cast<std::size_t>(at)];
    // A piece standing in a camp cannot be attacked, whatever its side.
    if (t.side == side || isCamp(row, col)) return false;
    return !s.flipMode || t.faceUp;
}

// Row and column steps are paired by index: up, down, left, right.
constexpr int kDr[4] = {-1, 1, 0, 0};
constexpr int kDc[4] = {0, 0, -1, 1};

}  // namespace

const std::vector<CellPos>& allCells() {
    static const std::vector<CellPos> cells = [] {
        std::vector<CellPos> out;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) out.emplace_back(r, c);
        return out;
    }();
    return cells;
}

bool onBoard(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }

bool isHeadquarters(int row, int col) {
    return onBoard(row, col) && depthOf(row) == 0 && (col == 1 || col == 3);
}

// With depth counted from each back row, this gives five camps per half: rows 2 and 4 at columns 1
// and 3, row 3 at column 2, mirrored in rows 7 to 9. Row 9, for example, has depth 11 - 9 = 2.
bool isCamp(int row, int col) {
    if (!onBoard(row, col)) return false;
    const int d = depthOf(row);
    return ((d == 2 || d == 4) && (col == 1 || col == 3)) || (d == 3 && col == 2);
}

bool isRailStation(int row, int col) {
    if (!onBoard(row, col)) return false;
    if (row == 1 || row == 5 || row == 6 || row == 10) return true;
    return (col == 0 || col == 4) && row >= 1 && row <= 10;
}

// True only for two adjacent cells joined by rail. Two stations side by side are not enough: (5,1)
// and (6,1) are both stations, yet no rail joins them, because the front is crossed only at
// columns 0, 2 and 4.
bool railLink(int r1, int c1, int r2, int c2) {
    if (!onBoard(r1, c1) || !onBoard(r2, c2)) return false;
    const int dr = r2 - r1, dc = c2 - c1;
    if (dr == 0 && (dc == 1 || dc == -1)) return r1 == 1 || r1 == 5 || r1 == 6 || r1 == 10;
    if (dc != 0 || (dr != 1 && dr != -1)) return false;
    if (c1 == 0 || c1 == 4) return r1 >= 1 && r1 <= 10 && r2 >= 1 && r2 <= 10;
    return c1 == 2 && ((r1 == 5 && r2 == 6) || (r1 == 6 && r2 == 5));
}

std::vector<CellPos> roadNeighbours(int row, int col) {
    std::vector<CellPos> out;
    if (!onBoard(row, col)) return out;
    for (int d = 0; d < 4; ++d) {
        const int r = row + kDr[d], c = col + kDc[d];
        if (!onBoard(r, c)) continue;
        // The mountains block columns 1 and 3 across the front.
        const bool crossesFront = (row == 5 && r == 6) || (row == 6 && r == 5);
        if (crossesFront && (col == 1 || col == 3)) continue;
        out.emplace_back(r, c);
    }
    const bool fromCamp = isCamp(row, col);
    constexpr int kDiag[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (const auto& d : kDiag) {
        const int r = row + d[0], c = col + d[1];
        // A diagonal road exists only if one of its ends is a camp, so the test looks at both ends
        // and the road works in both directions.
        if (onBoard(r, c) && (fromCamp || isCamp(r, c))) out.emplace_back(r, c);
    }
    return out;
}

// Rows count down from the top: (0,0) gives "A12" and (11,4) gives "E1". A negative coordinate
// gives an empty string.
std::string cellLabel(int row, int col) {
    if (row < 0 || col < 0) return {};
    std::string out(1, static_cast<char>('A' + col));
    return out + std::to_string(12 - row);
}

const char* pieceKey(int kind) {
    static const char* const keys[] = {
        "ui.junqi.piece.flag",     "ui.junqi.piece.mine",     "ui.junqi.piece.bomb",
        "ui.junqi.piece.commander", "ui.junqi.piece.army",    "ui.junqi.piece.division",
        "ui.junqi.piece.brigade",  "ui.junqi.piece.regiment", "ui.junqi.piece.battalion",
        "ui.junqi.piece.company",  "ui.junqi.piece.platoon",  "ui.junqi.piece.engineer",
    };
    // An unknown kind gets the engineer's key, so the result is never null.
    if (kind < 1 || kind > 12) return keys[11];
    return keys[kind - 1];
}

int kindCount(int kind) {
    static constexpr int counts[13] = {0, 1, 3, 2, 1, 1, 2, 2, 2, 2, 3, 3, 3};
    return kind >= 0 && kind <= 12 ? counts[kind] : 0;
}

// Flag, mine and bomb rank 0 because combat settles them before ranks are compared.
int rank(int kind) {
    static constexpr int ranks[13] = {0, 0, 0, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    return kind >= 0 && kind <= 12 ? ranks[kind] : 0;
}

// Does not follow rank: a bomb (55) counts above a regiment (48), and an engineer (20) above a
// platoon (16).
int value(int kind) {
    static constexpr int values[13] = {0, 200, 28, 55, 100, 82, 64, 48, 36, 28, 22, 16, 20};
    return kind >= 0 && kind <= 12 ? values[kind] : 0;
}

const std::array<std::uint8_t, 12>& kindOrder() {
    static constexpr std::array<std::uint8_t, 12> order = {4, 5, 6, 7, 8, 9, 10, 11, 12, 3, 2, 1};
    return order;
}

// The order of tests matters. The flag comes first, so even a bomb captures it; the bomb comes
// before the mine, so a bomb hitting a mine removes both. Otherwise the higher rank wins, as 8
// against 7, and equal ranks both die.
CombatResult combat(int attackerKind, int defenderKind) {
    if (defenderKind == kFlag) return kFlagTaken;
    if (attackerKind == kBomb || defenderKind == kBomb) return kBothDie;
    if (defenderKind == kMine) return attackerKind == kEngineer ? kMineCleared : kMineHolds;
    const int a = rank(attackerKind), d = rank(defenderKind);
    if (a > d) return kAttackerWins;
    if (a < d) return kDefenderWins;
    return kBothDie;
}

const char* reasonKey(int reason) {
    switch (reason) {
    case kReasonFlag: return "ui.junqi.result.reason.flag";
    case kReasonWipe: return "ui.junqi.result.reason.wipe";
    case kReasonStuck: return "ui.junqi.result.reason.stuck";
    case kReasonDraw: return "ui.junqi.result.reason.draw";
    default: return "";
    }
}

void Piece::noteDefeated(std::uint8_t k) {
    if (k == 0) return;
    for (std::uint8_t d : defeated)
        if (d == k) return;
    defeated.push_back(k);
}

// Returns 0 if nothing was beaten. The test for 0 lets the first entry in even when its rank is 0,
// as a captured flag's is.
std::uint8_t Piece::strongestDefeated() const {
    std::uint8_t best = 0;
    for (std::uint8_t d : defeated)
        if (best == 0 || rank(d) > rank(best)) best = d;
    return best;
}

// The new piece is not on the board until place is called. The returned index is its lasting
// handle, since cells refer to pieces by index.
int State::addPiece(int kind, int side) {
    Piece p;
    p.kind = static_cast<std::uint8_t>(kind);
    p.side = static_cast<std::uint8_t>(side);
    p.knownTo1 = side == 1;
    p.knownTo2 = side == 2;
    pieces.push_back(std::move(p));
    return static_cast<int>(pieces.size()) - 1;
}

int State::pieceAt(int row, int col) const {
    if (!onBoard(row, col)) return -1;
    return cells[static_cast<std::size_t>(index(row, col))];
}

// Leaves the piece's old cell untouched, so a caller moving a piece must clear that cell itself.
void State::place(int pieceIndex, int row, int col) {
    Piece& p = pieces[static_cast<std::size_t>(pieceIndex)];
    p.row = row;
    p.col = col;
    cells[static_cast<std::size_t>(index(row, col))] = pieceIndex;
}

std::vector<CellPos> legalMoves(const State& s, int pieceIndex) {
    std::vector<CellPos> out;
    if (pieceIndex < 0 || pieceIndex >= static_cast<int>(s.pieces.size())) return out;
    const Piece& p = s.pieces[static_cast<std::size_t>(pieceIndex)];
    if (p.dead || p.kind == kFlag || p.kind == kMine || !onBoard(p.row, p.col)) return out;
    // A piece that has entered a headquarters can never leave it.
    if (isHeadquarters(p.row, p.col) || (s.flipMode && !p.faceUp)) return out;
    const int side = p.side;

    for (const CellPos& n : roadNeighbours(p.row, p.col))
        if (accepts(s, side, n.first, n.second) && !contains(out, n)) out.push_back(n);

    if (!isRailStation(p.row, p.col)) return out;
    // An engineer may turn corners, so its rail moves come from a breadth-first search over linked
    // cells.
    if (p.kind == kEngineer) {
        std::array<bool, kCells> visited{};
        visited[static_cast<std::size_t>(index(p.row, p.col))] = true;
        std::deque<CellPos> queue{{p.row, p.col}};
        while (!queue.empty()) {
            const CellPos cur = queue.front();
            queue.pop_front();
            for (int d = 0; d < 4; ++d) {
                const int r = cur.first + kDr[d], c = cur.second + kDc[d];
                if (!railLink(cur.first, cur.second, r, c)) continue;
                auto& seen = visited[static_cast<std::size_t>(index(r, c))];
                if (seen || !accepts(s, side, r, c)) continue;
                seen = true;
                if (!contains(out, {r, c})) out.emplace_back(r, c);
                // Only empty cells are searched further: an enemy piece can be taken but not
                // passed through.
                if (s.pieceAt(r, c) < 0) queue.emplace_back(r, c);
            }
        }
        return out;
    }
    for (int d = 0; d < 4; ++d) {
        int r = p.row, c = p.col;
        // Other pieces ride straight on until the rail ends, a piece blocks them or they capture.
        // The first rail cell is often a road neighbour too, hence the duplicate check.
        while (railLink(r, c, r + kDr[d], c + kDc[d])) {
            r += kDr[d];
            c += kDc[d];
            const bool empty = s.pieceAt(r, c) < 0;
            if (!accepts(s, side, r, c)) break;
            if (!contains(out, {r, c})) out.emplace_back(r, c);
            if (!empty) break;
        }
    }
    return out;
}

// Does not test legality; it trusts the caller for that. An empty source cell changes nothing, not
// even the turn.
int State::applyMove(int fromRow, int fromCol, int toRow, int toCol) {
    const int a = pieceAt(fromRow, fromCol);
    if (a < 0) return kNoCombat;
    const int t = pieceAt(toRow, toCol);
    Piece& A = pieces[static_cast<std::size_t>(a)];
    cells[static_cast<std::size_t>(index(fromRow, fromCol))] = -1;
    int result = kNoCombat;
    bool someoneDied = false;
    if (t < 0) {
        place(a, toRow, toCol);
    } else {
        Piece& T = pieces[static_cast<std::size_t>(t)];
        result = combat(A.kind, T.kind);
        auto kill = [](Piece& p) {
            p.dead = true;
            p.knownTo1 = p.knownTo2 = true;
        };
        switch (result) {
        case kAttackerWins:
        case kFlagTaken:
            A.noteDefeated(T.kind);
            [[fallthrough]];
        // Joined below the note, so a cleared mine is not recorded among the engineer's defeated
        // kinds.
        case kMineCleared:
            kill(T);
            place(a, toRow, toCol);
            break;
        // The defender keeps its cell entry; the fallen attacker only records the cell where it
        // died.
        case kDefenderWins:
            T.noteDefeated(A.kind);
            kill(A);
            A.row = toRow;
            A.col = toCol;
            break;
        case kBothDie:
            kill(A);
            kill(T);
            A.row = toRow;
            A.col = toCol;
            cells[static_cast<std::size_t>(index(toRow, toCol))] = -1;
            break;
        case kMineHolds:
            kill(A);
            A.row = toRow;
            A.col = toCol;
            break;
        default: break;
        }
        someoneDied = A.dead || T.dead;
        // A fallen commander gives away where its flag stands.
        for (const Piece* fallen : {&T, &A}) {
            if (!fallen->dead || fallen->kind != kCommander) continue;
            for (Piece& f : pieces)
                if (!f.dead && f.kind == kFlag && f.side == fallen->side) f.knownTo1 = f.knownTo2 = true;
        }
    }
    ++moveCount;
    lastFromRow = fromRow;
    lastFromCol = fromCol;
    lastToRow = toRow;
    lastToCol = toCol;
    lastWasFlip = false;
    // Counts moves since the last loss, for the draw limit in checkEnd.
    quietMoves = (t >= 0 && someoneDied) ? 0 : quietMoves + 1;
    const int moverSide = pieces[static_cast<std::size_t>(a)].side;
    // Returns before the turn changes, so turn still names the player who took the flag.
    if (result == kFlagTaken) {
        over = true;
        winner = static_cast<std::uint8_t>(moverSide);
        reason = kReasonFlag;
        return result;
    }
    turn = turn == 1 ? 2 : 1;
    bool opponentLeft = false;
    // Counts face-down, flag and mine pieces too, so a side that merely cannot move is left to
    // checkEnd.
    for (int cell : cells)
        if (cell >= 0 && pieces[static_cast<std::size_t>(cell)].side != moverSide) opponentLeft = true;
    if (!opponentLeft) {
        over = true;
        winner = static_cast<std::uint8_t>(moverSide);
        reason = kReasonWipe;
    }
    return result;
}

bool State::flip(int row, int col) {
    const int at = pieceAt(row, col);
    if (at < 0) return false;
    Piece& p = pieces[static_cast<std::size_t>(at)];
    if (p.faceUp) return false;
    p.faceUp = true;
    p.knownTo1 = p.knownTo2 = true;
    // Sides are unknown until the first flip, which gives the human the side of the piece turned
    // up.
    if (!sidesAssigned) {
        sidesAssigned = true;
        humanSide = p.side;
        aiSide = static_cast<std::uint8_t>(p.side == 1 ? 2 : 1);
    }
    ++moveCount;
    lastWasFlip = true;
    lastToRow = row;
    lastToCol = col;
    turn = turn == 1 ? 2 : 1;
    return true;
}

// Judges the player whose turn it is, so it must run after the turn has passed. The draw limit is
// tested before the stuck test and so takes precedence.
void State::checkEnd() {
    if (over) return;
    if (quietMoves >= kQuietMoveLimit) {
        over = true;
        winner = 0;
        reason = kReasonDraw;
        return;
    }
    const int side = sideToAct();
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        const Piece& p = pieces[static_cast<std::size_t>(i)];
        if (p.dead) continue;
        // Any living face-down piece, of either side, can still be flipped, so the player is not
        // stuck.
        if (flipMode && !p.faceUp) return;
        if (p.side == side && !legalMoves(*this, i).empty()) return;
    }
    over = true;
    winner = turn == 1 ? aiSide : humanSide;
    reason = kReasonStuck;
}

// Returns false and leaves the state unchanged if the action is refused. Kind 1 is a move and kind
// 2 a flip, which needs flip mode.
bool applyAction(State& s, const Action& a) {
    if (s.over) return false;
    if (a.kind == 2) {
        if (!s.flipMode) return false;
        return s.flip(a.toRow, a.toCol);
    }
    if (a.kind != 1) return false;
    const int at = s.pieceAt(a.fromRow, a.fromCol);
    if (at < 0 || s.pieces[static_cast<std::size_t>(at)].side != s.sideToAct()) return false;
    const auto targets = legalMoves(s, at);
    if (!contains(targets, {a.toRow, a.toCol})) return false;
    s.applyMove(a.fromRow, a.fromCol, a.toRow, a.toCol);
    return true;
}

std::vector<Action> runComputerTurn(State& s, core::CountedRng& rng) {
    std::vector<Action> taken;
    if (s.over) return taken;
    // Catches a game ended by the human's action, since applyAction does not check for that.
    s.checkEnd();
    // A successful action sets turn to 1 and ends the loop. The second pass runs only if the first
    // action had no effect, such as a refused flip.
    for (int step = 0; step < 2 && !s.over && s.turn == 2; ++step) {
        const Action a = chooseAiAction(s, rng, s.aiSide);
        taken.push_back(a);
        if (a.kind == 0) {
            s.checkEnd();
            break;
        }
        if (a.kind == 2)
            s.flip(a.toRow, a.toCol);
        else
            s.applyMove(a.fromRow, a.fromCol, a.toRow, a.toCol);
        if (s.over) break;
        s.checkEnd();
    }
    // If the computer still holds the turn, it loses as stuck, so the game cannot hang waiting for
    // it.
    if (!s.over && s.turn == 2) {
        s.over = true;
        s.winner = s.humanSide;
        s.reason = kReasonStuck;
    }
    return taken;
}

}  // namespace junqi
