// The animal-chess board as drawn: the lakes, the cursor shown while the
// player moves and hidden while the computer's answer is due, the rules page
// over everything.
#include <gtest/gtest.h>

#include "games/board/doushouqi/doushouqi_screen.h"
#include "support/card_screen_fixture.h"

namespace doushouqi::draw_test {

using ui::DouShouQiScreen;

// 0xAABBGGRR as the canvas stores it (0xAARRGGBB).
Uint32 argb(std::uint32_t abgr) {
    return (abgr & 0xff000000u) | (abgr & 0xffu) << 16 | (abgr & 0xff00u) | (abgr >> 16 & 0xffu);
}

class DouShouQiDrawTest : public ::testing::Test, public testutil::ClockedScreenFixture<DouShouQiScreen> {
protected:
    void draw(DouShouQiScreen& s) {
        SDL_SetRenderDrawColor(canvas.renderer, 0, 0, 0, 255);
        SDL_RenderClear(canvas.renderer);
        s.render(canvas.renderer, text, 1280, 720);
    }
};

TEST_F(DouShouQiDrawTest, LakesAndTheCursor) {
    auto s = clocked();
    draw(*s);
    // A lake cell away from its waves, and land beside it.
    EXPECT_EQ(canvas.pixel(56 + 68 * 1 + 4, 54 + 68 * 3 + 4), argb(0xffb37f3f));
    EXPECT_NE(canvas.pixel(56 + 68 * 0 + 4, 54 + 68 * 3 + 4), argb(0xffb37f3f));
    // The cursor's top edge on the elephant's cell (6,0).
    const int cursorX = 58 + 20, cursorY = 68 * 6 + 56;
    EXPECT_EQ(canvas.pixel(cursorX, cursorY), argb(0xffd7cd5a));
    s->actAt(6, 0);
    s->actAt(5, 0);
    ASSERT_TRUE(s->aiPending());
    draw(*s);
    EXPECT_NE(canvas.pixel(68 * 5 + 58 + 20, 68 * 5 + 56), argb(0xffd7cd5a));
    EXPECT_NE(canvas.pixel(cursorX, cursorY), argb(0xffd7cd5a));
}

TEST_F(DouShouQiDrawTest, RulesPageCoversTheBoard) {
    auto s = clocked();
    ASSERT_TRUE(s->showRules());
    draw(*s);
    EXPECT_NE(canvas.pixel(56 + 68 * 1 + 4, 54 + 68 * 3 + 4), argb(0xffb37f3f));
    s->onEvent(input::Event{input::Confirm, 0, 0, 0, 0});
    EXPECT_FALSE(s->rulesOpen());
}

}  // namespace doushouqi::draw_test
