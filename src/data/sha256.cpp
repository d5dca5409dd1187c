/*
 * Computes SHA-256 digests, either in one call or piece by piece. Sha256::update gathers input
 * into 64-byte blocks and passes them to compress, which calls through a process-wide atomic
 * pointer to the portable or the x86 SHA routine. Both routines take and leave the state as the
 * same eight words, so the choice affects speed and not the digest. Sha256::final pads the last
 * block, writes the digest and resets the object.
 */
#include "data/sha256.h"

#include <atomic>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace core {
namespace {

constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr uint32_t kInit[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                               0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// `n` must stay within 1 to 31: with 0 the left shift would be by 32, which is undefined for a
// 32-bit value.
inline uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void compressOne(uint32_t st[8], const uint8_t* p) {
    uint32_t w[64];
    // Words are read big-endian whatever the host's byte order: bytes 61 62 63 80 give 0x61626380.
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t(p[4 * i]) << 24) | (uint32_t(p[4 * i + 1]) << 16) |
               (uint32_t(p[4 * i + 2]) << 8) | uint32_t(p[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = st[0], b = st[1], c = st[2], d = st[3], e = st[4], f = st[5], g = st[6], h = st[7];
    // Each round shifts the eight variables down one place; only `a` and `e` receive newly mixed
    // values.
    for (int i = 0; i < 64; ++i) {
        uint32_t S1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
        uint32_t ch = (e & f) ^ (~e & g);
        uint32_t t1 = h + S1 + ch + kRound[i] + w[i];
        uint32_t S0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
        uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        uint32_t t2 = S0 + maj;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The block's result is added to the state it started from, which chains the blocks together.
    st[0] += a;
    st[1] += b;
    st[2] += c;
    st[3] += d;
    st[4] += e;
    st[5] += f;
    st[6] += g;
    st[7] += h;
}

void compressPortable(uint32_t st[8], const uint8_t* p, size_t blocks) {
    for (; blocks > 0; --blocks, p += 64) compressOne(st, p);
}

#if defined(__x86_64__) || defined(__i386__)
// The same compression with the x86 SHA extensions.
__attribute__((target("sha,sse4.1,ssse3"))) void compressShaNi(uint32_t st[8], const uint8_t* p, size_t blocks) {
    // Reverses the bytes inside each 32-bit lane, since the message is big-endian and x86 loads
    // are little-endian.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i tmp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&st[0]));
    __m128i state1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&st[4]));
    // The SHA instructions want the state split as ABEF and CDGH, not in the order of st[]; this
    // is done once per call, not per block.
    tmp = _mm_shuffle_epi32(tmp, 0xB1);                // CDAB
    state1 = _mm_shuffle_epi32(state1, 0x1B);          // EFGH
    __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);  // ABEF
    state1 = _mm_blend_epi16(state1, tmp, 0xF0);       // CDGH
    for (; blocks > 0; --blocks, p += 64) {
        const __m128i abefSave = state0;
        const __m128i cdghSave = state1;
        __m128i w[4];
        // Each pass does four rounds. `w` is a ring of the last four vectors, and slot g & 3 holds
        // the oldest: at g = 4, W[0..3] is used and then replaced by W[16..19].
        for (int g = 0; g < 16; ++g) {
            __m128i x;
            if (g < 4) {
                x = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * g)), byteSwap);
            } else {
                // W[t] = W[t-16] + s0(W[t-15]) + W[t-7] + s1(W[t-2]), four words at a time.
                __m128i t = _mm_sha256msg1_epu32(w[g & 3], w[(g + 1) & 3]);
                // Shifting the joined pair by one word picks W[t-7] to W[t-4] out of two
                // neighbouring vectors.
                t = _mm_add_epi32(t, _mm_alignr_epi8(w[(g + 3) & 3], w[(g + 2) & 3], 4));
                x = _mm_sha256msg2_epu32(t, w[(g + 3) & 3]);
            }
            w[g & 3] = x;
            __m128i msg = _mm_add_epi32(x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kRound[4 * g])));
            // One instruction does two rounds with the low two words of `msg` and returns the new
            // ABEF, while the old ABEF serves as the new CDGH. The two variables therefore swap
            // roles, and the second call swaps them back.
            state1 = _mm_sha256rnds2_epu32(state1, state0, msg);
            msg = _mm_shuffle_epi32(msg, 0x0E);
            state0 = _mm_sha256rnds2_epu32(state0, state1, msg);
        }
        state0 = _mm_add_epi32(state0, abefSave);
        state1 = _mm_add_epi32(state1, cdghSave);
    }
    tmp = _mm_shuffle_epi32(state0, 0x1B);        // FEBA
    state1 = _mm_shuffle_epi32(state1, 0xB1);     // DCHG
    state0 = _mm_blend_epi16(tmp, state1, 0xF0);  // DCBA
    state1 = _mm_alignr_epi8(state1, tmp, 8);     // ABEF
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&st[0]), state0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&st[4]), state1);
}

