// The name tables of data/name_s2t.json against the names the name rules can
// make. Every character the rules can put into a name that the game's own
// tables call Simplified (the text audit's script tables) converts in each
// table its part of a name goes through: a surname through the surname
// table; a given name, a courtesy name and an art name through the
// given-name table, and so does an outlaw's identity, which runs art name,
// surname and given name together. An art name that opens with a character
// of the office held reads as the office's own Traditional title writes
// it. The characters are gathered here as tools/s2t/gen_s2t.py gathers
// them, from the same rule documents.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/text_audit.h"
#include "rules/name_rules.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "support/shipped_rules.h"
#include "support/text_findings.h"

namespace name_script_test {

using nlohmann::json;

json readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Every string in the value (array elements and object values, nested).
void addStrings(const json& v, std::set<std::string>& out) {
    if (v.is_string()) {
        out.insert(v.get<std::string>());
    } else if (v.is_array() || v.is_object()) {
        for (const auto& e : v) addStrings(e, out);
    }
}

// The UTF-8 characters of the texts.
std::set<std::string> charactersOf(const std::set<std::string>& texts) {
    std::set<std::string> out;
    for (const std::string& t : texts)
        for (std::size_t at = 0; at < t.size();) {
            const std::size_t n = ui::utf8Advance(t, at, 1);
            if (n == 0) break;
            out.insert(t.substr(at, n));
            at += n;
        }
    return out;
}

std::set<std::string> surnameTexts(const core::GameRules& rules) {
    std::set<std::string> texts;
    for (const char* group : {"single", "double", "ancient", "minority"})
        if (rules.surnames.contains(group)) addStrings(rules.surnames.at(group), texts);
    return texts;
}

// The standard art names' office titles: the ladders of the routes whose
// art names are of the "standard" kind.
std::set<std::string> standardOfficeTitles(const core::GameRules& rules) {
    const json& hao = rules.hao_name_rules;
    const std::string fallback = hao.value("defaultStrategy", std::string());
    std::set<std::string> titles;
    for (const auto& [route, ladder] : rules.routes.items()) {
        const json& byRoute = hao.at("routeStrategy");
        const std::string kind = byRoute.contains(route) ? byRoute.at(route).get<std::string>() : fallback;
        if (kind == "standard") addStrings(ladder, titles);
    }
    return titles;
}

// Given names, courtesy names and art names, piece by piece.
std::set<std::string> givenNameTexts(const core::GameRules& rules) {
    std::set<std::string> texts;
    addStrings(rules.name_data, texts);
    for (const char* c : core::kMilkRankChars) texts.insert(c);
    for (const char* c : core::kNicknamePrefixes) texts.insert(c);
    for (const char* c : core::kNicknameSuffixes) texts.insert(c);
    const json& courtesy = rules.courtesy_name_rules;
    for (const char* part : {"prefixes", "suffixes", "nameRelated", "rankChars"}) addStrings(courtesy.at(part), texts);
    addStrings(rules.courtesy_name_supplement, texts);
    const json& kinds = rules.hao_name_rules.at("strategies");
    addStrings(kinds.at("religious").at("titles"), texts);
    for (const char* part : {"tables", "positionModifiers"}) addStrings(kinds.at("underworld").at(part), texts);
    for (const char* part : {"nicknames", "positionModifiers"}) addStrings(kinds.at("lulin").at(part), texts);
    for (const char* part : {"prefixes", "middleChars", "suffixes"}) addStrings(kinds.at("standard").at(part), texts);
    const std::set<std::string> strip = [&] {
        std::set<std::string> s;
        addStrings(kinds.at("standard").at("official").at("stripChars"), s);
        return s;
    }();
    for (const std::string& c : charactersOf(standardOfficeTitles(rules)))
        if (!strip.count(c)) texts.insert(c);
    return texts;
}

std::uint32_t codePoint(const std::string& ch) {
    const auto b = [&ch](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(ch[i])); };
    if (ch.size() == 1) return b(0);
    if (ch.size() == 2) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    if (ch.size() == 3) return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
}

