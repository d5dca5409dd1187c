// Breakout's levels and physics: the walls of every level, the start level,
// frame and sub-step limits, the paddle's aim, brick choice and the order of
// a frame's events.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "games/arcade/breakout/breakout_levels.h"
#include "games/arcade/breakout/breakout_rules.h"

namespace breakouttest {

using breakout::Brick;
using breakout::Event;
using breakout::GameState;

// Reduces events to their kinds, in order, so that a whole sequence can be compared at once,
// including that nothing extra was reported.
std::vector<int> kinds(const std::vector<Event>& events) {
    std::vector<int> out;
    for (const Event& e : events) out.push_back(e.kind);
    return out;
}

// x and y are the top left corner of a brick 16 wide and 8 high. Hit points follow from the kind:
// 1 by default, 2 for '8' and 3 for '9'.
Brick brickAt(float x, float y, char kind = '1') {
    Brick b;
    b.x = x;
    b.y = y;
    b.kind = kind;
    b.hitPoints = b.maxHitPoints = breakout::hitPointsOf(kind);
    return b;
}

// A game in play with the given bricks and the ball at (x, y) moving (vx, vy).
GameState inPlay(std::vector<Brick> bricks, float x, float y, float vx, float vy) {
    // Paddle, lives, score and hit count come from a fresh first level. The phase is set directly,
    // without launchBall, so the velocity is exactly the one given.
    GameState s = breakout::newGame(0);
    s.bricks = std::move(bricks);
    s.phase = breakout::Play;
    s.ballX = x;
    s.ballY = y;
    s.ballVX = vx;
    s.ballVY = vy;
    return s;
}

TEST(BreakoutLevels, EveryWallHasItsBricks) {
    struct Level {
        int rows, bricks, tough;  // tough: "8" and "9"
    };
    // One entry per level, as rows, bricks and tough bricks. The first level is a full wall: 6
    // rows of 13 make 78.
    const Level table[breakout::kLevelCount] = {
        {6, 78, 13},   {14, 103, 12}, {15, 104, 40}, {14, 140, 19}, {16, 98, 86}, {12, 88, 7},  {14, 98, 0},
        {13, 43, 36},  {11, 52, 18},  {18, 69, 29},  {11, 72, 72},  {14, 74, 66}, {8, 72, 0},   {14, 99, 30},
        {12, 156, 18}, {14, 78, 6},   {14, 73, 16},  {10, 86, 31},  {9, 81, 24},  {14, 91, 72}, {14, 86, 60},
        {10, 96, 16},  {13, 94, 72},  {11, 75, 0},   {11, 103, 46}, {8, 38, 22},  {7, 78, 52},  {12, 89, 25},
        {10, 120, 36}, {12, 84, 13},  {14, 92, 46},  {12, 78, 49},
    };
    // This must stop the test on failure, because the loop below indexes the layouts by level.
    ASSERT_EQ(breakout::levelLayouts().size(), 32u);
    for (int i = 0; i < breakout::kLevelCount; ++i) {
        const auto& rows = breakout::levelLayouts()[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<int>(rows.size()), table[i].rows) << "level " << i + 1;
        for (const std::string& row : rows) EXPECT_EQ(row.size(), 13u) << "level " << i + 1;
        const GameState s = breakout::newGame(i);
        EXPECT_EQ(breakout::bricksRemaining(s), table[i].bricks) << "level " << i + 1;
        int tough = 0;
        for (const Brick& b : s.bricks) {
            tough += b.maxHitPoints > 1;
            EXPECT_EQ(b.maxHitPoints, b.kind == '9' ? 3 : b.kind == '8' ? 2 : 1);
            // The bottom of a brick must stay above y 222, the paddle's top edge. The ball, with a
            // radius of 3, rests on the paddle at 219.
            EXPECT_LT(b.y + 8, 222.0f);
        }
        EXPECT_EQ(tough, table[i].tough) << "level " << i + 1;
    }
    // Layout order: row by row from the top, left to right.
    const GameState two = breakout::newGame(1);
    // Columns are 16 wide and start at the left wall, x 56, so 72 is the second column.
    EXPECT_EQ(two.bricks[0].x, 56.0f);
    EXPECT_EQ(two.bricks[1].y, 20.0f);
    EXPECT_EQ(two.bricks[2].x, 72.0f);
}

TEST(BreakoutLevels, StartLevelFromTheSwitchOrTheStage) {
    struct Case {
        bool campaign;
        int stage;
        const char* levelSwitch;
        int level;
    };
    // Outside a campaign the stage is ignored and the switch decides; in a campaign it is the
    // other way round. Both are held to 1 to 32. The switch is read as a leading number, so " 12x"
    // gives 12, "abc" falls back to 1 and a number too large to hold ends at 32.
    const Case cases[] = {
        {false, 9, nullptr, 1}, {false, 9, "0", 1},      {false, 9, "-3", 1},    {false, 9, "abc", 1},
        {false, 9, "40", 32},   {false, 9, "7", 7},      {false, 9, " 12x", 12}, {false, 9, "99999999999", 32},
        {true, 5, "9", 5},      {true, 40, nullptr, 32}, {true, 0, nullptr, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(breakout::startLevel(c.campaign, c.stage, c.levelSwitch), c.level)
            << (c.levelSwitch ? c.levelSwitch : "unset") << " stage " << c.stage;
    EXPECT_EQ(breakout::levelSpeed(0), 150.0f);
    // Speed grows by 5 per level index from 150: index 6 gives 150 + 30 = 180. It reaches its cap
    // of 230 at index 16.
    EXPECT_EQ(breakout::levelSpeed(6), 180.0f);
    EXPECT_EQ(breakout::levelSpeed(16), 230.0f);
    EXPECT_EQ(breakout::levelSpeed(40), 230.0f);
    // newGame counts levels from 0 and clamps to 0 to 31, while startLevel above counts from 1.
    EXPECT_EQ(breakout::newGame(99).levelIndex, 31);
    EXPECT_EQ(breakout::newGame(-4).levelIndex, 0);
}

TEST(BreakoutPhysics, ServeGoesStraightUpAtTheLevelSpeed) {
    GameState s = breakout::newGame(6);
    breakout::movePaddleTo(s, 10);  // clamped at the left wall, the ball follows
    // paddleX is the paddle's left edge. The paddle is 48 wide, so the waiting ball sits 24
    // further right, at 80.
    EXPECT_EQ(s.paddleX, 56.0f);
    EXPECT_EQ(s.ballX, 80.0f);
    EXPECT_TRUE(breakout::launchBall(s));
    // A second launch is refused because the ball is already in play.
    EXPECT_FALSE(breakout::launchBall(s));
    EXPECT_NEAR(s.ballVX, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s.ballVY, -180.0f);
    breakout::nudgePaddle(s, 1, 0.02f);
    // The paddle moves at 280 units a second: 280 * 0.02 = 5.6, added to 56.
    EXPECT_FLOAT_EQ(s.paddleX, 61.6f);
    EXPECT_EQ(s.ballX, 80.0f);  // in play the ball no longer follows
}

TEST(BreakoutPhysics, FrameTimeIsCappedAtATenth) {
    GameState s = inPlay(breakout::newGame(0).bricks, 160, 150, 0, -100);
    breakout::step(s, 0.5f);
    // Half a second counts as 0.1, so the ball rises 100 * 0.1 = 10 units. A negative time, below,
    // moves nothing.
    EXPECT_NEAR(s.ballY, 140.0f, 1e-3f);
    GameState negative = inPlay(breakout::newGame(0).bricks, 160, 150, 0, -100);
    breakout::step(negative, -1.0f);
    EXPECT_EQ(negative.ballY, 150.0f);
}

TEST(BreakoutPhysics, PaddleAimsByWhereTheBallLands) {
    struct Case {
        float offset;  // from the paddle's centre
        int hitCount;
        float angle;  // degrees from straight up, positive to the right
    };
    // The angle is the offset over the half width of 24, times 60 degrees, so 12 gives 30. It is
    // never less than 20. Close to the centre the side comes from the hit count, even to the right
    // and odd to the left: 0.4 with 3 hits goes left, but 0.6 with 3 hits is far enough out to go
    // right by its own side.
    const Case cases[] = {{0, 0, 20},      {0, 1, -20}, {0.4f, 3, -20}, {0.6f, 3, 20},
                          {-0.6f, 2, -20}, {24, 0, 60}, {-24, 0, -60},  {12, 0, 30}};
    for (const Case& c : cases) {
        // One sub-step moves the ball 120 / 240 = 0.5 down to 220, into the paddle, and the hit
        // sets it back to 219.
        GameState s = inPlay({}, 160 + c.offset, 219.5f, 0, 120);
        s.hitCount = c.hitCount;
        std::vector<Event> events;
        breakout::subStep(s, 1.0f / 240.0f, events);
        ASSERT_EQ(kinds(events), std::vector<int>{breakout::PaddleHit}) << c.offset;
        EXPECT_EQ(s.ballY, 219.0f);
        // y grows downward, so vy is negated to measure the angle from straight up.
        const float angle = std::atan2(s.ballVX, -s.ballVY) * 180.0f / 3.14159265f;
        EXPECT_NEAR(angle, c.angle, 0.01f) << "offset " << c.offset << " hits " << c.hitCount;
        EXPECT_NEAR(std::hypot(s.ballVX, s.ballVY), 120.0f, 0.01f);
    }
}

TEST(BreakoutPhysics, RisingBallPassesThePaddle) {
    // The ball starts inside the paddle's height and over its middle. Without the check on
    // direction it would be caught and turned again on its way up.
    GameState s = inPlay({}, 160, 224, 0, -120);
    std::vector<Event> events;
    breakout::subStep(s, 1.0f / 240.0f, events);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(s.ballVY, -120.0f);
}

TEST(BreakoutPhysics, DeeperBrickWinsAndTiesGoToLayoutOrder) {
    struct Case {
        float ballX;
        int hitBrick;
    };
    // Bricks side by side at x 100 and 116; the ball overlaps both from below.
    const Case cases[] = {{115, 0}, {114, 0}, {118, 1}};
    // The ball's top is at 106 and the bricks end at 108, so both overlap by 2 in height. At 118
    // the ball spans 115 to 121, reaching 1 unit into brick 0 and 5 into brick 1, so brick 1 is
    // hit. One sub-step hits one brick, even where two overlap.
    for (const Case& c : cases) {
        GameState s = inPlay({brickAt(100, 100), brickAt(116, 100)}, c.ballX, 109, 0, 0);
        std::vector<Event> events;
        breakout::subStep(s, 0, events);
        ASSERT_EQ(kinds(events), std::vector<int>{breakout::BrickDestroyed}) << c.ballX;
        EXPECT_EQ(events[0].x, c.hitBrick == 0 ? 100.0f : 116.0f) << c.ballX;
        EXPECT_EQ(breakout::bricksRemaining(s), 1);
        EXPECT_EQ(s.score, 10);
    }
}

TEST(BreakoutPhysics, HardestBrickTakesThreeHits) {
    // The ball's top, 111 - 3, just touches the brick's bottom edge at 108, and that counts as
    // contact. With no time passing the ball stays there, so each sub-step is one hit.
    GameState s = inPlay({brickAt(100, 100, '9'), brickAt(200, 60)}, 108, 111, 0, 0);
    const int expect[] = {breakout::BrickDamaged, breakout::BrickDamaged, breakout::BrickDestroyed};
    for (int hit = 0; hit < 3; ++hit) {
        std::vector<Event> events;
        breakout::subStep(s, 0, events);
        ASSERT_EQ(kinds(events), std::vector<int>{expect[hit]});
        EXPECT_EQ(s.bricks[0].hitPoints, 2 - hit);
        EXPECT_EQ(s.bricks[0].alive, hit < 2);
    }
    // Points come with the destruction only, while hitCount also counts the hits that merely
    // damage.
    EXPECT_EQ(s.score, 10);
    EXPECT_EQ(s.hitCount, 3);
}

TEST(BreakoutPhysics, WallBouncesOnlyWhenMovingTowardTheWall) {
    struct Case {
        float x, y, vx, vy;
        bool bounce;
        float clampedX, clampedY;
    };
    // The field runs from x 56 to 264 with its top at 0, so the ball's centre is kept within 59 to
    // 261 and at 3 or below. The position is corrected in all six cases, but the velocity turns,
    // and an event is sent, only if the ball was heading for that wall. Otherwise a ball already
    // leaving would be sent back into it.
    const Case cases[] = {
        {57, 150, 60, -90, false, 59, 150},  {57, 150, -60, -90, true, 59, 150}, {263, 150, -60, -90, false, 261, 150},
        {263, 150, 60, -90, true, 261, 150}, {160, 1, 60, 90, false, 160, 3},    {160, 1, 60, -90, true, 160, 3},
    };
    for (const Case& c : cases) {
        GameState s = inPlay({}, c.x, c.y, c.vx, c.vy);
        std::vector<Event> events;
        breakout::subStep(s, 0, events);
        EXPECT_EQ(events.size(), c.bounce ? 1u : 0u) << c.x << "," << c.y << " v " << c.vx << "," << c.vy;
        EXPECT_EQ(s.ballX, c.clampedX);
        EXPECT_EQ(s.ballY, c.clampedY);
        const bool turned = s.ballVX != c.vx || s.ballVY != c.vy;
        EXPECT_EQ(turned, c.bounce);
    }
}

TEST(BreakoutPhysics, LastBrickEarlyInAFrameClearsAfterThatFramesBounces) {
    // The ball starts half a unit below the brick and hits it almost at once. It is then 3 units
    // from its left limit of 59, about 0.02 s at this speed, so the wall bounce falls within the
    // same 0.05 s frame.
    GameState s = inPlay({brickAt(56, 12)}, 62, 23.5f, -150, -150);
    const std::vector<Event> events = breakout::step(s, 0.05f);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().kind, breakout::BrickDestroyed);
    EXPECT_EQ(events.back().kind, breakout::LevelCleared);
    EXPECT_EQ(events[events.size() - 2].kind, breakout::WallBounce);
    EXPECT_GT(s.ballY, 23.5f);  // the ball went on moving after the hit
    EXPECT_EQ(s.phase, breakout::Cleared);
    // 10 for the brick and 100 for clearing the level.
    EXPECT_EQ(s.score, 110);
    EXPECT_FALSE(events.back().last);
}

TEST(BreakoutPhysics, ClearedLevelLeadsToTheNextAndTheLastToTheWin) {
    GameState s = inPlay({brickAt(56, 12)}, 62, 23.5f, -150, -150);
    s.lives = 2;
    breakout::step(s, 0.05f);
    ASSERT_EQ(s.phase, breakout::Cleared);
    // A cleared level pauses before the next. The first call falls within the pause and reports
    // nothing; the second ends it. Lives and score carry over.
    EXPECT_TRUE(breakout::step(s, 0.6f).empty());
    const std::vector<Event> next = breakout::step(s, 0.6f);
    ASSERT_EQ(kinds(next), std::vector<int>{breakout::LevelStarted});
    EXPECT_EQ(next[0].level, 1);
    EXPECT_EQ(s.levelIndex, 1);
    EXPECT_EQ(s.phase, breakout::Serve);
    EXPECT_EQ(s.lives, 2);
    EXPECT_EQ(s.score, 110);

    // Index 31 is the last level. Its clear event has the last flag set, and the pause ends in
    // AllCleared with the index unchanged, not in a new level.
    GameState last = breakout::newGame(31);
    last.bricks = {brickAt(56, 12)};
    last.phase = breakout::Play;
    last.ballX = 62;
    last.ballY = 23.5f;
    last.ballVX = -150;
    last.ballVY = -150;
    const std::vector<Event> cleared = breakout::step(last, 0.05f);
    ASSERT_FALSE(cleared.empty());
    EXPECT_TRUE(cleared.back().last);
    breakout::step(last, 1.0f);
    const std::vector<Event> won = breakout::step(last, 0.2f);
    ASSERT_EQ(kinds(won), std::vector<int>{breakout::AllCleared});
    EXPECT_EQ(last.phase, breakout::Won);
    EXPECT_EQ(last.levelIndex, 31);
}

TEST(BreakoutPhysics, LosingTheLastBallStopsTheFrame) {
    // x 96 is well left of the paddle, which spans 136 to 184. The ball is lost once its top
    // passes 240, so after about 7 of the 20 units this frame would cover.
    GameState s = inPlay({brickAt(56, 12)}, 40 + 56, 236, 0, 200);
    s.lives = 1;
    const std::vector<Event> events = breakout::step(s, 0.1f);
    ASSERT_EQ(kinds(events), std::vector<int>{breakout::LifeLost});
    EXPECT_EQ(events[0].value, 0);
    EXPECT_EQ(s.phase, breakout::Lost);
    EXPECT_GT(s.ballY - 3, 240.0f);
    EXPECT_LT(s.ballY, 245.0f);  // no sub-step after the loss
}

TEST(BreakoutPhysics, NeverFlatterThanTheSteepestAngle) {
    GameState s = inPlay({}, 160, 150, 200, -10);
    breakout::step(s, 1.0f / 240.0f);
    const float speed = std::hypot(s.ballVX, s.ballVY);
    EXPECT_NEAR(speed, std::hypot(200.0f, 10.0f), 0.01f);
    // At least 0.35 of the speed must be vertical. Here the speed is about 200.2, so vy goes from
    // -10 to about -70.1, and vx shrinks to keep the speed the same. Both directions are kept.
    EXPECT_NEAR(s.ballVY, -0.35f * speed, 0.01f);
    EXPECT_GT(s.ballVX, 0.0f);
}

TEST(BreakoutPhysics, AutoAimFollowsTheFoldedPath) {
    GameState s = inPlay({}, 160, 122, 0, 100);
    EXPECT_FLOAT_EQ(breakout::autoAim(s), 160.0f);
    // The ball needs one second to fall from 122 to 222. It would reach 160 + 110 = 270, which
    // folds back at 261 to 252.
    s.ballVX = 110;  // 110 units right: 101 to the right wall's turning point, 9 back
    EXPECT_NEAR(breakout::autoAim(s), 252.0f, 1e-3f);
    s.ballVY = -100;  // rising: under the ball
    EXPECT_FLOAT_EQ(breakout::autoAim(s), 160.0f);
}

// The wobbling controller clears or loses; bricks only fall within a level
// and lives only fall within a game.
TEST(BreakoutPhysics, SeededAutoplaySoak) {
    for (int level : {0, 6, 9}) {
        GameState s = breakout::newGame(level);
        int frames = 0, bricks = breakout::bricksRemaining(s), lives = s.lives;
        // The loop must stop at Cleared, before a further step loads the next level and the brick
        // count rises again. The frame limit, about 11 minutes of play, keeps an endless rally
        // from hanging the test.
        while (s.phase != breakout::Lost && s.phase != breakout::Cleared && frames < 40000) {
            ++frames;
            if (s.phase == breakout::Serve) breakout::launchBall(s);
            // The wobble of up to 14 units stays within the paddle's half width of 24, so the ball
            // is still caught but leaves at varying angles. In Serve, which also follows a lost
            // life, the ball is launched again first.
            if (s.phase == breakout::Play)
                breakout::movePaddleTo(s, breakout::autoAim(s) + std::sin(frames * 0.027f) * 14.0f);
            breakout::step(s, 1.0f / 60.0f);
            EXPECT_LE(breakout::bricksRemaining(s), bricks);
            EXPECT_LE(s.lives, lives);
            bricks = breakout::bricksRemaining(s);
            lives = s.lives;
        }
        EXPECT_EQ(s.phase, breakout::Cleared) << "level " << level + 1 << " after " << frames << " frames";
    }
}

}  // namespace breakouttest
