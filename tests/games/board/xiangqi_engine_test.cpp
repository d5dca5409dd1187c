// Xiangqi through the engine contract, beyond what EngineConformance plays:
// the refusals' reasons, the no-capture draw, a start position given as a
// FEN, and the computer playing red as well as black.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/board/xiangqi/xiangqi_engine.h"

namespace {

games::EngineOptions startingAt(const std::string& fen) {
    games::EngineOptions o;
    o.variant = fen;
    return o;
}

games::Move move(int ff, int fr, int tf, int tr) { return games::Move::of(0, {ff, fr, tf, tr}); }

TEST(XiangqiEngine, RefusalsSayWhyAndChangeNothing) {
    auto state = xiangqi::newXiangqiEngine(9, {});
    ASSERT_NE(state, nullptr);
    const std::string before = state->text();
    struct Case {
        games::Move move;
        const char* reason;
    };
    const Case cases[] = {
        {move(1, 7, 4, 7), "turn"},           // black's cannon while red moves
        {move(7, 2, 7, 7), "illegal"},        // a cannon capture with no screen
        {move(4, 4, 4, 5), "illegal"},        // an empty cell
        {move(7, 2, 9, 2), "illegal"},        // off the board
        {games::Move::of(0, {7, 2, 4}), "shape"},
        {games::Move::of(3, {7, 2, 4, 2}), "shape"},
        {games::Move::pass(), "shape"},
    };
    for (const Case& c : cases) {
        const games::ApplyResult r = state->apply(c.move);
        EXPECT_FALSE(r.ok) << c.move.text();
        EXPECT_EQ(r.reason, c.reason) << c.move.text();
        EXPECT_EQ(state->text(), before);
    }
    EXPECT_TRUE(state->apply(move(7, 2, 4, 2)).ok);
    EXPECT_EQ(state->currentSeat(), 1);
}

TEST(XiangqiEngine, TheComputerPlaysRedAsWellAsBlack) {
    // The built-in player searches for black; for red it searches the
    // mirrored board. Red takes a free rook one ply deep and mates two deep.
    auto capture = xiangqi::newXiangqiEngine(3, startingAt("4k4/9/9/9/R3r4/9/9/9/9/3K5"));
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->computerMove(1), move(0, 5, 4, 5));

    auto mate = xiangqi::newXiangqiEngine(3, startingAt("4k4/R8/6N2/9/4P4/9/9/9/9/4K4"));
    ASSERT_NE(mate, nullptr);
    const games::Move m = mate->computerMove(2);
    ASSERT_TRUE(mate->apply(m).ok) << m.text();
    EXPECT_TRUE(mate->over()) << m.text();
    const games::Outcome o = mate->outcome();
    EXPECT_EQ(o.winners, std::vector<int>{0});
    EXPECT_TRUE(o.playerWon);
    EXPECT_EQ(o.scores, (std::vector<long long>{1, 0}));
}

TEST(XiangqiEngine, AComputerPlayingBothSidesOnlyPlaysLegalMoves) {
    auto state = xiangqi::newXiangqiEngine(11, {});
    ASSERT_NE(state, nullptr);
    for (int ply = 0; ply < 80 && !state->over(); ++ply) {
        const games::Move m = state->computerMove(1);
        const std::vector<games::Move> legal = state->legalMoves();
        ASSERT_NE(std::find(legal.begin(), legal.end(), m), legal.end()) << ply << " " << m.text();
        ASSERT_TRUE(state->apply(m).ok);
        ASSERT_EQ(state->invariant(), "");
    }
}

TEST(XiangqiEngine, QuietPliesEndInADraw) {
    // Two lone kings: nothing can ever be captured.
    auto state = xiangqi::newXiangqiEngine(1, startingAt("3k5/9/9/9/9/9/9/9/9/5K3"));
    ASSERT_NE(state, nullptr);
    for (int ply = 0; ply < 120; ++ply) {
        ASSERT_FALSE(state->over()) << ply;
        ASSERT_TRUE(state->apply(state->legalMoves().front()).ok) << ply;
    }
    EXPECT_TRUE(state->over());
    EXPECT_EQ(state->currentSeat(), -1);
    EXPECT_TRUE(state->legalMoves().empty());
    EXPECT_EQ(state->apply(move(3, 9, 4, 9)).reason, "over");
    const games::Outcome o = state->outcome();
    EXPECT_TRUE(o.winners.empty());
    EXPECT_FALSE(o.playerWon);
    EXPECT_EQ(o.scores, (std::vector<long long>{0, 0}));
}

TEST(XiangqiEngine, StartPositionsMustBePlayable) {
    EXPECT_EQ(xiangqi::newXiangqiEngine(1, startingAt("4k4/9")), nullptr);                       // not a FEN
    EXPECT_EQ(xiangqi::newXiangqiEngine(1, startingAt("9/9/9/9/9/9/9/9/9/4K4")), nullptr);     // no black king
    EXPECT_EQ(xiangqi::newXiangqiEngine(1, startingAt("4k4/9/9/9/9/9/9/9/9/4R1K2")), nullptr);  // black left in check
    EXPECT_NE(xiangqi::newXiangqiEngine(1, startingAt("4k4/9/9/9/9/9/9/9/9/3K5 w - - 0 1")), nullptr);
}

}  // namespace
