#include "games/board/chess/chess.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "games/board/board_search.h"
#include "rules/records.h"

namespace chess {
namespace {

// The rules run on a working position played in place: make and unmake
// instead of a copy per move, the king squares kept, the evaluation kept up
// to date move by move. Move lists live in fixed buffers on the stack. The
// public functions below take and give the plain Board and Move records and
// keep the generation order those promise.

// A move as the generator stores it: the fields of Move in four bytes, left
// uninitialised in the buffers so a buffer costs nothing to set up.
struct Mv {
    std::int8_t from;
    std::int8_t to;
    std::int8_t promotion;
    std::int8_t flags;
};

Move toMove(const Mv& m) { return Move{m.from, m.to, m.promotion, m.flags}; }
Mv toMv(const Move& m) {
    return Mv{static_cast<std::int8_t>(m.from), static_cast<std::int8_t>(m.to), static_cast<std::int8_t>(m.promotion),
              static_cast<std::int8_t>(m.flags)};
}

// No piece has more than 27 moves (a queen in the centre of an empty board),
// so 27 per piece of the larger side bounds any list; a game never has more
// than 16 pieces a side, and a hand-made board with more is served from the
// heap.
constexpr int kMovesPerPiece = 27;
constexpr int kInlineMoves = kMovesPerPiece * 16;

class MoveBuffer {
public:
    explicit MoveBuffer(int capacity) {
        if (capacity > kInlineMoves) heap_.resize(static_cast<std::size_t>(capacity));
    }
    Mv* data() { return heap_.empty() ? inline_ : heap_.data(); }
    Mv& operator[](int i) { return data()[i]; }

private:
    Mv inline_[kInlineMoves];
    std::vector<Mv> heap_;
};

int sideOf(int code) { return code > 0 ? kWhite : (code < 0 ? kBlack : 0); }
int kindOf(int code) { return code < 0 ? -code : code; }
int sideIndex(int side) { return side == kWhite ? 0 : 1; }
bool onBoard(int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8; }

int centre(int r, int c) { return static_cast<int>(7.0 - (std::fabs(r - 3.5) + std::fabs(c - 3.5))); }

// Square tables in the rules' direction orders: knight jumps, king steps,
// and the squares along each ray (four diagonals, then four orthogonals).
struct Tables {
    std::array<std::array<std::int8_t, 8>, 64> knight{};
    std::array<std::int8_t, 64> knightCount{};
    std::array<std::array<std::int8_t, 8>, 64> king{};
    std::array<std::int8_t, 64> kingCount{};
    std::array<std::array<std::array<std::int8_t, 7>, 8>, 64> ray{};
    std::array<std::array<std::int8_t, 8>, 64> rayLength{};
    std::array<std::array<int, 64>, 13> worth{};  // by code + 6, seen from white

