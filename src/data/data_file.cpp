#include "data/data_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/crc32.h"
#include "data/lz4_block.h"
#include "data/paths.h"
#include "data/sha256.h"
#include "data/fd_read.h"

#ifndef ORINVALE_PKG_KEY
#error "ORINVALE_PKG_KEY must be defined by the build"
#endif

namespace core {
namespace {

constexpr char kKeyText[] = ORINVALE_PKG_KEY;
constexpr bool keyTextWellFormed() {
    for (size_t i = 0; i + 1 < sizeof(kKeyText); ++i) {
        const char c = kKeyText[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    return sizeof(kKeyText) - 1 == 26;
}
static_assert(keyTextWellFormed(), "the package key text is 26 lower-case letters, digits or hyphens");

std::mutex& packageMutex() {
    static std::mutex m;
    return m;
}

DataPackage& processPackage() {
    static DataPackage pkg;
    return pkg;
}

// Opens the process-wide package on first use; caller holds the mutex.
DataPackage& openedPackage() {
    DataPackage& pkg = processPackage();
    pkg.open(dataDir());
    return pkg;
}

uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// A JSON value that must be an unsigned 32-bit integer; a missing key is 0.
bool readU32(const nlohmann::json& obj, const char* key, uint32_t& v) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        v = 0;
        return true;
    }
    if (it->is_number_unsigned()) {
        auto u = it->get<uint64_t>();
        if (u > std::numeric_limits<uint32_t>::max()) return false;
        v = uint32_t(u);
        return true;
    }
    if (it->is_number_integer()) {
        auto s = it->get<int64_t>();
        if (s < 0 || s > int64_t(std::numeric_limits<uint32_t>::max())) return false;
        v = uint32_t(s);
        return true;
    }
    return false;
}

}  // namespace

void packageKeystreamXor(uint8_t* data, size_t len, const uint8_t salt[16]) {
    uint8_t ks[32];
    Sha256 ctx;
    for (size_t pos = 0, block = 0; pos < len; pos += 32, ++block) {
        const uint32_t i = uint32_t(block);
        const uint8_t ctr[4] = {uint8_t(i), uint8_t(i >> 8), uint8_t(i >> 16), uint8_t(i >> 24)};
        ctx.update(kKeyText, 26);
        ctx.update(salt, 16);
        ctx.update(ctr, 4);
        ctx.final(ks);
        const size_t n = std::min<size_t>(32, len - pos);
        for (size_t k = 0; k < n; ++k) data[pos + k] ^= ks[k];
    }
}

bool DataPackage::open(const std::string& dir) {
    if (attempted_) return loaded_;
    attempted_ = true;
    loaded_ = load(joinPath(dir, kPackageFileName));
    if (!loaded_) {
        index_.clear();
        std::string().swap(data_);
    }
    return loaded_;
}

bool DataPackage::load(const std::string& file) {
    const auto reject = [this](std::string why) {
        rejectReason_ = std::move(why);
        return false;
    };
    std::string raw;
    const FileRead read = readRegularFileCapped(file, raw, kPackageMaxFileSize);
    if (read == FileRead::kTooLarge) return reject("larger than " + std::to_string(kPackageMaxFileSize) + " bytes");
    if (read != FileRead::kOk) {
        // No package is the ordinary case; anything else in its place is not.
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? reject("cannot be read") : false;
    }
    const size_t minSize = kPackageHeaderSize + kPackageDigestSize;
    if (raw.size() < minSize) return reject("shorter than " + std::to_string(minSize) + " bytes");
    const auto* p = reinterpret_cast<const uint8_t*>(raw.data());
    if (std::memcmp(p, "OVPK", 4) != 0) return reject("not a package (magic)");
    if (le16(p + 4) != kPackageFormatVersion) return reject("format version " + std::to_string(le16(p + 4)));
    const uint16_t flags = le16(p + 6);
    const uint32_t indexLen = le32(p + 8);
    const uint32_t dataLen = le32(p + 12);
    // 64-bit sum of 32-bit lengths cannot overflow.
    const uint64_t body = uint64_t(kPackageHeaderSize) + indexLen + dataLen;
    if (uint64_t(raw.size()) != body + kPackageDigestSize)
        return reject("size " + std::to_string(raw.size()) + " != " + std::to_string(body + kPackageDigestSize) +
                      " (cut off or extended)");
    uint8_t digest[32];
    sha256(p, size_t(body), digest);
    if (std::memcmp(digest, p + body, 32) != 0) return reject("digest mismatch");
    std::memcpy(salt_, p + 16, 16);
    dataVersion_ = le32(p + 32);

    const char* indexText = raw.data() + kPackageHeaderSize;
    // An array of flat objects; a little room for members the reader ignores.
    nlohmann::json idx;
    if (!parseBoundedJson(std::string_view(indexText, indexLen), JsonLimits{indexLen, 4}, kPackageFileName, idx,
                          nullptr) ||
        !idx.is_array())
        return reject("index is not a JSON array");
    std::map<std::string, Entry> index;
    size_t position = 0;
    for (const auto& el : idx) {
        const std::string at = "index entry " + std::to_string(position++) + ": ";
        if (!el.is_object()) return reject(at + "not an object");
        Entry e;
        if (!readU32(el, "off", e.off) || !readU32(el, "csz", e.csz) || !readU32(el, "rsz", e.rsz) ||
            !readU32(el, "crc", e.crc))
            return reject(at + "off, csz, rsz or crc not an unsigned 32-bit integer");
        auto nameIt = el.find("name");
        // A missing name is an empty name.
        if (nameIt == el.end() || !nameIt->is_string() || nameIt->get_ref<const std::string&>().empty())
            return reject(at + "no name");
        std::string name = nameIt->get<std::string>();
        if (uint64_t(e.off) + e.csz > dataLen) return reject(at + "outside the data section");
        index[std::move(name)] = e;  // a later element replaces an earlier one
    }

    // Keep the data section in the file's own buffer: no second copy.
    raw.erase(0, kPackageHeaderSize + indexLen);
    raw.resize(dataLen);
    data_.swap(raw);
    flags_ = flags;
    index_ = std::move(index);
    if (flags_ & kPackageFlagCipher) decipherData();
    return true;
}

void DataPackage::decipherData() {
    packageKeystreamXor(reinterpret_cast<uint8_t*>(data_.data()), data_.size(), salt_);
}

std::vector<std::string> DataPackage::names() const {
    std::vector<std::string> out;
    out.reserve(index_.size());
    for (const auto& kv : index_) out.push_back(kv.first);  // std::map: byte order
    return out;
}

uint32_t DataPackage::entrySize(const std::string& name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? 0 : it->second.rsz;
}

bool DataPackage::readEntry(const std::string& name, std::string& out, uint64_t maxBytes, std::string* why) {
    if (!loaded_) return false;
    auto it = index_.find(name);
    if (it == index_.end()) return false;
    const Entry& e = it->second;
    const auto refuse = [&](std::string reason) {
        if (why) *why = "[datapack] " + name + ": " + reason;
        return false;
    };
    // rsz comes from the file: bound it before allocating or expanding anything.
    const uint64_t cap = std::min(maxBytes, kPackageMaxEntrySize);
    if (e.rsz > cap) return refuse(overSizeCapText(cap));
    if (auto c = cache_.find(name); c != cache_.end()) {
        out = c->second;
        return true;
    }
    if (uint64_t(e.off) + e.csz > data_.size()) return refuse("outside the data section");
    if (e.rsz == 0) return refuse("empty");
    const auto* stored = reinterpret_cast<const uint8_t*>(data_.data()) + e.off;
    std::string content;
    try {
        if (flags_ & kPackageFlagLz4) {
            if (uint64_t(e.rsz) > lz4MaxDecodedSize(e.csz)) return refuse("LZ4 block cannot expand to its size");
            content.resize(e.rsz);
            if (!lz4DecodeBlock(stored, e.csz, reinterpret_cast<uint8_t*>(content.data()), e.rsz))
                return refuse("damaged LZ4 block");
        } else {
            if (e.csz != e.rsz) return refuse("stored and decoded sizes differ");
            content.assign(reinterpret_cast<const char*>(stored), e.csz);
        }
        if (crc32(content.data(), content.size()) != e.crc) return refuse("CRC mismatch");
        std::string copy = content;  // taken before the cache changes
        cacheOrder_.push_back(name);
        try {
            cache_.emplace(name, std::move(content));
        } catch (...) {
            cacheOrder_.pop_back();
            throw;
        }
        cachedBytes_ += copy.size();
        while (cachedBytes_ > kPackageCacheLimit && cacheOrder_.size() >= 2) {
            auto old = cache_.find(cacheOrder_.front());
            cachedBytes_ -= old->second.size();
            cache_.erase(old);
            cacheOrder_.pop_front();
        }
        out.swap(copy);
    } catch (const std::bad_alloc&) {
        return refuse("out of memory");
    }
    return true;
}

std::string DataPackage::entryNameForPath(const std::string& path, const std::string& dir) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    // One separator between the directory and the entry name, however the
    // directory was written ("data", "data/", "data\\"): paths are joined
    // without doubling it.
    std::string root = dir;
    std::replace(root.begin(), root.end(), '\\', '/');
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    if (root != "/") root += '/';
    // Entry names never begin with a separator: a path joined to a directory
    // that already ended in one ("data/" + "/game/a.json") maps as if joined
    // once.
    const auto rest = [&p](size_t from) {
        while (from < p.size() && p[from] == '/') ++from;
        return p.substr(from);
    };
    if (p.compare(0, root.size(), root) == 0) return rest(root.size());
    const size_t at = p.find("/data/");
    if (at != std::string::npos) return rest(at + 6);
    return {};
}

