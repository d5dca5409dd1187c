// Chain reaction on synthetic ticks: the layout's draw order, scoring, the
// fixed step, the phases the simulation changes, the level file and a seeded
// check that every shipped level can be passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "games/arcade/chainreaction/chainreaction_engine.h"
#include "games/arcade/chainreaction/chainreaction_game.h"
#include "games/arcade/chainreaction/chainreaction_levels.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace chaintest {

using chainreaction::Ball;
using chainreaction::Game;
using chainreaction::Level;
using chainreaction::Phase;

Game gameAt(std::vector<Level> levels, int levelIndex, std::uint32_t seed = 7, std::uint32_t now = 1000) {
    // The two zeros leave the wealth goal off, so a run ends only through its levels. newGame has
    // already laid out the first level, which is why the layout must be built again after the
    // index changes.
    Game g = chainreaction::newGame(seed, std::move(levels), 0, 0, now);
    g.levelIndex = levelIndex;
    chainreaction::resetLevel(g);
    return g;
}

Ball still(double x, double y, int kind = chainreaction::kNormalBall, double radius = 5) {
    // Fixed sizes and times replace the random ones, so contacts can be worked out on paper. No
    // velocity is set, and a test that wants movement sets it itself.
    Ball b;
    b.kind = kind;
    b.x = x;
    b.y = y;
    b.radius = radius;
    b.blastRadius = 30;
    b.duration = 500;
    b.colour = 0xb2808080u;
    return b;
}

// Runs 66 ms frames until the chain is over or `frames` have passed.
void runFrames(Game& g, std::uint32_t& now, int frames) {
    // Advances the caller's clock through the reference, so later calls go on from the same time.
    // Frames of 66 ms are the longest that update counts in full. The loop also stops at Failing,
    // so a test that waits for Failed after a missed deadline must step on by itself.
    for (int i = 0; i < frames && (g.phase == Phase::Aim || g.phase == Phase::Chain); ++i) {
        now += 66;
        chainreaction::update(g, now);
    }
}

std::vector<Level> shippedLevels() {
    std::vector<Level> levels;
    std::string error;
    // An ASSERT macro returns without a value and cannot be used in a function that returns one. A
    // failed load is therefore recorded here and the caller still gets its list.
    EXPECT_TRUE(chainreaction::loadLevels(levels, error)) << error;
    return levels;
}

TEST(ChainReactionRules, LevelOneLayoutFollowsTheDrawOrder) {
    const std::uint32_t seed = 20240611;
    const Game g = chainreaction::newGame(seed, {Level{1, 12}}, 0, 0, 1000);
    // The same draws, taken by hand from the generator the game is seeded with.
    std::mt19937 mt(seed);
    // Takes the top 24 bits and divides by 2^24, giving a value from 0 up to but not including 1.
    // The generator's sequence is fixed by the C++ standard, so the results hold on any platform.
    const auto u = [&mt] { return static_cast<double>(mt() >> 8) * (1.0 / 16777216.0); };
    ASSERT_EQ(g.balls.size(), 12u);
    for (const Ball& b : g.balls) {
        // Rounds to a whole number from 0 to 24. A draw of 0.05 gives 1.2, rounded to 1, a value
        // ball; 0.08 gives 1.92, rounded to 2, a black ball; 3 and above are normal.
        const long f = std::lround(2.0 * u() * 12);
        const int kind = f <= 1 ? 1 : f == 2 ? -1 : 0;
        EXPECT_EQ(b.kind, kind);
        // Kept in a variable because the position below needs it again. Calling u() twice would
        // use up an extra draw and shift every later value.
        const double radius = 4 + u() * 3;
        EXPECT_EQ(b.radius, radius);
        EXPECT_EQ(b.blastRadius, 28 + u() * 16);
        EXPECT_EQ(b.duration, 100 + u() * 2900);
        // A black ball takes no colour draws. Taking them here anyway would put this generator
        // three draws ahead of the game's for the rest of the layout.
        if (kind == -1) {
            EXPECT_EQ(b.colour, 0xff000000u);
            EXPECT_EQ(b.value, -10);
        } else {
            const auto r = static_cast<std::uint32_t>(std::lround(u() * 255));
            const auto gr = static_cast<std::uint32_t>(std::lround(u() * 255));
            const auto bl = static_cast<std::uint32_t>(std::lround(u() * 255));
            // Red sits in the lowest byte, then green, then blue, with a fixed alpha of 0xb2 on
            // top.
            EXPECT_EQ(b.colour, 0xb2000000u | bl << 16 | gr << 8 | r);
            EXPECT_EQ(b.value, kind == 1 ? 20 : 0);
        }
        // The range is shortened by the radius on both sides, so a ball starts fully inside the
        // 600-unit field.
        EXPECT_EQ(b.x, radius + u() * (600 - 2 * radius));
        EXPECT_EQ(b.y, radius + u() * (600 - 2 * radius));
        const double angle = u() * 2 * 3.14159265358979323846;
        const double speed = 1 + 3 * u();  // L / 5 = 0: no extreme speeds on level 1
        // Exact comparison of doubles works here because both sides do the same arithmetic on the
        // same draws. Reordering the formula in the game could change the last bit and fail this
        // line.
        EXPECT_EQ(b.vx, std::cos(angle) * speed);
        EXPECT_EQ(b.vy, std::sin(angle) * speed);
        EXPECT_FALSE(b.exploding || b.gone || b.hidden || b.player);
    }
    // A literal result catches a change made to the game and to the copied formulas alike, which
    // the loop above would let through.
    EXPECT_EQ(g.balls.front().kind, 0);
    EXPECT_EQ(g.balls.front().colour, 0xb23a37c1u);  // pinned for this seed
}

