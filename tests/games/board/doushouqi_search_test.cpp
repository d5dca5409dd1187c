// The animal-chess computer player: its bounds, its answers when every move
// is forbidden or a capture wins at once, reproducibility, and a soak against
// random play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "games/board/doushouqi/doushouqi.h"
#include "support/doushouqi_positions.h"
#include "games/board/doushouqi/doushouqi_engine.h"
#include "games/board/doushouqi/doushouqi_search.h"

namespace doushouqi {
namespace {

using fixtures::Placed;

State blackToMove(const std::vector<Placed>& pieces) { return fixtures::position(pieces, 2); }

// Reproducible runs: no clock, the node limit alone.
SearchParams nodesOnly(int nodeLimit, int startDepth, int maxDepth, bool shuffle) {
    SearchParams p;
    p.timeBudgetMs = 1 << 30;
    p.nodeLimit = nodeLimit;
    p.startDepth = startDepth;
    p.maxDepth = maxDepth;
    p.shuffle = shuffle;
    return p;
}

bool isLegal(const State& s, int side, std::uint32_t move) {
    const std::vector<Move> moves = allMoves(s.board, side);
    return std::find(moves.begin(), moves.end(), Move::fromValue(move)) != moves.end();
}

// Few pieces, so the search completes deep depths: depth 9 asked for is held
// to the killer table (ASan would catch a write past it) and a depth of 0 is
// raised to 1.
TEST(DouShouQiSearch, DepthIsHeldToTheKillerTable) {
    const State s = blackToMove({{2, kRat, 0, 0}, {2, kCat, 0, 6}, {1, kRat, 8, 0}, {1, kCat, 8, 6}});
    core::CountedRng rng(3);
    SearchStats stats;
    const SearchResult r = searchBestMove(s, rng, nodesOnly(400000, 0, 9, false), &stats);
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(isLegal(s, 2, r.move));
    EXPECT_GE(stats.depth, 1);
    EXPECT_EQ(stats.depth, kKillerSlots);
    EXPECT_LE(stats.nodes, 400000);
}

// The rat's step down would be its third arrival there within its last seven
// moves, and its step right would make a position occur a third time.
State everyMoveForbidden() {
    State s = blackToMove({{2, kRat, 0, 0}, {1, kElephant, 8, 6}});
    std::vector<HistoryEntry>& h = s.history[2];
    for (int i = 0; i < 7; ++i) {
        const bool down = i % 2 == 1;
        h.push_back(HistoryEntry{static_cast<std::uint8_t>(pieceId(2, kRat)), kRat,
                                 static_cast<std::uint8_t>(down ? 0 : 1), 0, static_cast<std::uint8_t>(down ? 1 : 0),
                                 0, 0});
    }
    Board right = s.board;
    right[cellIndex(0, 1)] = right[cellIndex(0, 0)];
    right[cellIndex(0, 0)] = 0;
    s.repetitionCounts[positionKey(right, 1)] = 2;
    return s;
}

TEST(DouShouQiSearch, NothingFoundWhenEveryMoveIsForbidden) {
    const State s = everyMoveForbidden();
    ASSERT_EQ(allMoves(s.board, 2).size(), 2u);
    core::CountedRng rng(1);
    SearchStats stats;
    const SearchResult r = searchBestMove(s, rng, SearchParams{}, &stats);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(stats.depth, 0);
    // Without the repetition the step right is the only move: it is returned
    // at once.
    State one = s;
    one.repetitionCounts.clear();
    const SearchResult only = searchBestMove(one, rng, SearchParams{}, &stats);
    ASSERT_TRUE(only.found);
    EXPECT_EQ(Move::fromValue(only.move), Move::of(0, 0, 0, 1));
}

// Taking side 1's last piece wins; a bigger capture elsewhere does not.
TEST(DouShouQiSearch, FindsTheWinningCaptureAtDepthTwo) {
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        const State s = blackToMove({{2, kDog, 5, 0}, {1, kCat, 6, 0}, {2, kLion, 2, 3}});
        core::CountedRng rng(seed);
        const SearchResult r = searchBestMove(s, rng, nodesOnly(60000, 2, 2, true));
        ASSERT_TRUE(r.found);
        EXPECT_EQ(Move::fromValue(r.move), Move::of(5, 0, 6, 0)) << seed;
    }
    // The den is entered rather than anything else.
    const State den = blackToMove({{2, kCat, 7, 3}, {1, kElephant, 6, 3}, {1, kRat, 8, 2}});
    core::CountedRng rng(9);
    const SearchResult r = searchBestMove(den, rng, nodesOnly(60000, 2, 6, true));
    ASSERT_TRUE(r.found);
    EXPECT_EQ(Move::fromValue(r.move), Move::of(7, 3, 8, 3));
}

TEST(DouShouQiSearch, SameSeedSameMoveAndTheNodeLimitHolds) {
    const State s;
    State afterOne = s;
    ASSERT_TRUE(applyMove(afterOne, 1, Move::of(6, 0, 5, 0)));
    core::CountedRng a(42), b(42);
    SearchStats sa, sb;
    const SearchResult ra = searchBestMove(afterOne, a, nodesOnly(3000, 2, 6, true), &sa);
    const SearchResult rb = searchBestMove(afterOne, b, nodesOnly(3000, 2, 6, true), &sb);
    ASSERT_TRUE(ra.found);
    EXPECT_EQ(ra.move, rb.move);
    EXPECT_EQ(a.count(), b.count());
    EXPECT_GT(a.count(), 0u);  // the shuffle's draws are counted
    EXPECT_EQ(sa.nodes, 3000);
    EXPECT_TRUE(isLegal(afterOne, 2, ra.move));
}

// A fake clock that jumps a second at every reading: the first check, at node
// 256 (during depth 3), stops the search, and depth 2 gives the move.
TEST(DouShouQiSearch, TheCallersClockStopsIt) {
    State s;
    ASSERT_TRUE(applyMove(s, 1, Move::of(6, 0, 5, 0)));
    std::int64_t fake = 0;
    int readings = 0;
    SearchParams p;
    p.now = [&] {
        ++readings;
        return fake += 1000;
    };
    core::CountedRng rng(5);
    SearchStats stats;
    const SearchResult r = searchBestMove(s, rng, p, &stats);
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(isLegal(s, 2, r.move));
    EXPECT_EQ(stats.nodes, 256);
    EXPECT_EQ(stats.depth, 2);
    EXPECT_EQ(readings, 3);  // start, the check at node 256, the elapsed time
    EXPECT_EQ(stats.elapsedMs, 2000);
}

// Side 1 plays seeded random legal moves, side 2 the search: every search
// move is accepted, pieces are never added, and each game ends by a win, a
// side without moves or a broken rule.
TEST(DouShouQiSearch, SoakAgainstRandomPlay) {
    constexpr int kPlyCap = 600;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        State s;
        core::CountedRng random(seed), search(seed + 100);
        int pieces = 16;
        bool ended = false;
        for (int ply = 0; ply < kPlyCap && !ended; ++ply) {
            const int side = s.sideToMove;
            const std::vector<Move> moves = allMoves(s.board, side);
            if (winner(s.board) != 0 || moves.empty()) {
                ended = true;
                break;
            }
            Move m = moves[random.below(static_cast<std::uint32_t>(moves.size()))];
            if (side == 2) {
                const SearchResult r = searchBestMove(s, search, nodesOnly(1500, 1, 4, true));
                if (!r.found) {
                    ended = true;  // side 2 has only forbidden moves: it loses
                    break;
                }
                m = Move::fromValue(r.move);
            }
            RuleEvent e;
            ASSERT_TRUE(applyMove(s, side, m, &e)) << "seed " << seed << " ply " << ply;
            int now = 0;
            for (std::uint8_t p : s.board) now += p != 0;
            ASSERT_LE(now, pieces);
            pieces = now;
            if (e.type != kNoEvent) {
                EXPECT_EQ(side, 1) << "the search broke a rule, seed " << seed;
                ended = true;
            }
        }
        EXPECT_TRUE(ended || winner(s.board) != 0) << "seed " << seed << " ran past " << kPlyCap << " plies";
    }
}

TEST(DouShouQiEngine, MirroredStateIsTheSameGameFromTheOtherSide) {
    State s;
    ASSERT_TRUE(applyMove(s, 1, Move::of(6, 0, 5, 0)));
    ASSERT_TRUE(applyMove(s, 2, Move::of(2, 6, 3, 6)));
    const State m = mirroredState(s);
    EXPECT_EQ(m.sideToMove, 2);
    EXPECT_EQ(m.board[cellIndex(3, 0)], pieceByte(2, kElephant));
    EXPECT_EQ(m.board[cellIndex(5, 6)], pieceByte(1, kElephant));
    ASSERT_EQ(m.history[2].size(), 1u);
    EXPECT_EQ(m.history[2][0].pieceId, pieceId(2, kElephant));
    EXPECT_EQ(m.history[2][0].toRow, 3);
    const State back = mirroredState(m);
    EXPECT_EQ(back.board, s.board);
    EXPECT_EQ(back.repetitionCounts, s.repetitionCounts);
    EXPECT_EQ(m.repetitionCounts.count(positionKey(m.board, 2)), 1u);
}

}  // namespace
}  // namespace doushouqi
