#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "services/script_convert.h"
#include "services/settings.h"
#include "support/temp_env.h"

namespace {

struct LanguageScope {
    explicit LanguageScope(const char* code) : saved(ui::settings().language) { ui::settings().language = code; }
    ~LanguageScope() { ui::settings().language = saved; }
    std::string saved;
};

}  // namespace

TEST(ScriptConvert, LongestPhraseWins) {
    auto t = ui::parseNameConversionTables(R"({
      "version": 2,
      "surname": {"长": "長", "孙": "孫"},
      "given": {"万": "萬", "里": "裡", "发": "發"},
      "phrases": {"surname": {"长孙": "長孫"},
                  "given": {"万里": "萬里", "万里发": "万里髮", "里": "里"}}})");
    EXPECT_EQ(t.maxPhraseLen, 3u);
    struct Case { const char* in; int part; const char* want; } cases[] = {
        {"万里发", ui::kGivenNamePart, "万里髮"},   // three characters beat the two-character phrase
        {"万里", ui::kGivenNamePart, "萬里"},
        {"千里", ui::kGivenNamePart, "千里"},       // a one-character phrase beats the character table
        {"发万", ui::kGivenNamePart, "發萬"},
        {"长孙", ui::kSurnamePart, "長孫"},
        {"万", ui::kSurnamePart, "万"},             // surname tables do not hold given-name characters
        {"", ui::kGivenNamePart, ""},
    };
    for (const auto& c : cases) {
        const auto& chars = c.part == ui::kSurnamePart ? t.surnameChars : t.givenChars;
        const auto& phrases = c.part == ui::kSurnamePart ? t.surnamePhrases : t.givenPhrases;
        EXPECT_EQ(ui::convertScript(c.in, chars, phrases, t.maxPhraseLen), c.want) << c.in;
    }
}

TEST(ScriptConvert, TableForms) {
    // Version 1: one table for both parts, no phrases; non-string members skipped.
    auto v1 = ui::parseNameConversionTables(R"({"张": "張", "n": 3})");
    EXPECT_EQ(v1.surnameChars, v1.givenChars);
    EXPECT_EQ(v1.givenChars.size(), 1u);
    EXPECT_EQ(v1.maxPhraseLen, 0u);

    // Version 2 without phrases converts character by character.
    auto v2 = ui::parseNameConversionTables(R"({"version": 2, "surname": {"欧": "歐", "阳": "陽"}, "given": []})");
    EXPECT_EQ(v2.maxPhraseLen, 0u);
    EXPECT_TRUE(v2.givenChars.empty());
    EXPECT_EQ(ui::convertScript("欧阳", v2.surnameChars, v2.surnamePhrases, v2.maxPhraseLen), "歐陽");

    // A malformed version and unparsable text leave everything empty.
    auto bad = ui::parseNameConversionTables(R"({"version": "2", "surname": {"欧": "歐"}})");
    EXPECT_TRUE(bad.surnameChars.empty() && bad.givenChars.empty());
    EXPECT_TRUE(ui::parseNameConversionTables("{").givenChars.empty());

    auto place = ui::parsePlaceConversionTables(R"({"phrases": {"开封府": "開封府"}, "chars": {"长": "長"}})");
    EXPECT_EQ(place.maxPhraseLen, 3u);
    EXPECT_EQ(ui::convertScript("长安", place.chars, place.phrases, place.maxPhraseLen), "長安");
    EXPECT_EQ(ui::convertScript("汴梁", place.chars, place.phrases, place.maxPhraseLen), "汴梁");
    // An incomplete sequence at the end is copied unchanged.
    EXPECT_EQ(ui::convertScript("长\xe5\xae", place.chars, place.phrases, place.maxPhraseLen), "長\xe5\xae");
}

