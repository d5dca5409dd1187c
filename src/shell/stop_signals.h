#pragma once
// How the program answers signals. SIGTERM and SIGINT raise the quit flag
// that every loop of the program reads, so a run that takes no input (the
// lab's bot, a screenshot run) ends as a closed window would; a second one
// ends the process at once. A loop that never reads the flag (a game stuck
// in a search) would ignore the first one for good: the watchdog ends the
// program once a grace period has passed since it. SIGXFSZ is ignored, so a
// write past a file-size limit fails as a write (the durable writer then
// removes its temporary file) instead of killing the program mid-write.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace ui {

// Installs the handlers; called before SDL starts, which then leaves them alone.
void installProcessSignals();
// The stop signal received, 0 while none came.
int stopSignal();

// Watches for a stop signal that is not obeyed. A thread polls the signal;
// from the first poll that sees it, the program has kGraceMs to end by
// itself before the watchdog ends it with that signal. The clock, the wait
// between polls and the ending are hooks, so that tests run it on their own
// time.
class StopWatchdog {
public:
    static constexpr std::int64_t kGraceMs = 10000;  // more than any orderly shut-down takes
    static constexpr int kPollMs = 100;

    struct Hooks {
        std::function<std::int64_t()> nowMs;  // a monotonic clock; default: the steady clock
        std::function<void(int ms)> wait;     // between polls; default: a wait the destructor cuts short
        std::function<int()> signal;          // default: stopSignal()
        std::function<void(int sig)> end;     // default: says so on standard error and dies of `sig`
    };

    // `run`: start the polling thread (tests may poll by hand instead).
    explicit StopWatchdog(Hooks hooks = {}, bool run = true);
    ~StopWatchdog();  // stops the thread and joins it
    StopWatchdog(const StopWatchdog&) = delete;
    StopWatchdog& operator=(const StopWatchdog&) = delete;

    // One poll: true when the grace period is over and the program was ended.
    bool poll();

private:
    void loop();

    Hooks hooks_;
    std::int64_t seenAt_ = -1;  // when a signal was first seen
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace ui
