/*
 * Checks the CRC-32 against known values and the LZ4 block code against the lz4 library. Blocks go
 * both ways: the library's output through the decoder under test, and the output of the compressor
 * under test through both decoders. The two round-trip tests share sampleInputs and the decode
 * helper. Blocks written by hand then cover what a compressor would not produce: malformed input,
 * a block that ends on a match, and the densest expansion.
 */
#include "data/crc32.h"
#include "data/lz4_block.h"

#include <gtest/gtest.h>
#include <lz4.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The digits 1 to 9 are the customary check input for CRC-32. The length is passed apart, so the
// terminating zero is not counted.
TEST(Crc32, CheckValue) {
    EXPECT_EQ(core::crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(core::crc32("", 0), 0u);
    EXPECT_EQ(core::crc32("a", 1), 0xE8B7BE43u);
}

// The standard fixes the output of mt19937 for a given seed, so a failing input comes back the
// same on the next run.
std::string randomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = char(rng() & 0xFF);
    return s;
}

// The 12 and 13 byte strings stand on either side of LZ4's limit: a block of fewer than 13 bytes
// cannot hold a match and is all literals.
std::vector<std::string> sampleInputs() {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "{\"name\": \"翰林院编修\", \"level\": 7, \"salary\": 45, \"route\": \"taishi\"},\n";
    std::string repetitive(100000, 'x');
    for (size_t i = 0; i < repetitive.size(); i += 997) repetitive[i] = 'y';
    return {text, repetitive, randomBytes(5000, 7), "a", "abcdefghijkl", std::string(13, 'q'), ""};
}

// rsz is the exact decoded length, not just a capacity. After a false return the content of out
// means nothing.
bool decode(const std::string& block, size_t rsz, std::string& out) {
    out.assign(rsz, '\0');
    return core::lz4DecodeBlock(reinterpret_cast<const uint8_t*>(block.data()), block.size(),
                                reinterpret_cast<uint8_t*>(out.data()), rsz);
}

TEST(Lz4Block, DecodesBlocksOfTheReferenceCompressor) {
    for (const auto& in : sampleInputs()) {
        std::string block(size_t(LZ4_compressBound(int(in.size()))), '\0');
        const int n = LZ4_compress_default(in.data(), block.data(), int(in.size()), int(block.size()));
        // Holds for the empty input too, which compresses to a single token byte.
        ASSERT_GT(n, 0);
        block.resize(size_t(n));
        std::string out;
        ASSERT_TRUE(decode(block, in.size(), out)) << "input of " << in.size() << " bytes";
        EXPECT_EQ(out, in);
        // The exact length is part of the check: one byte more or less is refused.
        EXPECT_FALSE(decode(block, in.size() + 1, out));
        // For an empty input the size minus one would wrap round to the largest size_t.
        if (!in.empty()) {
            EXPECT_FALSE(decode(block, in.size() - 1, out));
        }
    }
}

TEST(Lz4Block, OwnCompressorIsReadableByTheReferenceDecoder) {
    auto inputs = sampleInputs();
    // Lengths run from 0 to 78, half run and half noise, and so pass 15, where a literal count no
    // longer fits its four bits.
    for (size_t n = 0; n < 40; ++n) inputs.push_back(std::string(n, 'z') + randomBytes(n, uint32_t(n)));
    inputs.push_back(randomBytes(200000, 3) + std::string(70000, 'k') + randomBytes(300, 4));
    for (const auto& in : inputs) {
        const std::string block = core::lz4CompressBlock(reinterpret_cast<const uint8_t*>(in.data()), in.size());
        std::string ref(in.size(), '\0');
        const int got = LZ4_decompress_safe(block.data(), ref.data(), int(block.size()), int(ref.size()));
        ASSERT_EQ(got, int(in.size())) << "input of " << in.size() << " bytes";
        EXPECT_EQ(ref, in);
        std::string own;
        ASSERT_TRUE(decode(block, in.size(), own));
        EXPECT_EQ(own, in);
    }
    const std::string rep(100000, 'x');
    // Storing everything as literals would pass the round trips as well; only a small result shows
    // that matches are used.
    EXPECT_LT(core::lz4CompressBlock(reinterpret_cast<const uint8_t*>(rep.data()), rep.size()).size(), 1000u);
}

