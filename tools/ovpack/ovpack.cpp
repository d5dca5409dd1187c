// Packs a data directory into ovdata.pkg, the container the game reads in
// front of its plain data files.
//
//   ovpack [--lz4] [--cipher] [--data-version N] <data dir> <out file>
//
// --lz4 stores every entry as one LZ4 block, --cipher runs the data section
// through the keystream (it only obscures; nothing secret belongs in a
// package). Files the game writes itself or opens by path (settings, save
// slot, puzzle progress, profiling files, fonts, packages) are left out.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/crc32.h"
#include "data/data_file.h"
#include "data/lz4_block.h"
#include "data/sha256.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    bool lz4 = false;
    bool cipher = false;
    uint32_t dataVersion = 1;
    std::string dir;
    std::string out;
};

int usage() {
    std::fprintf(stderr, "usage: ovpack [--lz4] [--cipher] [--data-version N] <data dir> <out file>\n");
    return 2;
}

// Takes a whole decimal number up to 4294967295 and leaves v alone on failure. The minus sign is
// refused explicitly because strtoull accepts it and wraps: "-18446744073709551615" would come out
// as 1.
bool parseU32(const char* s, uint32_t& v) {
    if (!s || !*s) return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long x = std::strtoull(s, &end, 10);
    if (errno || *end || s[0] == '-' || x > 0xFFFFFFFFull) return false;
    v = uint32_t(x);
    return true;
}

// Replaces what out held. An empty file is a success with an empty string, which main handles
// separately.
bool readFile(const fs::path& p, std::string& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

// Low byte first whatever the machine's own order: 0x0102 becomes the bytes 02 01.
void putLe16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}

void putLe32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// Names the game writes or opens by path; they never go into a package.
std::set<std::string> excludedNames(const fs::path& dir) {
    // These are compared with the whole path relative to the data directory, so "settings.json"
    // matches at the top level and not inside a folder.
    std::set<std::string> names = {"settings.json", "xiangqi_lab.json", "profile.on", "profile.log",
                                   "phase.on",      "phase.log"};
    std::string rules;
    if (readFile(dir / "game" / "save_rules.json", rules)) {
        // With exceptions turned off, text that does not parse gives a value that is no object, so
        // a missing or broken rules file leaves just the fixed names above.
        auto j = nlohmann::json::parse(rules, nullptr, false);
        if (j.is_object() && j.contains("slot") && j["slot"].is_object() && j["slot"].contains("file") &&
            j["slot"]["file"].is_string()) {
            std::string slot = j["slot"]["file"].get<std::string>();
            std::string suffix = ".tmp";
            if (j.contains("write") && j["write"].is_object() && j["write"].contains("tempSuffix") &&
                j["write"]["tempSuffix"].is_string())
                suffix = j["write"]["tempSuffix"].get<std::string>();
            names.insert(slot);
            // The temporary name is excluded with the slot: a slot "save.dat" with the default
            // suffix also keeps out "save.dat.tmp".
            names.insert(slot + suffix);
        }
    }
    return names;
}

