#pragma once
// Small helpers the minigame screens share besides the drawing kit: colour
// texts of their data files, reading a minigame JSON file with texts the
// player can see, and cutting a UTF-8 text into characters.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ui {

// "#RRGGBB" (either letter case) as an opaque packed colour 0xFFBBGGRR; any
// other text gives the fallback.
std::uint32_t parseHexColor(const std::string& text, std::uint32_t fallback);
// The same, reporting a refused text instead: `out` is set only on success.
bool tryParseHexColor(const std::string& text, std::uint32_t& out);

// A layout number: the key's value when it is a JSON integer (signed or
// unsigned) within int range; anything else, fractions included, gives the
// fallback. Never throws.
int readLayoutInt(const nlohmann::json& object, const char* key, int fallback);

// Reads and parses a minigame data file (the data package first, then the
// plain file), bounded in size and nesting (core::readBoundedJson). On
// failure returns false and, when `error` is given, says why after the label;
// an empty file counts as unreadable. `out` is untouched when the file cannot
// be read and holds the discarded value when it was refused.
// The document's shape is the caller's to check.
bool readMiniGameJson(const std::string& path, nlohmann::json& out, std::string* error, const char* label);

// A game's one name, as the lab lists it, its title bar shows it and a
// life's challenge names it: the catalogue name of minigame_rules.json
// (games.catalog.<id>.name) in the current language; the id when the
// catalogue has none.
std::string gameDisplayName(const nlohmann::json& minigameRules, const std::string& id);

// One string per UTF-8 character; the length comes from the lead byte, a
// stray or invalid byte is a character of its own, and a character cut off
// by the end of the text keeps the bytes that remain.
std::vector<std::string> splitUtf8Chars(const std::string& text);

}  // namespace ui
