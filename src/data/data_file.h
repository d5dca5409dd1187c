#pragma once
// The one data-file reader: the optional data package first, then the plain file.
#include <cstdint>
#include <string>
#include <vector>

namespace core {

// True when `out` holds a non-empty content for `path`.
bool readDataFile(const std::string& path, std::string& out);

class DataPackage {
public:
    static bool isLoaded();
    static uint32_t dataVersion();
    static std::vector<std::string> entryNames();
};

}  // namespace core
