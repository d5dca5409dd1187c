/*
 * Checks how a year number is turned into era text and how a new era name is drawn from prefix and
 * suffix lists. Year text depends on the rule tables alone, with fallbacks when a table is too
 * short. Name drawing takes one prefix draw and one suffix draw per attempt, retries while the
 * name is in the caller's list, and accepts a last pair unchecked once the attempts run out.
 * Unusable generator lists are reported through a status, while missing keys surface as JSON
 * exceptions.
 */
#include "rules/era_name_rules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_random.h"

using nlohmann::json;

namespace {

// The special entry for 1 exists to show that "one" is tested first. tenChars covers tens digits 0
// and 1 only, so years from 20 on must be composed from unitChars and tenSuffix.
json yearRules() {
    return json::parse(R"({
      "yearNumber": {
        "nonPositive": "前", "one": "元",
        "special": [{"num": 1, "text": "壹"}, {"num": 12, "text": "十又二"}],
        "tenChars": ["", "十"],
        "unitChars": ["", "一", "二", "三", "四", "五", "六", "七", "八", "九"],
        "tenSuffix": "十", "overflowTenPrefix": "百"
      }
    })");
}

// The JSON library reads a braced list of pairs that start with a string as an object, which is
// how the nested braces become keyed sections. The bare string lists passed by the callers become
// arrays.
json genRules(const json& prefixes, const json& suffixes, int maxAttempts, int shift) {
    return {{"generate",
             {{"prefixes", prefixes}, {"suffixes", suffixes}, {"maxAttempts", maxAttempts}, {"sameCharShift", shift}}}};
}

}  // namespace

TEST(EraYearText, Table) {
    struct Case {
        int year;
        const char* text;
    };
    // 15 takes 十 from tenChars, while 38 has a tens digit of 3 beyond that table and becomes 三 + 十
    // + 八. From 100 on the tens count is 10 or more and no single digit fits, so overflowTenPrefix
    // replaces it: 123 gives 百 + 十 + 三, and the 12 tens are not spelled out.
    const Case cases[] = {
        {0, "前"},   {-7, "前"},  {1, "元"},  // "one" wins over a special entry for 1
        {2, "二"},   {9, "九"},   {10, "十"}, {12, "十又二"}, {15, "十五"}, {20, "二十"},
        {38, "三十八"}, {40, "四十"}, {99, "九十九"}, {100, "百十"}, {123, "百十三"},
    };
    const json rules = yearRules();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(core::eraYearText(rules, c.year), c.text);
    }
}

TEST(EraYearText, ShortTensTableUsesDigitsAndSuffix) {
    json rules = yearRules();
    // With the entry for one ten gone, 15 follows the same path as the higher tens and gains a
    // leading 一.
    rules["yearNumber"]["tenChars"] = json::array({""});
    EXPECT_EQ(core::eraYearText(rules, 15), "一十五");
    EXPECT_EQ(core::eraYearText(rules, 30), "三十");
    // Nothing composed: the decimal digits stand in.
    rules["yearNumber"]["unitChars"] = json::array({"", "", "", "", "", "", "", "", "", ""});
    EXPECT_EQ(core::eraYearText(rules, 7), "7");
}

TEST(EraYearText, RuleFaultsAreThrown) {
    EXPECT_THROW(core::eraYearText(json::object(), 3), json::out_of_range);
    json rules = yearRules();
    // Year 5 needs index 5 of a table with two entries; the lookup throws instead of yielding
    // empty text.
    rules["yearNumber"]["unitChars"] = json::array({"", "一"});
    EXPECT_THROW(core::eraYearText(rules, 5), json::out_of_range);
    rules = yearRules();
    // The special list is searched before the digits are composed, so an entry without "num" fails
    // even for a year it was not meant for.
    rules["yearNumber"]["special"] = json::parse(R"([{"text": "x"}])");
    EXPECT_THROW(core::eraYearText(rules, 5), json::out_of_range);
}

// An absent text yields the array's size, here 3, so a caller has to compare with the size before
// indexing. Elements are converted to strings as they are visited, which is why the number ahead
// of the match throws.
TEST(EraIndexOf, FindsFirstOrReturnsSize) {
    json a = json::array({"甲", "乙", "甲"});
    EXPECT_EQ(core::eraIndexOf(a, "甲"), 0u);
    EXPECT_EQ(core::eraIndexOf(a, "乙"), 1u);
    EXPECT_EQ(core::eraIndexOf(a, "丙"), 3u);
    EXPECT_THROW(core::eraIndexOf(json::array({1, "甲"}), "甲"), json::type_error);
}

