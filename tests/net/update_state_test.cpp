// The shared update state: one check at a time, results go back to Idle only
// when dismissed, and without the real service a check says "unsupported".
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "services/settings.h"
#include "net/update_state.h"

namespace {

// Waits for the check's thread however long it takes on a loaded machine;
// the test program's time limit ends a check that never finishes.
update::UpdateStatus waitForResult() {
    for (;;) {
        update::UpdateStatus s = update::snapshot();
        if (s.state > update::Checking && !update::checkRunning()) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void waitUntilNoCheckRuns() {
    while (update::checkRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

struct UpdateStateTest : testing::Test {
    void SetUp() override {
        waitUntilNoCheckRuns();
        update::setCheckBody(nullptr);
        update::resetState();
    }
    void TearDown() override {
        waitUntilNoCheckRuns();
        update::setCheckBody(nullptr);
        update::resetState();
    }
};

TEST_F(UpdateStateTest, WithoutTheServiceTheCheckIsUnsupported) {
    EXPECT_EQ(update::snapshot().state, update::Idle);
    EXPECT_EQ(update::snapshot().current, "1.3.1");
    update::startCheck();
    const update::UpdateStatus s = waitForResult();
    EXPECT_EQ(s.state, update::Unsupported);
    EXPECT_FALSE(s.error.empty());
    update::dismissResult();
    EXPECT_EQ(update::snapshot().state, update::Idle);
}

TEST_F(UpdateStateTest, OneCheckAtATime) {
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
    update::setCheckBody([&](update::UpdateStatus& out) {
        ++runs;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        out.state = update::UpdateAvailable;
        out.latest = "1.4.0";
        out.url = "https://example.org/orinvale";
    });
    update::startCheck();
    update::startCheck();  // ignored: one is running
    EXPECT_EQ(update::snapshot().state, update::Checking);
    update::dismissResult();  // ignored while checking
    EXPECT_EQ(update::snapshot().state, update::Checking);
    release = true;
    const update::UpdateStatus s = waitForResult();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(s.state, update::UpdateAvailable);
    EXPECT_EQ(s.latest, "1.4.0");
}

TEST_F(UpdateStateTest, ABodyWithoutAnOutcomeCountsAsFailed) {
    update::setCheckBody([](update::UpdateStatus&) {});
    update::startCheck();
    const update::UpdateStatus s = waitForResult();
    EXPECT_EQ(s.state, update::Failed);
    EXPECT_FALSE(s.error.empty());
}

TEST(UpdateUrlTest, OnlyWebUrlsAreOpened) {
    EXPECT_TRUE(update::isWebUrl("https://example.org/a"));
    EXPECT_TRUE(update::isWebUrl("HTTP://example.org"));
    EXPECT_FALSE(update::isWebUrl("https://"));
    EXPECT_FALSE(update::isWebUrl("file:///etc/passwd"));
    EXPECT_FALSE(update::isWebUrl("javascript:alert(1)"));
    EXPECT_FALSE(update::openUrl("file:///etc/passwd"));
    EXPECT_FALSE(update::openUrl("https://example.org/\nrm"));
}

TEST(HeartbeatTest, CopiesTheSettings) {
    ui::settings().uid = "player_7";
    ui::settings().hbFail = 3;
    ui::settings().hbLastTs = 1765843200;
    const update::HeartbeatInfo info = update::heartbeatInfo();
    EXPECT_TRUE(info.netAllowed);
    EXPECT_TRUE(info.hasUid);
    EXPECT_EQ(info.uid, "player_7");
    EXPECT_EQ(info.failCount, 3);
    EXPECT_EQ(info.lastOkTs, 1765843200);
    ui::settings() = ui::Settings{};
    EXPECT_FALSE(update::heartbeatInfo().hasUid);
}

}  // namespace
