#include "games/board/xiangqi/xiangqi_clock.h"

#include <chrono>
#include <thread>

namespace xiangqi {
namespace {

class SteadyClock final : public EngineClock {
public:
    std::int64_t nowNs() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void sleepMs(int ms) const override { xiangqi::sleepMs(ms); }
};

}  // namespace

const EngineClock& steadyClock() {
    static const SteadyClock clock;
    return clock;
}

void sleepMs(int ms) {
    if (ms <= 0) return;
    // sleep_until on the steady clock: a sleep cut short by a signal goes on.
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms));
}

}  // namespace xiangqi
