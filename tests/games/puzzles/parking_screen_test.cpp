/*
 * Drives the parking screen as a player would: each test builds a game from a start position,
 * calls init, sends taps and drags at pixel positions, then reads the resulting state back through
 * game(). Pixel positions come from computeLayout for 1280 by 720, the size also passed to render.
 * mutableGame() arranges states that input would reach slowly, such as a broken level document or
 * an open result panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/puzzles/parking/parking_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/canvas_context.h"
#include "support/input_events.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"

namespace parking_screen_test {

using testutil::ev;

ui::MiniGameContext context(int pos) {
    ui::MiniGameContext ctx;
    ctx.pos = pos;
    return testutil::onSharedCanvas(ctx);
}

// Takes row before column but returns x before y.
std::pair<int, int> centreOf(const ui::NianXingGame::Layout& l, int row, int col) {
    const SDL_Rect c = l.cellRect(row, col);
    return {c.x + c.w / 2, c.y + c.h / 2};
}

TEST(ParkingScreen, StartsOnThePositionsLevelAndRefusesASmallWindow) {
    std::string error;
    // Position 3 opens level 3, while 0 and 999 name no level and fall back to level 1.
    for (auto [pos, level] : {std::pair{3, 3}, {0, 1}, {999, 1}}) {
        ui::NianXingGame g(context(pos));
        ASSERT_TRUE(g.init(&error)) << error;
        EXPECT_EQ(g.game().level.id, level) << pos;
        EXPECT_EQ(g.debugState(), ui::trFormat("ui.parking.tpl.title_parking_hash_goal_prefix_move_suffix_step_unit",
                                               std::to_string(level), g.goalName(), "0"));
    }
    ui::MiniGameContext small = context(0);
    small.height = 639;
    ui::NianXingGame tooSmall(small);
    EXPECT_FALSE(tooSmall.init(&error));
    EXPECT_EQ(error, ui::lookupText("ui.parking.error.window_too_small"));
    // Comparing two lookups would also pass if both gave the same wrong text, so the number is
    // checked separately.
    EXPECT_NE(error.find("1180"), std::string::npos);
}

TEST(ParkingScreen, TheLevelTitleReadsRightInEveryLanguage) {
    {
        testutil::ScopedLanguage en("en");
        const std::string t = ui::NianXingGame::levelTitle(3);
        EXPECT_NE(t.find('3'), std::string::npos);
        // The Chinese word for a level can also mean switching off, so "Off" here would be a
        // mistranslation.
        EXPECT_EQ(t.find("Off"), std::string::npos) << t;
    }
    testutil::ScopedLanguage zh("zh");
    EXPECT_NE(ui::NianXingGame::levelTitle(3).find("关"), std::string::npos);
}

TEST(ParkingScreen, TapsAndDragsMoveTheVehicles) {
    ui::NianXingGame g(context(3));
    std::string error;
    ASSERT_TRUE(g.init(&error)) << error;
    const auto l = ui::NianXingGame::computeLayout(1280, 720);
    // Level 3: a tricycle at (0, 1) free to go left or right.
    auto [tx, ty] = centreOf(l, 0, 1);
    g.onEvent(ev(input::Tap, tx, ty));
    // selected is an index into pos.cars, not a vehicle id, so it must be known to be non-negative
    // before it is used as a subscript.
    ASSERT_GE(g.game().ui.selected, 0);
    EXPECT_EQ(g.game().pos.cars[static_cast<std::size_t>(g.game().ui.selected)].id, 15);
    auto [lx, ly] = centreOf(l, 0, 0);  // the ghost on its left
    g.onEvent(ev(input::Tap, lx, ly));
    EXPECT_EQ(g.game().pos.board[0][0], 15);
    EXPECT_EQ(g.game().pos.moves, 1);
    // A short drag does nothing; a long one right moves it back.
    g.onEvent(ev(input::DragStart, lx, ly));
    // 31 pixels on both axes is below the drag threshold.
    g.onEvent(ev(input::DragEnd, lx + 31, ly + 31));
    EXPECT_EQ(g.game().pos.moves, 1);
    g.onEvent(ev(input::DragStart, lx, ly));
    // Equal distances count as horizontal, so (40, 40) means right and the tricycle returns from
    // column 0 to column 1.
    g.onEvent(ev(input::DragEnd, lx + 40, ly + 40));
    EXPECT_EQ(g.game().pos.board[0][1], 15);
    EXPECT_EQ(g.game().pos.moves, 2);
}

TEST(ParkingScreen, AFailedLevelSwitchIsLoggedAndChangesNothing) {
    ui::NianXingGame g(context(3));
    std::string error;
    ASSERT_TRUE(g.init(&error)) << error;
    const auto l = ui::NianXingGame::computeLayout(1280, 720);
    // Level 4 drawn with a sedan one cell short.
    const auto shorten = [](nlohmann::json& board) {
        // Clears just the first matching cell; the result tells the caller that the document
        // really changed.
        for (auto& row : board)
            for (auto& cell : row)
                if (cell.get<int>() >= 3 && cell.get<int>() <= 6) {
                    cell = 0;
                    return true;
                }
        return false;
    };
    // The document is edited after init, so level 3 keeps running and the damage is met only when
    // level 4 is loaded.
    ASSERT_TRUE(shorten(g.mutableGame().levelsDoc["4"]["board"]));
    const parking::Board before = g.game().pos.board;
    const SDL_Rect next = l.button(1);
    testing::internal::CaptureStderr();
    g.onEvent(ev(input::Tap, next.x + 5, next.y + 5));
    const std::string err = testing::internal::GetCapturedStderr();
    // rfind with position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(err.rfind("[nianXing] switch level failed: ", 0), 0u) << err;
    EXPECT_EQ(err.back(), '\n');
    EXPECT_EQ(g.game().level.id, 3);
    EXPECT_EQ(g.game().pos.board, before);
    // Previous level goes to 2 with a fresh count.
    const SDL_Rect prev = l.button(0);
    g.onEvent(ev(input::Tap, prev.x + 5, prev.y + 5));
    EXPECT_EQ(g.game().level.id, 2);
    EXPECT_EQ(g.game().pos.moves, 0);
}

TEST(ParkingScreen, DrawsEveryPageWithoutTouchingTheBlendMode) {
    rendertest::TextCanvas canvas;
    ASSERT_NE(canvas.renderer(), nullptr);
    ui::NianXingGame g(context(3));
    std::string error;
    ASSERT_TRUE(g.init(&error)) << error;
    const auto l = ui::NianXingGame::computeLayout(1280, 720);
    auto [tx, ty] = centreOf(l, 0, 1);
    g.onEvent(ev(input::Tap, tx, ty));
    const auto draw = [&] {
        SDL_SetRenderDrawBlendMode(canvas.renderer(), SDL_BLENDMODE_NONE);
        g.render(canvas.renderer(), canvas.text, 1280, 720);
        // Starts at a different mode, so a query that writes nothing cannot pass the check.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetRenderDrawBlendMode(canvas.renderer(), &mode);
        EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
    };
    draw();
    g.showRules();
    draw();
    // The pages are switched by their flags, which shows the result panel without solving a level.
    g.mutableGame().ui.rulesShown = false;
    g.mutableGame().ui.resultShown = true;
    draw();
}

}  // namespace parking_screen_test
