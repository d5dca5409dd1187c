// The CodeBreaker screen: tier from the context, the shipped palette clear of
// the actions, spatial focus, taps, campaign limits and a drawn frame.
#include "games/puzzles/codebreaker/codebreaker_screen.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "services/i18n.h"
#include "services/text_format.h"
#include "support/canvas_context.h"
#include "support/input_events.h"
#include "support/render_fixture.h"
#include "support/shipped_rules.h"
#include "support/temp_env.h"

namespace cbscreen {

using codebreaker::FocusArea;

// Seed and clock are fixed, so codes and timings repeat from run to run. Without shippedView no
// rules are set here, and the screen falls back to its built-in layout.
ui::MiniGameContext context(int difficulty = 0, int pos = 0, int routeLength = 10, bool shippedView = false) {
    ui::MiniGameContext c;
    c.difficulty = difficulty;
    c.pos = pos;
    c.routeLength = routeLength;
    c.seed = 3;
    c.ticks = [] { return 1000u; };
    if (shippedView) c.rules = &testutil::shippedGameRules();
    return testutil::onSharedCanvas(c);
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x = 10 and one starting at x = 10 give 10 < 10, which is false.
bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Uses the same positions as the tier table of the rules: 4 of 10 is tier 3 with assist, 9 of 10
// is tier 6 without.
TEST(CodeBreakerScreen, RoutePositionPicksTierAndAssist) {
    ui::CodeBreakerGame mid(context(0, 4, 10, true));
    ASSERT_TRUE(mid.init(nullptr));
    EXPECT_EQ(mid.game().difficultyIndex, 3);
    EXPECT_TRUE(mid.game().novice);
    ui::CodeBreakerGame late(context(0, 9, 10));
    ASSERT_TRUE(late.init(nullptr));
    EXPECT_EQ(late.game().difficultyIndex, 6);
    EXPECT_FALSE(late.game().novice);
    EXPECT_TRUE(late.game().message.empty());  // the first round opens without the new-round line
}

TEST(CodeBreakerScreen, ShippedPaletteNeverMeetsTheActions) {
    ui::CodeBreakerGame screen(context(0, 0, 10, true));
    ASSERT_TRUE(screen.init(nullptr));
    codebreaker::Game& g = screen.mutableGame();
    // Pairs of option set and pool index. The pool matters only for the Chinese set, so the other
    // two carry 0.
    std::vector<std::pair<int, int>> lists{{codebreaker::kColourSet, 0}, {codebreaker::kNumberSet, 0}};
    for (int p = 0; p < static_cast<int>(g.data->chinesePools.size()); ++p) lists.push_back({codebreaker::kChineseSet, p});
    for (const auto& [set, pool] : lists) {
        // Written straight into the game so that each pool gets its turn, instead of the one the
        // seed would pick.
        g.optionSet = set;
        g.poolIndex = pool;
        const int count = static_cast<int>(codebreaker::activeOptions(g).size());
        for (int l = 0; l < count; ++l) {
            const SDL_Rect cell = screen.cellRect(l);
            // 1280 is the canvas width, so a cell may touch the right edge but not cross it.
            EXPECT_LE(cell.x + cell.w, 1280);
            for (int j = 0; j < 3; ++j)
                EXPECT_FALSE(overlaps(cell, screen.actionRect(j))) << "set " << set << " pool " << pool << " cell " << l;
        }
    }
    // Without the view the defaults put a second row onto the buttons.
    ui::CodeBreakerGame plain(context());
    ASSERT_TRUE(plain.init(nullptr));
    // The built-in palette has seven columns, so index 7 is the first cell of the second row.
    EXPECT_TRUE(overlaps(plain.cellRect(7), plain.actionRect(0)));
}

// Four slots of 58 pixels with 10 between them start 68 apart: 819, then 887.
TEST(CodeBreakerScreen, DefaultLayoutSlotsAndFocusDownToThePalette) {
    ui::CodeBreakerGame screen(context(2));
    ASSERT_TRUE(screen.init(nullptr));
    ASSERT_EQ(screen.game().codeLength, 4);
    EXPECT_EQ(screen.slotSize(), 58);
    EXPECT_EQ(screen.slotRect(0).x, 819);
    EXPECT_EQ(screen.slotRect(1).x, 887);
    EXPECT_EQ(screen.game().focusArea, FocusArea::Slots);
    // The last two arguments are the direction, here one step down. The move goes by position on
    // the screen, so it lands on the palette cell with index 1 rather than on the first one.
    screen.onEvent(testutil::ev(input::Move, 0, 0, 0, 1));
    EXPECT_EQ(screen.game().focusArea, FocusArea::Palette);
    EXPECT_EQ(screen.game().focusIndex, 1);
}

TEST(CodeBreakerScreen, CandidateExactlyFourPixelsAsideIsNotTaken) {
    using Target = ui::CodeBreakerGame::FocusTarget;
    // The second target lies 4 pixels to the right of the first and 60 below it; the third lies
    // 100 to the right on the same line.
    const std::vector<Target> targets{{{0, 0, 10, 10}, FocusArea::Slots, 0},
                                      {{4, 60, 10, 10}, FocusArea::Slots, 1},
                                      {{100, 0, 10, 10}, FocusArea::Slots, 2}};
    // Going right, the second target is nearer sideways but its offset of exactly 4 does not
    // count, so the third is taken. Going down, its 60 pixels do count. Going left from it, the
    // first is again just 4 away, so the result is -1 for no target.
    EXPECT_EQ(ui::CodeBreakerGame::pickFocus(targets, 0, 1, 0), 2);
    EXPECT_EQ(ui::CodeBreakerGame::pickFocus(targets, 0, 0, 1), 1);
    EXPECT_EQ(ui::CodeBreakerGame::pickFocus(targets, 1, -1, 0), -1);
    EXPECT_EQ(ui::CodeBreakerGame::pickFocus(targets, 0, -1, 0), -1);
}

// Left and right stop at the ends of the row: one step right from the last button changes nothing,
// and three steps left from index 2 stop at 0 instead of jumping to another panel.
TEST(CodeBreakerScreen, HorizontalMovesStayInTheActionRow) {
    ui::CodeBreakerGame screen(context(2));
    ASSERT_TRUE(screen.init(nullptr));
    codebreaker::Game& g = screen.mutableGame();
    g.focusArea = FocusArea::Actions;
    g.focusIndex = 2;
    screen.moveFocus(1, 0);
    EXPECT_EQ(g.focusIndex, 2);
    screen.moveFocus(-1, 0);
    screen.moveFocus(-1, 0);
    screen.moveFocus(-1, 0);
    EXPECT_EQ(g.focusArea, FocusArea::Actions);
    EXPECT_EQ(g.focusIndex, 0);
    screen.moveFocus(0, -1);  // up leaves the row
    EXPECT_NE(g.focusArea, FocusArea::Actions);
}

TEST(CodeBreakerScreen, TapsFillSubmitAndLeave) {
    ui::CodeBreakerGame screen(context(2));
    ASSERT_TRUE(screen.init(nullptr));
    // A reference to the live game, so the checks below see the effect of each tap without asking
    // the screen again.
    const codebreaker::Game& g = screen.game();
    for (int slot = 0; slot < 4; ++slot) {
        // The code holds option indices, and these are the indices of the palette cells as well.
        // The taps land 5 pixels inside the cell.
        const SDL_Rect cell = screen.cellRect(g.secret[static_cast<std::size_t>(slot)]);
        screen.onEvent(testutil::ev(input::Tap, cell.x + 5, cell.y + 5));
    }
    EXPECT_EQ(g.guess, g.secret);
    const SDL_Rect submit = screen.actionRect(0);
    screen.onEvent(testutil::ev(input::Tap, submit.x + 5, submit.y + 5));
    EXPECT_TRUE(g.gameOver);
    EXPECT_TRUE(screen.won());
    // Winning does not close the screen, so that the result can be seen. A move does not close it
    // either, but the next tap does, even away from the controls.
    EXPECT_FALSE(screen.done());
    screen.onEvent(testutil::ev(input::Move, 0, 0, 1, 0));
    EXPECT_FALSE(screen.done());
    screen.onEvent(testutil::ev(input::Tap, 5, 700));
    EXPECT_TRUE(screen.done());

    ui::CodeBreakerGame other(context(2));
    ASSERT_TRUE(other.init(nullptr));
    // Two taps at the same height: the one at x = 1256 does nothing, the one at x = 1200 leaves
    // the unfinished round without a win.
    other.onEvent(testutil::ev(input::Tap, 1256, 40));
    EXPECT_FALSE(other.done());
    other.onEvent(testutil::ev(input::Tap, 1200, 40));
    EXPECT_TRUE(other.done());
    EXPECT_FALSE(other.won());
}

// In a campaign the set, the assist and the tier stay as the context gave them, whether they are
// tapped or reached by focus and Confirm.
TEST(CodeBreakerScreen, CampaignIgnoresSetToggleAndTierControls) {
    ui::MiniGameContext c = context(2);
    c.campaign = true;
    ui::CodeBreakerGame screen(c);
    ASSERT_TRUE(screen.init(nullptr));
    const codebreaker::Game& g = screen.game();
    const SDL_Rect mode = screen.modeRect(1), toggle = screen.toggleRect(), tier = screen.tierRect(4);
    screen.onEvent(testutil::ev(input::Tap, mode.x + 5, mode.y + 5));
    screen.onEvent(testutil::ev(input::Tap, toggle.x + 5, toggle.y + 5));
    screen.onEvent(testutil::ev(input::Tap, tier.x + 5, tier.y + 5));
    EXPECT_EQ(g.optionSet, codebreaker::kColourSet);
    EXPECT_TRUE(g.novice);
    EXPECT_EQ(g.difficultyIndex, 2);
    // The focus is set by hand to show that Confirm is blocked as well, not just taps.
    screen.mutableGame().focusArea = FocusArea::Tiers;
    screen.mutableGame().focusIndex = 3;
    screen.onEvent(testutil::ev(input::Confirm));
    EXPECT_EQ(g.difficultyIndex, 2);

    ui::CodeBreakerGame free(context(2));
    ASSERT_TRUE(free.init(nullptr));
    // The same tap outside a campaign does pick tier 4, which proves that the tap above hit the
    // control and was ignored.
    free.onEvent(testutil::ev(input::Tap, tier.x + 5, tier.y + 5));
    EXPECT_EQ(free.game().difficultyIndex, 4);
}

// Each field is judged by itself, so a bad one keeps its default while its neighbours are still
// taken.
TEST(CodeBreakerScreen, ViewTakesIntegersOnly) {
    ui::CodeBreakerLayout layout;
    const nlohmann::json rules = nlohmann::json::parse(R"({"views": {"codeBreaker": {
        "slot": {"max": 40.0, "textRatio": 0.5, "y": 280},
        "actions": {"widths": [150, 150]},
        "palette": {"cols": 10, "cell": "big"}}}})");
    ui::applyCodeBreakerView(layout, rules);
    // 40.0 is stored as a floating-point number and is passed over, although its value is whole.
    // The text ratio is a real number by nature and accepts 0.5.
    EXPECT_EQ(layout.slot.max, 58);
    EXPECT_EQ(layout.slot.y, 280);
    EXPECT_DOUBLE_EQ(layout.slot.textRatio, 0.5);
    // Two widths for three buttons are refused as a whole, so no mix of new and default widths can
    // arise.
    EXPECT_EQ(layout.actions.widths, (std::array<int, 3>{196, 196, 176}));
    EXPECT_EQ(layout.palette.cols, 10);
    EXPECT_EQ(layout.palette.cell, 60);
    // One screen's view does not reach the next screen.
    ui::CodeBreakerGame viewed(context(0, 0, 10, true));
    ASSERT_TRUE(viewed.init(nullptr));
    ui::CodeBreakerGame plain(context());
    ASSERT_TRUE(plain.init(nullptr));
    EXPECT_EQ(plain.layout().palette.cols, 7);
}

