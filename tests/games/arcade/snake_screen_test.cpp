// The button snake screen on a fake clock: start-up checks, the armed stop,
// leaving, taking over and the crash notice.
#include "games/arcade/snake/snake_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "services/i18n.h"
#include "services/text_format.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"

namespace snakescreen {

// Taps fill x and y, moves fill dx and dy, and plain keys leave all four at zero.
input::Event ev(int kind, int x = 0, int y = 0, int dx = 0, int dy = 0) { return input::Event{kind, x, y, dx, dy}; }

// The callbacks in the context capture this Fixture by pointer, so it must outlive each game
// started from it and stay where it is in memory.
struct Fixture {
    rendertest::TextCanvas canvas;
    std::uint32_t now = 5000;
    std::vector<std::string> sounds;

    ui::MiniGameContext context() {
        ui::MiniGameContext ctx;
        ctx.renderer = canvas.renderer();
        ctx.textCache = &canvas.text;
        ctx.seed = 4;
        // The clock stands at 5000 unless a test changes now. The tests below leave it alone and
        // pass later times to update() themselves, so f.now stays the start time of the game.
        ctx.ticks = [this] { return now; };
        ctx.playSound = [this](const std::string& s) { sounds.push_back(s); };
        return ctx;
    }
    std::unique_ptr<ui::ButtonSnakeGame> start() {
        auto game = std::make_unique<ui::ButtonSnakeGame>(context());
        EXPECT_TRUE(game->init(nullptr));
        return game;
    }
};

TEST(ButtonSnakeScreen, InitRefusesWithoutRendererOrRoom) {
    Fixture f;
    struct Case {
        bool renderer;
        int w, h;
        const char* key;
    };
    const Case cases[] = {{false, 1280, 720, "ui.snake.error.no_renderer"},
                          {true, 1199, 720, "ui.snake.error.res_1280"},
                          {true, 1200, 599, "ui.snake.error.res_1280"},
                          {true, 1200, 600, ""}};
    // Width and height are each tried one pixel below the limit (1199, then 599) while the other
    // is large enough. 1200x600 is then the smallest size that must be accepted. The same rows
    // check that the error text comes from the translation table.
    for (const Case& c : cases) {
        ui::MiniGameContext ctx = f.context();
        if (!c.renderer) ctx.renderer = nullptr;
        ctx.width = c.w;
        ctx.height = c.h;
        ui::ButtonSnakeGame game(ctx);
        std::string error;
        EXPECT_EQ(game.init(&error), c.key[0] == '\0') << c.w << "x" << c.h;
        EXPECT_EQ(error, c.key[0] ? std::string(ui::tr(c.key)) : std::string());
    }
}

TEST(ButtonSnakeScreen, StartsRunningAndConfirmWinsOnlyOnceArmed) {
    Fixture f;
    auto game = f.start();
    EXPECT_EQ(game->debugState(), "len=3 deaths=0 mode=quit");
    // The cell count is checked as a range from 6 to 20, not as one number, so the test does not
    // depend on what seed 4 happens to draw.
    const int cells = game->gameForTests().brailleCells;
    EXPECT_GE(cells, 6);
    EXPECT_LE(cells, 20);
    game->update(f.now + 200);
    EXPECT_EQ(game->gameForTests().segments.front().x, 3);
    game->onEvent(ev(input::Confirm));  // 200 ms after init: not armed
    // The same tap that wins further down is ignored here, so the arming delay covers the
    // on-screen button as well as the Confirm key.
    game->onEvent(ev(input::Tap, 640, 380));
    EXPECT_FALSE(game->done());
    // The stop arms somewhere between the 200 ms tried above and these 400 ms. The test does not
    // pin the exact moment.
    game->update(f.now + 400);
    game->onEvent(ev(input::Tap, 640, 380));  // the big button
    EXPECT_TRUE(game->done());
    EXPECT_TRUE(game->won());
    EXPECT_EQ(game->debugState(), "len=3 deaths=0 mode=stopped");
}

TEST(ButtonSnakeScreen, LeavingIsALoss) {
    Fixture f;
    for (const input::Event& e : {ev(input::Back), ev(input::Start), ev(input::Tap, 1200, 40)}) {
        auto game = f.start();
        // One second in, the stop is already armed, so a Confirm would win here. Leaving must
        // still end the game as a loss.
        game->update(f.now + 1000);
        game->onEvent(e);
        EXPECT_TRUE(game->done());
        EXPECT_FALSE(game->won());
    }
}

// The words the hint gives the direction keys.
std::vector<std::string> moveWords(const ui::ButtonSnakeGame& game) {
    // Collects action keys, not translated words, so the comparisons hold in any language. Reading
    // inputs.front() needs each hint item to carry at least one input.
    std::vector<std::string> words;
    for (const ui::KeyTable::HintItem& item : game.keyTable()->hintItems())
        if (item.inputs.front().kind == input::Move) words.push_back(item.action);
    return words;
}

TEST(ButtonSnakeScreen, ReverseKeyTakesOverAndTicks) {
    Fixture f;
    auto game = f.start();
    // Comparing the whole vector also proves that the direction keys appear in a single hint item.
    EXPECT_EQ(moveWords(*game), std::vector<std::string>{"ui.snake.key.take_over"});
    // The snake starts out moving right, so dx = -1 is a reverse. It switches the autopilot off
    // but must not queue a turn, which would send the head into the body.
    game->onEvent(ev(input::Move, 0, 0, -1, 0));
    // Once the player steers, the keys say so.
    EXPECT_EQ(moveWords(*game), std::vector<std::string>{"ui.snake.key.steer"});
    EXPECT_FALSE(game->gameForTests().autoPilot);
    EXPECT_TRUE(game->gameForTests().pendingTurns.empty());
    ASSERT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.sounds[0], "tick");
    EXPECT_EQ(game->statusLine(),
              ui::trFormat("ui.snake.tpl.length_cell_death_times_sep_endless_note", "3", "0",
                           ui::tr("ui.snake.status.player_takeover")));
    // While the player steers a reverse is refused as a turn (the hint does
    // not offer it) but still ticks.
    game->onEvent(ev(input::Move, 0, 0, -1, 0));
    EXPECT_TRUE(game->gameForTests().pendingTurns.empty());
    EXPECT_EQ(f.sounds, (std::vector<std::string>{"tick", "tick"}));
}

