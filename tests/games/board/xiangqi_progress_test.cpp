// The lab's solved-puzzle file: its exact bytes, reading once, writes only
// on a change, a failed write that loses nothing, and a damaged file kept
// aside before it is replaced.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "games/board/xiangqi/xiangqi_progress.h"
#include "support/temp_env.h"

namespace {

namespace fs = std::filesystem;
using xiangqi::LabProgress;

class LabProgressFile : public ::testing::Test {
protected:
    testutil::TempDir dir{"ov_xq_lab"};
    std::string path = dir / "xiangqi_lab.json";

    bool leftoverTemp() const { return fs::exists(path + ".tmp"); }
};

TEST_F(LabProgressFile, ExactBytesForThreeIdsAndForNone) {
    LabProgress store(path);
    for (const char* id : {"ffff000000000001", "0123456789abcdef", "a000000000000000"}) store.markDone(id);
    EXPECT_EQ(testutil::readFile(path),
              "{\n"
              "  \"done\": [\n"
              "    \"0123456789abcdef\",\n"
              "    \"a000000000000000\",\n"
              "    \"ffff000000000001\"\n"
              "  ],\n"
              "  \"version\": 1\n"
              "}\n");
    EXPECT_FALSE(leftoverTemp());
    EXPECT_EQ(xiangqi::labProgressText({}), "{\n  \"done\": [],\n  \"version\": 1\n}\n");
}

TEST_F(LabProgressFile, NoFileMeansNothingSolvedUntilTheFirstMark) {
    LabProgress store(path);
    EXPECT_FALSE(store.isDone("0123456789abcdef"));
    EXPECT_FALSE(fs::exists(path));
    store.markDone("");  // an empty id is no puzzle
    EXPECT_FALSE(fs::exists(path));
    store.markDone("0123456789abcdef");
    EXPECT_TRUE(store.isDone("0123456789abcdef"));
    LabProgress reread(path);
    EXPECT_EQ(reread.done(), (std::set<std::string>{}));  // not read until used
    EXPECT_TRUE(reread.isDone("0123456789abcdef"));
}

TEST_F(LabProgressFile, UnchangedProgressLeavesTheFileAlone) {
    // Written by hand in another layout: any rewrite would show.
    const std::string original = R"({"version":1,"done":["b","a",7,null,{"x":1},"a"]})";
    testutil::writeFile(path, original);
    LabProgress store(path);
    EXPECT_TRUE(store.isDone("a"));
    EXPECT_EQ(store.done(), (std::set<std::string>{"a", "b"}));  // other values ignored, duplicates collapse
    store.markDone("a");
    store.prune({"a", "b", "c"});
    EXPECT_EQ(testutil::readFile(path), original);
    // A prune that drops an id writes the file once, without the strays.
    store.prune({"a"});
    EXPECT_EQ(testutil::readFile(path), "{\n  \"done\": [\n    \"a\"\n  ],\n  \"version\": 1\n}\n");
}

TEST_F(LabProgressFile, ReadOncePerStore) {
    testutil::writeFile(path, R"({"done":["a"]})");
    LabProgress store(path);
    EXPECT_TRUE(store.isDone("a"));
    testutil::writeFile(path, R"({"done":["a","z"]})");
    EXPECT_FALSE(store.isDone("z"));
    store.markDone("b");
    EXPECT_EQ(testutil::readFile(path), "{\n  \"done\": [\n    \"a\",\n    \"b\"\n  ],\n  \"version\": 1\n}\n");
}

TEST_F(LabProgressFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    testutil::writeFile(path, R"({"done":["a"]})");
    LabProgress store(path);
    store.load();
    // The file's place is taken by a directory with something in it: the
    // rename over it fails.
    fs::remove(path);
    fs::create_directories(path);
    testutil::writeFile(path + "/keep", "x");
    store.markDone("b");
    EXPECT_TRUE(store.isDone("b"));  // the session still knows
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(testutil::readFile(path + "/keep"), "x");
    EXPECT_FALSE(leftoverTemp());
}

// Twenty solved puzzles, as the game writes ids.
std::vector<std::string> twentyIds() {
    std::vector<std::string> ids;
    for (int i = 0; i < 20; ++i) {
        char id[17];
        std::snprintf(id, sizeof id, "%016llx", 0xa11ce00000000000ull + static_cast<unsigned long long>(i) * 977);
        ids.push_back(id);
    }
    return ids;
}

std::string quotedList(const std::vector<std::string>& ids, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += (i ? ", \"" : "\"") + ids[i] + "\"";
    return out;
}

// A damaged file loses no id it still holds: the next win writes every one
// of them with the new mark, and the damaged file is kept aside.
TEST_F(LabProgressFile, ADamagedFileKeepsEveryReadableIdAndIsKeptAside) {
    const std::vector<std::string> ids = twentyIds();
    const std::string won = "ffff000000000001";
    struct Case {
        const char* what;
        std::string content;
        std::size_t readable;  // of the twenty, in order
    };
    const Case cases[] = {
        {"trailing comma", "{\"done\": [" + quotedList(ids, 20) + ",], \"version\": 1}", 20},
        {"a JSON array", "[" + quotedList(ids, 20) + "]", 20},
        {"a misspelt key", "{\"dnoe\": [" + quotedList(ids, 20) + "], \"version\": 1}", 20},
        {"no done array", "{\"done\": \"" + ids[0] + "\"}", 1},
        {"cut off", "{\"done\": [" + quotedList(ids, 20).substr(0, 7 * 20 + 5), 7},
        {"a duplicate done key", "{\"done\":[" + quotedList(ids, 20) + "],\"version\":1,\"done\":[]}", 20},
        {"ids under both done keys",
         "{\"done\": [" + quotedList(ids, 10) + "], \"done\": [" +
             quotedList(std::vector<std::string>(ids.begin() + 10, ids.end()), 10) + "], \"version\": 1}",
         20},
        {"not JSON", "garbage", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path + ".bad");
        testutil::writeFile(path, c.content);
        LabProgress store(path);
        for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(store.isDone(ids[i]), i < c.readable) << i;
        EXPECT_FALSE(fs::exists(path + ".bad"));  // nothing happens before a save
        store.markDone(won);
        std::set<std::string> expected(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(c.readable));
        expected.insert(won);
        EXPECT_EQ(testutil::readFile(path), xiangqi::labProgressText(expected));
        ASSERT_TRUE(fs::exists(path + ".bad"));
        EXPECT_EQ(testutil::readFile(path + ".bad"), c.content);
        // Once only: the next save leaves the kept copy alone.
        testutil::writeFile(path + ".bad", "kept");
        store.markDone("c");
        EXPECT_EQ(testutil::readFile(path + ".bad"), "kept");
        EXPECT_FALSE(leftoverTemp());
    }
}

// Two faults at once: a damaged file, then a win whose save cannot be
// written. The damaged file stays in place with every id, and the next save
// that can be written holds them all.
TEST_F(LabProgressFile, AFailedSaveAfterADamagedFileLosesNothing) {
    const std::vector<std::string> ids = twentyIds();
    const std::string damaged = "{\"done\": [" + quotedList(ids, 20) + ",], \"version\": 1}";
    testutil::writeFile(path, damaged);
    LabProgress store(path);
    fs::create_directories(path + ".tmp/inside");  // the first write of the temporary file fails
    store.markDone("ffff000000000001");
    EXPECT_TRUE(store.isDone("ffff000000000001"));
    EXPECT_EQ(testutil::readFile(path), damaged);
    EXPECT_FALSE(fs::exists(path + ".bad"));
    EXPECT_EQ(LabProgress(path).done().size(), 0u);  // (not read until used)
    LabProgress rerun(path);
    EXPECT_TRUE(rerun.isDone(ids[19]));  // a new run still reads every id

    fs::remove_all(path + ".tmp");
    store.markDone("ffff000000000002");
    std::set<std::string> expected(ids.begin(), ids.end());
    expected.insert({"ffff000000000001", "ffff000000000002"});
    EXPECT_EQ(testutil::readFile(path), xiangqi::labProgressText(expected));
    EXPECT_EQ(testutil::readFile(path + ".bad"), damaged);
}

TEST_F(LabProgressFile, AnUnreadableFileThatCannotBeKeptAsideIsNotReplaced) {
    fs::create_directories(path);  // exists, but no file can be read from it
    LabProgress store(path);
    store.markDone("a");
    EXPECT_TRUE(store.isDone("a"));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(fs::exists(path + ".bad"));
}

TEST(XiangqiLabProgress, LivesInTheDataDirectory) {
    const std::string p = xiangqi::labProgressPath();
    EXPECT_EQ(fs::path(p).filename(), "xiangqi_lab.json");
    EXPECT_TRUE(fs::exists(fs::path(p).parent_path() / "app.json"));
}

}  // namespace
