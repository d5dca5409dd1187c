// TestBoard: geometry, controls, and that only a tap on the board wins.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "minigame/minigame_runner.h"
#include "minigame/test_board.h"
#include "support/input_events.h"
#include "support/render_fixture.h"

namespace {

using testutil::ev;

// The expected numbers follow from n, which is the larger of rows and cols, plus one when stones
// sit on the lines. The cell is 660 / n rounded down, and the grid is centred in a square board of
// n cells. For 19x2 on lines, n is 20 and the cell 33; the board is 660 wide and starts at 30, so
// the 66 wide grid starts at 30 + (660 - 66) / 2 = 327.
TEST(TestBoardLayout, CellSizesAndGridOrigins) {
    struct Case {
        int rows, cols;
        bool onLine;
        int n, cell, gx, gy, gw, gh;
    };
    for (const Case& c : {Case{6, 6, true, 7, 94, 78, 78, 564, 564}, Case{6, 6, false, 6, 110, 30, 30, 660, 660},
                          Case{19, 2, true, 20, 33, 327, 46, 66, 627}}) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
        const ui::TestBoardLayout L = ui::testBoardLayout(c.rows, c.cols, c.onLine, 720);
        EXPECT_EQ(L.n, c.n);
        EXPECT_EQ(L.cell, c.cell);
        EXPECT_EQ(L.gridX, c.gx);
        EXPECT_EQ(L.gridY, c.gy);
        EXPECT_EQ(L.gridW, c.gw);
        EXPECT_EQ(L.gridH, c.gh);
        EXPECT_EQ(L.board.w, c.n * c.cell);
    }
    // Twenty cells have to fit a height of 40 here; without the lower limit the rounded-down size
    // could drop to zero and the layout would collapse.
    EXPECT_EQ(ui::testBoardLayout(19, 19, true, 40).cell, 1);  // never below one pixel
}

TEST(TestBoardGame, ControlsAndDebugState) {
    rendertest::TextCanvas tc;
    ui::MiniGameContext ctx;
    ctx.renderer = tc.renderer();
    ctx.textCache = &tc.text;
    std::vector<std::string> sounds;
    ctx.playSound = [&sounds](const std::string& s) { sounds.push_back(s); };
    ui::TestBoardGame g(ctx);
    std::string error;
    ASSERT_TRUE(g.init(&error));
    EXPECT_EQ(g.debugState(), "6x6(lines)");
    EXPECT_FALSE(g.continuous());
    EXPECT_FALSE(g.showRules());

    // Four presses take rows from 6 to the minimum of 2 and the other six are clamped. The columns
    // below work the same way: 13 of 20 presses reach the maximum of 19.
    for (int i = 0; i < 10; ++i) g.applyControl(0);
    EXPECT_EQ(g.rows(), 2);
    const size_t before = sounds.size();
    g.applyControl(0);  // clamped away, still clicks
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(sounds.size(), before + 1);
    EXPECT_EQ(sounds.back(), "softClick");
    for (int i = 0; i < 20; ++i) g.applyControl(3);
    EXPECT_EQ(g.cols(), 19);
    // An index beyond the last control, 4, changes neither the size nor the mode.
    g.applyControl(7);
    EXPECT_EQ(g.debugState(), "2x19(lines)");

    // Move: right/left walk the controls, down/up jump a row, clamped to 0..4.
    g.onEvent(ev(input::Move, 0, 0, -1, 0));
    EXPECT_EQ(g.selected(), 0);
    g.onEvent(ev(input::Move, 0, 0, 1, 0));
    g.onEvent(ev(input::Move, 0, 0, 0, 1));
    // Right goes from 0 to 1 and down adds a row of two, giving 3. Another down would give 5 and
    // is clamped to 4, the toggle that Confirm then applies.
    EXPECT_EQ(g.selected(), 3);
    g.onEvent(ev(input::Move, 0, 0, 0, 1));
    EXPECT_EQ(g.selected(), 4);
    g.onEvent(ev(input::Confirm));
    EXPECT_EQ(g.selected(), 4);
    EXPECT_EQ(g.debugState(), "2x19(cells)");
    // The game itself ignores Quit; ending the run on it is the runner's job.
    g.onEvent(ev(input::Quit));
    EXPECT_FALSE(g.done());
}

