// The frame loop keeps the screen it drew on the software renderer while
// nothing in it changes: every kept frame has the pixels of the frame drawn
// whole, on every page, and whatever changes what the screen shows is drawn
// even when the loop was not told of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/asset_loader.h"
#include "app/input.h"
#include "app/settings_panel.h"
#include "app/sound.h"
#include "app/text_cache.h"
#include "data/game_rules.h"
#include "screens/main_screen.h"
#include "services/i18n.h"
#include "services/settings.h"
#include "shell/frame_keep.h"
#include "shell/shell.h"
#include "support/life_shell.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "support/shipped_rules.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

// How many pixels two frames differ in (a frame of another size counts whole).
std::size_t differing(const Pixels& a, const Pixels& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

// The program's shell on a 1280x720 software canvas, with a clock of its
// own, its frames kept as the frame loop keeps them.
struct KeptShell : testutil::LifeShell {
    ui::FrameKeep keep{canvas.renderer(), SDL_PIXELFORMAT_ARGB8888};
    std::uint32_t now = 100000;

    explicit KeptShell(const std::string& page, int turns = 6, bool logo = true)
        : testutil::LifeShell(page, turns, 11) {
        panel.soundOn = [] { return ui::settings().sfx; };
        screen->ticks = [this] { return now; };
        if (logo) showLogo();
        sh.keep = &keep;
        prepared = ui::prepareScreenshot(sh);
    }

    void showLogo() {
        assets.request(ui::kLogoPath, true);
        assets.uploadReady(1, 100000);
    }
    Pixels pixels() {
        SDL_RenderFlush(canvas.renderer());
        const auto* p = static_cast<const std::uint32_t*>(canvas.canvas.surface->pixels);
        return Pixels(p, p + 1280 * 720);
    }
    // A frame as the loop draws it, and the texts it drew.
    Pixels loopFrame(bool changed = false) {
        canvas.text.drawCount = 0;
        ui::drawLoopFrame(sh, changed);
        lastDraws = canvas.text.drawCount;
        return pixels();
    }
    // The same frame drawn whole.
    Pixels wholeFrame() {
        canvas.text.drawCount = 0;
        ui::drawFrame(sh);
        lastDraws = canvas.text.drawCount;
        return pixels();
    }

    bool prepared = false;
    std::uint32_t lastDraws = 0;
};

// The pages the screenshot mode prepares, with their overlays; a toast over
// the playing screen; the family tree at year 40.
struct Page {
    const char* name;
    const char* shot;
    int turns;
    bool toast;
};
const Page kPages[] = {
    {"title", "title", 6, false},
    {"title_history", "title_history", 6, false},
    {"settings", "settings", 6, false},
    {"settings_help", "settings_help", 6, false},
    {"settings_update", "settings_update", 6, false},
    {"opening_naming", "opening_name", 6, false},
    {"playing", "playing", 6, false},
    {"playing_toast", "playing", 6, true},
    {"treatment", "health", 6, false},
    {"courtesy_name", "zi", 6, false},
    {"family_tree", "genealogy", 40, false},
};

class KeptPage : public ::testing::TestWithParam<Page> {};

TEST_P(KeptPage, KeptFramesHaveThePixelsOfTheWholeFrame) {
    const Page& page = GetParam();
    KeptShell life(page.shot, page.turns);
    ASSERT_TRUE(life.prepared);
    if (page.toast) {
        life.screen->toasts.push("ui.main.error.start_fail", 2600);
        life.screen->toasts.advance(500);
    }
    const Pixels first = life.loopFrame();
    ASSERT_TRUE(life.keep.canvas.holds()) << page.name;
    const Pixels kept = life.loopFrame();
    const std::uint32_t keptDraws = life.lastDraws;
    const Pixels whole = life.wholeFrame();
    const std::uint32_t wholeDraws = life.lastDraws;
    // Over the frame just drawn whole, the kept screen goes back as kept.
    const Pixels keptAgain = life.loopFrame();
    EXPECT_EQ(differing(first, whole), 0u) << page.name;
    EXPECT_EQ(differing(kept, whole), 0u) << page.name;
    EXPECT_EQ(differing(keptAgain, whole), 0u) << page.name;
    // The kept frame draws the overlays' texts only, not the screen's.
    EXPECT_LT(keptDraws, wholeDraws) << page.name;
    // Told of a change, the loop draws the screen again.
    life.loopFrame(true);
    EXPECT_EQ(life.lastDraws, wholeDraws) << page.name;
}

INSTANTIATE_TEST_SUITE_P(EveryPage, KeptPage, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<Page>& p) { return std::string(p.param.name); });

// A change made to a kept screen, without telling the loop.
struct Change {
    const char* name;
    const char* shot;
    std::function<void(KeptShell&)> apply;
};

std::vector<Change> changes() {
    return {
        {"language", "playing", [](KeptShell&) { ui::settings().language = "en"; }},
        {"title language", "title", [](KeptShell&) { ui::settings().language = "ja"; }},
        {"log line", "playing",
         [](KeptShell& s) { s.screen->logPanel.addLine("一行新字", ui::titleColor); }},
        {"log scrolled", "playing", [](KeptShell& s) { s.screen->logPanel.scrollBy(120); }},
        {"display scale", "playing", [](KeptShell& s) { ui::setUiScale(&s.canvas.text, 1.25f); }},
        {"title chart's next point", "title", [](KeptShell& s) { s.now += 100; }},
        {"notice runs out", "title",
         [](KeptShell& s) {
             // Set while the screen was drawn; its time ends now.
             s.now = s.screen->noticeUntil;
         }},
        {"grid selection", "opening_name",
         [](KeptShell& s) {
             // The first move selects the first cell, drawn focused already.
             s.screen->optionGrid.moveSelection(1, 0);
             s.screen->optionGrid.moveSelection(1, 0);
         }},
        {"popup over the screen", "playing",
         [](KeptShell& s) { s.screen->popup.show("更新？", nullptr, "说明"); }},
        {"dialog answered", "health", [](KeptShell& s) { s.screen->choiceDialog.close(); }},
        {"sound setting under the overlay", "settings", [](KeptShell&) { ui::settings().sfx = !ui::settings().sfx; }},
        {"settings overlay closed", "settings", [](KeptShell& s) { s.panel.back(); }},
        {"logo arrives", "title", [](KeptShell& s) { s.showLogo(); }},
        {"tip replaced", "title", [](KeptShell& s) { s.screen->tipText = "　　短"; }},
    };
}

TEST(KeptScreen, EveryChangeToWhatItShowsIsDrawn) {
    for (const Change& c : changes()) {
        testutil::ScopedLanguage language("zh");
        const ui::Settings saved = ui::settings();
        const bool logoFirst = std::string(c.name) != "logo arrives";
        KeptShell life(c.shot, 6, logoFirst);
        ASSERT_TRUE(life.prepared) << c.name;
        if (std::string(c.name) == "notice runs out") {
            life.screen->notice = "通知";
            life.screen->noticeUntil = life.now + 1000;
        }
        life.loopFrame();
        const Pixels before = life.loopFrame();
        c.apply(life);
        const Pixels after = life.loopFrame();
        const Pixels whole = life.wholeFrame();
        EXPECT_GT(differing(before, whole), 0u) << c.name << ": the change does not show";
        EXPECT_EQ(differing(after, whole), 0u) << c.name;
        ui::setUiScale(&life.canvas.text, 1.0f);
        ui::settings() = saved;
    }
}

}  // namespace
