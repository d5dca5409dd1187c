#pragma once
// The one data-file reader: the optional data package ovdata.pkg first, then
// the plain file.
//
// Package layout (little-endian): "OVPK", u16 format version (1), u16 flags
// (bit 0: entries are LZ4 blocks, bit 1: the data section is enciphered),
// u32 indexLen, u32 dataLen, 16 bytes salt, u32 dataVersion, the index (JSON
// array of {name, off, csz, rsz, crc}), the data section, and the SHA-256 of
// every byte before it. The keystream only obscures the data; nothing secret
// belongs in a package.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/fd_read.h"

namespace core {

// The largest data file read, packed or plain: far above any file the game
// ships (the largest is under 1 MiB), and checked before a byte is read.
inline constexpr uint64_t kDataFileMaxBytes = 64ull << 20;
// The largest package file opened; a larger one is refused by its size.
inline constexpr uint64_t kPackageMaxFileSize = 256ull << 20;

// Reads the data file at `path`, a full path below the data directory. True
// when `out` now holds a non-empty content of at most kDataFileMaxBytes; on
// false `out` is untouched. Takes the process-wide package mutex for its
// whole run.
bool readDataFile(const std::string& path, std::string& out);
// The same with the caller's own size cap, saying why a read failed: an
// empty file reads as kUnreadable; kTooLarge when the content (the package
// entry or the plain file) is larger than `maxBytes`, known before reading.
FileRead readDataFileCapped(const std::string& path, std::string& out, uint64_t maxBytes);

// The start-up report line (without a line feed): the package's entry count
// and data version, or the notice that the plain data tree is used, followed
// by why a package that is there was rejected.
std::string dataPackageReportLine();

// Header constants shared by the reader and the packing tool.
inline constexpr size_t kPackageHeaderSize = 36;
inline constexpr size_t kPackageDigestSize = 32;
inline constexpr uint16_t kPackageFormatVersion = 1;
inline constexpr uint16_t kPackageFlagLz4 = 1;
inline constexpr uint16_t kPackageFlagCipher = 2;
inline constexpr const char* kPackageFileName = "ovdata.pkg";
// Decoded entries larger than this are never taken from a package.
inline constexpr uint64_t kPackageMaxEntrySize = kDataFileMaxBytes;
// Decoded contents kept in memory; the newest entry stays even when larger.
inline constexpr uint64_t kPackageCacheLimit = 6ull << 20;

// XORs `len` bytes with the package keystream for `salt` (the same call
// enciphers and deciphers). Block i of 32 bytes uses SHA-256(key text, salt,
// i as u32 little-endian).
void packageKeystreamXor(uint8_t* data, size_t len, const uint8_t salt[16]);

class DataPackage {
public:
    // Process-wide operations. Each takes the package mutex and looks for the
    // package in the current data directory when that was not tried yet.
    static bool isLoaded();
    static uint32_t dataVersion();
    static std::vector<std::string> entryNames();  // sorted by byte value, each once
    // Why ovdata.pkg was rejected; empty when it loaded or is not there.
    static std::string rejectedBecause();

    // For tests only: forgets the process-wide package so that the next
    // operation looks for it again (in the data directory found then).
    static void resetForTests();

    struct Entry {
        uint32_t off = 0;
        uint32_t csz = 0;
        uint32_t rsz = 0;
        uint32_t crc = 0;
    };

    // One package image. The process-wide instance is only touched under the
    // mutex; tests and tools may hold their own.
    //
    // Opens `dataDir`/ovdata.pkg; any failure leaves the package not loaded.
    // Only the first call does anything.
    bool open(const std::string& dataDir);
    bool loaded() const { return loaded_; }
    const std::string& rejectReason() const { return rejectReason_; }
    uint32_t version() const { return dataVersion_; }
    std::vector<std::string> names() const;
    // Decoded content of entry `name`; false (and `out` untouched) when the
    // name is unknown, its content is larger than `maxBytes` or the entry
    // fails its bounds, LZ4 or CRC check.
    bool readEntry(const std::string& name, std::string& out, uint64_t maxBytes = kPackageMaxEntrySize);
    // The decoded size the index gives entry `name`, 0 when there is none.
    uint32_t entrySize(const std::string& name) const;
    // Entry name for a full path under `dataDir`, or "" when the path is not
    // below it and holds no "/data/". Separators are never doubled: a
    // directory written with a trailing one ("dir/") and a path joined with
    // one too many ("dir//game/a.json") give the names of "dir" and
    // "dir/game/a.json".
    static std::string entryNameForPath(const std::string& path, const std::string& dataDir);

    // Cache inspection, for tests.
    std::vector<std::string> cachedNames() const { return {cacheOrder_.begin(), cacheOrder_.end()}; }
    uint64_t cachedBytes() const { return cachedBytes_; }

private:
    bool load(const std::string& file);
    void decipherData();

    bool attempted_ = false;
    bool loaded_ = false;
    std::string rejectReason_;
    uint16_t flags_ = 0;
    uint32_t dataVersion_ = 0;
    uint8_t salt_[16] = {};
    std::string data_;
    std::map<std::string, Entry> index_;
    std::unordered_map<std::string, std::string> cache_;
    std::deque<std::string> cacheOrder_;
    uint64_t cachedBytes_ = 0;
};

}  // namespace core
