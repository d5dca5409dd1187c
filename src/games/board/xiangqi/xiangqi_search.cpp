#include "games/board/xiangqi/xiangqi_search.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <unordered_map>

namespace xiangqi {
namespace {

constexpr std::uint8_t kOff = 0xFF;
constexpr int kUp = 16;  // one rank toward black
constexpr int kOrth[4] = {1, -1, kUp, -kUp};
constexpr int kDiag[4] = {kUp + 1, kUp - 1, -kUp + 1, -kUp - 1};
constexpr int kMaxMoves = 128;

struct Tables {
    bool inBoard[256]{};
    bool palace[2][256]{};
    bool ownHalf[2][256]{};
    std::int16_t pst[18][256]{};
    std::uint64_t zobrist[18][256]{};
    std::uint64_t sideKey = 0;
    std::uint8_t cellOf[256]{};       // a square's board cell (file * 10 + rank)
    std::uint8_t squareOfCell[kCells]{};

    Tables() {
        std::uint64_t s = 0x9E3779B97F4A7C15ull;
        auto next = [&s] {
            std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            return z ^ (z >> 31);
        };
        for (auto& row : zobrist)
            for (auto& z : row) z = next();
        sideKey = next();
        for (int f = 0; f < kFiles; ++f)
            for (int r = 0; r < kRanks; ++r) {
                const int sq = squareOf(f, r);
                inBoard[sq] = true;
                cellOf[sq] = static_cast<std::uint8_t>(cellIndex(f, r));
                squareOfCell[cellIndex(f, r)] = static_cast<std::uint8_t>(sq);
                ownHalf[kRed][sq] = r <= 4;
                ownHalf[kBlack][sq] = r >= 5;
                palace[kRed][sq] = f >= 3 && f <= 5 && r <= 2;
                palace[kBlack][sq] = f >= 3 && f <= 5 && r >= 7;
                for (int kind = 1; kind <= 7; ++kind) {
                    pst[kind][sq] = static_cast<std::int16_t>(redValue(kind, f, r));
                    pst[kind + 10][sq] = static_cast<std::int16_t>(redValue(kind, f, 9 - r));
                }
            }
    }