TEST(ChainReactionRules, ScoringFormulas) {
    struct Case {
        int n;
        long long depthPoints;
        long long bonus;
        double dud;
        double playerMs;
    };
    // The rows sit on both sides of each limit. Depth points are n cubed up to 1000, the bonus is
    // 100 * (n + 1) up to 5000, the dud chance is n / 600 up to 0.05, and the player's ball loses
    // 30 ms per n from 3000 down to 0.
    const Case cases[] = {
        {0, 0, 100, 0.0, 3000},        {1, 1, 200, 1.0 / 600.0, 2970}, {2, 8, 300, 2.0 / 600.0, 2940},
        {9, 729, 1000, 9.0 / 600.0, 2730}, {10, 1000, 1100, 10.0 / 600.0, 2700}, {29, 1000, 3000, 29.0 / 600.0, 2130},
        {30, 1000, 3100, 0.05, 2100},  {49, 1000, 5000, 0.05, 1530},  {99, 1000, 5000, 0.05, 30},
        {100, 1000, 5000, 0.05, 0},    {101, 1000, 5000, 0.05, 0},    {5000, 1000, 5000, 0.05, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chainreaction::depthPoints(c.n), c.depthPoints) << c.n;
        EXPECT_EQ(chainreaction::allClearBonus(c.n), c.bonus) << c.n;
        EXPECT_EQ(chainreaction::dudChance(c.n), c.dud) << c.n;
        EXPECT_EQ(chainreaction::playerDuration(c.n), c.playerMs) << c.n;
    }
}

TEST(ChainReactionRules, AllClearBonusIsPaidOnce) {
    // Two levels with the second one played, so that passing it finishes the game. The bonus
    // follows the zero-based index: 100 * (1 + 1) = 200.
    Game g = gameAt({Level{1, 1}, Level{1, 1}}, 1);
    g.balls = {still(300, 300)};
    std::uint32_t now = 2000;
    // The first update sets the time base before aiming starts. The tests that place a ball on the
    // clock share this order: update, startAim, placeBall, then frames.
    chainreaction::update(g, now);
    chainreaction::startAim(g, now);
    ASSERT_TRUE(chainreaction::placeBall(g, 300, 300, now));
    runFrames(g, now, 20);
    EXPECT_EQ(g.triggered, 1);
    EXPECT_TRUE(g.targetReached);
    EXPECT_EQ(g.bonusShown, 200);
    // The ball went off at depth 1 (one point) beside the bonus of level 2.
    EXPECT_EQ(g.levelScore, 201);
    // Lets the chain run out after the target was already reached. The total must still be 201: a
    // second bonus would make it 401, and adding the level score again in runningTotal would make
    // it 402.
    runFrames(g, now, 200);
    EXPECT_EQ(g.phase, Phase::AllClear);
    EXPECT_EQ(g.totalScore, 201);
    EXPECT_EQ(chainreaction::runningTotal(g), 201);
    EXPECT_TRUE(g.won);
}

