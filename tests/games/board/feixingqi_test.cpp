/*
 * Checks the rules engine directly: path geometry, where a move ends, what it hits, rolling, and
 * the computer's choice of plane. A position counts steps along a colour's own path, with 0 for
 * the hangar, 1 to 51 for the ring and 57 for home. Phase 0 waits for roll, phase 1 for applyMove,
 * and phase 2 follows a win. Most tests set up a GameState by hand and make one call, while the
 * last plays whole games through the same roll, aiChoosePlane and applyMove cycle.
 */
#include "games/board/feixingqi/feixingqi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace feixingqi;

// The position of `colour` that stands on (cell, half), or -1.
int positionOn(int colour, int cell, int half) {
    // The lowest matching position wins, and a negative half matches both halves. A miss is
    // reported as a test failure, because a -1 stored in pos would otherwise spoil the test
    // quietly.
    for (int p = 1; p <= kLastRing; ++p)
        if (cellAt(colour, p) == cell && (half < 0 || halfAt(colour, p) == half)) return p;
    ADD_FAILURE() << "colour " << colour << " never stands on cell " << cell;
    return -1;
}

// A state where seat `colour` is to move with `die`, every plane in its hangar.
GameState picking(int colour, int die) {
    // Setting the phase and die by hand skips roll, so no random number is drawn and the die is
    // exactly the one asked for.
    GameState s = newGame(1);
    s.current = colour;
    s.lastRoll = die;
    s.phase = 1;
    return s;
}

// An rng state whose next draw of n values gives `value`.
std::uint32_t rngGiving(int n, int value) {
    // Repeats the engine's generator step, so both must use the same constants. For n = 3, seed 1
    // steps to 1015568748, about 0.236 of the 32-bit range; times 3 that is 0.71, cut to 0, plus 1
    // gives 1. The value must lie in 1..n, or the search does not end.
    for (std::uint32_t r = 1;; ++r) {
        GameState s = newGame(r);
        const std::uint32_t next = s.rng * 1664525u + 1013904223u;
        const int v = static_cast<int>(static_cast<double>(next) / 4294967296.0 * n) + 1;
        if (v == value) return r;
    }
}

TEST(FeiXingQiBoard, EveryColourPathHasTheSameShape) {
    // Positions whose spot has the path's own colour: 1, then every fourth from 3 to 51. These are
    // the squares that jumps run between.
    const std::vector<int> own{1, 3, 7, 11, 15, 19, 23, 27, 31, 35, 39, 43, 47, 51};
    for (int c = 0; c < kColours; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(cellAt(c, 1), startCell(c));
        EXPECT_EQ(halfAt(c, 1), 1);
        EXPECT_EQ(pathTable().flyTarget[c], 31);
        // Each colour's path is the previous one moved on by 12 of the 48 cells. For colour 2,
        // position 15 is (24 + 18) % 48 = 42; for colour 3, position 31 is (36 + 33) % 48 = 21.
        EXPECT_EQ(cellAt(c, 15), (12 * c + 18) % 48);
        EXPECT_EQ(flySquareOwner(cellAt(c, 15)), c);
        EXPECT_EQ(cellAt(c, 31), (12 * c + 33) % 48);
        EXPECT_EQ(halfAt(c, 31), 0);
        EXPECT_EQ(cellAt(c, 51), (12 * c + 3) % 48);
        std::vector<int> mine;
        for (int p = 1; p <= kLastRing; ++p)
            if (pathTable().spots[c][p - 1].colour == c) mine.push_back(p);
        EXPECT_EQ(mine, own);
        // Every spot of the path is distinct.
        for (int p = 1; p <= kLastRing; ++p)
            for (int q = p + 1; q <= kLastRing; ++q) ASSERT_NE(spotKey(c, p), spotKey(c, q)) << p << " " << q;
    }
    // Cell numbers wrap round the ring, but positions do not: the hangar (0) has no cell, and 52,
    // just past the ring, has no spot key.
    EXPECT_EQ(cellGrid(-1), cellGrid(47));
    EXPECT_EQ(cellAt(0, 0), -1);
    EXPECT_EQ(spotKey(0, 52), 0);
    EXPECT_EQ(cellColour(-3), -1);
    EXPECT_FALSE(splitCellInfo(7, nullptr, nullptr, nullptr));
    int a = -1, b = -1, corner = -1;
    // 81 wraps to 33, which is a split cell; cell 7 above is not and is refused.
    ASSERT_TRUE(splitCellInfo(33 + 48, &a, &b, &corner));
    EXPECT_EQ((std::vector<int>{a, b, corner}), (std::vector<int>{0, 1, 3}));
}

