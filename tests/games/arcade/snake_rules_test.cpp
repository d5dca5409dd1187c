// The button snake on synthetic ticks: the start, turns and their queue, the
// autopilot's choice, crashes and the notice, the armed stop, the Braille row
// and a seeded autopilot soak.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "games/arcade/snake/snake_engine.h"
#include "games/arcade/snake/snake_game.h"

namespace snaketest {

using snake::Cell;
using snake::Game;

// A board with the snake on the given cells (head first), moving right, and
// the food (when given) at `food`.
Game boardWith(std::initializer_list<Cell> body, Cell food, bool withFood = true) {
    // The game starts with a snake and food of its own, so the grid is wiped before the given
    // cells go in. segments and grid describe the same snake and must be filled together. A test
    // that needs another heading sets direction afterwards.
    Game g = snake::newGame(1, 12, 0);
    g.grid.assign(g.grid.size(), snake::kEmpty);
    g.segments.assign(body.begin(), body.end());
    for (const Cell& c : g.segments) snake::cellAt(g, c.x, c.y) = snake::kSnake;
    if (withFood) snake::cellAt(g, food.x, food.y) = snake::kFood;
    g.direction = snake::kRight;
    g.pendingTurns.clear();
    return g;
}

TEST(ButtonSnakeRules, StartsWithThreeCellsAndStepsRight) {
    Game g = snake::newGame(9, 12, 1000);
    EXPECT_EQ(snake::debugLine(g), "len=3 deaths=0 mode=quit");
    // Each Braille character is two dots wide, so 12 of them give 24 columns.
    EXPECT_EQ(g.cols, 24);
    EXPECT_EQ(g.segments.front(), (Cell{2, 2}));
    EXPECT_EQ(snake::snakeInvariant(g), "");
    // The autopilot is on at the start and could turn the snake, so it is switched off to keep the
    // path straight.
    g.autoPilot = false;
    // The first step is due 200 ms after the start tick: nothing moves at 1199, and the head goes
    // from x 2 to 3 at 1200.
    snake::update(g, 1199);
    EXPECT_EQ(g.segments.front(), (Cell{2, 2}));
    snake::update(g, 1200);
    EXPECT_EQ(g.segments.front(), (Cell{3, 2}));
    EXPECT_EQ(g.segments.size(), 3u);
}

TEST(ButtonSnakeRules, ReverseMoveIsRefusedButTakesOver) {
    Game g = snake::newGame(9, 12, 0);
    ASSERT_TRUE(g.autoPilot);
    // Left is the reverse of the starting direction, so no turn is queued, but the key still
    // counts as the player taking control and sounds a tick. A move of (0,0) is no direction at
    // all and stays silent.
    EXPECT_TRUE(snake::playerMove(g, -1, 0));
    EXPECT_FALSE(g.autoPilot);
    EXPECT_TRUE(g.pendingTurns.empty());
    ASSERT_EQ(g.sounds.size(), 1u);
    EXPECT_EQ(g.sounds[0], "tick");
    EXPECT_FALSE(snake::playerMove(g, 0, 0));
    EXPECT_EQ(g.sounds.size(), 1u);
}

TEST(ButtonSnakeRules, FifthQueuedTurnIsRefusedAndTurnsApplyOnePerStep) {
    Game g = snake::newGame(9, 12, 0);
    g.autoPilot = false;
    EXPECT_TRUE(snake::queueTurn(g, snake::kUp));
    EXPECT_TRUE(snake::queueTurn(g, snake::kRight));
    EXPECT_TRUE(snake::queueTurn(g, snake::kRight));  // repeating a turn is allowed
    EXPECT_FALSE(snake::queueTurn(g, snake::kLeft));  // the reverse of the last queued
    EXPECT_TRUE(snake::queueTurn(g, snake::kDown));
    EXPECT_FALSE(snake::queueTurn(g, snake::kDown));  // a fifth
    // Up, right, right and down are waiting; the refused turns left no trace.
    EXPECT_EQ(g.pendingTurns.size(), 4u);
    // From (2,2) with y growing downwards, the queue leads up to row 1, two cells right and back
    // down to row 2.
    const Cell expected[] = {{2, 1}, {3, 1}, {4, 1}, {4, 2}};
    for (const Cell& c : expected) {
        snake::step(g, 0);
        EXPECT_EQ(g.segments.front(), c);
    }
    EXPECT_TRUE(g.pendingTurns.empty());
}

TEST(ButtonSnakeRules, AutopilotChoosesByDistanceThenWall) {
    struct Case {
        Cell food;
        snake::Dir expected;
    };
    const Case cases[] = {
        {{5, 3}, snake::kDown},  // down is 1 away, on is 3
        {{2, 1}, snake::kDown},  // food behind: up, down and on tie at 4; down lies off the edge
    };
    for (const Case& c : cases) {
        Game g = boardWith({{5, 1}, {4, 1}, {3, 1}}, c.food);
        snake::chooseAutoTurn(g);
        // The autopilot uses the same queue as the player, so its choice takes effect on the next
        // step.
        ASSERT_EQ(g.pendingTurns.size(), 1u);
        EXPECT_EQ(g.pendingTurns.front(), c.expected) << c.food.x << "," << c.food.y;
    }
}

TEST(ButtonSnakeRules, NoFoodMeansNoTurn) {
    Game g = boardWith({{5, 1}, {4, 1}, {3, 1}}, {}, false);
    // Without food there is no distance to compare, and the snake keeps its heading.
    snake::chooseAutoTurn(g);
    EXPECT_TRUE(g.pendingTurns.empty());
    // A full board gets no food.
    Game full = snake::newGame(3, 6, 0);
    full.grid.assign(full.grid.size(), snake::kSnake);
    full.segments.resize(full.grid.size());
    // A draw made for nothing would shift the random sequence and change the rest of a seeded
    // game, so a full board must leave the count as it was.
    const auto draws = full.rng.count();
    snake::spawnFood(full);
    EXPECT_EQ(full.rng.count(), draws);
    EXPECT_EQ(std::count(full.grid.begin(), full.grid.end(), snake::kFood), 0);
}

TEST(ButtonSnakeRules, CrashRestartsAndShowsTheNoticeForAWhile) {
    Game g = snake::newGame(9, 6, 0);  // 12 columns
    g.autoPilot = false;
    std::uint32_t now = 0;
    // The head starts at x 2 and reaches the last column, 11, on the ninth step at 1800 ms; the
    // tenth, at 2000 ms, hits the border.
    while (g.deaths == 0) {
        now += 200;
        snake::update(g, now);
        // Skipped once the crash has happened, so that the check below sees the autopilot as the
        // restart left it.
        if (g.deaths == 0) g.autoPilot = false;
    }
    EXPECT_EQ(g.segments.size(), 3u);
    EXPECT_EQ(g.crash, snake::Crash::Border);
    EXPECT_TRUE(g.autoPilot);
    EXPECT_EQ(g.sounds.back(), "thud");
    EXPECT_EQ(g.noticeUntil, now + 1200);
    g.autoPilot = false;
    // The notice still shows 1199 ms after the crash and is gone at 1200, the value stored in
    // noticeUntil.
    snake::update(g, now + 1199);
    EXPECT_TRUE(snake::noticeShown(g));
    snake::update(g, now + 1200);
    EXPECT_FALSE(snake::noticeShown(g));
}

TEST(ButtonSnakeRules, SelfCrashButNotIntoTheTail) {
    // A 2x2 loop: the head may follow the tail into its cell.
    Game g = boardWith({{1, 1}, {1, 2}, {2, 2}, {2, 1}}, {8, 0});
    g.autoPilot = false;
    // boardWith leaves the snake heading right, but this head sits above its neck, so up is the
    // heading that fits the body.
    g.direction = snake::kUp;
    ASSERT_TRUE(snake::queueTurn(g, snake::kRight));
    snake::step(g, 0);
    EXPECT_EQ(g.deaths, 0);
    EXPECT_EQ(g.segments.front(), (Cell{2, 1}));
    // With a fifth segment at (3,1), the cell (2,1) is no longer the tail and stays occupied
    // during the step, so the same turn is now a crash.
    Game h = boardWith({{1, 1}, {1, 2}, {2, 2}, {2, 1}, {3, 1}}, {8, 0});
    h.autoPilot = false;
    h.direction = snake::kUp;
    ASSERT_TRUE(snake::queueTurn(h, snake::kRight));
    snake::step(h, 0);
    EXPECT_EQ(h.deaths, 1);
    EXPECT_EQ(h.crash, snake::Crash::Self);
}

TEST(ButtonSnakeRules, StopIsArmedAfter400Ms) {
    Game g = snake::newGame(9, 12, 1000);
    snake::update(g, 1399);
    // stopSnake takes no tick: it goes by the time of the last update, 399 ms after the start here
    // and 400 ms below.
    EXPECT_FALSE(snake::stopSnake(g));
    EXPECT_FALSE(g.finished);
    snake::update(g, 1400);
    EXPECT_TRUE(snake::stopSnake(g));
    EXPECT_TRUE(g.finished);
    // Compares the last seven characters, the length of "stopped".
    EXPECT_EQ(snake::debugLine(g).substr(snake::debugLine(g).size() - 7), "stopped");
    Game h = snake::newGame(9, 12, 0);
    // Quitting needs no waiting time, and it finishes the game without marking it as stopped.
    snake::quit(h);
    EXPECT_TRUE(h.finished);
    EXPECT_FALSE(h.stopped);
}

TEST(ButtonSnakeRules, ClockJumpsAreSurvived) {
    Game g = snake::newGame(9, 12, 100000);
    g.crash = snake::Crash::Self;
    g.noticeUntil = 100500;
    // Waiting for the old ticks would freeze the snake for 50 s. Instead the notice is dropped and
    // the next step is set 200 ms after the new time.
    snake::update(g, 50000);  // the clock went back
    EXPECT_FALSE(snake::noticeShown(g));
    EXPECT_EQ(g.nextStepAt, 50200u);
    snake::update(g, 50199);
    EXPECT_EQ(g.segments.front(), (Cell{2, 2}));
    g.nextStepAt = 60000;  // more than 5 s ahead: stepped at once
    snake::update(g, 50300);
    // 60000 was 9700 ms ahead of 50300, past the 5 s bound, so the step ran at once and the next
    // is due 200 ms later.
    EXPECT_EQ(g.nextStepAt, 50500u);
}

TEST(ButtonSnakeRules, BrailleDotsFollowTheCells) {
    Game g = snake::newGame(9, 6, 0);
    g.grid.assign(g.grid.size(), snake::kEmpty);
    EXPECT_EQ(snake::brailleText(g), "⠀⠀⠀⠀⠀⠀");
    snake::cellAt(g, 0, 0) = snake::kSnake;  // dot 1
    snake::cellAt(g, 1, 3) = snake::kFood;   // dot 8
    snake::cellAt(g, 2, 3) = snake::kSnake;  // dot 7 of the second
    snake::cellAt(g, 3, 1) = snake::kSnake;  // dot 5 of the second
    // Dots 1 and 8 add 0x01 and 0x80 to the blank U+2800, giving U+2881; dots 7 and 5 add 0x40 and
    // 0x10, giving U+2850. Snake and food set a dot alike.
    EXPECT_EQ(snake::brailleText(g), "⢁⡐⠀⠀⠀⠀");
    // From x 832 to 1048 there are 216 pixels, room for 12 cells of 18. A cell width of 0 gives 20
    // instead of a division by zero, and the 2 cells that fit after x 1000 are raised to the
    // minimum of 6.
    EXPECT_EQ(snake::brailleCellsFor(1048 - 18 * 12, 18), 12);
    EXPECT_EQ(snake::brailleCellsFor(0, 0), 20);
    EXPECT_EQ(snake::brailleCellsFor(1000, 20), 6);
}

TEST(ButtonSnakeRules, AutopilotSoakKeepsItsInvariants) {
    for (std::uint32_t seed : {1u, 2u}) {
        Game g = snake::newGame(seed, 12, 0);
        std::uint32_t now = 0;
        for (int i = 0; i < 10000; ++i) {
            // One step interval per update, so the invariant is checked after every single step
            // and a failure names the one that broke it.
            now += 200;
            snake::update(g, now);
            const std::string broken = snake::snakeInvariant(g);
            ASSERT_EQ(broken, "") << "seed " << seed << " step " << i;
        }
        // Without a crash the soak would not have exercised the restart.
        EXPECT_GT(g.deaths, 0);
    }
}

TEST(ButtonSnakeRules, SameSeedSameRun) {
    const auto run = [](std::uint32_t seed) {
        Game g = snake::newGame(seed, 12, 0);
        std::string out;
        for (int i = 1; i <= 3000; ++i) {
            // Frames 17 ms apart do not line up with the 200 ms step, as with a real display.
            // Every 60th frame adds a line, 50 in all.
            snake::update(g, static_cast<std::uint32_t>(i) * 17);
            if (i % 60 == 0) out += snake::debugLine(g) + snake::brailleText(g) + "\n";
        }
        return out;
    };
    EXPECT_EQ(run(4), run(4));
    // Two different seeds must part ways, or the equality above would hold even if the seed were
    // ignored.
    EXPECT_NE(run(4), run(5));
}

}  // namespace snaketest