TEST(ChainReactionRules, PassedLevelCountsOnceInTheTotal) {
    Game g = gameAt({Level{1, 1}, Level{1, 1}}, 0);
    g.balls = {still(300, 300)};
    std::uint32_t now = 2000;
    chainreaction::update(g, now);
    chainreaction::startAim(g, now);
    ASSERT_TRUE(chainreaction::placeBall(g, 300, 300, now));
    runFrames(g, now, 200);
    ASSERT_EQ(g.phase, Phase::LevelDone);
    EXPECT_EQ(g.sounds.back(), "winSoft");
    // Passing moves the level score into the total while levelScore keeps its value for display.
    // runningTotal must therefore stop adding it at this point, or the level would count twice
    // until nextLevel clears it.
    EXPECT_EQ(g.totalScore, g.levelScore);
    EXPECT_EQ(chainreaction::runningTotal(g), g.totalScore);
    // The trailing space ends the number, so a total of 101 cannot match the start of a longer one
    // such as 1015.
    const std::string total = "total=" + std::to_string(g.totalScore) + " ";
    EXPECT_NE(chainreaction::debugLine(g).find(total), std::string::npos) << chainreaction::debugLine(g);
    ASSERT_TRUE(chainreaction::nextLevel(g));
    EXPECT_EQ(chainreaction::runningTotal(g), g.totalScore);
    EXPECT_EQ(g.levelScore, 0);
}

TEST(ChainReactionRules, BallSetOffByABlackBallLosesItsPoints) {
    Game g = gameAt({Level{3, 3}}, 0);
    // The black ball has radius 20 and the others radius 5. Both lie 20 units from it, inside the
    // 25 at which they touch.
    Ball black = still(100, 100, chainreaction::kBlackBall, 20);
    black.exploding = true;
    black.depth = 2;
    Ball value = still(100, 120, chainreaction::kValueBall);
    value.value = 40;
    g.balls = {black, still(120, 100), value};
    // The chain holds indices into balls, in the order the balls went off. Here it is set by hand,
    // and moveBall is called directly so that no clock is involved.
    g.chain = {0};
    g.phase = Phase::Chain;
    chainreaction::moveBall(g, 1);
    EXPECT_TRUE(g.balls[1].exploding);
    EXPECT_EQ(g.balls[1].depth, 3);
    // Set off from depth 2, the ball gets depth 3 and loses 3 cubed, 27 points.
    EXPECT_EQ(g.levelScore, -27);
    chainreaction::moveBall(g, 2);
    // The value ball costs its own 40 and not the depth points: -27 - 40 = -67.
    EXPECT_EQ(g.levelScore, -67);
    ASSERT_EQ(g.texts.size(), 2u);
    EXPECT_EQ(g.texts[0].text, "-27");
    EXPECT_EQ(g.texts[0].colour, chainreaction::kLossColour);
}

TEST(ChainReactionRules, EarlierChainEntrySetsTheBallOff) {
    Game g = gameAt({Level{3, 3}}, 0);
    Ball first = still(100, 100, chainreaction::kNormalBall, 20);
    first.exploding = true;
    first.depth = 4;
    // The ball in the middle is 15 units from both explosions and touches each of them. Only the
    // order in the chain decides which one sets it off.
    Ball black = still(130, 100, chainreaction::kBlackBall, 20);
    black.exploding = true;
    g.balls = {first, black, still(115, 100)};
    g.chain = {0, 1};
    chainreaction::moveBall(g, 2);
    // Depth 4 + 1 = 5 earns 125 points. Had the black entry been found first, its own depth would
    // have counted and the points would have been taken away.
    EXPECT_EQ(g.balls[2].depth, 5);
    EXPECT_EQ(g.levelScore, 125);  // not a penalty: the first entry is a normal ball
}

