#pragma once
// Data and asset directory resolution. Nothing is cached: every call reads the
// environment and the file system again. Returned directories are the joined
// texts as built, neither normalised nor made absolute.
#include <string>
#include <vector>

namespace core {

// Stores the base directory searched first (start-up passes the platform's
// base path once, before other threads start). An empty text clears it.
void setBaseDir(const std::string& dir);
// Directory of the running executable, or "" when it cannot be found.
std::string executableDir();
// The stored base directory (or else the executable's directory), then ".".
std::vector<std::string> baseDirs();
// ORINVALE_DATA when it is a data directory (hasDataMarker), else the first
// "data", "../data", ... "../../../../data" below a base directory that is
// one, else "data". An ORINVALE_DATA folder that exists but is no data
// directory is said once on stderr ("[data] ...") for each such folder.
std::string findDataDir();
std::string dataDir();
// ORINVALE_ASSETS when it holds img/, else the first of ".", "..", ... five
// levels up from a base directory that holds img/, else ".".
std::string assetsDir();
// a + b with one '/' between them unless a is empty or ends in '/' or '\'.
std::string joinPath(const std::string& a, const std::string& b);
// app.json inside `dir` is a regular file (links followed).
bool hasAppJson(const std::string& dir);
// `dir` is a data directory: it holds app.json, or the data package
// ovdata.pkg as a regular file (an install whose data all come packed).
bool hasDataMarker(const std::string& dir);
// img inside `dir` is a directory (links followed).
bool hasImgDir(const std::string& dir);

}  // namespace core
