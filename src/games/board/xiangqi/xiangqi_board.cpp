/*
 * Holds the xiangqi rules: attack tests, move generation, playing a move, and the text forms of
 * positions and moves. Cells hold 0 for empty, 1 to 7 for red and 11 to 17 for black; a cell's
 * index is file * 10 + rank, with red's back rank at 0. Legality is reached by two paths that must
 * agree: isLegalMove() tests one move with pieceRuleAllows(), while LegalWalk generates moves with
 * pseudoTargets(), so a changed movement rule has to go into both. Board::applyMove() keeps
 * histories and status up to date; applyMoveQuick() skips them for the search.
 */
#include "games/board/xiangqi/xiangqi_board.h"

#include <algorithm>
#include <cstdlib>

namespace xiangqi {
namespace {

int sign(int v) { return (v > 0) - (v < 0); }

bool onBoard(int file, int rank) { return file >= 0 && file < kFiles && rank >= 0 && rank < kRanks; }

int cellAt(const Cells& cells, int file, int rank) {
    return cells[static_cast<std::size_t>(cellIndex(file, rank))];
}

// Red is side 0 and black side 1, so a horse (4) is 4 for red and 14 for black.
int codeOf(int side, int kind) { return kind + 10 * side; }

// Counts the pieces strictly between two squares. Squares not on one line also give 0, the same as
// a clear path, so callers must test for a line first. In the opening position the walk from (1,
// 2) to (1, 9) meets only the cannon at (1, 7): 1.
int piecesBetween(const Cells& cells, int ff, int fr, int tf, int tr) {
    if (ff != tf && fr != tr) return 0;
    const int stepF = sign(tf - ff), stepR = sign(tr - fr);
    int count = 0;
    for (int f = ff + stepF, r = fr + stepR; f != tf || r != tr; f += stepF, r += stepR)
        if (cellAt(cells, f, r) != 0) ++count;
    return count;
}

// Searches outward from the square instead of generating the enemy's moves. What stands on sq
// itself is not looked at. Advisors and elephants are left out, as neither can leave its own half
// and reach the enemy palace.
bool attackedOn(const Cells& cells, Square sq, int by) {
    const int rook = codeOf(by, kRook), king = codeOf(by, kKing), cannon = codeOf(by, kCannon);
    const int horse = codeOf(by, kHorse), pawn = codeOf(by, kPawn);

    // Rooks and the facing king on the first piece of a line, cannons on the second.
    static constexpr int kDirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : kDirs) {
        // 0 until the first piece on the line, 1 once that piece has become a possible cannon
        // screen; its colour does not matter.
        int met = 0;
        for (int f = sq.file + d[0], r = sq.rank + d[1]; onBoard(f, r); f += d[0], r += d[1]) {
            const int code = cellAt(cells, f, r);
            if (code == 0) continue;
            if (met == 0) {
                if (code == rook || code == king) return true;
                met = 1;
            } else {
                if (code == cannon) return true;
                break;
            }
        }
    }

    // Horses, each through the leg cell diagonal to the square toward it.
    static constexpr int kHorseOffsets[8][2] = {{1, 2}, {-1, 2}, {1, -2}, {-1, -2},
                                                {2, 1}, {-2, 1}, {2, -1}, {-2, -1}};
    for (const auto& o : kHorseOffsets) {
        const int hf = sq.file + o[0], hr = sq.rank + o[1];
        // The leg lies next to the horse, not next to the square: for sq (4, 0) and offset (1, 2)
        // the horse is at (5, 2) and its leg at (5, 1).
        const int lf = sq.file + sign(o[0]), lr = sq.rank + sign(o[1]);
        if (!onBoard(hf, hr) || !onBoard(lf, lr)) continue;
        if (cellAt(cells, hf, hr) == horse && cellAt(cells, lf, lr) == 0) return true;
    }

