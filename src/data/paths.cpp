#include "data/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace core {
namespace {
std::string g_baseDir;
}

void setBaseDir(const std::string& dir) { g_baseDir = dir; }

std::string executableDir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return p.parent_path().string();
}

std::vector<std::string> baseDirs() {
    std::vector<std::string> out;
    if (!g_baseDir.empty()) out.push_back(g_baseDir);
    else if (auto e = executableDir(); !e.empty()) out.push_back(e);
    out.push_back(".");
    return out;
}

std::string joinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    char last = a.back();
    if (last == '/' || last == '\\') return a + b;
    return a + "/" + b;
}

bool hasAppJson(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(joinPath(dir, "app.json"), ec);
}

bool hasImgDir(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(joinPath(dir, "img"), ec);
}

std::string findDataDir() {
    const char* env = std::getenv("ORINVALE_DATA");
    if (env && *env && hasAppJson(env)) return env;
    static const char* kCands[] = {"data", "../data", "../../data", "../../../data", "../../../../data"};
    for (const auto& base : baseDirs())
        for (const char* c : kCands) {
            std::string p = joinPath(base, c);
            if (hasAppJson(p)) return p;
        }
    return "data";
}

std::string dataDir() { return findDataDir(); }

std::string assetsDir() {
    const char* env = std::getenv("ORINVALE_ASSETS");
    if (env && *env && hasImgDir(env)) return env;
    static const char* kCands[] = {".", "..", "../..", "../../..", "../../../..", "../../../../.."};
    for (const auto& base : baseDirs())
        for (const char* c : kCands) {
            std::string p = joinPath(base, c);
            if (hasImgDir(p)) return p;
        }
    return ".";
}

}  // namespace core
