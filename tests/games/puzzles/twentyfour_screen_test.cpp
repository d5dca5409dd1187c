// The twenty-four points screen: button rows from the layout and its view,
// taps and focus, the clock driven through update, leaving, and a frame.
#include "games/puzzles/twentyfour/twentyfour_screen.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "services/i18n.h"
#include "support/canvas_context.h"
#include "support/input_events.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"

namespace tfscreen {

// The seed settles the deal and the clock stands still at 5000, so time passes in these tests only
// through the value given to update.
ui::MiniGameContext context() {
    ui::MiniGameContext c;
    c.seed = 1;
    c.ticks = [] { return 5000u; };
    return testutil::onSharedCanvas(c);
}

// Each row is centred in a width of 1280 by itself. For the cards, 364 on the left equals 1280 -
// (796 + 120) on the right.
TEST(TwentyFourScreen, RowsAreCentredAndTheViewMovesOneRow) {
    ui::TwentyFourPointGame screen(context());
    ASSERT_TRUE(screen.init(nullptr));
    const int numbers[] = {364, 508, 652, 796}, ops[] = {398, 526, 654, 782}, actions[] = {128, 336, 544, 752, 960};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen.buttonRect(i).x, numbers[i]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen.buttonRect(4 + i).x, ops[i]);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(screen.buttonRect(8 + i).x, actions[i]);

    // A view may change single fields of the layout. A value of the wrong type is passed over and
    // not reported: 130.0 is no integer, and a string in place of the ops block leaves that whole
    // row at its defaults.
    ui::TwentyFourPointLayout layout;
    const nlohmann::json rules = nlohmann::json::parse(
        R"({"views": {"twentyFourPoint": {"cards": {"y": 140, "w": 130.0}, "ops": "wide"}}})");
    ui::applyTwentyFourPointView(layout, rules);
    EXPECT_EQ(layout.cards.y, 140);
    EXPECT_EQ(layout.cards.w, 120);  // not an integer: the default stays
    EXPECT_EQ(layout.ops.y, 258);
    EXPECT_EQ(layout.expression.y, 384);
}

// The coordinates are written out and not asked from buttonRect, so this test also fails if a row
// moves away from where a scripted player would tap.
TEST(TwentyFourScreen, SeedOneDealIsWonByTapsAtTheButtonCentres) {
    ui::TwentyFourPointGame screen(context());
    ASSERT_TRUE(screen.init(nullptr));
    // The taps below only make 24 with these four cards, so a different deal has to stop the test
    // here.
    ASSERT_EQ(screen.game().numbers, (std::array<int, 4>{6, 10, 5, 9}));
    // 6 + 10 ÷ 5 × 9, submit: the lab bot's script for this deal.
    const std::pair<int, int> taps[] = {{424, 176}, {448, 308}, {568, 176}, {832, 308},
                                        {712, 176}, {704, 308}, {856, 176}, {1056, 580}};
    for (const auto& [x, y] : taps) screen.onEvent(testutil::ev(input::Tap, x, y));
    EXPECT_TRUE(screen.game().over);
    EXPECT_TRUE(screen.won());
    EXPECT_EQ(screen.game().answer, "6+10÷5×9");
    // Once the round is over, a tap leaves the screen.
    screen.onEvent(testutil::ev(input::Tap, 640, 650));
    EXPECT_TRUE(screen.done());
}

// init refuses by returning false and filling in the error. The expected text comes from the same
// lookup, so the test holds in whichever language is active.
TEST(TwentyFourScreen, SmallWindowIsRefused) {
    ui::MiniGameContext c = context();
    c.width = 799;
    ui::TwentyFourPointGame screen(c);
    std::string error;
    EXPECT_FALSE(screen.init(&error));
    EXPECT_EQ(error, ui::tr("ui.twentyfour.error.window_small"));
}

