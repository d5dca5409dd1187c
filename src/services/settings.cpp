#include "services/settings.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/durable_write.h"
#include "data/fd_read.h"
#include "data/paths.h"
#include "data/text_chars.h"

namespace ui {
namespace {

using Json = nlohmann::json;

// A settings file is a few hundred bytes; anything far larger is not ours.
constexpr uint64_t kSettingsMaxBytes = 1u << 20;

// One member value as it stands in the text, found by the tolerant scan.
struct RawValue {
    enum Kind { kString, kNumber, kTrue, kFalse, kOther } kind = kOther;
    std::string text;  // strings decoded; numbers as written
};
using Members = std::map<std::string, RawValue>;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readHex4(const std::string& t, size_t at, uint32_t& v) {
    if (at + 4 > t.size()) return false;
    v = 0;
    for (size_t k = 0; k < 4; ++k) {
        const int d = hexValue(t[at + k]);
        if (d < 0) return false;
        v = v * 16 + uint32_t(d);
    }
    return true;
}

// A JSON string starting at the quote at `i`; `i` ends after it. False for a
// string that is cut off by the end of the text or of the line (the writer
// escapes line feeds, so a raw one means damage); `i` then stands there.
bool scanString(const std::string& t, size_t& i, std::string& out) {
    out.clear();
    for (++i; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '"') {
            ++i;
            return true;
        }
        if (c == '\n') return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= t.size()) return false;
        switch (t[i]) {
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint32_t cp = 0;
                if (!readHex4(t, i + 1, cp)) {
                    out += 'u';  // a broken escape costs only itself
                    break;
                }
                i += 4;
                uint32_t low = 0;
                if (cp >= 0xD800 && cp <= 0xDBFF && i + 2 < t.size() && t[i + 1] == '\\' && t[i + 2] == 'u' &&
                    readHex4(t, i + 3, low) && low >= 0xDC00 && low <= 0xDFFF) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
                core::appendUtf8(out, cp);
                break;
            }
            default: out += t[i]; break;  // \" \\ \/ and anything else as itself
        }
    }
    return false;
}

// Reads the members of the outermost object one by one, so that damage costs
// only the members it touches: a cut-off end, a stray byte, a missing or extra
// comma, a lost brace. Keys inside nested values and inside strings are not
// members, but they fill the keys the outermost object lacks: a file wrapped
// in one more bracket or brace (`[{...}]`), or a member moved into a nested
// object, still gives what a scan for each key anywhere in the text would.
// The first occurrence of a key wins, the outermost object's first.
Members scanMembers(const std::string& t) {
    Members members, nested;
    int depth = 0;
    size_t i = 0;
    std::string key, value;
    while (i < t.size()) {
        const char c = t[i];
        if (c == '{' || c == '[') {
            ++depth;
            ++i;
        } else if (c == '}' || c == ']') {
            if (depth > 0) --depth;
            ++i;
        } else if (c != '"') {
            ++i;
        } else if (!scanString(t, i, key)) {
            // A broken string: carry on with the next line.
        } else {
            size_t j = i;
            while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
            // Not followed by a colon: a value, not a key.
            if (j >= t.size() || t[j] != ':') continue;
            ++j;
            while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
            i = j;
            RawValue v;
            if (j < t.size() && t[j] == '"') {
                if (!scanString(t, i, value)) continue;
                v.kind = RawValue::kString;
                v.text = value;
            } else if (t.compare(j, 4, "true") == 0) {
                v.kind = RawValue::kTrue;
                i = j + 4;
            } else if (t.compare(j, 5, "false") == 0) {
                v.kind = RawValue::kFalse;
                i = j + 5;
            } else {
                while (i < t.size() && (t[i] == '-' || t[i] == '+' || t[i] == '.' || t[i] == 'e' || t[i] == 'E' ||
                                        (t[i] >= '0' && t[i] <= '9')))
                    ++i;
                if (i > j) {
                    v.kind = RawValue::kNumber;
                    v.text = t.substr(j, i - j);
                }
            }
            // Depth 0 still counts as the outermost object, so a lost opening
            // brace costs nothing.
            (depth > 1 ? nested : members).emplace(key, std::move(v));
        }
    }
    members.merge(nested);  // a key the outermost object holds stays its own
    return members;
}

// A non-negative integer member (saturated to the int64 range), or false
// when absent, negative, fractional or of another kind.
bool memberInt(const Members& m, const char* key, int64_t& out) {
    const auto it = m.find(key);
    if (it == m.end() || it->second.kind != RawValue::kNumber) return false;
    const std::string& n = it->second.text;
    if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos) return false;
    int64_t v = 0;
    for (char c : n) {
        const int64_t d = c - '0';
        v = v > (std::numeric_limits<int64_t>::max() - d) / 10 ? std::numeric_limits<int64_t>::max() : v * 10 + d;
    }
    out = v;
    return true;
}

bool memberString(const Members& m, const char* key, std::string& out) {
    const auto it = m.find(key);
    if (it == m.end() || it->second.kind != RawValue::kString) return false;
    out = it->second.text;
    return true;
}

// A value of another type ("yes", 1) keeps the default, as for the other keys.
bool memberBool(const Members& m, const char* key, bool& out) {
    const auto it = m.find(key);
    if (it == m.end() || (it->second.kind != RawValue::kTrue && it->second.kind != RawValue::kFalse)) return false;
    out = it->second.kind == RawValue::kTrue;
    return true;
}

int32_t clamp32(int64_t v, int64_t lo, int64_t hi) {
    return static_cast<int32_t>(std::clamp(v, lo, hi));
}

