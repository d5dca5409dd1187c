// Grid-kill's table drawing on the software renderer: the double frame of
// the seat to move, the hand's chosen card, every overlay drawn without
// fault, and the cost of one mid-battle frame (reported, not asserted).
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "games/gridkill/gridkill_screen.h"
#include "support/card_screen_fixture.h"
#include "support/gridkill_fixture.h"

namespace gridkill::draw_test {

using namespace gridkill_fixture;
using ui::GridKillGame;

// 0xAABBGGRR as the canvas's 0xAARRGGBB.
constexpr Uint32 argb(std::uint32_t abgr) {
    // Alpha and green stay where they are while red and blue change places: 0xffaadcf0 becomes
    // 0xfff0dcaa.
    return (abgr & 0xff00ff00u) | ((abgr & 0xffu) << 16) | ((abgr >> 16) & 0xffu);
}
constexpr std::uint32_t kBright = 0xffaadcf0;

class GridKillDrawTest : public ::testing::Test, public testutil::ClockedScreenFixture<GridKillGame> {
protected:
    // The seat and card rectangles probed below are read at this size, so the pixel positions
    // depend on it.
    void draw(GridKillGame& s) { s.render(canvas.renderer, text, 1280, 720); }
};

TEST_F(GridKillDrawTest, TheSeatToMoveHasADoubleFrameUntilTheEnd) {
    auto s = clocked();
    Game g = arranged();
    g.turn = 1;
    // The whole game is replaced by the arranged one, so later changes must go through s->game()
    // and not through g.
    s->game() = g;
    const SDL_Rect seat1 = GridKillGame::seatRect(1);
    draw(*s);
    // Three pixels inside the left edge lies on the inner of the two frames, so a single outer
    // frame would not pass.
    EXPECT_EQ(canvas.pixel(seat1.x + 3, seat1.y + 70), argb(kBright));
    s->game().turn = 2;
    draw(*s);
    EXPECT_NE(canvas.pixel(seat1.x + 3, seat1.y + 70), argb(kBright));
    const SDL_Rect seat2 = GridKillGame::seatRect(2);
    EXPECT_EQ(canvas.pixel(seat2.x + 3, seat2.y + 70), argb(kBright));
}

TEST_F(GridKillDrawTest, AChosenHandCardIsFramedTwice) {
    auto s = clocked();
    Game g = arranged();
    give(g, 0, {idOf("sha"), idOf("juedou")});
    // The prompt is set before the game is copied to the screen, so the click below meets a hand
    // that is open for play.
    playPrompt(g);
    s->game() = g;
    s->clickHandCard(1);
    ASSERT_EQ(s->selectedCard(), idOf("juedou"));
    draw(*s);
    // The rectangles depend on the number of cards, so the count must match the hand of two given
    // above.
    const auto rects = GridKillGame::handCardRects(2);
    EXPECT_EQ(canvas.pixel(rects[1].x + 3, rects[1].y + 60), argb(kBright));
    EXPECT_NE(canvas.pixel(rects[0].x + 3, rects[0].y + 60), argb(kBright));
}

TEST_F(GridKillDrawTest, EveryLayerDraws) {
    auto s = clocked();
    Game g = arranged();
    for (int id = 0; id < 40; ++id) give(g, 0, {id});  // narrow cards
    give(g, 2, {idOf("shan", 3, 3)});
    addJudge(g, 2, idOf("le"));
    equip(g, 2, idOf("qinglong"));
    equip(g, 2, idOf("horsePlus"));
    for (int id : {idOf("wuzhong"), idOf("nanman"), idOf("tao", 3), idOf("wugu"), idOf("crossbow")})
        g.table.push_back(take(g, id));
    playPrompt(g);
    s->game() = g;
    s->clickHandCard(0);  // a sha: selected
    s->clickSeat(0);      // out of range: a toast
    EXPECT_TRUE(s->toastShown());
    draw(*s);
    const int guohe = idOf("guohe");
    // take pulls the card out of wherever it lies before it joins the hand, so no card exists
    // twice. It lands at the end, which is why the next click uses size - 1.
    s->game().players[0].hand.push_back(take(s->game(), guohe));
    s->clickHandCard(static_cast<int>(s->game().players[0].hand.size()) - 1);
    s->clickSeat(2);
    ASSERT_TRUE(s->pickOpen());
    draw(*s);
    s->showRules();
    draw(*s);
    s->onEvent(input::Event{input::Back, 0, 0, 0, 0});
    // The end is set by hand, since only the drawing of the result matters here.
    s->game().over = true;
    s->game().winner = "rebel";
    draw(*s);
    // The result panel's fill covers the middle of the table.
    EXPECT_EQ(canvas.pixel(400, 420), argb(0xff1c2226));
}

TEST_F(GridKillDrawTest, AMidBattleFrameCost) {
    auto s = clocked();
    s->restart();
    // At most 400 updates are run, and an early end stops the loop, so the measured frame shows
    // whatever state was reached.
    for (int i = 0; i < 400 && !s->game().over; ++i) {
        // The human seat is played as passively as possible: it ends its play phase, discards its
        // first cards when asked and declines every other prompt.
        if (s->humanMustAnswer()) {
            if (s->game().pending.kind == "play")
                s->finishPlay();
            else if (s->game().pending.kind == "discard") {
                for (int k = 0; k < s->game().pending.count; ++k) s->clickHandCard(k);
                s->confirmDiscard();
            } else
                s->answerWithCard(-1);
        }
        s->update(now += 90);
    }
    draw(*s);  // the text cache warms up
    constexpr int kFrames = 20;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) draw(*s);
    // SDL may queue drawing commands, so the flush makes the queued work run before the clock is
    // read.
    SDL_RenderFlush(canvas.renderer);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kFrames;
    // Stored as whole microseconds: a mean of 1.25 ms becomes 1250.
    RecordProperty("frame_us", static_cast<int>(ms * 1000));
    std::printf("[gridkill-draw] frame %.2f ms (turn %d)\n", ms, s->game().turnNo);
    SUCCEED();
}

}  // namespace gridkill::draw_test