    // A red piece's worth on (file, rank); black's is read mirrored.
    static int redValue(int kind, int f, int r) {
        const int centre = 4 - std::abs(f - 4);
        switch (kind) {
        case kKing: return 0;
        case kAdvisor: return 20 + (f == 4 ? 2 : 0);
        case kElephant: return 20 + (f == 4 ? 2 : 0);
        case kHorse: return 88 + centre * 2 + (r >= 3 ? std::min(r, 7) - 2 : 0) * 3;
        case kRook: return 200 + (r >= 5 ? 6 : 0) + (f == 3 || f == 5 ? 2 : 0);
        case kCannon: return 95 + (f == 4 ? 6 : 0) + (r == 2 || r == 3 ? 1 : 0);
        case kPawn:
            if (r <= 4) return 10 + (f == 4 ? 2 : 0);
            if (r == 9) return 14;
            return 22 + (r - 5) * 4 + (f >= 3 && f <= 5 ? 8 : 0);
        default: return 0;
        }
    }
};

// Built when the program loads: nothing of this file runs before main.
const Tables kTables;
inline const Tables& tables() { return kTables; }

inline int sideOf(std::uint8_t code) { return code <= 7 ? kRed : kBlack; }
inline bool isPiece(std::uint8_t code) { return code != 0 && code != kOff; }
inline bool ownedBy(std::uint8_t code, int side) { return isPiece(code) && sideOf(code) == side; }
inline PackedMove pack(int from, int to) { return static_cast<PackedMove>(from | (to << 8)); }
inline int fromOf(PackedMove m) { return m & 0xFF; }
inline int toOf(PackedMove m) { return m >> 8; }

// Whether `side`'s opponent attacks square `sq`.
bool attackedBy(const std::uint8_t* c, int sq, int by) {
    const std::uint8_t rook = static_cast<std::uint8_t>(kRook + 10 * by);
    const std::uint8_t king = static_cast<std::uint8_t>(kKing + 10 * by);
    const std::uint8_t cannon = static_cast<std::uint8_t>(kCannon + 10 * by);
    const std::uint8_t horse = static_cast<std::uint8_t>(kHorse + 10 * by);
    const std::uint8_t pawn = static_cast<std::uint8_t>(kPawn + 10 * by);
    for (int d : kOrth) {
        int s = sq + d;
        while (c[s] == 0) s += d;
        if (c[s] == kOff) continue;
        if (c[s] == rook || c[s] == king) return true;
        s += d;
        while (c[s] == 0) s += d;
        if (c[s] == cannon) return true;
    }
    // A horse two steps one way and one the other, its leg diagonal to sq.
    for (int d : kDiag) {
        if (c[sq + d] != 0) continue;
        const int dv = (d > 0 ? kUp : -kUp), dh = d - dv;
        if (c[sq + d + dv] == horse || c[sq + d + dh] == horse) return true;
    }
    if (by == kRed) {
        if (c[sq - kUp] == pawn) return true;
        if (rankOfSquare(sq) >= 5 && (c[sq - 1] == pawn || c[sq + 1] == pawn)) return true;
    } else {
        if (c[sq + kUp] == pawn) return true;
        if (rankOfSquare(sq) <= 4 && (c[sq - 1] == pawn || c[sq + 1] == pawn)) return true;
    }
    return false;
}

// Pseudo-legal moves of the side to move (own king's safety unchecked; the
// enemy king is never a target). With capturesOnly, captures alone.
int generate(const EnginePosition& p, PackedMove* out, bool capturesOnly) {
    const Tables& t = tables();
    const std::uint8_t* c = p.cells;
    const int side = p.side;
    const std::uint8_t enemyKing = static_cast<std::uint8_t>(kKing + 10 * (1 - side));
    int n = 0;
    auto add = [&](int from, int to) {
        const std::uint8_t target = c[to];
        if (target == kOff || target == enemyKing) return;
        if (target == 0) {
            if (!capturesOnly) out[n++] = pack(from, to);
        } else if (sideOf(target) != side) {
            out[n++] = pack(from, to);
        }
    };
    // The quiet moves along `d` of a rook or a cannon; answers the first
    // square that is not empty, where their captures differ.
    auto slide = [&](int from, int d) {
        int s = from + d;
        for (; c[s] == 0; s += d)
            if (!capturesOnly) out[n++] = pack(from, s);
        return s;
    };
    for (int word = 0; word < 2; ++word)
        for (std::uint64_t bits = p.pieces[side][word]; bits != 0; bits &= bits - 1) {
            const int from = t.squareOfCell[word * 64 + __builtin_ctzll(bits)];
            const std::uint8_t code = c[from];
            switch (code - 10 * side) {
            case kKing:
                for (int d : kOrth)
                    if (t.palace[side][from + d]) add(from, from + d);
                break;
            case kAdvisor:
                for (int d : kDiag)
                    if (t.palace[side][from + d]) add(from, from + d);
                break;
            case kElephant:
                for (int d : kDiag)
                    if (c[from + d] == 0 && t.ownHalf[side][from + 2 * d]) add(from, from + 2 * d);
                break;
            case kHorse:
                for (int d : kOrth) {
                    if (c[from + d] != 0) continue;
                    const int side1 = (d == 1 || d == -1) ? kUp : 1;
                    add(from, from + 2 * d + side1);
                    add(from, from + 2 * d - side1);
                }
                break;
            case kRook:
                for (int d : kOrth) add(from, slide(from, d));
                break;
            case kCannon:
                for (int d : kOrth) {
                    int s = slide(from, d);
                    if (c[s] == kOff) continue;
                    s += d;
                    while (c[s] == 0) s += d;
                    if (isPiece(c[s]) && sideOf(c[s]) != side) add(from, s);
                }
                break;
            case kPawn: {
                const int forward = side == kRed ? kUp : -kUp;
                add(from, from + forward);
                if (!t.ownHalf[side][from]) {
                    add(from, from + 1);
                    add(from, from - 1);
                }
                break;
            }
            default:
                break;
            }
        }
    return n;
}

[[gnu::always_inline]] inline bool diagonalStep(int d) {
    return d == kUp + 1 || d == kUp - 1 || d == -kUp + 1 || d == -kUp - 1;
}

// Which moves of the side to move need an attack test, worked out once per
// node: for its own king, whether it may be left attacked, and for the other
// king, whether it may be attacked. A move reaches a king only through the
// squares attacks on it pass: its file and rank (the lines of rooks,
// cannons and kings, and cannons' screens), and the four squares diagonal
// to it (the legs of horses), and by its piece attacking from the square it
// lands on. A line or a leg matters only when a piece that attacks along it
// stands there.
struct KingLines {
    bool ownFile = false, ownRank = false, ownLegs = false;        // the other side against the mover's king
    bool theirFile = false, theirRank = false, theirLegs = false;  // the mover against the other king

    explicit KingLines(const EnginePosition& p) {
        scan(p, 1 - p.side, p.king[p.side], ownFile, ownRank, ownLegs);
        scan(p, p.side, p.king[1 - p.side], theirFile, theirRank, theirLegs);
    }

    // Whether the move may leave the mover's own king attacked.
    [[gnu::always_inline]] bool mayExpose(const EnginePosition& p, PackedMove m, bool inCheck) const {
        if (inCheck) return true;
        const int k = p.king[p.side], from = fromOf(m), to = toOf(m);
        if (from == k) return true;
        if (ownFile && ((from & 15) == (k & 15) || (to & 15) == (k & 15))) return true;
        if (ownRank && ((from >> 4) == (k >> 4) || (to >> 4) == (k >> 4))) return true;
        return ownLegs && diagonalStep(from - k);
    }