TEST(ChainReactionRules, FixedStepCapsFramesAndKeepsTheRemainder) {
    Game g = gameAt({Level{1, 1}}, 0);
    Ball mover = still(100, 300);
    // Velocity is in units per step, so the x position counts the steps taken: 104 means four.
    mover.vx = 1;
    g.balls = {mover};
    std::uint32_t now = 5000;
    chainreaction::update(g, now);
    chainreaction::startAim(g, now);
    chainreaction::update(g, now + 16);  // below one step
    EXPECT_DOUBLE_EQ(g.balls[0].x, 100);
    EXPECT_NEAR(g.accumulator, 16, 1e-9);
    // The gap of 5000 ms is cut to 66, and with the 16 left over that makes 82. Four steps are
    // taken from it and the rest stays in the accumulator.
    chainreaction::update(g, now + 5016);  // a stall counts as 66 ms: four steps
    EXPECT_DOUBLE_EQ(g.balls[0].x, 104);
    EXPECT_NEAR(g.accumulator, 82 - 4 * chainreaction::kStepMs, 1e-9);
    // Another 17 ms bring the sum to 99, enough for a fifth step. Were the remainder dropped after
    // each frame, short frames would slow the balls down.
    chainreaction::update(g, now + 5033);  // the remainder carries over
    EXPECT_DOUBLE_EQ(g.balls[0].x, 105);
    EXPECT_NEAR(g.accumulator, 99 - 5 * chainreaction::kStepMs, 1e-9);
    chainreaction::update(g, now + 5033 + 66);  // 66 ms on the remainder: four steps, the most
    EXPECT_DOUBLE_EQ(g.balls[0].x, 109);
}

TEST(ChainReactionRules, MissedAimDeadlineFailsAfterHalfASecond) {
    Game g = gameAt({Level{1, 5}}, 0);
    std::uint32_t now = 1000;
    chainreaction::update(g, now);
    chainreaction::startAim(g, now);
    while (g.phase == Phase::Aim) {
        now += 66;
        chainreaction::update(g, now);
    }
    ASSERT_EQ(g.phase, Phase::Failing);
    EXPECT_EQ(g.messageKey, "ui.chain_reaction.rule.timeout_rule");
    // Aiming lasts at least 30 seconds. Frames of 66 ms do not land on that exactly: 454 of them
    // make 29964 ms and 455 make 30030.
    EXPECT_GE(now - 1000, 30000u);
    const std::uint32_t failAt = g.failAt;
    EXPECT_EQ(failAt, g.now + 500);
    // One millisecond early the phase holds, and at failAt itself it changes. The deadline is
    // compared with the real time, since the 66 ms limit on simulated time would otherwise delay
    // it.
    chainreaction::update(g, failAt - 1);
    EXPECT_EQ(g.phase, Phase::Failing);
    chainreaction::update(g, failAt);
    EXPECT_EQ(g.phase, Phase::Failed);
    EXPECT_FALSE(g.won);
}

TEST(ChainReactionRules, LoneExplosionFailsTheLevel) {
    Game g = gameAt({Level{1, 1}}, 0);
    // The only nucleus sits in the far corner, out of reach of a blast at the left edge, so the
    // chain ends with nothing triggered.
    g.balls = {still(590, 590)};
    std::uint32_t now = 1000;
    chainreaction::update(g, now);
    chainreaction::startAim(g, now);
    ASSERT_TRUE(chainreaction::placeBall(g, -50, 20, now));
    // The placed ball is appended last. Its x of -50 is pulled to the edge at 0, while the aim
    // marker is kept 8 units inside; y is in range and stays 20.
    EXPECT_EQ(g.balls.back().x, 0);
    EXPECT_EQ(g.aimX, 8);
    EXPECT_EQ(g.aimY, 20);
    runFrames(g, now, 200);
    // runFrames stops at Failing, so seeing Failed here means that a spent chain fails without the
    // half-second wait of a missed deadline.
    EXPECT_EQ(g.phase, Phase::Failed);
    EXPECT_EQ(g.messageKey, "ui.chain_reaction.error.trigger_insufficient");
    EXPECT_EQ(g.sounds.back(), "loseSoft");
}

