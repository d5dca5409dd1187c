#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/settings.h"
#include "support/temp_env.h"

namespace {

// Test entries use keys under "test.i18n." so they never clash with the real
// tables; the language and the override are restored after each test.
class Lookup : public ::testing::Test {
protected:
    void SetUp() override {
        language_ = ui::settings().language;
        override_ = ui::languageOverride();
        ui::languageOverride().clear();
        auto& zh = ui::languageTable("zh");
        auto& en = ui::languageTable("en");
        auto& tw = ui::languageTable("zh_tw");
        auto& ja = ui::languageTable("ja");
        zh["test.i18n.both"] = "科举";
        en["test.i18n.both"] = "Imperial examination";
        tw["test.i18n.both"] = "科舉";
        ja["test.i18n.both"] = "科挙";
        zh["test.i18n.zh_only"] = "县令";
        en["test.i18n.empty_en"] = "";
        zh["test.i18n.empty_en"] = "知府";
        zh["状元"] = "状元（头名）";  // a Chinese literal that is also a key
        tw["进士"] = "進士";
    }
    void TearDown() override {
        ui::settings().language = language_;
        ui::languageOverride() = override_;
    }
    static void setLanguage(const char* code) { ui::settings().language = code; }

    std::string language_, override_;
};

}  // namespace

TEST_F(Lookup, RealTablesAreLoaded) {
    EXPECT_EQ(ui::languageTable("zh").at("psv.lang.zh_tw"), "繁体中文");
    EXPECT_EQ(ui::languageTable("en").at("psv.lang.zh_tw"), "Traditional Chinese");
    EXPECT_EQ(ui::languageTable("zh_tw").at("psv.lang.zh_tw"), "繁體中文");
    EXPECT_EQ(ui::languageTable("ja").at("psv.lang.ja"), "日本語");
    EXPECT_TRUE(ui::languageTable("xx").empty());
}

