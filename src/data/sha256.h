#pragma once
// SHA-256 for whole-byte messages, incremental and one-shot.
#include <cstddef>
#include <cstdint>

namespace core {

struct Sha256 {
    uint32_t state[8];
    uint8_t block[64];
    size_t buffered = 0;   // bytes waiting in `block`, 0..63 between calls
    uint64_t total = 0;    // bytes fed since the last reset

    Sha256() { init(); }
    // Sets the initial hash value and clears both lengths.
    void init();
    // Feeds any number of bytes; may be called any number of times.
    void update(const void* data, size_t len);
    // Writes the digest of everything fed since the last reset and resets the
    // context, so it can be used again at once.
    void final(uint8_t out[32]);
};

// Digest of one message; the context stays local, so any thread may call it.
void sha256(const void* data, size_t len, uint8_t out[32]);

// Whether the compression runs on the processor's SHA instructions. They are
// used when present; tests and benchmarks may switch to the portable code.
bool sha256Accelerated();
void sha256UseAcceleration(bool enabled);

}  // namespace core