TEST(ChainReactionRules, BlackBallsComeFirstFromTheTenthLevel) {
    std::vector<Level> levels(25, Level{1, 30});
    // Level 20 gets a single nucleus, fewer than its two black balls, to show that the black balls
    // are not cut down to the nucleus count.
    levels[19] = Level{1, 1};
    const Game tenth = gameAt(levels, 9);
    EXPECT_EQ(tenth.balls.front().kind, chainreaction::kBlackBall);
    // A black ball costs more on later levels: 10 on the first level in the layout test, 28 on the
    // tenth.
    EXPECT_EQ(tenth.balls.front().value, -28);
    // The first L / 5 balls are very slow or very fast, the others in between.
    for (std::size_t i = 0; i < tenth.balls.size(); ++i) {
        const double speed = std::hypot(tenth.balls[i].vx, tenth.balls[i].vy);
        // L is the zero-based index, so the tenth level has 9 / 5 = 1 ball of extreme speed. The
        // small tolerance covers rounding, as the speed is rebuilt from its two components.
        if (i < 1)
            EXPECT_TRUE((speed >= 0.5 - 1e-9 && speed <= 1 + 1e-9) || (speed >= 4 - 1e-9 && speed <= 6 + 1e-9)) << speed;
        else
            EXPECT_TRUE(speed >= 1 - 1e-9 && speed <= 4 + 1e-9) << i << " " << speed;
    }
    const Game twentieth = gameAt(levels, 19);
    ASSERT_EQ(twentieth.balls.size(), 2u);  // more black balls than the level's one nucleus
    EXPECT_EQ(twentieth.balls[0].kind, chainreaction::kBlackBall);
    EXPECT_EQ(twentieth.balls[1].kind, chainreaction::kBlackBall);
}

TEST(ChainReactionRules, WealthGoalEndsTheGameAtOnce) {
    // The last arguments before the time set the goal: level index 2 and 100 points.
    Game g = chainreaction::newGame(3, std::vector<Level>(5, Level{1, 5}), 2, 100, 1000);
    g.levelIndex = 1;
    chainreaction::resetLevel(g);
    chainreaction::startAim(g, 1000);
    // Set directly, with nothing in the total yet. Points of the level still being played thus
    // count towards the goal, and no level has to be passed first.
    g.levelScore = 200;
    chainreaction::tick(g, 1017);
    EXPECT_EQ(g.phase, Phase::Aim);  // the second level is below the goal's level
    g.levelIndex = 2;
    chainreaction::tick(g, 1034);
    EXPECT_EQ(g.phase, Phase::Wealth);
    EXPECT_TRUE(g.won);
}

TEST(ChainReactionRules, SameSeedAndScriptGiveTheSameRun) {
    const auto run = [](std::uint32_t seed) {
        Game g = chainreaction::newGame(seed, shippedLevels(), 0, 0, 0);
        std::vector<std::string> lines;
        std::uint32_t now = 0;
        // 2400 frames of 17 ms play about 41 seconds. Time comes from the loop alone, so two runs
        // with one seed have no source of difference.
        for (int frame = 0; frame < 60 * 40; ++frame) {
            now += 17;
            if (frame == 30) chainreaction::startAim(g, now);
            if (frame == 90) chainreaction::placeBall(g, 310, 290, now);
            if (g.phase == Phase::LevelDone) chainreaction::nextLevel(g);
            // The frame limit leaves the first aim to the scripted shot at frame 90. After that
            // the script plays by itself, and the order of these checks lets a finished level move
            // on to the next shot within one frame.
            if (g.phase == Phase::Ready && frame > 90) chainreaction::startAim(g, now);
            if (g.phase == Phase::Aim && frame > 90) {
                int gx = 0, gy = 0;
                // The result is a grid point, not a position, so both coordinates are multiplied
                // by the grid's 20 units.
                chainreaction::bestAimPoint(g, gx, gy);
                chainreaction::placeBall(g, gx * 20, gy * 20, now);
            }
            chainreaction::update(g, now);
            // One line in 60 frames gives 40 samples, enough to show where two runs part without
            // comparing every ball.
            if (frame % 60 == 59) lines.push_back(chainreaction::debugLine(g));
        }
        return lines;
    };
    const std::vector<std::string> a = run(4), b = run(4);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, run(5));
    for (const std::string& line : a) EXPECT_LE(line.size(), 191u);
}