    // Pawns: from behind, and from the sides once across the river.
    if (by == kRed) {
        if (onBoard(sq.file, sq.rank - 1) && cellAt(cells, sq.file, sq.rank - 1) == pawn) return true;
        // A pawn striking sideways stands on the same rank as sq, so the rank of sq tells whether
        // that pawn has crossed.
        if (sq.rank >= 5) {
            if (onBoard(sq.file - 1, sq.rank) && cellAt(cells, sq.file - 1, sq.rank) == pawn) return true;
            if (onBoard(sq.file + 1, sq.rank) && cellAt(cells, sq.file + 1, sq.rank) == pawn) return true;
        }
    } else {
        if (onBoard(sq.file, sq.rank + 1) && cellAt(cells, sq.file, sq.rank + 1) == pawn) return true;
        if (sq.rank <= 4) {
            if (onBoard(sq.file - 1, sq.rank) && cellAt(cells, sq.file - 1, sq.rank) == pawn) return true;
            if (onBoard(sq.file + 1, sq.rank) && cellAt(cells, sq.file + 1, sq.rank) == pawn) return true;
        }
    }
    return false;
}

// A side without a king is never in check; with several, the first in cell order is the one
// tested.
bool inCheckOn(const Cells& cells, int side) {
    const int king = codeOf(side, kKing);
    for (int i = 0; i < kCells; ++i) {
        if (cells[static_cast<std::size_t>(i)] == king)
            return attackedOn(cells, Square{i / kRanks, i % kRanks}, 1 - side);
    }
    return false;
}

// The rank test is open on one side: rank -1 passes for red, so generated targets still need
// onBoard().
bool inPalace(int side, int file, int rank) {
    if (file < 3 || file > 5) return false;
    return side == kRed ? rank <= 2 : rank >= 7;
}

// The piece's own movement rule, with the cells it passes over.
bool pieceRuleAllows(const Cells& cells, int code, Square from, Square to) {
    // Looks at movement alone. Who owns the target and whether the king stays covered are for
    // isLegalMove() to decide.
    const int side = pieceSide(code);
    const int df = to.file - from.file, dr = to.rank - from.rank;
    const int adf = std::abs(df), adr = std::abs(dr);
    switch (pieceKind(code)) {
    case kKing:
        return inPalace(side, to.file, to.rank) && adf + adr == 1;
    case kAdvisor:
        return inPalace(side, to.file, to.rank) && adf == 1 && adr == 1;
    case kElephant:
        if (side == kRed ? to.rank > 4 : to.rank < 5) return false;
        return adf == 2 && adr == 2 && cellAt(cells, (from.file + to.file) / 2, (from.rank + to.rank) / 2) == 0;
    case kHorse:
        if (adf == 1 && adr == 2) return cellAt(cells, from.file, from.rank + sign(dr)) == 0;
        if (adf == 2 && adr == 1) return cellAt(cells, from.file + sign(df), from.rank) == 0;
        return false;
    case kRook:
        return (df == 0 || dr == 0) && piecesBetween(cells, from.file, from.rank, to.file, to.rank) == 0;
    case kCannon: {
        if (df != 0 && dr != 0) return false;
        const int between = piecesBetween(cells, from.file, from.rank, to.file, to.rank);
        // A cannon slides to an empty cell over a clear path but captures over exactly one piece:
        // in the opening, the one on (1, 2) can take the horse at (1, 9) over the cannon at (1,
        // 7).
        return cellAt(cells, to.file, to.rank) == 0 ? between == 0 : between == 1;
    }
    case kPawn:
        if (side == kRed) return (df == 0 && dr == 1) || (from.rank >= 5 && dr == 0 && adf == 1);
        return (df == 0 && dr == -1) || (from.rank <= 4 && dr == 0 && adf == 1);
    default:
        return false;
    }
}

// The cell of the first king of `side` (the one the check test looks at),
// -1 for none; `count` gets how many there are.
int firstKing(const Cells& cells, int side, int& count) {
    const int king = codeOf(side, kKing);
    int first = -1;
    count = 0;
    for (int i = 0; i < kCells; ++i)
        if (cells[static_cast<std::size_t>(i)] == king && count++ == 0) first = i;
    return first;
}

// The legal moves of one side in the fixed order, generated piece by piece
// in ascending target order, each tried on one working copy of the cells
// and taken back: the king's cell is known, so only the attack test on it
// remains per move.
class LegalWalk {
public:
    // Takes a copy of the cells, so trying moves leaves the caller's board alone. king_ and kings_
    // hold for the whole walk because every trial is undone.
    LegalWalk(const Cells& cells, int side) : work_(cells), side_(side) {
        king_ = firstKing(work_, side, kings_);
    }

