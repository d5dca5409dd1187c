// Every Chinese text that a shipped data document shows through ui::translate
// needs a Traditional entry in data/i18n_zh_tw.json, or a zh_tw player reads it
// in Simplified characters, and an English and a Japanese one, or those
// players read Chinese. tools/s2t/data_texts.json says which texts are shown;
// tools/s2t/sync_i18n.py adds the missing Traditional entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

// Named, not anonymous: the suite is compiled as one unit with the other tests.
namespace data_texts_test {

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Code points of a UTF-8 text (malformed bytes count as one each).
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
        if (i + n > s.size()) n = 1;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

bool isCjk(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3134F);
}

// Chinese: a single character counts too, since some are shown alone (the
// steppe office 设, a quality word).
bool shownLiteral(const std::string& text) {
    const std::vector<char32_t> cps = codePoints(text);
    for (char32_t c : cps)
        if (isCjk(c)) return true;
    return false;
}

std::string firstChars(const std::string& text, size_t count) {
    size_t pos = 0;
    for (size_t i = 0; i < count && pos < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[pos]);
        pos += b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
    }
    return text.substr(0, std::min(pos, text.size()));
}

using Path = std::vector<std::string>;

// A pattern is a path prefix: "/a/*/b"; '*' matches any member or element, "{key}" the key marker.
bool patternMatches(const std::string& pattern, const Path& path) {
    Path steps;
    std::stringstream ss(pattern);
    for (std::string step; std::getline(ss, step, '/');)
        if (!step.empty()) steps.push_back(step);
    if (steps.size() > path.size()) return false;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == "*") {
            if (path[i] == "{key}") return false;
        } else if (steps[i] != path[i]) {
            return false;
        }
    }
    return true;
}

bool anyMatches(const json& patterns, const Path& path) {
    for (const auto& p : patterns)
        if (patternMatches(p.get<std::string>(), path)) return true;
    return false;
}

void walk(const json& value, Path& path, std::vector<std::pair<Path, std::string>>& out) {
    if (value.is_string()) {
        out.emplace_back(path, value.get<std::string>());
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            path.push_back(std::to_string(i));
            walk(value[i], path, out);
            path.pop_back();
        }
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            path.push_back("{key}");
            out.emplace_back(path, it.key());
            path.back() = it.key();
            walk(it.value(), path, out);
            path.pop_back();
        }
    }
}

// The shown texts of one document under one rule of data_texts.json.
std::vector<std::string> shownTexts(const json& doc, const json& rule) {
    const json show = rule.value("show", json::array({""}));
    const json skip = rule.value("skip", json::array());
    const json cut = rule.value("truncated", json());
    std::vector<std::pair<Path, std::string>> all;
    Path path;
    walk(doc, path, all);
    std::vector<std::string> out;
    for (const auto& [p, text] : all) {
        if (!shownLiteral(text) || !anyMatches(show, p) || anyMatches(skip, p)) continue;
        out.push_back(text);
        if (cut.is_object() && patternMatches(cut.at("path").get<std::string>(), p)) {
            const size_t chars = cut.at("chars").get<size_t>();
            if (codePoints(text).size() > chars) out.push_back(firstChars(text, chars) + cut.at("suffix").get<std::string>());
        }
    }
    return out;
}

json parseFile(const fs::path& p) { return json::parse(readFile(p), nullptr, false); }

const fs::path kData = fs::path(OV_SOURCE_DIR) / "data";

json loadShownTextList() { return parseFile(fs::path(OV_SOURCE_DIR) / "tools" / "s2t" / "data_texts.json"); }

