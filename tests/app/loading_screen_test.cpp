// Preload order, asset listing and the loading snake.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/loading_screen.h"
#include "support/temp_env.h"

namespace fs = std::filesystem;

namespace {

// The expected lists hold both bg.jpg and BG.JPG, so this test needs a file system that tells
// upper from lower case.
TEST(LoadingScreenTest, ListsImagesWithBackgroundFirstAndLogoWithPriority) {
    testutil::TempDir tmp("ov_preload");
    const fs::path& root = tmp.path();
    fs::create_directories(root / "img" / "sub");
    // One byte is enough content because listing goes by name. a.PNG must be found although the
    // filter says .png, notes.txt must be dropped, and sub/x.png must stay out because
    // subdirectories are not entered.
    for (const char* name : {"a.PNG", "notes.txt", "bg.jpg", "BG.JPG", "logo.png", "sub/x.png"})
        std::ofstream(root / "img" / name) << "x";
    std::vector<std::string> files;
    ui::listAssetFilesIn(root.string(), "img", {".png", ".jpg"}, files);
    std::sort(files.begin(), files.end());  // directory order is not fixed
    EXPECT_EQ(files, (std::vector<std::string>{"img/BG.JPG", "img/a.PNG", "img/bg.jpg", "img/logo.png"}));

    const auto requests = ui::preloadRequests(files);
    // Four files make five requests: bg.jpg moves to the front, the others keep their sorted
    // order, and logo.png closes the list with its flag set.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].first, "img/bg.jpg");
    EXPECT_EQ(requests[1].first, "img/BG.JPG");  // exact comparison: not moved
    EXPECT_EQ(requests[2].first, "img/a.PNG");
    EXPECT_FALSE(requests[0].second);
    EXPECT_EQ(requests[4], (std::pair<std::string, bool>{"img/logo.png", true}));

    std::vector<std::string> none;
    // A missing directory must leave the list empty rather than throw.
    ui::listAssetFilesIn(root.string(), "missing", {".png"}, none);
    EXPECT_TRUE(none.empty());
}

TEST(LoadingScreenTest, FirstStepTurnsUpTowardsTheFood) {
    ui::LoadingAnimation anim(1000);
    // Starting one 70-unit interval in the past is what lets the tick at 1000 move the snake. The
    // tick at 1069 is 69 units after that step, one short.
    EXPECT_EQ(anim.lastStep, 1000u - 70u);
    anim.tick(1000);  // the first tick steps at once
    ASSERT_EQ(anim.snake.size(), 3u);
    EXPECT_EQ(anim.snake.front(), (std::pair<int, int>{0, 1}));
    EXPECT_EQ(anim.dirX, 0);
    EXPECT_EQ(anim.dirY, -1);
    anim.tick(1069);  // not yet
    EXPECT_EQ(anim.snake.front(), (std::pair<int, int>{0, 1}));
}

TEST(LoadingScreenTest, SnakeEatsGrowsAndKeepsRunning) {
    ui::LoadingAnimation anim(0);
    std::uint32_t t = 0;
    size_t longest = 0;
    for (int i = 0; i < 2000; ++i) {
        t += 70;
        anim.tick(t);
        longest = std::max(longest, anim.snake.size());
        // Recounting the grid after each step catches a tail cell left behind or a grown cell not
        // drawn: cells with 1 must match the snake's length.
        int snakeCells = 0, food = 0;
        for (auto v : anim.grid) {
            snakeCells += v == 1;
            food += v == 2;
        }
        ASSERT_EQ(snakeCells, static_cast<int>(anim.snake.size()));
        ASSERT_LE(food, 1);
    }
    EXPECT_GT(longest, 3u);
}

TEST(LoadingScreenTest, BrailleText) {
    ui::LoadingAnimation anim(0);
    anim.grid.fill(0);
    // The 24 by 4 grid packs two columns and four rows into a character, giving 12 characters of
    // three bytes each.
    EXPECT_EQ(ui::loadingSnakeText(anim), [] {
        std::string s;
        for (int i = 0; i < 12; ++i) s += "\xE2\xA0\x80";  // U+2800
        return s;
    }());
    for (int r = 0; r < 4; ++r) anim.grid[static_cast<size_t>(r * 24)] = 1;  // column 0 full
    anim.grid[static_cast<size_t>(3 * 24 + 23)] = 2;                          // food, column 23 row 3
    const std::string text = ui::loadingSnakeText(anim);
    EXPECT_EQ(text.substr(0, 3), "\xE2\xA1\x87");   // U+2847: dots 1, 2, 3, 7
    // Column 23 falls in character 23 / 2 = 11, which starts at byte 33. Food is drawn as a dot
    // just like a snake cell.
    EXPECT_EQ(text.substr(33, 3), "\xE2\xA2\x80");  // U+2880: dot 8
}

}  // namespace
