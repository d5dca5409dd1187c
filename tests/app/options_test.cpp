// Command-line scanning: which mode wins, what consumes a value, and how
// numbers below their minimum are clamped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/options.h"
#include "support/temp_env.h"

namespace {

// Slot 0 holds the program name, as in main's argv, so the tables list only what a user would type
// after it.
std::vector<std::string> argv(std::initializer_list<const char*> rest) {
    std::vector<std::string> v{"orinvale"};
    for (const char* a : rest) v.emplace_back(a);
    return v;
}

// One row of the table: the arguments, the mode the scan must return and the route it must leave
// behind.
struct WindowlessCase {
    std::vector<std::string> args;
    ui::WindowlessMode mode;
    std::string route;
};

TEST(OptionsTest, WindowlessModeTable) {
    // With several --smoke options the first one supplies the route, so "--smoke lulin --smoke
    // xiajiuliu" gives lulin. A --smoke at the very end has no value and leaves the route alone.
    // Between the two xiangqi modes the plain one wins, even when it stands second.
    const std::vector<WindowlessCase> cases = {
        {argv({}), ui::WindowlessMode::None, "taishi"},
        {argv({"--smoke"}), ui::WindowlessMode::Smoke, "taishi"},
        {argv({"--smoke", "hougong"}), ui::WindowlessMode::Smoke, "hougong"},
        // The argument after --smoke is the route, whatever it is.
        {argv({"--smoke", "--seed", "5"}), ui::WindowlessMode::Smoke, "--seed"},
        {argv({"--seed", "5", "--smoke", "lulin", "--smoke", "xiajiuliu"}), ui::WindowlessMode::Smoke, "lulin"},
        // The xiangqi tests win over the smoke run wherever they stand.
        {argv({"--smoke", "taishi", "--xiangqi-smoke"}), ui::WindowlessMode::XiangqiSmoke, "taishi"},
        {argv({"--xiangqi-engine-smoke", "--xiangqi-smoke"}), ui::WindowlessMode::XiangqiSmoke, "taishi"},
        {argv({"--smoke", "--xiangqi-engine-smoke"}), ui::WindowlessMode::XiangqiEngineSmoke, "taishi"},
    };
    for (const auto& c : cases) {
        // The route goes in and out of the scan, so it is set afresh for each row. Otherwise a row
        // that names no route would see the one left by the row before.
        std::string route = "taishi";
        EXPECT_EQ(ui::scanWindowlessMode(c.args, route), c.mode) << testing::PrintToString(c.args);
        EXPECT_EQ(route, c.route) << testing::PrintToString(c.args);
    }
}

// A row's expected results: run is the return value of the scan, keep is what it writes to its out
// parameter.
struct SaveCase {
    std::vector<std::string> args;
    bool run;
    bool keep;
};

TEST(OptionsTest, SaveSmokeKeepOnlyDirectlyAfter) {
    const std::vector<SaveCase> cases = {
        {argv({"--save-smoke"}), true, false},
        {argv({"--save-smoke", "--keep"}), true, true},
        {argv({"--save-smoke", "x", "--keep"}), true, false},
        {argv({"--keep", "--save-smoke"}), true, false},
        {argv({"--keep"}), false, false},
    };
    for (const auto& c : cases) {
        // Starting from true makes the false rows meaningful: the scan has to write the flag
        // itself, even when --save-smoke is not among the arguments.
        bool keep = true;
        EXPECT_EQ(ui::scanSaveSmoke(c.args, keep), c.run) << testing::PrintToString(c.args);
        EXPECT_EQ(keep, c.keep) << testing::PrintToString(c.args);
    }
}

// The pointer to member names the field to look at, so one table can cover every int option
// without a test for each.
struct NumberCase {
    std::vector<std::string> args;
    int ui::Options::*field;
    int expected;
};

TEST(OptionsTest, NumbersClampBelowTheirMinimumAndSaturateOutsideInt) {
    using O = ui::Options;
    // The limits assume a 32-bit int. The minimum is written as -2147483647 - 1 because 2147483648
    // does not fit an int before the minus sign is applied.
    const int kMax = 2147483647;
    // Saturation comes first and the option's floor second: "--shot-frames -99999999999" becomes
    // the int minimum and then rises to 1. The floor is 0 for --turns, --lab-bot, --shot-wait and
    // --minigame-wealth, 1 for --shot-frames and --minigame-route-len, and --scroll has none.
    // 4294967297 is a telling value, since cutting it to 32 bits would give a harmless looking 1.
    const std::vector<NumberCase> cases = {
        {argv({"--turns", "0"}), &O::turns, 0},
        {argv({"--turns", "-3"}), &O::turns, 0},
        {argv({"--turns", "9"}), &O::turns, 9},
        {argv({"--turns", "abc"}), &O::turns, 0},
        {argv({"--turns"}), &O::turns, 6},  // value missing: ignored
        {argv({"--scroll", "-300"}), &O::scroll, -300},
        {argv({"--shot-wait", "-5"}), &O::shotWaitMs, 0},
        {argv({"--shot-wait", " 2000"}), &O::shotWaitMs, 2000},
        {argv({"--shot-frames", "0"}), &O::shotFrames, 1},
        {argv({"--shot-frames", "1"}), &O::shotFrames, 1},
        {argv({"--shot-frames", "2"}), &O::shotFrames, 2},
        {argv({"--lab-bot", "-1"}), &O::labBot, 0},
        {argv({"--minigame-pos", "0"}), &O::minigamePos, 0},
        {argv({"--minigame-route-len", "1"}), &O::minigameRouteLen, 1},
        {argv({"--minigame-route-len", "0"}), &O::minigameRouteLen, 1},
        {argv({"--minigame-route-len", "12"}), &O::minigameRouteLen, 12},
        {argv({"--minigame-wealth", "-50"}), &O::minigameWealth, 0},
        {argv({"--minigame-difficulty", "3"}), &O::minigameDifficulty, 3},
        // Past the int range: the largest value, never a wrapped one.
        {argv({"--lab-bot", "2147483648"}), &O::labBot, kMax},
        {argv({"--lab-bot", "4294967297"}), &O::labBot, kMax},
        {argv({"--shot-frames", "99999999999"}), &O::shotFrames, kMax},
        {argv({"--turns", "+99999999999999999999999"}), &O::turns, kMax},
        {argv({"--scroll", "2147483647"}), &O::scroll, kMax},
        // Below it: the int minimum, and then the option's own floor.
        {argv({"--scroll", "-2147483649"}), &O::scroll, -2147483647 - 1},
        {argv({"--scroll", "-2147483648"}), &O::scroll, -2147483647 - 1},
        {argv({"--lab-bot", "-4294967297"}), &O::labBot, 0},
        {argv({"--shot-frames", "-99999999999"}), &O::shotFrames, 1},
        {argv({"--minigame-route-len", "-99999999999"}), &O::minigameRouteLen, 1},
        // Text, empty values and trailing junk read as atoi reads them.
        {argv({"--lab-bot", "many"}), &O::labBot, 0},
        {argv({"--lab-bot", ""}), &O::labBot, 0},
        {argv({"--shot-frames", ""}), &O::shotFrames, 1},
        {argv({"--minigame-wealth", "  \t750taels"}), &O::minigameWealth, 750},
        {argv({"--scroll", "-40px"}), &O::scroll, -40},
        {argv({"--scroll", "- 40"}), &O::scroll, 0},
        {argv({"--minigame-difficulty", "0x10"}), &O::minigameDifficulty, 0},
    };
    for (const auto& c : cases) {
        // Each row is parsed into a new Options, so a field not set by its arguments shows the
        // default, such as 6 for --turns without a value.
        const ui::Options o = ui::parseOptions(c.args);
        EXPECT_EQ(o.*(c.field), c.expected) << testing::PrintToString(c.args);
    }
}

// A seed or a bot count that is not a whole number is refused with a line
// naming it, never read as atoi would read it; a bot count below 1 means the
// lab without its bot; --lab-bot without its count is refused too.
TEST(OptionsTest, SeedsAndBotCountsThatAreNoNumbersAreRefused) {
    // The refusal and the count are separate results. "5x" is refused and yet leaves 5 in labBot,
    // so only an empty refusal tells that the run may go on. A leading blank or plus sign is
    // accepted, while trailing text is not. A negative count such as -5 is no refusal and becomes
    // 0.
    const struct {
        std::vector<std::string> args;
        const char* refusal;  // "" when the run goes on
        int labBot;
    } cases[] = {
        {argv({"--seed", "abc"}), "[options] --seed 需要整数种子，而不是 'abc'", 0},
        {argv({"--seed", "5x"}), "[options] --seed 需要整数种子，而不是 '5x'", 0},
        {argv({"--seed", ""}), "[options] --seed 需要整数种子，而不是 ''", 0},
        {argv({"--seed", "5"}), "", 0},
        {argv({"--seed", " 5"}), "", 0},
        {argv({"--seed", "4294967295"}), "", 0},
        {argv({"--minigame-lab", "x", "--lab-bot", "0"}), "", 0},
        {argv({"--minigame-lab", "x", "--lab-bot", "-5"}), "", 0},
        {argv({"--minigame-lab", "x", "--lab-bot", "+12"}), "", 12},
        {argv({"--minigame-lab", "x", "--lab-bot", "abc"}), "[minigame-lab] --lab-bot 需要整数事件数，而不是 'abc'", 0},
        {argv({"--minigame-lab", "x", "--lab-bot", "5x"}), "[minigame-lab] --lab-bot 需要整数事件数，而不是 '5x'", 5},
        {argv({"--minigame-lab", "x", "--lab-bot"}), "[minigame-lab] --lab-bot 缺少事件数", 0},
        // The first refusal is the one said.
        {argv({"--seed", "a", "--lab-bot", "b"}), "[options] --seed 需要整数种子，而不是 'a'", 0},
    };
    for (const auto& c : cases) {
        const ui::Options o = ui::parseOptions(c.args);
        EXPECT_EQ(o.refusal, c.refusal) << testing::PrintToString(c.args);
        EXPECT_EQ(o.labBot, c.labBot) << testing::PrintToString(c.args);
    }
    // The table shows only that a good seed is not refused; this checks that its value arrives as
    // well.
    EXPECT_EQ(ui::parseOptions(argv({"--seed", "5"})).seed, 5u);
}

TEST(OptionsTest, NumericEnvironmentSwitchesSaturateToo) {
    const char* name = "OV_OPTIONS_TEST_NUMBER";
    // Unset and empty are different answers: an unset variable gives no value at all, while an
    // empty one gives 0, as text without digits does.
    const struct {
        std::optional<std::string> value;
        std::optional<int> expected;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {"", 0},
        {"12", 12},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
        {"lots", 0},
    };
    for (const auto& c : cases) {
        // The guard lives inside the loop body, so each row's setting ends before the next row
        // makes its own.
        testutil::ScopedEnv env(name, c.value);
        EXPECT_EQ(ui::envInt(name), c.expected) << c.value.value_or("(unset)");
    }
}

TEST(OptionsTest, ValuesAreConsumedByTheirOption) {
    // "--window-smoke" here is the screenshot path, not the window test.
    const ui::Options a = ui::parseOptions(argv({"--ui-shot", "--window-smoke", "--shot-screen", "title"}));
    EXPECT_EQ(a.shotPath, "--window-smoke");
    EXPECT_FALSE(a.windowSmoke);
    // Scanning goes on right after the consumed value: --shot-screen still finds its own argument.
    EXPECT_EQ(a.shotScreen, "title");

    // Asking for a picture of the update check also switches the check on, so --check-update need
    // not be given too.
    const ui::Options b = ui::parseOptions(argv({"--update-shot", "u.bmp"}));
    EXPECT_TRUE(b.checkUpdate);
    EXPECT_EQ(b.updateShotPath, "u.bmp");

    const ui::Options c = ui::parseOptions(argv({"--seed", "4294967295", "--fullscreen"}));
    EXPECT_TRUE(c.hasSeed);
    // The largest 32-bit unsigned value lies beyond int. Reading the seed through the saturating
    // int path would turn it into 2147483647.
    EXPECT_EQ(c.seed, 4294967295u);
    EXPECT_TRUE(c.fullscreen);

    // Without a path --share-smoke puts "-" in shotPath, and a --ui-shot given after it replaces
    // that with a real file name.
    const ui::Options d = ui::parseOptions(argv({"--share-smoke"}));
    EXPECT_EQ(d.shotPath, "-");
    const ui::Options e = ui::parseOptions(argv({"--share-smoke", "--ui-shot", "s.bmp"}));
    EXPECT_EQ(e.shotPath, "s.bmp");
}

TEST(OptionsTest, MinigameLabTakesAnIdOnlyWhenNotAnOption) {
    // The word after --minigame-lab begins like an option, so it is not taken as the id. It is
    // then read in its own right, and the 50 still reaches labBot.
    const ui::Options a = ui::parseOptions(argv({"--minigame-lab", "--lab-bot", "50"}));
    EXPECT_TRUE(a.minigameLab);
    EXPECT_EQ(a.labGameId, "");
    EXPECT_EQ(a.labBot, 50);

    // A named game turns the list off. --route-picker must also take effect directly after
    // --minigame-route, which therefore may not swallow it as a value.
    const ui::Options b = ui::parseOptions(argv({"--minigame-lab", "doudizhu", "--minigame-route", "--route-picker"}));
    EXPECT_EQ(b.labGameId, "doudizhu");
    EXPECT_FALSE(b.labList);
    EXPECT_TRUE(b.routePicker);

    // With nothing after it, --minigame-lab asks for the list of games instead of opening one.
    const ui::Options c = ui::parseOptions(argv({"--minigame-lab"}));
    EXPECT_TRUE(c.minigameLab);
    EXPECT_TRUE(c.labList);
    EXPECT_EQ(c.labGameId, "");
}

}  // namespace