bool DataPackage::isLoaded() {
    std::lock_guard<std::mutex> lock(packageMutex());
    return openedPackage().loaded();
}

uint32_t DataPackage::dataVersion() {
    std::lock_guard<std::mutex> lock(packageMutex());
    return openedPackage().version();
}

std::vector<std::string> DataPackage::entryNames() {
    std::lock_guard<std::mutex> lock(packageMutex());
    return openedPackage().names();
}

void DataPackage::resetForTests() {
    std::lock_guard<std::mutex> lock(packageMutex());
    processPackage() = DataPackage();
}

std::string overSizeCapText(uint64_t maxBytes) {
    return "over its size cap of " + std::to_string(maxBytes) + " bytes";
}

uint64_t dataFileCap(const std::string& path) {
    // Below the data directory the name inside it decides, so that a folder
    // above it that happens to be called "game" changes nothing; elsewhere
    // (a file a test or a tool names) the end of the path does.
    const std::string name = DataPackage::entryNameForPath(path, dataDir());
    std::string p = name.empty() ? path : name;
    std::replace(p.begin(), p.end(), '\\', '/');
    const bool anchored = !name.empty();
    for (const DataFileCap& row : kDataFileCaps) {
        const std::string pattern = row.pattern;
        bool match = false;
        if (pattern.back() == '/') {
            match = p.compare(0, pattern.size(), pattern) == 0 ||
                    (!anchored && p.find("/" + pattern) != std::string::npos);
        } else {
            match = p == pattern || (!anchored && p.size() > pattern.size() &&
                                     p.compare(p.size() - pattern.size(), pattern.size(), pattern) == 0 &&
                                     p[p.size() - pattern.size() - 1] == '/');
        }
        if (match) return row.maxBytes;
    }
    return kDataFileMaxBytes;
}

