#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/settings.h"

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
