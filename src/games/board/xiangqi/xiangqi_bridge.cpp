#include "games/board/xiangqi/xiangqi_bridge.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace xiangqi {
namespace {

constexpr std::size_t kLineMax = kRingLineBytes - 1;

struct LineRing {
    char slots[kRingSlots][kRingLineBytes];
    std::atomic<std::uint32_t> writeCount{0};
    std::atomic<std::uint32_t> readCount{0};

    // Producer: copies at most 383 bytes of `text` into the next slot.
    void push(const char* text, std::size_t length) {
        const std::uint32_t w = writeCount.load(std::memory_order_relaxed);
        if (w - readCount.load(std::memory_order_acquire) >= static_cast<std::uint32_t>(kRingSlots)) return;
        char* slot = slots[w % kRingSlots];
        const std::size_t n = length < kLineMax ? length : kLineMax;
        std::memcpy(slot, text, n);
        slot[n] = '\0';
        slot[kLineMax] = '\0';
        writeCount.store(w + 1, std::memory_order_release);
    }

    // Producer, after a push: wakes a consumer blocked in waitForLine.
    void wake() { writeCount.notify_one(); }
    // Consumer: returns once the ring holds a line (at once when it does).
    void waitForLine() const {
        writeCount.wait(readCount.load(std::memory_order_relaxed), std::memory_order_acquire);
    }

    // Consumer: the oldest slot, or null when the ring is empty.
    const char* front() const {
        const std::uint32_t r = readCount.load(std::memory_order_relaxed);
        if (writeCount.load(std::memory_order_acquire) == r) return nullptr;
        return slots[r % kRingSlots];
    }
    void popFront() { readCount.store(readCount.load(std::memory_order_relaxed) + 1, std::memory_order_release); }
};

LineRing gCommands;
LineRing gOutput;
std::atomic<bool> gBridgeActive{false};

// The start of an output line whose newline has not come yet. `overflowed`
// marks a line that grew past 383 characters: the rest of it up to the
// newline is dropped and the line arrives empty.
char gPending[kRingLineBytes];
std::size_t gPendingLength = 0;
bool gPendingOverflowed = false;

void appendPending(const char* text, std::size_t length) {
    if (length == 0 || gPendingOverflowed) return;
    if (gPendingLength + length > kLineMax) {
        gPendingLength = 0;
        gPendingOverflowed = true;
        return;
    }
    std::memcpy(gPending + gPendingLength, text, length);
    gPendingLength += length;
}

}  // namespace

void bridgePushCommand(const char* text) {
    if (text == nullptr || text[0] == '\0') return;
    gCommands.push(text, std::strlen(text));
    gCommands.wake();
}

void bridgeWaitCommand() { gCommands.waitForLine(); }

bool bridgePopCommand(char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) return false;
    const char* slot = gCommands.front();
    if (slot == nullptr) return false;
    const std::size_t length = strnlen(slot, kLineMax);
    const std::size_t n = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, slot, n);
    buffer[n] = '\0';
    gCommands.popFront();
    return true;
}

bool bridgePopOutput(std::string& line) {
    const char* slot = gOutput.front();
    if (slot == nullptr) return false;
    line.assign(slot, strnlen(slot, kLineMax));
    gOutput.popFront();
    return true;
}

int bridgePrintf(const char* format, ...) {
    char text[8192];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n <= 0) return 0;
    if (n > static_cast<int>(sizeof text) - 1) n = static_cast<int>(sizeof text) - 1;

    std::size_t start = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        if (text[i] != '\n') continue;
        appendPending(text + start, i - start);
        gOutput.push(gPending, gPendingLength);
        gPendingLength = 0;
        gPendingOverflowed = false;
        start = i + 1;
    }
    appendPending(text + start, static_cast<std::size_t>(n) - start);
    return n;
}

bool bridgeIsActive() { return gBridgeActive.load(); }

void bridgeSetActive(bool active) { gBridgeActive.store(active); }

void bridgeReset() {
    for (LineRing* ring : {&gCommands, &gOutput}) {
        ring->writeCount.store(0);
        ring->readCount.store(0);
    }
    gPendingLength = 0;
    gPendingOverflowed = false;
}

}  // namespace xiangqi
