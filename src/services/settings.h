#pragma once
// The player's settings and the update check's ids and counters, kept in
// settings.json in the data directory.
//
// Locking: the record is shared with the update-check thread. Every change of
// a field and every save of the process-wide record happens while holding
// settingsMutex() (changeSettings does both); save() does not take the lock
// itself so that a caller already holding it can save. The UI thread may read
// sfx, language, llkStage, llkStyle and match3High without the lock since only
// it writes them.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace ui {

struct Settings {
    bool sfx = true;
    bool notification = true;
    std::string language = "zh";     // "zh", "zh_tw" or "en"
    int32_t llkStage = 0;            // 0..34
    std::string llkStyle = "mahjong";  // "mahjong", "text" or "poker"
    int32_t match3High = 0;
    bool agreeNet = false;
    bool netAsked = false;
    std::string did;                 // 32 lowercase hex digits or empty
    std::string uid;                 // [A-Za-z0-9_-]{1,64} or empty
    int64_t uidAt = 0;
    int32_t hbSeq = 0;               // 0..1000000000
    int64_t hbLastTs = 0;
    int64_t hbTryTs = 0;
    int32_t hbFail = 0;              // 0..64
    std::string notice;              // no control characters except line feeds

    // Writes the record to settings.json in the data directory (through a
    // temporary file and a rename). True when the file was written.
    bool save() const;
    // Same, to an explicit path.
    bool saveTo(const std::string& path) const;

    bool operator==(const Settings&) const = default;
};

// The process-wide record; holds the defaults until loadSettings() runs.
Settings& settings();
// The lock that guards the process-wide record.
std::mutex& settingsMutex();
// Applies `change` to the process-wide record and saves it, under the lock.
// True when the file was written.
bool changeSettings(const std::function<void(Settings&)>& change);

// Resets the process-wide record to the defaults, reads settings.json and
// returns a copy of the result. A missing file gives defaults. The file is
// read member by member, so a damaged file (cut off, a stray byte, a comma
// too many, a key written twice, over 1 MiB, wrapped in one more bracket)
// still gives every member that can be read (of a key written twice, the
// first value); such a file is kept as "settings.json.bad" (or the next free
// copy name, core::keepAsBad) once the next save has written its replacement
// (a save that fails leaves it where it is).
Settings loadSettings();
// Same, from an explicit path.
Settings loadSettingsFrom(const std::string& path);

// The path of settings.json, computed anew on each call.
std::string settingsPath();

// The JSON text that save() writes for a record: one member per line in field
// order, indent 2, line feeds only, ending with a line feed.
std::string settingsJson(const Settings& s);
// Parses a settings text into `out`, starting from defaults; fields missing,
// unreadable or out of their accepted set keep the default (counters are
// clamped).
Settings parseSettings(const std::string& text);
// Whether the file at `path` must be kept aside rather than overwritten: it
// exists but could not be read (`text` null), was larger than the limit
// (`whole` false), or is not one JSON object naming each key once.
bool settingsFileDamaged(const std::string& path, const std::string* text, bool whole);

// Checks applied to the texts the update service supplies.
bool isValidUid(const std::string& uid);
bool isValidDeviceId(const std::string& did);
// Removes C0 control characters other than the line feed, and DEL.
std::string stripControlChars(const std::string& text);

// Member readers over a settings text, as loading reads it (members of the
// outermost object, first occurrence, damage elsewhere ignored): each leaves
// `value` untouched when the key is absent or its value has another type
// (int64: non-negative integers only, saturated).
bool readJsonBool(const std::string& text, const char* key, bool& value);
bool readJsonString(const std::string& text, const char* key, std::string& value);
bool readJsonInt64(const std::string& text, const char* key, int64_t& value);

}  // namespace ui
