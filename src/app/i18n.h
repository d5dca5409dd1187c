#pragma once
// Language tables and text lookup. UI-thread only, no locks.
#include <string>
#include <unordered_map>

namespace ui {

using LanguageTable = std::unordered_map<std::string, std::string>;

LanguageTable& languageTable(const char* code);
std::string& languageOverride();
const std::string& currentLanguage();
bool isTraditionalChinese();
std::string lookupText(const std::string& key);
std::string translate(const std::string& text);
const char* tr(const char* key);
std::string trString(const char* key);

}  // namespace ui
