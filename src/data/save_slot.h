#pragma once
// The single save slot: a JSON document {magic, version, savedAt, ui, session}
// in the data directory, named and checked by the save_rules.json document.
//
// The slot works on plain JSON objects so any state can plug in: the caller
// passes its session's JSON form to writeSave and hands LoadedSave::session to
// the session's own restore function after loadSave. Nothing is cached; each
// call reads save_rules.json and the file system anew. Every `error` argument
// is optional: without one the operations only return their result.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace core {

// What the title screen learns about the slot without building a session.
struct SaveSummary {
    bool exists = false;  // the slot's file exists
    bool ok = false;      // read, parsed, validated, and every summary key present
    std::string error;    // the first error met
    int32_t version = 0;
    int64_t savedAt = 0;
    int32_t generation = 0;
    int32_t step = 0;
    int32_t age = 0;
    bool dead = false;
    std::string name;  // family name followed directly by the given name
    std::string title;
    std::string eraName;
    int32_t reignYears = 0;
};

struct LoadedSave {
    int32_t version = 0;
    int64_t savedAt = 0;
    nlohmann::json ui;
    nlohmann::json session;
};

// Writes {magic, version, savedAt, ui, session}. With "write"."atomic" (the
// default) the text goes to a temporary file that is flushed to disk, read
// back and compared, and only then renamed over the slot's file. A slot file
// that a load would refuse is kept as "<slot>.bad" (or the next free copy
// name, keepAsBad) just before the rename (and is written through the
// temporary file even without "atomic"), so a save that fails leaves it in
// place and one that works keeps it aside.
bool writeSave(const std::string& dataDir, const nlohmann::json& saveRules, const nlohmann::json& ui,
               const nlohmann::json& session, int64_t savedAt, std::string* error = nullptr);
bool loadSave(const std::string& dataDir, const nlohmann::json& saveRules, LoadedSave& out,
              std::string* error = nullptr);
SaveSummary readSaveSummary(const std::string& dataDir, const nlohmann::json& saveRules);
// A slot without a file counts as deleted.
bool deleteSave(const std::string& dataDir, const nlohmann::json& saveRules, std::string* error = nullptr);

// The slot's path, or "" when "slot"."file" is missing or is not a plain file
// name (empty, ".", "..", or holding '/', '\' or a NUL byte).
std::string saveFilePath(const std::string& dataDir, const nlohmann::json& saveRules);

// The settings of save_rules.json with their defaults.
std::string saveSlotFile(const nlohmann::json& saveRules);    // "" when absent
int64_t saveMaxBytes(const nlohmann::json& saveRules);        // 0 (no limit) when absent or <= 0
bool saveWriteAtomic(const nlohmann::json& saveRules);        // true when absent
std::string saveTempSuffix(const nlohmann::json& saveRules);  // ".tmp" when absent or empty

// Reads a whole save file; `limit` > 0 bounds its length in bytes.
bool readSaveFile(const std::string& path, int64_t limit, std::string& out, std::string* error = nullptr);
// Strict JSON that must be an object naming each key once; messages begin
// with `label`.
bool parseSaveText(const std::string& text, const std::string& label, nlohmann::json& out,
                   std::string* error = nullptr);
// The first key of `keys` missing from `value` gives "<prefix>.<key> missing".
bool requireJsonKeys(const nlohmann::json& value, const std::vector<std::string>& keys, const std::string& prefix,
                     std::string* error = nullptr);
bool validateSaveDocument(const nlohmann::json& doc, const nlohmann::json& saveRules,
                          std::string* error = nullptr);

}  // namespace core