    // Whether the move may attack the other king.
    [[gnu::always_inline]] bool mayCheck(const EnginePosition& p, PackedMove m) const {
        const int k = p.king[1 - p.side], from = fromOf(m), to = toOf(m);
        const bool toFile = (to & 15) == (k & 15), toRank = (to >> 4) == (k >> 4);
        const int kind = p.cells[from] - 10 * p.side;
        if ((kind == kRook || kind == kCannon || kind == kKing) && (toFile || toRank)) return true;
        if (theirFile && (toFile || (from & 15) == (k & 15))) return true;
        if (theirRank && (toRank || (from >> 4) == (k >> 4))) return true;
        if (theirLegs && diagonalStep(from - k)) return true;
        return (kind == kHorse || kind == kPawn) && std::abs((to & 15) - (k & 15)) <= 2 &&
               std::abs((to >> 4) - (k >> 4)) <= 2;
    }

    // The same without knowing what stands on the lines: cheaper for a node
    // of few moves.
    static bool mayExposeAny(const EnginePosition& p, PackedMove m, bool inCheck) {
        return KingLines(true).mayExpose(p, m, inCheck);
    }
    static bool mayCheckAny(const EnginePosition& p, PackedMove m) { return KingLines(true).mayCheck(p, m); }

private:
    explicit KingLines(bool everything)
        : ownFile(everything), ownRank(everything), ownLegs(everything), theirFile(everything),
          theirRank(everything), theirLegs(everything) {}

