// Runs the built program in its test modes under the dummy video and audio
// drivers the test environment sets.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/run_program.h"
#include "support/temp_env.h"

namespace fs = std::filesystem;

namespace {

using testutil::ProgramResult;
using testutil::runProgram;

// Screenshots of this program's runs; removed at exit.
const fs::path& scratchDir() {
    static testutil::TempDir dir("ov_shot");
    return dir.path();
}

TEST(ProgramRunTest, SettingsOverlayScreenshotIsAFullFrame) {
    const fs::path bmp = scratchDir() / "settings.bmp";
    fs::remove(bmp);
    const ProgramResult r = runProgram("--ui-shot \"" + bmp.string() + "\" --shot-screen settings");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[ui-shot] " + bmp.string() + " (1280x720)"), std::string::npos) << r.output;
    SDL_Surface* s = SDL_LoadBMP(bmp.string().c_str());
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(argb, nullptr);
    // Not blank: many colours across the frame, and the overlay's gold frame
    // line (255, 210, 40) at the panel's left edge.
    std::set<Uint32> colours;
    for (int y = 0; y < 720; y += 7)
        for (int x = 0; x < 1280; x += 7)
            colours.insert(static_cast<const Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x] & 0xFFFFFF);
    const Uint32 edge = static_cast<const Uint32*>(argb->pixels)[360 * (argb->pitch / 4) + 316] & 0xFFFFFF;
    SDL_FreeSurface(argb);
    EXPECT_GT(colours.size(), 40u);
    EXPECT_EQ(edge, 0xFFD228u);
    fs::remove(bmp);
}

// A data or asset tree whose entries link to the real ones, except those the
// test puts in place itself.
fs::path linkedTree(const fs::path& root, const fs::path& source, const std::set<std::string>& skip) {
    fs::create_directories(root);
    for (const auto& e : fs::directory_iterator(source))
        if (!skip.count(e.path().filename().string())) fs::create_symlink(e.path(), root / e.path().filename());
    return root;
}

TEST(ProgramRunTest, DirectoriesWhereFilesBelong) {
    // settings.json and the baked manifest as directories: defaults and no
    // baked text, and the title still shows.
    const fs::path data = linkedTree(scratchDir() / "data_settings", OV_SOURCE_DIR "/data", {"settings.json"});
    fs::create_directories(data / "settings.json");
    const fs::path assets = linkedTree(scratchDir() / "assets_baked", OV_BINARY_DIR, {"baked"});
    fs::create_directories(assets / "baked" / "manifest.json");
    const fs::path bmp = scratchDir() / "dirs.bmp";
    {
        testutil::ScopedEnv d("ORINVALE_DATA", data.string());
        testutil::ScopedEnv a("ORINVALE_ASSETS", assets.string());
        const ProgramResult r = runProgram("--ui-shot \"" + bmp.string() + "\" --shot-screen title");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("[ui-shot] "), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("[font] baked text lines"), std::string::npos) << r.output;
    }
    // The font as a directory: the font error and exit code 1 (without the
    // error picture, which would wait for a key).
    const fs::path noFont = linkedTree(scratchDir() / "data_font", OV_SOURCE_DIR "/data", {"fonts"});
    fs::create_directories(noFont / "fonts" / "System.ttf");
    const fs::path noPicture = linkedTree(scratchDir() / "assets_plain", OV_BINARY_DIR, {"assets"});
    testutil::ScopedEnv d("ORINVALE_DATA", noFont.string());
    testutil::ScopedEnv a("ORINVALE_ASSETS", noPicture.string());
    const ProgramResult r = runProgram("--ui-shot \"" + bmp.string() + "\" --shot-screen title");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Font load fail"), std::string::npos) << r.output;
}

TEST(ProgramRunTest, UnwrittenScreenshotFails) {
    const ProgramResult r = runProgram("--ui-shot /nonexistent-dir/ov/x.bmp --shot-screen title");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("[ui-shot] save failed:"), std::string::npos) << r.output;
}

TEST(ProgramRunTest, UpdateCheckWithoutTheServiceFails) {
    const ProgramResult r = runProgram("--check-update");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("[check-update] state=5 current=1.3.1"), std::string::npos) << r.output;
    const fs::path bmp = scratchDir() / "update.bmp";
    const ProgramResult s = runProgram("--update-shot \"" + bmp.string() + "\"");
    EXPECT_EQ(s.exitCode, 1) << s.output;
    EXPECT_FALSE(fs::exists(bmp));
}

TEST(ProgramRunTest, ModesWithoutTheirSubsystemFailClearly) {
    struct Case {
        const char* args;
        const char* tag;
    };
    const Case cases[] = {
        {"--smoke taishi", "[smoke] "},
        {"--save-smoke", "[save-smoke] "},
        {"--xiangqi-smoke --smoke", "[xiangqi-smoke] "},
        {"--xiangqi-engine-smoke", "[xiangqi-engine-smoke] "},
    };
    for (const Case& c : cases) {
        const ProgramResult r = runProgram(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.tag), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find("[data] "), std::string::npos) << r.output;
    }
}

}  // namespace
