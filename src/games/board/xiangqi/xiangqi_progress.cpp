#include "games/board/xiangqi/xiangqi_progress.h"

#include <filesystem>
#include <string_view>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "data/bounded_json.h"
#include "data/durable_write.h"
#include "data/fd_read.h"
#include "data/paths.h"

namespace xiangqi {
namespace {

// A progress file holds a few thousand ids at most; anything far larger is not ours.
constexpr std::uint64_t kMaxBytes = 16u << 20;

bool pathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && !ec;
}

// The ids the game writes: 16 lower-case hexadecimal digits.
bool isIdText(std::string_view text) {
    return text.size() == 16 &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Every id written as a JSON string anywhere in a damaged text: the damage
// (a comma too many, a lost bracket, a misspelt key, another root) costs no
// id that can still be read.
void recoverIds(const std::string& text, std::set<std::string>& out) {
    for (std::size_t i = 0; i + 17 < text.size(); ++i) {
        if (text[i] != '"' || text[i + 17] != '"') continue;
        const std::string_view id(text.data() + i + 1, 16);
        if (!isIdText(id)) continue;
        out.emplace(id);
        i += 17;
    }
}

}  // namespace

LabProgress::LabProgress(std::string path) : path_(std::move(path)) {}

void LabProgress::load() {
    if (loaded_) return;
    loaded_ = true;
    std::string text;
    bool whole = false;
    if (!core::readRegularFileHead(path_, text, kMaxBytes, whole)) {
        damaged_ = pathExists(path_);
        return;
    }
    nlohmann::json doc;
    // The file is an object holding an array of texts: deeper is not ours.
    // A key written twice is damage too: the parser would keep only the
    // last "done", and the ids of the others would be lost to the next save.
    core::JsonLimits limits{kMaxBytes, 4};
    limits.uniqueKeys = true;
    if (whole && core::parseBoundedJson(text, limits, "xiangqi_lab.json", doc, nullptr) && doc.is_object()) {
        const auto it = doc.find("done");
        if (it != doc.end() && it->is_array()) {
            for (const nlohmann::json& id : *it)
                if (id.is_string()) done_.insert(id.get<std::string>());
            return;
        }
    }
    // Not the file the game writes: keep every id it still holds, and keep
    // the file itself when it is replaced.
    damaged_ = true;
    recoverIds(text, done_);
}

bool LabProgress::isDone(const std::string& id) {
    load();
    return done_.count(id) != 0;
}

void LabProgress::markDone(const std::string& id) {
    load();
    if (id.empty() || !done_.insert(id).second) return;
    save();
}

void LabProgress::prune(const std::vector<std::string>& existing) {
    load();
    const std::unordered_set<std::string> keep(existing.begin(), existing.end());
    bool removed = false;
    for (auto it = done_.begin(); it != done_.end();) {
        if (keep.count(*it)) {
            ++it;
        } else {
            it = done_.erase(it);
            removed = true;
        }
    }
    if (removed) save();
}

bool LabProgress::save() {
    const std::string text = labProgressText(done_);
    if (!damaged_) return core::writeFileDurably(path_, text);
    // A damaged file is kept aside once, and only when its replacement is
    // safely written: a save that fails leaves it in place, ids and all.
    if (!core::replaceKeepingOld(path_, text)) return false;
    damaged_ = false;
    return true;
}

std::string labProgressText(const std::set<std::string>& done) {
    nlohmann::json doc;  // keys in sorted order: "done" before "version"
    doc["version"] = 1;
    doc["done"] = nlohmann::json::array();
    for (const std::string& id : done) doc["done"].push_back(id);
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

namespace {

LabProgress& labStore() {
    static LabProgress store(labProgressPath());
    return store;
}

}  // namespace

std::string labProgressPath() { return core::joinPath(core::dataDir(), "xiangqi_lab.json"); }

void labLoadProgress() { labStore().load(); }
bool labIsDone(const std::string& id) { return labStore().isDone(id); }
void labMarkDone(const std::string& id) { labStore().markDone(id); }
void labPruneProgress(const std::vector<std::string>& existingIds) { labStore().prune(existingIds); }
void labSaveProgress() { labStore().save(); }

}  // namespace xiangqi
