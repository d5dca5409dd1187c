// The engine's search: legal answers for the side to move across many
// positions, its move generator against the board's rules, mates kept by its
// choice in the puzzle rows, and games against the built-in player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "games/board/xiangqi/xiangqi_board.h"
#include "games/board/xiangqi/xiangqi_puzzles.h"
#include "games/board/xiangqi/xiangqi_search.h"

namespace {

const char* const kCheckmates = OV_SOURCE_DIR "/data/minigame/cbl_checkmate_puzzles.tsv";
const char* const kSolvable = OV_SOURCE_DIR "/data/minigame/solvable_moves.tsv";

bool deepSoak() {
    const char* v = std::getenv("ORINVALE_SOAK");
    return v && std::string(v) == "deep";
}

xiangqi::Move unpack(xiangqi::PackedMove m) {
    xiangqi::Move out;
    EXPECT_TRUE(xiangqi::parseMoveText(xiangqi::packedMoveText(m), out));
    return out;
}

// Seeded positions: random playouts from the start, and every puzzle with
// either side to move.
std::vector<xiangqi::Board> samplePositions() {
    std::vector<xiangqi::Board> out;
    std::mt19937 rng(45);
    while (out.size() < 300) {
        xiangqi::Board b;
        const int plies = static_cast<int>(rng() % 80);
        for (int i = 0; i < plies && b.status < xiangqi::kCheckmated; ++i) {
            const std::vector<xiangqi::Move> moves = b.legalMoves();
            const xiangqi::Move m = moves[rng() % moves.size()];
            b.applyMove(m.from, m.to);
        }
        out.push_back(b);
    }
    for (const char* path : {kCheckmates, kSolvable})
        for (const xiangqi::PuzzleRecord& r : xiangqi::loadPuzzleTsv(path, nullptr)) {
            xiangqi::Board b;
            b.loadFen(r.fen);
            out.push_back(b);
            b.sideToMove = xiangqi::kBlack;
            if (!xiangqi::isInCheck(b, xiangqi::kRed)) {
                b.updateStatus();
                out.push_back(b);
            }
        }
    return out;
}

TEST(XiangqiSearch, AnswersALegalMoveOfTheSideToMove) {
    xiangqi::Searcher searcher;
    searcher.setHashMb(4);
    int positions = 0;
    for (xiangqi::Board& b : samplePositions()) {
        xiangqi::EnginePosition p;
        p.fromBoard(b);
        // The generator agrees with the board's rules move for move.
        xiangqi::PackedMove moves[128];
        const int n = p.legalMoves(moves);
        ASSERT_EQ(static_cast<std::size_t>(n), b.legalMoves().size()) << b.toFen();
        const xiangqi::SearchResult r = searcher.search(p, {3, 0}, nullptr);
        if (n == 0) {
            EXPECT_EQ(r.best, 0) << b.toFen();
            continue;
        }
        ++positions;
        const xiangqi::Move m = unpack(r.best);
        EXPECT_TRUE(b.tryMove(m.from, m.to)) << b.toFen() << " " << xiangqi::packedMoveText(r.best);
    }
    EXPECT_GE(positions, 300);
}

TEST(XiangqiSearch, KeepsThePuzzleMatesOnCourse) {
    xiangqi::Searcher searcher;
    searcher.setHashMb(8);
    for (const char* path : {kCheckmates, kSolvable})
        for (const xiangqi::PuzzleRecord& r : xiangqi::loadPuzzleTsv(path, nullptr)) {
            if (r.turns > 3) continue;
            SCOPED_TRACE(r.fen);
            xiangqi::EnginePosition p;
            ASSERT_TRUE(p.loadFen(r.fen));
            searcher.clearHash();
            const xiangqi::SearchResult res = searcher.search(p, {2 * r.turns + 1, 0}, nullptr);
            ASSERT_NE(res.best, 0);
            EXPECT_GT(res.score, xiangqi::kMateBound);
            p.make(res.best);
            xiangqi::PackedMove replies[128];
            const int n = p.legalMoves(replies);
            for (int i = 0; i < n; ++i) {
                xiangqi::EnginePosition q = p;
                q.make(replies[i]);
                EXPECT_TRUE(xiangqi::provesMate(q, r.turns - 1, r.turns)) << xiangqi::packedMoveText(res.best);
            }
        }
}

TEST(XiangqiSearch, SolvesTheShortPuzzlesAgainstTheLongestDefence) {
    // The engine plays red from every row of up to five moves (up to three
    // by default, all with ORINVALE_SOAK=deep); black answers with the reply
    // that puts the mate off longest. Red must mate within the row's moves.
    const int maxTurns = deepSoak() ? 5 : 3;
    xiangqi::Searcher searcher;
    searcher.setHashMb(8);
    for (const char* path : {kCheckmates, kSolvable})
        for (const xiangqi::PuzzleRecord& r : xiangqi::loadPuzzleTsv(path, nullptr)) {
            if (r.turns > maxTurns) continue;
            SCOPED_TRACE(r.fen);
            xiangqi::EnginePosition p;
            ASSERT_TRUE(p.loadFen(r.fen));
            bool mated = false;
            for (int move = 0; move < r.turns && !mated; ++move) {
                const int left = r.turns - move;
                searcher.clearHash();
                const xiangqi::SearchResult res = searcher.search(p, {2 * left + 1, 0}, nullptr);
                ASSERT_NE(res.best, 0);
                p.make(res.best);
                xiangqi::PackedMove replies[128];
                const int n = p.legalMoves(replies);
                if (n == 0) {
                    mated = true;
                    break;
                }
                int longest = -1;
                xiangqi::PackedMove defence = 0;
                for (int i = 0; i < n; ++i) {
                    xiangqi::EnginePosition q = p;
                    q.make(replies[i]);
                    const int m = xiangqi::shortestMate(q, left - 1, left - 1);
                    if (m == 0) {
                        longest = 1000;  // escapes the mate within the moves left
                        defence = replies[i];
                        break;
                    }
                    if (m > longest) {
                        longest = m;
                        defence = replies[i];
                    }
                }
                ASSERT_LT(longest, 1000) << "after " << xiangqi::packedMoveText(res.best);
                p.make(defence);
            }
            EXPECT_TRUE(mated);
        }
}

// Red's moves in the shortest mate against the longest defence from a
// position with black to move (full width); 0 when there is none within `max`.
int longestDefence(const xiangqi::EnginePosition& p, int max) {
    xiangqi::PackedMove replies[128];
    const int n = p.legalMoves(replies);
    int longest = 0;
    for (int i = 0; i < n; ++i) {
        xiangqi::EnginePosition q = p;
        q.make(replies[i]);
        const int m = xiangqi::shortestMate(q, max, max);
        if (m == 0) return 0;
        longest = std::max(longest, m);
    }
    return longest;
}

// Records the score of every completed iteration.
struct IterationLog final : xiangqi::SearchHost {
    std::vector<int> scores;  // by depth - 1
    bool shouldStop(std::uint64_t) override { return false; }
    void iterationDone(int, int score, std::uint64_t, const std::string&) override { scores.push_back(score); }
};

TEST(XiangqiSearch, AProvenMateEndsTheDeepeningAtItsTrueLength) {
    // Without a depth limit the search stops at the first iteration whose
    // mate no deeper one can shorten (its depth at least the mate's plies
    // less two: every shorter line has been searched), and that score is the
    // true distance: for the winner (red in each row of two or three moves)
    // and for the loser (black after red's first recorded move).
    xiangqi::Searcher searcher;
    searcher.setHashMb(8);
    int searched = 0, beforeTheMatesLength = 0;
    for (const xiangqi::PuzzleRecord& r : xiangqi::loadPuzzleTsv(kCheckmates, nullptr)) {
        if (r.turns < 2 || r.turns > 3 || r.recordedMoves.empty()) continue;
        xiangqi::EnginePosition red;
        ASSERT_TRUE(red.loadFen(r.fen));
        xiangqi::EnginePosition black = red;
        const xiangqi::RecordedMove& first = r.recordedMoves.front();
        black.make(static_cast<xiangqi::PackedMove>(xiangqi::squareOf(first.fromFile, first.fromRank) |
                                                    (xiangqi::squareOf(first.toFile, first.toRank) << 8)));
        const int defence = longestDefence(black, r.turns - 1);
        ASSERT_GT(defence, 0) << r.fen;
        struct Side {
            const xiangqi::EnginePosition& position;
            int plies;  // to the mate, under best play
            int sign;   // +1 mating, -1 being mated
        };
        for (const Side& side : {Side{red, 2 * r.turns - 1, 1}, Side{black, 2 * defence, -1}}) {
            SCOPED_TRACE(side.position.toBoard().toFen());
            searcher.clearHash();
            IterationLog log;
            const xiangqi::SearchResult res = searcher.search(side.position, {xiangqi::kMaxSearchPly, 0}, &log);
            EXPECT_EQ(res.score, side.sign * (xiangqi::kMateScore - side.plies));
            ASSERT_EQ(log.scores.size(), static_cast<std::size_t>(res.depth));
            for (int depth = 1; depth <= res.depth; ++depth) {
                const int score = log.scores[static_cast<std::size_t>(depth - 1)];
                const bool final = std::abs(score) > xiangqi::kMateBound &&
                                   xiangqi::kMateScore - std::abs(score) - 2 <= depth;
                EXPECT_EQ(final, depth == res.depth) << "depth " << depth << " score " << score;
            }
            beforeTheMatesLength += res.depth < side.plies;
            ++searched;
        }
    }
    EXPECT_GE(searched, 10);
    EXPECT_GT(beforeTheMatesLength, 0);
}

TEST(XiangqiSearch, AProvenLossUnderADepthLimitAnswersAtOnce) {
    // Black, mated in seven moves whatever it plays, is asked for depth 10 as
    // the puzzle screen asks: no iteration up to 10 can settle a mate of 14
    // plies, so the search answers with the first iteration that proves the
    // loss instead of running on to the limit.
    const char* const fens[] = {
        "9/9/b2k1aC2/9/1R7/9/8R/4r4/9/5K3 b - - 0 1",
        "3a5/3k5/3n1N3/7c1/9/2n1N2R1/4R4/9/4K4/9 b - - 0 1",
    };
    xiangqi::Searcher searcher;
    searcher.setHashMb(8);
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        xiangqi::EnginePosition p;
        ASSERT_TRUE(p.loadFen(fen));
        searcher.clearHash();
        IterationLog log;
        const xiangqi::SearchResult res = searcher.search(p, {10, 0}, &log);
        EXPECT_LT(res.score, -xiangqi::kMateBound);
        EXPECT_LT(res.depth, 10);
        ASSERT_EQ(log.scores.size(), static_cast<std::size_t>(res.depth));
        for (std::size_t i = 0; i + 1 < log.scores.size(); ++i) EXPECT_GE(log.scores[i], -xiangqi::kMateBound) << i + 1;
        EXPECT_TRUE(p.isLegal(res.best)) << xiangqi::packedMoveText(res.best);
        // The loss is real: red mates within the moves the score gives
        // whatever black answers (proven with red's first two moves chosen
        // among all its moves, the later ones among checks).
        const int redMoves = (xiangqi::kMateScore + res.score) / 2;
        xiangqi::EnginePosition after = p;
        after.make(res.best);
        EXPECT_TRUE(xiangqi::provesMate(after, redMoves, 2));
    }
}

