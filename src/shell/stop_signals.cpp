/*
 * Turns the first SIGTERM or SIGINT into a request to quit, and by default kills the process when
 * that request goes unanswered. The handler leaves the signal number in g_stopSignal; each
 * watchdog poll reads it through a hook, notes when it first saw one and calls the end hook after
 * the grace period.
 */
#include "shell/stop_signals.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/input.h"

namespace ui {
namespace {

// Nothing sets it back to 0, so it keeps the number of the first signal.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void onStopSignal(int sig) {
    if (g_stopSignal != 0) {
        // With the default action back, the raised signal ends the process instead of coming here
        // again.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_stopSignal = sig;
    input::quitRequested = true;
}

// Ends the process as the signal itself would have.
[[noreturn]] void dieOf(int sig) {
    char line[96];
    const int n = std::snprintf(line, sizeof line, "[shell] signal %d not obeyed within %lld ms: ending now\n", sig,
                                static_cast<long long>(StopWatchdog::kGraceMs));
    if (n > 0) (void)!::write(2, line, static_cast<std::size_t>(n));
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    // Reached only if the raise did not kill; SIGTERM (15) gives exit code 143.
    std::_Exit(128 + sig);
}

}  // namespace

void installProcessSignals() {
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGXFSZ, SIG_IGN);
}

int stopSignal() { return g_stopSignal; }

StopWatchdog::StopWatchdog(Hooks hooks, bool run) : hooks_(std::move(hooks)) {
    if (!hooks_.nowMs)
        hooks_.nowMs = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    if (!hooks_.signal) hooks_.signal = stopSignal;
    if (!hooks_.end) hooks_.end = dieOf;
    // Started last, because loop() uses the hooks filled in above.
    if (run) thread_ = std::thread([this] { loop(); });
}

StopWatchdog::~StopWatchdog() {
    {
        // Set under the mutex, so the thread cannot miss the wake-up between its test and its
        // sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool StopWatchdog::poll() {
    const int sig = hooks_.signal();
    if (sig == 0) return false;
    const std::int64_t now = hooks_.nowMs();
    // Seen first at 5000, the signal is enforced by the first poll at 15000 or later.
    if (seenAt_ < 0) seenAt_ = now;
    if (now - seenAt_ < kGraceMs) return false;
    hooks_.end(sig);
    return true;
}

void StopWatchdog::loop() {
    for (;;) {
        if (hooks_.wait) {
            hooks_.wait(kPollMs);
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
        } else {
            std::unique_lock<std::mutex> lock(mutex_);
            if (wake_.wait_for(lock, std::chrono::milliseconds(kPollMs), [this] { return stopping_; })) return;
        }
        if (poll()) return;
    }
}

}  // namespace ui
