/*
 * Checks how data files are read from the package ovdata.pkg, from loose files, and from the one
 * when the other fails. The tests describe a package in a PackagePlan, let buildPackage turn it
 * into bytes, write these to a temporary directory and compare what the reader returns or reports.
 * Some tests open a private DataPackage through OpenedPackage; others go through the process-wide
 * package that readDataFile and the rule loader use. That shared package keeps the result of its
 * first look, so ORINVALE_DATA and the file have to be in place before it, and resetForTests has
 * to follow a change.
 */
#include "data/data_file.h"

#include <gtest/gtest.h>
#include <lz4.h>

#include <cstring>
#include <atomic>
#include <filesystem>
#include <iterator>
#include <functional>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/bio_file.h"
#include "data/bounded_json.h"
#include "data/crc32.h"
#include "data/game_rules.h"
#include "data/paths.h"
#include "data/save_slot.h"
#include "data/sha256.h"
#include "support/temp_env.h"

namespace {

using nlohmann::json;
using testutil::TempDir;

constexpr uint32_t MiB = 1u << 20;

struct FileEntry {
    std::string name;
    std::string content;
};

// Builds package files independently of the reader: its own header writer,
// keystream and digest, so that a fault in the reader cannot hide itself.
struct PackagePlan {
    std::vector<FileEntry> files;
    bool lz4 = false;
    bool cipher = false;
    uint32_t dataVersion = 7;
    uint16_t formatVersion = 1;
    // Acts before the digest is taken, so an index changed here still sits in a package with a
    // matching digest, and the reader gets as far as judging the index itself.
    std::function<void(json&)> editIndex;     // runs after the index is built
    // Acts after the digest is appended and does not renew it, so a byte changed here also makes
    // the digest wrong.
    std::function<void(std::string&)> edit;   // runs on the finished file
    int64_t dataLenDelta = 0;                 // added to the true length in the header
    std::optional<json> indexOverride;        // index written instead of the built one
    std::optional<std::string> indexText;     // index text written instead of either
};

void putLe16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}
// Lowest byte first, whatever the machine's own byte order: 0x01020304 is written as 04 03 02 01.
void putLe32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// The buffer starts at LZ4's worst-case size, so compression cannot run out of room, and is then
// cut to the n bytes used. A raw LZ4 block does not record its expanded size, which is why the
// index has to carry it as "rsz".
std::string compressWithLz4(const std::string& in) {
    std::string block(size_t(LZ4_compressBound(int(in.size()))), '\0');
    const int n = LZ4_compress_default(in.data(), block.data(), int(in.size()), int(block.size()));
    block.resize(size_t(n));
    return block;
}