// A damaged table file, or one of an older form, is said with the file and
// the field (a syntax fault with its line and column); whatever can still be
// read is kept.
TEST(ScriptConvert, DamagedTablesAreSaidWithTheirField) {
    using Kind = core::DataFault::Kind;
    const struct {
        const char* text;
        Kind kind;
        const char* field;
        std::size_t givenChars;
    } names[] = {
        {R"({"version": 2, "surname": {"欧": "歐"}, "given": {"万": "萬"}})", Kind::kNone, "", 1},
        {R"({"张": "張"})", Kind::kNone, "", 1},  // the one-table form, no version
        {"{\"version\": 2,\n \"given\": {\"万\": }}", Kind::kSyntax, "", 0},
        {R"(["万", "萬"])", Kind::kWrongType, "", 0},
        {R"({"version": "2", "given": {"万": "萬"}})", Kind::kWrongType, "version", 0},
        {R"({"version": 1, "surname": {"欧": "歐"}, "given": {"万": "萬"}})", Kind::kOutOfRange, "version", 0},
        {R"({"version": 2, "surname": ["欧"], "given": {"万": "萬"}})", Kind::kWrongType, "surname", 1},
        {R"({"version": 2, "given": {"万": "萬"}, "phrases": 3})", Kind::kWrongType, "phrases", 1},
        {R"({"version": 2, "given": {"万": "萬"}, "phrases": {"given": "万里"}})", Kind::kWrongType, "phrases.given",
         1},
    };
    for (const auto& c : names) {
        SCOPED_TRACE(c.text);
        core::DataFault fault;
        const auto t = ui::parseNameConversionTables(c.text, &fault);
        EXPECT_EQ(fault.kind, c.kind) << fault.describe();
        EXPECT_EQ(fault.field, c.field);
        if (c.kind != Kind::kNone) {
            EXPECT_EQ(fault.file, "name_s2t.json");
        }
        EXPECT_EQ(t.givenChars.size(), c.givenChars);
    }
    core::DataFault syntax;
    ui::parseNameConversionTables("{\"version\": 2,\n \"given\": {\"万\": }}", &syntax);
    EXPECT_EQ(syntax.detail.rfind("line 2, column 17: ", 0), 0u) << syntax.detail;

    core::DataFault place;
    const auto p = ui::parsePlaceConversionTables(R"({"phrases": {"开封府": "開封府"}, "chars": ["长"]})", &place);
    EXPECT_EQ(place.kind, Kind::kWrongType);
    EXPECT_EQ(place.describe(), "place_s2t.json: chars: wrong type (object)");
    EXPECT_EQ(p.phrases.size(), 1u);
}

// The services' JSON readers refuse a document nested far deeper than any they
// read, without recursing into it: the conversion tables stay empty, a
// settings file counts as damaged (and keeps the members it still holds).
TEST(BoundedReaders, DocumentsNestedTooDeepAreRefusedByEveryServicesReader) {
    const std::string deep = std::string(150000, '[') + std::string(150000, ']');
    const std::string deepMember = "{\"version\": 2, \"surname\": {\"欧\": \"歐\"}, \"x\": " + deep + "}";
    for (const std::string& text : {deep, deepMember}) {
        const auto names = ui::parseNameConversionTables(text);
        EXPECT_TRUE(names.surnameChars.empty() && names.givenChars.empty());
        const auto places = ui::parsePlaceConversionTables("{\"chars\": {\"长\": \"長\"}, \"x\": " + text + "}");
        EXPECT_TRUE(places.chars.empty());
    }
    const std::string settings = "{\"language\": \"en\", \"x\": " + deep + "}";
    EXPECT_TRUE(ui::settingsFileDamaged("settings.json", &settings, true));
    EXPECT_EQ(ui::parseSettings(settings).language, "en");
}

TEST(ScriptConvert, FollowsSettingsLanguage) {
    {
        LanguageScope scope("zh");
        EXPECT_EQ(ui::toTraditionalName("欧阳", ui::kSurnamePart), "欧阳");
        EXPECT_EQ(ui::toTraditionalPlace("长安"), "长安");
    }
    LanguageScope scope("zh_tw");
    struct Case { const char* in; int part; const char* want; } names[] = {
        {"欧阳", ui::kSurnamePart, "歐陽"}, {"钟", ui::kSurnamePart, "鍾"},  {"于", ui::kSurnamePart, "于"},
        {"范", ui::kSurnamePart, "范"},     {"万俟", ui::kSurnamePart, "万俟"}, {"万", ui::kSurnamePart, "萬"},
        {"澹台", ui::kSurnamePart, "澹臺"}, {"国兴", ui::kGivenNamePart, "國興"},
    };
    for (const auto& c : names) EXPECT_EQ(ui::toTraditionalName(c.in, c.part), c.want) << c.in;
    struct Place { const char* in; const char* want; } places[] = {
        {"长安", "長安"}, {"开封府", "開封府"}, {"岳州", "岳州"}, {"并州", "并州"}, {"", ""}, {"Xi'an", "Xi'an"},
    };
    for (const auto& c : places) EXPECT_EQ(ui::toTraditionalPlace(c.in), c.want) << c.in;
}

