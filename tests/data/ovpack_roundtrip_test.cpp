// Packs a copy of the repository's data directory with the built packing tool
// and reads every file back through the data-file reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/data_file.h"
#include "data/paths.h"
#include "support/temp_env.h"

namespace {

namespace fs = std::filesystem;
using testutil::TempDir;

// Single quotes make the shell take the path as one word, so a directory name with spaces or a
// dollar sign reaches the tool unchanged.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The flags go in unquoted so that the shell splits them: "--lz4 --cipher" arrives as two
// arguments and an empty string as none. The result is the wait status from std::system, not the
// bare exit code.
int runOvpack(const std::string& flags, const std::string& dir, const std::string& out) {
    const std::string cmd = quoted(std::string(OV_BINARY_DIR) + "/ovpack") + " " + flags + " " + quoted(dir) + " " +
                            quoted(out) + " > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

// Files a developer's runs may leave in the data directory (settings, save
// slot, puzzle progress, profiling, packages, temporary files): never packed.
bool isPlayerFile(const std::string& rel, const std::string& slotFile) {
    // These are compared with the whole relative path, so settings.json matches at the top of the
    // data directory but not in a subfolder.
    static const std::vector<std::string> names = {"settings.json", "xiangqi_lab.json", "profile.on",
                                                   "profile.log",   "phase.on",         "phase.log"};
    const std::string leaf = fs::path(rel).filename().string();
    auto endsWith = [&](const std::string& suf) {
        // The length test must come first: for a name shorter than the suffix the subtraction
        // would wrap around.
        return leaf.size() >= suf.size() && leaf.compare(leaf.size() - suf.size(), suf.size(), suf) == 0;
    };
    // The slot name is matched as a prefix, which also catches names that extend it. An empty one
    // is ruled out first, since every path begins with the empty string.
    return std::find(names.begin(), names.end(), rel) != names.end() || leaf.empty() || leaf[0] == '.' ||
           endsWith(".pkg") || endsWith(".tmp") || (!slotFile.empty() && rel.rfind(slotFile, 0) == 0);
}

// Copies the repository's data tree (without the fonts, which are opened by
// path and never packed) and adds files that exercise the block coder.
std::map<std::string, std::string> makeDataCopy(const fs::path& dst) {
    const fs::path src = fs::path(OV_SOURCE_DIR) / "data";
    std::string slotFile;
    {
        // With exceptions turned off, a parse error gives a discarded value, which is not an
        // object, so slotFile stays empty.
        auto rules = nlohmann::json::parse(testutil::readFile(src / "game" / "save_rules.json"), nullptr, false);
        if (rules.is_object() && rules.contains("slot") && rules["slot"].is_object() &&
            rules["slot"].value("file", nlohmann::json()).is_string())
            slotFile = rules["slot"]["file"].get<std::string>();
    }
    std::map<std::string, std::string> packed;
    for (auto it = fs::recursive_directory_iterator(src); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), src).generic_string();
        if (rel == "fonts" || rel.rfind("fonts/", 0) == 0) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        if (isPlayerFile(rel, slotFile)) continue;
        const std::string content = testutil::readFile(it->path());
        testutil::writeFile(dst / rel, content);
        // Empty files are copied too but left out of the expected set, which must equal the
        // package's entry list.
        if (!content.empty()) packed[rel] = content;
    }
    std::string repeated;
    // One line is 49 bytes in UTF-8, so this makes 147000 bytes of very repetitive text; the
    // random bytes below hardly compress at all.
    for (int i = 0; i < 3000; ++i) repeated += "{\"office\": \"户部尚书\", \"rank\": \"正二品\"},\n";
    std::mt19937 rng(99);
    std::string noise(70000, '\0');
    for (auto& c : noise) c = char(rng() & 0xFF);
    const std::map<std::string, std::string> extra = {
        {"pack_probe/repeated.json", repeated}, {"pack_probe/deep/noise.bin", noise}, {"pack_probe/tiny.txt", "x"}};
    for (const auto& [rel, content] : extra) {
        testutil::writeFile(dst / rel, content);
        packed[rel] = content;
    }
    // Files the game writes or opens by path stay out of the package.
    testutil::writeFile(dst / "settings.json", "{\"sfx\": true}\n");
    testutil::writeFile(dst / "fonts" / "System.ttf", "not really a font");
    testutil::writeFile(dst / "pack_probe" / "empty.json", "");
    return packed;
}

