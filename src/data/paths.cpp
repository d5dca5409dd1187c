#include "data/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace core {
namespace {

// Written once during start-up, before other threads exist; read-only after.
std::string g_baseDir;

constexpr const char* kDataCandidates[] = {"data", "../data", "../../data", "../../../data", "../../../../data"};
constexpr const char* kAssetCandidates[] = {".", "..", "../..", "../../..", "../../../..", "../../../../.."};

template <class Marker, size_t N>
std::string searchDir(const char* envName, const char* const (&candidates)[N], Marker marker,
                      const char* fallback) {
    const char* env = std::getenv(envName);
    if (env && *env && marker(env)) return env;
    for (const auto& base : baseDirs())
        for (const char* c : candidates) {
            std::string p = joinPath(base, c);
            if (marker(p)) return p;
        }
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

std::string findDataDir() { return searchDir("ORINVALE_DATA", kDataCandidates, hasDataMarker, "data"); }

std::string dataDir() { return findDataDir(); }

std::string assetsDir() { return searchDir("ORINVALE_ASSETS", kAssetCandidates, hasImgDir, "."); }

}  // namespace core
