// The one reader for files that must be plain files: a directory, a pipe or
// a missing path in a file's place reads as "no file", never as an error
// that escapes.
#include "data/fd_read.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/temp_env.h"

namespace {

TEST(RegularFile, ReadsFilesAndRefusesEverythingElse) {
    testutil::TempDir dir;
    testutil::writeFile(dir.path() / "a.json", "{\"x\": 1}");
    std::string out = "untouched";
    ASSERT_TRUE(core::readRegularFile(dir / "a.json", out));
    EXPECT_EQ(out, "{\"x\": 1}");

    std::filesystem::create_directory(dir.path() / "d.json");
    ASSERT_EQ(::mkfifo((dir / "p.json").c_str(), 0600), 0);  // opening must not block
    for (const char* name : {"d.json", "p.json", "missing.json"}) {
        out = "untouched";
        EXPECT_FALSE(core::readRegularFile(dir / name, out)) << name;
        EXPECT_EQ(out, "untouched") << name;
    }
}

TEST(RegularFile, LimitRefusesLargerFiles) {
    testutil::TempDir dir;
    testutil::writeFile(dir.path() / "big", std::string(100, 'x'));
    std::string out;
    EXPECT_FALSE(core::readRegularFile(dir / "big", out, 99));
    EXPECT_TRUE(core::readRegularFile(dir / "big", out, 100));
    EXPECT_EQ(out.size(), 100u);
}

}  // namespace