ui::NameConversionTables shippedNameTables() {
    std::ifstream in(OV_SOURCE_DIR "/data/name_s2t.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ui::parseNameConversionTables(text.str());
}

TEST(NameScriptTables, EverySimplifiedCharacterANameCanHoldConverts) {
    testutil::useGameScriptTables();
    const ui::ScriptTables& script = ui::scriptTables();
    const ui::NameConversionTables t = shippedNameTables();
    const core::GameRules& rules = testutil::shippedGameRules();
    const std::set<std::string> surnames = charactersOf(surnameTexts(rules));
    std::set<std::string> given = charactersOf(givenNameTexts(rules));
    given.insert(surnames.begin(), surnames.end());  // an outlaw's identity
    ASSERT_GT(surnames.size(), 100u);
    ASSERT_GT(given.size(), surnames.size());
    struct Table {
        const char* name;
        const std::set<std::string>& characters;
        const ui::ConversionTable& chars;
        const ui::ConversionTable& phrases;
    };
    const Table tables[] = {
        {"surname", surnames, t.surnameChars, t.surnamePhrases},
        {"given", given, t.givenChars, t.givenPhrases},
    };
    for (const Table& table : tables) {
        std::string left;
        for (const std::string& c : table.characters)
            if (script.alwaysConverted.count(codePoint(c)) &&
                ui::convertScript(c, table.chars, table.phrases, t.maxPhraseLen) == c)
                left += c;
        EXPECT_TRUE(left.empty()) << "the " << table.name << " table of name_s2t.json leaves these Simplified characters "
                            << "as they are (run tools/s2t/gen_s2t.py): " << left;
    }
}

TEST(NameScriptTables, AnArtNameFromAnOfficeReadsAsTheOfficeIsWritten) {
    const ui::NameConversionTables t = shippedNameTables();
    const core::GameRules& rules = testutil::shippedGameRules();
    const json& standard = rules.hao_name_rules.at("strategies").at("standard");
    std::set<std::string> suffixes, strip;
    addStrings(standard.at("suffixes"), suffixes);
    addStrings(standard.at("official").at("stripChars"), strip);
    const auto& traditional = ui::languageTable("zh_tw");
    auto convert = [&t](const std::string& text) {
        return ui::convertScript(text, t.givenChars, t.givenPhrases, t.maxPhraseLen);
    };
    std::string wrong;
    int checked = 0;
    for (const std::string& title : standardOfficeTitles(rules)) {
        const auto it = traditional.find(title);
        if (it == traditional.end() || ui::utf8Length(it->second) != ui::utf8Length(title)) continue;
        for (std::size_t at = 0, tat = 0; at < title.size();) {
            const std::size_t n = ui::utf8Advance(title, at, 1), tn = ui::utf8Advance(it->second, tat, 1);
            const std::string c = title.substr(at, n), form = it->second.substr(tat, tn);
            at += n;
            tat += tn;
            if (strip.count(c)) continue;
            for (const std::string& suffix : suffixes) {
                ++checked;
                const std::string got = convert(c + suffix);
                if (got != form + convert(suffix) && wrong.find(got) == std::string::npos)
                    wrong += "  " + c + suffix + " (" + title + " " + it->second + ") reads " + got + "\n";
            }
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(wrong.empty()) << wrong;
}

// The generator lists the characters the milk-name rule adds in code.
TEST(NameScriptTables, TheGeneratorKnowsTheMilkNamesFixedCharacters) {
    const json seeds = readJson(OV_SOURCE_DIR "/tools/s2t/seeds.json");
    ASSERT_TRUE(seeds.contains("milkNameParts"));
    std::set<std::string> listed, inCode;
    addStrings(seeds.at("milkNameParts"), listed);
    for (const char* c : core::kMilkRankChars) inCode.insert(c);
    for (const char* c : core::kNicknamePrefixes) inCode.insert(c);
    for (const char* c : core::kNicknameSuffixes) inCode.insert(c);
    EXPECT_EQ(listed, inCode);
}

}  // namespace name_script_test
