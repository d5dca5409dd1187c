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

// Size caps by kind of data file, packed or plain, each a few times the
// largest file of its kind the game ships (measured under data/), so that a
// damaged or swollen file is refused by its size before it is read or
// expanded. The first row whose pattern matches the path wins: a pattern
// ending in '/' matches a directory anywhere in the path, any other one a
// whole trailing path ("ui/text.json" matches ".../data/ui/text.json").
inline constexpr uint64_t kRuleDocumentMaxBytes = 512ull << 10;   // largest: game/tribute_data.json, 43 KB
inline constexpr uint64_t kMinigameDataMaxBytes = 256ull << 10;   // largest: minigame/literaryKnowledge.json, 53 KB
inline constexpr uint64_t kPuzzleListMaxBytes = 64ull << 10;      // largest: minigame/cbl_checkmate_puzzles.tsv, 10 KB
inline constexpr uint64_t kLanguageTextMaxBytes = 2ull << 20;     // largest: i18n_en.json, 539 KB
inline constexpr uint64_t kScriptTableMaxBytes = 64ull << 10;     // largest: name_s2t.json, 7 KB
inline constexpr uint64_t kBiographyMaxBytes = 512ull << 10;      // bio.json, 43 KB
inline constexpr uint64_t kControlHelpMaxBytes = 32ull << 10;     // ui/controls.json, 3 KB
// Any other file read through readDataFile: the largest cap of the table.
inline constexpr uint64_t kDataFileMaxBytes = kLanguageTextMaxBytes;

struct DataFileCap {
    const char* kind;
    const char* pattern;
    uint64_t maxBytes;
};
inline constexpr DataFileCap kDataFileCaps[] = {
    {"puzzle list", "minigame/cbl_checkmate_puzzles.tsv", kPuzzleListMaxBytes},
    {"puzzle list", "minigame/xiangqi_endgames.json", kPuzzleListMaxBytes},
    {"puzzle list", "minigame/xiangqi_puzzle_lists.json", kPuzzleListMaxBytes},
    {"puzzle list", "minigame/solvable_moves.tsv", kPuzzleListMaxBytes},
    {"rule document", "minigame/routes.json", kRuleDocumentMaxBytes},
    {"rule document", "minigame/peg_colors.json", kRuleDocumentMaxBytes},
    {"rule document", "minigame/peg_layout.json", kRuleDocumentMaxBytes},
    {"minigame data", "minigame/", kMinigameDataMaxBytes},
    {"rule document", "game/", kRuleDocumentMaxBytes},
    {"rule document", "updateHistory.json", kRuleDocumentMaxBytes},
    {"rule document", "ui/text.json", kRuleDocumentMaxBytes},
    {"control help", "ui/controls.json", kControlHelpMaxBytes},
    {"script table", "name_s2t.json", kScriptTableMaxBytes},
    {"script table", "place_s2t.json", kScriptTableMaxBytes},
    {"language text", "i18n_zh.json", kLanguageTextMaxBytes},
    {"language text", "i18n_zh_tw.json", kLanguageTextMaxBytes},
    {"language text", "i18n_en.json", kLanguageTextMaxBytes},
    {"language text", "i18n_ja.json", kLanguageTextMaxBytes},
    {"biography", "bio.json", kBiographyMaxBytes},
};
// The cap of the data file at `path` (either separator), kDataFileMaxBytes
// when no row matches.
uint64_t dataFileCap(const std::string& path);
// The largest package file opened: a few times the whole shipped data tree
// (about 2.5 MB); a larger one is refused by its size.
inline constexpr uint64_t kPackageMaxFileSize = 32ull << 20;

// Reads the data file at `path`, a full path below the data directory. True
// when `out` now holds a non-empty content within the path's cap
// (dataFileCap); on false `out` is untouched. Takes the process-wide package
// mutex for its whole run. `why` (when given) receives, on false, the reason
// beyond "missing": "over its size cap of N bytes", or the package's own
// fault ("[datapack] ovdata.pkg rejected: ..."); empty when the plain file is
// simply not there.
bool readDataFile(const std::string& path, std::string& out, std::string* why = nullptr);
// The same with the caller's own size cap (the lower of it and the path's
// cap applies), saying why a read failed: an empty file reads as
// kUnreadable; kTooLarge when the content (the package entry, its declared
// decoded size, or the plain file) is larger than the cap, known before
// reading or expanding.
FileRead readDataFileCapped(const std::string& path, std::string& out, uint64_t maxBytes,
                            std::string* why = nullptr);
// The text `why` holds for a file over its cap of `maxBytes`.
std::string overSizeCapText(uint64_t maxBytes);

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
// Decoded entries larger than this are never taken from a package, whoever
// asks; reads of a data file apply the lower cap of its kind (dataFileCap).
inline constexpr uint64_t kPackageMaxEntrySize = 16ull << 20;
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
    // fails its bounds, LZ4 or CRC check; `why` (when given) then says which.
    bool readEntry(const std::string& name, std::string& out, uint64_t maxBytes = kPackageMaxEntrySize,
                   std::string* why = nullptr);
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