TEST_F(Lookup, FallsBackToSimplifiedChineseThenKey) {
    struct Case { const char* lang; const char* key; const char* want; } cases[] = {
        {"en", "test.i18n.both", "Imperial examination"},
        {"en", "test.i18n.zh_only", "县令"},
        {"en", "test.i18n.empty_en", ""},  // an empty text counts as present
        {"zh_tw", "test.i18n.both", "科舉"},
        {"zh_tw", "test.i18n.zh_only", "县令"},
        {"zh", "test.i18n.both", "科举"},
        {"en", "test.i18n.absent", "test.i18n.absent"},
        {"zh", "test.i18n.absent", "test.i18n.absent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.key);
        setLanguage(c.lang);
        EXPECT_EQ(ui::lookupText(c.key), c.want);
        EXPECT_EQ(ui::translate(c.key), c.want);
        EXPECT_EQ(ui::trString(c.key), c.want);
        EXPECT_STREQ(ui::tr(c.key), c.want);
    }
}

TEST_F(Lookup, LiteralTextsPassThroughOutsideTraditional) {
    const char* literal = "进士";
    for (const char* lang : {"zh", "en"}) {
        setLanguage(lang);
        EXPECT_EQ(ui::tr(literal), literal) << lang;  // the very same pointer
        EXPECT_EQ(ui::translate(literal), literal);
        // trString has no literal test: a literal that is a key is looked up.
        EXPECT_EQ(ui::trString("状元"), "状元（头名）");
    }
    setLanguage("zh_tw");
    EXPECT_STREQ(ui::tr(literal), "進士");
    EXPECT_EQ(ui::translate(literal), "進士");
    EXPECT_EQ(ui::translate("探花"), "探花");  // not listed: unchanged
    EXPECT_STREQ(ui::tr(nullptr), "");
    EXPECT_EQ(ui::trString(nullptr), "");
}

// Data written in Chinese (a level's name) reads in English or Japanese where
// that language's own table names it; Simplified Chinese keeps the literal.
TEST_F(Lookup, LiteralTextsListedInTheirLanguageAreTranslated) {
    ui::languageTable("en")["农夫过河"] = "The farmer crosses";
    ui::languageTable("ja")["农夫过河"] = "農夫の川渡り";
    ui::languageTable("zh")["农夫过河"] = "not used for a literal";
    struct Case { const char* lang; const char* want; } cases[] = {
        {"en", "The farmer crosses"}, {"ja", "農夫の川渡り"}, {"zh", "农夫过河"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        ui::languageOverride() = c.lang;
        EXPECT_EQ(ui::translate("农夫过河"), c.want);
        EXPECT_STREQ(ui::tr("农夫过河"), c.want);
    }
    ui::languageOverride() = "en";
    EXPECT_EQ(ui::translate("探花"), "探花");  // listed nowhere: unchanged
    ui::languageTable("en").erase("农夫过河");
    ui::languageTable("ja").erase("农夫过河");
    ui::languageTable("zh").erase("农夫过河");
}

TEST_F(Lookup, TrPointersStayValid) {
    setLanguage("en");
    const char* first = ui::tr("test.i18n.both");
    EXPECT_EQ(ui::tr("test.i18n.both"), first);
    // Many other keys make the cache grow and rehash; the first text must not move.
    for (int i = 0; i < 5000; ++i) ui::tr(("test.i18n.filler." + std::to_string(i)).c_str());
    EXPECT_EQ(ui::tr("test.i18n.both"), first);
    EXPECT_STREQ(first, "Imperial examination");

    // A language change gives a new entry; the old pointer keeps the old text.
    setLanguage("zh");
    const char* zh = ui::tr("test.i18n.both");
    EXPECT_NE(zh, first);
    EXPECT_STREQ(zh, "科举");
    EXPECT_STREQ(first, "Imperial examination");
}

TEST_F(Lookup, OverrideDecidesTextsButNotNameConversion) {
    setLanguage("zh_tw");
    ui::languageOverride() = "ja";
    EXPECT_EQ(ui::currentLanguage(), "ja");
    EXPECT_FALSE(ui::isTraditionalChinese());
    EXPECT_STREQ(ui::tr("test.i18n.both"), "科挙");
    EXPECT_STREQ(ui::tr("test.i18n.zh_only"), "县令");
    const char* literal = "进士";
    EXPECT_EQ(ui::tr(literal), literal);
    // Names follow the settings, which still say Traditional Chinese.
    EXPECT_EQ(ui::toTraditionalName("欧阳", ui::kSurnamePart), "歐陽");

    ui::languageOverride().clear();
    EXPECT_TRUE(ui::isTraditionalChinese());
}

namespace {

namespace fs = std::filesystem;

// A language file that cannot be read: the fault is said once with the file
// and why, the table stays empty (lookups fall back), and the file does not
// count as read: mended, it is read when the table is asked for again.
TEST(LanguageFiles, ADamagedOrMissingFileIsSaidOnceAndReadOnceMended) {
    const std::uintmax_t tooLarge = core::kLanguageTextMaxBytes + 1;
    const struct {
        const char* what;
        std::optional<std::string> content;  // nullopt: no file
        const char* says;
    } cases[] = {
        {"missing", std::nullopt, "i18n_en.json: unreadable"},
        {"empty", "", "i18n_en.json: unreadable"},
        {"cut off", "{\"k\": \"v\", \"other\": \"te", "i18n_en.json: not valid JSON"},
        {"invalid UTF-8", "{\"k\": \"\xff\xfe\"}", "i18n_en.json: not valid JSON"},
        {"trailing comma", "{\"k\": \"v\",}", "i18n_en.json: not valid JSON"},
        {"a root array", "[\"k\", \"v\"]", "i18n_en.json: wrong type (object)"},
        {"nested", "{\"k\": {\"deeper\": \"v\"}}", "i18n_en.json: nested too deep (1)"},
        {"too large", std::string(), "i18n_en.json: over its size cap of 2097152 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::TempDir dir("ov_i18n");
        testutil::writeFile(dir.path() / "app.json", "{}");
        const fs::path file = dir.path() / "i18n_en.json";
        if (c.content) testutil::writeFile(file, *c.content);
        if (std::string(c.what) == "too large") fs::resize_file(file, tooLarge);  // sparse: no disk used
        testutil::ScopedEnv env("ORINVALE_DATA", dir.str());
        std::vector<std::string> said;
        ui::LanguageFiles files([&said](const std::string& line) { said.push_back(line); });
        EXPECT_TRUE(files.table("en", false)->empty());
        files.table("en", false);
        files.table("en", true);  // asked by name, nothing changed: not read again
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind(std::string("[i18n] ") + c.says, 0), 0u) << said[0];

        testutil::writeFile(file, "{\"k\": \"v\", \"n\": 3, \"z\": \"the last text\"}");
        const unsigned before = files.generation();
        const ui::LanguageTable* table = files.table("en", true);
        EXPECT_EQ(table->at("k"), "v");
        EXPECT_EQ(table->count("n"), 0u);  // not a text
        EXPECT_NE(files.generation(), before);
        EXPECT_EQ(said.size(), 1u);
    }
}

// The data directory changing is enough for a lookup to read a failed table
// again; a table read whole is kept when it changes back.
TEST(LanguageFiles, AFailedTableIsReadAgainFromAnotherDataDirectory) {
    testutil::TempDir empty("ov_i18n");
    testutil::writeFile(empty.path() / "app.json", "{}");
    std::vector<std::string> said;
    ui::LanguageFiles files([&said](const std::string& line) { said.push_back(line); });
    {
        testutil::ScopedEnv env("ORINVALE_DATA", empty.str());
        EXPECT_TRUE(files.table("ja", false)->empty());
        EXPECT_EQ(said.size(), 1u);
    }
    {
        testutil::ScopedEnv env("ORINVALE_DATA", std::string(OV_SOURCE_DIR) + "/data");
        EXPECT_EQ(files.table("ja", false)->at("psv.lang.ja"), "日本語");
    }
    testutil::ScopedEnv env("ORINVALE_DATA", empty.str());
    EXPECT_EQ(files.table("ja", false)->at("psv.lang.ja"), "日本語");
    EXPECT_EQ(said.size(), 1u);
    EXPECT_EQ(files.table("xx", true), nullptr);
}

// The process's own lookups, in a fresh process (the tables are read once per
// process): a language read from a data directory without its file shows the
// fallback, and once the data directory is the shipped one again the same
// lookups, cached ones included, show the language's own texts.
[[noreturn]] void lookupsAcrossADataDirectoryWithoutTheFile(const std::string& emptyDir) {
    ui::languageOverride() = "ja";
    const std::string shipped = std::string(OV_SOURCE_DIR) + "/data";
    ::setenv("ORINVALE_DATA", emptyDir.c_str(), 1);
    const std::string before = ui::tr("psv.lang.ja");
    const std::string lookedUp = ui::lookupText("psv.lang.ja");
    ::setenv("ORINVALE_DATA", shipped.c_str(), 1);
    const bool missingFirst = before != "日本語" && lookedUp != "日本語";
    const bool readAfter = std::string(ui::tr("psv.lang.ja")) == "日本語" && ui::lookupText("psv.lang.ja") == "日本語";
    testutil::exitRemoving(emptyDir, missingFirst && readAfter ? 0 : 1);
}

TEST(LanguageFilesDeathTest, ALanguageMissingFromOneDataDirectoryIsReadFromTheNext) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testutil::TempDir empty("ov_i18n_empty");
    testutil::writeFile(empty.path() / "app.json", "{}");
    const auto before = testutil::tempEntriesStartingWith("ov_i18n_empty");
    EXPECT_EXIT(lookupsAcrossADataDirectoryWithoutTheFile(empty.str()), testing::ExitedWithCode(0),
                "\\[i18n\\] i18n_ja.json: unreadable");
    EXPECT_EQ(testutil::tempEntriesStartingWith("ov_i18n_empty"), before) << "the child left its folder behind";
}

}  // namespace
