// Runs the built program in its test modes under the dummy video and audio
// drivers the test environment sets.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
    // The function-local static is made on first use and shared by the tests that call this, so
    // each must use file and directory names of its own.
    static testutil::TempDir dir("ov_shot");
    return dir.path();
}

TEST(ProgramRunTest, SettingsOverlayScreenshotIsAFullFrame) {
    const fs::path bmp = scratchDir() / "settings.bmp";
    // A picture left by an earlier run would hide a run that wrote nothing.
    fs::remove(bmp);
    const ProgramResult r = runProgram("--ui-shot \"" + bmp.string() + "\" --shot-screen settings");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[ui-shot] " + bmp.string() + " (1280x720)"), std::string::npos) << r.output;
    SDL_Surface* s = SDL_LoadBMP(bmp.string().c_str());
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    // A loaded BMP may have another pixel layout. Converting it makes each pixel one Uint32 with
    // alpha in the top byte, which the 0xFFFFFF mask below drops. The conversion returns a new
    // surface, so both have to be freed.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(argb, nullptr);
    // Not blank: many colours across the frame, and the overlay's gold frame
    // line (255, 210, 40) at the panel's left edge.
    std::set<Uint32> colours;
    // Every seventh pixel both ways gives 103 rows of 183 samples, plenty for telling a drawn
    // frame from a blank one. The pitch counts bytes, so dividing it by 4 gives the row stride in
    // Uint32 units, including any padding.
    for (int y = 0; y < 720; y += 7)
        for (int x = 0; x < 1280; x += 7)
            colours.insert(static_cast<const Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x] & 0xFFFFFF);
    // Row 360 is the middle of the frame, where the panel's left edge runs at x = 316. The value
    // is copied out before the surface is freed; 255, 210, 40 is 0xFFD228.
    const Uint32 edge = static_cast<const Uint32*>(argb->pixels)[360 * (argb->pitch / 4) + 316] & 0xFFFFFF;
    SDL_FreeSurface(argb);
    EXPECT_GT(colours.size(), 40u);
    EXPECT_EQ(edge, 0xFFD228u);
    fs::remove(bmp);
}

// A data or asset tree whose entries link to the real ones, except those the
// test puts in place itself.
fs::path linkedTree(const fs::path& root, const fs::path& source, const std::set<std::string>& skip) {
    // The root must not hold links from an earlier call, because create_symlink throws when the
    // name exists. Only top-level names are compared with skip. Writing through a linked entry
    // would change the real file, so whatever a test replaces has to be listed in skip.
    fs::create_directories(root);
    for (const auto& e : fs::directory_iterator(source))
        if (!skip.count(e.path().filename().string())) fs::create_symlink(e.path(), root / e.path().filename());
    return root;
}

// The two halves set opposite expectations: broken settings or baked text are survivable and exit
// with 0, while a broken font ends the run with 1.
TEST(ProgramRunTest, DirectoriesWhereFilesBelong) {
    // settings.json and the baked manifest as directories: defaults and no
    // baked text, and the title still shows.
    const fs::path data = linkedTree(scratchDir() / "data_settings", OV_SOURCE_DIR "/data", {"settings.json"});
    // A directory of this name exists but cannot be read as a file, a different failure from the
    // file being absent.
    fs::create_directories(data / "settings.json");
    const fs::path assets = linkedTree(scratchDir() / "assets_baked", OV_BINARY_DIR, {"baked"});
    // "baked" was skipped above, so this creates a real directory in the scratch tree instead of
    // reaching into the build's own one through a link.
    fs::create_directories(assets / "baked" / "manifest.json");
    const fs::path bmp = scratchDir() / "dirs.bmp";
    {
        // The inner braces end these two settings before the font cases below set the same
        // variables to other trees.
        testutil::ScopedEnv d("ORINVALE_DATA", data.string());
        testutil::ScopedEnv a("ORINVALE_ASSETS", assets.string());
        const ProgramResult r = runProgram("--ui-shot \"" + bmp.string() + "\" --shot-screen title");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("[ui-shot] "), std::string::npos) << r.output;
        // This line must be absent, as there is no readable manifest from which baked text could
        // come.
        EXPECT_EQ(r.output.find("[font] baked text lines"), std::string::npos) << r.output;
    }
    // The font as a directory, or cut short (it would open and draw no
    // text): the font error and exit code 1 (without the error picture,
    // which would wait for a key).
    const fs::path noPicture = linkedTree(scratchDir() / "assets_plain", OV_BINARY_DIR, {"assets"});
    // The real font is read once; the cut short case writes its first half, so the file still
    // starts like a proper font.
    const std::string font = testutil::readFile(fs::path(OV_SOURCE_DIR) / "data/fonts/System.ttf");
    for (const char* fault : {"directory", "cut short"}) {
        SCOPED_TRACE(fault);
        // Each fault gets its own tree, data_font_dir or data_font_cut, because linking into the
        // same root twice would throw.
        const fs::path noFont =
            linkedTree(scratchDir() / ("data_font_" + std::string(fault == std::string("directory") ? "dir" : "cut")),
                       OV_SOURCE_DIR "/data", {"fonts"});
        // Wrapping the literal in std::string compares the characters; two const char pointers
        // would compare as addresses.
        if (fault == std::string("directory")) {
            fs::create_directories(noFont / "fonts" / "System.ttf");
        } else {
            // "fonts" is a real directory here, not a link, so the shortened font lands in the
            // scratch tree and the source font stays whole.
            fs::create_directories(noFont / "fonts");
            testutil::writeFile(noFont / "fonts" / "System.ttf", font.substr(0, font.size() / 2));
        }
        testutil::ScopedEnv d("ORINVALE_DATA", noFont.string());
        testutil::ScopedEnv a("ORINVALE_ASSETS", noPicture.string());
        const ProgramResult r = runProgram("--ui-shot \"" + bmp.string() + "\" --shot-screen title");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("Font load fail"), std::string::npos) << r.output;
    }
}

