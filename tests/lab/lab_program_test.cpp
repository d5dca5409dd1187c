// The lab run by the program itself, headless: screenshots of a game, the
// list, the donate panel and the route picker; the bot; and exit codes that
// tell whether the run did what it was asked.
#include <gtest/gtest.h>

#include <SDL.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/run_program.h"
#include "support/temp_env.h"

namespace fs = std::filesystem;

namespace {

using testutil::ProgramResult;
using testutil::runProgram;

// The directory is made on the first call and kept until the program exits, so every test in this
// file writes into the same one. Each screenshot therefore needs its own file name, or a picture
// left by an earlier run could satisfy a later check.
const fs::path& shotDir() {
    static testutil::TempDir dir("ov_lab_shot");
    return dir.path();
}

// Distinct colours of a 1280x720 BMP sampled on a grid; 0 when it is not one.
size_t colourCount(const fs::path& bmp) {
    SDL_Surface* s = SDL_LoadBMP(bmp.string().c_str());
    if (!s) return 0;
    // The conversion gives four bytes per pixel whatever depth the BMP was saved in, which the
    // Uint32 indexing below relies on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // The size is read here because the loaded surface is freed on the next line. A wrong size
    // skips the sampling loop, so the set stays empty and the result is 0.
    const bool fullFrame = s->w == 1280 && s->h == 720;
    SDL_FreeSurface(s);
    if (!argb) return 0;
    std::set<Uint32> colours;
    // Every fifth pixel both ways gives 256 x 144 = 36864 samples. The pitch is in bytes, so it is
    // divided by 4 to step whole pixels, and the mask drops alpha so that only RGB tells colours
    // apart.
    for (int y = 0; y < 720 && fullFrame; y += 5)
        for (int x = 0; x < 1280; x += 5)
            colours.insert(static_cast<const Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x] & 0xFFFFFF);
    SDL_FreeSurface(argb);
    return colours.size();
}

