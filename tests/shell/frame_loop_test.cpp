// Input routing of the main frame loop and its handling of update results,
// on a shell whose widgets have no renderer (logic only).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "services/i18n.h"
#include "services/settings.h"
#include "app/settings_panel.h"
#include "shell/shell.h"
#include "net/update_state.h"
#include "screens/choice_dialog.h"
#include "screens/log_panel.h"
#include "screens/option_grid.h"
#include "screens/popup.h"
#include "screens/toast_queue.h"

namespace {

input::Event ev(int kind, int x = 0, int y = 0, int dx = 0, int dy = 0) { return {kind, x, y, dx, dy}; }

struct ShellTest : testing::Test {
    ui::Popup popup{nullptr, nullptr, nullptr};
    ui::ChoiceDialog choice{nullptr, nullptr, nullptr};
    ui::OptionGrid grid;
    ui::ToastQueue toasts{nullptr, nullptr, nullptr};
    ui::SettingsPanel panel{nullptr, nullptr};
    ui::LogPanel mainLog{nullptr};
    ui::LogPanel titleLog{nullptr};
    input::PadLists pads;
    ui::Shell sh;
    int starts = 0, steps = 0, charts = 0;

    void SetUp() override {
        ui::settings() = ui::Settings{};
        sh.popup = &popup;
        sh.choice = &choice;
        sh.grid = &grid;
        sh.toasts = &toasts;
        sh.settingsPanel = &panel;
        sh.mainLog = &mainLog;
        sh.titleLog = &titleLog;
        sh.pads = &pads;
        sh.dataOk = true;
        sh.screen.runRouteSimulation = [this](bool) { ++starts; };
        sh.screen.playStep = [this] { ++steps; };
        sh.screen.buildRouteSimulation = [this] { ++charts; };
        sh.screen.tipBoxHeight = [] { return 140; };
    }
    void TearDown() override { ui::settings() = ui::Settings{}; }
    void route(const input::Event& e) { ui::routeEvent(sh, e); }
};

TEST_F(ShellTest, BackOnTheTitleEndsTheProgram) {
    route(ev(input::Back));
    EXPECT_FALSE(sh.running);
}

TEST_F(ShellTest, BackOnThePlayingScreenAbandonsTheRun) {
    int abandoned = 0;
    sh.screen.abandonRun = [&] { ++abandoned; };
    sh.state = ui::Playing;
    route(ev(input::Back));
    EXPECT_EQ(sh.state, ui::Title);
    EXPECT_EQ(abandoned, 1);
    EXPECT_TRUE(sh.running);
}

TEST_F(ShellTest, SettingsButtonAnswersEvenOverAPopup) {
    int answers = 0;
    popup.show("m", [&](bool) { ++answers; });
    route(ev(input::Tap, 1253, 600));  // settings button, both edges inside
    EXPECT_TRUE(panel.isOpen());
    EXPECT_TRUE(popup.visible);
    panel.back();
    route(ev(input::Tap, 300, 300));  // elsewhere: the popup gets it
    EXPECT_TRUE(popup.visible);
    route(ev(input::Back));
    EXPECT_FALSE(popup.visible);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(sh.running);  // the Back went to the popup, not the title
}

TEST_F(ShellTest, HelpOpensTheControlsPageFromAnyState) {
    popup.show("m", nullptr);
    route(ev(input::Help));
    EXPECT_EQ(panel.page, ui::SettingsPanel::Help);
    route(ev(input::Back));  // the popup is still first in line
    EXPECT_FALSE(popup.visible);
    route(ev(input::Back));
    EXPECT_EQ(panel.page, ui::SettingsPanel::Menu);
}

TEST_F(ShellTest, TitleFocusAndConfirm) {
    route(ev(input::Confirm));
    EXPECT_EQ(starts, 1);
    route(ev(input::Move, 0, 0, 0, 1));
    EXPECT_EQ(sh.titleFocus, 0);
    route(ev(input::Confirm));
    EXPECT_TRUE(panel.isOpen());
    EXPECT_EQ(starts, 1);
    // While the overlay is open, Move goes to it.
    route(ev(input::Move, 0, 0, 0, 1));
    EXPECT_EQ(sh.titleFocus, 0);
    EXPECT_EQ(panel.selected, 1);
}

TEST_F(ShellTest, TitleTapsReachTheirTargets) {
    route(ev(input::Tap, 900, 200));
    EXPECT_EQ(charts, 1);
    route(ev(input::Tap, 900, 650));
    EXPECT_EQ(starts, 1);
    sh.showUpdateHistory = true;
    route(ev(input::Tap, 900, 650));  // the start button first leaves the history
    EXPECT_FALSE(sh.showUpdateHistory);
    EXPECT_EQ(starts, 1);
}

TEST_F(ShellTest, WithoutRulesTapsOnlyShowTheDataError) {
    sh.dataOk = false;
    route(ev(input::Tap, 900, 650));
    EXPECT_EQ(starts, 0);
    ASSERT_EQ(toasts.toasts.size(), 1u);
    EXPECT_EQ(toasts.toasts.front().text, "DATA ERROR");
    EXPECT_EQ(toasts.toasts.front().durationMs, 1200);
    route(ev(input::Tap, 900, 560));  // the settings layer still works
    EXPECT_TRUE(panel.isOpen());
}

TEST_F(ShellTest, PlayingConfirmStepsOnlyWhileTheRunPlays) {
    bool playing = true;
    sh.screen.session = [&] {
        ui::SessionView v;
        v.playing = playing;
        return v;
    };
    sh.state = ui::Playing;
    route(ev(input::Confirm));
    route(ev(input::Tap, 1000, 613));
    EXPECT_EQ(steps, 2);
    playing = false;
    route(ev(input::Confirm));
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(sh.state, ui::Title);
}

TEST_F(ShellTest, FullscreenToggleWithoutAWindowDoesNothing) {
    route(ev(input::ToggleFullscreen));
    EXPECT_FALSE(sh.fullscreen);
}

void waitNoCheck() {
    while (update::checkRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST_F(ShellTest, UpdateResultsAreShownOnceAndDismissed) {
    ui::languageOverride() = "zh";
    waitNoCheck();
    update::resetState();
    update::setCheckBody([](update::UpdateStatus& out) {
        out.state = update::Failed;
        out.error = "连接服务器超时，请检查网络后再试一次";  // 18 characters
    });
    update::startCheck();
    ui::handleUpdateState(sh);  // Checking (or already the result)
    waitNoCheck();
    ui::handleUpdateState(sh);
    EXPECT_EQ(sh.statusText, ui::lookupText("ui.updateFail") + "（连接服务器超时，请检查网络后再试…）");
    ASSERT_FALSE(toasts.toasts.empty());
    EXPECT_EQ(toasts.toasts.back().durationMs, 2600);
    EXPECT_EQ(update::snapshot().state, update::Idle);
    const size_t shown = toasts.toasts.size();
    ui::handleUpdateState(sh);
    EXPECT_EQ(toasts.toasts.size(), shown);

    update::setCheckBody([](update::UpdateStatus& out) {
        out.state = update::UpdateAvailable;
        out.latest = "1.4.0";
        out.url = "https://example.org/orinvale";
        out.notes = "新增五行塔防";
    });
    update::startCheck();
    waitNoCheck();
    ui::handleUpdateState(sh);
    EXPECT_TRUE(popup.visible);
    EXPECT_EQ(popup.detail, "新增五行塔防");
    EXPECT_NE(popup.message.find("1.4.0"), std::string::npos);
    update::setCheckBody(nullptr);
    update::resetState();
    ui::languageOverride().clear();
}

}  // namespace
