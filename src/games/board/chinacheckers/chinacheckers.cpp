/*
 * Holds the rules of Chinese checkers and a computer player that looks one move ahead. Two
 * star-shaped boards are built once and shared, and cell indexes lead through their tables to
 * neighbours, jump landings, camps and distances. legalMoves joins single steps with the hop
 * chains found by a breadth-first search; applyMove checks against that list, and hopPath repeats
 * the search to recover the cells passed. On the state's board 0 is empty and seat + 1 marks a
 * piece. applyMove does not skip a seat without moves, so the caller has to use passTurn for it.
 */
#include "games/board/chinacheckers/chinacheckers.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace chinacheckers {
namespace {

// Coordinates are in half cells so that staggered rows stay in whole numbers: a step along a row
// is 2 in x, a step to the next row 1 in x and 2 in y.
constexpr int kDx[kDirections] = {2, -2, 1, -1, 1, -1};
constexpr int kDy[kDirections] = {0, 0, 2, 2, -2, -2};

// The position in this table is the mode number. Only the first players entries of the camp list
// count, and the zeros after them are padding. Three players start in camps 0, 2 and 4 and head
// for 3, 5 and 1, which begin empty.
const ModeInfo kModes[] = {
    {"p2n6", 2, 6, {0, 3, 0, 0, 0, 0}},       {"p2n10", 2, 10, {0, 3, 0, 0, 0, 0}},
    {"p3n6", 3, 6, {0, 2, 4, 0, 0, 0}},       {"p3n10", 3, 10, {0, 2, 4, 0, 0, 0}},
    {"p4n6", 4, 6, {0, 1, 3, 4, 0, 0}},       {"p4n10", 4, 10, {0, 1, 3, 4, 0, 0}},
    {"p6n6", 6, 6, {0, 1, 2, 3, 4, 5}},       {"p6n10", 6, 10, {0, 1, 2, 3, 4, 5}},
};
constexpr int kModeCount = static_cast<int>(sizeof(kModes) / sizeof(kModes[0]));

// Builds the star for a camp of n rows. With n = 4 the rows run 1 to 4, 13 down to 9, 10 up to 13
// and 4 down to 1, which makes 17 rows and 121 cells; n = 3 gives 13 rows and 73 cells.
Geometry build(int n) {
    Geometry g;
    g.side = n;
    for (int i = 1; i <= n; ++i) g.rowLengths.push_back(i);
    for (int len = 3 * n + 1; len >= 2 * n + 1; --len) g.rowLengths.push_back(len);
    for (int len = 2 * n + 2; len <= 3 * n + 1; ++len) g.rowLengths.push_back(len);
    for (int len = n; len >= 1; --len) g.rowLengths.push_back(len);
    g.rowCount = static_cast<int>(g.rowLengths.size());
    g.longestRow = 3 * n + 1;
    for (int row = 0; row < g.rowCount; ++row) {
        g.rowStarts.push_back(static_cast<int>(g.cells.size()));
        const int len = g.rowLengths[static_cast<std::size_t>(row)];
        // Each row is centred on x = 0: a row of four cells gets -3, -1, 1 and 3.
        for (int col = 0; col < len; ++col) g.cells.push_back(Cell{row, col, 2 * col - (len - 1), 2 * row});
    }
    g.cellCount = static_cast<int>(g.cells.size());

    // The inverse of the placement above, with -1 for a point off the star or between two cells.
    // For (1, 2) the row is 1 with length 2, twice is 2, so the column is 1 and the cell is 2.
    const auto find = [&g](int x, int y) {
        if (y < 0 || y % 2 != 0 || y / 2 >= g.rowCount) return -1;
        const int row = y / 2;
        const int len = g.rowLengths[static_cast<std::size_t>(row)];
        const int twice = x + (len - 1);
        if (twice < 0 || twice % 2 != 0 || twice / 2 >= len) return -1;
        return g.rowStarts[static_cast<std::size_t>(row)] + twice / 2;
    };
    // The tables are not sized to one board, so entries past the last cell keep -1, the mark for
    // no cell.
    for (auto& row : g.neighbours) row.fill(-1);
    for (auto& row : g.jumps) row.fill(-1);
    for (int i = 0; i < g.cellCount; ++i) {
        const Cell& c = g.cells[static_cast<std::size_t>(i)];
        for (int d = 0; d < kDirections; ++d) {
            g.neighbours[static_cast<std::size_t>(i)][static_cast<std::size_t>(d)] = find(c.x + kDx[d], c.y + kDy[d]);
            g.jumps[static_cast<std::size_t>(i)][static_cast<std::size_t>(d)] =
                find(c.x + 2 * kDx[d], c.y + 2 * kDy[d]);
        }
    }

    const auto rowCell = [&g](int row, int col) {
        return g.rowStarts[static_cast<std::size_t>(row)] + col;
    };
    const auto rowLast = [&g](int row) { return g.rowLengths[static_cast<std::size_t>(row)] - 1; };
    // Camps are numbered clockwise from the top, which puts opposite camps three apart; targetCamp
    // relies on this.
    for (int camp = 0; camp < kCamps; ++camp) {
        std::vector<std::int32_t> cells;
        int tip = -1;
        switch (camp) {
            case 0:
                tip = 0;
                for (int row = 0; row < n; ++row)
                    for (int col = 0; col <= rowLast(row); ++col) cells.push_back(rowCell(row, col));
                break;
            case 1:
                // A side camp is a triangle on the end of the long row n, and each row below gives
                // one cell fewer. For n = 4 that is 4 + 3 + 2 + 1 = 10 cells.
                tip = rowCell(n, rowLast(n));
                for (int i = 0; i < n; ++i)
                    for (int k = 0; k < n - i; ++k) cells.push_back(rowCell(n + i, rowLast(n + i) - k));
                break;
            case 2:
                tip = rowCell(3 * n, rowLast(3 * n));
                // The same triangle turned over: it starts at the long row 3n and shrinks going
                // up.
                for (int i = 0; i < n; ++i)
                    for (int k = 0; k < n - i; ++k) cells.push_back(rowCell(3 * n - i, rowLast(3 * n - i) - k));
                break;
            case 3:
                tip = rowCell(4 * n, 0);
                for (int row = 3 * n + 1; row <= 4 * n; ++row)
                    for (int col = 0; col <= rowLast(row); ++col) cells.push_back(rowCell(row, col));
                break;
            case 4:
                tip = rowCell(3 * n, 0);
                for (int i = 0; i < n; ++i)
                    for (int k = 0; k < n - i; ++k) cells.push_back(rowCell(3 * n - i, k));
                break;
            default:
                tip = rowCell(n, 0);
                for (int i = 0; i < n; ++i)
                    for (int k = 0; k < n - i; ++k) cells.push_back(rowCell(n + i, k));
                break;
        }
        // The tip goes first and the rest follow in ascending order. chooseMove uses the place in
        // this list as a rank, with 0 the best, so the order affects play.
        cells.erase(std::remove(cells.begin(), cells.end(), tip), cells.end());
        std::sort(cells.begin(), cells.end());
        cells.insert(cells.begin(), tip);
        g.camps[static_cast<std::size_t>(camp)] = cells;
    }
    g.campOfCell.fill(-1);
    for (int camp = 0; camp < kCamps; ++camp)
        for (int c : g.camps[static_cast<std::size_t>(camp)]) g.campOfCell[static_cast<std::size_t>(c)] = camp;

    // A breadth-first search from all cells of the camp at once. The distance counts single steps
    // on an empty board and is 0 everywhere inside the camp.
    for (int camp = 0; camp < kCamps; ++camp) {
        auto& dist = g.distance[static_cast<std::size_t>(camp)];
        dist.fill(kNoPath);
        std::deque<int> queue;
        for (int c : g.camps[static_cast<std::size_t>(camp)]) {
            dist[static_cast<std::size_t>(c)] = 0;
            queue.push_back(c);
        }
        while (!queue.empty()) {
            const int c = queue.front();
            queue.pop_front();
            for (int d = 0; d < kDirections; ++d) {
                const int nb = g.neighbours[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)];
                if (nb < 0) continue;
                // Unreached cells hold kNoPath, which must stay larger than any real distance for
                // this test to let them in.
                if (dist[static_cast<std::size_t>(nb)] > dist[static_cast<std::size_t>(c)] + 1) {
                    dist[static_cast<std::size_t>(nb)] = dist[static_cast<std::size_t>(c)] + 1;
                    queue.push_back(nb);
                }
            }
        }
    }
    return g;
}