TEST(DataTextsZhTw, RulesPickShownTexts) {
    const json doc = json::parse(R"({
        "titles": ["皇后", "设", "Level 1"],
        "table": {"男": "男子", "文忠": "文忠公"},
        "deep": {"keep": {"text": "产后血崩", "check": "赐死"}},
        "bios": {"甲": {"bio": "一二三四五六", "gender": "男性"}}
    })");
    const json rule = json::parse(R"({
        "skip": ["/table/{key}", "/deep/*/check", "/bios/*/gender"],
        "truncated": {"path": "/bios/*/bio", "chars": 4, "suffix": "..."}
    })");
    EXPECT_EQ(shownTexts(doc, rule),
              (std::vector<std::string>{"甲", "一二三四五六", "一二三四...", "产后血崩", "文忠公", "男子", "皇后", "设"}));
    const json only = json::parse(R"({"show": ["/table"]})");
    EXPECT_EQ(shownTexts(doc, only), (std::vector<std::string>{"文忠", "文忠公", "男", "男子"}));
}

TEST(DataTextsZhTw, EveryDataDocumentIsClassified) {
    const json listing = loadShownTextList();
    ASSERT_TRUE(listing.is_object() && listing.contains("documents")) << "tools/s2t/data_texts.json does not parse";
    const json& docs = listing.at("documents");
    std::ostringstream unlisted;
    for (const auto& entry : fs::recursive_directory_iterator(kData)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string rel = fs::relative(entry.path(), kData).generic_string();
        // The player's own files (settings, puzzle progress, the save slot), not shipped.
        if (rel == "settings.json" || rel == "xiangqi_lab.json" || rel.rfind("save", 0) == 0) continue;
        if (!docs.contains(rel)) unlisted << "  data/" << rel << "\n";
    }
    EXPECT_TRUE(unlisted.str().empty()) << "data documents not listed in tools/s2t/data_texts.json:\n"
                                        << unlisted.str();
    for (auto it = docs.begin(); it != docs.end(); ++it)
        EXPECT_TRUE(fs::is_regular_file(kData / it.key())) << "data_texts.json lists a missing document " << it.key();
}

// The shown data texts that the language's table has no text for (the first
// sixty listed), and how many were looked at.
int missingEntries(const char* code, std::ostringstream& missing, int& faults) {
    const json listing = loadShownTextList();
    const json table = parseFile(kData / (std::string("i18n_") + code + ".json"));
    if (!listing.is_object() || !listing.contains("documents") || !table.is_object()) {
        ADD_FAILURE() << "tools/s2t/data_texts.json or data/i18n_" << code << ".json does not parse";
        return 0;
    }
    int shown = 0;
    for (const auto& [rel, rule] : listing.at("documents").items()) {
        const json doc = parseFile(kData / rel);
        if (doc.is_discarded()) {
            ADD_FAILURE() << "data/" << rel << " does not parse";
            continue;
        }
        for (const std::string& text : shownTexts(doc, rule)) {
            ++shown;
            auto hit = table.find(text);
            if (hit != table.end() && hit->is_string() && !hit->get_ref<const std::string&>().empty()) continue;
            if (++faults <= 60) missing << "  data/" << rel << ": " << text << "\n";
        }
    }
    return shown;
}

TEST(DataTextsZhTw, EveryShownDataTextHasATraditionalEntry) {
    std::ostringstream missing;
    int faults = 0;
    EXPECT_GT(missingEntries("zh_tw", missing, faults), 1000);
    EXPECT_EQ(faults, 0) << faults << " shown data texts have no zh_tw entry (run tools/s2t/sync_i18n.py):\n"
                         << missing.str();
}

// English and Japanese players read the same texts in their own language:
// no biography, office, quiz question or family-record text is left in Chinese.
TEST(DataTextsZhTw, EveryShownDataTextHasAnEnglishAndAJapaneseEntry) {
    for (const char* code : {"en", "ja"}) {
        std::ostringstream missing;
        int faults = 0;
        missingEntries(code, missing, faults);
        EXPECT_EQ(faults, 0) << faults << " shown data texts have no " << code << " entry:\n" << missing.str();
    }
}

}  // namespace data_texts_test
