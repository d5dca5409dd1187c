// The computer seats of the property game: the buying thresholds, victim
// choice, item habits, determinism, and whole seeded games of four computer
// seats played through the headless driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "games/board/qiangshouqi/qiangshouqi_ai.h"
#include "games/board/qiangshouqi/qiangshouqi_auto.h"
#include "games/board/qiangshouqi/qiangshouqi_board.h"

namespace qiangshouqi {
namespace {

// The function-local static loads the board once, on the first call. The reference it returns
// stays good for the whole run, which matters because a game state refers to its board by pointer.
// A failed load is reported in the test that makes that first call.
const Board& autoBoard() {
    static const Board board = [] {
        Board b;
        std::string error;
        EXPECT_TRUE(loadBoard(boardPath(), b, &error)) << error;
        return b;
    }();
    return board;
}

// Plays a seeded four-computer game; returns the rounds played (a round ends
// each time the turn comes back to the lowest living seat), or -1 when it did
// not end within `roundBudget`. Checks soundness between operations.
int playAuto(std::uint32_t seed, int roundBudget) {
    GameState s = newGame(autoBoard(), seed);
    RoundCounter counter;
    // The step cap is separate from the round budget: a game in which the turn never comes back to
    // the lowest living seat would count no rounds, and this still ends it with -1.
    for (long step = 0; step < 400000; ++step) {
        if (s.over) return counter.rounds;
        if (s.phase == kPhaseAct) {
            // Every answer is applied (the seat acts again) or ends the turn.
            const bool applied = applyAnswer(s, aiDecide(s));
            EXPECT_TRUE(applied ? s.phase == kPhaseAct : (s.phase == kPhaseRoll || s.over)) << "seed " << seed;
        } else {
            autoStep(s);
        }
        counter.observe(s);
        for (int seat = 0; seat < kSeats; ++seat) {
            const auto k = static_cast<std::size_t>(seat);
            if (s.alive[k]) {
                EXPECT_GE(s.cash[k], 0) << "seed " << seed << " seat " << seat;
            }
        }
        for (int t = 0; t < kTileCount; ++t) {
            const auto k = static_cast<std::size_t>(t);
            EXPECT_TRUE(s.level[k] >= 0 && s.level[k] <= kMaxLevel);
            // An owner must be a living seat, since bankruptcy hands a seat's tiles back with
            // owner -1.
            EXPECT_TRUE(s.owner[k] == -1 || (s.owner[k] >= 0 && s.owner[k] < kSeats && s.alive[static_cast<std::size_t>(s.owner[k])]));
        }
        EXPECT_LE(s.events.size(), static_cast<std::size_t>(kEventLimit));
        // -2 marks a broken check, as opposed to -1 for a game that ran too long. HasFailure
        // covers the whole current test, so the run stops at the first bad state and does not
        // repeat the failure for thousands of steps.
        if (::testing::Test::HasFailure()) return -2;
        if (counter.rounds >= roundBudget) return -1;
    }
    return -1;
}

TEST(QiangShouQiAuto, SeededComputerGamesEndByBankruptcy) {
    // The variable must be exactly "deep" to get 500 games; unset or any other value gives 50.
    const int seeds = std::getenv("ORINVALE_SOAK") && std::string(std::getenv("ORINVALE_SOAK")) == "deep" ? 500 : 50;
    int ended = 0;
    long totalRounds = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        const int rounds = playAuto(static_cast<std::uint32_t>(seed), 500);
        ASSERT_NE(rounds, -2);
        if (rounds >= 0) {
            ++ended;
            totalRounds += rounds;
        }
    }
    // Whole-number form of "at least 95 percent". With 50 seeds the right side is 4750, so 48
    // ended games pass (4800) and 47 fail (4700).
    EXPECT_GE(ended * 100, seeds * 95) << ended << " of " << seeds << " ended";
    std::printf("ended %d of %d, mean rounds %ld\n", ended, seeds, ended ? totalRounds / ended : 0);
}

TEST(QiangShouQiAuto, SameSeedSameGame) {
    GameState a = newGame(autoBoard(), 7), b = newGame(autoBoard(), 7);
    while (autoStep(a)) {
    }
    while (autoStep(b)) {
    }
    EXPECT_EQ(a.winner, b.winner);
    EXPECT_EQ(a.cash, b.cash);
    // Comparing the generator state as well shows up a game that made a different number of draws
    // yet happened to finish with the same money.
    EXPECT_EQ(a.rng, b.rng);
}

TEST(QiangShouQiAuto, RoundsEndWhenTheTurnReturnsToTheLowestLivingSeat) {
    GameState s = newGame(autoBoard(), 3);
    RoundCounter counter;
    // Seats 1, 2 and 3 count nothing, the change to seat 0 completes round one, and the last 1
    // merely starts the next round.
    for (int seat : {1, 2, 3, 0, 1}) {
        s.current = seat;
        counter.observe(s);
    }
    EXPECT_EQ(counter.rounds, 1);
    s.alive[0] = false;
    for (int seat : {2, 3, 1}) {
        s.current = seat;
        counter.observe(s);
    }
    EXPECT_EQ(counter.rounds, 2) << "seat 1 is now the lowest living seat";
}

TEST(QiangShouQiAuto, RushStepsAndGrid) {
    struct Case {
        const char* text;
        int steps;
    };
    // Absent, zero, negative and non-numeric text all give the default of 90; a number too big for
    // the range is held at 2000.
    for (const Case c : {Case{nullptr, 90}, Case{"0", 90}, Case{"-5", 90}, Case{"abc", 90}, Case{"250", 250},
                         Case{"2000", 2000}, Case{"999999999999", 2000}})
        EXPECT_EQ(rushFirstFrameSteps(c.text), c.steps) << (c.text ? c.text : "absent");
    struct Cell {
        int tile, row, col;
    };
    // The 40 tiles run round the edge of an 11 by 11 grid with the corners at 0, 10, 20 and 30.
    // Tile 15 is five steps on from the corner (10, 0), hence (5, 0), and tile 39 at (9, 10)
    // closes the ring next to tile 0.
    for (const Cell c : {Cell{0, 10, 10}, Cell{10, 10, 0}, Cell{15, 5, 0}, Cell{20, 0, 0}, Cell{30, 0, 10}, Cell{35, 5, 10},
                         Cell{39, 9, 10}}) {
        EXPECT_EQ(tileGrid(c.tile).row, c.row) << c.tile;
        EXPECT_EQ(tileGrid(c.tile).col, c.col) << c.tile;
    }
}

}  // namespace
}  // namespace qiangshouqi
