// Colour texts, minigame data files and UTF-8 characters.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "minigame/minigame_helpers.h"
#include "services/data_fault_text.h"
#include "services/i18n.h"
#include "support/temp_env.h"

namespace {

// Each text goes through both parsers: parseHexColor returns the fallback on refusal, while
// tryParseHexColor reports it and leaves its output alone. Accepted colours come back with opaque
// alpha on top and red in the lowest byte, so "#102030" gives 0xff302010.
TEST(MiniGameHelpers, HexColourTexts) {
    struct Case {
        const char* text;
        std::uint32_t expected;
    };
    // The fallback must differ from each valid result in the table, because c.expected != fb below
    // doubles as the flag for an accepted text.
    const std::uint32_t fb = 0x12345678;
    // Seven digits and five digits are both refused, so the length must be exactly "#" plus six.
    // "#1Z0000" starts with a good digit, which catches a parser that stops checking after the
    // first one.
    for (const Case& c : {Case{"#FF0000", 0xff0000ff}, Case{"#ff0000", 0xff0000ff}, Case{"#00fF80", 0xff80ff00},
                          Case{"#102030", 0xff302010}, Case{"FF0000", fb}, Case{"#FF00000", fb}, Case{"#GG0000", fb},
                          Case{"#1Z0000", fb}, Case{"", fb}, Case{"#FF000", fb}}) {
        EXPECT_EQ(ui::parseHexColor(c.text, fb), c.expected) << c.text;
        std::uint32_t out = fb;
        EXPECT_EQ(ui::tryParseHexColor(c.text, out), c.expected != fb) << c.text;
        EXPECT_EQ(out, c.expected) << "a refused text leaves the colour alone: " << c.text;
    }
}

// The default, 7, equals none of the stored numbers, so a result of 7 can only mean the value was
// refused.
TEST(MiniGameHelpers, LayoutIntegers) {
    // "whole" is 98.0 and is still refused: the JSON type decides, not whether the value is
    // integral. "max" is the largest 32-bit int and passes, while "big" and "low" would overflow
    // an int and give the default.
    const auto object = nlohmann::json::parse(R"({"int": -12, "unsigned": 98, "float": 98.5, "whole": 98.0,
        "text": "98", "big": 3000000000, "low": -3000000000, "max": 2147483647, "flag": true, "none": null})");
    struct Case {
        const char* key;
        int expected;
    };
    for (const Case& c : {Case{"int", -12}, Case{"unsigned", 98}, Case{"float", 7}, Case{"whole", 7}, Case{"text", 7},
                          Case{"big", 7}, Case{"low", 7}, Case{"max", 2147483647}, Case{"flag", 7}, Case{"none", 7},
                          Case{"missing", 7}}) {
        EXPECT_EQ(ui::readLayoutInt(object, c.key, 7), c.expected) << c.key;
    }
    // A document that isn't an object gives the default too, instead of throwing.
    EXPECT_EQ(ui::readLayoutInt(nlohmann::json::array({1}), "int", 7), 7);
}

