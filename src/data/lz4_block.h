#pragma once
// LZ4 block format (no frame header, block size or checksum).
#include <cstddef>
#include <cstdint>
#include <string>

namespace core {

// Decodes one block of `csz` stored bytes into exactly `rsz` bytes at `dst`.
// False when the block reads past its input, writes past `rsz`, uses an
// offset of 0 or one reaching before the output start, or ends short of `rsz`.
bool lz4DecodeBlock(const uint8_t* src, size_t csz, uint8_t* dst, size_t rsz);

// Largest content a block of `csz` stored bytes can decode to: every stored
// byte yields at most 255 output bytes (a length byte adds at most 255, a
// literal byte is one byte, and a 3-byte token+offset yields at most 19).
inline uint64_t lz4MaxDecodedSize(uint64_t csz) { return csz * 255u; }

// Greedy single-probe hash compressor for the packing tool. The output keeps
// the format's end rules (the last 5 bytes are literals, no match starts in
// the last 12 bytes), so any conforming decoder accepts it.
std::string lz4CompressBlock(const uint8_t* src, size_t n);

}  // namespace core
