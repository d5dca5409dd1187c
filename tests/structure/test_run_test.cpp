// The test run itself: every CTest entry has a time limit of its own, and the
// data directory the tests read is a copy of the checkout's, so that nothing
// a test writes lands in the source tree.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_env.h"

namespace fs = std::filesystem;

namespace {

// What `ctest --show-only=json-v1` lists for this build.
nlohmann::json ctestList() {
    const std::string cmd = std::string("cd '") + OV_BINARY_DIR + "' && '" + OV_CTEST_COMMAND + "' --show-only=json-v1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    std::string out;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    if (pclose(p) != 0) return {};
    return nlohmann::json::parse(out, nullptr, false);
}

TEST(TestRun, EveryCTestEntryHasATimeLimitOfItsOwn) {
    const nlohmann::json list = ctestList();
    ASSERT_TRUE(list.is_object() && list.contains("tests")) << "ctest --show-only gave no test list";
    ASSERT_FALSE(list["tests"].empty());
    for (const auto& test : list["tests"]) {
        bool limited = false;
        for (const auto& property : test.value("properties", nlohmann::json::array()))
            if (property.value("name", "") == "TIMEOUT" && property.value("value", 0.0) > 0) limited = true;
        EXPECT_TRUE(limited) << test.value("name", "?") << " has no TIMEOUT";
    }
}

// Whether `dir` is, or lies inside, the checkout's data directory.
bool inTheCheckout(const fs::path& dir) {
    const fs::path source = fs::canonical(fs::path(OV_SOURCE_DIR) / "data");
    const fs::path real = fs::canonical(dir);
    const auto [end, rest] = std::mismatch(source.begin(), source.end(), real.begin(), real.end());
    return end == source.end();
}

// Every folder of a data directory, and the files a test may write, resolve
// outside the checkout; the fonts may stay links.
void expectACopy(const fs::path& data) {
    ASSERT_FALSE(inTheCheckout(data)) << data;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (entry.path().extension() == ".ttf") continue;
        EXPECT_FALSE(entry.is_symlink()) << entry.path() << " links to " << fs::read_symlink(entry.path());
        EXPECT_FALSE(inTheCheckout(entry.path())) << entry.path();
    }
}

TEST(TestRun, TheTestsDataDirectoryIsACopyOfTheCheckouts) {
    const char* data = std::getenv("ORINVALE_DATA");
    ASSERT_TRUE(data && *data);
    expectACopy(data);
    EXPECT_TRUE(fs::is_regular_file(fs::path(data) / "game" / "career_rules.json"));
}

TEST(TestRun, AScratchDataDirectoryIsACopyAndLeavesOutThePlayersFiles) {
    testutil::TempDir source("ov_data_source");
    testutil::writeFile(source / "app.json", "{}");
    testutil::writeFile(source / "game/career_rules.json", "{}");
    testutil::writeFile(source / "fonts/System.ttf", "font");
    for (const char* name : {"settings.json", "settings.json.bad", "orinvale_save.json", "orinvale_save.json.bad.2",
                             "xiangqi_lab.json", "xiangqi_lab.json.bad.1"})
        testutil::writeFile(source / name, "player");
    testutil::ScopedEnv env("ORINVALE_DATA", source.str());
    const testutil::ScratchDataDir scratch;
    const fs::path copy = scratch.dir().path();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(copy)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"app.json", "fonts", "game"}));
    EXPECT_FALSE(fs::is_symlink(copy / "game"));
    testutil::writeFile(copy / "game/career_rules.json", "changed");
    EXPECT_EQ(testutil::readFile(source / "game/career_rules.json"), "{}");
    EXPECT_EQ(testutil::readFile(copy / "fonts/System.ttf"), "font");
}

}  // namespace
