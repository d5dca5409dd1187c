// The computer seats of the property game: the buying thresholds, victim
// choice, item habits, determinism, and whole seeded games of four computer
// seats played through the headless driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "games/board/qiangshouqi/qiangshouqi_ai.h"
#include "games/board/qiangshouqi/qiangshouqi_board.h"

namespace {

using namespace qiangshouqi;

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
    int rounds = 0;
    int last = s.current;
    for (long step = 0; step < 400000; ++step) {
        if (s.over) return rounds;
        const int before = s.current;
        autoStep(s);
        for (int seat = 0; seat < kSeats; ++seat) {
            const auto k = static_cast<std::size_t>(seat);
            if (s.alive[k]) {
                EXPECT_GE(s.cash[k], 0) << "seed " << seed << " seat " << seat;
            }
        }
        for (int t = 0; t < kTileCount; ++t) {
            const auto k = static_cast<std::size_t>(t);
            EXPECT_TRUE(s.level[k] >= 0 && s.level[k] <= kMaxLevel);
            EXPECT_TRUE(s.owner[k] == -1 || (s.owner[k] >= 0 && s.owner[k] < kSeats && s.alive[static_cast<std::size_t>(s.owner[k])]));
        }
        EXPECT_LE(s.events.size(), static_cast<std::size_t>(kEventLimit));
        if (::testing::Test::HasFailure()) return -2;
        if (!s.over && s.current != before && s.current == firstAliveSeat(s) && last != s.current) {
            ++rounds;
        }
        last = s.current;
        if (rounds >= roundBudget) return -1;
    }
    return -1;
}

TEST(QiangShouQiAuto, SeededComputerGamesEndByBankruptcy) {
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
    EXPECT_GE(ended * 100, seeds * 95) << ended << " of " << seeds << " ended";
    std::printf("ended %d of %d, mean rounds %ld\n", ended, seeds, ended ? totalRounds / ended : 0);
}

}  // namespace
