// The Year5000 screen: geometry at 720 high, input, swipes and the popups.
#include "games/arcade/year5000/year5000_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app/text_audit.h"
#include "services/i18n.h"

#include "support/render_fixture.h"

namespace year5000_screen_test {

input::Event ev(int kind, int x = 0, int y = 0, int dx = 0, int dy = 0) { return input::Event{kind, x, y, dx, dy}; }

struct Year5000ScreenTest : testing::Test {
    rendertest::Canvas canvas{1280, 720};
    ui::TextCache text{canvas.renderer};
    std::vector<std::string> sounds;
    ui::MiniGameContext ctx;

    void SetUp() override {
        ASSERT_TRUE(text.loadFont(rendertest::systemFontPath(), 24));
        ctx.renderer = canvas.renderer;
        ctx.textCache = &text;
        ctx.seed = 5;
        ctx.playSound = [this](const std::string& s) { sounds.push_back(s); };
    }
    void draw(ui::Year5000Game& g, int h = 720) { g.render(canvas.renderer, text, 1280, h); }
};

TEST_F(Year5000ScreenTest, LayoutAt720) {
    ui::Year5000Game g(ctx);
    ASSERT_TRUE(g.init(nullptr));
    draw(g);
    EXPECT_EQ(g.cellSize(), 168);
    EXPECT_EQ(g.boardX(), 94);
    EXPECT_EQ(g.boardY(), 24);
    EXPECT_EQ(g.restartRect().y, 518);
    EXPECT_EQ(g.exitRect().y, 518);
    EXPECT_EQ(g.eraRect(7).x, 890 + 57);
    EXPECT_EQ(g.eraRect(7).y, 290);
    draw(g, 200);
    EXPECT_EQ(g.cellSize(), 40);
    draw(g, 1000);
    EXPECT_EQ(g.cellSize(), 195);
}

TEST_F(Year5000ScreenTest, OneSwipeMakesOneMove) {
    ui::Year5000Game g(ctx);
    ASSERT_TRUE(g.init(nullptr));
    draw(g);
    g.boardForTests().cells = {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    g.onEvent(ev(input::DragStart, 300, 300));
    g.onEvent(ev(input::DragMove, 323, 300));  // 23 px: not yet
    EXPECT_EQ(g.board().moves, 0);
    g.onEvent(ev(input::DragMove, 276, 300));  // 24 px left
    EXPECT_EQ(g.board().moves, 1);
    EXPECT_EQ(g.board().cells[0], 2);
    EXPECT_EQ(sounds.back(), "capture");
    g.onEvent(ev(input::DragMove, 276, 400));  // the same drag: nothing
    EXPECT_EQ(g.board().moves, 1);
    g.onEvent(ev(input::DragEnd));
    g.onEvent(ev(input::DragStart, 300, 300));
    g.onEvent(ev(input::DragMove, 310, 340));  // mostly down
    EXPECT_EQ(g.board().moves, 2);
}

TEST_F(Year5000ScreenTest, ExitWorksUnderWinAndLoseButNotUnderTheEraPopup) {
    ui::Year5000Game g(ctx);
    ASSERT_TRUE(g.init(nullptr));
    draw(g);
    const SDL_Rect exit = g.exitRect();
    g.onEvent(ev(input::Tap, g.eraRect(11).x + 5, g.eraRect(11).y + 5));  // a locked era opens too
    EXPECT_TRUE(g.eraPopup());
    EXPECT_EQ(g.selectedEra(), 11);
    draw(g);
    g.onEvent(ev(input::Move, 0, 0, -1, 0));
    EXPECT_EQ(g.board().moves, 0);  // no move under a popup
    g.onEvent(ev(input::Tap, exit.x + 5, exit.y + 5));
    EXPECT_FALSE(g.eraPopup());
    EXPECT_FALSE(g.done());

    // 1024 + 1024 makes 2048: the win popup, "win" once.
    g.boardForTests().cells = {1024, 1024, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    g.onEvent(ev(input::Move, 0, 0, -1, 0));
    EXPECT_TRUE(g.won());
    EXPECT_TRUE(g.winPopup());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "win"), 1);
    draw(g);
    g.onEvent(ev(input::Tap, g.winPrimaryRect().x + 5, g.winPrimaryRect().y + 5));  // continue
    EXPECT_FALSE(g.winPopup());
    EXPECT_FALSE(g.done());
    g.onEvent(ev(input::Tap, exit.x + 5, exit.y + 5));
    EXPECT_TRUE(g.done());
    EXPECT_TRUE(g.won());
}

TEST_F(Year5000ScreenTest, TheMoveThatWinsAndEndsShowsOnlyTheWinPopup) {
    ui::Year5000Game g(ctx);
    ASSERT_TRUE(g.init(nullptr));
    // After merging the two 1024 the board is full but for one cell, which
    // the spawn fills; no equal neighbours remain.
    g.boardForTests().cells = {1024, 1024, 4, 8, 16, 32, 64, 128, 4, 8, 16, 32, 64, 128, 256, 512};
    g.onEvent(ev(input::Move, 0, 0, -1, 0));
    ASSERT_TRUE(g.board().over) << g.debugState();
    EXPECT_TRUE(g.winPopup());
    EXPECT_FALSE(g.losePopup());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "lose"), 0);
    EXPECT_NE(g.debugState().find("era=清 won=1 over=1"), std::string::npos) << g.debugState();
}

