// The board engines' shared pieces: the standing of a game one seat won, and
// the malformed moves every probe list ends with.
#include <gtest/gtest.h>

#include <vector>

#include "games/board/board_engine_kit.h"

namespace {

TEST(BoardWinnerOutcome, OnePointToTheWinnerAndNoneWithoutOne) {
    // A winner of -1 stands for none: the scores stay 0 and the winners list is empty. playerWon
    // holds for seat 0 alone, so a win by seat 1 or 4 leaves it false.
    struct Case {
        int seats, winner;
        std::vector<long long> scores;
        std::vector<int> winners;
        bool playerWon;
    };
    const Case cases[] = {
        {2, -1, {0, 0}, {}, false},
        {2, 0, {1, 0}, {0}, true},
        {2, 1, {0, 1}, {1}, false},
        {6, 4, {0, 0, 0, 0, 1, 0}, {4}, false},
    };
    for (const Case& c : cases) {
        const games::Outcome o = board::winnerOutcome(c.seats, c.winner);
        EXPECT_EQ(o.scores, c.scores) << c.seats << " seats, winner " << c.winner;
        EXPECT_EQ(o.winners, c.winners) << c.seats << " seats, winner " << c.winner;
        EXPECT_EQ(o.playerWon, c.playerWon) << c.seats << " seats, winner " << c.winner;
    }
}

TEST(BoardProbeDraws, MalformedStepsLeaveTheBoardOrTheShape) {
    for (std::uint32_t salt : {0u, 7u, 123456u}) {
        board::ProbeDraws draw(salt);
        std::vector<games::Move> out;
        // The arguments give kinds 3 and 4 and a board of 90 cells. Valid cells run from 0 to 89,
        // so 90 and -1 are the nearest misses at either end. The order and shape of the five moves
        // must hold for each salt.
        draw.addMalformedSteps(out, 3, 4, 90);
        ASSERT_EQ(out.size(), 5u);
        EXPECT_EQ(out[0].kind, 3);
        ASSERT_EQ(out[0].values.size(), 2u);
        EXPECT_EQ(out[0].values[1], 90) << "a target one past the last cell";
        EXPECT_EQ(out[1].values[0], -1) << "a source before the first cell";
        EXPECT_EQ(out[2].values.size(), 1u) << "a value short";
        EXPECT_EQ(out[3].kind, 4);
        EXPECT_TRUE(out[4].isPass());
        for (const games::Move& m : out)
            for (int v : m.values) EXPECT_TRUE(v >= -1 && v <= 90);
    }
}

}  // namespace
