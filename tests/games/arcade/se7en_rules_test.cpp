// Se7en's rules on injected ticks: the knock rule, the start number, press
// pacing, the time limit, the result pause and the level file.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "games/arcade/se7en/se7en_game.h"
#include "games/arcade/se7en/se7en_levels.h"
#include "support/temp_env.h"

namespace {

using nlohmann::json;

// Starts a game on a single level given the number 1. timeLimit is in seconds, and 0 means no
// limit.
se7en::Game gameWith(int target, char rule, int minAvoid, int timeLimit, std::uint32_t seed = 1) {
    const se7en::Se7enLevel level{target, rule, minAvoid, timeLimit};
    return se7en::newGame(seed, &level, 1);
}

TEST(Se7enRules, MustAvoidFollowsTheRule) {
    struct Case {
        char rule;
        int n;
        bool avoid;
    };
    // For target 7, 'T' looks at the last digit only, so 70, 71 and 76 pass; 'M' takes multiples,
    // so 17 passes; 'B' takes either, catching 27 by its digit and 28 as a multiple, while 15 is
    // neither.
    const Case cases[] = {
        {'T', 7, true},   {'T', 17, true},  {'T', 27, true},  {'T', 77, true},  {'T', 70, false},
        {'T', 71, false}, {'T', 76, false}, {'T', 14, false}, {'M', 7, true},   {'M', 14, true},
        {'M', 21, true},  {'M', 70, true},  {'M', 17, false}, {'B', 7, true},   {'B', 14, true},
        {'B', 17, true},  {'B', 21, true},  {'B', 27, true},  {'B', 28, true},  {'B', 15, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(se7en::mustAvoid(gameWith(7, c.rule, 1, 0), c.n), c.avoid) << c.rule << " " << c.n;
}

// Tries every rule with every target from 2 to 9 on 40 seeds, 960 games in all, because the start
// number is drawn at random.
TEST(Se7enRules, StartNumberIsNeverOneToAvoid) {
    for (char rule : {'T', 'M', 'B'})
        for (int t = 2; t <= 9; ++t)
            for (std::uint32_t seed = 1; seed <= 40; ++seed) {
                se7en::Game g = gameWith(t, rule, 3, 0, seed);
                se7en::start(g, 1000);
                EXPECT_GE(g.current, 2);
                EXPECT_LE(g.current, 9);
                EXPECT_FALSE(se7en::mustAvoid(g, g.current)) << rule << t << " seed " << seed;
                // With target 2 every even number must be avoided, which leaves 3, 5, 7 and 9 to
                // start from.
                if (rule == 'B' && t == 2) {
                    EXPECT_EQ(g.current % 2, 1);
                }
            }
}

TEST(Se7enRules, PressesUnder200msApartAreDropped) {
    struct Case {
        std::uint32_t gap;
        int counted;
    };
    // Both gaps are past the 100 ms lock, so 150 is dropped by the 200 ms spacing alone and 250
    // passes both.
    for (const Case& c : {Case{150, 0}, Case{250, 1}}) {
        se7en::Game g = gameWith(7, 'M', 5, 0);
        // The first press starts the game and shows the start number; it does not count upwards.
        ASSERT_TRUE(se7en::pressForward(g, 1000));  // starts
        const int startNumber = g.current;
        se7en::update(g, 1000 + 100);  // the press lock ends
        const bool taken = se7en::pressForward(g, 1000 + c.gap);
        EXPECT_EQ(taken, c.counted == 1) << c.gap;
        EXPECT_EQ(g.current, startNumber + c.counted) << c.gap;
    }
    // Inside the 100 ms lock even a late press waits for update to lift it.
    se7en::Game g = gameWith(7, 'M', 5, 0);
    se7en::pressForward(g, 1000);
    // 300 ms is enough spacing, but no update has run since the start, so the lock still holds.
    // After update the same tick is accepted.
    EXPECT_FALSE(se7en::pressAvoid(g, 1300));
    se7en::update(g, 1300);
    // The next number may be one to knock, and then counting it ends the game; either outcome
    // proves that the press got through.
    EXPECT_TRUE(se7en::pressForward(g, 1300) || g.finished);
}

// Plays perfectly from tick `t`, 250 ms apart, until the game finishes.
std::uint32_t playPerfectly(se7en::Game& g, std::uint32_t t) {
    // 250 ms clears both the lock and the spacing, and update must run before each press to lift
    // the lock. The cap of 500 rounds keeps a game that cannot finish from hanging the test.
    for (int i = 0; i < 500 && !g.finished; ++i, t += 250) {
        se7en::update(g, t);
        // The update itself can end the game when the time runs out, and no press may follow.
        if (g.finished) break;
        // The first press starts the game, so the rule is consulted only after that. It is asked
        // about current + 1, the number about to be played, not the one on show.
        if (!g.started || !se7en::mustAvoid(g, g.current + 1))
            se7en::pressForward(g, t);
        else
            se7en::pressAvoid(g, t);
    }
    return t;
}

TEST(Se7enRules, GoalWinsAtOnceAndWrongActionsLose) {
    // One correct knock is the whole goal. From a start number of 3 the player counts 4, 5 and 6,
    // and the knock for 7 wins.
    se7en::Game g = gameWith(7, 'B', 1, 0);
    playPerfectly(g, 1000);
    EXPECT_TRUE(g.finished);
    EXPECT_TRUE(g.won);
    EXPECT_EQ(g.status, se7en::Status::TargetReached);
    EXPECT_EQ(g.sounds.back(), "winSoft");

    se7en::Game wrong = gameWith(7, 'M', 3, 0);
    se7en::pressForward(wrong, 1000);
    se7en::update(wrong, 1250);
    // Taken before the press, since the press may move current; statusNumber must name this
    // number.
    const int next = wrong.current + 1;
    // The branches of playPerfectly turned round: whatever the seed gives, the action is the wrong
    // one.
    if (se7en::mustAvoid(wrong, next))
        se7en::pressForward(wrong, 1250);
    else
        se7en::pressAvoid(wrong, 1250);
    EXPECT_TRUE(wrong.finished);
    EXPECT_FALSE(wrong.won);
    EXPECT_EQ(wrong.statusNumber, next);
}

TEST(Se7enRules, TimeLimitEndsTheGameAndTheResultStays1500ms) {
    se7en::Game g = gameWith(7, 'B', 10, 5);
    se7en::pressForward(g, 1000);
    // Remaining time is kept in tenths of a second, so 5 s reads 50 and 10 is left after 4 s.
    EXPECT_EQ(g.remaining, 50);
    se7en::update(g, 1000 + 4000);
    EXPECT_EQ(g.remaining, 10);
    EXPECT_FALSE(g.finished);
    // The limit is reached at exactly 5000 ms, not a tick later.
    se7en::update(g, 1000 + 5000);
    EXPECT_TRUE(g.finished);
    EXPECT_FALSE(g.won);
    EXPECT_EQ(g.status, se7en::Status::TimeUpFail);
    EXPECT_EQ(g.remaining, 0);
    // finished and done are separate: the result appears at tick 6000 and done follows 1500 ms
    // after that, at 7500.
    se7en::update(g, 6000 + 1499);
    EXPECT_FALSE(g.done);
    se7en::update(g, 6000 + 1500);
    EXPECT_TRUE(g.done);

    se7en::Game free = se7en::newGame(3);
    se7en::pressForward(free, 2000);
    se7en::update(free, 2000 + 7540);
    // Elapsed time is in tenths too and rounds down: 7540 ms gives 75.
    EXPECT_EQ(free.elapsed, 75);
}

TEST(Se7enRules, TargetChoiceOnlyInFreePracticeBeforeTheStart) {
    se7en::Game free = se7en::newGame(1);
    EXPECT_TRUE(se7en::chooseTarget(free, 5));
    // A refused choice leaves the earlier target in place.
    EXPECT_FALSE(se7en::chooseTarget(free, 10));
    EXPECT_EQ(free.target, 5);
    se7en::pressForward(free, 1000);
    EXPECT_FALSE(se7en::chooseTarget(free, 3));
    // A game made from a level refuses a new target even before its first press.
    se7en::Game level = gameWith(4, 'M', 3, 0);
    EXPECT_FALSE(se7en::chooseTarget(level, 5));
}

TEST(Se7enLevels, ParseChecksInOrder) {
    struct Case {
        json level;
        const char* error;
    };
    const json good = {{"targetNumber", 7}, {"ruleType", "B"}, {"minAvoidCount", 3}, {"timeLimit", 0}};
    // Works on a copy of the valid level, so each case has one broken field and its error can come
    // from nowhere else.
    auto with = [&](const char* key, json value) {
        json l = good;
        l[key] = std::move(value);
        return l;
    };
    json noTarget = good;
    noTarget.erase("targetNumber");
    // Wrong types get the "missing" error, so 7.0 counts as no target number because it is not an
    // integer. Values of the right type but out of range, such as 10 or "b", get an error of their
    // own.
    const Case cases[] = {
        {json::array(), "ui.river_crossing.error.not_object"},
        {noTarget, "ui.se7en.error.missing_target_number"},
        {with("targetNumber", 7.0), "ui.se7en.error.missing_target_number"},
        {with("ruleType", 1), "ui.se7en.error.missing_rule_type"},
        {with("minAvoidCount", "3"), "ui.se7en.error.missing_min_avoid"},
        {with("timeLimit", nullptr), "ui.se7en.error.missing_time_limit"},
        {with("ruleType", "b"), "ui.se7en.error.rule_type_invalid"},
        {with("ruleType", "BM"), "ui.se7en.error.rule_type_invalid"},
        {with("targetNumber", 10), "ui.se7en.error.target_number_range"},
        {with("minAvoidCount", 0), "ui.se7en.error.min_avoid_invalid"},
        {with("timeLimit", -1), "ui.se7en.error.time_limit_invalid"},
        {good, ""},
    };
    for (const Case& c : cases) {
        se7en::Se7enLevel out;
        std::string error;
        EXPECT_EQ(se7en::parseSe7enLevel(c.level, out, error), std::string(c.error).empty()) << c.level.dump();
        // The message must match exactly, and stay empty for the valid level.
        EXPECT_EQ(error, c.error) << c.level.dump();
    }
}

TEST(Se7enLevels, PositionPicksALevelOrFreePractice) {
    const json levels = json::array({{{"targetNumber", 3}, {"ruleType", "M"}, {"minAvoidCount", 2}, {"timeLimit", 0}},
                                     {{"targetNumber", 3}, {"ruleType", "x"}, {"minAvoidCount", 2}, {"timeLimit", 0}},
                                     {{"targetNumber", 5}, {"ruleType", "T"}, {"minAvoidCount", 2}, {"timeLimit", 9}}});
    struct Case {
        int pos;
        bool ok, isLevel;
        int target;
    };
    // Positions count from 1. 0 and 4, just outside the three levels, mean free practice and
    // succeed; 2 names the level with rule "x" and fails instead of falling back to practice.
    for (const Case& c : {Case{0, true, false, 0}, Case{1, true, true, 3}, Case{2, false, false, 0},
                          Case{3, true, true, 5}, Case{4, true, false, 0}}) {
        se7en::Se7enLevel l;
        // Starts as true, so a row that expects false passes only if the call writes it.
        bool isLevel = true;
        std::string error;
        EXPECT_EQ(se7en::levelForPos(levels, c.pos, l, isLevel, error), c.ok) << c.pos;
        EXPECT_EQ(isLevel, c.isLevel) << c.pos;
        // Rows without a level carry 0 as a filler, so the target is compared for real levels
        // only.
        if (c.isLevel) {
            EXPECT_EQ(l.targetNumber, c.target);
        }
        EXPECT_EQ(error.empty(), c.ok) << c.pos;
    }
}

TEST(Se7enLevels, ShippedLevelsParseAndAreWinnableInTime) {
    const json levels = json::parse(testutil::readFile(OV_SOURCE_DIR "/data/minigame/se7en_levels.json"));
    ASSERT_GE(levels.size(), 20u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        se7en::Se7enLevel l;
        std::string error;
        ASSERT_TRUE(se7en::parseSe7enLevel(levels[i], l, error)) << i << " " << error;
        if (l.timeLimit > 0) {
            // Allows 600 ms for a press: a limit of 30 s leaves room for at most 50 presses in the
            // worst case.
            EXPECT_LE(se7en::worstCasePresses(l) * 600, l.timeLimit * 1000) << "level " << i + 1;
        }
        // And a perfect player at 250 ms a press really wins it on every seed tried.
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            // i counts from 0 and level numbers from 1.
            se7en::Game g = se7en::newGame(seed, &l, static_cast<int>(i + 1));
            playPerfectly(g, 1000);
            EXPECT_TRUE(g.won) << "level " << i + 1 << " seed " << seed;
        }
    }
}

}  // namespace