// Six pieces fill a camp with side 3 and ten a camp with side 4, as 1 + 2 + 3 = 6 and 1 + 2 + 3 +
// 4 = 10.
struct Geometries {
    Geometry small = build(3);
    Geometry large = build(4);
};

const Geometries& geometries() {
    static const Geometries both;  // one-time, thread-safe initialisation
    return both;
}

bool onBoard(const State& s, int cell) { return cell >= 0 && cell < cellCount(s.pieces); }

// Breadth-first hop landings from `from` in search order, with each landing's
// predecessor (the cell hopped from) and depth.
struct Chains {
    std::vector<int> order;
    // Meaningful only for cells in order. The others hold 0, which is also a real cell, so look in
    // order first.
    std::array<int, kMaxCells> parent{};
    std::array<int, kMaxCells> depth{};
};

// Hops are searched breadth first, so each landing gets its smallest hop count. The start is
// marked as visited and is never listed as a landing.
Chains hopChains(const State& s, int from) {
    const Geometry& g = geometry(s.pieces);
    Chains out;
    std::array<bool, kMaxCells> visited{};
    visited[static_cast<std::size_t>(from)] = true;
    out.depth[static_cast<std::size_t>(from)] = 0;
    std::vector<int> queue{from};
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cur = queue[head];
        for (int d = 0; d < kDirections; ++d) {
            const int over = g.neighbours[static_cast<std::size_t>(cur)][static_cast<std::size_t>(d)];
            const int landing = g.jumps[static_cast<std::size_t>(cur)][static_cast<std::size_t>(d)];
            if (over < 0 || landing < 0) continue;
            // A hop needs a piece of any seat in between and an empty landing.
            if (s.board[static_cast<std::size_t>(over)] == 0 || s.board[static_cast<std::size_t>(landing)] != 0) continue;
            if (visited[static_cast<std::size_t>(landing)]) continue;
            visited[static_cast<std::size_t>(landing)] = true;
            out.parent[static_cast<std::size_t>(landing)] = cur;
            out.depth[static_cast<std::size_t>(landing)] = out.depth[static_cast<std::size_t>(cur)] + 1;
            out.order.push_back(landing);
            queue.push_back(landing);
        }
    }
    return out;
}

}  // namespace

