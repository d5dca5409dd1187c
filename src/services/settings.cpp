#include "services/settings.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/durable_write.h"
#include "data/fd_read.h"
#include "data/paths.h"

namespace ui {
namespace {

// A settings file is a few hundred bytes; anything far larger is not ours.
constexpr uint64_t kSettingsMaxBytes = 1u << 20;

using Json = nlohmann::json;

// A non-negative integer member, or false when absent or of another kind.
bool memberInt(const Json& obj, const char* key, int64_t& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (it->is_number_unsigned()) {
        uint64_t v = it->get<uint64_t>();
        out = v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                  ? std::numeric_limits<int64_t>::max()
                  : static_cast<int64_t>(v);
        return true;
    }
    if (it->is_number_integer()) {
        int64_t v = it->get<int64_t>();
        if (v < 0) return false;
        out = v;
        return true;
    }
    return false;
}

bool memberString(const Json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool memberBool(const Json& obj, const char* key, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    out = it->is_boolean() && it->get<bool>();
    return true;
}

int32_t clamp32(int64_t v, int64_t lo, int64_t hi) {
    return static_cast<int32_t>(std::clamp(v, lo, hi));
}

Json parseObject(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Json();
    return j;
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
    Json j = parseObject(text);
    if (!j.is_object()) return s;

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

bool Settings::saveTo(const std::string& path) const { return core::writeFileDurably(path, settingsJson(*this)); }

bool Settings::save() const { return saveTo(settingsPath()); }

Settings loadSettingsFrom(const std::string& path) {
    Settings& s = settings();
    s = Settings();
    // A directory or device in the file's place reads as no file: defaults.
    std::string text;
    if (!core::readRegularFile(path, text, kSettingsMaxBytes)) return s;
    s = parseSettings(text);
    return s;
}

Settings loadSettings() { return loadSettingsFrom(settingsPath()); }

bool readJsonBool(const std::string& text, const char* key, bool& value) {
    return key && memberBool(parseObject(text), key, value);
}

bool readJsonString(const std::string& text, const char* key, std::string& value) {
    return key && memberString(parseObject(text), key, value);
}

bool readJsonInt64(const std::string& text, const char* key, int64_t& value) {
    return key && memberInt(parseObject(text), key, value);
}

}  // namespace ui
