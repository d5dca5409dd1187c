#include "services/i18n.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/paths.h"
#include "services/settings.h"

namespace ui {
namespace {

// Language files are flat objects of a few hundred kilobytes; anything far
// larger, or nested, is not one.
constexpr core::JsonLimits kLanguageFileLimits{core::kLanguageTextMaxBytes, 1};

// When the file's state or the data directory it was looked for in changes,
// a failed read is worth another try.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::string& path) {
    FileStamp st;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return st;
    st.exists = true;
    st.size = size;
    st.written = std::filesystem::last_write_time(path, ec);
    return st;
}

const char* dataDirOverride() {
    const char* env = std::getenv("ORINVALE_DATA");
    return env ? env : "";
}

std::string fileName(const char* code) { return std::string("i18n_") + code + ".json"; }

}  // namespace

struct LanguageFiles::Slot {
    explicit Slot(const char* c) : code(c) {}
    const char* code;
    std::atomic<bool> loaded{false};
    std::mutex mutex;
    bool attempted = false;
    std::string failedDir;       // where the last failed read looked
    std::string failedOverride;  // ORINVALE_DATA then
    FileStamp failedStamp;
    std::string saidFault;       // the last fault written to the log
    LanguageTable table;
};

LanguageFiles::LanguageFiles(std::function<void(const std::string&)> log) : log_(std::move(log)) {
    static const char* const kCodes[] = {"zh", "en", "zh_tw", "ja"};
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i] = std::make_unique<Slot>(kCodes[i]);
}

LanguageFiles::~LanguageFiles() = default;

void LanguageFiles::read(Slot& slot, const std::string& dir) {
    const std::string name = fileName(slot.code);
    const std::string path = core::joinPath(dir, name);
    nlohmann::json doc;
    core::DataFault fault;
    if (core::readBoundedJson(path, kLanguageFileLimits, name, doc, &fault) && !doc.is_object()) {
        fault.kind = core::DataFault::Kind::kWrongType;
        fault.file = name;
        fault.detail = "object";
    }
    if (fault) {
        slot.attempted = true;
        slot.failedDir = dir;
        slot.failedOverride = dataDirOverride();
        slot.failedStamp = stampOf(path);
        const std::string said = "[i18n] " + fault.describe();
        if (said != slot.saidFault) {
            if (log_)
                log_(said);
            else
                std::fprintf(stderr, "%s\n", said.c_str());
            slot.saidFault = said;
        }
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it->is_string()) slot.table[it.key()] = it->get<std::string>();
    if (slot.attempted) generation_.fetch_add(1);
    slot.attempted = true;
    slot.saidFault.clear();
    slot.loaded.store(true, std::memory_order_release);
}

LanguageTable* LanguageFiles::table(const std::string& code, bool byName) {
    for (const std::unique_ptr<Slot>& owned : slots_) {
        Slot& slot = *owned;
        if (code != slot.code) continue;
        if (slot.loaded.load(std::memory_order_acquire)) return &slot.table;
        std::lock_guard<std::mutex> lock(slot.mutex);
        if (slot.loaded.load(std::memory_order_relaxed)) return &slot.table;
        if (!slot.attempted || slot.failedOverride != dataDirOverride()) {
            read(slot, core::findDataDir());
        } else if (byName) {
            const std::string dir = core::findDataDir();
            if (dir != slot.failedDir || !(stampOf(core::joinPath(dir, fileName(slot.code))) == slot.failedStamp))
                read(slot, dir);
        }
        return &slot.table;
    }
    return nullptr;
}

namespace {

LanguageFiles& processFiles() {
    static LanguageFiles files;
    return files;
}

const LanguageTable* tableFor(const std::string& code) { return processFiles().table(code, false); }

}  // namespace

LanguageTable& languageTable(const char* code) {
    if (LanguageTable* table = processFiles().table(code ? code : "", true)) return *table;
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
    // A table filled after a failed read starts new entries, so that no text
    // cached from its fallback stays.
    static std::unordered_map<std::string, std::string> cache;
    static std::string cacheKey;  // reused to avoid an allocation per call
    // Asked first, so that a table read again (and its new generation) is
    // seen before the cache answers.
    tableFor(lang);
    tableFor("zh");
    const unsigned generation = processFiles().generation();
    cacheKey.assign(reinterpret_cast<const char*>(&generation), sizeof generation);
    cacheKey.append(lang);
    cacheKey.push_back('\x1F');
    cacheKey.append(key);
    auto it = cache.find(cacheKey);
    if (it == cache.end()) it = cache.emplace(cacheKey, translate(key)).first;
    return it->second.c_str();
}

std::string trString(const char* key) { return lookupText(key ? key : ""); }

}  // namespace ui
