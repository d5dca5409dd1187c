#include "data/save_slot.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/bounded_json.h"
#include "data/durable_write.h"
#include "data/fd_read.h"
#include "data/paths.h"
#include "data/text_chars.h"

namespace core {
namespace {

using nlohmann::json;

constexpr const char* kMissingSlot = "save_rules.json slot.file is missing";
// A save holds the session a few levels deep; far deeper is no save.
constexpr int kSaveMaxDepth = 32;

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

const json* member(const json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

const json* member(const json& obj, const char* outer, const char* inner) {
    const json* o = member(obj, outer);
    return o ? member(*o, inner) : nullptr;
}

// A JSON integer (signed or unsigned) that fits a signed 64-bit value.
bool asInt64(const json* v, int64_t& out) {
    if (!v || !v->is_number_integer()) return false;
    if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return false;
        out = int64_t(u);
        return true;
    }
    out = v->get<int64_t>();
    return true;
}

bool asInt32(const json* v, int32_t& out) {
    int64_t x = 0;
    if (!asInt64(v, x) || x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max())
        return false;
    out = int32_t(x);
    return true;
}

// No directory part and no way out of the data directory.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos || name == ".") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::string systemText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Writes the whole text to `path` and forces it to disk before closing.
// 0 on success, 1 when the file cannot be opened, 2 when writing fails.
int writeDurably(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return 1;
    size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += size_t(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    return ok ? 0 : 2;
}

// Makes a finished rename durable; a failure here loses nothing already written.
void syncParentDir(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::symlink_status(path, ec));
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec) && !ec;
}

bool readValidated(const std::string& path, const json& rules, json& doc, std::string* error) {
    std::string text;
    return readSaveFile(path, saveMaxBytes(rules), text, error) && parseSaveText(text, "save", doc, error) &&
           validateSaveDocument(doc, rules, error);
}

// A file at the slot that a load would refuse (cut off, another version, too
// large...): what it holds is kept aside before a new save replaces it. An
// empty file holds nothing to keep; a directory is no file to replace.
bool slotDamaged(const std::string& path, const json& rules) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return false;
    json doc;
    return !readValidated(path, rules, doc, nullptr);
}

}  // namespace

std::string saveSlotFile(const json& rules) {
    const json* f = member(rules, "slot", "file");
    return f && f->is_string() ? f->get<std::string>() : std::string();
}

int64_t saveMaxBytes(const json& rules) {
    const json* v = member(rules, "limits", "maxBytes");
    if (v && v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    int64_t n = 0;
    return asInt64(v, n) && n > 0 ? n : 0;
}

bool saveWriteAtomic(const json& rules) {
    const json* v = member(rules, "write", "atomic");
    return v && v->is_boolean() ? v->get<bool>() : true;
}

std::string saveTempSuffix(const json& rules) {
    const json* v = member(rules, "write", "tempSuffix");
    // An empty suffix would make the temporary file the slot file itself.
    if (v && v->is_string() && !v->get_ref<const std::string&>().empty()) return v->get<std::string>();
    return ".tmp";
}

std::string saveFilePath(const std::string& dataDir, const json& rules) {
    const std::string file = saveSlotFile(rules);
    if (!isPlainFileName(file)) return {};
    return joinPath(dataDir, file);
}

bool readSaveFile(const std::string& path, int64_t limit, std::string& out, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, "cannot open " + path);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        setError(error, "cannot open " + path);
        return false;
    }
    auto tooLarge = [&](uint64_t len) {
        setError(error, "save file exceeds maxBytes (" + std::to_string(len) + " > " + std::to_string(limit) + ")");
    };
    if (limit > 0 && st.st_size > limit) {
        ::close(fd);
        tooLarge(uint64_t(st.st_size));
        return false;
    }
    std::string text;
    const bool ok = readFdAll(fd, text, limit > 0 ? uint64_t(limit) : 0, st.st_size > 0 ? uint64_t(st.st_size) : 0);
    ::close(fd);
    if (!ok) {
        setError(error, "cannot open " + path);
        return false;
    }
    if (limit > 0 && text.size() > uint64_t(limit)) {
        tooLarge(std::max<uint64_t>(text.size(), uint64_t(st.st_size)));
        return false;
    }
    if (text.empty()) {
        setError(error, "save file is empty");
        return false;
    }
    out.swap(text);
    return true;
}