    // Calls visit(from, to) for each legal move until it answers false.
    template <typename Visit>
    void run(Visit&& visit) {
        for (int i = 0; i < kCells; ++i) {
            const int code = work_[static_cast<std::size_t>(i)];
            if (pieceSide(code) != side_) continue;
            // Room enough for a rook or cannon, the widest movers: at most 8 targets on its rank
            // and 9 on its file, 17 of the 19 places.
            int targets[kFiles + kRanks];
            const int n = pseudoTargets(code, i, targets);
            for (int k = 0; k < n; ++k)
                if (keepsKingSafe(code, i, targets[k]) &&
                    !visit(Square{i / kRanks, i % kRanks}, Square{targets[k] / kRanks, targets[k] % kRanks}))
                    return;
        }
    }

private:
    int at(int f, int r) const { return cellAt(work_, f, r); }

    // A target the mover may enter: empty, or an enemy piece other than the king.
    bool enterable(int f, int r) const {
        const int code = at(f, r);
        if (code == 0) return true;
        return pieceSide(code) == 1 - side_ && pieceKind(code) != kKing;
    }

    // The targets the piece's own movement rule allows, in ascending cell order.
    int pseudoTargets(int code, int from, int (&out)[kFiles + kRanks]) const {
        const int f = from / kRanks, r = from % kRanks;
        int n = 0;
        auto add = [&](int tf, int tr) {
            if (onBoard(tf, tr) && enterable(tf, tr)) out[n++] = cellIndex(tf, tr);
        };
        switch (pieceKind(code)) {
        case kKing:
            for (const auto& d : {std::array{-1, 0}, std::array{0, -1}, std::array{0, 1}, std::array{1, 0}})
                if (inPalace(side_, f + d[0], r + d[1])) add(f + d[0], r + d[1]);
            break;
        case kAdvisor:
            for (const auto& d : {std::array{-1, -1}, std::array{-1, 1}, std::array{1, -1}, std::array{1, 1}})
                if (inPalace(side_, f + d[0], r + d[1])) add(f + d[0], r + d[1]);
            break;
        case kElephant:
            for (const auto& d : {std::array{-2, -2}, std::array{-2, 2}, std::array{2, -2}, std::array{2, 2}}) {
                const int tf = f + d[0], tr = r + d[1];
                // The board test comes first: with the target on the board, the midpoint read next
                // is on it too.
                if (!onBoard(tf, tr) || (side_ == kRed ? tr > 4 : tr < 5)) continue;
                if (at(f + d[0] / 2, r + d[1] / 2) == 0) add(tf, tr);
            }
            break;
        case kHorse:
            // Ascending offsets file * 10 + rank: -21 -19 -12 -8 8 12 19 21.
            for (const auto& d : {std::array{-2, -1}, std::array{-2, 1}, std::array{-1, -2}, std::array{-1, 2},
                                  std::array{1, -2}, std::array{1, 2}, std::array{2, -1}, std::array{2, 1}}) {
                const int tf = f + d[0], tr = r + d[1];
                if (!onBoard(tf, tr)) continue;
                const bool leg = std::abs(d[0]) == 2 ? at(f + d[0] / 2, r) == 0 : at(f, r + d[1] / 2) == 0;
                if (leg) add(tf, tr);
            }
            break;
        case kRook:
        case kCannon: {
            const bool cannon = pieceKind(code) == kCannon;
            // Lower files, lower ranks (each found walking away, so reversed),
            // then higher ranks and higher files.
            int lower[kFiles + kRanks];
            // From cell 44 the walk to lower files finds 34, 24, 14, 4 on an empty board; reading
            // it backwards stores 4, 14, 24, 34.
            int m = line(cannon, f, r, -1, 0, lower);
            for (int k = m - 1; k >= 0; --k) out[n++] = lower[k];
            m = line(cannon, f, r, 0, -1, lower);
            for (int k = m - 1; k >= 0; --k) out[n++] = lower[k];
            n += line(cannon, f, r, 0, 1, out + n);
            n += line(cannon, f, r, 1, 0, out + n);
            break;
        }
        case kPawn: {
            const int forward = side_ == kRed ? 1 : -1;
            const bool across = side_ == kRed ? r >= 5 : r <= 4;
            if (across) add(f - 1, r);
            if (forward < 0) add(f, r - 1);
            if (forward > 0) add(f, r + 1);
            if (across) add(f + 1, r);
            break;
        }
        default:
            break;
        }
        return n;
    }

    // Rook or cannon targets walking away from (f, r) in one direction.
    int line(bool cannon, int f, int r, int df, int dr, int* out) const {
        // A rook collects empty cells up to the first piece and may take that. A cannon collects
        // the same empties, turns the first piece of either colour into its screen, then adds no
        // more empties and may take the next piece it meets.
        int n = 0;
        bool screened = false;
        for (int tf = f + df, tr = r + dr; onBoard(tf, tr); tf += df, tr += dr) {
            const int code = at(tf, tr);
            if (code == 0) {
                if (!screened) out[n++] = cellIndex(tf, tr);
                continue;
            }
            if (cannon && !screened) {
                screened = true;
                continue;
            }
            if (enterable(tf, tr)) out[n++] = cellIndex(tf, tr);
            break;
        }
        return n;
    }

