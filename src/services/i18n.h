#pragma once
// Language tables and text lookup. UI-thread only, no locks.
//
// Visible texts are i18n keys (dotted lower-case ASCII) looked up in the
// current language, then "zh", then shown as the key itself. Texts holding any
// byte of 0x80 or above are literal (data written in Chinese) and pass
// through unchanged, except where the current language's table lists them:
// "zh_tw" converts them, "en" and "ja" translate those their own table names.
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace ui {

using LanguageTable = std::unordered_map<std::string, std::string>;

// The four language tables as the lookups keep them, one per shipped code. A
// table is read from i18n_<code>.json in the data directory the first time it
// is needed; once read whole it is never read again. A file that could not be
// read (missing, too large, not JSON, not one object) does not count as read:
// the fault is logged once ("[i18n] " and the file and why) and the file is
// read again when ORINVALE_DATA changes, or, for a table asked for by name,
// when the data directory or the file has changed since. The process keeps
// one; tests may make their own.
class LanguageFiles {
public:
    // `log` receives each fault line; by default it goes to standard error.
    explicit LanguageFiles(std::function<void(const std::string&)> log = {});
    ~LanguageFiles();
    LanguageFiles(const LanguageFiles&) = delete;
    LanguageFiles& operator=(const LanguageFiles&) = delete;

    // The table of `code`, or nullptr for a code the game has no file for.
    LanguageTable* table(const std::string& code, bool byName);
    // Changes whenever a table is filled after a failed read, so that texts
    // cached from its fallback are looked up again.
    unsigned generation() const { return generation_.load(); }

private:
    struct Slot;
    void read(Slot& slot, const std::string& dir);

    std::function<void(const std::string&)> log_;
    std::array<std::unique_ptr<Slot>, 4> slots_;
    std::atomic<unsigned> generation_{0};
};

// The table of one language code ("zh", "en", "zh_tw", "ja") from the
// process's LanguageFiles, asked for by name; a missing or damaged file
// leaves it empty, so lookups fall back to "zh". An unknown code gets an
// empty table.
LanguageTable& languageTable(const char* code);
// Process-wide override of the settings' language; empty means the settings decide.
std::string& languageOverride();
const std::string& currentLanguage();
bool isTraditionalChinese();
// The gap between a word and a number that follows it: nothing in Chinese and
// Japanese ("我方12"), a space in English ("Our side 12").
const char* wordGap();
// True when any byte of the text is 0x80 or above.
bool hasNonAscii(const char* text);
bool hasNonAscii(const std::string& text);
// Current language, then "zh", then the key itself.
std::string lookupText(const std::string& key);
// lookupText, except that literal texts pass through outside "zh_tw" unless
// the current language's own table lists them.
std::string translate(const std::string& text);
// Cached translate: the pointer stays valid until the program ends. A null
// pointer gives "". Literal texts outside "zh_tw" come back as the same pointer.
const char* tr(const char* key);
// lookupText of the key, without the literal test and without the cache.
std::string trString(const char* key);

}  // namespace ui