// The target directory does not exist, so the picture cannot be saved. The run has to report that
// in its exit code as well as its output.
TEST(ProgramRunTest, UnwrittenScreenshotFails) {
    const ProgramResult r = runProgram("--ui-shot /nonexistent-dir/ov/x.bmp --shot-screen title");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("[ui-shot] save failed:"), std::string::npos) << r.output;
}

TEST(ProgramRunTest, UpdateCheckAgainstAClosedPortFails) {
    // Its own data tree, so the check's settings (device id, counters) land
    // in a scratch settings.json.
    const fs::path data = linkedTree(scratchDir() / "data_update", OV_SOURCE_DIR "/data", {"settings.json"});
    testutil::ScopedEnv d("ORINVALE_DATA", data.string());
    // Nothing is expected to listen on this local port, so the check fails without needing a
    // network.
    testutil::ScopedEnv base("OV_HB_BASE", "https://127.0.0.1:9");
    const ProgramResult r = runProgram("--check-update");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("[check] 第 1 次重试："), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("[check] 第 2 次重试："), std::string::npos) << r.output;
    // The line carries the program's version text, so this expectation has to change along with
    // the version.
    EXPECT_NE(r.output.find("[check-update] state=4 current=1.3.1"), std::string::npos) << r.output;
    std::string settings;
    {
        // The braces close the stream before the file is overwritten further down. The empty
        // braces in the call are the end-of-stream iterator.
        std::ifstream in(data / "settings.json");
        settings.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Both counters stand at 1 although the run made two retries: they count whole checks, not
    // attempts.
    EXPECT_NE(settings.find("\"hbFail\": 1"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"hbSeq\": 1"), std::string::npos) << settings;

    // A damaged settings file beside the copy an earlier damage left: the
    // check's save keeps both.
    const fs::path older = data / "settings.json.bad";
    const fs::path newer = data / "settings.json.bad.1";
    // The case needs exactly one older copy, so both names are cleared first. Removing a file that
    // is not there is no error.
    fs::remove(older);
    fs::remove(newer);
    testutil::writeFile(older, "OLD\n");
    // The trailing comma makes this invalid JSON, while the sfx value in it can still be made out.
    testutil::writeFile(data / "settings.json", "{\"sfx\":false,}");
    const fs::path bmp = scratchDir() / "update.bmp";
    const ProgramResult s2 = runProgram("--update-shot \"" + bmp.string() + "\"");
    EXPECT_EQ(s2.exitCode, 1) << s2.output;
    // A failed check must leave no picture behind.
    EXPECT_FALSE(fs::exists(bmp));
    EXPECT_EQ(testutil::readFile(older), "OLD\n");
    // .bad is taken, so the damaged text goes to .bad.1 byte for byte, and the older copy is not
    // overwritten.
    EXPECT_EQ(testutil::readFile(newer), "{\"sfx\":false,}");
    // The new file is written with a space after the colon, unlike the damaged one, and still
    // carries the sfx choice over.
    EXPECT_NE(testutil::readFile(data / "settings.json").find("\"sfx\": false"), std::string::npos);
}

// Only the labels are matched, not the moves, so the engine may choose differently without
// breaking the test.
TEST(ProgramRunTest, XiangqiEngineSmokeGetsTwoLegalMoves) {
    const ProgramResult r = runProgram("--xiangqi-engine-smoke");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[xiangqi-engine-smoke] ok best="), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" after-stop="), std::string::npos) << r.output;
}