    // Plays the move on work_, tests the king and puts both cells back, so work_ is unchanged
    // whatever the answer. Testing after the move also covers pinned pieces and newly formed
    // cannon screens.
    bool keepsKingSafe(int code, int from, int to) {
        auto& fromCell = work_[static_cast<std::size_t>(from)];
        auto& toCell = work_[static_cast<std::size_t>(to)];
        const int captured = toCell;
        toCell = code;
        fromCell = 0;
        bool safe = true;
        if (kings_ == 1) {
            // A moving king must be tested where it lands, not where it stood.
            const int king = pieceKind(code) == kKing ? to : king_;
            // The other king counts as an attacker along an open file, so this
            // also forbids leaving the two kings facing each other.
            safe = !attackedOn(work_, Square{king / kRanks, king % kRanks}, 1 - side_);
        } else if (kings_ > 1) {
            // With several kings the first may change as one moves, so it is searched for again,
            // which matches isLegalMove().
            safe = !inCheckOn(work_, side_);
        }
        fromCell = code;
        toCell = captured;
        return safe;
    }

    Cells work_;
    int side_;
    int king_ = -1;
    int kings_ = 0;
};

// Calls visit(from, to) for each legal move of `side` in the fixed order
// until it answers false.
template <typename Visit>
void forEachLegalMove(const Board& board, int side, Visit&& visit) {
    LegalWalk(board.cells, side).run(visit);
}

char fenLetter(int code) {
    static constexpr char kLetters[] = "KABNRCP";
    const int kind = pieceKind(code);
    if (kind == 0) return 'p';
    const char upper = kLetters[kind - 1];
    return isRedPiece(code) ? upper : static_cast<char>(upper - 'A' + 'a');
}

// The reverse of fenLetter(); 0 for a character that names no piece, which loadFen() treats as an
// error.
int codeOfFenLetter(char c) {
    static constexpr char kLetters[] = "KABNRCP";
    for (int k = 0; k < 7; ++k) {
        if (c == kLetters[k]) return k + 1;
        if (c == kLetters[k] - 'A' + 'a') return k + 11;
    }
    return 0;
}

}  // namespace

Board::Board() { setInitialPosition(); }

void Board::setInitialPosition() {
    cells.fill(0);
    static constexpr int kBack[kFiles] = {kRook,    kHorse,    kElephant, kAdvisor, kKing,
                                          kAdvisor, kElephant, kHorse,    kRook};
    for (int f = 0; f < kFiles; ++f) {
        cells[static_cast<std::size_t>(cellIndex(f, 0))] = kBack[f];
        cells[static_cast<std::size_t>(cellIndex(f, 9))] = kBack[f] + 10;
    }
    for (int f : {1, 7}) {
        cells[static_cast<std::size_t>(cellIndex(f, 2))] = kCannon;
        cells[static_cast<std::size_t>(cellIndex(f, 7))] = kCannon + 10;
    }
    for (int f = 0; f < kFiles; f += 2) {
        cells[static_cast<std::size_t>(cellIndex(f, 3))] = kPawn;
        cells[static_cast<std::size_t>(cellIndex(f, 6))] = kPawn + 10;
    }
    moves.clear();
    captureHistory.clear();
    sideToMove = kRed;
    inCheck = false;
    status = kPlaying;
}

// Reads the board field from rank 9 down to rank 0 into a scratch copy, so a malformed text
// returns false with the board untouched.
bool Board::loadFen(const std::string& fen) {
    Cells scratch{};
    std::size_t i = 0;
    for (int rank = kRanks - 1; rank >= 0; --rank) {
        if (i >= fen.size()) return false;
        int file = 0;
        while (file < kFiles && i < fen.size()) {
            const char c = fen[i];
            // A digit can push file beyond 9, say 5 + 6 = 11; the loop then stops before another
            // piece is stored and the rank is refused.
            if (c >= '1' && c <= '9') {
                file += c - '0';
            } else if (const int code = codeOfFenLetter(c); code != 0) {
                scratch[static_cast<std::size_t>(cellIndex(file, rank))] = code;
                ++file;
            } else {
                return false;
            }
            ++i;
        }
        if (file != kFiles) return false;
        if (rank > 0) {
            if (i >= fen.size() || fen[i] != '/') return false;
            ++i;
        }
    }
    cells = scratch;
    sideToMove = kRed;
    moves.clear();
    captureHistory.clear();
    updateStatus();
    return true;
}

