#include "data/lz4_block.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace core {

bool lz4DecodeBlock(const uint8_t* src, size_t csz, uint8_t* dst, size_t rsz) {
    size_t ip = 0;
    size_t op = 0;
    // An extended length: bytes of 255 continue it, the first byte below 255 ends it.
    auto readLength = [&](size_t& len) {
        for (;;) {
            if (ip >= csz) return false;
            uint8_t b = src[ip++];
            len += b;
            if (len > rsz) return false;  // can never fit; also keeps len bounded
            if (b != 255) return true;
        }
    };
    while (ip < csz) {
        const uint8_t token = src[ip++];
        size_t lit = token >> 4;
        if (lit == 15 && !readLength(lit)) return false;
        if (lit > csz - ip || lit > rsz - op) return false;
        std::memcpy(dst + op, src + ip, lit);
        ip += lit;
        op += lit;
        if (ip == csz) break;  // the last sequence carries literals only
        if (csz - ip < 2) return false;
        const size_t offset = size_t(src[ip]) | (size_t(src[ip + 1]) << 8);
        ip += 2;
        if (offset == 0 || offset > op) return false;
        size_t mlen = token & 15;
        if (mlen == 15 && !readLength(mlen)) return false;
        mlen += 4;
        if (mlen > rsz - op) return false;
        const uint8_t* from = dst + op - offset;
        if (offset >= mlen) {
            std::memcpy(dst + op, from, mlen);
        } else {
            // Overlapping: the match repeats the last `offset` bytes. Copy whole
            // periods from the pattern's start, each chunk ending before it
            // is written (the same bytes a byte-by-byte copy would give).
            size_t copied = 0;
            while (copied < mlen) {
                const size_t n = std::min(copied + offset, mlen - copied);
                std::memcpy(dst + op + copied, from, n);
                copied += n;
            }
        }
        op += mlen;
    }
    return op == rsz;
}

namespace {

constexpr int kHashBits = 16;
constexpr size_t kMinMatch = 4;
constexpr size_t kLastLiterals = 5;
constexpr size_t kMatchFindLimit = 12;
constexpr size_t kMaxOffset = 65535;

inline uint32_t read32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline uint32_t hash4(uint32_t v) { return (v * 2654435761u) >> (32 - kHashBits); }

void putLength(std::string& out, size_t len) {
    while (len >= 255) {
        out.push_back(char(255));
        len -= 255;
    }
    out.push_back(char(len));
}

void putSequence(std::string& out, const uint8_t* lit, size_t litLen, size_t offset, size_t matchLen) {
    const size_t ml = matchLen >= kMinMatch ? matchLen - kMinMatch : 0;
    uint8_t token = uint8_t((litLen >= 15 ? 15 : litLen) << 4);
    if (matchLen > 0) token |= uint8_t(ml >= 15 ? 15 : ml);
    out.push_back(char(token));
    if (litLen >= 15) putLength(out, litLen - 15);
    out.append(reinterpret_cast<const char*>(lit), litLen);
    if (matchLen == 0) return;
    out.push_back(char(offset & 0xFF));
    out.push_back(char(offset >> 8));
    if (ml >= 15) putLength(out, ml - 15);
}

}  // namespace

std::string lz4CompressBlock(const uint8_t* src, size_t n) {
    std::string out;
    out.reserve(n + n / 255 + 16);
    size_t anchor = 0;
    if (n > kMatchFindLimit) {
        std::vector<int64_t> table(size_t(1) << kHashBits, -1);
        const size_t matchLimit = n - kLastLiterals;  // matches end at or before this
        const size_t lastStart = n - kMatchFindLimit;  // matches start before this
        size_t ip = 0;
        while (ip < lastStart) {
            const uint32_t seq = read32(src + ip);
            const uint32_t h = hash4(seq);
            const int64_t cand = table[h];
            table[h] = int64_t(ip);
            if (cand < 0 || ip - size_t(cand) > kMaxOffset || read32(src + cand) != seq) {
                ++ip;
                continue;
            }
            size_t ref = size_t(cand);
            size_t len = kMinMatch;
            while (ip + len < matchLimit && src[ref + len] == src[ip + len]) ++len;
            putSequence(out, src + anchor, ip - anchor, ip - ref, len);
            // Seed the table inside the match so later data finds it.
            for (size_t k = ip + 1; k < ip + len && k + 4 <= n; k += 2) table[hash4(read32(src + k))] = int64_t(k);
            ip += len;
            anchor = ip;
        }
    }
    putSequence(out, src + anchor, n - anchor, 0, 0);
    return out;
}

}  // namespace core
