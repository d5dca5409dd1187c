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

}  // namespace