TEST(TestBoardGame, TapsBeforeTheFirstRenderHitOnlyTheControlsAndTheExit) {
    rendertest::TextCanvas tc;
    ui::MiniGameContext ctx;
    ctx.renderer = tc.renderer();
    ctx.textCache = &tc.text;
    ui::TestBoardGame g(ctx);
    ASSERT_TRUE(g.init(nullptr));
    // The board rectangle is stored by render, so before the first frame a tap here has nothing to
    // hit.
    g.onEvent(ev(input::Tap, 300, 300));  // the board, not drawn yet
    EXPECT_FALSE(g.done());
    // The panel is 560 wide. Less two margins of 32 and a gap of 12, that leaves 484, or 242 for
    // each of two buttons side by side.
    const int bw = (1280 - 720 - 76) / 2;
    g.onEvent(ev(input::Tap, 720 + 32 + bw + 12, 164));  // "rows +"
    EXPECT_EQ(g.selected(), 1);
    EXPECT_EQ(g.rows(), 7);
    // Rows of controls are 64 apart and 52 high, so an offset of 51 is the last pixel row inside
    // the button: 164 + 64 + 51 = 279. The toggle one row down ends at 343 in the same way.
    g.onEvent(ev(input::Tap, 720 + 32, 164 + 64 + 51));  // "cols -", its last row
    EXPECT_EQ(g.selected(), 2);
    EXPECT_EQ(g.cols(), 5);
    g.onEvent(ev(input::Tap, 1280 - 32 - 1, 343));  // the toggle's last pixel
    EXPECT_EQ(g.selected(), 4);
    EXPECT_FALSE(g.onLine());
    g.onEvent(ev(input::Tap, 1280 - 24, 40));  // just right of the exit button
    EXPECT_FALSE(g.done());
    // The left edge of the exit button. It ends the game without a win, unlike a tap on the board.
    g.onEvent(ev(input::Tap, 1280 - 168, 20));
    EXPECT_TRUE(g.done());
    EXPECT_FALSE(g.won());
}

// Runs TestBoard through the runner with the given events.
ui::MiniGameResult runBoard(rendertest::TextCanvas& tc, std::deque<input::Event> events, std::string* sound) {
    // events is a by-value parameter, so the lambda can empty it without touching the caller's
    // table. sound must not be null, and it keeps only the last sound played.
    ui::MiniGameContext ctx;
    ctx.renderer = tc.renderer();
    ctx.textCache = &tc.text;
    ctx.playSound = [sound](const std::string& s) { *sound = s; };
    ui::TestBoardGame g(ctx);
    return ui::runMiniGame(
        g, ctx,
        [&events](input::Event& ev) {
            if (events.empty()) return false;
            ev = events.front();
            events.pop_front();
            return true;
        },
        nullptr);
}

TEST(TestBoardGame, OnlyATapOnTheBoardWins) {
    rendertest::TextCanvas tc;
    ASSERT_TRUE(tc.fontLoaded);
    struct Case {
        const char* name;
        std::deque<input::Event> events;
        bool won, aborted;
    };
    const Case cases[] = {
        {"board tap", {ev(input::Tap, 300, 300)}, true, false},
        {"back", {ev(input::Back)}, false, false},
        {"start", {ev(input::Start)}, false, false},
        {"exit button", {ev(input::Tap, 1200, 40)}, false, false},
        {"controls, then the board", {ev(input::Confirm), ev(input::Enter), ev(input::Tap, 100, 100)}, true,
         false},
        {"panel tap only", {ev(input::Tap, 900, 600)}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string sound;
        // Through the runner a frame is drawn before the first event is taken, so the board can be
        // hit at once. The panel tap leaves the game undone, and the run then aborts on the empty
        // queue.
        const ui::MiniGameResult r = runBoard(tc, c.events, &sound);
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(r.won, c.won);
        EXPECT_EQ(r.aborted, c.aborted);
        if (c.won) {
            EXPECT_EQ(sound, "pop");
        }
    }
}

TEST(TestBoardGame, RenderStoresTheBoardRectangle) {
    rendertest::TextCanvas tc;
    ASSERT_TRUE(tc.fontLoaded);
    ui::MiniGameContext ctx;
    ctx.renderer = tc.renderer();
    ctx.textCache = &tc.text;
    ui::TestBoardGame g(ctx);
    ASSERT_TRUE(g.init(nullptr));
    g.render(tc.renderer(), tc.text, 1280, 720);
    const SDL_Rect& b = g.boardRect();
    EXPECT_EQ(b.w, 7 * 94);
    // A board of 7 * 94 = 658 centred in 704 pixels that start at 8 puts x at 31. Half a cell of
    // 47 further in is the grid's corner at 78, used below.
    EXPECT_EQ(b.x, 8 + (704 - 658) / 2);
    // The grid's first cell and the panel.
    EXPECT_EQ(tc.canvas.pixel(78 + 10, 78 + 10) & 0xFFFFFF, 0x1C1C1Cu);
    // The corner pixel lies on a grid line, while the pixel 10 further in both directions is cell
    // interior. The mask drops the top byte, so only the colour is compared.
    EXPECT_EQ(tc.canvas.pixel(78, 78) & 0xFFFFFF, 0x464646u);
    EXPECT_EQ(tc.canvas.pixel(1000, 500) & 0xFFFFFF, 0x26221Cu);
}

}  // namespace
