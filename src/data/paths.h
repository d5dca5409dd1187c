#pragma once
// Data and asset directory resolution. Nothing is cached: every call reads the
// environment and the file system again.
#include <string>
#include <vector>

namespace core {

void setBaseDir(const std::string& dir);
std::string executableDir();
std::vector<std::string> baseDirs();
std::string findDataDir();
std::string dataDir();
std::string assetsDir();
std::string joinPath(const std::string& a, const std::string& b);
bool hasAppJson(const std::string& dir);
bool hasImgDir(const std::string& dir);

}  // namespace core
