// The shared guards of a win's settlement: which seats a win may name, and
// the invariants of a hand with one winner at most.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/common/seat_win.h"

namespace mahjong::seat_win_test {

TEST(MahjongSeatWin, SeatsAWinMayName) {
    struct Case {
        int winner, from;
        bool selfDrawn, fits;
    };
    const Case cases[] = {
        {0, 2, false, true},   // a discard from another seat
        {3, 0, false, true},
        {1, 1, false, false},  // a discard the winner made itself
        {1, -1, false, false}, // nobody to pay
        {1, 4, false, false},
        {2, -1, true, true},   // a self-draw names no payer
        {2, 2, true, true},
        {-1, 0, false, false}, // no winner at the table
        {4, -1, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(winSeatsFit(c.winner, c.from, c.selfDrawn), c.fits)
            << c.winner << " from " << c.from << (c.selfDrawn ? " self-drawn" : "");
}

TEST(MahjongSeatWin, OneWinnerAHandAndBalancedPayments) {
    struct Record {
        std::array<int, kSeats> delta{};
    };
    struct Hand {
        bool handOver = false;
        HandResult lastResult;
    };
    Hand running;
    Hand washout;
    washout.handOver = true;
    washout.lastResult.washout = true;
    Hand won;
    won.handOver = true;
    const std::vector<Record> none;
    const std::vector<Record> one{Record{{24, -8, -8, -8}}};
    const std::vector<Record> two{Record{}, Record{}};
    EXPECT_EQ(oneWinnerInvariant(running, none), "");
    EXPECT_EQ(oneWinnerInvariant(washout, none), "");
    EXPECT_EQ(oneWinnerInvariant(won, one), "");
    EXPECT_EQ(oneWinnerInvariant(won, none), "winner record and washout disagree");
    EXPECT_EQ(oneWinnerInvariant(washout, one), "winner record and washout disagree");
    EXPECT_EQ(oneWinnerInvariant(won, two), "more than one winner");
    EXPECT_TRUE(balanced(one.front().delta));
    EXPECT_FALSE(balanced(std::array<int, kSeats>{24, -8, -8, -7}));
}

}  // namespace mahjong::seat_win_test
