// The generated sound effects, measured: every effect exists as 44.1 kHz
// 16-bit PCM, is audible, never clips, is short, starts and ends at silence
// (no click), and no two effects are the same file.
#include "app/sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What readWav found. A non-empty error means the remaining fields may be unset or only partly
// filled, so check it before using them.
struct Wav {
    std::string error;
    int rate = 0;
    int bits = 0;
    int channels = 0;
    std::vector<double> samples;  // interleaved, full scale 1.0
};

// Copies the bytes because a field need not lie on an aligned address. Nothing here checks the
// range: the caller must know that four bytes remain from at. The value is read in host byte
// order, which matches WAV on a little-endian machine.
uint32_t le32(const std::string& s, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}
uint16_t le16(const std::string& s, size_t at) {
    uint16_t v = 0;
    std::memcpy(&v, s.data() + at, 2);
    return v;
}

Wav readWav(const std::string& bytes) {
    Wav w;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        w.error = "not a RIFF/WAVE file";
        return w;
    }
    size_t at = 12;
    bool fmt = false;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = le32(bytes, at + 4);
        const size_t body = at + 8;
        // Keeps the reads below in range: once the chunk is known to fit, a fmt chunk of 16 bytes
        // or more covers the last field, at body + 14.
        if (body + size > bytes.size()) {
            w.error = "chunk " + id + " runs past the end";
            return w;
        }
        if (id == "fmt " && size >= 16) {
            if (le16(bytes, body) != 1) w.error = "not PCM";
            w.channels = le16(bytes, body + 2);
            w.rate = static_cast<int>(le32(bytes, body + 4));
            w.bits = le16(bytes, body + 14);
            fmt = true;
        } else if (id == "data") {
            if (!fmt || w.bits != 16) {
                w.error = "data before a 16-bit fmt chunk";
                return w;
            }
            // The test i + 1 < size drops an odd last byte and gives no samples for size 0. Going
            // through int16_t restores the sign: 0xFFFF becomes -1, and -32768 scales to exactly
            // -1.0.
            for (size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(static_cast<int16_t>(le16(bytes, body + i)) / 32768.0);
            return w;
        }
        // RIFF pads odd chunks to an even length without counting the pad byte: a chunk at 12 with
        // size 5 has its body at 20, and the next header is at 26.
        at = body + size + (size & 1);
    }
    w.error = "no data chunk";
    return w;
}

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST(SfxFiles, EveryEffectIsShortAudibleUnclippedAndClickFree) {
    std::map<std::string, std::string> seen;
    for (const char* name : ui::kSoundNames) {
        SCOPED_TRACE(name);
        const std::string bytes = slurp(std::string(OV_BINARY_DIR) + "/sfx/" + name + ".wav");
        ASSERT_FALSE(bytes.empty()) << "missing or empty";
        const Wav w = readWav(bytes);
        ASSERT_TRUE(w.error.empty()) << w.error;
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        ASSERT_GE(w.channels, 1);
        ASSERT_FALSE(w.samples.empty());

        // Samples are counted over all channels, so 88200 of them in stereo at 44100 Hz last one
        // second.
        const double seconds = static_cast<double>(w.samples.size()) / w.channels / w.rate;
        double sum = 0, peak = 0;
        for (double v : w.samples) {
            sum += v * v;
            peak = std::max(peak, std::fabs(v));
        }
        const double rms = std::sqrt(sum / static_cast<double>(w.samples.size()));
        EXPECT_GE(seconds, 0.02);
        EXPECT_LE(seconds, 2.0);
        EXPECT_GT(rms, 0.01) << "too quiet";
        EXPECT_LT(peak, 0.99) << "clips";
        EXPECT_GT(peak, 0.2) << "too quiet at its loudest";
        EXPECT_LT(std::fabs(w.samples.front()), 0.01) << "starts with a step";
        EXPECT_LT(std::fabs(w.samples.back()), 0.01) << "ends with a step";

        // The key is the whole file content. On a duplicate, emplace keeps the earlier entry, so
        // it->second names the effect that came first.
        auto [it, fresh] = seen.emplace(bytes, name);
        EXPECT_TRUE(fresh) << "same file as " << it->second;
    }
}

}  // namespace
