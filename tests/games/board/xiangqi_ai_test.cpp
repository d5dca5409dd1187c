// The built-in xiangqi player: its evaluation, its tie-break, mate scores,
// and games against random legal moves in which it only ever plays legal
// moves.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "games/board/xiangqi/xiangqi_board.h"
#include "support/xiangqi_boards.h"

namespace {

using xiangqi::Board;
using testutil::xiangqiMove;
using xiangqi::Move;

// The position with black to move.
Board blackToMove(const std::string& fen) {
    Board b = testutil::xiangqiBoard(fen);
    b.sideToMove = xiangqi::kBlack;
    b.updateStatus();
    return b;
}

TEST(XiangqiAi, EvaluationCountsMaterialPawnsAcrossTheRiverAndTheCentre) {
    Board b;
    EXPECT_EQ(xiangqi::evaluate(b.cells), 0);
    ASSERT_TRUE(b.tryMove(xiangqiMove("h2e2").from, xiangqiMove("h2e2").to));
    EXPECT_EQ(xiangqi::evaluate(b.cells), 6);  // the cannon's file bonus goes from 2 to 8

    struct Case {
        const char* fen;
        int score;
    };
    const Case cases[] = {
        {"4k4/9/9/9/9/9/9/9/9/4K4", 0},                 // kings alone, both central
        {"4k4/9/9/9/9/P8/9/9/9/4K4", 100},               // red pawn on a4, not across
        {"4k4/9/9/9/P8/9/9/9/9/4K4", 140},               // on a5, across the river
        {"4k4/9/9/9/9/8p/9/9/9/4K4", -140},              // black pawn on i4, across
        {"3k5/9/9/9/9/9/9/9/9/4K4", 2},                  // black king on d: 6 against 8
        {"4k4/9/9/9/9/9/9/9/9/R3K4", 900},               // a rook on file a
        {"4k4/9/9/9/9/9/9/9/9/3RK4", 906},               // a rook on file d
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xiangqi::evaluate(testutil::xiangqiBoard(c.fen).cells), c.score) << c.fen;
    }
}

TEST(XiangqiAi, TiesAreBrokenByTheRandomValue) {
    // Black's pawns may each step forward without changing the score; the
    // horse's moves leave the centre file and score worse for black.
    struct Case {
        const char* fen;
        std::uint32_t random;
        const char* chosen;
    };
    const char* two = "3aka3/4n4/9/p1p6/9/9/9/9/9/3K5";
    const char* three = "3aka3/4n4/9/p1p3p2/9/9/9/9/9/3K5";
    const Case cases[] = {
        {two, 0, "c6c5"},   {two, 1, "c6c5"},   {two, 2, "a6a5"},
        {three, 0, "g6g5"}, {three, 1, "a6a5"},
    };
    for (const Case& c : cases) {
        const Board b = blackToMove(c.fen);
        for (int depth : {0, 1}) {  // depth 0 and 1 both evaluate the root's children
            EXPECT_EQ(b.chooseAiMove(depth, c.random), xiangqiMove(c.chosen)) << c.fen << " random " << c.random;
        }
    }
}

TEST(XiangqiAi, AMateAtDepthTwoBeatsAnyMaterialGain) {
    // Black's pawn e2-e1 mates (the king's neighbours are its own horses and
    // the rook on e5 guards e1); taking the red rook on a5 instead wins 900.
    const Board b = blackToMove("3k5/9/9/9/R3r4/9/9/4p4/9/3NKN3");
    const Move mate = xiangqiMove("e2e1");
    Board child = b;
    xiangqi::applyMoveQuick(child, mate.from, mate.to);
    EXPECT_EQ(xiangqi::searchAlphaBeta(child, 1, -200000, 200000), -99999);
    Board capture = b;
    xiangqi::applyMoveQuick(capture, xiangqiMove("e5a5").from, xiangqiMove("e5a5").to);
    EXPECT_GT(xiangqi::searchAlphaBeta(capture, 1, -200000, 200000), -99999);
    for (std::uint32_t random : {0u, 1u, 777u}) EXPECT_EQ(b.chooseAiMove(2, random), mate) << random;
    // One ply deep the mate is not seen: the rook is taken.
    EXPECT_EQ(b.chooseAiMove(1, 0), xiangqiMove("e5a5"));
}

TEST(XiangqiAi, NoLegalMoveGivesTheAbsentMove) {
    // Black's lone king is checked along rank 9 and rank 8 is held.
    const Board b = blackToMove("R3k4/1R7/9/9/9/9/9/9/9/3K5");
    ASSERT_TRUE(b.legalMoves().empty());
    EXPECT_EQ(b.chooseAiMove(2, 5), Move::none());
    // The mate scores for red when found below the root.
    Board searched = b;
    EXPECT_EQ(xiangqi::searchAlphaBeta(searched, 1, -200000, 200000), 99999);
}

// The built-in player (black) against random legal red moves: every answer is
// a move tryMove accepts, the same inputs give the same answer, and every game
// ends or reaches the ply cap.
TEST(XiangqiAi, PlaysOnlyLegalMovesAgainstRandomPlay) {
    struct Game {
        std::uint32_t seed;
        int depth;
        int plyCap;
    };
    const Game games[] = {{1, 1, 300}, {2, 1, 300}, {3, 1, 300}, {4, 2, 60}, {5, 2, 60}};
    int ended = 0;
    for (const Game& g : games) {
        std::mt19937 rng(g.seed);
        Board b;
        int ply = 0;
        for (; ply < g.plyCap && b.status < xiangqi::kCheckmated; ++ply) {
            const std::vector<Move> moves = b.legalMoves();
            ASSERT_FALSE(moves.empty());
            if (b.sideToMove == xiangqi::kRed) {
                const Move m = moves[rng() % moves.size()];
                ASSERT_TRUE(b.tryMove(m.from, m.to));
                continue;
            }
            const std::uint32_t random = rng() % 1000000000u;
            const Move m = b.chooseAiMove(g.depth, random);
            ASSERT_EQ(b.chooseAiMove(g.depth, random), m);
            ASSERT_TRUE(b.tryMove(m.from, m.to)) << "seed " << g.seed << " ply " << ply << " " << b.toFen();
        }
        EXPECT_TRUE(b.status >= xiangqi::kCheckmated || ply == g.plyCap);
        if (b.status >= xiangqi::kCheckmated) ++ended;
    }
    // Random red loses to a player that sees captures.
    EXPECT_GT(ended, 0);
}

}  // namespace