    static void scan(const EnginePosition& p, int side, int k, bool& file, bool& rank, bool& legs) {
        const Tables& t = tables();
        for (int word = 0; word < 2; ++word)
            for (std::uint64_t bits = p.pieces[side][word]; bits != 0; bits &= bits - 1) {
                const int sq = t.squareOfCell[word * 64 + __builtin_ctzll(bits)];
                const int kind = p.cells[sq] - 10 * side;
                if (kind == kRook || kind == kCannon || kind == kKing) {
                    file = file || (sq & 15) == (k & 15);
                    rank = rank || (sq >> 4) == (k >> 4);
                } else if (kind == kHorse) {
                    legs = legs || (std::abs((sq & 15) - (k & 15)) <= 2 && std::abs((sq >> 4) - (k >> 4)) <= 2);
                }
            }
    }
};

bool givesCheck(EnginePosition& p, PackedMove m) {
    const std::uint8_t cap = p.make(m);
    const bool check = p.inCheck();
    p.unmake(m, cap);
    return check;
}

}  // namespace

int squareOf(int file, int rank) { return (rank + 3) * 16 + file + 3; }
int fileOfSquare(int square) { return (square & 15) - 3; }
int rankOfSquare(int square) { return (square >> 4) - 3; }

std::string packedMoveText(PackedMove move) {
    if (move == 0) return "";
    return moveText(Square{fileOfSquare(fromOf(move)), rankOfSquare(fromOf(move))},
                    Square{fileOfSquare(toOf(move)), rankOfSquare(toOf(move))});
}

bool EnginePosition::loadFen(const std::string& fen) {
    Board board;
    if (!board.loadFen(fen)) return false;
    int kings = 0;
    for (int code : board.cells) kings += (code == kKing) + (code == kKing + 10) * 2;
    if (kings != 3) return false;
    fromBoard(board);
    const std::size_t blank = fen.find(' ');
    if (blank != std::string::npos && blank + 1 < fen.size() && fen[blank + 1] == 'b') {
        side = kBlack;
        key ^= tables().sideKey;
    }
    return true;
}

void EnginePosition::fromBoard(const Board& board) {
    const Tables& t = tables();
    std::memset(cells, kOff, sizeof cells);
    material[0] = material[1] = 0;
    king[0] = king[1] = 0;
    std::memset(pieces, 0, sizeof pieces);
    key = 0;
    for (int f = 0; f < kFiles; ++f)
        for (int r = 0; r < kRanks; ++r) {
            const int sq = squareOf(f, r);
            const auto code = static_cast<std::uint8_t>(board.at(f, r));
            cells[sq] = code;
            if (code == 0) continue;
            const int cell = cellIndex(f, r);
            pieces[sideOf(code)][cell >> 6] |= std::uint64_t{1} << (cell & 63);
            material[sideOf(code)] += t.pst[code][sq];
            key ^= t.zobrist[code][sq];
            if (code == kKing) king[kRed] = sq;
            if (code == kKing + 10) king[kBlack] = sq;
        }
    side = board.sideToMove;
    if (side == kBlack) key ^= t.sideKey;
}

Board EnginePosition::toBoard() const {
    Board b;
    for (int f = 0; f < kFiles; ++f)
        for (int r = 0; r < kRanks; ++r) b.cells[static_cast<std::size_t>(cellIndex(f, r))] = cells[squareOf(f, r)];
    b.sideToMove = side;
    b.moves.clear();
    b.captureHistory.clear();
    b.updateStatus();
    return b;
}

bool EnginePosition::inCheck() const { return attackedBy(cells, king[side], 1 - side); }

namespace {

// The bodies of EnginePosition::make and unmake, inlined into the search.
[[gnu::always_inline]] inline std::uint8_t playMove(EnginePosition& p, PackedMove m) {
    const Tables& t = tables();
    const int from = fromOf(m), to = toOf(m);
    const std::uint8_t code = p.cells[from], captured = p.cells[to];
    const int fromCell = t.cellOf[from], toCell = t.cellOf[to];
    const std::uint64_t toBit = std::uint64_t{1} << (toCell & 63);
    if (captured) {
        p.material[sideOf(captured)] -= t.pst[captured][to];
        p.key ^= t.zobrist[captured][to];
        p.pieces[1 - p.side][toCell >> 6] &= ~toBit;
    }
    p.pieces[p.side][fromCell >> 6] &= ~(std::uint64_t{1} << (fromCell & 63));
    p.pieces[p.side][toCell >> 6] |= toBit;
    p.material[p.side] += t.pst[code][to] - t.pst[code][from];
    p.key ^= t.zobrist[code][from] ^ t.zobrist[code][to] ^ t.sideKey;
    p.cells[to] = code;
    p.cells[from] = 0;
    if (code == kKing + 10 * p.side) p.king[p.side] = to;
    p.side = 1 - p.side;
    return captured;
}

[[gnu::always_inline]] inline void takeBack(EnginePosition& p, PackedMove m, std::uint8_t captured) {
    const Tables& t = tables();
    const int from = fromOf(m), to = toOf(m);
    p.side = 1 - p.side;
    const std::uint8_t code = p.cells[to];
    p.cells[from] = code;
    p.cells[to] = captured;
    if (code == kKing + 10 * p.side) p.king[p.side] = from;
    p.material[p.side] -= t.pst[code][to] - t.pst[code][from];
    p.key ^= t.zobrist[code][from] ^ t.zobrist[code][to] ^ t.sideKey;
    const int fromCell = t.cellOf[from], toCell = t.cellOf[to];
    const std::uint64_t toBit = std::uint64_t{1} << (toCell & 63);
    p.pieces[p.side][toCell >> 6] &= ~toBit;
    p.pieces[p.side][fromCell >> 6] |= std::uint64_t{1} << (fromCell & 63);
    if (captured) {
        p.material[sideOf(captured)] += t.pst[captured][to];
        p.key ^= t.zobrist[captured][to];
        p.pieces[1 - p.side][toCell >> 6] |= toBit;
    }
}

}  // namespace

std::uint8_t EnginePosition::make(PackedMove m) { return playMove(*this, m); }
void EnginePosition::unmake(PackedMove m, std::uint8_t captured) { takeBack(*this, m, captured); }

int EnginePosition::legalMoves(PackedMove* out) const {
    PackedMove pseudo[kMaxMoves];
    const int n = generate(*this, pseudo, false);
    EnginePosition& self = const_cast<EnginePosition&>(*this);
    const bool check = inCheck();
    const KingLines lines(*this);
    int legal = 0;
    for (int i = 0; i < n; ++i) {
        if (!lines.mayExpose(*this, pseudo[i], check)) {
            out[legal++] = pseudo[i];
            continue;
        }
        const int mover = side;
        const std::uint8_t cap = self.make(pseudo[i]);
        if (!attackedBy(cells, king[mover], 1 - mover)) out[legal++] = pseudo[i];
        self.unmake(pseudo[i], cap);
    }
    return legal;
}

bool EnginePosition::isLegal(PackedMove move) const {
    PackedMove moves[kMaxMoves];
    const int n = legalMoves(moves);
    return std::find(moves, moves + n, move) != moves + n;
}

int EnginePosition::evaluate() const { return material[side] - material[1 - side]; }

// ---------------------------------------------------------------- search

namespace {

enum : std::uint8_t { kBoundExact = 1, kBoundLower = 2, kBoundUpper = 3 };

struct TtEntry {
    std::uint64_t key;
    PackedMove move;
    std::int16_t score;
    std::int8_t depth;
    std::uint8_t bound;
    std::uint8_t pad[2];
};
static_assert(sizeof(TtEntry) == 16);

int scoreToTt(int score, int ply) {
    if (score > kMateBound) return score + ply;
    if (score < -kMateBound) return score - ply;
    return score;
}
int scoreFromTt(int score, int ply) {
    if (score > kMateBound) return score - ply;
    if (score < -kMateBound) return score + ply;
    return score;
}

constexpr int kPieceWorth[8] = {0, 1000, 20, 20, 90, 200, 95, 15};

// Check extensions one line may collect: a line runs at most twice the
// iteration's depth. Without a bound a run of checks was searched to its end
// on every branch, and one search could take seconds.
int maxCheckExtensions(int rootDepth) { return rootDepth; }

// Whether iteration `depth` has settled a mate score for good: every line
// shorter than the mate was searched in full, so no shorter mate exists for
// the winner, and the loser's every defence was already shown to lose within
// it.
bool mateIsFinal(int score, int depth) {
    if (score <= kMateBound && score >= -kMateBound) return false;
    const int plies = kMateScore - std::abs(score);
    return plies - 2 <= depth;
}

// Whether a mate, for either side, may be answered now under a depth limit
// of `maxDepth`: the limit ends the deepening before any iteration could
// settle the mate's length (see mateIsFinal), and deeper iterations could
// only find the winner faster mates. The loser's longest defence found so
// far is as good an answer, and so is the winner's mate in hand (a mate
// score is only ever given by lines that end in mate).
bool mateSettledWithin(int score, int maxDepth) {
    if (score <= kMateBound && score >= -kMateBound) return false;
    return !mateIsFinal(score, maxDepth);
}

}  // namespace

struct Searcher::Impl {
    std::vector<TtEntry> table;
    std::uint64_t mask = 0;
    int hashMb = 0;
    bool useHash = true;

