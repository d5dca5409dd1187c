#pragma once
// A data file that holds one non-empty JSON array (a game's levels or
// questions), read through the bounded reader, with the player's text for
// each way it can fail.
#include <string>

#include <nlohmann/json.hpp>

namespace ui {

// How a list's refusals name it: `titleColon` (the game's name and a colon)
// starts the text of a document that parses but is no non-empty array;
// `unreadable` starts the text of a file that cannot be read. Both are
// followed by the file's path.
struct JsonListTexts {
    std::string titleColon;
    std::string unreadable;
};

// Parses `content`, the text of the file at `path` (named `file` in faults).
// False, `out` untouched, with the player's text in `failure`: no text at
// all gives the unreadable text; text that is no JSON, or passes a limit,
// the file's fault (dataFaultText); a value that is not an array, or an
// empty one, the list's shape text.
bool parseJsonList(const std::string& content, const std::string& path, const std::string& file,
                   const JsonListTexts& texts, nlohmann::json& out, std::string& failure);
// Reads the file first: one that cannot be read gives `unreadable` + path.
bool readJsonList(const std::string& path, const std::string& file, const JsonListTexts& texts,
                  nlohmann::json& out, std::string& failure);

}  // namespace ui