bool parseSaveText(const std::string& text, const std::string& label, json& out, std::string* error) {
    // The size was checked by the reader; a session is a few levels deep.
    // The writer names each key once: of a key written twice the library
    // would keep the last value without a word, so such a text is refused.
    json doc;
    DataFault fault;
    JsonLimits limits{text.size(), kSaveMaxDepth};
    limits.uniqueKeys = true;
    if (!parseBoundedJson(text, limits, label, doc, &fault)) {
        if (fault.kind == DataFault::Kind::kTooDeep)
            setError(error, label + " is nested deeper than " + std::to_string(kSaveMaxDepth) + " levels");
        else if (fault.kind == DataFault::Kind::kInvalid)
            setError(error, label + " is not valid JSON (duplicate key \"" + utf8Prefix(fault.field, 64) + "\")");
        else
            setError(error, label + " is not valid JSON");
        return false;
    }
    if (!doc.is_object()) {
        setError(error, label + " must be a JSON object");
        return false;
    }
    out = std::move(doc);
    return true;
}

bool requireJsonKeys(const json& value, const std::vector<std::string>& keys, const std::string& prefix,
                     std::string* error) {
    for (const auto& key : keys) {
        if (!value.is_object() || !value.contains(key)) {
            setError(error, prefix + "." + key + " missing");
            return false;
        }
    }
    return true;
}

bool validateSaveDocument(const json& doc, const json& rules, std::string* error) {
    if (!requireJsonKeys(doc, {"magic", "version", "savedAt", "ui", "session"}, "save", error)) return false;
    const json* magic = member(rules, "magic");
    if (!magic || !magic->is_string() || magic->get_ref<const std::string&>().empty()) {
        setError(error, "save_rules.json magic is missing");
        return false;
    }
    const std::string& expected = magic->get_ref<const std::string&>();
    const json& saveMagic = doc["magic"];
    if (!saveMagic.is_string() || saveMagic.get_ref<const std::string&>() != expected) {
        setError(error, "save magic mismatch (expected '" + expected + "')");
        return false;
    }
    int32_t supported = 0;
    if (!asInt32(member(rules, "version"), supported) || supported <= 0) {
        setError(error, "save_rules.json version is missing");
        return false;
    }
    const json& version = doc["version"];
    if (!version.is_number_integer()) {
        setError(error, "save version must be an integer");
        return false;
    }
    int64_t found = 0;
    if (!asInt64(&version, found) || found != supported) {
        setError(error, "save version " + version.dump() + " != supported " + std::to_string(supported) +
                            " (no silent migration)");
        return false;
    }
    int64_t savedAt = 0;
    if (!asInt64(&doc["savedAt"], savedAt)) {
        setError(error, "save.savedAt must be an integer");
        return false;
    }
    if (!doc["ui"].is_object()) {
        setError(error, "save.ui must be an object");
        return false;
    }
    if (!doc["session"].is_object()) {
        setError(error, "save.session must be an object");
        return false;
    }
    return true;
}

bool writeSave(const std::string& dataDir, const json& rules, const json& ui, const json& session, int64_t savedAt,
               std::string* error) {
    const std::string path = saveFilePath(dataDir, rules);
    if (path.empty()) {
        setError(error, kMissingSlot);
        return false;
    }
    if (!ui.is_object()) {
        setError(error, "ui state must be a JSON object");
        return false;
    }
    if (!session.is_object()) {
        setError(error, "session state must be a JSON object");
        return false;
    }
    json doc = json::object();
    const json* magic = member(rules, "magic");
    const json* version = member(rules, "version");
    doc["magic"] = magic ? *magic : json();
    doc["version"] = version ? *version : json();
    doc["savedAt"] = savedAt;
    doc["ui"] = ui;
    doc["session"] = session;
    std::string text;
    try {
        text = doc.dump(2) + "\n";
    } catch (const json::exception& e) {
        // Text that is not valid UTF-8 cannot be written as JSON.
        setError(error, std::string("save state cannot be written as JSON: ") + e.what());
        return false;
    }
    const int64_t maxBytes = saveMaxBytes(rules);
    if (maxBytes > 0 && text.size() > uint64_t(maxBytes)) {
        setError(error, "save payload exceeds maxBytes (" + std::to_string(text.size()) + " > " +
                            std::to_string(maxBytes) + ")");
        return false;
    }
    // A damaged slot goes through the temporary file whatever the write
    // mode, so it is never cut short before it is kept aside.
    const bool damaged = slotDamaged(path, rules);
    const bool atomic = saveWriteAtomic(rules) || damaged;
    const std::string target = atomic ? path + saveTempSuffix(rules) : path;
    // A temporary file named like a kept copy would write over that copy.
    for (int n = 0; atomic && n < kMaxBadCopies; ++n) {
        if (target == badCopyName(path, n) && (damaged || pathExists(target))) {
            setError(error, "cannot keep " + path + " as " + target + ": it is the temporary file");
            return false;
        }
    }
    switch (writeDurably(target, text)) {
        case 1:
            setError(error, "cannot write " + target);
            return false;
        case 2:
            // A half-written temporary file (a full disk) is of no use; the
            // old save is untouched. A direct write keeps what it wrote.
            if (atomic) ::unlink(target.c_str());
            setError(error, "write failed: " + target);
            return false;
        default:
            break;
    }
    if (!atomic) return true;

    std::string back;
    std::string readError;
    if (!readSaveFile(target, maxBytes, back, &readError)) {
        ::unlink(target.c_str());
        setError(error, "verify: " + readError);
        return false;
    }
    if (back != text) {
        ::unlink(target.c_str());
        setError(error, "verify: temp file read-back mismatch");
        return false;
    }
    // Only once the new save is safely written: a save that fails leaves the
    // damaged slot where it is.
    if (damaged && !keepAsBad(path)) {
        ::unlink(target.c_str());
        setError(error, "cannot keep a copy of " + path);
        return false;
    }
    if (::rename(target.c_str(), path.c_str()) != 0) {
        // Some platforms refuse to rename over an existing file: remove the old
        // slot file (never a directory) and try once more.
        if (!isDirectory(path)) ::unlink(path.c_str());
        if (::rename(target.c_str(), path.c_str()) != 0) {
            const int err = errno;
            std::string msg = "cannot replace " + path + ": " + systemText(err);
            if (pathExists(path)) {
                ::unlink(target.c_str());
            } else {
                // The old save is gone: keep the new one rather than lose both.
                msg += " (new save kept in " + target + ")";
            }
            setError(error, std::move(msg));
            return false;
        }
    }
    syncParentDir(path);
    return true;
}