    EnginePosition pos;
    SearchHost* host = nullptr;
    std::uint64_t nodes = 0;
    std::uint64_t nodeLimit = 0;
    bool aborted = false;
    PackedMove killers[kMaxSearchPly + 2][2]{};
    int history[kCells][kCells]{};  // by the cells of a quiet move's from and to
    PackedMove pv[kMaxSearchPly + 2][kMaxSearchPly + 2]{};
    int pvLength[kMaxSearchPly + 2]{};
    int rootDepth = 1;

    // The keys from the game's last capture to the current node: the earlier
    // positions, then one per ply. quietPlies[i] counts the plies since the
    // last capture or null move up to entry i; nothing beyond may repeat it.
    static constexpr int kLineKeys = kMaxEarlierKeys + kMaxSearchPly + 2;
    std::uint64_t lineKeys[kLineKeys]{};
    int quietPlies[kLineKeys]{};
    int rootIndex = 0;

    void setLine(std::span<const std::uint64_t> earlier) {
        if (earlier.size() > static_cast<std::size_t>(kMaxEarlierKeys)) earlier = earlier.last(kMaxEarlierKeys);
        rootIndex = static_cast<int>(earlier.size());
        for (int i = 0; i < rootIndex; ++i) {
            lineKeys[i] = earlier[static_cast<std::size_t>(i)];
            quietPlies[i] = i;
        }
        lineKeys[rootIndex] = pos.key;
        quietPlies[rootIndex] = rootIndex;
    }
    // Records the position just entered at `ply`.
    void enter(int ply, bool irreversible) {
        const int i = rootIndex + ply;
        lineKeys[i] = pos.key;
        quietPlies[i] = irreversible ? 0 : quietPlies[i - 1] + 1;
    }
    // A position recurs at the earliest four plies later, with the same side to move.
    bool repeated(int ply) const {
        const int i = rootIndex + ply;
        for (int back = 4; back <= quietPlies[i]; back += 2)
            if (lineKeys[i - back] == lineKeys[i]) return true;
        return false;
    }
    // Whether a quiet move to the position `key` at `ply` would repeat one.
    bool wouldRepeat(int ply, std::uint64_t key) const {
        const int i = rootIndex + ply;
        for (int back = 4; back <= quietPlies[i - 1] + 1; back += 2)
            if (lineKeys[i - back] == key) return true;
        return false;
    }

    int wantedMb = 16;
    void resize(int mb) {
        mb = std::clamp(mb, 1, 256);
        if (mb == hashMb && !table.empty()) return;
        std::size_t entries = 1;
        while (entries * 2 * sizeof(TtEntry) <= static_cast<std::size_t>(mb) * 1024 * 1024) entries *= 2;
        table.assign(entries, TtEntry{});
        mask = entries - 1;
        hashMb = mb;
    }

    bool timeUp() {
        if (aborted) return true;
        if (nodeLimit && nodes >= nodeLimit) aborted = true;
        else if ((nodes & 1023) == 0 && host && host->shouldStop(nodes)) aborted = true;
        return aborted;
    }

    TtEntry* probe() {
        if (!useHash) return nullptr;
        TtEntry& e = table[pos.key & mask];
        return e.key == pos.key ? &e : nullptr;
    }
    void store(int depth, int score, int bound, PackedMove move, int ply) {
        if (!useHash) return;
        TtEntry& e = table[pos.key & mask];
        if (e.key == pos.key && e.depth > depth && bound != kBoundExact) return;
        if (e.key == pos.key && move == 0) move = e.move;
        e = TtEntry{pos.key, move, static_cast<std::int16_t>(scoreToTt(score, ply)),
                    static_cast<std::int8_t>(std::min(depth, 127)), static_cast<std::uint8_t>(bound), {0, 0}};
    }

    // Ranks moves: the table's move, captures by victim then attacker,
    // killers, then history.
    [[gnu::always_inline]] void rank(const PackedMove* moves, int n, PackedMove ttMove, int ply, int* keys) const {
        const Tables& t = tables();
        for (int i = 0; i < n; ++i) {
            const PackedMove m = moves[i];
            const std::uint8_t victim = pos.cells[toOf(m)];
            int k;
            if (m == ttMove) k = 1 << 30;
            else if (victim) k = (1 << 28) + kPieceWorth[victim % 10] * 64 - kPieceWorth[pos.cells[fromOf(m)] % 10];
            else if (m == killers[ply][0]) k = (1 << 27);
            else if (m == killers[ply][1]) k = (1 << 27) - 1;
            else k = std::min(history[t.cellOf[fromOf(m)]][t.cellOf[toOf(m)]], (1 << 26));
            keys[i] = k;
        }
    }