// Layout: 4 bytes of magic, 2 of format version, 2 of flags, 4 of index length, 4 of data length,
// 16 of salt and 4 of data version, 36 in all; then the index text, the data and a 32-byte digest.
// The smallest possible package is therefore 68 bytes.
std::string buildPackage(const PackagePlan& plan) {
    json index = json::array();
    std::string data;
    // The offset is the size of the data so far, so the index entry has to be added before the
    // stored bytes are. "csz" counts the bytes as stored, while "rsz" and "crc" describe the
    // content before compression.
    for (const auto& f : plan.files) {
        const std::string stored = plan.lz4 ? compressWithLz4(f.content) : f.content;
        index.push_back({{"name", f.name},
                         {"off", data.size()},
                         {"csz", stored.size()},
                         {"rsz", f.content.size()},
                         {"crc", core::crc32(f.content.data(), f.content.size())}});
        data += stored;
    }
    if (plan.editIndex) plan.editIndex(index);
    // Replaces the index after editIndex has run, so a plan that sets both loses its edits.
    // indexText, applied further down, takes precedence over either.
    if (plan.indexOverride) index = *plan.indexOverride;
    const uint8_t salt[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    if (plan.cipher) {
        // The keystream is made in blocks of 32 bytes, each the SHA-256 of key, salt and a block
        // counter, and is XORed over the data. The counter runs through the whole data area and
        // does not restart for an entry: one that begins at offset 40 starts with byte 8 of block
        // 1. The last block may be used in part.
        for (size_t pos = 0, i = 0; pos < data.size(); pos += 32, ++i) {
            std::string msg = OV_PKG_KEY;
            msg.append(reinterpret_cast<const char*>(salt), 16);
            putLe32(msg, uint32_t(i));
            uint8_t ks[32];
            core::sha256(msg.data(), msg.size(), ks);
            for (size_t k = 0; k < 32 && pos + k < data.size(); ++k) data[pos + k] = char(data[pos + k] ^ ks[k]);
        }
    }
    const std::string indexText = plan.indexText ? *plan.indexText : index.dump();
    std::string pkg = "OVPK";
    putLe16(pkg, plan.formatVersion);
    // Bit 0 says the entries are LZ4 blocks and bit 1 that the data area is enciphered, so a
    // package with both has the flags 3. The index stays readable text in either case.
    putLe16(pkg, uint16_t((plan.lz4 ? 1 : 0) | (plan.cipher ? 2 : 0)));
    putLe32(pkg, uint32_t(indexText.size()));
    // Added as a signed 64-bit number, so that the header can claim more or less than the true
    // length while the data themselves stay the same.
    putLe32(pkg, uint32_t(int64_t(data.size()) + plan.dataLenDelta));
    pkg.append(reinterpret_cast<const char*>(salt), 16);
    putLe32(pkg, plan.dataVersion);
    pkg += indexText;
    pkg += data;
    uint8_t digest[32];
    // Covers everything written so far, header and index included, and the data in their
    // compressed and enciphered form.
    core::sha256(pkg.data(), pkg.size(), digest);
    pkg.append(reinterpret_cast<const char*>(digest), 32);
    if (plan.edit) plan.edit(pkg);
    return pkg;
}

std::vector<FileEntry> sampleFiles() {
    return {{"app.json", "{\"name\": \"Orinvale\"}\n"},
            {"game/routes.json", "[{\"id\": \"taishi\", \"name\": \"太师之路\"}]\n"},
            {"minigame/data/x.json", std::string(3000, 'x')}};
}

// Opens a package written into a fresh directory with a private instance.
struct OpenedPackage {
    // Members are destroyed in reverse order, so the package goes before the directory it was
    // opened from.
    TempDir dir;
    core::DataPackage pkg;
    explicit OpenedPackage(const std::string& bytes) {
        // The result of open is not looked at here. Tests ask loaded() and rejectReason()
        // afterwards, because many of them expect a refusal.
        testutil::writeFile(dir.path() / "ovdata.pkg", bytes);
        pkg.open(dir.str());
    }
};

TEST(DataPackage, GoodPackagesOpenInEveryMode) {
    // The two low bits of mode switch the features: 0 is plain, 1 compressed, 2 enciphered, 3
    // both.
    for (int mode = 0; mode < 4; ++mode) {
        PackagePlan plan;
        plan.files = sampleFiles();
        plan.lz4 = mode & 1;
        plan.cipher = mode & 2;
        OpenedPackage p(buildPackage(plan));
        ASSERT_TRUE(p.pkg.loaded()) << "mode " << mode;
        EXPECT_EQ(p.pkg.version(), 7u);
        for (const auto& f : plan.files) {
            std::string out;
            ASSERT_TRUE(p.pkg.readEntry(f.name, out)) << f.name << " mode " << mode;
            EXPECT_EQ(out, f.content);
        }
    }
}

struct Rejection {
    const char* what;
    // Changes the plan before the package is built, either through its fields or by setting one of
    // its hooks.
    std::function<void(PackagePlan&)> apply;
};

// One fault anywhere refuses the whole package. The flipped data byte lies 40 from the end, 8
// bytes before the 32-byte digest. Cutting the file to 67 bytes leaves one fewer than a header and
// a digest need.
TEST(DataPackage, RejectsBrokenPackagesAsAWhole) {
    const std::vector<Rejection> cases = {
        {"digest off by one bit", [](PackagePlan& s) { s.edit = [](std::string& b) { b.back() ^= 0x01; }; }},
        {"data byte flipped", [](PackagePlan& s) { s.edit = [](std::string& b) { b[b.size() - 40] ^= 0x10; }; }},
        {"one byte too long", [](PackagePlan& s) { s.edit = [](std::string& b) { b.push_back('\0'); }; }},
        {"one byte too short", [](PackagePlan& s) { s.edit = [](std::string& b) { b.pop_back(); }; }},
        {"dataLen one above the file", [](PackagePlan& s) { s.dataLenDelta = 1; }},
        {"format version 2", [](PackagePlan& s) { s.formatVersion = 2; }},
        {"wrong magic", [](PackagePlan& s) { s.edit = [](std::string& b) { b[3] = 'Q'; }; }},
        {"shorter than a header and digest", [](PackagePlan& s) { s.edit = [](std::string& b) { b.resize(67); }; }},
        {"index is an object", [](PackagePlan& s) { s.indexOverride = json{{"name", "app.json"}}; }},
        {"element is not an object", [](PackagePlan& s) { s.editIndex = [](json& i) { i.push_back(5); }; }},
        {"empty name", [](PackagePlan& s) { s.editIndex = [](json& i) { i[1]["name"] = ""; }; }},
        {"missing name", [](PackagePlan& s) { s.editIndex = [](json& i) { i[1].erase("name"); }; }},
        {"name not a string", [](PackagePlan& s) { s.editIndex = [](json& i) { i[1]["name"] = 3; }; }},
        {"off as text", [](PackagePlan& s) { s.editIndex = [](json& i) { i[0]["off"] = "0"; }; }},
        {"negative csz", [](PackagePlan& s) { s.editIndex = [](json& i) { i[0]["csz"] = -1; }; }},
        {"crc beyond 32 bits", [](PackagePlan& s) { s.editIndex = [](json& i) { i[0]["crc"] = 4294967296ull; }; }},
        {"fractional rsz", [](PackagePlan& s) { s.editIndex = [](json& i) { i[0]["rsz"] = 1.5; }; }},
        {"off + csz one beyond dataLen",
         [](PackagePlan& s) {
             // The last entry ends exactly where the data end, so one more byte in its "csz"
             // reaches one byte beyond them.
             s.editIndex = [](json& i) {
                 auto& last = i.back();
                 last["csz"] = last["csz"].get<uint32_t>() + 1;
             };
         }},
        {"off + csz wraps 32 bits",
         [](PackagePlan& s) {
             // 4294967295 + 2 is 1 in 32-bit arithmetic, which would look like a place inside the
             // data. The case is refused only if the sum is formed in a wider type.
             s.editIndex = [](json& i) {
                 i[0]["off"] = 4294967295u;
                 i[0]["csz"] = 2;
             };
         }},
    };
    for (const auto& c : cases) {
        PackagePlan plan;
        plan.files = sampleFiles();
        plan.lz4 = true;
        c.apply(plan);
        OpenedPackage p(buildPackage(plan));
        EXPECT_FALSE(p.pkg.loaded()) << c.what;
        EXPECT_FALSE(p.pkg.rejectReason().empty()) << c.what;  // said, not silent
        std::string out = "untouched";
        // In several cases, such as the empty name, the fault is in another entry and "app.json"
        // itself is intact. It must still not be served.
        EXPECT_FALSE(p.pkg.readEntry("app.json", out)) << c.what;
        EXPECT_EQ(out, "untouched");
    }
}

TEST(DataPackage, LaterDuplicateWinsAndNamesAreSortedOnce) {
    PackagePlan plan;
    // Four entries give three names. They are sorted by byte value, so the capital "B" (66) comes
    // before "a" (97), and "b.json" appears once.
    plan.files = {{"b.json", "first"}, {"a.json", "alpha"}, {"b.json", "second"}, {"B.json", "upper"}};
    OpenedPackage p(buildPackage(plan));
    ASSERT_TRUE(p.pkg.loaded());
    EXPECT_EQ(p.pkg.names(), (std::vector<std::string>{"B.json", "a.json", "b.json"}));
    std::string out;
    ASSERT_TRUE(p.pkg.readEntry("b.json", out));
    EXPECT_EQ(out, "second");
}

// Unlike a malformed index, a wrong checksum or an unusable size does not stop the package from
// loading. It is found when the entry is read and costs that entry alone.
TEST(DataPackage, EntriesFailingTheirChecksAreNotServed) {
    PackagePlan plan;
    plan.lz4 = true;
    plan.files = {{"good.json", std::string(500, 'g')},
                  {"badcrc.json", std::string(500, 'c')},
                  {"badlz4.json", std::string(500, 'l')},
                  {"empty.json", "e"},
                  {"huge.json", "h"},
                  {"toolarge.json", "t"}};
    plan.editIndex = [](json& i) {
        i[1]["crc"] = i[1]["crc"].get<uint32_t>() ^ 1u;
        // A block has to expand to exactly the declared size. Being one byte short is enough to
        // refuse it, although the block itself is intact.
        i[2]["rsz"] = 499;                 // block decodes to 500 bytes
        i[3]["rsz"] = 0;                   // never served
        i[4]["rsz"] = 4294967295u;         // far beyond what a 2-byte block can hold
        // The cap is 64 MiB and this is one byte more, while the "csz" of 1 stays inside the data,
        // so the index itself remains acceptable.
        i[5]["rsz"] = (64u << 20) + 1;     // over the entry size cap
        i[5]["csz"] = 1;
    };
    OpenedPackage p(buildPackage(plan));
    ASSERT_TRUE(p.pkg.loaded());
    std::string out;
    EXPECT_TRUE(p.pkg.readEntry("good.json", out));
    for (const char* name : {"badcrc.json", "badlz4.json", "empty.json", "huge.json", "toolarge.json", "none.json"}) {
        std::string o = "untouched";
        EXPECT_FALSE(p.pkg.readEntry(name, o)) << name;
        EXPECT_EQ(o, "untouched") << name;
    }
    // A refused read leaves nothing behind in the cache, so a later read of the same name is
    // checked again.
    EXPECT_EQ(p.pkg.cachedNames(), std::vector<std::string>{"good.json"});
}

// Without compression "csz" and "rsz" describe the same bytes. Here they are 6 and 5: the package
// loads, but the entry is not served, not even cut to the shorter length.
TEST(DataPackage, PlainEntriesNeedEqualSizes) {
    PackagePlan plan;
    plan.files = {{"a.json", "abcdef"}};
    plan.editIndex = [](json& i) { i[0]["rsz"] = 5; };
    OpenedPackage p(buildPackage(plan));
    ASSERT_TRUE(p.pkg.loaded());
    std::string out;
    EXPECT_FALSE(p.pkg.readEntry("a.json", out));
}

TEST(DataPackage, CacheEvictsOldestFirstAboveSixMiB) {
    // Returns n bytes of c with the next letter at every 4096th place. Such text compresses to
    // very little, so the stored package is far smaller than the contents the cache has to hold.
    auto blob = [](char c, uint32_t n) {
        std::string s(n, c);
        for (uint32_t k = 0; k < n; k += 4096) s[k] = char(c + 1);
        return s;
    };
    PackagePlan plan;
    plan.lz4 = true;
    plan.files = {{"a", blob('a', 3 * MiB)}, {"b", blob('b', 3 * MiB)}, {"c", blob('c', 2 * MiB)},
                  {"d", blob('d', 8 * MiB)}};
    OpenedPackage p(buildPackage(plan));
    ASSERT_TRUE(p.pkg.loaded());
    std::string out;
    using Names = std::vector<std::string>;

    ASSERT_TRUE(p.pkg.readEntry("a", out));
    ASSERT_TRUE(p.pkg.readEntry("b", out));
    EXPECT_EQ(p.pkg.cachedNames(), (Names{"a", "b"}));  // exactly 6 MiB stays
    ASSERT_TRUE(p.pkg.readEntry("a", out));              // a hit does not refresh "a"
    // Adding 2 MiB to a full 6 would make 8, so the oldest entry goes and 3 + 2 = 5 MiB remain.
    // Had the second read of "a" made it recent again, "b" would have gone instead.
    ASSERT_TRUE(p.pkg.readEntry("c", out));
    EXPECT_EQ(p.pkg.cachedNames(), (Names{"b", "c"}));
    EXPECT_EQ(p.pkg.cachedBytes(), 5u * MiB);

    // 8 MiB is over the limit by itself. Both older entries are evicted, but the entry just read
    // is kept, so cachedBytes can exceed 6 MiB while a single entry is held.
    ASSERT_TRUE(p.pkg.readEntry("d", out));
    EXPECT_EQ(p.pkg.cachedNames(), (Names{"d"}));  // the newest stays however large
    EXPECT_EQ(p.pkg.cachedBytes(), 8u * MiB);
    EXPECT_EQ(out, plan.files[3].content);
}

TEST(DataPackage, OpensOnlyOnce) {
    TempDir dir;
    core::DataPackage pkg;
    EXPECT_FALSE(pkg.open(dir.str()));  // no package yet
    PackagePlan plan;
    plan.files = sampleFiles();
    testutil::writeFile(dir.path() / "ovdata.pkg", buildPackage(plan));
    // The failed first attempt has used up this object's one opening. The package now in the
    // directory is a good one and is still not picked up.
    EXPECT_FALSE(pkg.open(dir.str()));
    EXPECT_FALSE(pkg.loaded());
}

struct PathCase {
    const char* path;
    const char* dataDir;
    // Empty when the path does not belong to the package's names.
    const char* name;
};

// Backslashes count as slashes, and the data directory is removed from the front of the path. A
// path outside that directory is cut after its first "/data/": "E:/copy/data/minigame/data/x.json"
// gives "minigame/data/x.json", not "x.json". With neither, the name is empty. Letter case
// matters, as "/Srv" against "/srv" shows.
TEST(DataPackage, EntryNameForPath) {
    const std::vector<PathCase> cases = {
        {"D:\\game\\data\\game\\a.json", "D:\\game\\data", "game/a.json"},
        {"D:/game/data/game/a.json", "D:\\game\\data", "game/a.json"},
        {"E:/copy/data/minigame/data/x.json", "D:\\game\\data", "minigame/data/x.json"},
        {"/srv/orinvale/game/a.json", "/srv/orinvale", "game/a.json"},
        {"/srv/elsewhere/game/a.json", "/srv/orinvale", ""},
        {"/Srv/Orinvale/game/a.json", "/srv/orinvale", ""},
        // A root written with a trailing separator maps the same entries.
        {"/srv/orinvale/game/a.json", "/srv/orinvale/", "game/a.json"},
        {"/srv/orinvale/game/a.json", "/srv/orinvale//", "game/a.json"},
        // A path joined with one separator too many (a directory written with
        // a trailing one, then "/game/..."): no name begins with a separator.
        {"/srv/orinvale//game/a.json", "/srv/orinvale/", "game/a.json"},
        {"/srv/orinvale//game/a.json", "/srv/orinvale", "game/a.json"},
        {"E:/copy/data//minigame/x.json", "D:\\game\\data", "minigame/x.json"},
        {"D:\\game\\pkg\\game\\a.json", "D:\\game\\pkg\\", "game/a.json"},
        {"/srv/data/game/a.json", "/srv/data/", "game/a.json"},
        {"/game/a.json", "/", "game/a.json"},
        {"../data/game/a.json", "../data", "game/a.json"},
        {"game/a.json", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::DataPackage::entryNameForPath(c.path, c.dataDir), c.name) << c.path << " under " << c.dataDir;
}

// The process-wide package: each test points ORINVALE_DATA at its own
// directory and makes the package be looked for again.
class ProcessPackage : public ::testing::Test {
protected:
    // The environment variable is already set when this runs, because the members are constructed
    // before SetUp. The file app.json marks the directory as a data directory, and the reset drops
    // what an earlier test had found.
    void SetUp() override {
        testutil::writeFile(dir.path() / "app.json", "{}\n");
        core::DataPackage::resetForTests();
    }
    // Keeps this test's package from being seen by the next one, since the state belongs to the
    // process and not to the fixture.
    void TearDown() override { core::DataPackage::resetForTests(); }
    void writePackage(const PackagePlan& plan) { testutil::writeFile(dir.path() / "ovdata.pkg", buildPackage(plan)); }
    std::string path(const std::string& rel) const { return core::joinPath(core::dataDir(), rel); }

    TempDir dir;
    // Has to stay below dir: members are initialised in the order of declaration, and this one
    // calls dir.str().
    testutil::ScopedEnv env{"ORINVALE_DATA", dir.str()};
};

TEST_F(ProcessPackage, WithoutPackageReadsPlainFiles) {
    testutil::writeFile(dir.path() / "game" / "a.json", "plain");
    // An empty file counts as a failed read, just like a missing one, and leaves the caller's
    // string as it was.
    testutil::writeFile(dir.path() / "game" / "empty.json", "");
    std::string out = "old";
    ASSERT_TRUE(core::readDataFile(path("game/a.json"), out));
    EXPECT_EQ(out, "plain");
    out = "old";
    EXPECT_FALSE(core::readDataFile(path("game/empty.json"), out));
    EXPECT_FALSE(core::readDataFile(path("game/missing.json"), out));
    EXPECT_EQ(out, "old");
    EXPECT_FALSE(core::DataPackage::isLoaded());
    EXPECT_EQ(core::DataPackage::dataVersion(), 0u);
    EXPECT_EQ(core::dataPackageReportLine(), "[datapack] 未加载容器，回落明文 data/");
}

TEST_F(ProcessPackage, PackageFirstThenPlainFileOnEveryFailure) {
    // The plain and the packed text of a name differ, so the content that comes back tells which
    // source was used.
    testutil::writeFile(dir.path() / "game" / "a.json", "plain a");
    testutil::writeFile(dir.path() / "game" / "bad.json", "plain bad");
    testutil::writeFile(dir.path() / "game" / "only_plain.json", "plain only");
    testutil::writeFile(dir.path() / "game" / "zero.json", "");
    PackagePlan plan;
    plan.lz4 = true;
    plan.cipher = true;
    // The largest 32-bit value; the report line has to print it unsigned, not as -1.
    plan.dataVersion = 4294967295u;
    plan.files = {{"game/a.json", "packed a"}, {"game/bad.json", "packed bad"}, {"game/zero.json", "z"}};
    // Both edits leave the package loadable: the report below still counts three entries. The two
    // changed ones are refused when read, and readDataFile then turns to the loose files.
    plan.editIndex = [](json& i) {
        i[1]["crc"] = 0;
        i[2]["rsz"] = 0;
    };
    writePackage(plan);

    ASSERT_TRUE(core::DataPackage::isLoaded());
    EXPECT_EQ(core::dataPackageReportLine(), "[datapack] ovdata.pkg entries=3 dataVersion=4294967295");
    std::string out;
    ASSERT_TRUE(core::readDataFile(path("game/a.json"), out));
    EXPECT_EQ(out, "packed a");
    for (int round = 0; round < 2; ++round) {  // failures are not remembered either way
        ASSERT_TRUE(core::readDataFile(path("game/bad.json"), out));
        EXPECT_EQ(out, "plain bad");
    }
    ASSERT_TRUE(core::readDataFile(path("game/only_plain.json"), out));
    EXPECT_EQ(out, "plain only");
    out = "old";
    // Both sources fail here: the packed entry declares a size of 0 and the loose file is empty.
    EXPECT_FALSE(core::readDataFile(path("game/zero.json"), out));
    EXPECT_EQ(out, "old");
    // A path outside the data directory without "/data/" never reaches the package.
    testutil::writeFile(dir.path() / "outside" / "a.json", "outside");
    ASSERT_TRUE(core::readDataFile((dir.path() / "outside" / "a.json").string(), out));
    EXPECT_EQ(out, "outside");
}

TEST_F(ProcessPackage, RejectedPackageSaysWhy) {
    PackagePlan plan;
    plan.files = sampleFiles();
    plan.edit = [](std::string& b) { b.back() ^= 0x01; };
    writePackage(plan);
    EXPECT_FALSE(core::DataPackage::isLoaded());
    // The usual fallback line with the reason added in brackets. A package that is merely absent
    // gives the line without that addition.
    EXPECT_EQ(core::dataPackageReportLine(),
              "[datapack] 未加载容器，回落明文 data/ (ovdata.pkg rejected: digest mismatch)");
}

// A package-only install named with a trailing slash still serves its entries.
TEST(ProcessPackageDir, TrailingSlashFindsEntries) {
    TempDir dir;
    testutil::writeFile(dir.path() / "app.json", "{}\n");
    PackagePlan plan;
    plan.files = {{"minigame/sokoban_levels.json", "packed"}};
    testutil::writeFile(dir.path() / "ovdata.pkg", buildPackage(plan));
    // The slash is part of the directory's name from here on, so both the path built below and the
    // search for the package have to cope with it.
    testutil::ScopedEnv env{"ORINVALE_DATA", dir.str() + "/"};
    core::DataPackage::resetForTests();
    std::string out;
    // No loose copy of this file exists, so a successful read can come only from the package.
    EXPECT_TRUE(core::readDataFile(core::joinPath(core::dataDir(), "minigame/sokoban_levels.json"), out));
    EXPECT_EQ(out, "packed");
    // There is no fixture here to do it, so the test clears the process-wide package itself.
    core::DataPackage::resetForTests();
}

// An install whose data all come packed, named with a trailing separator: the
// directory is found by its package and the rule documents load from it (the
// rule loader joins "dir/" and "/game/...").
TEST(ProcessPackageDir, PackageOnlyDirectoryWithATrailingSeparatorLoadsTheRules) {
    namespace fs = std::filesystem;
    // Uses the project's own data files, so the rules loaded below are the real documents and not
    // samples.
    const fs::path src = fs::path(OV_SOURCE_DIR) / "data";
    PackagePlan plan;
    plan.lz4 = true;
    // Stores a file under its path relative to the data directory, the form in which entries are
    // looked up.
    auto pack = [&](const std::string& rel) { plan.files.push_back({rel, testutil::readFile(src / rel)}); };
    // Takes the JSON files directly inside "game"; directory_iterator does not go down into
    // subdirectories.
    for (const auto& e : fs::directory_iterator(src / "game"))
        if (e.path().extension() == ".json") pack("game/" + e.path().filename().string());
    for (const char* rel : {"app.json", "minigame/peg_colors.json", "minigame/peg_layout.json", "minigame/routes.json",
                            "updateHistory.json", "ui/text.json"})
        pack(rel);
    TempDir dir;
    testutil::writeFile(dir.path() / "ovdata.pkg", buildPackage(plan));
    // Counts what lies in the directory. With the package as its single content, whatever loads
    // afterwards must have come out of it.
    ASSERT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);  // no loose file

    const std::string named = dir.str() + "/";
    testutil::ScopedEnv env{"ORINVALE_DATA", named};
    core::DataPackage::resetForTests();
    // The name is returned as it was given, with its trailing slash, so callers may join a second
    // separator to it.
    EXPECT_EQ(core::findDataDir(), named);
    core::GameRules rules;
    std::string error;
    EXPECT_TRUE(core::loadGameRules(core::findDataDir(), rules, error)) << error;
    EXPECT_TRUE(core::validateGameRules(rules, error)) << error;
    EXPECT_TRUE(core::DataPackage::isLoaded());
    core::DataPackage::resetForTests();
}

// A package-only install whose package is refused, or whose entry for the
// first rule document is: the rule loader's "cannot open" says why, with the
// "[datapack]" reason, instead of only naming the missing plain file.
TEST(ProcessPackageDir, PackageOnlyDirectoryNamesWhyTheRulesCannotLoad) {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(OV_SOURCE_DIR) / "data";
    const auto rulesPlan = [&] {
        PackagePlan plan;
        plan.lz4 = true;
        // The order matters: the case that goes over the cap changes files[1], which has to be the
        // rule document. No loose copy of that document is written, so a refused entry has nothing
        // to fall back on.
        for (const char* rel : {"app.json", "game/attribute_rules.json"})
            plan.files.push_back({rel, testutil::readFile(src / rel)});
        return plan;
    };
    // Returns a reference into the index, so an assignment to the result changes the package being
    // built. If no entry has the name, the first one is returned.
    const auto entryIndex = [](json& i, const char* name) -> json& {
        for (auto& e : i)
            if (e["name"] == name) return e;
        return i[0];
    };
    const struct {
        const char* what;
        std::function<void(PackagePlan&)> apply;
        // The beginning of the expected reason, not always the whole of it: "size " stops before
        // the figures, which depend on how well the files compress.
        const char* reason;
    } cases[] = {
        {"format version 2", [](PackagePlan& p) { p.formatVersion = 2; },
         "[datapack] ovdata.pkg rejected: format version 2"},
        {"digest off by one bit", [](PackagePlan& p) { p.edit = [](std::string& b) { b.back() ^= 0x01; }; },
         "[datapack] ovdata.pkg rejected: digest mismatch"},
        {"cut off", [](PackagePlan& p) { p.edit = [](std::string& b) { b.resize(b.size() - 100); }; },
         "[datapack] ovdata.pkg rejected: size "},
        {"index is an object", [](PackagePlan& p) { p.indexOverride = json{{"name", "app.json"}}; },
         "[datapack] ovdata.pkg rejected: index is not a JSON array"},
        {"entry fails its CRC",
         [&](PackagePlan& p) { p.editIndex = [&](json& i) { entryIndex(i, "game/attribute_rules.json")["crc"] = 1; }; },
         "[datapack] game/attribute_rules.json: CRC mismatch"},
        // A block that truly expands to 1 MiB, twice the rule cap: refused
        // by its declared size, never expanded.
        {"entry expands beyond the cap",
         [](PackagePlan& p) { p.files[1].content = "[" + std::string(1u << 20, ' ') + "]"; },
         "[datapack] game/attribute_rules.json: over its size cap of 524288 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new plan for each case, so the change made by one does not carry over into the next.
        PackagePlan plan = rulesPlan();
        c.apply(plan);
        TempDir dir;
        // The directory is recognised by its marker whatever the package holds.
        testutil::writeFile(dir.path() / "app.json", "{}\n");
        testutil::writeFile(dir.path() / "ovdata.pkg", buildPackage(plan));
        testutil::ScopedEnv env{"ORINVALE_DATA", dir.str()};
        core::DataPackage::resetForTests();
        core::GameRules rules;
        std::string error;
        EXPECT_FALSE(core::loadGameRules(core::findDataDir(), rules, error));
        const std::string start = "cannot open " + dir.str() + "/game/attribute_rules.json (" + c.reason;
        // Compares just the leading part, which holds the full path, the opening bracket and the
        // reason. What follows may vary, and the complete error is printed on a mismatch.
        EXPECT_EQ(error.substr(0, start.size()), start) << error;
        core::DataPackage::resetForTests();
    }
}

// The data layer's JSON readers refuse a document nested far deeper than any
// they read (as a hostile or broken file would be) without recursing into it.
TEST(BoundedReaders, DocumentsNestedTooDeepAreRefusedByEveryDataReader) {
    // 150,000 open arrays. A parser that calls itself once per level could run out of stack on
    // this instead of returning an error.
    const std::string deep = std::string(150000, '[') + std::string(150000, ']');
    // The same depth below an object, for the readers that expect an object at the top. The
    // refusal must then come from the nesting and not from the type of the outermost value.
    const std::string deepObject = "{\"a\": " + std::string(150000, '[') + std::string(150000, ']') + "}";
    // The package index.
    PackagePlan plan;
    plan.files = sampleFiles();
    // Written as text, because building a json value of this depth and dumping it would itself
    // mean walking all its levels.
    plan.indexText = deep;
    OpenedPackage pkg(buildPackage(plan));
    EXPECT_FALSE(pkg.pkg.loaded());
    // The outermost value is an array, yet the reason is the one also given for an index that is
    // an object. Excessive nesting has no wording of its own here.
    EXPECT_EQ(pkg.pkg.rejectReason(), "index is not a JSON array");
    // A save file.
    json doc;
    std::string error;
    EXPECT_FALSE(core::parseSaveText(deepObject, "save", doc, &error));
    EXPECT_EQ(error, "save is nested deeper than 32 levels");
    // bio.json, in both forms.
    TempDir dir;
    // The third text is small, with two objects and four arrays around the value, 6 levels in all.
    // It shows that the cap for bio.json lies close to the real shape of the file and not just
    // below absurd depths.
    for (const std::string& text : {deep, deepObject, std::string("{\"甲\": {\"bio\": [[[[\"x\"]]]]}}")}) {
        testutil::writeFile(dir.path() / "bio.json", text);
        nlohmann::ordered_json ordered;
        json plain;
        core::DataFault fault;
        EXPECT_FALSE(core::readBioDocument(dir.str(), &ordered, &plain, &fault));
        EXPECT_EQ(fault.kind, core::DataFault::Kind::kTooDeep);
        EXPECT_EQ(fault.file, "bio.json");
        // Both documents were null before the call, so a refusal has to leave neither of them
        // partly filled.
        EXPECT_TRUE(ordered.is_null() && plain.is_null());
    }
}

// bio.json: a non-empty object, read in file order; everything else is refused
// with what is wrong.
TEST(BioFile, ReadsObjectsOfFiguresInFileOrder) {
    TempDir dir;
    using Kind = core::DataFault::Kind;
    // An empty object is well-formed but holds too few figures, hence kOutOfRange and not kSyntax.
    // A file without a byte is kUnreadable, in line with the other readers, for which an empty
    // file is a failed read.
    const struct {
        const char* text;
        Kind fault;
    } cases[] = {
        {"{\"乙\": {\"bio\": \"x\"}, \"甲\": {\"bio\": \"y\"}}", Kind::kNone},
        {"{}", Kind::kOutOfRange},
        {"[1]", Kind::kWrongType},
        {"{\"乙\": ", Kind::kSyntax},
        {"", Kind::kUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        testutil::writeFile(dir.path() / "bio.json", c.text);
        nlohmann::ordered_json ordered;
        json plain;
        core::DataFault fault;
        EXPECT_EQ(core::readBioDocument(dir.str(), &ordered, &plain, &fault), c.fault == Kind::kNone);
        EXPECT_EQ(fault.kind, c.fault);
        if (c.fault == Kind::kNone) {
            EXPECT_EQ(ordered.begin().key(), "乙");
            EXPECT_EQ(plain.size(), 2u);
        }
    }
    // Extends the file to one byte over the cap. The added bytes are zeros and no valid JSON, so
    // kTooLarge shows that the size was judged before the content.
    std::filesystem::resize_file(dir.path() / "bio.json", core::kBioLimits.maxBytes + 1);
    core::DataFault fault;
    // Both document pointers may be null when the caller wants no more than the verdict.
    EXPECT_FALSE(core::readBioDocument(dir.str(), nullptr, nullptr, &fault));
    EXPECT_EQ(fault.kind, core::DataFault::Kind::kTooLarge);
}

// Sizes are checked before a byte is read: a file of gigabytes (sparse, so it
// costs no disk) in place of a data file or of the package is refused at once.
TEST(ProcessPackageDir, OversizedFilesAreRefusedByTheirSize) {
    TempDir dir;
    testutil::writeFile(dir.path() / "app.json", "{}\n");
    // Creates an empty file and then sets its length, so nothing is written for the gap. Reading
    // it would give zero bytes.
    const auto sparse = [&](const std::string& rel, uintmax_t size) {
        testutil::writeFile(dir.path() / rel, "");
        std::filesystem::resize_file(dir.path() / rel, size);
    };
    // 3 GiB, or 3,221,225,472. The ull suffix is needed because the shift would overflow a 32-bit
    // int.
    const uintmax_t huge = 3ull << 30;
    sparse("game/huge.json", huge);
    sparse("game/just_over.json", core::kDataFileMaxBytes + 1);
    testutil::ScopedEnv env{"ORINVALE_DATA", dir.str()};
    core::DataPackage::resetForTests();
    for (const char* rel : {"game/huge.json", "game/just_over.json"}) {
        std::string out = "untouched";
        const std::string path = core::joinPath(core::dataDir(), rel);
        EXPECT_FALSE(core::readDataFile(path, out)) << rel;
        EXPECT_EQ(core::readDataFileCapped(path, out, core::kDataFileMaxBytes), core::FileRead::kTooLarge) << rel;
        EXPECT_EQ(out, "untouched") << rel;
        core::DataFault fault;
        json doc;
        EXPECT_FALSE(core::readBoundedJson(path, core::JsonLimits{}, rel, doc, &fault));
        EXPECT_EQ(fault.kind, core::DataFault::Kind::kTooLarge) << rel;
    }
    // Each kind of file is capped near its real size: one byte over its cap
    // is refused, and the refusal says so; a file of exactly the cap is read.
    for (const core::DataFileCap& row : core::kDataFileCaps) {
        // A pattern that ends in a slash stands for a directory and gets a file name added; any
        // other is used as the path itself.
        std::string rel = row.pattern;
        if (rel.back() == '/') rel += "some_file.json";
        SCOPED_TRACE(rel);
        sparse(rel, row.maxBytes + 1);
        const std::string path = core::joinPath(core::dataDir(), rel);
        EXPECT_EQ(core::dataFileCap(path), row.maxBytes);
        std::string out = "untouched", why;
        EXPECT_FALSE(core::readDataFile(path, out, &why));
        EXPECT_EQ(why, "over its size cap of " + std::to_string(row.maxBytes) + " bytes");
        EXPECT_EQ(out, "untouched");
        // Cuts the same file back by one byte, to exactly the cap. The read then succeeds even
        // though the content is all zeros, since readDataFile does not look at what the bytes
        // mean.
        std::filesystem::resize_file(dir.path() / rel, row.maxBytes);
        EXPECT_TRUE(core::readDataFile(path, out, &why));
        EXPECT_EQ(out.size(), row.maxBytes);
        std::filesystem::remove(dir.path() / rel);
    }
    // These paths need not exist, as the cap follows from the name alone. "minigame/routes.json"
    // gets the rule document's cap and not that of its directory. "notgame/" and "old_bio.json"
    // merely end like known patterns and get the general cap, so a pattern has to match whole path
    // parts.
    EXPECT_EQ(core::dataFileCap("/x/data/game/routes.json"), core::kRuleDocumentMaxBytes);
    EXPECT_EQ(core::dataFileCap("D:\\x\\data\\minigame\\sokoban_levels.json"), core::kMinigameDataMaxBytes);
    EXPECT_EQ(core::dataFileCap("/x/data/minigame/routes.json"), core::kRuleDocumentMaxBytes);
    EXPECT_EQ(core::dataFileCap("/x/data/notgame/a.json"), core::kDataFileMaxBytes);
    EXPECT_EQ(core::dataFileCap("/x/data/old_bio.json"), core::kDataFileMaxBytes);
    EXPECT_EQ(core::dataFileCap("/srv/game/data/i18n_en.json"), core::kLanguageTextMaxBytes);  // "game/" above the data
    // The caller's own cap: a small file above it is refused the same way.
    testutil::writeFile(dir.path() / "game" / "small.json", "[1, 2, 3]");
    std::string out;
    // The text is 9 bytes long, so a cap of 8 refuses it and a cap of 9 lets it through: the cap
    // itself is still allowed.
    EXPECT_EQ(core::readDataFileCapped(core::joinPath(core::dataDir(), "game/small.json"), out, 8),
              core::FileRead::kTooLarge);
    EXPECT_EQ(core::readDataFileCapped(core::joinPath(core::dataDir(), "game/small.json"), out, 9),
              core::FileRead::kOk);

    // A package of gigabytes is rejected by its size, and reads go to the plain files.
    sparse("ovdata.pkg", huge);
    // Needed after each change of ovdata.pkg. Without it the process would go on with the result
    // of its earlier search.
    core::DataPackage::resetForTests();
    EXPECT_FALSE(core::DataPackage::isLoaded());
    EXPECT_EQ(core::dataPackageReportLine(), "[datapack] 未加载容器，回落明文 data/ (ovdata.pkg rejected: larger than " +
                                                 std::to_string(core::kPackageMaxFileSize) + " bytes)");
    EXPECT_TRUE(core::readDataFile(core::joinPath(core::dataDir(), "game/small.json"), out));

    // A packed entry above the caller's cap is not served; without a plain
    // file that is what the read says.
    PackagePlan plan;
    plan.files = {{"game/packed.json", std::string(100, 'p')}};
    testutil::writeFile(dir.path() / "ovdata.pkg", buildPackage(plan));
    core::DataPackage::resetForTests();
    ASSERT_TRUE(core::DataPackage::isLoaded());
    const std::string packed = core::joinPath(core::dataDir(), "game/packed.json");
    // The entry expands to 100 bytes. There is no loose file of that name, so the package's
    // refusal decides the result, and it is kTooLarge rather than a plain failure to open.
    EXPECT_EQ(core::readDataFileCapped(packed, out, 99), core::FileRead::kTooLarge);
    EXPECT_EQ(core::readDataFileCapped(packed, out, 100), core::FileRead::kOk);
    EXPECT_EQ(out, std::string(100, 'p'));
    EXPECT_EQ(core::readDataFileCapped(packed, out, 99), core::FileRead::kTooLarge);  // cached, still capped
    core::DataPackage::resetForTests();
}

TEST_F(ProcessPackage, PackageIsLookedForOnlyOnce) {
    // This call is itself the first look. It finds nothing, and that answer is kept until the
    // reset.
    EXPECT_FALSE(core::DataPackage::isLoaded());
    PackagePlan plan;
    plan.files = sampleFiles();
    writePackage(plan);
    EXPECT_FALSE(core::DataPackage::isLoaded());  // created too late for this run
    core::DataPackage::resetForTests();
    EXPECT_TRUE(core::DataPackage::isLoaded());
    EXPECT_EQ(core::DataPackage::entryNames(),
              (std::vector<std::string>{"app.json", "game/routes.json", "minigame/data/x.json"}));
}

TEST_F(ProcessPackage, ConcurrentReadersSeeWholeContents) {
    PackagePlan plan;
    plan.lz4 = true;
    // Six entries of 1,100,000 bytes make 6,600,000, while the cache limit is 6,291,456, so five
    // fit and the sixth pushes one out. Each content repeats a single letter, so a mixture of two
    // entries could not pass the comparison.
    for (int i = 0; i < 6; ++i)  // together above the cache limit, so entries are evicted while read
        plan.files.push_back({"bio/part" + std::to_string(i) + ".json", std::string(1100000, char('a' + i))});
    writePackage(plan);
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    // Thread t starts at file t and reads 12 times, which takes it round the six files twice, out
    // of step with the others. It takes t by value because the loop changes it, and has its own
    // output string; the plan is shared but not modified.
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&, t] {
            std::string out;
            for (int k = 0; k < 12; ++k) {
                const auto& f = plan.files[size_t((k + t) % 6)];
                if (!core::readDataFile(path(f.name), out) || out != f.content) ++wrong;
            }
        });
    // Joined before the count is read and before the plan, which the threads use by reference,
    // goes out of scope.
    for (auto& r : readers) r.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
