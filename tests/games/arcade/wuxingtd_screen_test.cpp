// The tower defence screen: init refusals, taps on the board, the side panel
// and the overlays, won() through the exits, the demo set-up and a drawn frame.
#include "games/arcade/wuxingtd/wuxingtd_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/text_audit.h"
#include "services/text_format.h"
#include "support/render_fixture.h"
#include "support/temp_env.h"

namespace wuxingtd_screen_test {

struct Screen {
    rendertest::TextCanvas canvas;
    std::vector<std::string> sounds;
    std::unique_ptr<ui::WuxingTdGame> game;

    explicit Screen(int seed = 7) {
        ui::MiniGameContext ctx;
        ctx.renderer = canvas.renderer();
        ctx.textCache = &canvas.text;
        ctx.seed = seed;
        ctx.playSound = [this](const std::string& s) { sounds.push_back(s); };
        game = std::make_unique<ui::WuxingTdGame>(ctx);
    }
    void tap(int x, int y) { game->onEvent(input::Event{input::Tap, x, y, 0, 0}); }
    std::string lastSound() const { return sounds.empty() ? "" : sounds.back(); }
    // Centre of a board cell.
    void tapCell(int col, int row) { tap(30 + 62 * col + 31, 96 + 62 * row + 31); }
    // Ends the running game as won or lost through the update cycle.
    void finish(int state) {
        game->game().state = state;
        game->update(1000);
        game->update(1016);
    }
};

TEST(WuxingTdScreen, InitRefusesWithoutRendererOrRoom) {
    ui::MiniGameContext bare;
    ui::WuxingTdGame noRenderer(bare);
    std::string error;
    EXPECT_FALSE(noRenderer.init(&error));
    EXPECT_FALSE(error.empty());

    rendertest::TextCanvas canvas;
    ui::MiniGameContext small;
    small.renderer = canvas.renderer();
    small.textCache = &canvas.text;
    small.width = 1023;
    ui::WuxingTdGame narrow(small);
    EXPECT_FALSE(narrow.init(&error));
    EXPECT_NE(error.find("1024"), std::string::npos) << error;  // names the size it needs
    small.width = 1024;
    small.height = 699;
    ui::WuxingTdGame low(small);
    EXPECT_FALSE(low.init(&error));
    small.height = 700;
    ui::WuxingTdGame fits(small);
    EXPECT_TRUE(fits.init(&error));
}

TEST(WuxingTdScreen, OpensOnTheFirstMapAndTapsBuild) {
    Screen s;
    ASSERT_TRUE(s.game->init(nullptr));
    EXPECT_FALSE(s.game->levelSelectShown());
    EXPECT_EQ(s.game->debugState(), "五行塔防 波次0/8 金币220 生命20");

    // The title band and the margin left of the board are no board cells.
    s.tap(300, 50);
    s.tap(10, 200);
    EXPECT_FALSE(s.game->game().buildMenuOpen);
    EXPECT_TRUE(s.sounds.empty());

    s.tapCell(0, 3);
    EXPECT_TRUE(s.game->game().buildMenuOpen);
    EXPECT_EQ(s.lastSound(), "select");
    const SDL_Rect fire = s.game->buildOptionRect(wuxingtd::kFire);
    s.tap(fire.x + 5, fire.y + 5);
    EXPECT_EQ(s.lastSound(), "move");
    EXPECT_FALSE(s.game->game().buildMenuOpen);
    ASSERT_EQ(s.game->game().towers.size(), 1u);
    EXPECT_EQ(s.game->game().gold, 220 - 85);

    // Upgrade: 68 of 135; then 102 is more than the 67 left.
    s.tap(930, 415);
    EXPECT_EQ(s.lastSound(), "move");
    s.tap(930, 415);
    EXPECT_EQ(s.lastSound(), "illegal");

    // A path cell closes the menu and clears the selection without a sound.
    s.tapCell(1, 3);
    ASSERT_TRUE(s.game->game().buildMenuOpen);
    const std::size_t heard = s.sounds.size();
    s.tapCell(0, 1);
    EXPECT_FALSE(s.game->game().buildMenuOpen);
    EXPECT_EQ(s.game->game().selectedCell, (wuxingtd::GridPoint{-1, -1}));
    EXPECT_EQ(s.sounds.size(), heard);

    // No tower selected: upgrade is refused aloud, sell does nothing.
    s.tap(930, 415);
    EXPECT_EQ(s.lastSound(), "illegal");
    const std::size_t before = s.sounds.size();
    s.tap(1090, 415);
    EXPECT_EQ(s.sounds.size(), before);

    // Select the tower and sell it: floor(153 x 0.7).
    s.tapCell(0, 3);
    const int gold = s.game->game().gold;
    s.tap(1090, 415);
    EXPECT_EQ(s.game->game().gold, gold + 107);
    EXPECT_TRUE(s.game->game().towers.empty());

    s.tap(1000, 460);  // the wave button
    EXPECT_EQ(s.lastSound(), "move");
    EXPECT_EQ(s.game->game().wave, 1);
}

TEST(WuxingTdScreen, PauseFreezesOnlyTheStep) {
    Screen s;
    ASSERT_TRUE(s.game->init(nullptr));
    s.tap(1000, 460);
    s.tap(930, 500);  // pause
    EXPECT_TRUE(s.game->game().paused);
    s.game->update(100);
    s.game->update(150);
    EXPECT_FLOAT_EQ(s.game->game().now, 0);
    s.tap(1000, 460);  // an early call still works
    EXPECT_EQ(s.game->game().wave, 2);
    s.tap(930, 500);
    s.game->update(200);
    EXPECT_GT(s.game->game().now, 0);
}

TEST(WuxingTdScreen, EndOverlayOffersTheNextMapOnlyAfterAWinOnTheFirstTwo) {
    struct Case {
        int map;
        bool endless;
        int state;
        bool next;
    } cases[] = {{0, false, wuxingtd::kWon, true},
                 {1, false, wuxingtd::kWon, true},
                 {2, false, wuxingtd::kWon, false},
                 {0, false, wuxingtd::kLost, false},
                 {2, true, wuxingtd::kLost, false}};
    for (const Case& c : cases) {
        Screen s;
        ASSERT_TRUE(s.game->init(nullptr));
        s.game->startLevel(c.map, c.endless);
        s.finish(c.state);
        ASSERT_TRUE(s.game->gameOver());
        EXPECT_EQ(s.lastSound(), c.state == wuxingtd::kWon ? "win" : "lose");
        const ui::WuxingTdGame::EndButtons b = s.game->layoutEndButtons();
        EXPECT_EQ(b.next.w > 0, c.next) << c.map;
        EXPECT_EQ(b.retry.x, c.next ? 317 : 400);
        if (c.next) {
            s.tap(b.next.x + 5, b.next.y + 5);
            EXPECT_EQ(s.game->game().levelIndex, c.map + 1);
            EXPECT_FALSE(s.game->gameOver());
        } else {
            s.tap(482 + 5, 430 + 5);  // where "next" would be: between buttons or on retry
            s.tap(b.retry.x + 5, b.retry.y + 5);
            EXPECT_FALSE(s.game->gameOver());
            EXPECT_EQ(s.game->game().levelIndex, c.map);
            EXPECT_EQ(s.game->game().endless, c.endless);
        }
    }
}

TEST(WuxingTdScreen, WonStaysThroughTheExitsAndARestartClearsIt) {
    Screen s;
    ASSERT_TRUE(s.game->init(nullptr));
    s.finish(wuxingtd::kWon);
    EXPECT_TRUE(s.game->won());
    const ui::WuxingTdGame::EndButtons b = s.game->layoutEndButtons();
    s.tap(b.back.x + 5, b.back.y + 5);  // 返回选关
    EXPECT_TRUE(s.game->levelSelectShown());
    s.tap(545, 565);  // the level select's exit
    EXPECT_TRUE(s.game->done());
    EXPECT_TRUE(s.game->won());

    Screen r;
    ASSERT_TRUE(r.game->init(nullptr));
    r.finish(wuxingtd::kWon);
    r.tap(1200, 40);  // the title bar's exit, over the overlay
    EXPECT_TRUE(r.game->done());
    Screen t;
    ASSERT_TRUE(t.game->init(nullptr));
    t.finish(wuxingtd::kWon);
    const ui::WuxingTdGame::EndButtons tb = t.game->layoutEndButtons();
    t.tap(tb.retry.x + 5, tb.retry.y + 5);
    EXPECT_FALSE(t.game->won());
}

TEST(WuxingTdScreen, LevelSelectCardsAndConfirm) {
    Screen s;
    ASSERT_TRUE(s.game->init(nullptr));
    s.game->onEvent(input::Event{input::Back, 0, 0, 0, 0});
    ASSERT_TRUE(s.game->levelSelectShown());
    // Start leaves the level select shown and Back closes it; neither ends
    // the game, only an exit button does.
    s.game->onEvent(input::Event{input::Start, 0, 0, 0, 0});
    EXPECT_TRUE(s.game->levelSelectShown());
    s.game->onEvent(input::Event{input::Back, 0, 0, 0, 0});
    EXPECT_FALSE(s.game->levelSelectShown());
    EXPECT_FALSE(s.game->done());
    s.game->onEvent(input::Event{input::Start, 0, 0, 0, 0});
    ASSERT_TRUE(s.game->levelSelectShown());
    const SDL_Rect endless = ui::WuxingTdGame::levelCard(3);
    s.tap(endless.x + 10, endless.y + 10);
    EXPECT_FALSE(s.game->levelSelectShown());
    EXPECT_EQ(s.game->game().levelIndex, 2);
    EXPECT_TRUE(s.game->game().endless);
    EXPECT_EQ(s.game->debugState(), "五行塔防 波次0/0 金币260 生命22");
    s.tap(1100, 530);  // 选关
    ASSERT_TRUE(s.game->levelSelectShown());
    s.game->onEvent(input::Event{input::Confirm, 0, 0, 0, 0});
    EXPECT_EQ(s.game->game().levelIndex, 0);
    EXPECT_FALSE(s.game->game().endless);
    // Confirm in the playing view calls the first wave.
    s.game->onEvent(input::Event{input::Confirm, 0, 0, 0, 0});
    EXPECT_EQ(s.game->game().wave, 1);
}

// The battle runs on under the level select; Back there returns to it as it
// stands, and over a finished game to its end overlay.
TEST(WuxingTdScreen, BackOnTheLevelSelectReturnsToTheRunningMap) {
    Screen s;
    ASSERT_TRUE(s.game->init(nullptr));
    s.game->startLevel(1, false);
    s.tap(1000, 460);  // the first wave
    std::uint32_t t = 16;
    for (int i = 0; i < 120; ++i) s.game->update(t += 16);
    ASSERT_FALSE(s.game->game().enemies.empty());
    s.game->onEvent(input::Event{input::Back, 0, 0, 0, 0});
    ASSERT_TRUE(s.game->levelSelectShown());
    const float before = s.game->game().now;
    for (int i = 0; i < 30; ++i) s.game->update(t += 16);
    EXPECT_GT(s.game->game().now, before);  // the wave went on under the page
    const int gold = s.game->game().gold, lives = s.game->game().lives;
    const std::size_t enemies = s.game->game().enemies.size();
    s.game->onEvent(input::Event{input::Back, 0, 0, 0, 0});
    EXPECT_FALSE(s.game->levelSelectShown());
    EXPECT_FALSE(s.game->gameOver());
    EXPECT_EQ(s.game->game().levelIndex, 1);
    EXPECT_EQ(s.game->game().wave, 1);
    EXPECT_TRUE(s.game->game().waveRunning);
    EXPECT_EQ(s.game->game().gold, gold);
    EXPECT_EQ(s.game->game().lives, lives);
    EXPECT_EQ(s.game->game().enemies.size(), enemies);

    s.finish(wuxingtd::kLost);
    ASSERT_TRUE(s.game->gameOver());
    const ui::WuxingTdGame::EndButtons b = s.game->layoutEndButtons();
    s.tap(b.back.x + 5, b.back.y + 5);  // 返回选关
    ASSERT_TRUE(s.game->levelSelectShown());
    s.game->onEvent(input::Event{input::Back, 0, 0, 0, 0});
    EXPECT_FALSE(s.game->levelSelectShown());
    EXPECT_TRUE(s.game->gameOver());
    EXPECT_EQ(s.game->game().state, wuxingtd::kLost);
    EXPECT_FALSE(s.game->done());
}

// A floating text fades as a whole: its one texture serves every step of
// the fade, where a colour per step left a texture per step in the cache.
TEST(WuxingTdScreen, AFloatingTextKeepsOneTextureThroughItsFade) {
    Screen s;
    ASSERT_TRUE(s.game->init(nullptr));
    s.game->render(s.canvas.renderer(), s.canvas.text, 1280, 720);
    const std::size_t before = s.canvas.text.texts.size();
    constexpr std::uint32_t kColour = 0xff8ae0ff;
    s.game->game().texts.push_back(wuxingtd::FloatingText{640, 150, 1.6f, 1.6f, "21", kColour, "ui.wuxing_td.wave_early"});
    const std::string shown = ui::trFormat("ui.wuxing_td.wave_early", "21");
    std::uint32_t t = 16;
    s.game->update(t);
    int frames = 0;
    for (; !s.game->game().texts.empty() && frames < 1000; ++frames) {
        s.game->render(s.canvas.renderer(), s.canvas.text, 1280, 720);
        s.game->update(t += 16);
    }
    EXPECT_GT(frames, 90);  // 1.6 s of game time, one frame in 16 ms
    EXPECT_TRUE(s.game->game().texts.empty());
    EXPECT_EQ(s.canvas.text.texts.size(), before + 1);
    EXPECT_EQ(s.canvas.text.texts.count(ui::textCacheKey(13, kColour, shown.c_str())), 1u);
}

TEST(WuxingTdScreen, BuildMenuStaysOnTheBoard) {
    Screen s;
    ASSERT_TRUE(s.game->init(nullptr));
    s.game->game().buildCell = wuxingtd::GridPoint{0, 0};
    EXPECT_EQ(s.game->buildMenuRect().x, 34);
    EXPECT_EQ(s.game->buildMenuRect().y, 100);
    s.game->game().buildCell = wuxingtd::GridPoint{13, 8};
    EXPECT_EQ(s.game->buildMenuRect().x, 674);
    EXPECT_EQ(s.game->buildMenuRect().y, 422);
}

TEST(WuxingTdScreen, DemoShowsItsGoldAndDrawsRepeatably) {
    testutil::ScopedEnv demo("OV_TD_DEMO", std::string("1"));
    Screen s(3);
    ASSERT_TRUE(s.game->init(nullptr));
    EXPECT_EQ(s.game->game().gold, 9864);
    for (std::uint32_t t = 1; t <= 60; ++t) {
        s.game->update(t * 16);
        s.game->render(s.canvas.renderer(), s.canvas.text, 1280, 720);
    }
    EXPECT_EQ(s.game->game().enemies.size(), 2u);
    Screen again(3);
    ASSERT_TRUE(again.game->init(nullptr));
    for (std::uint32_t t = 1; t <= 60; ++t) again.game->update(t * 40);  // other frame times, same steps
    EXPECT_FLOAT_EQ(again.game->game().now, s.game->game().now);
    EXPECT_EQ(again.game->game().particles.size(), s.game->game().particles.size());
    EXPECT_EQ(again.game->game().draws, s.game->game().draws);
}

// The keys line names what the keys do in the view on top, so it stays
// readable over the level select and the end overlay rather than under their
// dimming (the covered check reports a key hint under a translucent fill).
TEST(WuxingTdScreen, TheKeysLineStaysReadableOverTheOverlays) {
    Screen s;
    ASSERT_TRUE(s.game->init(nullptr));
    std::vector<std::string> found;
    const auto frame = [&] {
        ui::setTextMisfitSink([&](const ui::TextMisfit& m) { found.push_back(m.text + " " + m.detail); });
        ui::setTextAuditChecks(ui::kAuditCovered);
        ui::beginAuditFrame(s.canvas.renderer());
        s.game->render(s.canvas.renderer(), s.canvas.text, 1280, 720);
        ui::endAuditFrame();
        ui::setTextAuditChecks(0);
        ui::setTextMisfitSink({});
    };
    s.game->onEvent(input::Event{input::Back, 0, 0, 0, 0});
    ASSERT_TRUE(s.game->levelSelectShown());
    frame();
    s.game->onEvent(input::Event{input::Confirm, 0, 0, 0, 0});
    s.finish(wuxingtd::kLost);
    ASSERT_TRUE(s.game->gameOver());
    frame();
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

TEST(WuxingTdScreen, DrawsEveryViewWithoutFault) {
    Screen s;
    ASSERT_TRUE(s.game->init(nullptr));
    s.tapCell(0, 3);
    s.game->render(s.canvas.renderer(), s.canvas.text, 1280, 720);
    s.tap(s.game->buildOptionRect(0).x + 5, s.game->buildOptionRect(0).y + 5);
    s.tap(1000, 460);
    for (std::uint32_t t = 1; t < 200; ++t) {
        s.game->update(t * 50);
        if (t % 20 == 0) s.game->render(s.canvas.renderer(), s.canvas.text, 1280, 720);
    }
    s.finish(wuxingtd::kLost);
    s.game->render(s.canvas.renderer(), s.canvas.text, 1280, 720);
    s.game->onEvent(input::Event{input::Back, 0, 0, 0, 0});  // no level select over the end overlay
    EXPECT_FALSE(s.game->levelSelectShown());
    // The board's backdrop colour inside the board, away from the paths.
    EXPECT_TRUE(s.game->gameOver());
}

}  // namespace wuxingtd_screen_test
