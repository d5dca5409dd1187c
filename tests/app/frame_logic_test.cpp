// Decisions of the main frame loop that need no window.
#include <gtest/gtest.h>

#include "app/frame_logic.h"
#include "services/i18n.h"

namespace {

TEST(FrameLogicTest, WindowSizeForDpi) {
    struct Case {
        bool ok;
        float dpi;
        int w, h;
    };
    const Case cases[] = {
        {true, 96, 1280, 720},  {true, 97, 1293, 728},   {true, 110, 1467, 825},
        {true, 120, 1600, 900}, {true, 144, 1920, 1080}, {true, 192, 2560, 1440},
        {true, 300, 2560, 1440}, {true, 0, 1280, 720},   {false, 144, 1280, 720},
        {true, 72, 1280, 720},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        ui::windowSizeForDpi(c.ok, c.dpi, w, h);
        EXPECT_EQ(w, c.w) << c.dpi;
        EXPECT_EQ(h, c.h) << c.dpi;
    }
}

TEST(FrameLogicTest, EllipsizeCountsCharactersByLeadByte) {
    const std::string sixteen = "连接服务器超时请稍后再试一下吧";  // 15 characters
    EXPECT_EQ(ui::utf8Ellipsize(sixteen + "啊", 16), sixteen + "啊");
    EXPECT_EQ(ui::utf8Ellipsize(sixteen + "啊呀", 16), sixteen + "啊…");
    EXPECT_EQ(ui::utf8Ellipsize("abcdefghijklmnopq", 16), "abcdefghijklmnop…");
    EXPECT_EQ(ui::utf8Ellipsize("", 16), "");
}

TEST(FrameLogicTest, UpdateFailureShowsTheCutErrorInBrackets) {
    ui::languageOverride() = "zh";
    const ui::UpdateStatusView v =
        ui::updateStatusView(4, "1.3.1", "", "", "abcdefghijklmnopqrstu");
    EXPECT_EQ(v.statusText, ui::lookupText("ui.updateFail") + "（abcdefghijklmnop…）");
    EXPECT_EQ(v.notice, ui::UpdateNotice::Toast);
    EXPECT_TRUE(v.dismiss);

    const ui::UpdateStatusView bare = ui::updateStatusView(4, "1.3.1", "", "", "");
    EXPECT_EQ(bare.statusText, ui::lookupText("ui.updateFail"));

    const ui::UpdateStatusView checking = ui::updateStatusView(1, "1.3.1", "", "", "");
    EXPECT_FALSE(checking.dismiss);
    EXPECT_EQ(checking.notice, ui::UpdateNotice::None);

    const ui::UpdateStatusView found = ui::updateStatusView(3, "1.3.1", "1.4.0", "https://example.org/d", "");
    EXPECT_EQ(found.notice, ui::UpdateNotice::Popup);
    EXPECT_NE(found.popupText.find("1.4.0"), std::string::npos);
    EXPECT_EQ(ui::updateStatusView(3, "1.3.1", "1.4.0", "", "").notice, ui::UpdateNotice::Toast);
    ui::languageOverride().clear();
}

TEST(FrameLogicTest, OptionGridPlacementBelowTheLog) {
    // Fits: the grid sits 48 below the content, the log keeps its height.
    ui::GridPlacement a = ui::placeOptionGrid(200, 132);
    EXPECT_EQ(a.logHeight, 640);
    EXPECT_EQ(a.gridY, 248);
    // Too tall: the log is cut and the grid ends at 680.
    ui::GridPlacement b = ui::placeOptionGrid(500, 300);
    EXPECT_EQ(b.logHeight, 332);
    EXPECT_EQ(b.gridY, 380);
    // Taller than the panel: never above the log's top, log at least 40.
    ui::GridPlacement c = ui::placeOptionGrid(500, 700);
    EXPECT_EQ(c.logHeight, 40);
    EXPECT_EQ(c.gridY, 41);
}

TEST(FrameLogicTest, TitleTargetsFirstMatchWins) {
    using ui::TitleTarget;
    auto target = [](bool tap, int x, int y, int focus, bool ver) {
        return ui::titleTarget(tap, ui::titleHit(tap, x, y, focus, 140, ver));
    };
    EXPECT_EQ(target(true, 788, 130, 1, false), TitleTarget::RouteChart);
    EXPECT_EQ(target(true, 1253, 349, 1, false), TitleTarget::RouteChart);
    EXPECT_EQ(target(true, 1254, 200, 1, false), TitleTarget::CommunityLink);
    EXPECT_EQ(target(true, 900, 362, 1, false), TitleTarget::Biography);
    EXPECT_EQ(target(true, 900, 503, 1, false), TitleTarget::CommunityLink);
    EXPECT_EQ(target(true, 900, 613, 0, false), TitleTarget::Start);
    EXPECT_EQ(target(true, 900, 693, 0, false), TitleTarget::Start);
    EXPECT_EQ(target(true, 300, 600, 1, true), TitleTarget::UpdateHistory);
    EXPECT_EQ(target(false, 0, 0, 1, false), TitleTarget::Start);
    EXPECT_EQ(target(false, 0, 0, 0, false), TitleTarget::None);
    EXPECT_EQ(ui::twoThirds(120), 80);
    EXPECT_EQ(27 + 666 - ui::twoThirds(120), 613);
}

TEST(FrameLogicTest, PlayingLabelCountsYearsAcrossGenerations) {
    ui::languageOverride() = "zh";
    EXPECT_EQ(ui::playingActionLabel(0, 1), ui::lookupText("ui.main.log.enter_officials"));
    EXPECT_EQ(ui::playingActionLabel(3, 1),
              ui::lookupText("ui.main.label.huali") + "3" + ui::lookupText("ui.main.log.assessment_start"));
    EXPECT_EQ(ui::playingActionLabel(3, 3),
              ui::lookupText("ui.main.label.huali") + "5" + ui::lookupText("ui.main.log.assessment_start"));
    ui::languageOverride().clear();
    EXPECT_TRUE(ui::sharePending("x", false));
    EXPECT_FALSE(ui::sharePending("x", true));
    EXPECT_FALSE(ui::sharePending("", false));
}

}  // namespace
