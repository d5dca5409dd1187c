#include "data/data_file.h"

#include <fstream>
#include <iterator>

namespace core {

bool readDataFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (s.empty()) return false;
    out.swap(s);
    return true;
}

bool DataPackage::isLoaded() { return false; }
uint32_t DataPackage::dataVersion() { return 0; }
std::vector<std::string> DataPackage::entryNames() { return {}; }

}  // namespace core
