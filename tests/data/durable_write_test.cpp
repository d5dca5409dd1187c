// The durable file replacement shared by the settings, the save slot and the
// lab progress: the new text lands whole, a failed write leaves the old file
// and no temporary file behind, and a damaged file's copies are all kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/durable_write.h"
#include "data/text_chars.h"
#include "support/link_modes.h"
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
    testutil::withLinksAndWithout([] {
        testutil::TempDir dir("ov_durable");
        const std::string path = dir / "state.json";
        const std::string bad = path + ".bad";
        // Nothing there: nothing to keep.
        ASSERT_TRUE(core::replaceKeepingOld(path, "new"));
        EXPECT_EQ(testutil::readFile(path), "new");
        EXPECT_FALSE(fs::exists(bad));

        testutil::writeFile(path, "damaged");
        ASSERT_TRUE(core::replaceKeepingOld(path, "fresh"));
        EXPECT_EQ(testutil::readFile(path), "fresh");
        EXPECT_EQ(testutil::readFile(bad), "damaged");
        fs::remove(bad);

        // The temporary file cannot be written.
        testutil::writeFile(path, "damaged");
        fs::create_directories(path + ".tmp/inside");
        EXPECT_FALSE(core::replaceKeepingOld(path, "fresh"));
        EXPECT_EQ(testutil::readFile(path), "damaged");
        EXPECT_FALSE(fs::exists(bad));
        fs::remove_all(path + ".tmp");

        // The old file cannot be kept: the first copy name is taken and the next
        // one is too long a name for the file system.
        const std::string longPath = dir / std::string(250, 'n');
        testutil::writeFile(longPath, "damaged");
        fs::create_directories(core::badCopyName(longPath, 0) + "/inside");
        EXPECT_FALSE(core::replaceKeepingOld(longPath, "fresh"));
        EXPECT_EQ(testutil::readFile(longPath), "damaged");
        EXPECT_FALSE(fs::exists(longPath + ".tmp"));

        // A directory in the file's place is not replaced.
        fs::remove(path);
        fs::create_directories(path);
        EXPECT_FALSE(core::replaceKeepingOld(path, "fresh"));
        EXPECT_TRUE(fs::is_directory(path));
        EXPECT_FALSE(fs::exists(path + ".tmp"));
    });
}

// A kept copy may be the only one left of what the player had: a newer
// damage never deletes or overwrites it, but takes the next free name, up to
// the cap, past which the oldest copies stay and the file is still replaced.
TEST(DurableWrite, KeptCopiesAreNeverReplaced) {
    ASSERT_EQ(core::kMaxBadCopies, 5);
    struct Case {
        const char* what;
        std::vector<int> taken;  // copy names holding "old <n>" beforehand
        int keptAs;              // the name the damaged file takes; -1 none
    };
    const Case cases[] = {
        {"no copy yet", {}, 0},
        {"one copy", {0}, 1},
        {"three copies", {0, 1, 2}, 3},
        {"a gap is filled first", {1, 2}, 0},
        {"every name taken", {0, 1, 2, 3, 4}, -1},
    };
    testutil::withLinksAndWithout([&cases] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            testutil::TempDir dir("ov_durable");
            const std::string path = dir / "settings.json";
            for (int n : c.taken) testutil::writeFile(core::badCopyName(path, n), "old " + std::to_string(n));
            testutil::writeFile(path, "damaged");
            testing::internal::CaptureStderr();
            ASSERT_TRUE(core::replaceKeepingOld(path, "fresh"));
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(testutil::readFile(path), "fresh");
            for (int n = 0; n < core::kMaxBadCopies; ++n) {
                const std::string name = core::badCopyName(path, n);
                const bool was = std::find(c.taken.begin(), c.taken.end(), n) != c.taken.end();
                if (was)
                    EXPECT_EQ(testutil::readFile(name), "old " + std::to_string(n)) << name;
                else if (n == c.keptAs)
                    EXPECT_EQ(testutil::readFile(name), "damaged") << name;
                else
                    EXPECT_FALSE(fs::exists(name)) << name;
            }
            EXPECT_FALSE(fs::exists(path + ".bad.5"));
            EXPECT_FALSE(fs::exists(path + ".tmp"));
            if (c.keptAs < 0)
                EXPECT_EQ(log, "[data] " + core::clipForLog(path) +
                                   ": 5 damaged copies are kept already; no newer one is kept\n");
            else
                EXPECT_EQ(log, "");
        }
    });
    EXPECT_EQ(core::badCopyName("a/s.json", 0), "a/s.json.bad");
    EXPECT_EQ(core::badCopyName("a/s.json", 4), "a/s.json.bad.4");
}

// What stands under a copy name is never replaced, whatever it is; the file
// kept there by a replacement that failed afterwards is not kept twice.
TEST(DurableWrite, ACopyNameHeldByAnythingIsSkipped) {
    testutil::withLinksAndWithout([] {
        testutil::TempDir dir("ov_durable");
        const std::string path = dir / "save.json";
        testutil::writeFile(path, "damaged");
        fs::create_directories(path + ".bad/inside");
        fs::create_symlink(dir / "nowhere", path + ".bad.1");
        ASSERT_TRUE(core::keepAsBad(path));
        EXPECT_TRUE(fs::is_directory(path + ".bad"));
        EXPECT_TRUE(fs::is_symlink(path + ".bad.1"));
        EXPECT_FALSE(fs::exists(dir / "nowhere"));
        EXPECT_EQ(testutil::readFile(path + ".bad.2"), "damaged");
        // Kept already under .bad.2: a second call makes no other copy.
        ASSERT_TRUE(core::keepAsBad(path));
        EXPECT_FALSE(fs::exists(path + ".bad.3"));
        EXPECT_EQ(testutil::readFile(path), "damaged");  // the file stays where it is
        EXPECT_FALSE(core::keepAsBad(dir / "missing.json"));
    });
}

// A damage alike to the byte to a copy kept already is kept once: another
// copy would tell nothing new and would take one of the names.
TEST(DurableWrite, ADamageAlikeToAKeptCopyIsKeptOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> kept;  // copy names and their texts beforehand
        int keptAs;                                     // the name the damaged file takes; -1 none
    };
    const Case cases[] = {
        {"the same bytes under the first name", {{0, "damaged"}}, -1},
        {"the same bytes past a free name", {{1, "damaged"}}, -1},
        {"the same bytes behind other copies", {{0, "old"}, {1, "older"}, {2, "damaged"}}, -1},
        {"the same size, other bytes", {{0, "DAMAGED"}}, 1},
        {"a longer text that starts alike", {{0, "damaged, and more"}}, 1},
    };
    testutil::withLinksAndWithout([&cases] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            testutil::TempDir dir("ov_durable");
            const std::string path = dir / "xiangqi_lab.json";
            for (const auto& [n, text] : c.kept) testutil::writeFile(core::badCopyName(path, n), text);
            testutil::writeFile(path, "damaged");
            ASSERT_TRUE(core::keepAsBad(path));
            for (int n = 0; n < core::kMaxBadCopies; ++n) {
                const std::string name = core::badCopyName(path, n);
                const auto was = std::find_if(c.kept.begin(), c.kept.end(), [n](const auto& k) { return k.first == n; });
                if (was != c.kept.end())
                    EXPECT_EQ(testutil::readFile(name), was->second) << name;
                else if (n == c.keptAs)
                    EXPECT_EQ(testutil::readFile(name), "damaged") << name;
                else
                    EXPECT_FALSE(fs::exists(name)) << name;
            }
        }
    });
}

}  // namespace
