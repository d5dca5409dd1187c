// The session between hands: dealer, wind, round, seeds and the goal.
#include <gtest/gtest.h>

#include "games/mahjong/common/mahjong_session.h"
#include "games/mahjong/gb/gb_rules.h"

namespace {

// Both calls in playHand get this pair, so who deals next and when the wind turns are decided by
// the gb functions.
const mahjong::SessionRules kRules{&mahjong::gb::nextDealer, &mahjong::gb::nextPrevailingWind};

// Ends the current hand (winner -1 = washout) and moves on.
void playHand(mahjong::MahjongSession& s, int winner) {
    // advanceSession is given no winner, so the result has to be recorded in the session first. A
    // winner of -1 also sets the washout flag, through winner < 0.
    mahjong::recordHandEnd(s, kRules, s.scores, winner, winner < 0);
    mahjong::advanceSession(s, kRules);
}

TEST(MahjongSession, WindTurnsOnceWhenTheDealComesBackToTheFirstDealer) {
    mahjong::MahjongSession s = mahjong::newSession(7, 0);
    // The deal passes every hand: rounds 2, 3, 4 stay east, 5 turns south.
    const int expected[] = {mahjong::kEast, mahjong::kEast, mahjong::kEast, mahjong::kEast + 1,
                            mahjong::kEast + 1, mahjong::kEast + 1, mahjong::kEast + 1, mahjong::kEast + 2};
    // After the fourth washout the dealer is 4 % 4 = 0 again and the wind turns; after the eighth,
    // in round 9, it turns a second time.
    for (int hand = 0; hand < 8; ++hand) {
        playHand(s, -1);
        EXPECT_EQ(s.roundNumber, hand + 2);
        EXPECT_EQ(s.dealer, (hand + 1) % 4);
        EXPECT_EQ(s.prevailingWind, expected[hand]) << "round " << s.roundNumber;
    }
}

TEST(MahjongSession, DealerWinsKeepTheDealAndNeverTurnTheWindAgain) {
    mahjong::MahjongSession s = mahjong::newSession(7, 0);
    for (int i = 0; i < 3; ++i) playHand(s, -1);  // dealer 3, round 4, east
    ASSERT_EQ(s.roundNumber, 4);
    for (int i = 0; i < 5; ++i) {
        playHand(s, s.dealer);  // the dealer wins: same dealer, same round
        EXPECT_EQ(s.dealer, 3);
        EXPECT_EQ(s.roundNumber, 4);
        EXPECT_EQ(s.prevailingWind, mahjong::kEast);
    }
    playHand(s, 1);  // another seat wins: the deal passes back to seat 0
    EXPECT_EQ(s.dealer, 0);
    EXPECT_EQ(s.roundNumber, 5);
    EXPECT_EQ(s.prevailingWind, mahjong::kEast + 1);
    // Seat 0, the first dealer, now holds the deal and keeps it by winning. The wind turned when
    // the deal arrived and must not turn again for this hand.
    playHand(s, 0);
    EXPECT_EQ(s.prevailingWind, mahjong::kEast + 1);
}

TEST(MahjongSession, HandSeedsFollowTheHandNumber) {
    mahjong::MahjongSession a = mahjong::newSession(1234, 0);
    mahjong::MahjongSession b = mahjong::newSession(1234, 0);
    EXPECT_EQ(mahjong::handSeed(a), 1234u);
    playHand(a, -1);
    // One session has a washout and the other a dealer win, so their dealers differ, yet the seeds
    // must match because one hand was played in each.
    playHand(b, 0);
    EXPECT_EQ(mahjong::handSeed(a), mahjong::handSeed(b));
    EXPECT_EQ(mahjong::handSeed(a), 1234u + mahjong::kHandSeedStep);
    // Wraps instead of overflowing.
    mahjong::MahjongSession c = mahjong::newSession(0xFFFFFFFFu, 0);
    playHand(c, -1);
    // In 32 bits 0xFFFFFFFF + kHandSeedStep drops the carry and leaves kHandSeedStep - 1.
    EXPECT_EQ(mahjong::handSeed(c), mahjong::kHandSeedStep - 1);
}

TEST(MahjongSession, TargetAndOutcome) {
    struct Case {
        bool labList;
        int context, level, override_, expected;
    };
    // A positive override wins even for a lab list; otherwise a lab list has no target, then a
    // non-zero context beats the level. The override of -5 counts as unset, leaving the context's
    // 30.
    const Case cases[] = {{false, 0, 64, 0, 64},  {false, 30, 64, 0, 30}, {true, 30, 64, 0, 0},
                          {true, 30, 64, 50, 50}, {false, 30, 64, -5, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(mahjong::sessionTarget(c.labList, c.context, c.level, c.override_), c.expected);

    mahjong::MahjongSession s = mahjong::newSession(1, 50);
    s.scores[0] = 50;
    EXPECT_TRUE(mahjong::sessionOver(s));
    EXPECT_FALSE(mahjong::sessionWon(s, false));
    EXPECT_TRUE(mahjong::sessionWon(s, true));
    s.scores[0] = -1;
    EXPECT_TRUE(mahjong::sessionOver(s));
    EXPECT_FALSE(mahjong::sessionWon(s, true));
    // The score is still -1, which ended the session under a target of 50; with target 0 it does
    // not.
    s.target = 0;
    EXPECT_FALSE(mahjong::sessionOver(s));
    s.scores[0] = 3;
    EXPECT_TRUE(mahjong::sessionWon(s, false));
}

}  // namespace
