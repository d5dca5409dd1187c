#pragma once
// The computer player of animal chess: iterative-deepening alpha-beta for
// side 2 with move ordering, a killer move per remaining depth, a positional
// evaluation, node and time limits, avoidance of rule breaches and third
// repetitions along the line, and a random pick among near-best root moves.
// It never changes the game's state and reads no clock of its own: the
// caller hands it a millisecond clock, or none for node-bounded runs.
#include <cstdint>
#include <functional>
#include <vector>

#include "games/board/doushouqi/doushouqi.h"
#include "rules/records.h"

namespace doushouqi {

// Killer moves are kept per remaining depth in a table of this size, which
// bounds the depth searched.
inline constexpr int kKillerSlots = 8;
inline constexpr std::int32_t kWinScore = 90000;

struct SearchParams {
    std::int32_t timeBudgetMs = 300;
    std::int32_t nodeLimit = 60000;
    std::int32_t startDepth = 2;
    std::int32_t maxDepth = 6;
    bool shuffle = true;
    // Milliseconds on the caller's clock; empty: no time limit.
    std::function<std::int64_t()> now;
};

struct SearchResult {
    std::uint32_t move = 0;  // a Move's value; meaningless unless found
    bool found = false;
};

struct SearchStats {
    std::int32_t depth = 0;  // the last completed depth
    std::int32_t nodes = 0;
    std::int32_t elapsedMs = 0;
};

struct SearchContext {
    struct KeyEntry {
        PositionKey key;
        std::int32_t count = 0;
    };

    explicit SearchContext(const std::unordered_map<PositionKey, std::int32_t, PositionKeyHash>& gameCounts)
        : counts(gameCounts) {
        for (auto& k : killers) k = -1;
    }

    const std::unordered_map<PositionKey, std::int32_t, PositionKeyHash>& counts;
    std::vector<KeyEntry> keyStack;
    std::array<std::vector<HistoryEntry>, 3> history;
    std::int32_t killers[kKillerSlots];
    std::int32_t nodes = 0;
    std::int32_t nodeLimit = 60000;
    bool stop = false;
    std::int64_t deadline = 0;  // on `now`'s clock, in milliseconds
    std::function<std::int64_t()> now;

    // Score from side 2's view; side 2 moves when maximizing.
    std::int32_t alphaBeta(Board& board, int depth, std::int32_t alpha, std::int32_t beta, bool maximizing);
};

// Makes a move on the search's board and context; false, with both unchanged,
// when it would break the 17-5 or 7-3 rule or make a position occur a third
// time. The caller undoes it with undoSearchMove.
bool makeSearchMove(Board& board, int side, Move move, SearchContext& context, std::uint8_t& captured);
void undoSearchMove(Board& board, int side, Move move, SearchContext& context, std::uint8_t captured);
std::vector<Move> orderedMoves(const Board& board, int side, const SearchContext& context, int killerIndex);
std::int32_t moveScore(const Board& board, int side, Move move);
bool isThreatenedAt(const Board& board, std::uint8_t piece, int row, int column);
std::int32_t evaluate(const Board& board);
void shuffleMoves(core::CountedRng& rng, std::vector<Move>& moves);
void sortRootMoves(std::vector<Move>& moves, const Board& board);
// Side 2's move. found is false when side 2 has no move the search allows.
// maxDepth is held to the killer table and startDepth to at least 1.
SearchResult searchBestMove(const State& state, core::CountedRng& rng, const SearchParams& params,
                            SearchStats* stats = nullptr);

}  // namespace doushouqi