// The lines of the output that start with `tag`.
std::string linesTagged(const std::string& output, const std::string& tag) {
    std::string out;
    size_t at = 0;
    // Walks line by line. For "a\nb" the first pass has end = 1 and the second finds no newline,
    // so end becomes 3 and at becomes 4, which stops the loop.
    while (at < output.size()) {
        size_t end = output.find('\n', at);
        if (end == std::string::npos) end = output.size();
        // The comparison is anchored at the line start, so a tag in the middle of a line does not
        // count. The + 1 keeps the newline; on a last line without one, substr stops at the end of
        // the text.
        if (output.compare(at, tag.size(), tag) == 0) out += output.substr(at, end - at + 1);
        at = end + 1;
    }
    return out;
}

TEST(ProgramRunTest, XiangqiSmokePlaysTheEndgamesAndOneSeededGame) {
    // It wins over --smoke, and two runs print the same lines.
    const ProgramResult a = runProgram("--xiangqi-smoke --smoke");
    const ProgramResult b = runProgram("--xiangqi-smoke");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    const std::string lines = linesTagged(a.output, "[xiangqi-smoke] ");
    EXPECT_EQ(lines, linesTagged(b.output, "[xiangqi-smoke] "));
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(lines.rfind("[xiangqi-smoke] endgames=10 selfplay=", 0), 0u) << lines;
    EXPECT_NE(lines.find("[xiangqi-smoke] failures=0\n"), std::string::npos) << lines;
    // Finding the line somewhere is not enough: it must also be the last tagged one, so that no
    // report follows the count.
    EXPECT_EQ(lines.substr(lines.size() - std::string("[xiangqi-smoke] failures=0\n").size()),
              "[xiangqi-smoke] failures=0\n");
    // No smoke line at all means the route run never started beside the xiangqi one.
    EXPECT_EQ(linesTagged(a.output, "[smoke] "), "");
}

TEST(ProgramRunTest, XiangqiSmokeReportsBadEndgameData) {
    // One kind of damage to the endgame file and the start of the tagged output it must cause.
    struct Case {
        const char* what;
        const char* content;  // null: no file
        const char* expected;
    };
    // Expected texts are prefixes, so the missing file row can stop before the path. The bad FEN
    // has two ranks of the ten a board needs. In the last row the rooks cover both side steps of
    // the red king and the pawn covers the square ahead. Red is therefore not in check but has no
    // legal move, and the game ends after 0 plies.
    const Case cases[] = {
        {"missing", nullptr, "[xiangqi-smoke] 读不到 "},
        {"not JSON", "{\"endgames\": [", "[xiangqi-smoke] 残局数据无效\n"},
        {"empty list", "{\"endgames\": []}", "[xiangqi-smoke] 残局数据无效\n"},
        {"a bad FEN",
         "{\"endgames\": [{\"id\": 2, \"name\": \"坏局\", \"fen\": \"4k4/9\"}]}",
         "[xiangqi-smoke] FEN 解析失败：坏局\n[xiangqi-smoke] failures=1\n"},
        {"red cannot move",
         "{\"endgames\": [{\"id\": 3, \"name\": \"困毙\", \"fen\": \"4k4/9/9/9/3r1r3/9/9/4p4/9/4K4 w\"}]}",
         "[xiangqi-smoke] 困毙 红方无合法着法\n[xiangqi-smoke] endgames=1 selfplay=ended plies=0\n"
         "[xiangqi-smoke] failures=1\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The running number gives each case a tree of its own. Linking happens on two levels:
        // minigame becomes a real directory whose entries are links, so just the endgame file
        // differs from the shipped data.
        const fs::path data =
            linkedTree(scratchDir() / ("data_xq_" + std::to_string(n)), OV_SOURCE_DIR "/data", {"minigame"});
        const fs::path minigame =
            linkedTree(data / "minigame", OV_SOURCE_DIR "/data/minigame", {"xiangqi_endgames.json"});
        // With null content nothing is written, and since the name was skipped while linking, the
        // file is truly missing.
        if (c.content) testutil::writeFile(minigame / "xiangqi_endgames.json", c.content);
        ++n;
        testutil::ScopedEnv d("ORINVALE_DATA", data.string());
        const ProgramResult r = runProgram("--xiangqi-smoke");
        EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.output;
        EXPECT_EQ(linesTagged(r.output, "[xiangqi-smoke] ").rfind(c.expected, 0), 0u) << c.what << "\n" << r.output;
    }
}

TEST(ProgramRunTest, SmokeRunsEveryRouteToItsEnd) {
    // xiajiuliu and xiajiuliv differ only in the last letter and are two separate routes.
    const char* routes[] = {"taishi", "taifu",  "taibao", "taichang",  "yushi",     "dasima", "taiwei",
                            "jiuqiansui", "hougong", "shizi", "guoshi", "situ",   "sikong", "yueqi",
                            "nitu",   "wenxue", "xiajiuliu", "xiajiuliv", "kehan", "lulin"};
    for (const char* route : routes) {
        const ProgramResult r = runProgram(std::string("--smoke ") + route);
        // A failed exit code stops the whole test, so the routes after the first broken one are
        // not run.
        ASSERT_EQ(r.exitCode, 0) << route << "\n" << r.output;
        const std::string lines = linesTagged(r.output, "[smoke] ");
        EXPECT_EQ(lines.rfind(std::string("[smoke] route=") + route + " age=", 0), 0u) << lines;
        // A run may finish by death or by an achievement in the first generation. Without either
        // it must have lasted the full 120 years.
        const bool ended = lines.find("[smoke] died age=") != std::string::npos ||
                           lines.find("[smoke] achieved gen=1 ") != std::string::npos;
        size_t years = 0;
        // Each year prints one line starting with "[smoke] y=". Searching on from at + 1 moves
        // past the match just counted.
        for (size_t at = lines.find("[smoke] y="); at != std::string::npos; at = lines.find("[smoke] y=", at + 1))
            ++years;
        EXPECT_TRUE(ended || years == 120) << route << "\n" << lines;
        EXPECT_GE(years, 1u);
        EXPECT_EQ(r.output.find("[session]"), std::string::npos) << r.output;
    }
    // No seed is passed, so equal output shows that the smoke run does not depend on the time or
    // on chance.
    const ProgramResult a = runProgram("--smoke lulin");
    const ProgramResult b = runProgram("--smoke lulin");
    EXPECT_EQ(linesTagged(a.output, "[smoke] "), linesTagged(b.output, "[smoke] "));
    // An unknown route has to fail by name and not fall back to the default one.
    const ProgramResult bad = runProgram("--smoke nowhere");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("[smoke] cannot start route nowhere"), std::string::npos) << bad.output;
}