class OvpackRoundTrip : public ::testing::Test {
protected:
    // The loaded package is state shared by the whole process, so it is dropped before and after
    // each test.
    void SetUp() override { core::DataPackage::resetForTests(); }
    void TearDown() override { core::DataPackage::resetForTests(); }
};

TEST_F(OvpackRoundTrip, EveryFileReadsBackByteIdentical) {
    TempDir tmp;
    const fs::path dataCopy = tmp.path() / "data";
    const auto packed = makeDataCopy(dataCopy);
    ASSERT_TRUE(packed.count("app.json"));
    testutil::ScopedEnv env("ORINVALE_DATA", dataCopy.string());
    // A std::map iterates in key order, so the names are sorted, and entryNames() has to return
    // them in that same order.
    std::vector<std::string> expectedNames;
    for (const auto& kv : packed) expectedNames.push_back(kv.first);

    std::vector<std::string> salts;
    for (const char* flags : {"", "--lz4", "--cipher", "--lz4 --cipher"}) {
        SCOPED_TRACE(std::string("flags '") + flags + "'");
        const fs::path pkg = dataCopy / "ovdata.pkg";
        // 4000000001 is above the signed 32-bit maximum of 2147483647 but fits in an unsigned one,
        // so a signed conversion on the way would show.
        ASSERT_EQ(runOvpack(std::string(flags) + " --data-version 4000000001", dataCopy.string(), pkg.string()), 0);
        const std::string bytes = testutil::readFile(pkg);
        // Checked before the salt is cut out of bytes 16 to 31, since substr throws when its start
        // lies past the end.
        ASSERT_GT(bytes.size(), 68u);
        salts.push_back(bytes.substr(16, 16));

        // Empty the plain files so that every content must come from the package.
        for (const auto& [rel, content] : packed) testutil::writeFile(dataCopy / rel, "");
        // The reset comes after the package is written and the plain files are emptied, so the
        // next query loads this package and not the previous round's.
        core::DataPackage::resetForTests();
        ASSERT_TRUE(core::DataPackage::isLoaded());
        EXPECT_EQ(core::DataPackage::dataVersion(), 4000000001u);
        EXPECT_EQ(core::DataPackage::entryNames(), expectedNames);
        EXPECT_EQ(core::dataPackageReportLine(), "[datapack] ovdata.pkg entries=" +
                                                     std::to_string(expectedNames.size()) +
                                                     " dataVersion=4000000001");
        for (const auto& [rel, content] : packed) {
            std::string out;
            ASSERT_TRUE(core::readDataFile(core::joinPath(core::dataDir(), rel), out)) << rel;
            EXPECT_TRUE(out == content) << rel << " differs";
        }
        // The next round packs this directory again, so the contents have to be back before it
        // starts.
        for (const auto& [rel, content] : packed) testutil::writeFile(dataCopy / rel, content);
        fs::remove(pkg);
    }
    // Sorting puts equal salts side by side; std::unique then returns the end only if the four
    // rounds gave four different values.
    std::sort(salts.begin(), salts.end());
    EXPECT_EQ(std::unique(salts.begin(), salts.end()), salts.end()) << "a salt was reused";
}

TEST_F(OvpackRoundTrip, RefusesBadArguments) {
    TempDir tmp;
    EXPECT_NE(runOvpack("", (tmp.path() / "absent").string(), (tmp.path() / "x.pkg").string()), 0);
    EXPECT_NE(runOvpack("--data-version -1", tmp.str(), (tmp.path() / "x.pkg").string()), 0);
    EXPECT_NE(runOvpack("--bogus", tmp.str(), (tmp.path() / "x.pkg").string()), 0);
    EXPECT_FALSE(fs::exists(tmp.path() / "x.pkg"));
}

// The byte 0xFF cannot occur in UTF-8. The expected 1 << 8 is the wait status of exit code 1; a
// tool killed by a signal would give another number.
TEST_F(OvpackRoundTrip, RefusesFileNamesThatAreNotUtf8) {
    TempDir tmp;
    testutil::writeFile(tmp.path() / "d" / "app.json", "{}\n");
    testutil::writeFile(tmp.path() / "d" / "game" / "bad\xff.json", "{}\n");
    const fs::path out = tmp.path() / "x.pkg";
    // A plain failure, not a crash, and no package left behind.
    EXPECT_EQ(runOvpack("", (tmp.path() / "d").string(), out.string()), 1 << 8);
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
