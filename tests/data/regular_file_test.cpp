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

// Font faces are held as mapped bytes: the same bytes as a read, and the same
// refusals (no file, no regular file, empty, over the limit).
TEST(RegularFile, FileBytesHoldTheFileOrNothing) {
    testutil::TempDir dir;
    std::string body(70000, '\0');
    for (size_t i = 0; i < body.size(); ++i) body[i] = char(i * 131 % 251);
    testutil::writeFile(dir.path() / "face.ttf", body);
    auto bytes = core::FileBytes::open(dir / "face.ttf", body.size());
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->mapped());
    ASSERT_EQ(bytes->size(), body.size());
    EXPECT_EQ(std::string(bytes->data(), bytes->size()), body);

    testutil::writeFile(dir.path() / "empty.ttf", "");
    std::filesystem::create_directory(dir.path() / "d.ttf");
    ASSERT_EQ(::mkfifo((dir / "p.ttf").c_str(), 0600), 0);
    for (const char* name : {"empty.ttf", "d.ttf", "p.ttf", "missing.ttf"})
        EXPECT_FALSE(core::FileBytes::open(dir / name)) << name;
    EXPECT_FALSE(core::FileBytes::open(dir / "face.ttf", body.size() - 1));
}

}  // namespace