TEST_F(Year5000ScreenTest, EnterRestartsAndALostBoardOffersARestart) {
    ui::Year5000Game g(ctx);
    ASSERT_TRUE(g.init(nullptr));
    const auto opening = g.board().cells;
    // Before the first move the hint offers no restart, but Enter deals anew.
    g.onEvent(ev(input::Enter));
    EXPECT_EQ(sounds, std::vector<std::string>{"select"});
    g.onEvent(ev(input::Move, 0, 0, 0, 1));
    g.onEvent(ev(input::Enter));
    EXPECT_EQ(g.board().cells, opening);  // a fixed seed deals the same opening
    EXPECT_EQ(g.board().moves, 0);
    EXPECT_EQ(sounds.back(), "select");

    g.boardForTests().cells = {1, 2, 1, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 1, 0, 4};
    g.onEvent(ev(input::Move, 0, 0, -1, 0));
    ASSERT_TRUE(g.board().over);
    EXPECT_TRUE(g.losePopup());
    EXPECT_EQ(sounds.back(), "lose");
    g.onEvent(ev(input::Enter));  // not under a popup
    EXPECT_TRUE(g.losePopup());
    g.onEvent(ev(input::Confirm));
    EXPECT_FALSE(g.losePopup());
    EXPECT_FALSE(g.board().over);
}

// Under a popup only the popup's own keys are named: the side panel's move
// and restart keys do nothing there, so their hint does not show dimmed
// behind it (the covered check reports a key hint under a translucent dim).
TEST_F(Year5000ScreenTest, APopupHidesTheSidePanelKeys) {
    ui::Year5000Game g(ctx);
    ASSERT_TRUE(g.init(nullptr));
    std::vector<std::string> found;
    const auto frame = [&] {
        ui::setTextMisfitSink([&](const ui::TextMisfit& m) { found.push_back(m.text + " " + m.detail); });
        ui::setTextAuditChecks(ui::kAuditCovered);
        ui::beginAuditFrame(canvas.renderer);
        draw(g);
        ui::endAuditFrame();
        ui::setTextAuditChecks(0);
        ui::setTextMisfitSink({});
    };
    g.boardForTests().cells = {1, 2, 1, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 1, 0, 4};
    g.onEvent(ev(input::Move, 0, 0, -1, 0));
    ASSERT_TRUE(g.losePopup());
    frame();
    g.onEvent(ev(input::Confirm));  // a new board
    g.boardForTests().cells = {1024, 1024, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    g.onEvent(ev(input::Move, 0, 0, -1, 0));
    ASSERT_TRUE(g.winPopup());
    frame();
    g.onEvent(ev(input::Confirm));  // play on
    g.onEvent(ev(input::Tap, g.eraRect(0).x + 5, g.eraRect(0).y + 5));
    ASSERT_TRUE(g.eraPopup());
    frame();
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

TEST_F(Year5000ScreenTest, EraTextsFitTheirPopupInEveryLanguage) {
    // Three pieces end above the close hint at box y + 268 (the fourth row
    // would start at y + 248); each piece stays inside the 640-wide box.
    for (const char* code : {"zh", "zh_tw", "en", "ja"}) {
        const ui::LanguageTable& table = ui::languageTable(code);
        for (int e = 1; e <= 12; ++e) {
            char key[32];
            std::snprintf(key, sizeof key, "ui.year5000.era.%02d", e);
            const auto it = table.find(key);
            ASSERT_NE(it, table.end()) << code << " " << key;
            const std::size_t bar = it->second.find('|');
            ASSERT_NE(bar, std::string::npos) << code << " " << key;
            const auto pieces = year5000::splitText(it->second.substr(bar + 1), ';');
            EXPECT_LE(pieces.size(), 3u) << code << " " << key;
            for (const std::string& piece : pieces) {
                EXPECT_FALSE(piece.empty()) << code << " " << key;
                int w = 0, h = 0;
                text.measureText(piece, 20, w, h);
                EXPECT_LE(w, 640 - 2 * 44) << code << " " << key << ": " << piece;
            }
        }
    }
}

}  // namespace year5000_screen_test
