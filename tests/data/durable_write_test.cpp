// The durable file replacement shared by the settings and the lab progress:
// the new text lands whole, and a failed write leaves the old file and no
// temporary file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/durable_write.h"
#include "support/temp_env.h"

namespace {

namespace fs = std::filesystem;

TEST(DurableWrite, ReplacesTheFileThroughATemporaryOne) {
    testutil::TempDir dir("ov_durable");
    const std::string path = dir / "state.json";
    ASSERT_TRUE(core::writeFileDurably(path, "first\n"));
    EXPECT_EQ(testutil::readFile(path), "first\n");
    ASSERT_TRUE(core::writeFileDurably(path, "second"));
    EXPECT_EQ(testutil::readFile(path), "second");
    ASSERT_TRUE(core::writeFileDurably(path, ""));
    EXPECT_EQ(testutil::readFile(path), "");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(DurableWrite, FailuresLeaveTheOldStateAndNoTemporary) {
    testutil::TempDir dir("ov_durable");
    // The target is a directory with content: the rename over it fails.
    const std::string taken = dir / "taken";
    fs::create_directories(taken);
    testutil::writeFile(taken + "/inside", "old");
    EXPECT_FALSE(core::writeFileDurably(taken, "new"));
    EXPECT_EQ(testutil::readFile(taken + "/inside"), "old");
    EXPECT_FALSE(fs::exists(taken + ".tmp"));
    // No directory to write into.
    const std::string nowhere = dir / "missing/state.json";
    EXPECT_FALSE(core::writeFileDurably(nowhere, "new"));
    EXPECT_FALSE(fs::exists(nowhere + ".tmp"));
}

// The old file is kept only once the new text is on disk: whichever step
// fails, the old file is still in place.
TEST(DurableWrite, ReplacingKeepsTheOldFileAsideOnlyOnceTheNewOneIsWritten) {
    testutil::TempDir dir("ov_durable");
    const std::string path = dir / "state.json";
    const std::string bad = path + ".bad";
    // Nothing there: nothing to keep.
    ASSERT_TRUE(core::replaceKeepingOld(path, "new"));
    EXPECT_EQ(testutil::readFile(path), "new");
    EXPECT_FALSE(fs::exists(bad));

    testutil::writeFile(path, "damaged");
    testutil::writeFile(bad, "older");
    ASSERT_TRUE(core::replaceKeepingOld(path, "fresh"));
    EXPECT_EQ(testutil::readFile(path), "fresh");
    EXPECT_EQ(testutil::readFile(bad), "damaged");  // the older copy gives way

    struct Case {
        const char* what;
        std::string blocked;  // made a directory with something in it
    } cases[] = {
        {"the temporary file cannot be written", path + ".tmp"},
        {"the old file cannot be kept", bad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(bad);
        testutil::writeFile(path, "damaged");
        fs::create_directories(c.blocked);
        testutil::writeFile(c.blocked + "/inside", "x");
        EXPECT_FALSE(core::replaceKeepingOld(path, "fresh"));
        EXPECT_EQ(testutil::readFile(path), "damaged");
        EXPECT_EQ(fs::is_directory(bad), c.blocked == bad);
        EXPECT_EQ(fs::is_directory(path + ".tmp"), c.blocked == path + ".tmp");
        fs::remove_all(c.blocked);
        EXPECT_FALSE(fs::exists(path + ".tmp"));
    }
    // A directory in the file's place is not replaced.
    fs::remove(path);
    fs::create_directories(path);
    EXPECT_FALSE(core::replaceKeepingOld(path, "fresh"));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

}  // namespace