std::string Board::toFen() const {
    std::string out;
    for (int rank = kRanks - 1; rank >= 0; --rank) {
        // Length of the current run of empty cells, written as a digit when a piece or the end of
        // the rank closes it: black's cannon rank in the opening gives 1c5c1.
        int empty = 0;
        for (int file = 0; file < kFiles; ++file) {
            const int code = at(file, rank);
            if (code == 0) {
                ++empty;
                continue;
            }
            if (empty) out += static_cast<char>('0' + empty);
            empty = 0;
            out += fenLetter(code);
        }
        if (empty) out += static_cast<char>('0' + empty);
        if (rank > 0) out += '/';
    }
    out += sideToMove == kRed ? " w - - 0 1" : " b - - 0 1";
    return out;
}

// isLegalMove() must be asked first: it refuses squares off the board before at(from) reads one. A
// refused move changes nothing.
bool Board::tryMove(Square from, Square to) {
    // The rule test answers for either side; a move is only played in turn.
    if (!isLegalMove(*this, from, to) || pieceSide(at(from)) != sideToMove) return false;
    applyMove(from, to);
    return true;
}

// Plays without testing legality; tryMove() does that. Both histories gain one entry per call, so
// they stay in step.
void Board::applyMove(Square from, Square to) {
    const auto fromCell = static_cast<std::size_t>(cellIndex(from));
    const auto toCell = static_cast<std::size_t>(cellIndex(to));
    // Read before the next line overwrites it; 0 records a move without capture, which
    // pliesSinceCapture() counts.
    captureHistory.push_back(static_cast<std::uint8_t>(cells[toCell]));
    cells[toCell] = cells[fromCell];
    cells[fromCell] = 0;
    moves.push_back(moveText(from, to));
    // Has to precede updateStatus(), which judges the side about to move.
    sideToMove = 1 - sideToMove;
    updateStatus();
}

std::vector<Move> Board::legalMoves() const {
    std::vector<Move> out;
    out.reserve(64);
    forEachLegalMove(*this, sideToMove, [&out](Square from, Square to) {
        out.push_back(Move{from, to});
        return true;
    });
    return out;
}

// One legal move is enough to know, so the visitor answers false and ends the walk at once. No
// legal move means checkmate when in check and kNoMove otherwise.
void Board::updateStatus() {
    inCheck = isInCheck(*this, sideToMove);
    bool any = false;
    forEachLegalMove(*this, sideToMove, [&any](Square, Square) {
        any = true;
        return false;
    });
    if (any)
        status = inCheck ? kCheck : kPlaying;
    else
        status = inCheck ? kCheckmated : kNoMove;
}

// Answers for the side that owns the piece on from, whoever is to move. The cheap refusals come
// first and the board copy last.
bool isLegalMove(const Board& board, Square from, Square to) {
    if (!from.onBoard() || !to.onBoard() || from == to) return false;
    const int code = board.at(from);
    const int side = pieceSide(code);
    if (side < 0) return false;
    const int target = board.at(to);
    if (target != 0 && pieceSide(target) != 1 - side) return false;
    if (target == codeOf(1 - side, kKing)) return false;  // a king is never captured
    if (!pieceRuleAllows(board.cells, code, from, to)) return false;
    Cells after = board.cells;
    after[static_cast<std::size_t>(cellIndex(to))] = code;
    after[static_cast<std::size_t>(cellIndex(from))] = 0;
    // The other king counts as an attacker along an open file, so this also
    // forbids leaving the two kings facing each other.
    return !inCheckOn(after, side);
}

// Leaves moves, captureHistory and status as they were, so status is out of date afterwards; the
// search recognises the end of a game by an empty legalMoves() instead.
void applyMoveQuick(Board& board, Square from, Square to) {
    const auto fromCell = static_cast<std::size_t>(cellIndex(from));
    board.cells[static_cast<std::size_t>(cellIndex(to))] = board.cells[fromCell];
    board.cells[fromCell] = 0;
    board.sideToMove = 1 - board.sideToMove;
    board.inCheck = isInCheck(board, board.sideToMove);
}