    // Brings the best-ranked of moves[i..n) to i, the others keeping their
    // order: picked one by one, the moves come as a stable sort would put
    // them (equal keys in generation order), and a cut-off spares the rest.
    [[gnu::always_inline]] static void pickNext(PackedMove* moves, int* keys, int i, int n) {
        int best = i;
        for (int j = i + 1; j < n; ++j)
            if (keys[j] > keys[best]) best = j;
        if (best == i) return;
        const PackedMove m = moves[best];
        const int k = keys[best];
        for (int j = best; j > i; --j) {
            moves[j] = moves[j - 1];
            keys[j] = keys[j - 1];
        }
        moves[i] = m;
        keys[i] = k;
    }
    // Puts moves[from..n) in the order pickNext would bring them, at once:
    // a stable sort by falling rank. Cheaper than picking once a node is
    // likely to try them all.
    static void sortRest(PackedMove* moves, int* keys, int from, int n) {
        for (int j = from + 1; j < n; ++j) {
            const PackedMove m = moves[j];
            const int k = keys[j];
            int h = j;
            for (; h > from && keys[h - 1] < k; --h) {
                moves[h] = moves[h - 1];
                keys[h] = keys[h - 1];
            }
            moves[h] = m;
            keys[h] = k;
        }
    }
    // Moves before this index are picked one by one; the rest are sorted
    // when the node gets that far without a cut-off.
    static constexpr int kPickedMoves = 3;

    [[gnu::always_inline]] bool leavesKingSafe(int mover) const {
        return !attackedBy(pos.cells, pos.king[mover], 1 - mover);
    }

    // `checkHint`: whether the side to move is in check, -1 when not known yet.
    int quiesce(int alpha, int beta, int ply, int checkHint = -1) {
        ++nodes;
        if (timeUp()) return 0;
        pvLength[ply] = 0;
        const bool check = checkHint >= 0 ? checkHint != 0 : pos.inCheck();
        if (ply >= kMaxSearchPly - 1) return pos.evaluate();
        if (!check) {
            const int stand = pos.evaluate();
            if (stand >= beta) return stand;
            alpha = std::max(alpha, stand);
        }
        PackedMove moves[kMaxMoves];
        const int n = generate(pos, moves, !check);
        int keys[kMaxMoves];
        rank(moves, n, 0, ply, keys);
        int best = check ? -kMateScore + ply : alpha;
        bool any = false;
        for (int i = 0; i < n; ++i) {
            pickNext(moves, keys, i, n);
            const int mover = pos.side;
            const bool test = KingLines::mayExposeAny(pos, moves[i], check);
            const bool mayCheck = KingLines::mayCheckAny(pos, moves[i]);
            const std::uint8_t cap = playMove(pos, moves[i]);
            if (test && !leavesKingSafe(mover)) {
                takeBack(pos, moves[i], cap);
                continue;
            }
            any = true;
            enter(ply + 1, cap != 0);
            // A reply not in check stands pat on the score the move leaves;
            // when that cannot raise the bound, the score is known without it.
            int score = -pos.evaluate();
            if (score > std::max(alpha, best)) {
                score = -quiesce(-beta, -std::max(alpha, best), ply + 1, mayCheck ? -1 : 0);
            } else if (mayCheck && pos.inCheck()) {
                score = -quiesce(-beta, -std::max(alpha, best), ply + 1, 1);
            }
            takeBack(pos, moves[i], cap);
            if (aborted) return 0;
            if (score > best) {
                best = score;
                if (score >= beta) return score;
            }
        }
        if (check && !any) return -kMateScore + ply;
        return best;
    }

