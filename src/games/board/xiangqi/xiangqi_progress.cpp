#include "games/board/xiangqi/xiangqi_progress.h"

#include <filesystem>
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

}  // namespace

LabProgress::LabProgress(std::string path) : path_(std::move(path)) {}

void LabProgress::load() {
    if (loaded_) return;
    loaded_ = true;
    std::string text;
    if (!core::readRegularFile(path_, text, kMaxBytes)) {
        damaged_ = pathExists(path_);
        return;
    }
    nlohmann::json doc;
    // The file is an object holding an array of texts: deeper is not ours.
    if (!core::parseBoundedJson(text, core::JsonLimits{kMaxBytes, 4}, "xiangqi_lab.json", doc, nullptr)) {
        damaged_ = true;
        return;
    }
    if (!doc.is_object()) return;
    const auto it = doc.find("done");
    if (it == doc.end() || !it->is_array()) return;
    for (const nlohmann::json& id : *it)
        if (id.is_string()) done_.insert(id.get<std::string>());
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
    if (damaged_) {
        // Keep the damaged file aside once before it is replaced.
        if (!core::setAsideDamaged(path_)) return false;
        damaged_ = false;
    }
    return core::writeFileDurably(path_, labProgressText(done_));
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