TEST(ProgramRunTest, SaveSmokeWritesReadsAndClearsTheSlot) {
    // A data directory of links to the shipped one, so the slot lands in a scratch place.
    testutil::TempDir data("ov_save_smoke");
    for (const auto& entry : fs::directory_iterator(fs::path(OV_SOURCE_DIR) / "data"))
        fs::create_symlink(entry.path(), data.path() / entry.path().filename());
    testutil::ScopedEnv env("ORINVALE_DATA", data.path().string());
    const fs::path slot = data.path() / "orinvale_save.json";

    // The run with --keep goes first so that a slot exists when the second run starts. Its absence
    // afterwards then shows a real removal.
    const ProgramResult keep = runProgram("--save-smoke --keep");
    ASSERT_EQ(keep.exitCode, 0) << keep.output;
    EXPECT_NE(keep.output.find("[save-smoke] ok gen=1 step="), std::string::npos) << keep.output;
    EXPECT_NE(keep.output.find("file=" + slot.string()), std::string::npos) << keep.output;
    EXPECT_TRUE(fs::exists(slot));

    const ProgramResult clear = runProgram("--save-smoke");
    ASSERT_EQ(clear.exitCode, 0) << clear.output;
    EXPECT_FALSE(fs::exists(slot));
    // The same seed gives the same line.
    EXPECT_EQ(linesTagged(keep.output, "[save-smoke] "), linesTagged(clear.output, "[save-smoke] "));
}

}  // namespace

// This test stands outside the unnamed namespace but can still use linesTagged, since the names in
// it are visible throughout the file.
TEST(ProgramRunTest, ShareSmokePlaysToAnEndingAndCopiesItsText) {
    // Seed 10 is a family whose heir reaches the top in its second life.
    const ProgramResult won = runProgram("--share-smoke --seed 10 --turns 200");
    EXPECT_EQ(won.exitCode, 0) << won.output;
    // The whole tagged output is compared, so any additional line under this tag fails the test
    // too.
    EXPECT_EQ(linesTagged(won.output, "[share-smoke] "), "[share-smoke] copied=1 clipboardMatch=1\n") << won.output;
    EXPECT_NE(won.output.find("[ui-shot] achievement=1 "), std::string::npos) << won.output;
    EXPECT_NE(won.output.find("[ui-shot] share="), std::string::npos) << won.output;
    // The same seed plays the same run.
    EXPECT_EQ(linesTagged(runProgram("--share-smoke --seed 10 --turns 200").output, "[ui-shot] share="),
              linesTagged(won.output, "[ui-shot] share="));

    // The same seed that succeeds within 200 turns is cut off after 2, so only the turn limit can
    // explain the missing achievement.
    const ProgramResult early = runProgram("--share-smoke --seed 10 --turns 2");
    EXPECT_EQ(early.exitCode, 1) << early.output;
    EXPECT_EQ(linesTagged(early.output, "[share-smoke] "), "[share-smoke] no achievement in 2 turns\n");
}