struct Malformed {
    const char* what;
    Bytes block;
    size_t rsz;
};

// A token's high four bits count literals and its low four the match length less 4; 15 means that
// more length bytes follow. So 0x14 is one literal and a match of 8, which makes 9 bytes, and only
// the zero offset is at fault there.
TEST(Lz4Block, RefusesMalformedBlocks) {
    const std::vector<Malformed> cases = {
        {"literal run beyond the input", {0x50, 'a', 'b'}, 5},
        {"literal length byte missing", {0xF0}, 20},
        {"literal length bytes of 255 run to the end", {0xF0, 0xFF, 0xFF}, 600},
        {"offset cut to one byte", {0x11, 'a', 0x01}, 6},
        {"offset of zero", {0x14, 'a', 0x00, 0x00}, 9},
        {"offset before the output start", {0x10, 'a', 0x02, 0x00}, 5},
        {"literals beyond rsz", {0x40, 'a', 'b', 'c', 'd'}, 3},
        {"match beyond rsz", {0x10, 'a', 0x01, 0x00}, 4},
        {"match length byte missing", {0x1F, 'a', 0x01, 0x00}, 100},
        {"ends short of rsz", {0x30, 'a', 'b', 'c'}, 4},
        {"empty block for a non-empty content", {}, 1},
    };
    for (const auto& c : cases) {
        // One spare byte past rsz holds a marker that shows any write beyond the end.
        std::vector<uint8_t> out(c.rsz + 1, 0xEE);
        EXPECT_FALSE(core::lz4DecodeBlock(c.block.data(), c.block.size(), out.data(), c.rsz)) << c.what;
        EXPECT_EQ(out[c.rsz], 0xEE) << c.what << ": wrote past rsz";
    }
}

TEST(Lz4Block, AcceptsABlockEndingRightAfterAMatch) {
    // With offset 1 each copied byte is the one just written, so the copy must run forward byte by
    // byte in effect.
    const Bytes shortMatch = {0x10, 'a', 0x01, 0x00};  // "a", then 4 copies overlapping
    std::vector<uint8_t> out(5);
    ASSERT_TRUE(core::lz4DecodeBlock(shortMatch.data(), shortMatch.size(), out.data(), 5));
    EXPECT_EQ(std::string(out.begin(), out.end()), "aaaaa");

    // Two literals and 24 matched bytes make 26, or "ab" 13 times.
    const Bytes longMatch = {0x2F, 'a', 'b', 0x02, 0x00, 0x05};  // match of 15 + 5 + 4
    out.assign(26, 0);
    ASSERT_TRUE(core::lz4DecodeBlock(longMatch.data(), longMatch.size(), out.data(), 26));
    std::string expect;
    for (int i = 0; i < 13; ++i) expect += "ab";
    EXPECT_EQ(std::string(out.begin(), out.end()), expect);
}

TEST(Lz4Block, ExpansionStaysWithinTheBound) {
    // The densest block: one literal, then a match whose length bytes are all 255.
    Bytes block = {0x1F, 'a', 0x01, 0x00};
    block.insert(block.end(), 1000, 0xFF);
    // A length run ends at the first byte below 255, so 254 is the most the last one can add.
    block.push_back(0xFE);
    // 255274 bytes out of a block of 1005.
    const size_t rsz = 1 + 4 + 15 + 255 * 1000 + 254;
    std::vector<uint8_t> out(rsz);
    ASSERT_TRUE(core::lz4DecodeBlock(block.data(), block.size(), out.data(), rsz));
    EXPECT_LE(rsz, core::lz4MaxDecodedSize(block.size()));
}

}  // namespace