TEST(FeiXingQiRules, WhereAPlaneGoes) {
    struct Case {
        int from, die, landing, final;
        bool flew, jumped, bounced;
    };
    // Positions are relative to the path, so the rows hold for each colour. The landing is where
    // the die alone leads, the final where a jump or flight then ends. 55 + 6 passes 57 by 4 and
    // returns to 53, while 28 + 3 lands on 31 and jumps 4 more to 35. A move gets one such bonus,
    // so 8 + 3 stops on 15 after its jump.
    const Case cases[] = {
        {55, 6, 53, 53, false, false, true},   // bounce back from the goal
        {51, 6, 57, 57, false, false, false},  // exactly home
        {12, 3, 15, 31, true, false, false},   // fly square
        {8, 3, 11, 15, false, true, false},    // jump onto the fly square, no flight
        {28, 3, 31, 35, false, true, false},   // jump from the fly target
        {45, 2, 47, 51, false, true, false},   // the last jump
        {49, 2, 51, 51, false, false, false},  // no jump past the ring
        {1, 2, 3, 7, false, true, false},
        {13, 1, 14, 14, false, false, false},
    };
    for (int c = 0; c < kColours; ++c)
        for (const Case& k : cases) {
            SCOPED_TRACE(std::to_string(c) + ": " + std::to_string(k.from) + "+" + std::to_string(k.die));
            const MovePreview p = computeMove(c, k.from, k.die);
            EXPECT_EQ(p.landing, k.landing);
            EXPECT_EQ(p.final, k.final);
            EXPECT_EQ(p.flew, k.flew);
            EXPECT_EQ(p.jumped, k.jumped);
            EXPECT_EQ(p.bounced, k.bounced);
            // A jump or flight adds a second stage; a bounce stays within the first.
            EXPECT_EQ(p.stages, (k.flew || k.jumped) ? 2 : 1);
        }
}

TEST(FeiXingQiRules, TheTwoHalvesOfASplitCellAreDifferentSpots) {
    // Colour 0 lands on half a of inner corner 9 (its position 5).
    for (int half : {0, 1}) {
        // 3 + 2 = 5, which is not a square of the colour's own, so no jump carries the plane off
        // the cell under test.
        GameState s = picking(0, 2);
        s.pos[0][0] = 3;
        const int target = positionOn(1, 9, half);
        ASSERT_GT(target, 0);
        s.pos[1][2] = target;
        const MoveResult r = applyMove(s, 0);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.final, 5);
        EXPECT_EQ(r.hitCount, half == 0 ? 1 : 0) << "half " << half;
        EXPECT_EQ(s.pos[1][2], half == 0 ? 0 : target);
    }
}

TEST(FeiXingQiRules, AFlightSendsHomeWhatItCrosses) {
    GameState s = picking(0, 3);
    // 12 + 3 lands on fly square 15 and continues to 31. The three planes sent home stand on cells
    // 19 and 20 and in colour 2's home column.
    s.pos[0][0] = 12;
    s.pos[1][0] = positionOn(1, 19, -1);
    s.pos[3][1] = positionOn(3, 20, -1);
    s.pos[2][2] = 54;                    // colour 2's home column crosses the line
    s.pos[1][3] = positionOn(1, 21, 0);  // the corner is skipped
    s.pos[3][3] = positionOn(3, 21, 1);
    s.pos[0][1] = positionOn(0, 20, -1);  // own planes are never hit
    const MoveResult r = applyMove(s, 0);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.flew);
    EXPECT_EQ(r.stops[0], 15);
    EXPECT_EQ(r.stops[1], 31);
    ASSERT_EQ(r.hitCount, 3);
    EXPECT_EQ(s.pos[1][0], 0);
    EXPECT_EQ(s.pos[3][1], 0);
    EXPECT_EQ(s.pos[2][2], 0);
    EXPECT_NE(s.pos[1][3], 0);
    EXPECT_NE(s.pos[3][3], 0);
    EXPECT_NE(s.pos[0][1], 0);
    // A 3 earns no further roll, so the turn passes and the die is cleared.
    EXPECT_EQ(s.current, 1);
    EXPECT_EQ(s.lastRoll, 0);
}

