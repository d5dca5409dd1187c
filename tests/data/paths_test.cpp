/*
 * Checks how the data and assets directories are found, using throwaway directory trees. A typical
 * test builds a tree, sets the environment override and the stored base directory through scoped
 * guards, then compares the returned string exactly, so a spelling such as "X/../data" matters as
 * much as the place it leads to. The override is tried first, then candidates under the base
 * directories, then a fixed fallback. The base directory and the record of folders already
 * reported belong to the process, so the guards must be in place before a lookup and gone before
 * the next test.
 */
#include "data/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/text_chars.h"
#include "support/temp_env.h"

namespace {

using testutil::ScopedEnv;
using testutil::TempDir;
namespace fs = std::filesystem;

// Clears the stored base directory again when a test ends.
struct ScopedBaseDir {
    explicit ScopedBaseDir(const std::string& dir) { core::setBaseDir(dir); }
    // This stores an empty string rather than the earlier value, so an inner guard would not
    // restore an outer one. With nothing stored, baseDirs() starts from the executable's directory
    // again.
    ~ScopedBaseDir() { core::setBaseDir(""); }
};

TEST(Paths, JoinPath) {
    struct Case {
        const char* a;
        const char* b;
        const char* joined;
    };
    // A trailing slash or backslash on the left part suppresses the added separator. An empty left
    // part adds none, while an empty right part still does, giving "a/". The ".." is kept, not
    // resolved.
    const std::vector<Case> cases = {
        {"", "x", "x"},       {"a/", "x", "a/x"},        {"a\\", "x", "a\\x"}, {"a", "x", "a/x"},
        {"a", "", "a/"},      {"C:\\Games\\X\\", "../data", "C:\\Games\\X\\../data"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::joinPath(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST(Paths, ExecutableDirHoldsTheRunningProgram) {
    const std::string dir = core::executableDir();
    ASSERT_FALSE(dir.empty());
    // This ties the test to the program's file name: the running binary has to be called
    // data_tests.
    EXPECT_TRUE(fs::exists(fs::path(dir) / "data_tests"));
    const auto bases = core::baseDirs();
    EXPECT_EQ(bases, (std::vector<std::string>{dir, "."}));
}

TEST(Paths, StoredBaseDirReplacesTheExecutableDir) {
    ScopedBaseDir base("/opt/orinvale/");
    EXPECT_EQ(core::baseDirs(), (std::vector<std::string>{"/opt/orinvale/", "."}));
}

TEST(Paths, OverrideWinsExactlyAsWritten) {
    TempDir t;
    testutil::writeFile(t.path() / "d" / "app.json", "{}");
    const std::string withSlash = t.str() + "/d/";
    ScopedEnv env("ORINVALE_DATA", withSlash);
    EXPECT_EQ(core::findDataDir(), withSlash);
    EXPECT_EQ(core::dataDir(), withSlash);
}

TEST(Paths, APackageOnlyDirectoryIsADataDirectory) {
    TempDir t;
    // Four bytes are enough here, because the marker check asks for the file's presence and not
    // for a readable package.
    testutil::writeFile(t.path() / "d" / "ovdata.pkg", "OVPK");
    const std::string withSlash = t.str() + "/d/";
    ScopedEnv env("ORINVALE_DATA", withSlash);
    EXPECT_TRUE(core::hasDataMarker(withSlash));
    EXPECT_FALSE(core::hasAppJson(withSlash));
    EXPECT_EQ(core::findDataDir(), withSlash);
}

TEST(Paths, UnusableOverrideIsIgnored) {
    TempDir t;
    // X has to exist although it stays empty: the expected "X/../data" can only be opened by
    // passing through it.
    fs::create_directories(t.path() / "X");
    testutil::writeFile(t.path() / "data" / "app.json", "{}");
    fs::create_directories(t.path() / "nomarker");
    // Directories bearing the marker names: a marker counts only as a file, so both of these
    // overrides are passed over.
    fs::create_directories(t.path() / "dirmarker" / "app.json");
    fs::create_directories(t.path() / "dirpackage" / "ovdata.pkg");
    ScopedBaseDir base(t.str() + "/X/");
    const std::string expected = t.str() + "/X/../data";
    for (const std::string& value :
         {std::string(), t.str() + "/nomarker", t.str() + "/dirmarker", t.str() + "/dirpackage"}) {
        ScopedEnv env("ORINVALE_DATA", value);
        EXPECT_EQ(core::findDataDir(), expected) << "override '" << value << "'";
    }
}

// An override naming a folder that holds no data is passed over and said,
// once for each such folder, so that a player whose files then land in
// another folder can see why; a path whose status cannot be read is not
// said, nor is a folder that is used.
TEST(Paths, AnOverrideFolderWithoutDataIsSaidOnce) {
    TempDir t;
    testutil::writeFile(t.path() / "data" / "app.json", "{}");
    fs::create_directories(t.path() / "X");
    fs::create_directories(t.path() / "nomarker");
    fs::create_directories(t.path() / "dirmarker" / "app.json");
    testutil::writeFile(t.path() / "afile", "{}");
    ScopedBaseDir base(t.str() + "/X/");
    // Each row has its own path, because the record of reported folders outlives the row. Existing
    // directories without a marker are reported; a missing path, a plain file and a path below a
    // file stay silent.
    const struct {
        std::string value;
        bool said;
    } cases[] = {
        {t.str() + "/nomarker", true},
        {t.str() + "/dirmarker/", true},
        {t.str() + "/missing", false},
        {t.str() + "/afile", false},
        {t.str() + "/afile/below", false},
        {t.str() + "/data", false},
    };
    for (const auto& c : cases) {
        ScopedEnv env("ORINVALE_DATA", c.value);
        testing::internal::CaptureStderr();
        // Three calls here and one through dataDir() must together produce a single message.
        for (int call = 0; call < 3; ++call) core::findDataDir();
        core::dataDir();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, c.said ? "[data] ORINVALE_DATA " + core::clipForLog(c.value) +
                                     " holds no app.json or ovdata.pkg: passed over for the search\n"
                               : "")
            << c.value;
    }
    // Said already: not again when the override comes back.
    ScopedEnv env("ORINVALE_DATA", t.str() + "/nomarker");
    testing::internal::CaptureStderr();
    EXPECT_EQ(core::findDataDir(), t.str() + "/X/../data");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Paths, FirstCandidateUnderTheBaseWins) {
    TempDir t;
    testutil::writeFile(t.path() / "data" / "app.json", "{}");
    fs::create_directories(t.path() / "X");
    ScopedEnv env("ORINVALE_DATA", std::nullopt);
    ScopedBaseDir base(t.str() + "/X/");
    EXPECT_EQ(core::findDataDir(), t.str() + "/X/../data");
    // X/data is tried before X/../data, so adding it changes the answer although the old directory
    // is still there.
    testutil::writeFile(t.path() / "X" / "data" / "app.json", "{}");
    EXPECT_EQ(core::findDataDir(), t.str() + "/X/data");  // found anew on every call
}

TEST(Paths, FallbacksWhenNothingIsFound) {
    TempDir t;
    ScopedEnv data("ORINVALE_DATA", std::nullopt);
    ScopedEnv assets("ORINVALE_ASSETS", std::nullopt);
    // Deep enough that no candidate climbs out of the temp tree.
    const fs::path deep = t.path() / "a" / "b" / "c" / "d" / "e" / "f";
    fs::create_directories(deep);
    ScopedBaseDir base(deep.string());
    // The working directory moves as well, because "." is the second base directory and would
    // otherwise be searched from wherever the tests were started.
    testutil::ScopedCwd cwd(deep);
    EXPECT_EQ(core::findDataDir(), "data");
    EXPECT_EQ(core::assetsDir(), ".");
}

TEST(Paths, AssetsSearchAcceptsTheBaseItself) {
    TempDir t;
    fs::create_directories(t.path() / "X" / "img");
    ScopedEnv env("ORINVALE_ASSETS", std::nullopt);
    ScopedBaseDir base(t.str() + "/X/");
    EXPECT_EQ(core::assetsDir(), t.str() + "/X/.");
    // With img gone from X, the search moves on to the parent, where img now exists, and the
    // result changes from "X/." to "X/..".
    fs::remove_all(t.path() / "X" / "img");
    fs::create_directories(t.path() / "img");
    EXPECT_EQ(core::assetsDir(), t.str() + "/X/..");
}

TEST(Paths, AssetsOverride) {
    TempDir t;
    fs::create_directories(t.path() / "img");
    {
        // The inner scope ends this override before the second one is set.
        ScopedEnv env("ORINVALE_ASSETS", t.str());
        EXPECT_EQ(core::assetsDir(), t.str());
    }
    // Here img is a file, so the folder is refused as an override and the search falls back to the
    // base, whose own img directory qualifies.
    testutil::writeFile(t.path() / "noimg" / "img", "a file, not a directory");
    ScopedBaseDir base(t.str() + "/");
    ScopedEnv env("ORINVALE_ASSETS", t.str() + "/noimg");
    EXPECT_EQ(core::assetsDir(), t.str() + "/.");
}

}  // namespace
