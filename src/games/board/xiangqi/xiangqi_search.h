#pragma once
// The game's own xiangqi engine core: a compact position with incremental
// hash and evaluation, a move generator that follows the board's rules
// exactly (facing kings, no king capture, a side without a legal move has
// lost, stalemate included), an iterative-deepening alpha-beta search with a
// transposition table, null moves and reductions of late quiet moves, and a
// mate prover for tests and data checks.
//
// Nothing here reads a clock or allocates per node: the caller's SearchHost
// is asked every 1024 nodes whether to stop, and the transposition table is
// allocated once per size.
//
// The rules know no repetition: a position met again on the way from the
// game's last capture is scored as a draw, so the search neither walks into
// a cycle when ahead nor mistakes one for progress. Iterative deepening ends
// once a mate is certain to be the shortest there is (every line shorter than
// it has been searched in full), and under a depth limit too shallow to
// settle the mate's length, once the mate is found, for the loser and the
// winner alike; check extensions are bounded per line.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "games/board/xiangqi/xiangqi_board.h"

namespace xiangqi {

inline constexpr int kMateScore = 30000;
// Scores beyond this are mates: kMateScore - plies to the mate.
inline constexpr int kMateBound = kMateScore - 200;
inline constexpr int kMaxSearchPly = 64;
inline constexpr int kDrawScore = 0;
// Earlier positions of the game the search looks back on for repetitions.
inline constexpr int kMaxEarlierKeys = 256;

// A move as from-square | to-square << 8, squares of the padded 16 x 16
// board (see squareOf); 0 is no move.
using PackedMove = std::uint16_t;

int squareOf(int file, int rank);
int fileOfSquare(int square);
int rankOfSquare(int square);
std::string packedMoveText(PackedMove move);

struct EnginePosition {
    std::uint8_t cells[256]{};  // piece codes of the board; 0xFF off the board
    int side = kRed;
    std::uint64_t key = 0;
    int material[2]{};  // piece-square totals of red and black
    int king[2]{};      // squares of the kings
    // Each side's pieces, a bit per board cell (file * 10 + rank) over two
    // words: the move generator visits them in that order.
    std::uint64_t pieces[2][2]{};

    // Placement and side ("w"/"r" red, "b" black, red when absent). False, and
    // the position unchanged, for a malformed placement or a missing king.
    bool loadFen(const std::string& fen);
    void fromBoard(const Board& board);
    Board toBoard() const;

    bool inCheck() const;
    // The legal moves of the side to move, in generation order.
    int legalMoves(PackedMove* out) const;
    bool isLegal(PackedMove move) const;
    // Plays a move known legal; answers the captured code for undo.
    std::uint8_t make(PackedMove move);
    void unmake(PackedMove move, std::uint8_t captured);
    // Side-to-move's view of the piece-square balance.
    int evaluate() const;
};

class SearchHost {
public:
    virtual ~SearchHost() = default;
    // Asked every 1024 nodes and between iterations: true ends the search.
    virtual bool shouldStop(std::uint64_t nodes) = 0;
    // After each completed iteration.
    virtual void iterationDone(int depth, int score, std::uint64_t nodes, const std::string& pv) = 0;
};

struct SearchLimits {
    int depth = kMaxSearchPly;
    std::uint64_t nodes = 0;  // 0: no node limit
};

struct SearchResult {
    PackedMove best = 0;  // 0 only when the side to move has no legal move
    int score = 0;
    int depth = 0;  // last completed iteration
    std::uint64_t nodes = 0;
};

class Searcher {
public:
    Searcher();
    ~Searcher();
    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;

    // Allocates the table (megabytes, clamped to 1..256); a new size replaces it.
    void setHashMb(int mb);
    void setUseHash(bool on) { useHash_ = on; }
    void clearHash();

    // `earlier`: the keys of the game's positions before the root since its
    // last capture, oldest first (the last kMaxEarlierKeys are used).
    SearchResult search(const EnginePosition& root, const SearchLimits& limits, SearchHost* host,
                        std::span<const std::uint64_t> earlier = {});

private:
    struct Impl;
    Impl* impl_;
    bool useHash_ = true;
};

// Whether the side to move mates within `moves` of its own moves against
// every defence (the defender without a legal move has lost). The attacker's
// first `fullWidthMoves` moves are chosen among all its moves, the later ones
// among checking moves only: a proof still, but "false" then only means no
// such mate. A side to move that has no move itself answers false.
bool provesMate(const EnginePosition& position, int moves, int fullWidthMoves);
// The fewest moves (1..maxMoves) of such a mate, 0 when there is none.
int shortestMate(const EnginePosition& position, int maxMoves, int fullWidthMoves);

}  // namespace xiangqi
