#include "services/i18n.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "services/settings.h"
#include "data/data_file.h"
#include "data/paths.h"

namespace ui {
namespace {

void loadLanguageFile(LanguageTable& table, const char* code) {
    std::string text;
    const std::string path = core::joinPath(core::findDataDir(), std::string("i18n_") + code + ".json");
    if (!core::readDataFile(path, text)) return;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it->is_string()) table[it.key()] = it->get<std::string>();
}

// One table per language the game ships, read from its file the first time
// the language is asked for: a run in one language reads its own file and
// the Simplified fallback, not all four (each is hundreds of kilobytes of
// JSON). Once read, a table is only looked up, from any thread.
struct Slot {
    const char* code;
    std::once_flag once;
    LanguageTable table;
};

Slot* slotFor(const std::string& code) {
    static Slot slots[] = {{"zh"}, {"en"}, {"zh_tw"}, {"ja"}};
    for (Slot& slot : slots) {
        if (code != slot.code) continue;
        std::call_once(slot.once, [&slot] { loadLanguageFile(slot.table, slot.code); });
        return &slot;
    }
    return nullptr;
}

const LanguageTable* tableFor(const std::string& code) {
    const Slot* slot = slotFor(code);
    return slot ? &slot->table : nullptr;
}

}  // namespace

LanguageTable& languageTable(const char* code) {
    if (Slot* slot = slotFor(code ? code : "")) return slot->table;
    // A code the game has no file for: an empty table of its own.
    static std::unordered_map<std::string, LanguageTable> others;
    return others[code ? code : ""];
}

std::string& languageOverride() {
    static std::string s;
    return s;
}

const std::string& currentLanguage() {
    const std::string& o = languageOverride();
    return o.empty() ? settings().language : o;
}

bool isTraditionalChinese() { return currentLanguage() == "zh_tw"; }

bool hasNonAscii(const char* text) {
    for (const char* p = text; p && *p; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) return true;
    return false;
}

bool hasNonAscii(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

const char* wordGap() { return currentLanguage() == "en" ? " " : ""; }

std::string lookupText(const std::string& key) {
    for (const LanguageTable* table : {tableFor(currentLanguage()), tableFor("zh")}) {
        if (!table) continue;
        auto it = table->find(key);
        if (it != table->end()) return it->second;
    }
    return key;
}

namespace {

// A literal text (data written in Chinese: level names, messages) in English
// or Japanese: that language's own entry when its table lists the text.
const std::string* ownLiteralEntry(const std::string& lang, const std::string& text) {
    if (lang == "zh" || lang == "zh_tw") return nullptr;
    const LanguageTable* table = tableFor(lang);
    if (!table) return nullptr;
    auto it = table->find(text);
    return it == table->end() ? nullptr : &it->second;
}

}  // namespace

std::string translate(const std::string& text) {
    if (!isTraditionalChinese() && hasNonAscii(text)) {
        const std::string* own = ownLiteralEntry(currentLanguage(), text);
        return own ? *own : text;
    }
    return lookupText(text);
}

const char* tr(const char* key) {
    static const char kEmpty[] = "";
    if (!key) return kEmpty;
    const std::string& lang = currentLanguage();
    if (lang != "zh_tw" && hasNonAscii(key) && !ownLiteralEntry(lang, key)) return key;
    // Node-based map: stored texts never move when the map grows, and entries
    // are never erased or changed, so the returned pointers stay valid.
    static std::unordered_map<std::string, std::string> cache;
    static std::string cacheKey;  // reused to avoid an allocation per call
    cacheKey.assign(lang);
    cacheKey.push_back('\x1F');
    cacheKey.append(key);
    auto it = cache.find(cacheKey);
    if (it == cache.end()) it = cache.emplace(cacheKey, translate(key)).first;
    return it->second.c_str();
}

std::string trString(const char* key) { return lookupText(key ? key : ""); }

}  // namespace ui
