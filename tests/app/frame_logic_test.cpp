// Decisions of the main frame loop that need no window.
#include <gtest/gtest.h>

#include "app/frame_logic.h"
#include "services/i18n.h"

namespace {

// The 1280x720 base is scaled by dpi / 96, rounded to the nearest pixel and kept between the base
// and 2560x1440. At 97 dpi, 1293.3 becomes 1293 and 727.5 becomes 728. A dpi of 300 stops at the
// upper size, 72 and 0 stay at the base, and a failed query (ok false) ignores the dpi value.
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
        // Zeros are no valid result, so an output left unwritten shows up as a mismatch.
        int w = 0, h = 0;
        ui::windowSizeForDpi(c.ok, c.dpi, w, h);
        EXPECT_EQ(w, c.w) << c.dpi;
        EXPECT_EQ(h, c.h) << c.dpi;
    }
}

TEST(FrameLogicTest, EllipsizeCountsCharactersByLeadByte) {
    // Each of these characters takes three bytes in UTF-8, so a limit counted in bytes would cut
    // far too early. Exactly 16 characters pass unchanged; 17 are cut to 16 and the ellipsis is
    // added on top of the limit.
    const std::string sixteen = "连接服务器超时请稍后再试一下吧";  // 15 characters
    EXPECT_EQ(ui::utf8Ellipsize(sixteen + "啊", 16), sixteen + "啊");
    EXPECT_EQ(ui::utf8Ellipsize(sixteen + "啊呀", 16), sixteen + "啊…");
    EXPECT_EQ(ui::utf8Ellipsize("abcdefghijklmnopq", 16), "abcdefghijklmnop…");
    EXPECT_EQ(ui::utf8Ellipsize("", 16), "");
}

TEST(FrameLogicTest, UpdateFailureShowsTheCutErrorInBrackets) {
    // The override is shared by the whole process, so it is set before each language's checks and
    // cleared at the end for the tests that follow.
    ui::languageOverride() = "zh";
    // Status 4 is a failure. The error has 21 letters; the first 16, a to p, remain before the
    // ellipsis.
    const ui::UpdateStatusView v =
        ui::updateStatusView(4, "1.3.1", "", "", "abcdefghijklmnopqrstu");
    EXPECT_EQ(v.statusText, ui::lookupText("ui.updateFail") + "（abcdefghijklmnop…）");
    EXPECT_EQ(v.notice, ui::UpdateNotice::Toast);
    EXPECT_TRUE(v.dismiss);

    // English brackets in English.
    ui::languageOverride() = "en";
    EXPECT_EQ(ui::updateStatusView(4, "1.3.1", "", "", "timeout").statusText, ui::lookupText("ui.updateFail") + " (timeout)");
    ui::languageOverride() = "zh";

    // With an empty error the brackets are left out as well.
    const ui::UpdateStatusView bare = ui::updateStatusView(4, "1.3.1", "", "", "");
    EXPECT_EQ(bare.statusText, ui::lookupText("ui.updateFail"));

    const ui::UpdateStatusView checking = ui::updateStatusView(1, "1.3.1", "", "", "");
    EXPECT_FALSE(checking.dismiss);
    EXPECT_EQ(checking.notice, ui::UpdateNotice::None);

    // Status 3 reports a newer version: a popup when there is a download address, just a toast
    // when there is none.
    const ui::UpdateStatusView found = ui::updateStatusView(3, "1.3.1", "1.4.0", "https://example.org/d", "");
    EXPECT_EQ(found.notice, ui::UpdateNotice::Popup);
    EXPECT_NE(found.popupText.find("1.4.0"), std::string::npos);
    EXPECT_EQ(ui::updateStatusView(3, "1.3.1", "1.4.0", "", "").notice, ui::UpdateNotice::Toast);
    ui::languageOverride().clear();
}

// The check's own failure reasons reach the player in the player's language:
// no Chinese in English, whole even when longer than the cut of an unknown
// error.
TEST(FrameLogicTest, UpdateFailureReasonsAreTranslated) {
    struct Case {
        const char* error;
        const char* english;
    };
    // "HTTP client failed to start" has 27 characters, more than the 16 an unknown error keeps, so
    // it proves that known reasons are not cut.
    const Case cases[] = {
        {"地址不合法", "Update check failed (invalid address)"},
        {"WinHTTP 初始化失败", "Update check failed (HTTP client failed to start)"},
        {"连接失败", "Update check failed (connection failed)"},
        {"请求创建失败", "Update check failed (request not created)"},
        {"发送或响应失败", "Update check failed (sending or receiving failed)"},
        {"响应过大", "Update check failed (response too large)"},
        {"无响应", "Update check failed (no response)"},
        {"HTTP 503", "Update check failed (HTTP 503)"},
    };
    for (const Case& c : cases) {
        ui::languageOverride() = "en";
        EXPECT_EQ(ui::updateStatusView(4, "1.3.1", "", "", c.error).statusText, c.english);
        ui::languageOverride() = "zh";
        EXPECT_EQ(ui::updateStatusView(4, "1.3.1", "", "", c.error).statusText,
                  ui::lookupText("ui.updateFail") + "（" + c.error + "）");
        ui::languageOverride() = "zh_tw";
        const std::string tw = ui::updateStatusView(4, "1.3.1", "", "", c.error).statusText;
        // The rfind call tests for a prefix. "HTTP 503" reads the same in each language and is
        // left out; the WinHTTP reason starts with W, so it is still checked.
        if (std::string(c.error).rfind("HTTP", 0) != 0) { EXPECT_EQ(tw.find(c.error), std::string::npos) << tw; }
    }
    ui::languageOverride() = "ja";
    EXPECT_EQ(ui::updateStatusView(4, "1.3.1", "", "", "连接失败").statusText.find("连接"), std::string::npos);
    ui::languageOverride().clear();
}

}  // namespace
