#pragma once
// The only clock and sleep of the xiangqi family: the engine thread's idle
// loop and time limits and the engine client's waits read it through this
// interface, so tests can hand in a clock of their own.
#include <cstdint>

namespace xiangqi {

class EngineClock {
public:
    virtual ~EngineClock() = default;
    // Nanoseconds of a monotonic clock.
    virtual std::int64_t nowNs() const = 0;
    // Returns once `ms` milliseconds have passed (0 or less: at once).
    virtual void sleepMs(int ms) const = 0;

    std::int64_t nowMs() const { return nowNs() / 1000000; }
};

// The steady clock of the machine.
const EngineClock& steadyClock();

// Sleeps on the steady clock.
void sleepMs(int ms);

}  // namespace xiangqi
