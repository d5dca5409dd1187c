// Input routing of the main frame loop and its handling of update results,
// on a shell whose screen and widgets have no renderer (logic only).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "app/asset_loader.h"
#include "app/settings_panel.h"
#include "app/sound.h"
#include "app/text_cache.h"
#include "data/game_rules.h"
#include "net/update_state.h"
#include "screens/main_screen.h"
#include "services/i18n.h"
#include "services/settings.h"
#include "shell/shell.h"
#include "support/temp_env.h"

namespace {

input::Event ev(int kind, int x = 0, int y = 0, int dx = 0, int dy = 0) { return {kind, x, y, dx, dy}; }

struct ShellTest : testing::Test {
    core::GameRules rules;
    ui::TextCache text{nullptr};
    ui::AssetLoader assets{nullptr, ui::AssetLoader::Worker::None};
    ui::SoundBank sound;
    ui::SettingsPanel panel{nullptr, nullptr};
    std::unique_ptr<ui::MainScreen> screen;
    input::PadLists pads;
    ui::Shell sh;
    int starts = 0, steps = 0, stops = 0;
    bool playing = true;

    void SetUp() override {
        ui::settings() = ui::Settings{};
        rules.routes = nlohmann::json::parse(R"({"taishi": ["生员", "举人", "进士"]})");
        screen = std::make_unique<ui::MainScreen>(rules, nullptr, text, assets, sound, panel, true);
        screen->setUp();
        screen->run.beginNewPerson = [this](bool) { ++starts; };
        screen->run.playStep = [this] { ++steps; };
        screen->run.stopPlaying = [this] { ++stops; };
        screen->run.view = [this] {
            ui::SessionView v;
            v.playing = playing;
            return v;
        };
        screen->openSettings = [this] { panel.open(); };
        sh.screen = screen.get();
        sh.settingsPanel = &panel;
        sh.pads = &pads;
        sh.dataOk = true;
    }
    void TearDown() override { ui::settings() = ui::Settings{}; }
    void route(const input::Event& e) { ui::routeEvent(sh, e); }
};

TEST_F(ShellTest, BackOnTheTitleEndsTheProgram) {
    route(ev(input::Back));
    EXPECT_FALSE(sh.running);
}

TEST_F(ShellTest, BackOnThePlayingScreenAbandonsTheRun) {
    screen->state = ui::Playing;
    route(ev(input::Back));
    EXPECT_EQ(screen->state, ui::Title);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(sh.running);
}

TEST_F(ShellTest, BackOnTheOpeningPagesClosesTheGrid) {
    screen->state = ui::Opening;
    screen->pendingPerson.openingActive = true;
    route(ev(input::Back));  // the grid is closed here, so the screen gets it
    EXPECT_EQ(screen->state, ui::Title);
    EXPECT_FALSE(screen->pendingPerson.openingActive);
    screen->state = ui::Opening;
    screen->optionGrid.show({"a"}, 1, 0, [](int) {});
    route(ev(input::Back));  // an open grid swallows Back
    EXPECT_EQ(screen->state, ui::Opening);
}

TEST_F(ShellTest, SettingsButtonAnswersEvenOverAPopup) {
    int answers = 0;
    screen->popup.show("m", [&](bool) { ++answers; });
    route(ev(input::Tap, 1253, 600));  // settings button, both edges inside
    EXPECT_TRUE(panel.isOpen());
    EXPECT_TRUE(screen->popup.visible);
    panel.back();
    route(ev(input::Tap, 300, 300));  // elsewhere: the popup gets it
    EXPECT_TRUE(screen->popup.visible);
    route(ev(input::Back));
    EXPECT_FALSE(screen->popup.visible);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(sh.running);  // the Back went to the popup, not the title
}

TEST_F(ShellTest, HelpOpensTheControlsPageFromAnyState) {
    screen->popup.show("m", nullptr);
    route(ev(input::Help));
    EXPECT_EQ(panel.page, ui::SettingsPanel::Help);
    route(ev(input::Back));  // the popup is still first in line
    EXPECT_FALSE(screen->popup.visible);
    route(ev(input::Back));
    EXPECT_EQ(panel.page, ui::SettingsPanel::Menu);
}

TEST_F(ShellTest, TitleFocusAndConfirm) {
    route(ev(input::Confirm));
    EXPECT_EQ(starts, 1);
    route(ev(input::Move, 0, 0, -1, 0));  // any direction toggles the focus
    EXPECT_EQ(screen->titleFocus, 0);
    route(ev(input::Confirm));
    EXPECT_TRUE(panel.isOpen());
    EXPECT_EQ(starts, 1);
    // While the overlay is open, Move goes to it.
    route(ev(input::Move, 0, 0, 0, 1));
    EXPECT_EQ(screen->titleFocus, 0);
    EXPECT_EQ(panel.selected, 1);
}

TEST_F(ShellTest, TitleTapsReachTheirTargets) {
    screen->buildRouteSimulation();
    screen->simVisibleCount = 3;
    route(ev(input::Tap, 900, 200));  // the chart: a new simulation from one point
    EXPECT_EQ(screen->simVisibleCount, 1);
    EXPECT_FALSE(screen->simPoints.empty());
    screen->tipText = "短";
    route(ev(input::Tap, 1253, 362 + 41));  // the tip box's last row: a new biography
    EXPECT_NE(screen->tipText, "短");
    screen->tipText = "短";
    route(ev(input::Tap, 1253, 362 + 42));  // below the box
    EXPECT_EQ(screen->tipText, "短");
    route(ev(input::Tap, 900, 650));
    EXPECT_EQ(starts, 1);
    screen->showUpdateHistory = true;
    route(ev(input::Tap, 900, 693));  // the start button first leaves the history
    EXPECT_FALSE(screen->showUpdateHistory);
    EXPECT_EQ(starts, 1);
    route(ev(input::Tap, 1254, 650));  // right of the column
    EXPECT_EQ(starts, 1);
}

TEST_F(ShellTest, SettingsButtonOnlyInTheFirstTwoStates) {
    route(ev(input::Tap, 1000, 519));
    EXPECT_FALSE(panel.isOpen());
    route(ev(input::Tap, 788, 520));
    EXPECT_TRUE(panel.isOpen());
    panel.back();
    screen->state = ui::Playing;
    route(ev(input::Tap, 1000, 560));
    EXPECT_FALSE(panel.isOpen());
}

TEST_F(ShellTest, WithoutRulesTapsOnlyShowTheDataError) {
    screen->dataOk = false;
    route(ev(input::Tap, 900, 650));
    EXPECT_EQ(starts, 0);
    ASSERT_EQ(screen->toasts.toasts.size(), 1u);
    EXPECT_EQ(screen->toasts.toasts.front().text, "DATA ERROR");
    EXPECT_EQ(screen->toasts.toasts.front().duration, 1200);
    route(ev(input::Tap, 900, 560));  // the settings layer still works
    EXPECT_TRUE(panel.isOpen());
}

TEST_F(ShellTest, PlayingConfirmStepsOnlyWhileTheRunPlays) {
    screen->state = ui::Playing;
    route(ev(input::Confirm));
    route(ev(input::Tap, 1000, 613));
    route(ev(input::Tap, 1000, 612));  // above the button: the log's links
    EXPECT_EQ(steps, 2);
    playing = false;
    route(ev(input::Confirm));
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(screen->state, ui::Title);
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
    const std::string failText = ui::lookupText("ui.updateFail");
    // A check saves the device id and its counters: into a scratch directory.
    testutil::TempDir dir("ov_shell_update");
    { std::ofstream(dir / "app.json") << "{}"; }
    testutil::ScopedEnv data("ORINVALE_DATA", dir.str());
    waitNoCheck();
    update::resetState();
    update::setCheckBody([](const update::CheckInput&) {
        update::CheckOutcome out;
        out.state = update::Failed;
        out.error = "连接服务器超时，请检查网络后再试一次";  // 18 characters
        return out;
    });
    update::startCheck();
    ui::handleUpdateState(sh);  // Checking (or already the result)
    waitNoCheck();
    ui::handleUpdateState(sh);
    EXPECT_EQ(sh.statusText, failText + "（连接服务器超时，请检查网络后再试…）");
    ASSERT_FALSE(screen->toasts.toasts.empty());
    EXPECT_EQ(screen->toasts.toasts.back().duration, 2600);
    EXPECT_EQ(update::snapshot().state, update::Idle);
    const size_t shown = screen->toasts.toasts.size();
    ui::handleUpdateState(sh);
    EXPECT_EQ(screen->toasts.toasts.size(), shown);

    update::setCheckBody([](const update::CheckInput&) {
        update::CheckOutcome out;
        out.state = update::UpdateAvailable;
        out.latest = "1.4.0";
        out.url = "https://example.org/orinvale";
        out.notes = "新增五行塔防";
        out.success = true;
        return out;
    });
    update::startCheck();
    waitNoCheck();
    ui::handleUpdateState(sh);
    EXPECT_TRUE(screen->popup.visible);
    EXPECT_EQ(screen->popup.detail, "新增五行塔防");
    EXPECT_NE(screen->popup.message.find("1.4.0"), std::string::npos);
    // Applied on this (UI) thread: the later success reset the failure count.
    EXPECT_EQ(ui::settings().hbFail, 0);
    EXPECT_EQ(ui::settings().did.size(), 32u);
    update::setCheckBody(nullptr);
    update::resetState();
    ui::settings() = ui::Settings{};
    ui::languageOverride().clear();
}

}  // namespace
