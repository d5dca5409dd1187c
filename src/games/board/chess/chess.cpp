#include "games/board/chess/chess.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "rules/records.h"

namespace chess {
namespace {

constexpr int kKnightJumps[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};
constexpr int kDiagonals[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
constexpr int kOrthogonals[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool onBoard(int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8; }
int sideOf(int code) { return code > 0 ? kWhite : (code < 0 ? kBlack : 0); }
int kindOf(int code) { return std::abs(code); }

void addPromotions(std::vector<Move>& out, int from, int to) {
    for (int kind : {kQueen, kRook, kBishop, kKnight}) out.push_back(Move{from, to, kind, kPromotion});
}

void addRays(const Board& b, std::vector<Move>& out, int sq, const int (*dirs)[2], int count) {
    const int r0 = sq / 8, c0 = sq % 8;
    for (int d = 0; d < count; ++d) {
        int r = r0 + dirs[d][0], c = c0 + dirs[d][1];
        while (onBoard(r, c)) {
            const int t = r * 8 + c;
            const int code = b.cells[static_cast<std::size_t>(t)];
            if (code == 0) {
                out.push_back(Move{sq, t, 0, 0});
            } else {
                if (sideOf(code) == -b.side) out.push_back(Move{sq, t, 0, 0});
                break;
            }
            r += dirs[d][0];
            c += dirs[d][1];
        }
    }
}

void addPawnMoves(const Board& b, std::vector<Move>& out, int sq) {
    const int s = b.side;
    const int r = sq / 8, c = sq % 8;
    const int fr = r - s;  // white moves towards row 0
    const int startRow = s == kWhite ? 6 : 1;
    const int lastRow = s == kWhite ? 0 : 7;
    if (fr < 0 || fr > 7) return;
    const int one = fr * 8 + c;
    if (b.cells[static_cast<std::size_t>(one)] == 0) {
        if (fr == lastRow) {
            addPromotions(out, sq, one);
        } else {
            out.push_back(Move{sq, one, 0, 0});
        }
        if (r == startRow) {
            const int two = (r - 2 * s) * 8 + c;
            if (b.cells[static_cast<std::size_t>(two)] == 0) out.push_back(Move{sq, two, 0, kDoubleStep});
        }
    }
    for (int dc : {-1, 1}) {
        const int tc = c + dc;
        if (tc < 0 || tc > 7) continue;
        const int t = fr * 8 + tc;
        const int code = b.cells[static_cast<std::size_t>(t)];
        if (code != 0 && sideOf(code) == -s) {
            if (fr == lastRow) {
                addPromotions(out, sq, t);
            } else {
                out.push_back(Move{sq, t, 0, 0});
            }
        } else if (t == b.enPassant) {
            out.push_back(Move{sq, t, 0, kEnPassant});
        }
    }
}

void addKingMoves(const Board& b, std::vector<Move>& out, int sq) {
    const int s = b.side;
    const int r0 = sq / 8, c0 = sq % 8;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0) continue;
            const int r = r0 + dr, c = c0 + dc;
            if (!onBoard(r, c)) continue;
            const int t = r * 8 + c;
            const int code = b.cells[static_cast<std::size_t>(t)];
            if (code == 0 || sideOf(code) == -s) out.push_back(Move{sq, t, 0, 0});
        }
    const int home = s == kWhite ? 60 : 4;
    if (sq != home) return;
    const auto at = [&b](int i) { return b.cells[static_cast<std::size_t>(i)]; };
    const int kingRight = s == kWhite ? kWhiteKingSide : kBlackKingSide;
    const int queenRight = s == kWhite ? kWhiteQueenSide : kBlackQueenSide;
    if (b.castling[static_cast<std::size_t>(kingRight)] && at(home + 3) == kRook * s && at(home + 1) == 0 &&
        at(home + 2) == 0 && !isSquareAttacked(b, home, -s) && !isSquareAttacked(b, home + 1, -s) &&
        !isSquareAttacked(b, home + 2, -s))
        out.push_back(Move{home, home + 2, 0, kCastleKingSide});
    // The b square must be empty but may be attacked.
    if (b.castling[static_cast<std::size_t>(queenRight)] && at(home - 4) == kRook * s && at(home - 1) == 0 &&
        at(home - 2) == 0 && at(home - 3) == 0 && !isSquareAttacked(b, home, -s) &&
        !isSquareAttacked(b, home - 1, -s) && !isSquareAttacked(b, home - 2, -s))
        out.push_back(Move{home, home - 2, 0, kCastleQueenSide});
}

int findKing(const Board& b, int side) {
    for (int i = 0; i < 64; ++i)
        if (b.cells[static_cast<std::size_t>(i)] == kKing * side) return i;
    return -1;
}

// Whether the move leaves the mover's own king safe.
bool keepsKingSafe(const Board& b, const Move& m) {
    Board copy = b;
    applyMove(copy, m);
    const int king = findKing(copy, b.side);
    return king < 0 || !isSquareAttacked(copy, king, -b.side);
}

// A side without a legal move: mated (scored for the winner) or stalemated.
int terminalScore(const Board& b) {
    if (!inCheck(b, b.side)) return 0;
    return b.side == kWhite ? -kMateScore : kMateScore;
}

int centre(int r, int c) {
    return static_cast<int>(7.0 - (std::fabs(r - 3.5) + std::fabs(c - 3.5)));
}

}  // namespace

void Board::reset() {
    static constexpr std::array<int, 8> kBack = {kRook, kKnight, kBishop, kQueen, kKing, kBishop, kKnight, kRook};
    cells.fill(0);
    for (int c = 0; c < 8; ++c) {
        cells[static_cast<std::size_t>(c)] = -kBack[static_cast<std::size_t>(c)];
        cells[static_cast<std::size_t>(8 + c)] = -kPawn;
        cells[static_cast<std::size_t>(48 + c)] = kPawn;
        cells[static_cast<std::size_t>(56 + c)] = kBack[static_cast<std::size_t>(c)];
    }
    side = kWhite;
    castling = {true, true, true, true};
    enPassant = -1;
    halfMoveClock = 0;
}

std::vector<Move> pseudoLegalMoves(const Board& board) {
    std::vector<Move> out;
    out.reserve(64);
    for (int sq = 0; sq < 64; ++sq) {
        const int code = board.cells[static_cast<std::size_t>(sq)];
        if (code == 0 || sideOf(code) != board.side) continue;
        switch (kindOf(code)) {
            case kPawn: addPawnMoves(board, out, sq); break;
            case kKnight:
                for (const auto& j : kKnightJumps) {
                    const int r = sq / 8 + j[0], c = sq % 8 + j[1];
                    if (!onBoard(r, c)) continue;
                    const int t = r * 8 + c;
                    const int target = board.cells[static_cast<std::size_t>(t)];
                    if (target == 0 || sideOf(target) == -board.side) out.push_back(Move{sq, t, 0, 0});
                }
                break;
            case kBishop: addRays(board, out, sq, kDiagonals, 4); break;
            case kRook: addRays(board, out, sq, kOrthogonals, 4); break;
            case kQueen:
                addRays(board, out, sq, kDiagonals, 4);
                addRays(board, out, sq, kOrthogonals, 4);
                break;
            case kKing: addKingMoves(board, out, sq); break;
            default: break;
        }
    }
    return out;
}

std::vector<Move> legalMoves(const Board& board) {
    std::vector<Move> out;
    for (const Move& m : pseudoLegalMoves(board))
        if (keepsKingSafe(board, m)) out.push_back(m);
    return out;
}

std::vector<Move> legalMovesFrom(const Board& board, int from) {
    std::vector<Move> out;
    for (const Move& m : legalMoves(board))
        if (m.from == from) out.push_back(m);
    return out;
}

bool hasLegalMove(const Board& board) {
    for (const Move& m : pseudoLegalMoves(board))
        if (keepsKingSafe(board, m)) return true;
    return false;
}

bool isSquareAttacked(const Board& b, int square, int by) {
    const int r = square / 8, c = square % 8;
    const auto at = [&b](int rr, int cc) { return b.cells[static_cast<std::size_t>(rr * 8 + cc)]; };
    const int pr = by == kWhite ? r + 1 : r - 1;
    for (int dc : {-1, 1})
        if (onBoard(pr, c + dc) && at(pr, c + dc) == kPawn * by) return true;
    for (const auto& j : kKnightJumps)
        if (onBoard(r + j[0], c + j[1]) && at(r + j[0], c + j[1]) == kKnight * by) return true;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if ((dr || dc) && onBoard(r + dr, c + dc) && at(r + dr, c + dc) == kKing * by) return true;
    const auto ray = [&](const int (*dirs)[2], int slider) {
        for (int d = 0; d < 4; ++d) {
            int rr = r + dirs[d][0], cc = c + dirs[d][1];
            while (onBoard(rr, cc)) {
                const int code = at(rr, cc);
                if (code != 0) {
                    if (code == slider * by || code == kQueen * by) return true;
                    break;
                }
                rr += dirs[d][0];
                cc += dirs[d][1];
            }
        }
        return false;
    };
    return ray(kDiagonals, kBishop) || ray(kOrthogonals, kRook);
}

bool inCheck(const Board& board, int side) {
    const int king = findKing(board, side);
    return king >= 0 && isSquareAttacked(board, king, -side);
}

void applyMove(Board& b, const Move& m) {
    const auto cell = [&b](int i) -> std::int32_t& { return b.cells[static_cast<std::size_t>(i)]; };
    const int p = cell(m.from);
    const int s = sideOf(p) != 0 ? sideOf(p) : b.side;
    const bool capture = cell(m.to) != 0 || (m.flags & kEnPassant);
    if (m.flags & kEnPassant) cell(s == kWhite ? m.to + 8 : m.to - 8) = 0;
    cell(m.to) = (m.flags & kPromotion) ? m.promotion * s : p;
    cell(m.from) = 0;
    if (m.flags & kCastleKingSide) {
        const int rookFrom = s == kWhite ? 63 : 7;
        cell(rookFrom - 2) = cell(rookFrom);
        cell(rookFrom) = 0;
    }
    if (m.flags & kCastleQueenSide) {
        const int rookFrom = s == kWhite ? 56 : 0;
        cell(rookFrom + 3) = cell(rookFrom);
        cell(rookFrom) = 0;
    }
    if (kindOf(p) == kKing) {
        b.castling[static_cast<std::size_t>(s == kWhite ? kWhiteKingSide : kBlackKingSide)] = false;
        b.castling[static_cast<std::size_t>(s == kWhite ? kWhiteQueenSide : kBlackQueenSide)] = false;
    }
    for (int sq : {m.from, m.to}) {
        if (sq == 63) b.castling[kWhiteKingSide] = false;
        if (sq == 56) b.castling[kWhiteQueenSide] = false;
        if (sq == 7) b.castling[kBlackKingSide] = false;
        if (sq == 0) b.castling[kBlackQueenSide] = false;
    }
    b.enPassant = (m.flags & kDoubleStep) ? (m.from + m.to) / 2 : -1;
    b.halfMoveClock = (kindOf(p) == kPawn || capture) ? 0 : b.halfMoveClock + 1;
    b.side = -b.side;
}

std::string squareName(int square) {
    if (square < 0 || square > 63) return "??";
    std::string out;
    out += static_cast<char>('a' + square % 8);
    out += static_cast<char>('0' + (8 - square / 8));
    return out;
}

std::string moveText(const Move& m) {
    if (m.flags & kCastleKingSide) return "O-O";
    if (m.flags & kCastleQueenSide) return "O-O-O";
    std::string out = squareName(m.from) + "-" + squareName(m.to);
    if (m.flags & kPromotion) {
        out += '=';
        out += m.promotion == kQueen ? 'Q' : m.promotion == kRook ? 'R' : m.promotion == kBishop ? 'B' : 'N';
    }
    return out;
}

bool insufficientMaterial(const Board& board) {
    int minors = 0;
    for (int code : board.cells) {
        const int k = kindOf(code);
        if (k == kPawn || k == kRook || k == kQueen) return false;
        if (k == kKnight || k == kBishop) ++minors;
    }
    return minors <= 1;
}

Status status(const Board& board) {
    if (!hasLegalMove(board)) return inCheck(board, board.side) ? Status::Checkmate : Status::Stalemate;
    if (board.halfMoveClock >= kFiftyMovePlies) return Status::FiftyMoves;
    if (insufficientMaterial(board)) return Status::Material;
    return Status::Playing;
}

int evaluate(const Board& board) {
    int total = 0;
    for (int sq = 0; sq < 64; ++sq) {
        const int code = board.cells[static_cast<std::size_t>(sq)];
        if (code == 0) continue;
        const int r = sq / 8, c = sq % 8;
        int worth = 0;
        switch (kindOf(code)) {
            case kPawn: worth = 100 + 2 * (code > 0 ? 6 - r : r - 1); break;
            case kKnight: worth = 320 + 2 * centre(r, c); break;
            case kBishop: worth = 330 + 2 * centre(r, c); break;
            case kRook: worth = 500; break;
            case kQueen: worth = 900; break;
            default: break;
        }
        total += code > 0 ? worth : -worth;
    }
    return total;
}

int alphaBeta(const Board& board, int depth, int alpha, int beta, bool maximizing) {
    if (depth <= 0) return hasLegalMove(board) ? evaluate(board) : terminalScore(board);
    const std::vector<Move> moves = legalMoves(board);
    if (moves.empty()) return terminalScore(board);
    int best = maximizing ? INT_MIN : INT_MAX;
    for (const Move& m : moves) {
        Board child = board;
        applyMove(child, m);
        const int score = alphaBeta(child, depth - 1, alpha, beta, !maximizing);
        if (maximizing) {
            best = std::max(best, score);
            alpha = std::max(alpha, best);
        } else {
            best = std::min(best, score);
            beta = std::min(beta, best);
        }
        if (beta <= alpha) break;
    }
    return best;
}

Move chooseAiMove(const Board& board, const std::vector<Move>& moves, core::CountedRng* rng, int plies) {
    // Black looks for the lowest score, white for the highest. Each root move
    // is searched with a fresh window so ties are found exactly.
    const bool black = board.side == kBlack;
    int bestScore = black ? INT_MAX : INT_MIN;
    std::vector<Move> tied;
    for (const Move& m : moves) {
        Board after = board;
        applyMove(after, m);
        int score = 0;
        if (plies <= 1) {
            score = hasLegalMove(after) ? evaluate(after) : terminalScore(after);
        } else {
            const std::vector<Move> replies = legalMoves(after);
            if (replies.empty()) {
                score = terminalScore(after);
            } else {
                // The opponent answers: white maximises after a black move.
                const bool replyMax = black;
                score = replyMax ? INT_MIN : INT_MAX;
                int alpha = INT_MIN, beta = INT_MAX;
                for (const Move& r : replies) {
                    Board child = after;
                    applyMove(child, r);
                    const int value = alphaBeta(child, plies - 2, alpha, beta, !replyMax);
                    if (replyMax) {
                        score = std::max(score, value);
                        alpha = std::max(alpha, score);
                    } else {
                        score = std::min(score, value);
                        beta = std::min(beta, score);
                    }
                }
            }
        }
        const bool better = black ? score < bestScore : score > bestScore;
        if (better) {
            bestScore = score;
            tied.assign(1, m);
        } else if (score == bestScore) {
            tied.push_back(m);
        }
    }
    if (tied.empty()) return Move{};
    if (tied.size() == 1 || rng == nullptr) return tied.front();
    return tied[rng->below(static_cast<std::uint32_t>(tied.size()))];
}

}  // namespace chess
