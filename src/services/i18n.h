#pragma once
// Language tables and text lookup. UI-thread only, no locks.
//
// Visible texts are i18n keys (dotted lower-case ASCII) looked up in the
// current language, then "zh", then shown as the key itself. Texts holding any
// byte of 0x80 or above are literal (data written in Chinese) and pass
// through unchanged, except where the current language's table lists them:
// "zh_tw" converts them, "en" and "ja" translate those their own table names.
#include <string>
#include <unordered_map>

namespace ui {

using LanguageTable = std::unordered_map<std::string, std::string>;

// The table of one language code ("zh", "en", "zh_tw", "ja"); all four files
// are read on the first call. An unknown code gets an empty table.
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
