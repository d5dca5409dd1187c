// The shell's widgets: they draw, answer once, and may be destroyed after
// the renderer they drew with (main tears the renderer down first).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "app/draw.h"
#include "app/text_cache.h"
#include "screens/choice_dialog.h"
#include "screens/log_panel.h"
#include "screens/option_grid.h"
#include "screens/popup.h"
#include "screens/toast_queue.h"

namespace {

struct WidgetsTest : testing::Test {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<ui::TextCache> text;

    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        text = std::make_unique<ui::TextCache>(renderer);
        ASSERT_TRUE(text->loadFont(OV_SOURCE_DIR "/data/fonts/System.ttf", 24));
    }
    void TearDown() override {
        text.reset();
        if (renderer) ui::destroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }
    Uint32 pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFF;
    }
};

TEST_F(WidgetsTest, DrawAndOutliveTheRenderer) {
    auto popup = std::make_unique<ui::Popup>(renderer, nullptr, text.get());
    auto toasts = std::make_unique<ui::ToastQueue>(renderer, nullptr, text.get());
    auto choice = std::make_unique<ui::ChoiceDialog>(renderer, nullptr, text.get());
    auto log = std::make_unique<ui::LogPanel>(text.get());
    ui::OptionGrid grid;

    int answers = 0;
    bool answer = false;
    popup->show("发现新版本 v1.4.0", [&](bool yes) { ++answers; answer = yes; }, "新增五行塔防");
    toasts->push("已是最新版本", "", 2600);
    log->add("第一年：童生入学");
    grid.show({"读书", "从军"}, 2, [](int) {});

    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    log->render(renderer, 41, 41, 721, 640, 29);
    grid.render(renderer, *text);
    toasts->render();
    popup->render();
    EXPECT_NE(pixel(ui::Popup::kBoxX, 360), 0u);  // the popup's gold frame

    // Main's order: the text cache is cleared and the renderer destroyed
    // before the widgets go.
    text->clear();
    ui::destroyRenderer(renderer);
    renderer = nullptr;
    popup->cancel();
    popup->confirm();  // already answered: nothing
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer);
    popup.reset();
    toasts.reset();
    choice.reset();
    log.reset();
}

}  // namespace

namespace {

TEST(ToastQueueTest, OneAtATimeAndBounded) {
    ui::ToastQueue q(nullptr, nullptr, nullptr);
    q.push("a", "", 100);
    q.push("b", "", 50);
    q.push("", "", 50);  // nothing to show
    ASSERT_EQ(q.toasts.size(), 2u);
    q.advance(99);
    EXPECT_EQ(q.toasts.front().text, "a");
    q.advance(1);
    EXPECT_EQ(q.toasts.front().text, "b");
    for (int i = 0; i < 20; ++i) q.push("n" + std::to_string(i), "", 10);
    EXPECT_EQ(q.toasts.size(), ui::ToastQueue::kMaxQueued);
    EXPECT_EQ(q.toasts.front().text, "b");  // the one on screen stays
    EXPECT_EQ(q.toasts.back().text, "n19");
}

TEST(ChoiceDialogTest, SelectionWrapsAndAnswersOnce) {
    ui::ChoiceDialog d(nullptr, nullptr, nullptr);
    int chosen = -1, calls = 0;
    d.show("字", {"子美", "子瞻", "子厚"}, [&](int i) { chosen = i; ++calls; });
    d.moveSelection(-1);
    EXPECT_EQ(d.selected, 2);
    d.onTap(640, d.rowTop(1) + 10);
    EXPECT_EQ(chosen, 1);
    d.confirm();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d.visible);
}

TEST(OptionGridTest, HeightAndTaps) {
    ui::OptionGrid g;
    EXPECT_EQ(g.height(), 0);
    int chosen = -1;
    g.show({"甲", "乙", "丙"}, 2, [&](int i) { chosen = i; });
    EXPECT_EQ(g.height(), 2 * ui::OptionGrid::kCellH + ui::OptionGrid::kGap);
    g.place(41, 300, 711);
    g.moveSelection(0, 1);
    EXPECT_EQ(g.selected, 2);
    g.onTap(41 + g.cellWidth() + ui::OptionGrid::kGap + 5, 305);
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(g.visible);
}

}  // namespace