bool cpuHasShaNi() {
    // Needed when a hash is taken during static initialisation, before the CPU feature data is
    // otherwise sure to be filled in.
    __builtin_cpu_init();
    return __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("ssse3");
}
#endif

using CompressFn = void (*)(uint32_t*, const uint8_t*, size_t);

CompressFn bestCompress() {
#if defined(__x86_64__) || defined(__i386__)
    if (cpuHasShaNi()) return compressShaNi;
#endif
    return compressPortable;
}

// The local static is set up on first use, thread-safely, so hashing also works from other static
// initialisers.
std::atomic<CompressFn>& activeCompress() {
    static std::atomic<CompressFn> fn{bestCompress()};
    return fn;
}

inline void compress(uint32_t st[8], const uint8_t* p, size_t blocks = 1) {
    // Relaxed order is enough: the pointer publishes no other data, and a switch between two
    // blocks does no harm.
    activeCompress().load(std::memory_order_relaxed)(st, p, blocks);
}

}  // namespace

bool sha256Accelerated() { return activeCompress().load() != compressPortable; }

// Enabling on a CPU without the extensions still selects the portable routine.
void sha256UseAcceleration(bool enabled) { activeCompress().store(enabled ? bestCompress() : compressPortable); }

void Sha256::init() {
    std::memcpy(state, kInit, sizeof state);
    buffered = 0;
    total = 0;
}

void Sha256::update(const void* data, size_t len) {
    // An empty piece may come with a null pointer (an empty vector's data()).
    if (len == 0) return;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    total += len;
    // Between calls `buffered` stays below 64. With 10 bytes held and 200 arriving, 54 complete
    // the block, 128 are compressed straight from the caller's memory and 18 are kept.
    if (buffered > 0) {
        size_t take = 64 - buffered;
        if (take > len) take = len;
        std::memcpy(block + buffered, p, take);
        buffered += take;
        p += take;
        len -= take;
        if (buffered < 64) return;
        compress(state, block);
        buffered = 0;
    }
    if (len >= 64) {
        const size_t blocks = len / 64;
        compress(state, p, blocks);
        p += 64 * blocks;
        len -= 64 * blocks;
    }
    if (len > 0) {
        std::memcpy(block, p, len);
        buffered = len;
    }
}

void Sha256::final(uint8_t out[32]) {
    const uint64_t bits = total * 8;
    // There is always room for this byte, because update never leaves a full block behind.
    block[buffered++] = 0x80;
    // The last 8 bytes of the final block hold the length. A 55-byte message reaches 56 here and
    // fits in one block; a 56-byte one reaches 57 and needs a second.
    if (buffered > 56) {
        std::memset(block + buffered, 0, 64 - buffered);
        compress(state, block);
        buffered = 0;
    }
    std::memset(block + buffered, 0, 56 - buffered);
    // The length is stored in bits, high byte first: 3 bytes of input end the block with 0x18.
    for (int i = 0; i < 8; ++i) block[56 + i] = uint8_t(bits >> (56 - 8 * i));
    compress(state, block);
    for (int i = 0; i < 8; ++i) {
        out[4 * i] = uint8_t(state[i] >> 24);
        out[4 * i + 1] = uint8_t(state[i] >> 16);
        out[4 * i + 2] = uint8_t(state[i] >> 8);
        out[4 * i + 3] = uint8_t(state[i]);
    }
    // The state is gone after this, so a second call to final without new input yields the digest
    // of an empty message.
    init();
}

void sha256(const void* data, size_t len, uint8_t out[32]) {
    Sha256 ctx;
    ctx.update(data, len);
    ctx.final(out);
}

}  // namespace core