// Expects a relative path with forward slashes, as generic_string() gives it; the "fonts/" test
// and the search for the leaf depend on that.
bool skipPath(const std::string& rel, const std::set<std::string>& excluded) {
    if (rel.rfind("fonts/", 0) == 0) return true;
    if (excluded.count(rel)) return true;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so a top-level name is its
    // own leaf.
    const std::string leaf = rel.substr(rel.find_last_of('/') + 1);
    if (leaf.empty() || leaf[0] == '.') return true;
    auto endsWith = [&](const char* suf) {
        const size_t n = std::strlen(suf);
        return leaf.size() >= n && leaf.compare(leaf.size() - n, n, suf) == 0;
    };
    return endsWith(".pkg") || endsWith(".tmp");
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--lz4") {
            opt.lz4 = true;
        } else if (a == "--cipher") {
            opt.cipher = true;
        } else if (a == "--data-version") {
            // The value is parsed before i moves past it, so it is not taken for a positional
            // argument.
            if (i + 1 >= argc || !parseU32(argv[i + 1], opt.dataVersion)) return usage();
            ++i;
        } else if (a.size() > 1 && a[0] == '-') {
            return usage();
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) return usage();
    opt.dir = positional[0];
    opt.out = positional[1];

    const fs::path root(opt.dir);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "[ovpack] not a directory: %s\n", opt.dir.c_str());
        return 1;
    }
    // The output need not exist yet, which weakly_canonical allows. The resolved path is compared
    // with each file below, so a package written into the data directory does not pack its former
    // self.
    const fs::path outAbs = fs::weakly_canonical(opt.out, ec);
    const auto excluded = excludedNames(root);

    std::vector<std::pair<std::string, fs::path>> files;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string rel = fs::relative(it->path(), root, ec).generic_string();
        if (ec || rel.empty() || skipPath(rel, excluded)) continue;
        std::error_code ec2;
        if (fs::weakly_canonical(it->path(), ec2) == outAbs) continue;
        files.emplace_back(rel, it->path());
    }
    // A walk that cannot advance ends the loop with ec set, and the run stops here rather than
    // pack a partial listing.
    if (ec) {
        std::fprintf(stderr, "[ovpack] cannot list %s: %s\n", opt.dir.c_str(), ec.message().c_str());
        return 1;
    }
    // Directory order depends on the file system; sorting by relative name gives the entries a
    // stable order. Two packages of the same data still differ in their random salt.
    std::sort(files.begin(), files.end());

    nlohmann::json index = nlohmann::json::array();
    std::string data;
    uint64_t contentBytes = 0;
    for (const auto& [rel, path] : files) {
        std::string content;
        if (!readFile(path, content)) {
            std::fprintf(stderr, "[ovpack] cannot read %s\n", path.string().c_str());
            return 1;
        }
        if (content.empty()) continue;  // an empty entry is never served
        // The index is JSON text: a file name that is not UTF-8 cannot be written into it.
        try {
            (void)nlohmann::json(rel).dump();
        } catch (const nlohmann::json::exception&) {
            std::fprintf(stderr, "[ovpack] file name is not UTF-8: %s\n", path.string().c_str());
            return 1;
        }
        // The limit applies to the content before compression, the size recorded as rsz.
        if (content.size() > core::kPackageMaxEntrySize) {
            std::fprintf(stderr, "[ovpack] %s is larger than an entry may be (%zu bytes)\n", rel.c_str(),
                         content.size());
            return 1;
        }
        std::string stored = opt.lz4 ? core::lz4CompressBlock(reinterpret_cast<const uint8_t*>(content.data()),
                                                              content.size())
                                     : content;
        // Offsets and the section length are 32-bit fields, so this check keeps the casts below
        // and in the header from cutting a value short.
        if (data.size() + stored.size() > 0xFFFFFFFFull) {
            std::fprintf(stderr, "[ovpack] data section exceeds 4 GiB\n");
            return 1;
        }
        // The offset is the section's size before this entry is appended, counted from the start
        // of the data section: stored sizes 100 and 50 give offsets 0 and 100, and a third entry
        // starts at 150. The checksum is taken over the original content, not the stored bytes.
        index.push_back({{"name", rel},
                         {"off", uint32_t(data.size())},
                         {"csz", uint32_t(stored.size())},
                         {"rsz", uint32_t(content.size())},
                         {"crc", core::crc32(content.data(), content.size())}});
        data += stored;
        contentBytes += content.size();
    }

    // Drawn even without --cipher, because the salt has a fixed place in the header.
    uint8_t salt[16];
    {
        std::ifstream rnd("/dev/urandom", std::ios::binary);
        if (!rnd.read(reinterpret_cast<char*>(salt), sizeof salt)) {
            std::fprintf(stderr, "[ovpack] cannot read /dev/urandom\n");
            return 1;
        }
    }
    // One pass over the finished section, in place. XOR keeps the length, so the offsets and sizes
    // already in the index stay right.
    if (opt.cipher) core::packageKeystreamXor(reinterpret_cast<uint8_t*>(data.data()), data.size(), salt);

    const std::string indexText = index.dump();
    if (indexText.size() > 0xFFFFFFFFull) {
        std::fprintf(stderr, "[ovpack] index exceeds 4 GiB\n");
        return 1;
    }
    uint16_t flags = 0;
    if (opt.lz4) flags |= core::kPackageFlagLz4;
    if (opt.cipher) flags |= core::kPackageFlagCipher;
    // The header is 4 + 2 + 2 + 4 + 4 + 16 + 4 = 36 bytes, so the index starts at byte 36 and the
    // data right after it. The order of these calls is the file format; a change here needs the
    // same change in the reader.
    std::string pkg = "OVPK";
    putLe16(pkg, core::kPackageFormatVersion);
    putLe16(pkg, flags);
    putLe32(pkg, uint32_t(indexText.size()));
    putLe32(pkg, uint32_t(data.size()));
    pkg.append(reinterpret_cast<const char*>(salt), sizeof salt);
    putLe32(pkg, opt.dataVersion);
    pkg += indexText;
    pkg += data;
    uint8_t digest[32];
    // The digest covers header, index and data as stored, ciphered or not, so it has to be
    // computed after everything else is in place. It is appended as the last 32 bytes and does not
    // cover itself.
    core::sha256(pkg.data(), pkg.size(), digest);
    pkg.append(reinterpret_cast<const char*>(digest), sizeof digest);

    // Through a temporary file, so a failed run never leaves half a package.
    const std::string tmp = opt.out + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        // The explicit flush brings out a write error, such as a full disk, while it can still be
        // reported; the destructor would swallow it.
        if (!f || !f.write(pkg.data(), std::streamsize(pkg.size())) || !f.flush()) {
            std::fprintf(stderr, "[ovpack] cannot write %s\n", tmp.c_str());
            fs::remove(tmp, ec);
            return 1;
        }
    }
    // The stream's block has closed the file by now. The temporary file sits beside the target, so
    // the rename stays in one directory and replaces an older package in one step.
    fs::rename(tmp, opt.out, ec);
    if (ec) {
        std::fprintf(stderr, "[ovpack] cannot replace %s: %s\n", opt.out.c_str(), ec.message().c_str());
        fs::remove(tmp, ec);
        return 1;
    }
    std::printf("[ovpack] %s entries=%zu content=%llu stored=%zu flags=%u dataVersion=%u\n", opt.out.c_str(),
                index.size(), static_cast<unsigned long long>(contentBytes), data.size(), unsigned(flags),
                opt.dataVersion);
    return 0;
}