int modeCount() { return kModeCount; }
int defaultMode() { return 1; }

const ModeInfo& modeInfo(int mode) {
    // An unknown mode falls back to the default, so the -1 that modeIndex returns for an unknown
    // name may be passed on here or to newGame.
    if (mode < 0 || mode >= kModeCount) mode = defaultMode();
    return kModes[mode];
}

int modeIndex(const std::string& name) {
    for (int i = 0; i < kModeCount; ++i)
        if (name == kModes[i].name) return i;
    return -1;
}

// Any piece count other than 10 selects the small board.
const Geometry& geometry(int pieces) { return pieces == 10 ? geometries().large : geometries().small; }
int cellCount(int pieces) { return geometry(pieces).cellCount; }
int rowCount(int pieces) { return geometry(pieces).rowCount; }
int maxRowLength(int pieces) { return geometry(pieces).longestRow; }

Cell cellAt(int pieces, int cell) {
    const Geometry& g = geometry(pieces);
    if (cell < 0 || cell >= g.cellCount) return Cell{};
    return g.cells[static_cast<std::size_t>(cell)];
}

const std::vector<std::int32_t>& campCells(int pieces, int camp) {
    // Kept static so that a reference to an empty list can be returned for a camp out of range.
    static const std::vector<std::int32_t> kNone;
    if (camp < 0 || camp >= kCamps) return kNone;
    return geometry(pieces).camps[static_cast<std::size_t>(camp)];
}