FileRead readDataFileCapped(const std::string& path, std::string& out, uint64_t maxBytes, std::string* why) {
    const uint64_t cap = std::min(maxBytes, dataFileCap(path));
    std::lock_guard<std::mutex> lock(packageMutex());
    DataPackage& pkg = openedPackage();
    bool packedTooLarge = false;
    std::string entryFault;
    if (pkg.loaded()) {
        const std::string name = DataPackage::entryNameForPath(path, dataDir());
        if (!name.empty()) {
            if (pkg.readEntry(name, out, cap, &entryFault)) return FileRead::kOk;
            packedTooLarge = pkg.entrySize(name) > cap;
        }
    }
    std::string content;
    const FileRead read = readRegularFileCapped(path, content, cap);
    if (read == FileRead::kOk && !content.empty()) {
        out.swap(content);
        return FileRead::kOk;
    }
    // Without a plain file, a packed entry that was refused by its size says so.
    const bool tooLarge = read == FileRead::kTooLarge || (read == FileRead::kUnreadable && packedTooLarge);
    if (why) {
        if (tooLarge)
            // A packed entry refused by its size names itself.
            *why = read == FileRead::kTooLarge || entryFault.empty() ? overSizeCapText(cap) : entryFault;
        else if (!entryFault.empty())
            *why = entryFault;
        else if (!pkg.loaded() && !pkg.rejectReason().empty())
            *why = "[datapack] " + std::string(kPackageFileName) + " rejected: " + pkg.rejectReason();
        else
            why->clear();
    }
    return tooLarge ? FileRead::kTooLarge : FileRead::kUnreadable;
}

bool readDataFile(const std::string& path, std::string& out, std::string* why) {
    return readDataFileCapped(path, out, kDataFileMaxBytes, why) == FileRead::kOk;
}

std::string DataPackage::rejectedBecause() {
    std::lock_guard<std::mutex> lock(packageMutex());
    return openedPackage().rejectReason();
}

std::string dataPackageReportLine() {
    if (!DataPackage::isLoaded()) {
        const std::string why = DataPackage::rejectedBecause();
        return why.empty() ? "[datapack] 未加载容器，回落明文 data/"
                           : "[datapack] 未加载容器，回落明文 data/ (ovdata.pkg rejected: " + why + ")";
    }
    char buf[96];
    std::snprintf(buf, sizeof buf, "[datapack] ovdata.pkg entries=%u dataVersion=%u",
                  static_cast<unsigned>(DataPackage::entryNames().size()), DataPackage::dataVersion());
    return buf;
}

}  // namespace core
