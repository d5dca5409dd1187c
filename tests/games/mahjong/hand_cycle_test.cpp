// The dice roll, the deal animation and the stall guard.
#include <gtest/gtest.h>

#include "games/mahjong/common/hand_cycle.h"

namespace {

TEST(MahjongHandCycle, DiceThenDealThenPlay) {
    mahjong::Mulberry32 rng(42);
    mahjong::DealAnimation deal;
    std::uint32_t now = 0xFFFFFF00u;  // the tick wraps during the animation
    mahjong::startDealAnimation(deal, rng, now);
    EXPECT_EQ(deal.phase, mahjong::kCyclePhaseDice);
    const std::array<int, 4> sizes{13, 14, 13, 13};  // seat 1 deals
    // Nothing happens before the tick.
    EXPECT_FALSE(mahjong::stepDealAnimation(deal, rng, 1, sizes, now + 79));
    EXPECT_EQ(deal.rollCount, 0);
    int rolls = 0;
    while (deal.phase == mahjong::kCyclePhaseDice) {
        now += mahjong::kDiceRollMs;
        mahjong::stepDealAnimation(deal, rng, 1, sizes, now);
        for (int d : deal.shownDice) {
            EXPECT_GE(d, 1);
            EXPECT_LE(d, 6);
        }
        ASSERT_LT(++rolls, 20);
    }
    EXPECT_EQ(deal.rollCount, mahjong::kDiceRolls);
    // Expected counts after each deal step for the dealer and another seat.
    const int dealerAfter[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14};
    const int otherAfter[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12, 13};
    for (int step = 0; step < mahjong::kDealSteps; ++step) {
        now += mahjong::kDealStepMs;
        const bool play = mahjong::stepDealAnimation(deal, rng, 1, sizes, now);
        EXPECT_EQ(play, step == mahjong::kDealSteps - 1);
        EXPECT_EQ(deal.dealt[1], dealerAfter[step]) << "step " << step + 1;
        EXPECT_EQ(deal.dealt[0], otherAfter[step]) << "step " << step + 1;
    }
    EXPECT_EQ(deal.phase, mahjong::kCyclePhasePlay);
    EXPECT_EQ(deal.nextTick, now + mahjong::kFirstMoveMs);
    // Short hands cap the counts.
    mahjong::startDealAnimation(deal, rng, 0);
    deal.phase = mahjong::kCyclePhaseDeal;
    const std::array<int, 4> small{2, 2, 2, 2};
    for (int step = 1; step <= 3; ++step) mahjong::stepDealAnimation(deal, rng, 0, small, step * 1000u);
    EXPECT_EQ(deal.dealt, small);
}

TEST(MahjongHandCycle, StallGuardFiresOnlyAfterItsLimitOfIdleSteps) {
    mahjong::StallGuard guard(3);
    EXPECT_FALSE(guard.stalled("a"));
    EXPECT_FALSE(guard.stalled("a"));
    EXPECT_FALSE(guard.stalled("a"));
    EXPECT_FALSE(guard.stalled("b"));  // progress resets the count
    EXPECT_FALSE(guard.stalled("b"));
    EXPECT_FALSE(guard.stalled("b"));
    EXPECT_TRUE(guard.stalled("b"));
}

}  // namespace
