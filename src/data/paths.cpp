/*
 * Resolves the data and asset directories by probing the file system for marker files. Both
 * lookups run through searchDir, which tries an environment variable first, then candidate paths
 * joined to each entry of baseDirs. That list depends on g_baseDir, so setBaseDir has to run
 * before the first lookup for the stored directory to count.
 */
#include "data/paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "data/text_chars.h"

namespace core {
namespace {

// Written once during start-up, before other threads exist; read-only after.
std::string g_baseDir;

// Order is priority: the first candidate that passes the marker test wins, so nearer folders come
// first.
constexpr const char* kDataCandidates[] = {"data", "../data", "../../data", "../../../data", "../../../../data"};
constexpr const char* kAssetCandidates[] = {".", "..", "../..", "../../..", "../../../..", "../../../../.."};

// An ORINVALE_DATA folder without the data marker is passed over, which a
// player whose settings then land elsewhere cannot see: said once for each
// such folder. A path whose status cannot be read is passed over silently.
void sayDataOverridePassedOver(const char* dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    static std::mutex mutex;
    static std::set<std::string> said;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Only the set needs the lock; a repeated folder fails the insert and returns before
        // printing.
        if (!said.insert(dir).second) return;
    }
    std::fprintf(stderr, "[data] ORINVALE_DATA %s holds no app.json or ovdata.pkg: passed over for the search\n",
                 clipForLog(dir).c_str());
}

template <class Marker, size_t N>
std::string searchDir(const char* envName, const char* const (&candidates)[N], Marker marker,
                      const char* fallback, void (*passedOver)(const char*) = nullptr) {
    const char* env = std::getenv(envName);
    // A variable set to an empty text counts as unset. Its value is tested as given, not joined to
    // a base directory, so a relative one depends on the working directory.
    if (env && *env) {
        if (marker(env)) return env;
        if (passedOver) passedOver(env);
    }
    // All candidates of one base are tried before the next base: with "/opt/game/" and ".",
    // "/opt/game/../data" beats "./data".
    for (const auto& base : baseDirs())
        for (const char* c : candidates) {
            std::string p = joinPath(base, c);
            if (marker(p)) return p;
        }
    // The fallback is returned untested, so callers may receive a directory without the marker.
    return fallback;
}

}  // namespace

void setBaseDir(const std::string& dir) { g_baseDir = dir; }

std::string executableDir() {
    // Linux names the running program's file through /proc/self/exe.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path().string();
}

std::vector<std::string> baseDirs() {
    std::vector<std::string> out;
    if (!g_baseDir.empty()) {
        out.push_back(g_baseDir);
    } else if (std::string e = executableDir(); !e.empty()) {
        out.push_back(e);
    }
    out.push_back(".");
    return out;
}

std::string joinPath(const std::string& a, const std::string& b) {
    // Without this case an empty `a` would turn "app.json" into "/app.json", a path at the root.
    if (a.empty()) return b;
    const char last = a.back();
    if (last == '/' || last == '\\') return a + b;
    return a + "/" + b;
}

bool hasAppJson(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(joinPath(dir, "app.json"), ec);
}

bool hasDataMarker(const std::string& dir) {
    std::error_code ec;
    return hasAppJson(dir) || std::filesystem::is_regular_file(joinPath(dir, "ovdata.pkg"), ec);
}

bool hasImgDir(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(joinPath(dir, "img"), ec);
}

std::string findDataDir() {
    return searchDir("ORINVALE_DATA", kDataCandidates, hasDataMarker, "data", sayDataOverridePassedOver);
}

std::string dataDir() { return findDataDir(); }

std::string assetsDir() { return searchDir("ORINVALE_ASSETS", kAssetCandidates, hasImgDir, "."); }

}  // namespace core
