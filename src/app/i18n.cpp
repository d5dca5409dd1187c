// Interim lookup: every key comes back as itself until the language tables land.
#include "app/i18n.h"

#include <set>

namespace ui {

// Answers text lookups by handing the key back, and holds the language override, with "zh" in
// force while that override is empty.
LanguageTable& languageTable(const char*) {
    static LanguageTable t;
    return t;
}
std::string& languageOverride() {
    static std::string s;
    return s;
}
const std::string& currentLanguage() {
    static std::string zh = "zh";
    return languageOverride().empty() ? zh : languageOverride();
}
bool isTraditionalChinese() { return currentLanguage() == "zh_tw"; }
std::string lookupText(const std::string& key) { return key; }
std::string translate(const std::string& text) { return text; }
const char* tr(const char* key) {
    if (!key) return "";
    static std::set<std::string> pool;
    // Set nodes never move and nothing is erased, so a returned pointer stays valid until the
    // program exits; equal keys share one copy.
    return pool.insert(key).first->c_str();
}
std::string trString(const char* key) { return key ? key : ""; }

}  // namespace ui