TEST(ChainReactionRules, DebugLineNamesEveryPhase) {
    Game g = gameAt({Level{2, 5}}, 0);
    EXPECT_EQ(chainreaction::debugLine(g), "lvl=1/1 phase=ready trig=0/2 score=0 total=0 balls=5 placed=0");
    const char* names[] = {"ready", "aim", "chain", "levelDone", "failed", "failing", "allClear", "wealth"};
    // Casting the numbers 0 to 7 ties the names to the order of the enum. A phase inserted or
    // moved there must be matched in this list.
    for (int p = 0; p < 8; ++p) EXPECT_STREQ(chainreaction::phaseName(static_cast<Phase>(p)), names[p]);
    EXPECT_EQ(chainreaction::debugLine(Game()), "not initialized");
}

TEST(ChainReactionLevels, FileErrorsNameTheLevel) {
    struct Case {
        const char* content;
        const char* key;
        int level;  // 0: no level prefix
    };
    // Numbers must be written as integers: 5e1 is fifty but counts as a format error. The value
    // errors cover a trigger of 0, a trigger above the nuclei, 401 nuclei, and 2^64 - 1, which
    // would turn into -1 if it were narrowed to int before the check.
    const Case cases[] = {
        {"[[1,5],2.0]", "ui.chain_reaction.error.format_invalid", 2},
        {"[[2.0,3]]", "ui.chain_reaction.error.format_invalid", 1},
        {"[[1,5],[1,5,6]]", "ui.chain_reaction.error.format_invalid", 2},
        {"[[1,\"5\"]]", "ui.chain_reaction.error.format_invalid", 1},
        {"[[1,5e1]]", "ui.chain_reaction.error.format_invalid", 1},
        {"[[0,1]]", "ui.chain_reaction.error.value_invalid", 1},
        {"[[1,2],[5,4]]", "ui.chain_reaction.error.value_invalid", 2},
        {"[[1,401]]", "ui.chain_reaction.error.value_invalid", 1},
        {"[[1,18446744073709551615]]", "ui.chain_reaction.error.value_invalid", 1},
        {"[]", "ui.chain_reaction.error.parse_empty", 0},
        {"{\"a\":1}", "ui.chain_reaction.error.parse_empty", 0},
    };
    for (const Case& c : cases) {
        std::vector<Level> levels;
        std::string error;
        EXPECT_FALSE(chainreaction::parseLevels(c.content, "x.json", levels, error)) << c.content;
        // Levels read before the faulty entry must not be left in the list, or a caller could
        // start a game on half a file.
        EXPECT_TRUE(levels.empty()) << c.content;
        // Taking the text from the translation table keeps the check independent of the wording
        // and the language.
        const std::string tail = ui::tr(c.key);
        // Stops the test before the subtraction below: with a shorter error the unsigned result
        // would wrap and substr would throw.
        ASSERT_GE(error.size(), tail.size()) << c.content;
        EXPECT_EQ(error.substr(error.size() - tail.size()), tail) << c.content;
        if (c.level > 0)
            EXPECT_EQ(error.substr(0, error.size() - tail.size()),
                      ui::trFormat("ui.chain_reaction.tpl.title_colon_round_prefix_level_unit", "x.json",
                                   std::to_string(c.level)))
                << c.content;
        else
            EXPECT_NE(error.find("x.json"), std::string::npos) << c.content;
    }
    std::vector<Level> levels;
    std::string error;
    // Text that is no JSON says so, not that the list is empty.
    EXPECT_FALSE(chainreaction::parseLevels("[[1,2]", "x.json", levels, error));
    EXPECT_EQ(error.find(ui::tr("ui.chain_reaction.error.parse_empty")), std::string::npos) << error;
    EXPECT_NE(error.find("chainreaction_levels.json"), std::string::npos) << error;
    EXPECT_FALSE(chainreaction::parseLevels("", "x.json", levels, error));
    EXPECT_EQ(error, std::string(ui::tr("ui.chain_reaction.error.cannot_read")) + "x.json");
    // Both ends of the range are accepted: one nucleus with trigger 1, and 400 with trigger 400.
    // The vector was used by failing calls before, and the count of 2 shows that nothing was left
    // in it.
    ASSERT_TRUE(chainreaction::parseLevels("[[1,1],[400,400]]", "x.json", levels, error)) << error;
    EXPECT_EQ(levels.size(), 2u);
}