    int search(int depth, int alpha, int beta, int ply, bool allowNull, int checkHint = -1) {
        pvLength[ply] = 0;
        if (ply > 0 && repeated(ply)) return kDrawScore;
        if (ply >= kMaxSearchPly - 1) return pos.evaluate();
        // No mate can be shorter than the one already in hand.
        alpha = std::max(alpha, -kMateScore + ply);
        beta = std::min(beta, kMateScore - ply - 1);
        if (alpha >= beta) return alpha;

        const bool check = checkHint >= 0 ? checkHint != 0 : pos.inCheck();
        // ply + depth - rootDepth: the extensions this line has had so far.
        if (check && ply + depth - rootDepth < maxCheckExtensions(rootDepth)) ++depth;
        if (depth <= 0) return quiesce(alpha, beta, ply, check);
        ++nodes;
        if (timeUp()) return 0;

        const bool pvNode = beta - alpha > 1;
        PackedMove ttMove = 0;
        if (TtEntry* e = probe()) {
            ttMove = e->move;
            if (!pvNode && e->depth >= depth) {
                const int s = scoreFromTt(e->score, ply);
                if (e->bound == kBoundExact || (e->bound == kBoundLower && s >= beta) ||
                    (e->bound == kBoundUpper && s <= alpha))
                    return s;
            }
        }

        // A free move for the opponent, searched two plies shallower than a
        // real one (three from depth 5): when even that cannot bring the
        // score below beta, the position is good enough. Kept away from checks and
        // from sides left with only pawns and guards. Only a side asking
        // whether it survives may pass in a mate window: passing can hide a
        // mate against it but never make one up.
        if (allowNull && !pvNode && !check && depth >= 3 && beta < kMateBound && pos.evaluate() >= beta &&
            hasPieces(pos.side)) {
            pos.side = 1 - pos.side;
            pos.key ^= tables().sideKey;
            enter(ply + 1, true);
            const int score = -search(depth - 3 - (depth >= 5), -beta, -beta + 1, ply + 1, false);
            pos.side = 1 - pos.side;
            pos.key ^= tables().sideKey;
            if (aborted) return 0;
            // A mate the opponent walks into after a pass proves nothing:
            // the side to move may have no move as good as passing.
            if (score >= beta) return score > kMateBound ? beta : score;
        }

        PackedMove moves[kMaxMoves];
        const int n = generate(pos, moves, false);
        int keys[kMaxMoves];
        rank(moves, n, ttMove, ply, keys);
        const KingLines lines(pos);
        int best = -kMateScore + ply;
        PackedMove bestMove = 0;
        const int alphaStart = alpha;
        int legal = 0;

        const Tables& t = tables();
        const int standing = depth == 1 ? pos.evaluate() : 0;
        for (int i = 0; i < n; ++i) {
            if (i < kPickedMoves) pickNext(moves, keys, i, n);
            else if (i == kPickedMoves) sortRest(moves, keys, i, n);
            const PackedMove m = moves[i];
            const int mover = pos.side;
            const bool quiet = pos.cells[toOf(m)] == 0;
            const bool test = lines.mayExpose(pos, m, check);
            const bool mayCheck = lines.mayCheck(pos, m);
            if (depth == 1 && quiet && !test && !mayCheck) {
                // At the frontier a quiet move's reply stands pat on the score
                // the move leaves (see quiesce); when that cannot raise alpha,
                // it is the move's score, known without playing it.
                const std::uint8_t code = pos.cells[fromOf(m)];
                const int after = standing + t.pst[code][toOf(m)] - t.pst[code][fromOf(m)];
                const std::uint64_t key = pos.key ^ t.zobrist[code][fromOf(m)] ^ t.zobrist[code][toOf(m)] ^ t.sideKey;
                if (after <= alpha && !wouldRepeat(ply + 1, key)) {
                    ++legal;
                    if (after > best) {
                        best = after;
                        bestMove = m;
                    }
                    continue;
                }
            }
            const std::uint8_t cap = playMove(pos, m);
            // The reply's table entry, unless the reply is a capture search
            // (which does not probe the table).
            if (useHash && depth > 1) __builtin_prefetch(&table[pos.key & mask]);
            if (test && !leavesKingSafe(mover)) {
                takeBack(pos, m, cap);
                continue;
            }
            ++legal;
            enter(ply + 1, cap != 0);
            // Whether the move gives check, worked out once when first asked
            // and handed to the reply's search.
            int gives = mayCheck ? -1 : 0;
            const auto givesCheck = [&] {
                if (gives < 0) gives = pos.inCheck();
                return gives != 0;
            };
            int score;
            if (depth == 1 && quiet && -pos.evaluate() <= alpha && !givesCheck() && !repeated(ply + 1)) {
                // At the frontier a quiet move's reply stands pat on the score
                // the move leaves (see quiesce); it cannot raise alpha.
                score = -pos.evaluate();
            } else if (legal == 1) {
                score = -search(depth - 1, -beta, -alpha, ply + 1, true, gives);
            } else {
                // Late quiet moves get a shallower look first, and the full
                // depth only when that look beats alpha. Any mate the shallow
                // look finds is real, so mate windows are no exception.
                int reduction = 0;
                if (!pvNode && !check && quiet && depth >= 2 && legal > 3 && m != killers[ply][0] &&
                    m != killers[ply][1] && !givesCheck())
                    reduction = 1 + (legal > 8 && depth >= 4) + (legal > 20 && depth >= 6);
                score = -search(depth - 1 - reduction, -alpha - 1, -alpha, ply + 1, true, gives);
                if (!aborted && reduction && score > alpha)
                    score = -search(depth - 1, -alpha - 1, -alpha, ply + 1, true, gives);
                if (!aborted && score > alpha && score < beta)
                    score = -search(depth - 1, -beta, -alpha, ply + 1, true, gives);
            }
            takeBack(pos, m, cap);
            if (aborted) return 0;
            if (score > best) {
                best = score;
                bestMove = m;
                if (score > alpha) {
                    alpha = score;
                    pv[ply][0] = m;
                    std::memcpy(&pv[ply][1], &pv[ply + 1][0], sizeof(PackedMove) * pvLength[ply + 1]);
                    pvLength[ply] = pvLength[ply + 1] + 1;
                    if (score >= beta) {
                        if (quiet) {
                            if (killers[ply][0] != m) {
                                killers[ply][1] = killers[ply][0];
                                killers[ply][0] = m;
                            }
                            history[t.cellOf[fromOf(m)]][t.cellOf[toOf(m)]] += depth * depth;
                        }
                        break;
                    }
                }
            }
        }
        if (legal == 0) return -kMateScore + ply;  // no legal move: lost, stalemate included
        store(depth, best, best >= beta ? kBoundLower : (best > alphaStart ? kBoundExact : kBoundUpper), bestMove,
              ply);
        return best;
    }