TEST(EraNameGenerate, Table) {
    struct Case {
        const char* what;
        json rules;
        std::vector<std::string> existing;
        std::vector<double> draws;
        std::string name;
        std::string status;
    };
    // Draws come in pairs, prefix first. In the wrap-around row 0.9 picks suffix 1, equal to the
    // prefix 和, and (1 + 1) mod 2 leads back to 元. In the fallback row three attempts use six
    // draws, then 0.6 and 0.1 pick 宣 and 乐. The invalid rows must not draw at all.
    const Case cases[] = {
        {"plain draw", genRules({"永", "宣"}, {"乐", "德"}, 5, 1), {}, {0.9, 0.0}, "宣乐", "unique"},
        {"same text shifts the suffix", genRules({"元"}, {"元", "和"}, 5, 1), {}, {0.3, 0.1}, "元和", "unique"},
        {"shift 0 keeps the doubled name", genRules({"元"}, {"元", "和"}, 5, 0), {}, {0.3, 0.1}, "元元", "unique"},
        {"shift wraps around", genRules({"和"}, {"元", "和"}, 5, 1), {}, {0.0, 0.9}, "和元", "unique"},
        {"one collision, then unique", genRules({"永", "宣"}, {"乐", "德"}, 5, 1), {"永乐"}, {0.0, 0.0, 0.0, 0.9},
         "永德", "unique"},
        {"all taken: fallback after 2 x maxAttempts + 2 draws", genRules({"永", "宣"}, {"乐", "德"}, 3, 1),
         {"永乐", "永德", "宣乐", "宣德"}, {0.0, 0.0, 0.5, 0.5, 0.9, 0.9, 0.6, 0.1}, "宣乐", "fallback"},
        {"no generate", json::object(), {}, {}, "", "invalid"},
        {"null rules", json(), {}, {}, "", "invalid"},
        {"empty prefixes", genRules(json::array(), {"乐"}, 3, 1), {}, {}, "", "invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScriptedRandom rng(std::deque<double>(c.draws.begin(), c.draws.end()));
        core::EraNameResult r = core::eraNameGenerate(c.rules, c.existing, rng.source());
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(rng.draws(), static_cast<int>(c.draws.size()));
    }
}

TEST(EraNameGenerate, FallbackTakesTheLastDrawAsItFalls) {
    // With sameCharShift every attempt yields XY, which is taken; the extra
    // fallback draw applies neither the shift nor the uniqueness test.
    json rules = genRules({"X"}, {"X", "Y"}, 4, 1);
    // Both results break a rule that normal attempts keep: XY is already in the list, and XX
    // repeats its prefix.
    const struct {
        double lastSuffixDraw;
        const char* name;
    } cases[] = {{0.6, "XY"}, {0.1, "XX"}};
    for (const auto& c : cases) {
        std::vector<std::string> existing = {"XY"};
        // Suffix draws 0.0 and 0.2 pick X and are shifted to Y, 0.7 and 0.9 pick Y directly, so
        // the four attempts all collide. That is 2 x 4 draws plus the final pair.
        testutil::ScriptedRandom rng({0.0, 0.0, 0.1, 0.7, 0.2, 0.2, 0.3, 0.9, 0.5, c.lastSuffixDraw});
        core::EraNameResult r = core::eraNameGenerate(rules, existing, rng.source());
        EXPECT_EQ(r.status, "fallback");
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(rng.draws(), 10);
        EXPECT_EQ(existing.size(), 1u);  // the list is the caller's to extend
    }
}

TEST(EraNameGenerate, MissingKeyIsThrown) {
    json rules = genRules({"永"}, {"乐"}, 3, 1);
    // The key is required even though 永 and 乐 differ and no shift would take place.
    rules["generate"].erase("sameCharShift");
    testutil::ScriptedRandom rng(std::deque<double>{});
    EXPECT_THROW(core::eraNameGenerate(rules, {}, rng.source()), json::out_of_range);
}