// Button 5 is an operator, so the line holds a card and an operator after two taps. A second tap
// on the used card still moves the focus there but adds no token.
TEST(TwentyFourScreen, TapsBuildTheLineAndAUsedCardOnlyTakesTheFocus) {
    ui::TwentyFourPointGame screen(context());
    ASSERT_TRUE(screen.init(nullptr));
    const auto tap = [&](int index) {
        // Taps 3 pixels inside the corner and not at the centre, which also checks that the hit
        // area reaches close to the edge.
        const SDL_Rect b = screen.buttonRect(index);
        screen.onEvent(testutil::ev(input::Tap, b.x + 3, b.y + 3));
    };
    tap(2);
    tap(5);
    EXPECT_EQ(screen.game().tokens.size(), 2u);
    tap(2);
    EXPECT_EQ(screen.focus(), 2);
    EXPECT_EQ(screen.game().tokens.size(), 2u);
    // One row down from card 2 is operator 6. Confirm then acts on the focused button and is
    // refused, because the line already ends in an operator.
    screen.onEvent(testutil::ev(input::Move, 0, 0, 0, 1));
    EXPECT_EQ(screen.focus(), 6);
    screen.onEvent(testutil::ev(input::Confirm));  // a second operator is refused
    EXPECT_EQ(screen.game().tokens.size(), 2u);
    screen.onEvent(testutil::ev(input::Tap, 20, 300));  // no button
    EXPECT_EQ(screen.focus(), 6);
}

TEST(TwentyFourScreen, ClockRunsOutThenTheScreenEnds) {
    ui::TwentyFourPointGame screen(context());
    ASSERT_TRUE(screen.init(nullptr));
    // The round starts from the context's clock: 5000 + 30000.
    EXPECT_EQ(screen.game().deadline, 35000u);
    screen.update(34999);
    EXPECT_EQ(screen.game().secondsLeft, 1);
    screen.update(35000);
    EXPECT_TRUE(screen.game().over);
    EXPECT_EQ(screen.statusText(), ui::tr("ui.twentyfour.status.time_up_end"));
    // After the end, movement no longer shifts the focus, so it is still on the first button.
    screen.onEvent(testutil::ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(screen.focus(), 0);
    EXPECT_FALSE(screen.done());
    screen.update(37999);
    EXPECT_FALSE(screen.done());
    screen.update(38000);
    EXPECT_TRUE(screen.done());
    EXPECT_FALSE(screen.won());
}

TEST(TwentyFourScreen, OverTapAnywhereLeavesAndEscQuitsWithoutResult) {
    ui::TwentyFourPointGame screen(context());
    ASSERT_TRUE(screen.init(nullptr));
    // One second past the deadline: the round is lost, but the result is still showing, so the tap
    // below is what ends the screen.
    screen.update(36000);
    ASSERT_TRUE(screen.game().over);
    // Once the round is over, even the reset button only leaves and doesn't deal again.
    const SDL_Rect reset = screen.buttonRect(9);
    screen.onEvent(testutil::ev(input::Tap, reset.x + 3, reset.y + 3));
    EXPECT_TRUE(screen.done());

    ui::TwentyFourPointGame other(context());
    ASSERT_TRUE(other.init(nullptr));
    // Back during play closes the screen at once and records no win.
    other.onEvent(testutil::ev(input::Back));
    EXPECT_TRUE(other.done());
    EXPECT_FALSE(other.won());
}

TEST(TwentyFourScreen, DrawsPlayingAndWonFrames) {
    rendertest::Canvas canvas(1280, 720);
    ASSERT_NE(canvas.renderer, nullptr);
    ui::TextCache text(canvas.renderer);
    ASSERT_TRUE(text.loadFont(rendertest::systemFontPath(), 24));
    ui::TwentyFourPointGame screen(context());
    ASSERT_TRUE(screen.init(nullptr));
    screen.render(canvas.renderer, text, 1280, 720);
    // A free number card is outlined in green.
    const SDL_Rect card = screen.buttonRect(0);
    // The sample sits on the card's left edge, 10 pixels down and so clear of the corner. The mask
    // drops the top byte and compares only the colour.
    EXPECT_EQ(canvas.pixel(card.x, card.y + 10) & 0xffffff, 0x4caf50u);
    twentyfour::Game& g = screen.mutableGame();
    g.numbers = {3, 8, 1, 1};
    // Plays 3×8×1÷1 straight on the game state at 6000, well before the deadline, so the won frame
    // needs no taps.
    for (int b : {0, 6, 1, 6, 2, 7, 3, static_cast<int>(twentyfour::kSubmit)}) twentyfour::pressButton(g, b, 6000);
    ASSERT_TRUE(g.won);
    EXPECT_EQ(screen.statusText(), ui::trFormat("ui.twentyfour.tpl.won", std::string("3×8×1÷1")));
    {
        // The status is looked up when asked for and not stored at the win, so switching the
        // language changes the text of a finished game.
        const testutil::ScopedLanguage en("en");
        EXPECT_EQ(screen.statusText(), "Well done! 3×8×1÷1 = 24!");
    }
    // No pixel is read from this frame; it only has to be drawn without failing.
    screen.render(canvas.renderer, text, 1280, 720);
}

}  // namespace tfscreen
