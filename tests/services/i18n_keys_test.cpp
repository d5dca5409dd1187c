// Every i18n key that the sources pass as a literal to the lookup functions
// must have a Simplified Chinese and an English text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct KeyUse {
    std::string key;
    int line;
};

bool isIdent(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Dotted key such as "ui.main.error.x" or "psv.checkUpdate".
bool looksLikeKey(const std::string& s) {
    if (s.empty() || !(s[0] >= 'a' && s[0] <= 'z')) return false;
    bool dot = false;
    char prev = 0;
    for (char c : s) {
        if (c == '.') {
            if (prev == '.') return false;
            dot = true;
        } else if (!isIdent(c)) {
            return false;  // spaces, braces, bytes >= 0x80: literal text, not a key
        }
        prev = c;
    }
    return dot && prev != '.';
}

// Literal keys of calls to ui::tr, ui::lookupText, ui::trString and the
// ui::trFormat family (qualified or not). Keys assembled at run time (a
// literal followed by anything but ',' or ')') and member calls are skipped.
std::vector<KeyUse> scanKeys(const std::string& text) {
    static const std::string kNames[] = {"tr", "lookupText", "trString", "trFormat"};
    std::vector<KeyUse> out;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        if (text[i] != 't' && text[i] != 'l') continue;
        if (i > 0 && isIdent(text[i - 1])) continue;
        size_t nameEnd = 0;
        for (const auto& name : kNames) {
            if (text.compare(i, name.size(), name) != 0) continue;
            size_t e = i + name.size();
            if (name == "trFormat")
                while (e < n && isIdent(text[e])) ++e;  // trFormatP0 and friends
            else if (e < n && isIdent(text[e]))
                continue;
            nameEnd = e;
            break;
        }
        if (!nameEnd) continue;
        // Qualifier: none, or exactly "ui::"; skip members and other namespaces.
        if (i > 0) {
            char p = text[i - 1];
            if (p == '.' || p == '>') continue;
            if (p == ':') {
                if (i < 4 || text.compare(i - 4, 4, "ui::") != 0) continue;
                if (i > 4 && (isIdent(text[i - 5]) || text[i - 5] == ':')) continue;
            }
        }
        size_t p = nameEnd;
        while (p < n && (text[p] == ' ' || text[p] == '\t' || text[p] == '\n')) ++p;
        if (p >= n || text[p] != '(') continue;
        ++p;
        while (p < n && (text[p] == ' ' || text[p] == '\t' || text[p] == '\n')) ++p;
        if (p >= n || text[p] != '"') continue;
        std::string lit;
        size_t q = p + 1;
        bool escaped = false;
        for (; q < n && text[q] != '"' && text[q] != '\n'; ++q) {
            if (text[q] == '\\') escaped = true;
            lit.push_back(text[q]);
        }
        if (q >= n || text[q] != '"' || escaped) continue;
        size_t after = q + 1;
        while (after < n && (text[after] == ' ' || text[after] == '\t' || text[after] == '\n')) ++after;
        if (after >= n || (text[after] != ')' && text[after] != ',')) continue;
        if (!looksLikeKey(lit)) continue;
        int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(i), '\n'));
        out.push_back({lit, line});
        i = q;
    }
    return out;
}

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

nlohmann::json readLanguage(const char* code) {
    const fs::path p = fs::path(OV_SOURCE_DIR) / "data" / (std::string("i18n_") + code + ".json");
    return nlohmann::json::parse(readFile(p), nullptr, false);
}

}  // namespace

TEST(I18nKeys, ScannerFindsLiteralKeysOnly) {
    const std::string src = R"(
        ui::tr("a.b"); tr( "c.d" ); ui::trFormat("e.f", x); ui::trFormatP0("g.h", v);
        ui::lookupText("i.j"); ui::trString(
            "k.l");
        ui::tr("m." + id); foo.tr("n.o"); p->tr("p.q"); other::tr("r.s"); xui::tr("t.u");
        attr("v.w"); ui::trString("中文.键"); ui::lookupText("Score"); ui::tr("with space.x");
        ui::tr("trail."); ui::tr(key); ui::trFormat("{p0}.x", a); ui::tr("esc\".y");
    )";
    std::vector<std::string> keys;
    for (const auto& k : scanKeys(src)) keys.push_back(k.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a.b", "c.d", "e.f", "g.h", "i.j", "k.l"}));
    ASSERT_FALSE(scanKeys(src).empty());
    EXPECT_EQ(scanKeys(src)[0].line, 2);
}