TEST(ChainReactionLevels, ShippedFileKeepsItsLimits) {
    const std::vector<Level> levels = shippedLevels();
    ASSERT_GE(levels.size(), 20u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].trigger, 1);
        EXPECT_LE(levels[i].trigger, levels[i].nuclei);
        EXPECT_LE(levels[i].nuclei, 400);
        // Level n has n / 10 black balls in whole-number division, so this leaves room for at
        // least one other ball. Level 20 has two and needs three nuclei or more.
        EXPECT_GT(levels[i].nuclei, static_cast<int>(i + 1) / 10) << "level " << i + 1;
    }
}

// Plays level L from one aim point until the target is reached or the chain
// ends.
bool passesFrom(const std::vector<Level>& levels, int levelIndex, std::uint32_t seed, int gx, int gy) {
    // The same seed and index rebuild exactly the layout that the caller ranked its aim points on.
    // The ball is placed at the starting time, before any nucleus has moved.
    Game g = gameAt(levels, levelIndex, seed);
    std::uint32_t now = 1000;
    chainreaction::update(g, now);
    chainreaction::startAim(g, now);
    chainreaction::placeBall(g, gx * 20, gy * 20, now);
    // Reaching the target settles the answer, so the rest of the chain is not simulated. Otherwise
    // the loop ends when the chain leaves its phase.
    while (g.phase == Phase::Chain && !g.targetReached) {
        now += 66;
        chainreaction::update(g, now);
    }
    return g.targetReached;
}

TEST(ChainReactionLevels, EveryShippedLevelCanBePassed) {
    const std::vector<Level> levels = shippedLevels();
    for (int L = 0; L < static_cast<int>(levels.size()); ++L) {
        for (std::uint32_t seed : {11u, 12u}) {
            // Aim points ranked by how many balls lie near them.
            const Game g = gameAt(levels, L, seed);
            std::vector<std::pair<int, int>> ranked;
            // 31 points per axis, 20 units apart, cover the field from 0 to 600 with both edges.
            for (int gx = 0; gx <= 30; ++gx)
                for (int gy = 0; gy <= 30; ++gy) {
                    int near = 0;
                    for (const Ball& b : g.balls)
                        if (std::hypot(b.x - gx * 20, b.y - gy * 20) < 40) ++near;
                    // The count is negated so that an ascending sort puts the most crowded points
                    // first. The point is packed into one number: gx 3 and gy 7 give 3 * 31 + 7 =
                    // 100, and 100 / 31 and 100 % 31 give them back.
                    ranked.push_back({-near, gx * 31 + gy});
                }
            std::sort(ranked.begin(), ranked.end());
            bool passed = false;
            // Stops at the first success and tries at most the 60 best of 961 points, which bounds
            // the time for a level that cannot be passed.
            for (std::size_t k = 0; k < 60 && !passed; ++k)
                passed = passesFrom(levels, L, seed, ranked[k].second / 31, ranked[k].second % 31);
            // A failure is recorded and the loops go on, so one run lists every level and seed
            // that could not be passed.
            EXPECT_TRUE(passed) << "level " << L + 1 << " seed " << seed;
        }
    }
}

}  // namespace chaintest