TEST(ScriptConvert, ComposedNamesUseTheTableEntryElseTheNameTable) {
    {
        LanguageScope scope("zh");
        EXPECT_EQ(ui::translateComposedName("圣正"), "圣正");
    }
    LanguageScope scope("zh_tw");
    struct Case { const char* in; const char* want; } cases[] = {
        {"皇后", "皇后"},      // a title of a list: its entry, not 后 -> 後
        {"圣正", "聖正"},      // an era name put together from characters
        {"万历", "萬曆"},      // 历 of an era is the calendar's 曆
        {"征东将", "征東將"},  // an honorific title: 征 stays
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::translateComposedName(c.in), c.want) << c.in;
}

TEST(Utf8, LengthAdvanceTruncate) {
    const std::string s = "a张\xc3\xa9z";  // 1 + 3 + 2 + 1 bytes
    EXPECT_EQ(ui::utf8Length(s), 4u);
    EXPECT_EQ(ui::utf8Length("张\xe5\xbc"), 1u);  // cut-short last character not counted
    EXPECT_EQ(ui::utf8Length(""), 0u);

    struct Adv { size_t pos, count, want; } adv[] = {
        {0, 0, 0}, {0, 1, 1}, {0, 2, 4}, {1, 2, 5}, {0, 4, 7}, {0, 5, 0}, {7, 1, 0}, {99, 1, 0},
    };
    for (const auto& c : adv) EXPECT_EQ(ui::utf8Advance(s, c.pos, c.count), c.want) << c.pos << "," << c.count;

    struct Tr { const char* text; size_t count; const char* want; } tr[] = {
        {"司马光字君实", 2, "司马…"},
        {"司马光", 3, "司马光"},  // exactly as many characters: no suffix
        {"司马", 5, "司马"},
        {"ab", 0, "…"},
        {"\x80\x80x", 2, "\x80\x80…"},  // stray continuation bytes count one each
    };
    for (const auto& c : tr) EXPECT_EQ(ui::truncateUtf8(c.text, c.count, "…"), c.want) << c.text;
}

// The process-wide tables, asked for by several threads at once (the
// biography loader and the UI thread of a starting game), in a fresh
// process: a damaged file is read and said once.
[[noreturn]] void askForTheTablesFromManyThreads(const std::string& dataDir) {
    ::setenv("ORINVALE_DATA", dataDir.c_str(), 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([] {
            for (int round = 0; round < 3; ++round) {
                ui::nameConversionTables();
                ui::placeConversionTables();
            }
        });
    for (std::thread& t : threads) t.join();
    testutil::exitRemoving(dataDir, 0);
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(ScriptConvertDeathTest, ADamagedTableIsSaidOnceHoweverManyAskAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testutil::TempDir data("ov_s2t_once");
    testutil::writeFile(data / "app.json", "{}");
    testutil::writeFile(data / "name_s2t.json", R"({"version": "two", "surname": {}})");
    testutil::writeFile(data / "place_s2t.json", "[1]");
    const auto before = testutil::tempEntriesStartingWith("ov_s2t_once");
    EXPECT_EXIT(askForTheTablesFromManyThreads(data.str()), testing::ExitedWithCode(0),
                testing::Truly([](const std::string& said) {
                    return countOf(said, "[script] name_s2t.json") == 1 && countOf(said, "[script] place_s2t.json") == 1;
                }))
        << "each damaged table is said exactly once";
    EXPECT_EQ(testutil::tempEntriesStartingWith("ov_s2t_once"), before) << "the child left its folder behind";
}
