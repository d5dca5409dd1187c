// The shared update state: one check at a time, results go back to Idle only
// when dismissed, and without a service address a check fails at once.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <chrono>
#include <thread>

#include <fstream>

#include "net/update_state.h"
#include "services/settings.h"
#include "support/temp_env.h"

namespace {

// Waits for the check's thread however long it takes on a loaded machine;
// the test program's time limit ends a check that never finishes.
update::UpdateStatus waitForResult() {
    for (;;) {
        update::UpdateStatus s = update::snapshot();
        // A visible result alone is not enough: the thread may still be using objects of the test,
        // so its end is awaited too.
        if (s.state > update::Checking && !update::checkRunning()) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Used on both sides of a test so that a late thread cannot change the shared state after it has
// been reset.
void waitUntilNoCheckRuns() {
    while (update::checkRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

struct UpdateStateTest : testing::Test {
    // A check saves the device id: into a scratch data directory.
    testutil::TempDir dir{"ov_update_state"};
    // Optional because the variable is set in SetUp, once the directory has its app.json. It is
    // declared after dir and so destroyed before it, which restores the environment while the
    // directory still exists.
    std::optional<testutil::ScopedEnv> data;
    void SetUp() override {
        { std::ofstream(dir / "app.json") << "{}"; }
        data.emplace("ORINVALE_DATA", dir.str());
        waitUntilNoCheckRuns();
        // Removes any body an earlier test installed; without one, startCheck runs the real check.
        update::setCheckBody(nullptr);
        update::resetState();
    }
    void TearDown() override {
        // Comes first so that no thread is still running the body or about to publish a result
        // when both are cleared.
        waitUntilNoCheckRuns();
        update::setCheckBody(nullptr);
        update::resetState();
    }
};

TEST_F(UpdateStateTest, WithoutAServiceAddressTheCheckFailsAtOnce) {
    // Set to empty for this test, so the outcome does not depend on the environment of the
    // machine.
    testutil::ScopedEnv base("OV_HB_BASE", "");
    EXPECT_EQ(update::snapshot().state, update::Idle);
    EXPECT_EQ(update::snapshot().current, "1.3.1");
    testing::internal::CaptureStderr();
    update::startCheck();
    const update::UpdateStatus s = waitForResult();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.state, update::Failed);
    EXPECT_EQ(s.error, "地址不合法");
    EXPECT_NE(log.find("[check] 失败：地址不合法"), std::string::npos) << log;
    EXPECT_EQ(log.find("重试"), std::string::npos) << log;
    update::dismissResult();
    EXPECT_EQ(update::snapshot().state, update::Idle);
    // Takes the waiting failure out of the shared state. Applying it changes the global settings,
    // which is why they are reset right after.
    update::applyPendingOutcome();
    ui::settings() = ui::Settings{};
}

// The body blocks until release is set, so the check is certain to be running during the second
// start and the dismissal.
TEST_F(UpdateStateTest, OneCheckAtATime) {
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
    // The body refers to local variables of this test, so the thread must end before the test
    // returns; waitForResult ensures that.
    update::setCheckBody([&](const update::CheckInput&) {
        ++runs;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        update::CheckOutcome out;
        out.state = update::UpdateAvailable;
        out.latest = "1.4.0";
        out.url = "https://example.org/orinvale";
        return out;
    });
    update::startCheck();
    update::startCheck();  // ignored: one is running
    EXPECT_EQ(update::snapshot().state, update::Checking);
    update::dismissResult();  // ignored while checking
    EXPECT_EQ(update::snapshot().state, update::Checking);
    release = true;
    const update::UpdateStatus s = waitForResult();
    // Counts bodies that ran; 2 would mean the second startCheck had begun a check of its own.
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(s.state, update::UpdateAvailable);
    EXPECT_EQ(s.latest, "1.4.0");
}

TEST_F(UpdateStateTest, ABodyWithoutAnOutcomeCountsAsFailed) {
    // Idle is not a result, so the worker has to replace it with Failed and supply an error text,
    // as the body leaves the error empty.
    update::setCheckBody([](const update::CheckInput&) {
        update::CheckOutcome out;
        out.state = update::Idle;
        return out;
    });
    update::startCheck();
    const update::UpdateStatus s = waitForResult();
    EXPECT_EQ(s.state, update::Failed);
    EXPECT_FALSE(s.error.empty());
}

// isWebUrl accepts http and https in either case but wants something after the scheme. openUrl is
// stricter, and each address given to it here is one it refuses, so the test opens nothing.
TEST(UpdateUrlTest, OnlyWebUrlsAreOpened) {
    EXPECT_TRUE(update::isWebUrl("https://example.org/a"));
    EXPECT_TRUE(update::isWebUrl("HTTP://example.org"));
    EXPECT_FALSE(update::isWebUrl("https://"));
    EXPECT_FALSE(update::isWebUrl("file:///etc/passwd"));
    EXPECT_FALSE(update::isWebUrl("javascript:alert(1)"));
    EXPECT_FALSE(update::openUrl("file:///etc/passwd"));
    EXPECT_FALSE(update::openUrl("https://example.org/\nrm"));
    // The opener takes the scheme in lower case only.
    EXPECT_FALSE(update::openUrl("HTTPS://example.org/"));
    EXPECT_FALSE(update::openUrl("ftp://example.org/"));
}

// Works without the fixture, so it changes the global settings directly and must put them back
// itself.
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
    // With default settings the uid is empty, and hasUid follows from that.
    EXPECT_FALSE(update::heartbeatInfo().hasUid);
}

}  // namespace