TEST(I18nKeys, EveryLiteralKeyHasChineseAndEnglishText) {
    const nlohmann::json zh = readLanguage("zh");
    const nlohmann::json en = readLanguage("en");
    ASSERT_TRUE(zh.is_object()) << "data/i18n_zh.json does not parse";
    ASSERT_TRUE(en.is_object()) << "data/i18n_en.json does not parse";
    auto has = [](const nlohmann::json& t, const std::string& k) {
        auto it = t.find(k);
        return it != t.end() && it->is_string();
    };

    const fs::path root = fs::path(OV_SOURCE_DIR) / "src";
    std::ostringstream missing;
    int files = 0, uses = 0, faults = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".inl") continue;
        ++files;
        for (const auto& use : scanKeys(readFile(entry.path()))) {
            ++uses;
            const bool z = has(zh, use.key), e = has(en, use.key);
            if (z && e) continue;
            ++faults;
            missing << "  " << fs::relative(entry.path(), OV_SOURCE_DIR).string() << ":" << use.line << " "
                    << use.key << (z ? "" : " [no zh]") << (e ? "" : " [no en]") << "\n";
        }
    }
    EXPECT_GT(files, 0);
    EXPECT_EQ(faults, 0) << "i18n keys without text (" << uses << " uses scanned):\n" << missing.str();
}

// Every key the Simplified table defines has its Traditional Chinese and
// Japanese text too (literal texts used as keys are not checked here).
TEST(I18nKeys, EveryKeyHasTraditionalAndJapaneseText) {
    const nlohmann::json zh = readLanguage("zh");
    ASSERT_TRUE(zh.is_object());
    for (const char* code : {"zh_tw", "ja"}) {
        SCOPED_TRACE(code);
        const nlohmann::json t = readLanguage(code);
        ASSERT_TRUE(t.is_object());
        std::string missing;
        for (const auto& [key, value] : zh.items()) {
            const bool literal = std::any_of(key.begin(), key.end(), [](char c) { return (c & 0x80) != 0; });
            if (literal) continue;
            auto it = t.find(key);
            if (it == t.end() || !it->is_string()) missing += "  " + key + "\n";
        }
        EXPECT_EQ(missing, "") << "keys without text in i18n_" << code << ".json";
    }
}

// A key's text fills the same plain "{pN}" placeholders in every language: a
// translation that drops or adds one shows a raw placeholder or loses a value.
// Count-word forms ("{p1:year|years}") are each language's own business.
TEST(I18nKeys, EveryLanguageFillsTheSamePlaceholders) {
    const std::regex plain(R"(\{p([0-9]+)\})");
    auto placeholders = [&](const std::string& text) {
        std::set<std::string> out;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), plain); it != std::sregex_iterator(); ++it)
            out.insert((*it)[0].str());
        return out;
    };
    const char* codes[] = {"zh", "en", "zh_tw", "ja"};
    std::vector<nlohmann::json> tables;
    for (const char* code : codes) {
        tables.push_back(readLanguage(code));
        ASSERT_TRUE(tables.back().is_object()) << code;
    }
    std::string mismatches;
    for (const auto& [key, value] : tables[0].items()) {
        if (!value.is_string()) continue;
        const std::set<std::string> zh = placeholders(value.get<std::string>());
        for (std::size_t i = 1; i < tables.size(); ++i) {
            const auto it = tables[i].find(key);
            if (it == tables[i].end() || !it->is_string()) continue;
            if (placeholders(it->get<std::string>()) != zh) mismatches += "  " + key + " [" + codes[i] + "]\n";
        }
    }
    EXPECT_EQ(mismatches, "") << "texts whose placeholders differ from the Simplified text";
}

TEST(I18nKeys, LanguageFilesAreSortedStringTables) {
    for (const char* code : {"zh", "en", "zh_tw", "ja"}) {
        SCOPED_TRACE(code);
        const fs::path p = fs::path(OV_SOURCE_DIR) / "data" / (std::string("i18n_") + code + ".json");
        const std::string text = readFile(p);
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(j.is_object());
        for (auto it = j.begin(); it != j.end(); ++it) EXPECT_TRUE(it->is_string()) << it.key();
        // nlohmann keeps object keys sorted by bytes: the file must be in that
        // form (tools/s2t/sync_i18n.py rewrites the files so).
        EXPECT_TRUE(text == j.dump(2) + "\n") << p << " is not sorted by key with an indent of 2";
    }
}

// A key written as Chinese text is the text the game shows: Simplified
// Chinese reads it unchanged, save where it names the game, whose Chinese
// name the key leaves out.
TEST(I18nKeys, ChineseTextKeysReadAsThemselvesInSimplifiedChinese) {
    const nlohmann::json zh = readLanguage("zh");
    ASSERT_TRUE(zh.is_object());
    const std::regex han("[\\xE4-\\xE9][\\x80-\\xBF][\\x80-\\xBF]");
    int checked = 0;
    for (auto it = zh.begin(); it != zh.end(); ++it) {
        const std::string& key = it.key();
        if (key.rfind("ui.", 0) == 0 || !std::regex_search(key, han)) continue;
        ++checked;
        if (key.find("Orinvale") != std::string::npos) continue;
        EXPECT_EQ(it->get<std::string>(), key);
    }
    EXPECT_GT(checked, 50);
}