bool loadSave(const std::string& dataDir, const json& rules, LoadedSave& out, std::string* error) {
    const std::string path = saveFilePath(dataDir, rules);
    if (path.empty()) {
        setError(error, kMissingSlot);
        return false;
    }
    if (!pathExists(path)) {
        setError(error, "no save file at " + path);
        return false;
    }
    json doc;
    if (!readValidated(path, rules, doc, error)) return false;
    int32_t version = 0;
    asInt32(&doc["version"], version);  // validated: equals the supported version
    int64_t savedAt = 0;
    asInt64(&doc["savedAt"], savedAt);
    out.version = version;
    out.savedAt = savedAt;
    out.ui = std::move(doc["ui"]);
    out.session = std::move(doc["session"]);
    return true;
}

SaveSummary readSaveSummary(const std::string& dataDir, const json& rules) {
    SaveSummary s;
    const std::string path = saveFilePath(dataDir, rules);
    if (path.empty()) {
        s.error = kMissingSlot;
        return s;
    }
    if (!pathExists(path)) return s;
    s.exists = true;
    json doc;
    if (!readValidated(path, rules, doc, &s.error)) return s;
    const json& session = doc["session"];
    if (!requireJsonKeys(session,
                         {"generation", "step", "age", "familyName", "givenName", "title", "eraName", "dead",
                          "emperor"},
                         "save.session", &s.error))
        return s;
    const json& emperor = session["emperor"];
    if (!requireJsonKeys(emperor, {"reignYears"}, "save.session.emperor", &s.error)) return s;

    // Keys of the wrong type make the summary fail, never the program.
    SaveSummary f;
    auto intField = [&](const json& obj, const char* key, const char* prefix, int32_t& v) {
        if (asInt32(&obj[key], v)) return true;
        s.error = std::string(prefix) + "." + key + " must be an integer";
        return false;
    };
    auto textField = [&](const char* key, std::string& v) {
        if (session[key].is_string()) {
            v = session[key].get<std::string>();
            return true;
        }
        s.error = std::string("save.session.") + key + " must be a string";
        return false;
    };
    std::string family, given;
    if (!intField(session, "generation", "save.session", f.generation) ||
        !intField(session, "step", "save.session", f.step) || !intField(session, "age", "save.session", f.age) ||
        !textField("familyName", family) || !textField("givenName", given) || !textField("title", f.title) ||
        !textField("eraName", f.eraName))
        return s;
    if (!session["dead"].is_boolean()) {
        s.error = "save.session.dead must be a boolean";
        return s;
    }
    if (!intField(emperor, "reignYears", "save.session.emperor", f.reignYears)) return s;
    s.ok = true;
    asInt32(&doc["version"], s.version);
    asInt64(&doc["savedAt"], s.savedAt);
    s.generation = f.generation;
    s.step = f.step;
    s.age = f.age;
    s.dead = session["dead"].get<bool>();
    s.name = family + given;
    s.title = std::move(f.title);
    s.eraName = std::move(f.eraName);
    s.reignYears = f.reignYears;
    return s;
}

bool deleteSave(const std::string& dataDir, const json& rules, std::string* error) {
    const std::string path = saveFilePath(dataDir, rules);
    if (path.empty()) {
        setError(error, kMissingSlot);
        return false;
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        const int err = errno;
        setError(error, "cannot remove " + path + ": " + systemText(err));
        return false;
    }
    return true;
}

}  // namespace core
