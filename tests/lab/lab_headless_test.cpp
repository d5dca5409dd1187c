// Headless lab runs over every game: a screenshot run draws its frames,
// writes its picture and ends whether or not input comes; a seeded bot run
// on the lab's own clock repeats exactly (the same result and the same
// picture), however busy the machine is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/minigame_lab.h"
#include "minigame/minigame_helpers.h"
#include "services/i18n.h"
#include "support/game_drive.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

namespace {

namespace fs = std::filesystem;

struct LabRun {
    int code = 0;
    std::string result;
    int events = 0;
    bool shot = false;
    std::string picture;  // the BMP's bytes
};

LabRun runLab(const std::string& id, const ui::MiniGameLabOptions& options) {
    testutil::GameBench& bench = testutil::GameBench::get();
    ui::MiniGameContext ctx;
    ctx.renderer = bench.canvas.renderer();
    ctx.textCache = &bench.canvas.text;
    ctx.rules = &testutil::shippedGameRules();
    ctx.seed = 7;
    ui::MiniGameLabOptions opt = options;
    opt.startId = id;
    ui::MiniGameLab lab(ctx, opt);
    LabRun run;
    run.code = lab.run();
    run.result = lab.resultText;
    run.events = lab.botEventCount;
    run.shot = lab.shotSaved;
    if (run.shot) run.picture = testutil::readFile(opt.shotPath);
    return run;
}

class LabHeadless : public ::testing::TestWithParam<std::string> {
protected:
    testutil::TempDir dir_{"ov_lab_headless"};
};

// With a frame count, games that wait for input between frames used to wait
// forever: the picture must come at the frame asked for.
TEST_P(LabHeadless, ShotRunEndsWithItsPicture) {
    const testutil::ScopedEnv frames("OV_SHOT_FRAMES", "4");
    ui::MiniGameLabOptions opt;
    opt.shotPath = (dir_.path() / "shot.bmp").string();
    const LabRun run = runLab(GetParam(), opt);
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.shot);
    EXPECT_GT(run.picture.size(), 1280u * 720u);
    // The result line names the game as its title bar does: the catalogue's
    // name, variants included, never the raw id.
    const std::string name = ui::gameDisplayName(testutil::shippedGameRules().minigame_rules, GetParam());
    EXPECT_NE(name, GetParam());
    EXPECT_NE(run.result.find(name), std::string::npos) << run.result;
}

// Twice the same seeded bot run: the same events, the same outcome, the same
// picture.
TEST_P(LabHeadless, SeededBotRunRepeats) {
    ui::MiniGameLabOptions opt;
    opt.botEvents = 16;
    opt.shotFrames = 12;
    opt.seed = 9;
    opt.shotPath = (dir_.path() / "first.bmp").string();
    const LabRun first = runLab(GetParam(), opt);
    opt.shotPath = (dir_.path() / "second.bmp").string();
    const LabRun second = runLab(GetParam(), opt);
    EXPECT_EQ(first.result, second.result);
    EXPECT_EQ(first.events, second.events);
    EXPECT_EQ(first.shot, second.shot);
    EXPECT_TRUE(first.picture == second.picture) << "the pictures differ";
}

// The line the lab shows after a game brackets the runner's message in the
// player's language: no full-width brackets in English.
TEST(LabResultLine, BracketsTheMessageInThePlayersLanguage) {
    const struct {
        const char* language;
        const char* open;
        const char* close;
    } cases[] = {{"zh", "（", "）"}, {"en", " (", ")"}};
    for (const auto& c : cases) {
        testutil::ScopedLanguage language(c.language);
        ui::resetBotScript();
        const testutil::ScopedEnv script("OV_BOT_SCRIPT", std::string("t:300,300"));  // the test board's win
        ui::MiniGameLabOptions opt;
        opt.botEvents = 5;
        opt.seed = 9;
        const LabRun run = runLab("testBoard", opt);
        ui::resetBotScript();
        const std::string message = ui::lookupText("ui.common.result.ok");
        EXPECT_NE(run.result.find(c.open + message + c.close), std::string::npos) << c.language << ": " << run.result;
        if (std::string(c.language) == "en") { EXPECT_EQ(run.result.find("（"), std::string::npos) << run.result; }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, LabHeadless, ::testing::ValuesIn(testutil::registeredGameIds()), testutil::gameIdName);

}  // namespace