// Finds the text anywhere in the captured output, not as a whole line. A caller that cares where a
// line ends must put the newline into the text.
bool has(const ProgramResult& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

TEST(LabProgram, GameScreenshotIsAFullFrame) {
    const fs::path bmp = shotDir() / "board.bmp";
    const ProgramResult r = runProgram("--minigame-lab testBoard --ui-shot \"" + bmp.string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The number of games is matched exactly, so this line has to follow when the count the lab
    // prints changes.
    EXPECT_TRUE(has(r, "[minigame-lab] games=73 start='testBoard' shot='" + bmp.string() + "' shotFrames=3")) << r.output;
    EXPECT_TRUE(has(r, "[minigame-shot] " + bmp.string() + " (1280x720)")) << r.output;
    EXPECT_TRUE(has(r, "[minigame-result] id=testBoard played=1 success=0 quit=1 result=")) << r.output;
    // A blank frame has one colour and an unreadable or wrongly sized picture counts as 0, so both
    // fail here even when the run itself reported success.
    EXPECT_GT(colourCount(bmp), 8u);
}

TEST(LabProgram, ScriptedBotWinsTestBoard) {
    // The script holds a single tap while the limit is five events. The expected events=1 shows
    // that the win ends the run at once instead of using up the limit.
    const ProgramResult r = runProgram("--minigame-lab testBoard --lab-bot 5 --seed 9", "OV_BOT_SCRIPT='t:300,300'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(has(r, "[minigame-result] id=testBoard played=1 success=1 quit=0 result=")) << r.output;
    EXPECT_TRUE(has(r, "[lab-bot] game=testBoard events=1 result=")) << r.output;
}

TEST(LabProgram, RandomBotRunsOutOfEvents) {
    // Confirm, Confirm, Enter, Back: the test ends without a win after four events.
    const ProgramResult r = runProgram("--minigame-lab testBoard --lab-bot 4", "OV_BOT_SCRIPT='c;c;p;x'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Running out of events is neither a win nor a quit, so both fields are 0, unlike the
    // screenshot run above, which reports quit=1.
    EXPECT_TRUE(has(r, "[minigame-result] id=testBoard played=1 success=0 quit=0")) << r.output;
    EXPECT_TRUE(has(r, "[lab-bot] game=testBoard events=4 result=")) << r.output;
}

TEST(LabProgram, RunsThatCannotDoWhatWasAskedFail) {
    struct Case {
        const char* args;
        const char* line;
    };
    // The parent directory does not exist, so the game or list can be drawn but the picture cannot
    // be written.
    const std::string bad = "/nonexistent-dir/ov/x.bmp";
    const Case cases[] = {
        {"--minigame-lab --lab-bot 3", "[minigame-lab] --lab-bot 需要同时指定游戏 id"},
        {"--minigame-lab notBuilt", "[minigame-lab] "},
        {"--minigame-lab noSuchGame --lab-bot 2", "[lab-bot] game=noSuchGame events=0"},
        {"--minigame-lab peg --ui-shot /tmp/ov_never_written.bmp", "[minigame-lab] 孔明棋自有画面循环，不能截图"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = runProgram(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args << "\n" << r.output;
        EXPECT_TRUE(has(r, c.line)) << c.args << "\n" << r.output;
    }
    const ProgramResult shot = runProgram("--minigame-lab testBoard --ui-shot " + bad);
    EXPECT_EQ(shot.exitCode, 1) << shot.output;
    EXPECT_TRUE(has(shot, "[minigame-shot] save failed:")) << shot.output;
    // For the list only the exit code is checked, not the message.
    const ProgramResult list = runProgram("--minigame-lab --ui-shot " + bad);
    EXPECT_EQ(list.exitCode, 1) << list.output;
}

// A data directory like the shipped one, linked file by file, without one
// minigame file.
struct DataWithout {
    testutil::TempDir dir{"ov_lab_data"};
    // The links lead into the source tree, so a run must not write through them. A name that
    // matches no file leaves nothing out, and the directory then equals the shipped one.
    explicit DataWithout(const std::string& minigameFile) {
        const fs::path data = fs::path(OV_SOURCE_DIR) / "data";
        for (const fs::directory_entry& e : fs::directory_iterator(data))
            if (e.path().filename() != "minigame") fs::create_symlink(e.path(), dir.path() / e.path().filename());
        // This has to be a real directory: a link to the shipped one would bring the left-out file
        // back.
        fs::create_directory(dir.path() / "minigame");
        for (const fs::directory_entry& e : fs::directory_iterator(data / "minigame"))
            if (e.path().filename() != minigameFile)
                fs::create_symlink(e.path(), dir.path() / "minigame" / e.path().filename());
    }
};

TEST(LabProgram, AGameThatCannotStartSaysWhyAndNothingElse) {
    // Declared before the cases because one of them passes its path to the program, and the
    // directory has to exist until the last run is over.
    const DataWithout data("poker_cards.json");
    struct Case {
        std::string args, env, line;
    };
    const Case cases[] = {
        {"--minigame-lab unknownId --ui-shot /tmp/ov_never_written.bmp", "",
         "[minigame-lab] 「unknownId」没有可运行的版本\n"},
        // The screen's own error from its start, not an empty line.
        {"--minigame-lab douDiZhu --ui-shot /tmp/ov_never_written.bmp", "ORINVALE_DATA=" + data.dir.str(),
         "[minigame-lab] 「斗地主」：poker_cards.json 不存在："},
    };
    for (const Case& c : cases) {
        const ProgramResult r = runProgram(c.args, c.env);
        EXPECT_EQ(r.exitCode, 1) << c.args << "\n" << r.output;
        EXPECT_TRUE(has(r, c.line)) << c.args << "\n" << r.output;
        EXPECT_FALSE(has(r, "帧钩子")) << c.args << "\n" << r.output;
        // A prefix followed directly by a newline would be a failure reported without its reason.
        EXPECT_FALSE(has(r, "[minigame-lab] \n")) << c.args << "\n" << r.output;
        // Neither a saved nor a failed screenshot may be reported, since the game never came up.
        EXPECT_FALSE(has(r, "[minigame-shot]")) << c.args << "\n" << r.output;
    }
}

TEST(LabProgram, ListDonateAndRoutePickerScreenshots) {
    struct Case {
        const char* name;
        const char* args;
        const char* env;
    };
    const Case cases[] = {
        {"list", "--minigame-lab", ""},
        {"group", "--minigame-lab", "OV_LAB_VIEW=puzzle"},
        {"donate", "--minigame-lab", "OV_LAB_OPEN=donate"},
        {"routes", "--minigame-lab --route-picker", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name also names the picture, so names must be unique within this file's shared
        // directory.
        const fs::path bmp = shotDir() / (std::string(c.name) + ".bmp");
        const ProgramResult r = runProgram(std::string(c.args) + " --ui-shot \"" + bmp.string() + "\"", c.env);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(has(r, "[minigame-shot] " + bmp.string() + " (1280x720)")) << r.output;
        EXPECT_GT(colourCount(bmp), 8u);
        EXPECT_FALSE(has(r, "[donate]")) << r.output;  // the embedded picture decodes
    }
}

// A run never guesses a value it cannot use.
TEST(LabProgram, ValuesARunCannotUseAreRefused) {
    struct Case {
        std::string args, line;
    };
    const Case cases[] = {
        {"--minigame-lab testBoard --lab-bot abc", "[minigame-lab] --lab-bot 需要整数事件数，而不是 'abc'"},
        {"--minigame-lab testBoard --lab-bot", "[minigame-lab] --lab-bot 缺少事件数"},
        {"--minigame-lab testBoard --seed 5x --lab-bot 3", "[options] --seed 需要整数种子，而不是 '5x'"},
        {"--ui-shot /tmp/ov_never_written.bmp --seed abc", "[options] --seed 需要整数种子，而不是 'abc'"},
        {"--ui-shot /tmp/ov_never_written.bmp --shot-screen nosuch", "[ui-shot] 未知的截图画面：nosuch"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = runProgram(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args << "\n" << r.output;
        EXPECT_TRUE(has(r, c.line)) << c.args << "\n" << r.output;
        // No result line means the value was refused before a game was played, rather than
        // replaced by a default.
        EXPECT_FALSE(has(r, "[minigame-result]")) << c.args << "\n" << r.output;
    }
}

// A bot count below 1 opens the lab without its bot.
TEST(LabProgram, ABotCountBelowOneRunsTheLabWithoutItsBot) {
    for (const char* count : {"0", "-5"}) {
        const fs::path bmp = shotDir() / (std::string("no_bot_") + count + ".bmp");
        const ProgramResult r =
            runProgram(std::string("--minigame-lab testBoard --lab-bot ") + count + " --ui-shot \"" + bmp.string() + "\"");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(has(r, "[minigame-shot] " + bmp.string() + " (1280x720)")) << r.output;
        EXPECT_FALSE(has(r, "[lab-bot]")) << r.output;
    }
}

// A bot run that takes no input still ends on SIGTERM, as a closed window
// would end it.
TEST(LabProgram, BotRunEndsOnSigterm) {
    // The program is spawned directly because the test needs its pid and its output while it is
    // still running.
    const std::string exe = std::string(OV_BINARY_DIR) + "/orinvale";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {exe, "--minigame-lab", "freeCell", "--lab-bot", "100000000", "--seed", "3"};
    // These pointers lead into the strings of args, so args must not change or go away before the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own write end. Otherwise read would never see the end of the
    // pipe and the loop below would hang after the child is gone.
    close(out[1]);
    // Once the game runs, the signal.
    std::string output;
    char buf[4096];
    bool signalled = false;
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        output.append(buf, static_cast<size_t>(n));
        // The search covers everything read so far, so a marker split between two reads is still
        // found. A signal sent before the program is ready to handle it would simply kill it.
        // Reading goes on after the signal so the child cannot block on a full pipe.
        if (!signalled && output.find("[minigame-lab] games=") != std::string::npos) {
            kill(pid, SIGTERM);
            signalled = true;
        }
    }
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Without this check a run that ended by itself, before the marker was seen, would be judged
    // as if it had been stopped.
    ASSERT_TRUE(signalled) << output;
    // A process killed by the signal's default action does not count as exited, so this proves
    // that the program shut itself down. The code expected next is 128 + 15 = 143.
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << output;
    EXPECT_TRUE(output.find("[minigame-result] id=freeCell played=1") != std::string::npos) << output;
    EXPECT_TRUE(output.find("[shell] stopped by signal 15") != std::string::npos) << output;
}

}  // namespace