TEST(FeiXingQiRules, EveryPlaneHitInOneMoveIsListedAndInItsHangar) {
    GameState s = picking(0, 3);
    s.pos[0][0] = 12;
    // Twelve is the most one move can hit, all four planes of three colours, so the hit list has
    // to hold that many.
    for (int k = 0; k < kPlanes; ++k) {
        s.pos[1][k] = positionOn(1, 33, 0);  // the flight's target
        s.pos[2][k] = 54;
        s.pos[3][k] = positionOn(3, k % 2 ? 19 : 20, -1);
    }
    const MoveResult r = applyMove(s, 0);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.hitCount, 12);
    for (int o = 1; o < kColours; ++o)
        for (int k = 0; k < kPlanes; ++k) EXPECT_EQ(s.pos[o][k], 0) << o << "/" << k;
    // Landing hits come first, then the flight line in order.
    EXPECT_EQ(r.hits[0].colour, 1);
    EXPECT_EQ(r.hits[4].colour, 3);
    EXPECT_EQ(r.hits[11].colour, 2);
}

TEST(FeiXingQiRules, SeedZeroPlaysAsSeedOne) {
    GameState zero = newGame(0), one = newGame(1);
    EXPECT_EQ(zero.rng, 1u);
    for (int i = 0; i < 40; ++i) {
        const RollResult a = roll(zero), b = roll(one);
        ASSERT_EQ(a.die, b.die);
        if (zero.phase == 1) {
            // The choice is made once and applied to both games, so only the generators could
            // drive them apart.
            const int k = aiChoosePlane(zero);
            applyMove(zero, k);
            applyMove(one, k);
        }
    }
    EXPECT_EQ(zero.rng, one.rng);
}

TEST(FeiXingQiRules, ASixComesWithinTheQuotaAndLaunches) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        GameState s = newGame(seed);
        int rolls = 0;
        int quota = 0;
        for (;;) {
            // A miss hands the turn to seat 1, so the turn is set back by hand to let seat 0 roll
            // on.
            s.current = 0;
            s.phase = 0;
            const RollResult r = roll(s);
            ASSERT_TRUE(r.ok);
            // The quota is set during the first roll. A six clears it to 0 at once, which is read
            // here as a quota of 1.
            if (rolls == 0) quota = s.sixQuota[0] ? s.sixQuota[0] : 1;
            ++rolls;
            if (r.die == 6) {
                EXPECT_TRUE(r.launched);
                EXPECT_EQ(r.launchedPlane, 0);
                EXPECT_TRUE(r.rollAgain);
                EXPECT_EQ(s.pos[0][0], 1);
                EXPECT_EQ(s.phase, 0);
                EXPECT_EQ(s.current, 0);
                EXPECT_EQ(s.sixQuota[0], 0);
                break;
            }
            // With every plane in its hangar a miss leaves nothing to move, so roll itself ends
            // the turn.
            EXPECT_TRUE(r.turnEnded);
            EXPECT_EQ(s.current, 1);
            EXPECT_EQ(s.lastRoll, 0);
            // With a quota of 3, misses on rolls one and two pass this check, and the third roll
            // must be a six.
            ASSERT_LT(rolls, quota) << "seed " << seed;
        }
        EXPECT_GE(quota, 1);
        EXPECT_LE(rolls, 3);
    }
    // A quota of one forces the six without a die draw.
    GameState s = newGame(rngGiving(3, 1));
    // The state one generator step on. Finding it after the roll shows that the quota draw was the
    // only one.
    const std::uint32_t before = s.rng * 1664525u + 1013904223u;
    ASSERT_EQ(roll(s).die, 6);
    EXPECT_EQ(s.rng, before);
}