TEST(MiniGameHelpers, ReadingDataFiles) {
    testutil::TempDir dir("ov_mgjson");
    const std::string label = "Game";
    struct Case {
        const char* name;
        const char* content;  // null: no file
        bool ok;
        std::string error;
        bool prefix = false;  // the error begins so (a syntax fault's reason follows)
    };
    // The oversized file sits in a minigame folder, and its expected error quotes the minigame
    // size limit.
    const std::string empty = dir / "empty.json", bad = dir / "bad.json", number = dir / "n.json",
                      missing = dir / "missing.json", deep = dir / "deep.json",
                      big = (dir.path() / "minigame" / "big_levels.json").string();
    testutil::writeFile(empty, "");
    testutil::writeFile(bad, "[1, 2");
    testutil::writeFile(number, "42");
    // Far deeper than any data file: refused before the parser sees it.
    testutil::writeFile(deep, "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
    // A minigame file of 1 MiB, several times the largest shipped: refused by
    // its size before it is read (sparse: no disk used).
    testutil::writeFile(big, "");
    std::filesystem::resize_file(big, 1u << 20);
    // The expected texts for the two limits are built from a DataFault carrying the bare file name
    // and the limit itself, so they follow a change to either constant.
    core::DataFault tooDeep;
    tooDeep.kind = core::DataFault::Kind::kTooDeep;
    tooDeep.file = "deep.json";
    tooDeep.detail = std::to_string(core::JsonLimits{}.maxDepth);
    core::DataFault tooLarge;
    tooLarge.kind = core::DataFault::Kind::kTooLarge;
    tooLarge.file = "big_levels.json";
    tooLarge.detail = std::to_string(core::kMinigameDataMaxBytes);
    // "[1, 2" has five characters, so the parser meets the end of input at column 6. Only the text
    // up to there is compared, as the parser's own reason comes after it.
    const Case cases[] = {
        {"missing", nullptr, false, label + ui::tr("ui.river_crossing.error.cannot_read") + missing},
        {"empty", nullptr, false, label + ui::tr("ui.river_crossing.error.cannot_read") + empty},
        {"bad", nullptr, false,
         label + "\xEF\xBC\x9A" + bad + ui::tr("ui.river_crossing.error.parse_fail") + " (line 1, column 6: ", true},
        {"n", nullptr, true, ""},
        {"deep", nullptr, false, label + "\xEF\xBC\x9A" + ui::dataFaultText(tooDeep)},
        {"big", nullptr, false, label + "\xEF\xBC\x9A" + ui::dataFaultText(tooLarge)},
    };
    // Same order as the cases above: the loop pairs path and case by index, and the index checks
    // further down depend on it too.
    const std::string paths[] = {missing, empty, bad, number, deep, big};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].name);
        // Starting from a string makes it visible whether a failed read wrote to the output.
        nlohmann::json out = "untouched";
        std::string error;
        EXPECT_EQ(ui::readMiniGameJson(paths[i], out, &error, label.c_str()), cases[i].ok);
        if (cases[i].prefix)
            EXPECT_EQ(error.substr(0, cases[i].error.size()), cases[i].error) << error;
        else
            EXPECT_EQ(error, cases[i].error);
        if (i < 2) {
            EXPECT_EQ(out, "untouched");
        }
        // A syntax fault and excessive nesting leave a discarded value behind, unlike a missing or
        // empty file, which leaves the output as it was.
        if (i == 2 || i == 4) {
            EXPECT_TRUE(out.is_discarded());
        }
        if (i == 3) {
            EXPECT_EQ(out, 42);
        }
    }
    nlohmann::json out;
    EXPECT_FALSE(ui::readMiniGameJson(missing, out, nullptr, nullptr));  // no error text wanted
}

TEST(MiniGameHelpers, Utf8Characters) {
    // The literal is broken before "b" because a hex escape swallows each hex digit after it, and
    // "b" is one.
    EXPECT_EQ(ui::splitUtf8Chars("a\xE4\xB8\xAD" "b"), (std::vector<std::string>{"a", "\xE4\xB8\xAD", "b"}));
    // A lead byte whose continuation bytes are cut off becomes a piece of its own, so no byte is
    // lost and nothing is read past the end.
    EXPECT_EQ(ui::splitUtf8Chars("a\xE4"), (std::vector<std::string>{"a", "\xE4"}));
    // A continuation byte with no lead byte also stands alone, and splitting resumes at the next
    // byte.
    EXPECT_EQ(ui::splitUtf8Chars("\x80x"), (std::vector<std::string>{"\x80", "x"}));
    EXPECT_EQ(ui::splitUtf8Chars("\xF0\x9F\x98\x80\xC3\xA9"), (std::vector<std::string>{"\xF0\x9F\x98\x80", "\xC3\xA9"}));
    EXPECT_TRUE(ui::splitUtf8Chars("").empty());
}

}  // namespace