std::vector<std::int32_t> campCellsFor(const State& state, int camp) { return campCells(state.pieces, camp); }

// The cap counts the moves of all seats together: 600 is 300 each for two players, and 1200 is 200
// each for six.
int moveCap(const State& state) { return state.players >= 6 ? 1200 : 600; }

// Camp 4 leads to (4 + 3) % 6 = 1. A seat out of range gets 0, which is also a real camp.
int targetCamp(const State& state, int seat) {
    if (seat < 0 || seat >= state.players) return 0;
    return (state.camps[static_cast<std::size_t>(seat)] + 3) % kCamps;
}

State newGame(int mode, std::uint32_t seed) {
    if (mode < 0 || mode >= kModeCount) mode = defaultMode();
    const ModeInfo& info = kModes[mode];
    State s;
    s.mode = mode;
    s.players = info.players;
    s.pieces = info.pieces;
    s.camps = info.camps;
    for (int seat = 0; seat < s.players; ++seat)
        for (int c : campCells(s.pieces, s.camps[static_cast<std::size_t>(seat)]))
            s.board[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(seat + 1);
    // A zero state would stay zero through the shifts and xors in chooseMove, so seed 0 is
    // replaced.
    s.rng = seed != 0 ? seed : 0x9e3779b9u;
    return s;
}

// Steps carry 0 hops and chains their hop count. A hop covers two steps in one direction, so a
// chain cannot end on a neighbour and no target appears twice. Whose turn it is does not matter
// here; applyMove checks that.
std::vector<Move> legalMoves(const State& state, int from) {
    std::vector<Move> out;
    if (!onBoard(state, from) || state.board[static_cast<std::size_t>(from)] == 0) return out;
    const Geometry& g = geometry(state.pieces);
    for (int d = 0; d < kDirections; ++d) {
        const int nb = g.neighbours[static_cast<std::size_t>(from)][static_cast<std::size_t>(d)];
        if (nb >= 0 && state.board[static_cast<std::size_t>(nb)] == 0) out.push_back(Move{from, nb, 0});
    }
    const Chains chains = hopChains(state, from);
    for (int landing : chains.order) out.push_back(Move{from, landing, chains.depth[static_cast<std::size_t>(landing)]});
    return out;
}

std::vector<Move> legalMovesForSeat(const State& state, int seat) {
    std::vector<Move> out;
    const int count = cellCount(state.pieces);
    for (int c = 0; c < count; ++c) {
        if (state.board[static_cast<std::size_t>(c)] != seat + 1) continue;
        const std::vector<Move> moves = legalMoves(state, c);
        out.insert(out.end(), moves.begin(), moves.end());
    }
    return out;
}

// Returns the cells landed on, without from and ending with to. Call it before the move is
// applied: afterwards to is occupied, the search cannot land there and the hops in between are
// lost.
std::vector<std::int32_t> hopPath(const State& state, int from, int to) {
    if (!onBoard(state, from) || !onBoard(state, to)) return {};
    if (to == from) return {to};
    const Geometry& g = geometry(state.pieces);
    for (int d = 0; d < kDirections; ++d)
        if (g.neighbours[static_cast<std::size_t>(from)][static_cast<std::size_t>(d)] == to) return {to};
    const Chains chains = hopChains(state, from);
    // An unreachable target also gives {to}, so the result does not prove a move legal. Without
    // this test the walk below would follow parents that were never set.
    if (std::find(chains.order.begin(), chains.order.end(), to) == chains.order.end()) return {to};
    std::vector<std::int32_t> path;
    for (int c = to; c != from; c = chains.parent[static_cast<std::size_t>(c)]) path.push_back(c);
    std::reverse(path.begin(), path.end());
    return path;
}

MoveResult applyMove(State& state, const Move& move) {
    const MoveResult refused{false, false, state.over, state.winner};
    if (state.over) return refused;
    if (!onBoard(state, move.from) || !onBoard(state, move.to)) return refused;
    if (state.board[static_cast<std::size_t>(move.from)] != state.turn + 1) return refused;
    const std::vector<Move> moves = legalMoves(state, move.from);
    // Only the target is compared; the caller's hop count is ignored.
    if (std::none_of(moves.begin(), moves.end(), [&](const Move& m) { return m.to == move.to; })) return refused;

    state.board[static_cast<std::size_t>(move.to)] = state.board[static_cast<std::size_t>(move.from)];
    state.board[static_cast<std::size_t>(move.from)] = 0;
    ++state.moves;
    int home = 0;
    for (int c : campCells(state.pieces, targetCamp(state, state.turn)))
        home += state.board[static_cast<std::size_t>(c)] == state.turn + 1;
    // The win needs all of the seat's own pieces in the target camp. It is tested before the move
    // cap, so a win on the last allowed move counts, and turn stays on the winner.
    if (home >= state.pieces) {
        state.winner = state.turn;
        state.over = true;
        return MoveResult{true, true, true, state.turn};
    }
    state.turn = (state.turn + 1) % state.players;
    // Reaching the cap ends the game and leaves winner as it was.
    if (state.moves >= moveCap(state)) state.over = true;
    return MoveResult{true, false, state.over, state.winner};
}

// A pass does not count towards the move cap. The players test also keeps the modulo from dividing
// by zero.
void passTurn(State& state) {
    if (state.over || state.players <= 0) return;
    state.turn = (state.turn + 1) % state.players;
}

Move chooseMove(State& state, int seat) {
    const std::vector<Move> moves = legalMovesForSeat(state, seat);
    if (moves.empty()) return Move{-1, -1, 0};
    const Geometry& g = geometry(state.pieces);
    const int target = targetCamp(state, seat);
    const std::vector<std::int32_t>& camp = g.camps[static_cast<std::size_t>(target)];
    // Rank is a cell's place in the target camp's list, 0 for the tip and -1 outside the camp.
    std::array<int, kMaxCells> rank{};
    rank.fill(-1);
    for (std::size_t i = 0; i < camp.size(); ++i) rank[static_cast<std::size_t>(camp[i])] = static_cast<int>(i);
    const int last = static_cast<int>(camp.size()) - 1;
    const auto& dist = g.distance[static_cast<std::size_t>(target)];

    Move best = moves.front();
    double bestScore = -1e18;
    for (const Move& m : moves) {
        const int rf = rank[static_cast<std::size_t>(m.from)];
        const int rt = rank[static_cast<std::size_t>(m.to)];
        double score = 0;
        // Leaving the target camp scores lowest of all. Inside it, going from rank 3 to 1 gives
        // 22000, while a move to a worse rank gives -20000.
        if (rf >= 0 && rt < 0) {
            score = -50000;
        } else if (rf >= 0) {
            score = rt < rf ? (rf - rt) * 1000.0 + 20000 : -20000;
        } else if (rt >= 0) {
            // Entering the camp beats every other move, and cells nearer the front of the list
            // score more: with ten pieces rank 0 gives 109000 and rank 9 gives 100000.
            score = (last - rt) * 1000.0 + 100000;
        } else {
            // Outside the camp, progress counts 100 per step and each hop up to four adds 40.
            // Going from distance 8 to 4 in two hops gives 400 + 80 = 480.
            score = (dist[static_cast<std::size_t>(m.from)] - dist[static_cast<std::size_t>(m.to)]) * 100.0 +
                    std::min(m.hops, 4) * 40.0;
        }
        std::uint32_t x = state.rng;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        state.rng = x;
        // Adds less than 1 while the scores above differ by at least 20, so the draw only settles
        // ties.
        score += static_cast<double>(x % 1000u) / 1000.0;
        if (score > bestScore) {
            bestScore = score;
            best = m;
        }
    }
    return best;
}

}  // namespace chinacheckers