TEST(FeiXingQiRules, ASixLaunchesTheLowestHangarPlaneEvenWithPlanesOut) {
    GameState s = newGame(rngGiving(6, 6));
    // Plane 0 is out and plane 2 is home, so plane 1 is the lowest still in the hangar.
    s.pos[0][0] = 20;
    s.pos[0][2] = 57;
    const RollResult r = roll(s);
    ASSERT_EQ(r.die, 6);
    EXPECT_EQ(r.launchedPlane, 1);
    EXPECT_EQ(s.pos[0][1], 1);
    EXPECT_EQ(s.pos[0][0], 20);
    EXPECT_EQ(s.phase, 0);
}

TEST(FeiXingQiRules, RefusalsChangeNothing) {
    GameState s = newGame(4);
    s.pos[0][0] = 10;
    s.pos[0][1] = 57;
    const GameState rollDue = s;
    EXPECT_FALSE(applyMove(s, 0).ok);
    s.phase = 1;
    s.lastRoll = 2;
    // -1 and 4 are out of range, plane 1 is already home and plane 2 is still in its hangar.
    for (int plane : {-1, 1, 2, 4}) EXPECT_FALSE(applyMove(s, plane).ok) << plane;
    EXPECT_FALSE(roll(s).ok);
    EXPECT_EQ(s.pos[0][0], 10);
    // A refused roll must not draw, or later dice would change.
    EXPECT_EQ(s.rng, rollDue.rng);
}

TEST(FeiXingQiRules, TheFourthPlaneHomeWinsEvenOnASix) {
    GameState s = picking(2, 6);
    s.pos[2][0] = s.pos[2][1] = s.pos[2][2] = 57;
    // 51 + 6 reaches 57 exactly, and the win takes precedence over the extra roll a six would
    // give.
    s.pos[2][3] = 51;
    const MoveResult r = applyMove(s, 3);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.reachedGoal);
    EXPECT_TRUE(s.over);
    EXPECT_EQ(s.winner, 2);
    EXPECT_EQ(s.phase, 2);
    EXPECT_FALSE(roll(s).ok);
}

TEST(FeiXingQiComputer, ChoosesByFinalPositionHitsAndIndex) {
    GameState s = picking(0, 3);
    s.pos[0][0] = 10;
    s.pos[0][1] = 12;
    EXPECT_EQ(aiChoosePlane(s), 1);  // flies to 31

    GameState h = picking(0, 1);
    h.pos[0][0] = 30;                  // lands on 31 and jumps to 35
    h.pos[0][1] = 13;                  // lands on 14
    // The hit outweighs distance: plane 1 ends on 14 with a hit and is preferred to plane 0 on 35.
    h.pos[2][0] = positionOn(2, cellAt(0, 14), halfAt(0, 14));
    EXPECT_EQ(aiChoosePlane(h), 1);

    GameState t = picking(0, 2);
    // Both end on 22 without a hit, so the lower index decides.
    t.pos[0][2] = t.pos[0][3] = 20;
    EXPECT_EQ(aiChoosePlane(t), 2);
    t.phase = 0;
    EXPECT_EQ(aiChoosePlane(t), -1);
}

struct Played {
    int winner = -1;
    int turns = 0;
};

Played playComputers(std::uint32_t seed) {
    GameState s = newGame(seed);
    Played out;
    // Only moves count as turns; rolls that launch or pass do not. The cap ends an overlong game,
    // which the caller then rejects by its turn count.
    while (!s.over && out.turns < 2000) {
        if (s.phase == 0) {
            EXPECT_TRUE(roll(s).ok);
            continue;
        }
        const int plane = aiChoosePlane(s);
        EXPECT_TRUE(applyMove(s, plane).ok);
        ++out.turns;
        int planes = 0;
        for (auto& colour : s.pos)
            for (int p : colour) {
                EXPECT_GE(p, 0);
                EXPECT_LE(p, kGoal);
                ++planes;
            }
        EXPECT_EQ(planes, 16);
    }
    out.winner = s.winner;
    return out;
}

TEST(FeiXingQiComputer, FourComputerSeatsFinishAndRepeat) {
    for (std::uint32_t seed : {0u, 3u, 17u, 99u}) {
        const Played a = playComputers(seed);
        // The same seed must give the same game, so no state outside GameState may influence play.
        const Played b = playComputers(seed);
        EXPECT_GE(a.winner, 0) << seed;
        EXPECT_LT(a.turns, 2000);
        EXPECT_EQ(a.winner, b.winner);
        EXPECT_EQ(a.turns, b.turns);
    }
}

}  // namespace