    Tables() {
        constexpr int kJumps[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};
        constexpr int kRays[8][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (int sq = 0; sq < 64; ++sq) {
            const int r = sq / 8, c = sq % 8;
            const auto s = static_cast<std::size_t>(sq);
            for (const auto& j : kJumps)
                if (onBoard(r + j[0], c + j[1])) knight[s][static_cast<std::size_t>(knightCount[s]++)] = static_cast<std::int8_t>((r + j[0]) * 8 + c + j[1]);
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if ((dr || dc) && onBoard(r + dr, c + dc)) king[s][static_cast<std::size_t>(kingCount[s]++)] = static_cast<std::int8_t>((r + dr) * 8 + c + dc);
            for (std::size_t d = 0; d < 8; ++d) {
                int rr = r + kRays[d][0], cc = c + kRays[d][1];
                while (onBoard(rr, cc)) {
                    ray[s][d][static_cast<std::size_t>(rayLength[s][d]++)] = static_cast<std::int8_t>(rr * 8 + cc);
                    rr += kRays[d][0];
                    cc += kRays[d][1];
                }
            }
            for (int code = -6; code <= 6; ++code) {
                int w = 0;
                switch (kindOf(code)) {
                    case kPawn: w = 100 + 2 * (code > 0 ? 6 - r : r - 1); break;
                    case kKnight: w = 320 + 2 * centre(r, c); break;
                    case kBishop: w = 330 + 2 * centre(r, c); break;
                    case kRook: w = 500; break;
                    case kQueen: w = 900; break;
                    default: break;
                }
                worth[static_cast<std::size_t>(code + 6)][s] = code > 0 ? w : -w;
            }
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

struct Undo {
    std::int8_t captured;
    std::int8_t capturedAt;
    std::uint8_t castling;
    std::int8_t enPassant;
    std::int32_t clock;
    std::int8_t king[2];
    std::int8_t kings[2];
    std::int32_t eval;
};

struct Pos {
    std::array<std::int8_t, 64> cells{};
    int side = kWhite;
    std::uint8_t castling = 0;  // bit per Right
    int enPassant = -1;
    int clock = 0;
    std::int8_t king[2] = {-1, -1};  // first square holding each side's king, -1 for none
    std::int8_t kings[2] = {0, 0};   // how many kings each side has
    int pieces[2] = {0, 0};          // pieces of each side, kings included
    int eval = 0;                    // evaluate() of the position
    const Tables& t = tables();

    explicit Pos(const Board& b) : side(b.side), enPassant(b.enPassant), clock(b.halfMoveClock) {
        for (std::size_t i = 0; i < 4; ++i)
            if (b.castling[i]) castling = static_cast<std::uint8_t>(castling | (1u << i));
        for (int sq = 0; sq < 64; ++sq) {
            const int code = b.cells[static_cast<std::size_t>(sq)];
            cells[static_cast<std::size_t>(sq)] = static_cast<std::int8_t>(code);
            if (code == 0 || code < -6 || code > 6) continue;  // no piece the rules know
            ++pieces[sideIndex(sideOf(code))];
            eval += t.worth[static_cast<std::size_t>(code + 6)][static_cast<std::size_t>(sq)];
            if (kindOf(code) == kKing) {
                const int si = sideIndex(sideOf(code));
                if (kings[si]++ == 0) king[si] = static_cast<std::int8_t>(sq);
            }
        }
    }

    int at(int sq) const { return cells[static_cast<std::size_t>(sq)]; }
    // Room enough for any move list of this position and its successors.
    int capacity() const { return kMovesPerPiece * std::max(std::max(pieces[0], pieces[1]), 1); }
    int worth(int code, int sq) const {
        return code < -6 || code > 6 ? 0 : t.worth[static_cast<std::size_t>(code + 6)][static_cast<std::size_t>(sq)];
    }
    bool right(int r) const { return (castling >> r) & 1u; }

    void rescanKing(int si) {
        king[si] = -1;
        const int code = si == 0 ? kKing : -kKing;
        for (int sq = 0; sq < 64; ++sq)
            if (at(sq) == code) {
                king[si] = static_cast<std::int8_t>(sq);
                return;
            }
    }

    bool attacked(int square, int by) const {
        const auto s = static_cast<std::size_t>(square);
        const int r = square / 8, c = square % 8;
        const int pr = by == kWhite ? r + 1 : r - 1;
        if (pr >= 0 && pr < 8) {
            if (c > 0 && at(pr * 8 + c - 1) == kPawn * by) return true;
            if (c < 7 && at(pr * 8 + c + 1) == kPawn * by) return true;
        }
        for (int i = 0; i < t.knightCount[s]; ++i)
            if (at(t.knight[s][static_cast<std::size_t>(i)]) == kKnight * by) return true;
        for (int i = 0; i < t.kingCount[s]; ++i)
            if (at(t.king[s][static_cast<std::size_t>(i)]) == kKing * by) return true;
        for (std::size_t d = 0; d < 8; ++d) {
            const int slider = (d < 4 ? kBishop : kRook) * by;
            const auto& line = t.ray[s][d];
            for (int i = 0; i < t.rayLength[s][d]; ++i) {
                const int code = at(line[static_cast<std::size_t>(i)]);
                if (code == 0) continue;
                if (code == slider || code == kQueen * by) return true;
                break;
            }
        }
        return false;
    }

    bool inCheck() const {
        const int k = king[sideIndex(side)];
        return k >= 0 && attacked(k, -side);
    }

    // Squares of the side to move's pieces that stand alone between its king
    // and an enemy slider: moving them may expose the king.
    std::uint64_t pinned() const {
        const int k = king[sideIndex(side)];
        std::uint64_t out = 0;
        const auto ks = static_cast<std::size_t>(k);
        for (std::size_t d = 0; d < 8; ++d) {
            const int slider = (d < 4 ? kBishop : kRook) * -side;
            const auto& line = t.ray[ks][d];
            int own = -1;
            for (int i = 0; i < t.rayLength[ks][d]; ++i) {
                const int sq = line[static_cast<std::size_t>(i)];
                const int code = at(sq);
                if (code == 0) continue;
                if (own < 0 && sideOf(code) == side) {
                    own = sq;
                    continue;
                }
                if (own >= 0 && (code == slider || code == kQueen * -side)) out |= 1ull << own;
                break;
            }
        }
        return out;
    }

    void make(const Mv& m, Undo& u) {
        u.castling = castling;
        u.enPassant = static_cast<std::int8_t>(enPassant);
        u.clock = clock;
        u.king[0] = king[0];
        u.king[1] = king[1];
        u.kings[0] = kings[0];
        u.kings[1] = kings[1];
        u.eval = eval;
        auto& cell = cells;
        const int p = at(m.from);
        const int s = sideOf(p) != 0 ? sideOf(p) : side;
        int capAt = m.to;
        if (m.flags & kEnPassant) capAt = s == kWhite ? m.to + 8 : m.to - 8;
        const int captured = (m.flags & kEnPassant) ? at(capAt) : at(m.to);
        u.captured = static_cast<std::int8_t>(captured);
        u.capturedAt = static_cast<std::int8_t>(capAt);
        const bool capture = at(m.to) != 0 || (m.flags & kEnPassant);
        const int placed = (m.flags & kPromotion) ? m.promotion * s : p;
        eval -= worth(captured, capAt) + worth(p, m.from);
        eval += worth(placed, m.to);
        cell[static_cast<std::size_t>(capAt)] = 0;
        cell[static_cast<std::size_t>(m.to)] = static_cast<std::int8_t>(placed);
        cell[static_cast<std::size_t>(m.from)] = 0;
        if (m.flags & kCastleKingSide) {
            const int rookFrom = s == kWhite ? 63 : 7;
            cell[static_cast<std::size_t>(rookFrom - 2)] = cell[static_cast<std::size_t>(rookFrom)];
            cell[static_cast<std::size_t>(rookFrom)] = 0;
        }
        if (m.flags & kCastleQueenSide) {
            const int rookFrom = s == kWhite ? 56 : 0;
            cell[static_cast<std::size_t>(rookFrom + 3)] = cell[static_cast<std::size_t>(rookFrom)];
            cell[static_cast<std::size_t>(rookFrom)] = 0;
        }
        if (kindOf(p) == kKing) {
            castling &= static_cast<std::uint8_t>(s == kWhite ? ~3u : ~12u);
            const int si = sideIndex(s);
            if (kings[si] == 1 && placed == p) king[si] = static_cast<std::int8_t>(m.to);
            else rescanKing(si);
        }
        if (kindOf(placed) == kKing && kindOf(p) != kKing) {  // a promotion to a king: only on hand-made input
            ++kings[sideIndex(s)];
            rescanKing(sideIndex(s));
        }
        if (captured != 0) --pieces[sideIndex(sideOf(captured))];
        if (kindOf(captured) == kKing) {
            const int ci = sideIndex(sideOf(captured));
            --kings[ci];
            rescanKing(ci);
        }
        for (int sq : {m.from, m.to}) {
            if (sq == 63) castling &= static_cast<std::uint8_t>(~(1u << kWhiteKingSide));
            if (sq == 56) castling &= static_cast<std::uint8_t>(~(1u << kWhiteQueenSide));
            if (sq == 7) castling &= static_cast<std::uint8_t>(~(1u << kBlackKingSide));
            if (sq == 0) castling &= static_cast<std::uint8_t>(~(1u << kBlackQueenSide));
        }
        enPassant = (m.flags & kDoubleStep) ? (m.from + m.to) / 2 : -1;
        clock = (kindOf(p) == kPawn || capture) ? 0 : clock + 1;
        side = -side;
    }

    void unmake(const Mv& m, const Undo& u) {
        side = -side;
        auto& cell = cells;
        const int placed = at(m.to);
        const int s = sideOf(placed) != 0 ? sideOf(placed) : side;
        const int p = (m.flags & kPromotion) ? kPawn * s : placed;
        cell[static_cast<std::size_t>(m.to)] = 0;
        cell[static_cast<std::size_t>(m.from)] = static_cast<std::int8_t>(p);
        cell[static_cast<std::size_t>(u.capturedAt)] = u.captured;
        if (u.captured != 0) ++pieces[sideIndex(sideOf(u.captured))];
        if (m.flags & kCastleKingSide) {
            const int rookFrom = s == kWhite ? 63 : 7;
            cell[static_cast<std::size_t>(rookFrom)] = cell[static_cast<std::size_t>(rookFrom - 2)];
            cell[static_cast<std::size_t>(rookFrom - 2)] = 0;
        }
        if (m.flags & kCastleQueenSide) {
            const int rookFrom = s == kWhite ? 56 : 0;
            cell[static_cast<std::size_t>(rookFrom)] = cell[static_cast<std::size_t>(rookFrom + 3)];
            cell[static_cast<std::size_t>(rookFrom + 3)] = 0;
        }
        castling = u.castling;
        enPassant = u.enPassant;
        clock = u.clock;
        king[0] = u.king[0];
        king[1] = u.king[1];
        kings[0] = u.kings[0];
        kings[1] = u.kings[1];
        eval = u.eval;
    }
};

// Pseudo-legal moves of the side to move in generation order.
class Gen {
public:
    explicit Gen(const Pos& p) : p_(p) {}

    int run(Mv* out) {
        int n = 0;
        for (int sq = 0; sq < 64; ++sq) n += from(sq, out + n);
        return n;
    }

    // The moves of the piece on `sq` when it belongs to the side to move.
    int from(int sq, Mv* out) {
        out_ = out;
        n_ = 0;
        const Tables& t = p_.t;
        const int code = p_.at(sq);
        if (code != 0 && sideOf(code) == p_.side) {
            const auto s = static_cast<std::size_t>(sq);
            switch (kindOf(code)) {
                case kPawn: pawn(sq); break;
                case kKnight:
                    for (int i = 0; i < t.knightCount[s]; ++i) step(sq, t.knight[s][static_cast<std::size_t>(i)]);
                    break;
                case kBishop: rays(sq, 0, 4); break;
                case kRook: rays(sq, 4, 8); break;
                case kQueen: rays(sq, 0, 8); break;
                case kKing:
                    for (int i = 0; i < t.kingCount[s]; ++i) step(sq, t.king[s][static_cast<std::size_t>(i)]);
                    castles(sq);
                    break;
                default: break;
            }
        }
        return n_;
    }

private:
    void add(int from, int to, int promotion, int flags) {
        out_[n_++] = Mv{static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), static_cast<std::int8_t>(promotion),
                        static_cast<std::int8_t>(flags)};
    }
    void promotions(int from, int to) {
        for (int kind : {kQueen, kRook, kBishop, kKnight}) add(from, to, kind, kPromotion);
    }
    void step(int from, int to) {
        const int code = p_.at(to);
        if (code == 0 || sideOf(code) == -p_.side) add(from, to, 0, 0);
    }
    void rays(int from, std::size_t first, std::size_t last) {
        const auto s = static_cast<std::size_t>(from);
        for (std::size_t d = first; d < last; ++d) {
            const auto& line = p_.t.ray[s][d];
            for (int i = 0; i < p_.t.rayLength[s][d]; ++i) {
                const int to = line[static_cast<std::size_t>(i)];
                const int code = p_.at(to);
                if (code == 0) {
                    add(from, to, 0, 0);
                } else {
                    if (sideOf(code) == -p_.side) add(from, to, 0, 0);
                    break;
                }
            }
        }
    }
    void pawn(int sq) {
        const int s = p_.side;
        const int r = sq / 8, c = sq % 8;
        const int fr = r - s;  // white moves towards row 0
        const int startRow = s == kWhite ? 6 : 1;
        const int lastRow = s == kWhite ? 0 : 7;
        if (fr < 0 || fr > 7) return;
        const int one = fr * 8 + c;
        if (p_.at(one) == 0) {
            if (fr == lastRow) promotions(sq, one);
            else add(sq, one, 0, 0);
            if (r == startRow) {
                const int two = (r - 2 * s) * 8 + c;
                if (p_.at(two) == 0) add(sq, two, 0, kDoubleStep);
            }
        }
        for (int dc : {-1, 1}) {
            const int tc = c + dc;
            if (tc < 0 || tc > 7) continue;
            const int t = fr * 8 + tc;
            const int code = p_.at(t);
            if (code != 0 && sideOf(code) == -s) {
                if (fr == lastRow) promotions(sq, t);
                else add(sq, t, 0, 0);
            } else if (t == p_.enPassant) {
                add(sq, t, 0, kEnPassant);
            }
        }
    }
    void castles(int sq) {
        const int s = p_.side;
        const int home = s == kWhite ? 60 : 4;
        if (sq != home) return;
        const int kingRight = s == kWhite ? kWhiteKingSide : kBlackKingSide;
        const int queenRight = s == kWhite ? kWhiteQueenSide : kBlackQueenSide;
        if (p_.right(kingRight) && p_.at(home + 3) == kRook * s && p_.at(home + 1) == 0 && p_.at(home + 2) == 0 &&
            !p_.attacked(home, -s) && !p_.attacked(home + 1, -s) && !p_.attacked(home + 2, -s))
            add(home, home + 2, 0, kCastleKingSide);
        // The b square must be empty but may be attacked.
        if (p_.right(queenRight) && p_.at(home - 4) == kRook * s && p_.at(home - 1) == 0 && p_.at(home - 2) == 0 &&
            p_.at(home - 3) == 0 && !p_.attacked(home, -s) && !p_.attacked(home - 1, -s) && !p_.attacked(home - 2, -s))
            add(home, home - 2, 0, kCastleQueenSide);
    }

    const Pos& p_;
    Mv* out_ = nullptr;
    int n_ = 0;
};

// Decides which pseudo-legal moves keep the mover's king safe. A move of an
// unpinned piece other than the king, out of check and not en passant,
// cannot expose the king; every other move is played and the king tested.
class Legality {
public:
    explicit Legality(Pos& p) : p_(p), si_(sideIndex(p.side)) {
        simple_ = p.kings[si_] == 1 && !p.inCheck();
        if (simple_) pinned_ = p.pinned();
    }

    bool ok(const Mv& m) {
        if (p_.kings[si_] == 0) return true;  // no king to keep safe
        if (simple_ && !(m.flags & (kEnPassant | kCastleKingSide | kCastleQueenSide)) && m.from != p_.king[si_] &&
            !((pinned_ >> m.from) & 1u))
            return true;
        const int mover = p_.side;
        Undo u;
        p_.make(m, u);
        const int k = p_.king[si_];
        const bool safe = k < 0 || !p_.attacked(k, -mover);
        p_.unmake(m, u);
        return safe;
    }

private:
    Pos& p_;
    int si_;
    bool simple_ = false;
    std::uint64_t pinned_ = 0;
};

int legalInto(Pos& p, Mv* out) {
    MoveBuffer pseudo(p.capacity());
    const int n = Gen(p).run(pseudo.data());
    Legality legal(p);
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (legal.ok(pseudo[i])) out[k++] = pseudo[i];
    return k;
}

bool anyLegal(Pos& p) {
    // Piece by piece, so the usual answer comes after the first few moves.
    Mv pseudo[kMovesPerPiece];
    Gen gen(p);
    Legality legal(p);
    for (int sq = 0; sq < 64; ++sq) {
        const int n = gen.from(sq, pseudo);
        for (int i = 0; i < n; ++i)
            if (legal.ok(pseudo[i])) return true;
    }
    return false;
}

// A side without a legal move: mated (scored for the winner) or stalemated.
int terminalScore(const Pos& p) {
    if (!p.inCheck()) return 0;
    return p.side == kWhite ? -kMateScore : kMateScore;
}

std::uint64_t perftAt(Pos& p, int depth) {
    MoveBuffer moves(p.capacity());
    const int n = legalInto(p, moves.data());
    if (depth == 1) return static_cast<std::uint64_t>(n);
    std::uint64_t total = 0;
    for (int i = 0; i < n; ++i) {
        Undo u;
        p.make(moves[i], u);
        total += perftAt(p, depth - 1);
        p.unmake(moves[i], u);
    }
    return total;
}

// Search order: captures and promotions first, most valuable victim then
// least valuable attacker, then the ply's killer moves (quiet moves that
// caused a cut-off at the same depth elsewhere), the rest in generation
// order. The order only decides how soon a cut-off comes; each score inside
// the window is the same as in generation order.
void orderForSearch(const Pos& p, Mv* moves, int n, const Mv* killers = nullptr) {
    static constexpr int kVictim[7] = {0, 1, 3, 3, 5, 9, 0};
    std::vector<int> spill;
    int local[kInlineMoves];
    int* key = local;
    if (n > kInlineMoves) {
        spill.resize(static_cast<std::size_t>(n));
        key = spill.data();
    }
    const auto same = [](const Mv& a, const Mv& b) { return a.from == b.from && a.to == b.to && a.promotion == b.promotion; };
    for (int i = 0; i < n; ++i) {
        const Mv& m = moves[i];
        const int victim = (m.flags & kEnPassant) ? kPawn : kindOf(p.at(m.to));
        int k = 0;
        if (victim != 0) k = 100 * kVictim[victim] - kVictim[kindOf(p.at(m.from))] + 100;
        if (m.flags & kPromotion) k += 100 * kVictim[m.promotion];
        if (k == 0 && killers != nullptr) k = same(m, killers[0]) ? 2 : same(m, killers[1]) ? 1 : 0;
        key[i] = k;
    }
    // Stable insertion sort by descending key (lists are short).
    for (int i = 1; i < n; ++i) {
        const Mv m = moves[i];
        const int k = key[i];
        int j = i - 1;
        while (j >= 0 && key[j] < k) {
            moves[j + 1] = moves[j];
            key[j + 1] = key[j];
            --j;
        }
        moves[j + 1] = m;
        key[j + 1] = k;
    }
}

// Minimax with alpha-beta cut-offs in place, the rules' search order
// replaced by orderForSearch.
class Search {
public:
    explicit Search(Pos& p) : p_(p) {
        for (auto& pair : killers_) pair[0] = pair[1] = Mv{-1, -1, 0, 0};
    }

    int run(int depth, int alpha, int beta, bool maximizing) {
        if (depth <= 0) return leaf();
        MoveBuffer moves(p_.capacity());
        const int n = legalInto(p_, moves.data());
        if (n == 0) return terminalScore(p_);
        const std::size_t ply = static_cast<std::size_t>(std::min(depth, kKillerDepths - 1));
        orderForSearch(p_, moves.data(), n, killers_[ply].data());
        int best = maximizing ? INT_MIN : INT_MAX;
        for (int i = 0; i < n; ++i) {
            const Mv& m = moves[i];
            Undo u;
            p_.make(m, u);
            int score = 0;
            if (depth == 1 && cannotImprove(best, maximizing)) {
                p_.unmake(m, u);
                continue;
            }
            score = depth == 1 ? leaf() : run(depth - 1, alpha, beta, !maximizing);
            p_.unmake(m, u);
            if (games::takeChildScore(maximizing, score, best, alpha, beta)) {
                if (p_.at(m.to) == 0 && !(m.flags & (kEnPassant | kPromotion)) && !(m.from == killers_[ply][0].from &&
                                                                                   m.to == killers_[ply][0].to)) {
                    killers_[ply][1] = killers_[ply][0];
                    killers_[ply][0] = m;
                }
                break;
            }
        }
        return best;
    }

private:
    static constexpr int kKillerDepths = 8;

    int leaf() { return anyLegal(p_) ? p_.eval : terminalScore(p_); }

    // A leaf just played whose score cannot move `best`: out of check it
    // scores its evaluation or, without a legal move, 0 (stalemate), and
    // both are no better than best for the side choosing. Skipping it
    // changes nothing, and spares the legal-move test.
    bool cannotImprove(int best, bool maximizing) const {
        if (maximizing ? best == INT_MIN : best == INT_MAX) return false;
        const bool worse = maximizing ? p_.eval <= best && 0 <= best : p_.eval >= best && 0 >= best;
        return worse && !p_.inCheck();
    }

    Pos& p_;
    std::array<std::array<Mv, 2>, kKillerDepths> killers_{};
};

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
    Pos p(board);
    MoveBuffer buffer(p.capacity());
    const int n = Gen(p).run(buffer.data());
    std::vector<Move> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(toMove(buffer[i]));
    return out;
}

std::vector<Move> legalMoves(const Board& board) {
    Pos p(board);
    MoveBuffer buffer(p.capacity());
    const int n = legalInto(p, buffer.data());
    std::vector<Move> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(toMove(buffer[i]));
    return out;
}

std::vector<Move> legalMovesFrom(const Board& board, int from) {
    std::vector<Move> out;
    for (const Move& m : legalMoves(board))
        if (m.from == from) out.push_back(m);
    return out;
}

bool hasLegalMove(const Board& board) {
    Pos p(board);
    return anyLegal(p);
}

std::uint64_t perft(const Board& board, int depth) {
    if (depth <= 0) return 1;
    Pos p(board);
    return perftAt(p, depth);
}

bool isSquareAttacked(const Board& b, int square, int by) { return Pos(b).attacked(square, by); }

bool inCheck(const Board& board, int side) {
    const Pos p(board);
    const int king = p.king[sideIndex(side)];
    return king >= 0 && p.attacked(king, -side);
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

int evaluate(const Board& board) { return Pos(board).eval; }

int alphaBeta(const Board& board, int depth, int alpha, int beta, bool maximizing) {
    Pos p(board);
    return Search(p).run(depth, alpha, beta, maximizing);
}

Move chooseAiMove(const Board& board, const std::vector<Move>& moves, core::CountedRng* rng, int plies) {
    // Black looks for the lowest score, white for the highest; each move's
    // score is the opponent's best answer searched plies - 1 deeper. Only a
    // score that can equal or beat the best so far matters, so each search
    // is cut as soon as it shows the move is worse (the window stops one
    // past the best): a score inside the window is exact, so the moves tied
    // at the end are exactly those the full search ties. Captures are tried
    // first to find a good best early; the ties are then put back in the
    // order of `moves` for the draw.
    const bool black = board.side == kBlack;
    int bestScore = black ? INT_MAX : INT_MIN;
    Pos p(board);
    std::vector<Mv> order;
    order.reserve(moves.size());
    for (const Move& m : moves) order.push_back(toMv(m));
    orderForSearch(p, order.data(), static_cast<int>(order.size()));
    std::vector<Mv> tied;
    Search search(p);
    for (const Mv& m : order) {
        int alpha = INT_MIN, beta = INT_MAX;
        if (black && bestScore != INT_MAX) beta = bestScore + 1;
        if (!black && bestScore != INT_MIN) alpha = bestScore - 1;
        Undo u;
        p.make(m, u);
        // The opponent answers: white maximises after a black move.
        const int score = search.run(std::max(plies - 1, 0), alpha, beta, black);
        p.unmake(m, u);
        const bool better = black ? score < bestScore : score > bestScore;
        if (better) {
            bestScore = score;
            tied.assign(1, m);
        } else if (score == bestScore) {
            tied.push_back(m);
        }
    }
    std::vector<Move> inOrder;
    for (const Move& m : moves)
        for (const Mv& t : tied)
            if (t.from == m.from && t.to == m.to && t.promotion == m.promotion && t.flags == m.flags) {
                inOrder.push_back(m);
                break;
            }
    if (inOrder.empty()) return Move{};
    if (inOrder.size() == 1 || rng == nullptr) return inOrder.front();
    return inOrder[rng->below(static_cast<std::uint32_t>(inOrder.size()))];
}

}  // namespace chess