TEST(XiangqiSearch, CheckExtensionsStayBounded) {
    // A mate in nine moves, all checks: the depth-10 search finds it within a
    // node budget (with unbounded check extensions it took 28 million nodes)
    // and answers once it has (no iteration up to 10 could find a shorter one
    // for certain).
    xiangqi::EnginePosition p;
    ASSERT_TRUE(p.loadFen("9/9/4k3b/9/9/1N1p1N3/4C4/9/8r/4K4 w - - 0 1"));
    xiangqi::Searcher searcher;
    searcher.setHashMb(25);
    constexpr std::uint64_t kBudget = 3000000;
    const xiangqi::SearchResult res = searcher.search(p, {10, kBudget}, nullptr);
    EXPECT_LT(res.nodes, kBudget);
    EXPECT_LE(res.depth, 10);
    EXPECT_GT(res.score, xiangqi::kMateBound);
    // The mate is real: red mates within the moves the score gives, checking
    // all the way.
    EXPECT_TRUE(xiangqi::provesMate(p, (xiangqi::kMateScore - res.score + 1) / 2, 0));
}

TEST(XiangqiSearch, RepetitionsScoreAsDraws) {
    // Red, a rook against two rooks and mated next move, checks from a8 and
    // a9 for ever: the black king can only step between e8 and e9 (its
    // elephant on e7 hides the kings from each other and may not move).
    xiangqi::EnginePosition p;
    ASSERT_TRUE(p.loadFen("9/4k4/4b4/9/9/9/9/8r/7r1/R3K4 w - - 0 1"));
    xiangqi::Searcher searcher;
    searcher.setHashMb(8);
    const xiangqi::SearchResult perpetual = searcher.search(p, {8, 0}, nullptr);
    EXPECT_EQ(xiangqi::packedMoveText(perpetual.best), "a0a8");
    EXPECT_EQ(perpetual.score, xiangqi::kDrawScore);

    // The game's earlier positions count: red, a rook up, will not play the
    // move it prefers when that brings back a position of the game.
    xiangqi::EnginePosition ahead;
    ASSERT_TRUE(ahead.loadFen("4k4/9/9/9/9/9/9/9/9/R2K5 w - - 0 1"));
    searcher.clearHash();
    const xiangqi::SearchResult free = searcher.search(ahead, {2, 0}, nullptr);
    ASSERT_NE(free.best, 0);
    xiangqi::EnginePosition after = ahead;
    after.make(free.best);
    // Two positions of the game lie between the root and the repeated one.
    const std::uint64_t earlier[] = {after.key, after.key ^ 1, after.key ^ 2};
    searcher.clearHash();
    const xiangqi::SearchResult avoided = searcher.search(ahead, {2, 0}, nullptr, earlier);
    EXPECT_NE(avoided.best, free.best);
    EXPECT_GT(avoided.score, xiangqi::kDrawScore);
}