// The path whose file was damaged when it was loaded; it is set aside before
// the first save replaces it. Only the UI thread loads, and saves hold the
// settings lock.
std::string& damagedPath() {
    static std::string path;
    return path;
}

}  // namespace

bool isValidUid(const std::string& uid) {
    if (uid.empty() || uid.size() > 64) return false;
    return std::all_of(uid.begin(), uid.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

bool isValidDeviceId(const std::string& did) {
    if (did.size() != 32) return false;
    return std::all_of(did.begin(), did.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string stripControlChars(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\n') || u == 0x7F) continue;
        out.push_back(c);
    }
    return out;
}

Settings& settings() {
    static Settings s;
    return s;
}

std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}

bool changeSettings(const std::function<void(Settings&)>& change) {
    std::lock_guard<std::mutex> lock(settingsMutex());
    change(settings());
    return settings().save();
}

std::string settingsPath() { return core::joinPath(core::dataDir(), "settings.json"); }

Settings parseSettings(const std::string& text) {
    Settings s;
    const Members j = scanMembers(text);

    memberBool(j, "sfx", s.sfx);
    memberBool(j, "notification", s.notification);
    memberBool(j, "agreeNet", s.agreeNet);
    memberBool(j, "netAsked", s.netAsked);
    memberString(j, "did", s.did);
    memberString(j, "uid", s.uid);
    memberString(j, "notice", s.notice);
    memberInt(j, "uidAt", s.uidAt);
    memberInt(j, "hbLastTs", s.hbLastTs);
    memberInt(j, "hbTryTs", s.hbTryTs);

    std::string str;
    if (memberString(j, "language", str) && (str == "zh" || str == "zh_tw" || str == "en")) s.language = str;
    if (memberString(j, "llkStyle", str) && (str == "mahjong" || str == "text" || str == "poker"))
        s.llkStyle = str;

    int64_t n = 0;
    if (memberInt(j, "llkStage", n)) s.llkStage = clamp32(n, 0, 34);
    if (memberInt(j, "match3High", n)) s.match3High = clamp32(n, 0, std::numeric_limits<int32_t>::max());
    n = 0;
    memberInt(j, "hbSeq", n);
    s.hbSeq = clamp32(n, 0, 1000000000);
    n = 0;
    memberInt(j, "hbFail", n);
    s.hbFail = clamp32(n, 0, 64);

    if (!isValidDeviceId(s.did)) s.did.clear();
    // Texts from the update service: keep only a well-formed id and no
    // control characters in the notice.
    if (!isValidUid(s.uid)) s.uid.clear();
    s.notice = stripControlChars(s.notice);
    return s;
}

std::string settingsJson(const Settings& s) {
    nlohmann::ordered_json j;
    j["sfx"] = s.sfx;
    j["notification"] = s.notification;
    j["language"] = s.language;
    j["llkStage"] = s.llkStage;
    j["llkStyle"] = s.llkStyle;
    j["match3High"] = s.match3High;
    j["agreeNet"] = s.agreeNet;
    j["netAsked"] = s.netAsked;
    j["did"] = isValidDeviceId(s.did) ? s.did : std::string();
    j["uid"] = isValidUid(s.uid) ? s.uid : std::string();
    j["uidAt"] = s.uidAt;
    j["hbSeq"] = s.hbSeq;
    j["hbLastTs"] = s.hbLastTs;
    j["hbTryTs"] = s.hbTryTs;
    j["hbFail"] = s.hbFail;
    j["notice"] = stripControlChars(s.notice);
    // Invalid UTF-8 is replaced rather than aborting the save.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool Settings::saveTo(const std::string& path) const {
    if (!damagedPath().empty() && damagedPath() == path) {
        // The new file first; the damaged one is kept as ".bad" only once the
        // new one is safely written, and never overwritten unread.
        if (!core::replaceKeepingOld(path, settingsJson(*this))) return false;
        damagedPath().clear();
        return true;
    }
    return core::writeFileDurably(path, settingsJson(*this));
}

bool Settings::save() const { return saveTo(settingsPath()); }

Settings loadSettingsFrom(const std::string& path) {
    Settings& s = settings();
    s = Settings();
    if (damagedPath() == path) damagedPath().clear();
    // A directory or device in the file's place reads as no file: defaults.
    std::string text;
    bool whole = false;
    if (!core::readRegularFileHead(path, text, kSettingsMaxBytes, whole)) {
        if (settingsFileDamaged(path, nullptr, false)) damagedPath() = path;
        return s;
    }
    s = parseSettings(text);
    if (settingsFileDamaged(path, &text, whole)) damagedPath() = path;
    return s;
}

Settings loadSettings() { return loadSettingsFrom(settingsPath()); }

bool settingsFileDamaged(const std::string& path, const std::string* text, bool whole) {
    if (!text) {
        // Unreadable: damaged when something regular-looking is there at all.
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
    }
    if (!whole) return true;
    if (text->empty()) return false;  // nothing to keep
    // The writer's form is one flat object naming each key once; anything
    // else is damage (of a key written twice, loading kept the first value).
    core::JsonLimits limits{kSettingsMaxBytes, 1};
    limits.uniqueKeys = true;
    Json j;
    return !core::parseBoundedJson(*text, limits, "settings.json", j, nullptr) || !j.is_object();
}

bool readJsonBool(const std::string& text, const char* key, bool& value) {
    return key && memberBool(scanMembers(text), key, value);
}

bool readJsonString(const std::string& text, const char* key, std::string& value) {
    return key && memberString(scanMembers(text), key, value);
}

bool readJsonInt64(const std::string& text, const char* key, int64_t& value) {
    return key && memberInt(scanMembers(text), key, value);
}

}  // namespace ui