bool isInCheck(const Board& board, int side) { return inCheckOn(board.cells, side); }

bool isSquareAttacked(const Board& board, Square square, int bySide) {
    return attackedOn(board.cells, square, bySide);
}

int countPiecesBetween(const Board& board, int fromFile, int fromRank, int toFile, int toRank) {
    return piecesBetween(board.cells, fromFile, fromRank, toFile, toRank);
}

// Counts the zeros at the end of captureHistory: 0, 7, 0, 0 gives 2, and an empty history gives 0.
int pliesSinceCapture(const Board& board) {
    int n = 0;
    for (auto it = board.captureHistory.rbegin(); it != board.captureHistory.rend() && *it == 0; ++it) ++n;
    return n;
}

// A move from (1, 2) to (4, 2) becomes b2e2. Both squares must be on the board for each coordinate
// to fit one character.
std::string moveText(Square from, Square to) {
    std::string out(4, ' ');
    out[0] = static_cast<char>('a' + from.file);
    out[1] = static_cast<char>('0' + from.rank);
    out[2] = static_cast<char>('a' + to.file);
    out[3] = static_cast<char>('0' + to.rank);
    return out;
}

// Reads the first four characters and ignores the rest. move is written on success alone, and only
// the ranges are checked, not whether the move is legal.
bool parseMoveText(const std::string& text, Move& move) {
    if (text.size() < 4) return false;
    auto fileOk = [](char c) { return c >= 'a' && c <= 'i'; };
    auto rankOk = [](char c) { return c >= '0' && c <= '9'; };
    if (!fileOk(text[0]) || !rankOk(text[1]) || !fileOk(text[2]) || !rankOk(text[3])) return false;
    move = Move{{text[0] - 'a', text[1] - '0'}, {text[2] - 'a', text[3] - '0'}};
    return true;
}

std::string notationNumber(bool red, int number) {
    static const char* const kRedNumbers[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    if (red && number >= 1 && number <= 9) return kRedNumbers[number - 1];
    return std::to_string(number);
}

// before has to be the position with the piece still on from. The red cannon going from (7, 2) to
// (4, 2) in the opening gives 炮二平五: files count from the player's own right, 9 - 7 = 2 and 9 - 4 =
// 5.
std::string moveNotation(const Board& before, Square from, Square to, int code) {
    if (pieceSide(code) < 0) return moveText(from, to);
    static const char* const kRedNames[7] = {"帅", "仕", "相", "马", "车", "炮", "兵"};
    static const char* const kBlackNames[7] = {"将", "士", "象", "马", "车", "炮", "卒"};
    const bool red = isRedPiece(code);
    const int kind = pieceKind(code);
    const std::string name = red ? kRedNames[kind - 1] : kBlackNames[kind - 1];
    auto fileNumber = [red](int file) { return notationNumber(red, red ? 9 - file : file + 1); };

    // Pieces of the same code on the from file: the most advanced is 前, all others 后.
    int same = 0;
    bool ahead = false;  // another such piece stands further forward
    for (int r = 0; r < kRanks; ++r) {
        if (before.at(from.file, r) != code) continue;
        ++same;
        if (red ? r > from.rank : r < from.rank) ahead = true;
    }
    std::string out = same < 2 ? name + fileNumber(from.file) : std::string(ahead ? "后" : "前") + name;

    const int forward = red ? to.rank - from.rank : from.rank - to.rank;
    if (to.file != from.file) {
        // These never move straight, so the direction goes with the target file: a red horse from
        // (7, 0) to (6, 2) is 马二进三.
        if (kind == kAdvisor || kind == kElephant || kind == kHorse)
            out += forward > 0 ? "进" : "退";
        else
            out += "平";
        out += fileNumber(to.file);
    } else if (forward > 0) {
        out += "进" + notationNumber(red, forward);
    } else {
        out += "退" + notationNumber(red, -forward);
    }
    return out;
}

// The glyphs differ from the names in moveNotation(), 帥 here and 帅 there; a code that is no piece
// gives an empty string.
std::string pieceGlyph(int code) {
    switch (code) {
    case 1: return "帥";
    case 2: return "仕";
    case 3: return "相";
    case 4: return "馬";
    case 5: return "俥";
    case 6: return "炮";
    case 7: return "兵";
    case 11: return "將";
    case 12: return "士";
    case 13: return "象";
    case 14: return "馬";
    case 15: return "車";
    case 16: return "砲";
    case 17: return "卒";
    default: return "";
    }
}

}  // namespace xiangqi