TEST(XiangqiSearch, BeatsTheBuiltInPlayer) {
    // Engine red at depth 6 against the built-in player (black, depth 2),
    // two random plies each first; 120 plies without a capture draw.
    const int games = deepSoak() ? 20 : 2;
    xiangqi::Searcher searcher;
    searcher.setHashMb(16);
    int wins = 0, losses = 0;
    for (int g = 0; g < games; ++g) {
        std::mt19937 rng(1000 + g);
        xiangqi::Board b;
        for (int i = 0; i < 4; ++i) {
            const std::vector<xiangqi::Move> moves = b.legalMoves();
            const xiangqi::Move m = moves[rng() % moves.size()];
            b.applyMove(m.from, m.to);
        }
        while (b.status < xiangqi::kCheckmated && xiangqi::pliesSinceCapture(b) < xiangqi::kNoCaptureDrawPlies) {
            xiangqi::Move m;
            if (b.sideToMove == xiangqi::kRed) {
                xiangqi::EnginePosition p;
                p.fromBoard(b);
                m = unpack(searcher.search(p, {6, 0}, nullptr).best);
            } else {
                m = b.chooseAiMove(2, static_cast<std::uint32_t>(rng()));
            }
            ASSERT_TRUE(b.tryMove(m.from, m.to));
        }
        if (b.status >= xiangqi::kCheckmated) (b.sideToMove == xiangqi::kBlack ? wins : losses)++;
    }
    EXPECT_EQ(losses, 0);
    EXPECT_GE(wins * 10, games * 9);
}

}  // namespace
