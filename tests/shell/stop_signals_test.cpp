// Signals: a stop signal that a stuck loop never obeys still ends the program
// once its grace period is over (on a clock the test drives), and a write past
// a file-size limit fails as a write instead of killing the program.
#include <gtest/gtest.h>
#include <gtest/gtest-death-test.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/input.h"
#include "data/durable_write.h"
#include "shell/stop_signals.h"
#include "support/temp_env.h"

namespace {

using ui::StopWatchdog;

TEST(StopWatchdog, EndsTheProgramOnlyOnceTheGracePeriodAfterTheSignalIsOver) {
    std::int64_t now = 5000;
    int signal = 0;
    int endedWith = 0;
    StopWatchdog watchdog(
        {[&] { return now; }, nullptr, [&] { return signal; }, [&](int sig) { endedWith = sig; }}, false);
    // No signal: nothing happens, however long the run.
    now += 10 * StopWatchdog::kGraceMs;
    EXPECT_FALSE(watchdog.poll());
    // The grace period counts from the first poll that sees the signal.
    signal = SIGTERM;
    EXPECT_FALSE(watchdog.poll());
    now += StopWatchdog::kGraceMs - 1;
    EXPECT_FALSE(watchdog.poll());
    EXPECT_EQ(endedWith, 0);
    now += 1;
    EXPECT_TRUE(watchdog.poll());
    EXPECT_EQ(endedWith, SIGTERM);
}

// Child bodies for the death tests below.

// The stuck child's own limit: a watchdog that never ends it lets SIGALRM do
// so instead, which fails the test at once rather than at CTest's timeout.
// The watchdog's clock is the test's, so it ends the child within a few
// polls, far inside this.
constexpr unsigned kStuckChildLimitSeconds = 30;

[[noreturn]] void stuckAfterTheSignal() {
    ::alarm(kStuckChildLimitSeconds);
    ui::installProcessSignals();
    std::atomic<std::int64_t> clock{0};
    StopWatchdog::Hooks hooks;
    hooks.nowMs = [&clock] { return clock += 1000; };  // a second per poll
    hooks.wait = [](int) {};
    StopWatchdog watchdog(hooks);
    std::raise(SIGTERM);
    if (!input::quitRequested || ui::stopSignal() != SIGTERM) std::_Exit(3);
    volatile unsigned spin = 0;
    for (;;) spin = spin + 1;  // never looks at the flag
}

[[noreturn]] void writePastTheLimit(const std::string& path) {
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    ui::installProcessSignals();
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 64;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) testutil::exitRemoving(dir, 2);
    const bool written = core::writeFileDurably(path, std::string(4096, 'x'));
    int code = 0;
    if (written)
        code = 3;
    else if (std::filesystem::exists(path + ".tmp"))
        code = 4;
    else if (testutil::readFile(path) != "old")
        code = 5;
    testutil::exitRemoving(dir, code);
}

// The real handlers and the real ending, in a child process stuck in a loop
// that never reads the quit flag; only the watchdog's clock is the test's.
TEST(StopWatchdogDeathTest, AStuckLoopThatIgnoresTheFirstSignalIsEnded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(stuckAfterTheSignal(), testing::KilledBySignal(SIGTERM), "signal 15 not obeyed within 10000 ms");
}

// Past a file-size limit a write fails: the old file stays, no temporary
// file is left, and the program goes on.
TEST(StopWatchdogDeathTest, AWritePastTheFileSizeLimitFailsWithoutKillingTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testutil::TempDir dir("ov_fsize");
    const std::string path = dir / "settings.json";
    testutil::writeFile(path, "old");
    const auto before = testutil::tempEntriesStartingWith("ov_fsize");
    EXPECT_EXIT(writePastTheLimit(path), testing::ExitedWithCode(0), "");
    EXPECT_EQ(testutil::tempEntriesStartingWith("ov_fsize"), before) << "the child left its folder behind";
}

}  // namespace
