/*
 * Checks the SHA-256 code against fixed digests, against itself with the input cut into pieces,
 * and against its second implementation. The parameterised tests run once per mode, selected by a
 * process-wide switch that the fixture sets before each test and turns back on afterwards. Digests
 * are compared as lowercase hex text, so a mismatch is readable in the test output.
 */
#include "data/sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes the high four bits of each byte first: 0xba gives k[11] and then k[10], "ba". The result
// has 64 characters.
std::string hex(const uint8_t d[32]) {
    static const char* k = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 32; ++i) {
        s += k[d[i] >> 4];
        s += k[d[i] & 15];
    }
    return s;
}

std::string digestOf(const std::string& msg) {
    uint8_t d[32];
    core::sha256(msg.data(), msg.size(), d);
    return hex(d);
}

struct Vector {
    std::string message;
    const char* digest;
};

// Every test runs with the processor's SHA instructions (when present) and
// with the portable code.
class Sha256 : public ::testing::TestWithParam<bool> {
protected:
    // The switch is global and not part of a context, so it has to be set before any hashing in
    // the test. TearDown restores acceleration for tests that do not use this fixture.
    void SetUp() override { core::sha256UseAcceleration(GetParam()); }
    void TearDown() override { core::sha256UseAcceleration(true); }
};

// The lambda turns the flag into a readable suffix of the test name, so a failure shows which mode
// it came from.
INSTANTIATE_TEST_SUITE_P(Modes, Sha256, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Accelerated" : "Portable"; });

TEST_P(Sha256, PublishedAndPaddingBoundaryVectors) {
    // Padding adds one marker byte and an eight-byte length: 55 + 9 = 64 just fits, while 56 + 9 =
    // 65 spills into another block. The million bytes are exactly 15625 blocks, so the padding
    // again gets a block of its own.
    const std::vector<Vector> cases = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrs"
         "tnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        // 55 bytes fit one final block; 56 and 63 need two; 64 is one whole block plus padding.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) EXPECT_EQ(digestOf(c.message), c.digest) << "length " << c.message.size();
}

TEST_P(Sha256, ChunkedFeedingMatchesOneShot) {
    std::string msg;
    // The pattern repeats only every 53 characters, which does not line up with the 64-byte
    // blocks. Swapped or repeated blocks would therefore change the digest.
    for (int i = 0; i < 300; ++i) msg += char('A' + (i * 7) % 53);
    const std::string expected = digestOf(msg);
    // Each row adds up to 300. In the second, 63 + 1 completes a block from two pieces, 64 is a
    // whole block, and 65 leaves one byte buffered. In the last, 127 bytes first fill the 63 still
    // open and then one whole block.
    const std::vector<std::vector<size_t>> splits = {
        std::vector<size_t>(msg.size(), 1),  // single bytes
        {63, 1, 64, 65, 0, 107},
        {0, 64, 0, 64, 0, 172},
        {1, 127, 172},
    };
    for (const auto& chunks : splits) {
        core::Sha256 ctx;
        size_t pos = 0;
        for (size_t n : chunks) {
            ctx.update(msg.data() + pos, n);
            pos += n;
        }
        // Guards the table: a row that did not cover the message would otherwise look like a
        // hashing error.
        ASSERT_EQ(pos, msg.size());
        uint8_t d[32];
        ctx.final(d);
        EXPECT_EQ(hex(d), expected) << "first chunk " << chunks[0];
    }
}

TEST_P(Sha256, EmptyPiecesMayComeWithoutABuffer) {
    core::Sha256 ctx;
    ctx.update("ab", 2);
    ctx.update(nullptr, 0);  // mid-block, with bytes waiting in the buffer
    ctx.update("c", 1);
    uint8_t d[32];
    ctx.final(d);
    EXPECT_EQ(hex(d), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    core::sha256(nullptr, 0, d);
    EXPECT_EQ(hex(d), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST_P(Sha256, FinalResetsTheContext) {
    core::Sha256 ctx;
    ctx.update("abc", 3);
    uint8_t d[32];
    ctx.final(d);
    EXPECT_EQ(hex(d), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Nothing was fed in since the first final, so this must be the digest of the empty message.
    // The context can then be used again without being rebuilt.
    ctx.final(d);
    EXPECT_EQ(hex(d), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    ctx.update("abc", 3);
    ctx.final(d);
    EXPECT_EQ(hex(d), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace

namespace {

TEST(Sha256Modes, PortableAndAcceleratedAgreeOnLongInputs) {
    std::string msg(100000, '\0');
    uint32_t x = 12345;
    // A linear congruential generator with unsigned wrap-around. The top byte is taken because the
    // low bits of such a generator repeat quickly. The fixed seed gives the same input on every
    // run.
    for (auto& c : msg) c = char((x = x * 1103515245u + 12345u) >> 24);
    // Covers no data, a partial block, one block, ten blocks, 64 blocks plus one byte, and 1562
    // blocks plus 32 bytes. Each round ends with acceleration on, which matters because no fixture
    // restores it here.
    for (size_t len : {size_t(0), size_t(1), size_t(64), size_t(640), size_t(4097), msg.size()}) {
        core::sha256UseAcceleration(false);
        const std::string portable = digestOf(msg.substr(0, len));
        core::sha256UseAcceleration(true);
        EXPECT_EQ(digestOf(msg.substr(0, len)), portable) << "length " << len;
    }
}

}  // namespace
