#pragma once
// What the fit check and the text audit find, as the tests that go over
// whole screens report it: one line per finding, the script tables the
// audit goes by, and the known findings of tests/lab/text_fit_allowed.txt.
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/text_audit.h"
#include "app/text_cache.h"
#include "services/i18n.h"
#include "support/temp_env.h"

namespace testutil {

inline std::string describeMisfit(const ui::TextMisfit& m) {
    std::ostringstream out;
    out << ui::textMisfitKindName(m.kind) << " \"" << m.text << "\"";
    switch (m.kind) {
    case ui::TextMisfit::Kind::Glyph:
    case ui::TextMisfit::Kind::Spacing:
        out << (m.kind == ui::TextMisfit::Kind::Glyph ? " lacks U+" : " holds U+") << std::hex << std::uppercase << m.w;
        break;
    case ui::TextMisfit::Kind::Script:
    case ui::TextMisfit::Kind::Untranslated:
    case ui::TextMisfit::Kind::Break:
    case ui::TextMisfit::Kind::Wording:
    case ui::TextMisfit::Kind::Covered:
        out << ": " << m.detail;
        if (m.kind == ui::TextMisfit::Kind::Covered)
            out << " at (" << m.box.x << "," << m.box.y << " " << m.box.w << "x" << m.box.h << ")";
        break;
    default:
        out << " box(" << m.box.x << "," << m.box.y << " " << m.box.w << "x" << m.box.h << ")";
        if (m.kind == ui::TextMisfit::Kind::Box || m.kind == ui::TextMisfit::Kind::Clipped)
            out << " ink " << m.w << "x" << m.h;
        if (m.kind == ui::TextMisfit::Kind::Tiny) out << " size " << m.w;
        if (m.kind == ui::TextMisfit::Kind::Window) out << " reaches " << m.w << "," << m.h;
    }
    return out.str();
}

// The script checks go by the game's own tables: the language tables, the
// generated conversion tables and the converter's hand fixes that keep or
// set a form (not its fixes of wrong Traditional output).
inline void useGameScriptTables() {
    static bool done = false;
    if (done) return;
    done = true;
    std::vector<nlohmann::json> docs;
    for (const char* path : {OV_SOURCE_DIR "/data/name_s2t.json", OV_SOURCE_DIR "/data/place_s2t.json"})
        docs.push_back(nlohmann::json::parse(readFile(path)));
    const nlohmann::json overrides = nlohmann::json::parse(readFile(OV_SOURCE_DIR "/tools/s2t/overrides.json"));
    for (const char* part : {"surname", "given", "place", "text"})
        if (overrides.contains(part)) docs.push_back(overrides[part]);
    ui::setScriptTables(ui::ScriptTables::build(ui::languageTable("zh"), ui::languageTable("zh_tw"),
                                                ui::languageTable("ja"), docs));
}

// The lines of text_fit_allowed.txt other than comments and blank ones,
// split at their tabs.
inline std::vector<std::vector<std::string>> allowedFindingRows() {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(OV_SOURCE_DIR "/tests/lab/text_fit_allowed.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        std::size_t start = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
            cols.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        cols.push_back(line.substr(start));
        rows.push_back(std::move(cols));
    }
    return rows;
}

// The known findings of one id in text_fit_allowed.txt: (language, kind,
// text), the text as listed (tab, newline and backslash escaped, without the
// spaces it ends in).
inline std::set<std::tuple<std::string, std::string, std::string>> knownFindingsOf(const std::string& id) {
    std::set<std::tuple<std::string, std::string, std::string>> out;
    for (const auto& cols : allowedFindingRows())
        if (cols.size() == 4 && cols[0] == id) out.emplace(cols[1], cols[2], cols[3]);
    return out;
}

// A text on one line of the lists: tabs, newlines and backslashes escaped.
inline std::string escapedText(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// A text as the list writes it: escaped, without trailing spaces.
inline std::string listedText(const std::string& s) {
    std::string out = escapedText(s);
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

}  // namespace testutil