    bool hasPieces(int side) const {
        for (int f = 0; f < kFiles; ++f)
            for (int r = 0; r < kRanks; ++r) {
                const std::uint8_t c = pos.cells[squareOf(f, r)];
                if (!ownedBy(c, side)) continue;
                const int kind = c - 10 * side;
                if (kind == kRook || kind == kHorse || kind == kCannon) return true;
            }
        return false;
    }
};

Searcher::Searcher() : impl_(new Impl) {}
Searcher::~Searcher() { delete impl_; }

// The table is allocated by the first search, so an engine that is started
// but never asked (a puzzle answered from its record) costs no memory for it.
void Searcher::setHashMb(int mb) { impl_->wantedMb = std::clamp(mb, 1, 256); }

void Searcher::clearHash() {
    std::fill(impl_->table.begin(), impl_->table.end(), TtEntry{});
}

SearchResult Searcher::search(const EnginePosition& root, const SearchLimits& limits, SearchHost* host,
                              std::span<const std::uint64_t> earlier) {
    Impl& s = *impl_;
    s.resize(s.wantedMb);
    s.useHash = useHash_;
    s.pos = root;
    s.host = host;
    s.nodes = 0;
    s.nodeLimit = limits.nodes;
    s.aborted = false;
    s.setLine(earlier);
    std::memset(s.killers, 0, sizeof s.killers);
    std::memset(s.history, 0, sizeof s.history);

    SearchResult result;
    PackedMove rootMoves[kMaxMoves];
    const int n = root.legalMoves(rootMoves);
    if (n == 0) {
        result.score = -kMateScore;
        return result;
    }
    result.best = rootMoves[0];
    const int maxDepth = std::clamp(limits.depth, 1, kMaxSearchPly);
    for (int depth = 1; depth <= maxDepth; ++depth) {
        s.rootDepth = depth;
        const int score = s.search(depth, -kMateScore, kMateScore, 0, false);
        if (s.aborted) break;
        if (s.pvLength[0] > 0) result.best = s.pv[0][0];
        result.score = score;
        result.depth = depth;
        std::string line;
        for (int i = 0; i < s.pvLength[0] && line.size() < 300; ++i) {
            if (i) line += ' ';
            line += packedMoveText(s.pv[0][i]);
        }
        if (host) host->iterationDone(depth, score, s.nodes, line);
        if (mateIsFinal(score, depth)) break;
        if (mateSettledWithin(score, maxDepth)) break;
        if (host && host->shouldStop(s.nodes)) break;
    }
    result.nodes = s.nodes;
    return result;
}

// ---------------------------------------------------------------- mate prover

namespace {

struct MateProver {
    int rootMoves;
    int fullWidthMoves;
    // Per position (side to move included): the fewest attacker moves proven
    // to mate and the most proven not to. Whether an attacker node is full
    // width depends only on the moves left, so both stay sound.
    struct Known {
        int proven = 1 << 20;
        int refuted = 0;
    };
    std::unordered_map<std::uint64_t, Known> known;

    bool attackerWins(EnginePosition& p, int moves) {
        if (moves <= 0) return false;
        {
            const Known& k = known[p.key];
            if (k.proven <= moves) return true;
            if (k.refuted >= moves) return false;
        }
        const bool fullWidth = rootMoves - moves < fullWidthMoves;
        PackedMove list[kMaxMoves];
        const int n = p.legalMoves(list);
        // Checks first: they end most lines soonest.
        PackedMove ordered[kMaxMoves];
        int m = 0;
        for (int i = 0; i < n; ++i)
            if (givesCheck(p, list[i])) ordered[m++] = list[i];
        if (fullWidth)
            for (int i = 0; i < n; ++i)
                if (!givesCheck(p, list[i])) ordered[m++] = list[i];
        bool win = false;
        for (int i = 0; i < m && !win; ++i) {
            const std::uint8_t cap = p.make(ordered[i]);
            win = defenderLoses(p, moves);
            p.unmake(ordered[i], cap);
        }
        Known& after = known[p.key];
        if (win) after.proven = std::min(after.proven, moves);
        else after.refuted = std::max(after.refuted, moves);
        return win;
    }

    // The defender to move; the attacker had `moves` left before its last move.
    bool defenderLoses(EnginePosition& p, int moves) {
        PackedMove list[kMaxMoves];
        const int n = p.legalMoves(list);
        if (n == 0) return true;
        if (moves <= 1) return false;
        for (int i = 0; i < n; ++i) {
            const std::uint8_t cap = p.make(list[i]);
            const bool lost = attackerWins(p, moves - 1);
            p.unmake(list[i], cap);
            if (!lost) return false;
        }
        return true;
    }
};

}  // namespace

bool provesMate(const EnginePosition& position, int moves, int fullWidthMoves) {
    MateProver prover{moves, fullWidthMoves, {}};
    EnginePosition p = position;
    return prover.attackerWins(p, moves);
}

int shortestMate(const EnginePosition& position, int maxMoves, int fullWidthMoves) {
    for (int n = 1; n <= maxMoves; ++n)
        if (provesMate(position, n, fullWidthMoves)) return n;
    return 0;
}

}  // namespace xiangqi