// The status panel names Space and Enter as the stop keys exactly while the
// footer lists them so: not before the stop is armed, and from then on under
// the autopilot and while the player steers, in each language and device.
TEST(ButtonSnakeScreen, TheStopKeysTheTextNamesAreTheFootersOwn) {
    struct Case {
        const char* language;
        ui::InputDevice device;
    };
    // The last input device is shared state outside the game, so it is put back at the end of the
    // test. The checks in between are all EXPECT, which do not return early and skip that step.
    const ui::InputDevice saved = ui::lastInputDevice();
    for (const Case& c : {Case{"en", ui::InputDevice::Keyboard}, Case{"zh", ui::InputDevice::Keyboard},
                          Case{"zh", ui::InputDevice::Gamepad}}) {
        testutil::ScopedLanguage language(c.language);
        ui::setLastInputDevice(c.device);
        Fixture f;
        auto game = f.start();
        // Listed must equal armed and named must equal listed, so each call ties the footer and
        // the panel text to the same expected state.
        const auto check = [&](const char* state, bool armed) {
            SCOPED_TRACE(std::string(c.language) + ", " + state);
            // Stays empty when the footer has no stop item, which makes both keys count as not
            // listed.
            std::vector<ui::KeyInput> stopKeys;
            for (const ui::KeyTable::HintItem& item : game->keyTable()->hintItems())
                if (item.action == "ui.snake.key.stop") stopKeys = item.inputs;
            const std::string text = game->noticeText();
            for (const std::int32_t kind : {input::Confirm, input::Enter}) {
                const bool listed = std::find(stopKeys.begin(), stopKeys.end(), ui::KeyInput(kind)) != stopKeys.end();
                // The key name is looked up for the device of this case, since the panel text has
                // to use the words that fit that device.
                const bool named = text.find(ui::keyName(ui::KeyInput(kind), c.device)) != std::string::npos;
                EXPECT_EQ(listed, armed) << kind;
                EXPECT_EQ(named, listed) << kind << ": \"" << text << "\"";
            }
        };
        check("the stop not armed yet", false);
        game->update(f.now + 400);
        check("under the autopilot", true);
        // An upward move is a real turn for a snake running right, so this hands control to the
        // player by the ordinary route, not by a reverse.
        game->onEvent(ev(input::Move, 0, 0, 0, -1));
        check("while the player steers", true);
    }
    ui::setLastInputDevice(saved);
}

TEST(ButtonSnakeScreen, CrashNoticeNamesTheBorderForAWhile) {
    Fixture f;
    auto game = f.start();
    game->onEvent(ev(input::Move, 0, 0, 1, 0));  // take over, keep going right
    std::uint32_t t = f.now;
    // Steps until the first death is counted. With no further turns the snake runs straight on
    // into the border, and t ends up as the time of the update that saw the crash.
    while (game->gameForTests().deaths == 0) {
        t += 200;
        game->update(t);
    }
    const std::string notice = game->noticeText();
    EXPECT_NE(notice.find(ui::tr("ui.snake.label.border")), std::string::npos);
    // The crash does not end the game: the snake is three segments long again and play goes on.
    EXPECT_EQ(game->gameForTests().segments.size(), 3u);
    // The notice lasts 1200 ms from the crash: still shown at t + 1199, replaced at t + 1200.
    game->update(t + 1199);
    EXPECT_EQ(game->noticeText(), notice);
    game->update(t + 1200);
    EXPECT_NE(game->noticeText(), notice);
    // Draws one frame after the crash. Nothing about the picture is checked; the call just has to
    // get through.
    game->render(f.canvas.renderer(), f.canvas.text, 1280, 720);
}

}  // namespace snakescreen
