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

// Black's choices one and two plies deep on positions from seeded random
// play, with the seed as the tie value and with 0, and the number of black
// moves. Pinned from the plain generator, so that a faster one is seen to
// leave the lists and the choices exactly as they were.
TEST(XiangqiAi, ChoicesOnFixedPositionsArePinned) {
    struct Case {
        const char* fen;
        std::uint32_t random;
        const char* chosen[4];  // depth 1 with `random`, with 0; depth 2 likewise
        std::size_t moves;
    };
    const Case cases[] = {
        {"rnbakabnr/9/6c2/p1p1p1p1p/8P/P6c1/2P1P1P2/NC4C2/9/R1BAKABNR", 1, {"i6i5", "i6i5", "i6i5", "i6i5"}, 43},
        {"rn1akabnr/9/b3c4/2p1p1p1p/p8/C8/P1P1P1P1P/BC5c1/R7R/1N1AKABN1", 2, {"a5a4", "a5a4", "a5a4", "a5a4"}, 41},
        {"rnbakabnr/7C1/9/pcp3p1p/4p4/4Pc3/P1P3P1P/1C1AB3R/9/RN2KABN1", 3, {"b6b0", "b6b0", "b6b0", "b6b0"}, 33},
        {"rnbaka2r/9/b1c5n/p3p1C1p/1Rp4C1/4P4/P1P3P1P/8R/9/2BAKABN1", 4, {"i7g6", "i7g6", "i7g6", "i7g6"}, 24},
        {"r1bakabnr/7c1/4c4/p1p1p1p1p/P8/1C4P2/2P1P3P/9/3C5/RNBAKABNR", 5, {"a6a5", "a6a5", "a6a5", "a6a5"}, 39},
        {"rnb1kabnr/4a4/9/p1p5C/4p3p/Pc4c1P/2P1P1P2/2C6/4K3R/RNBA1ABN1", 6, {"i9i6", "i9i6", "g4g0", "g4g0"}, 44},
        {"1nbakabnr/6r2/9/p1p1p1p2/8p/c8/PNP1P1PcP/3AB2C1/5C2R/4KABNR", 7, {"h3h0", "h3h0", "h3e3", "h3e3"}, 44},
        {"1nbk1a2r/4a4/r1c1b4/p1p1p1p1p/6C1P/9/P1P1P1PC1/9/R3c4/1NBAKABNR", 8, {"g6g5", "g6g5", "g6g5", "g6g5"}, 31},
        {"rnbak1bnr/4a4/9/p1p1p1p1p/7C1/P5PN1/2P1PC2P/4B2cR/1c2A4/RN1AK1B2", 9, {"h2h5", "h2h5", "h2h5", "h2h5"}, 37},
        {"1nba1ab1r/4k4/rc1c2n2/C5p1p/2p1p1P2/8P/P1P1P4/BC1A5/5K2R/RN3ABN1", 10, {"a7a6", "a7a6", "a7a6", "a7a6"}, 35},
        {"3akabnr/r1c6/n8/p2Cp1pc1/2b5p/9/P1P1P1P1P/B1R3N2/2C6/RN1AKAB2", 11, {"c8c3", "c8c3", "a7c6", "g9e7"}, 37},
        {"1nba1k2r/4an3/8b/r1p1p4/p2C2p1p/c5P1P/C1P1P4/B7B/4A4/RN1AK2NR", 12, {"a4a2", "a4a2", "g5g4", "i5i4"}, 29},
        {"1nbak2n1/4a3r/3c4b/r1p1N1p1p/p6c1/P1C3BCP/2P1P1P2/2N6/8R/R2AKAB2", 13, {"a5a4", "a5a4", "h5e5", "h5e5"}, 47},
        {"2bak1bn1/r3a4/8r/p1p3cCp/4p1p2/1C4c2/P1P1P1P1P/4B4/4A3N/RN2KAB1R", 14, {"g4g0", "g4g0", "g4d4", "g4f4"}, 39},
        {"1n1akabn1/9/rc7/pC2p1p2/2p3b2/2P3P2/P3P1N2/2N2Ac1r/8R/R1BA1KB2", 16, {"i2i1", "i2i1", "i2i1", "i2i1"}, 37},
    };
    for (const Case& c : cases) {
        const Board b = blackToMove(c.fen);
        EXPECT_EQ(b.legalMoves().size(), c.moves) << c.fen;
        for (int depth : {1, 2}) {
            const std::size_t at = static_cast<std::size_t>(2 * (depth - 1));
            EXPECT_EQ(b.chooseAiMove(depth, c.random), xiangqiMove(c.chosen[at])) << c.fen << " depth " << depth;
            EXPECT_EQ(b.chooseAiMove(depth, 0), xiangqiMove(c.chosen[at + 1])) << c.fen << " depth " << depth;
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