TEST(CodeBreakerScreen, InputDebugSwitchLogsEachChoice) {
    ui::CodeBreakerGame screen(context(2));
    ASSERT_TRUE(screen.init(nullptr));
    const SDL_Rect cell = screen.cellRect(3);
    // Set after init, so the switch has to be read when the input is handled and not once at the
    // start.
    testutil::ScopedEnv debug("OV_INPUT_DEBUG", "1");
    testing::internal::CaptureStderr();
    screen.onEvent(testutil::ev(input::Tap, cell.x + 5, cell.y + 5));
    screen.onEvent(testutil::ev(input::Tap, cell.x + 5, cell.y + 5));
    const std::string log = testing::internal::GetCapturedStderr();
    // Each line shows the state before the choice. The first tap finds an empty row and fills slot
    // 0 with 3; the second finds option 3 used and slot 1 active, and is logged even though it is
    // refused.
    EXPECT_EQ(log,
              "[cb] choose idx=3 used=0 locked=0 activeSlot=0 cur=[-1,-1,-1,-1]\n"
              "[cb] choose idx=3 used=1 locked=0 activeSlot=1 cur=[3,-1,-1,-1]\n");
}

TEST(CodeBreakerScreen, DrawsEveryPanelInEachSetAndTheResult) {
    rendertest::Canvas canvas(1280, 720);
    ASSERT_NE(canvas.renderer, nullptr);
    ui::TextCache text(canvas.renderer);
    ASSERT_TRUE(text.loadFont(rendertest::systemFontPath(), 24));
    ui::CodeBreakerGame screen(context(0, 4, 10, true));
    ASSERT_TRUE(screen.init(nullptr));
    // Draws one frame for each of the three option sets; the last one stays active for the winning
    // guess below.
    for (int set = 0; set < 3; ++set) {
        codebreaker::chooseOptionSet(screen.mutableGame(), set);
        screen.onEvent(testutil::ev(input::Confirm));
        screen.render(canvas.renderer, text, 1280, 720);
    }
    codebreaker::Game& g = screen.mutableGame();
    // The code repeats no option, so entering it in order fills the row without a refusal.
    for (int k = 0; k < g.codeLength; ++k) codebreaker::chooseOption(g, g.secret[static_cast<std::size_t>(k)]);
    codebreaker::submitGuess(g);
    ASSERT_TRUE(g.gameOver);
    screen.render(canvas.renderer, text, 1280, 720);
    // The result panel's frame in the title colour.
    const int px = (1280 - screen.layout().overlay.w) / 2;
    EXPECT_EQ(canvas.pixel(px, screen.layout().overlay.y + 40) & 0xffffff, 0xf0dcaau);
}

}  // namespace cbscreen
