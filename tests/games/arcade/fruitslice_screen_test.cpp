// The fruit-slicing screen on a fake clock: set-up and its switches, swipes
// and taps, the result panel, restarts, the wake-up event, the blade trail,
// the unattended run with its budget, and drawing every page.
#include "games/arcade/fruitslice/fruitslice_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "support/input_events.h"
#include "support/render_fixture.h"
#include "support/temp_env.h"

namespace fruitscreen {

using testutil::ev;
using testutil::ScopedEnv;

// A screen on a canvas with a clock the test moves.
struct Rig {
    rendertest::TextCanvas canvas;
    std::uint32_t clock = 1000;
    ui::MiniGameContext ctx;

    // The context's functions capture `this`, so a Rig must outlive its games. Copies of `ctx`, as
    // some tests make, share the same clock.
    explicit Rig(int seed = 5) {
        ctx.renderer = canvas.renderer();
        ctx.textCache = &canvas.text;
        ctx.seed = seed;
        ctx.ticks = [this] { return clock; };
        // Sleeping moves the clock instead of waiting, so a screen that holds back a short frame
        // shows it as clock time.
        ctx.sleep = [this](std::uint32_t ms) { clock += ms; };
        ctx.poll = [](input::Event&) { return false; };
    }
    // Steps frames of `ms` milliseconds.
    void frames(ui::FruitSliceGame& game, int n, std::uint32_t ms = 16) {
        for (int i = 0; i < n; ++i) {
            clock += ms;
            game.update(clock);
        }
    }
};

// Speed and kind keep Item's defaults; the drawing test counts on the default kind being the
// peach.
fruitslice::Item fruitAt(int id, float x, float y, bool bomb = false) {
    fruitslice::Item item;
    item.id = id;
    item.bomb = bomb;
    item.x = x;
    item.y = y;
    return item;
}

TEST(FruitSliceScreen, InitRefusesWithoutRendererOrRoom) {
    Rig rig;
    ui::MiniGameContext bare;
    std::string error;
    EXPECT_FALSE(ui::FruitSliceGame(bare).init(&error));
    EXPECT_FALSE(error.empty());
    ui::MiniGameContext narrow = rig.ctx;
    narrow.width = 1247;
    EXPECT_FALSE(ui::FruitSliceGame(narrow).init(&error));
    EXPECT_NE(error.find("1248"), std::string::npos) << error;  // names the size it needs
    narrow.width = 1248;
    narrow.height = 700;
    EXPECT_TRUE(ui::FruitSliceGame(narrow).init(nullptr));
}

TEST(FruitSliceScreen, SwitchesChooseModeAutoplayAndTime) {
    struct Case {
        const char* variant;
        std::optional<std::string> mode, autoSwitch, time;
        bool timed, autoplay;
        float timeLeft;
    };
    // The mode switch beats the variant, and a word it does not know, such as `Timed`, gives
    // classic here. Autoplay needs exactly `1`: `true`, `01` and `1 ` with a space leave it off.
    // The time counts in timed mode alone and has to be above zero: 30 is taken, while 0 and -5
    // fall back to 60.
    const Case cases[] = {
        {"", std::nullopt, std::nullopt, std::nullopt, false, false, 60},
        {"timed", std::nullopt, "1", std::nullopt, true, true, 60},
        {"timed", "classic", "true", "30", false, false, 60},
        {"", "timed", "01", "30", true, false, 30},
        {"", "timed", "1 ", "0", true, false, 60},
        {"", "timed", "", "-5", true, false, 60},
        {"", "Timed", std::nullopt, "abc", false, false, 60},
    };
    for (const Case& c : cases) {
        // A nullopt leaves the variable unset, so a switch in the tester's own environment cannot
        // leak into a case. The variables have to be in place before the screen is built and
        // started.
        ScopedEnv mode("OV_FRUIT_MODE", c.mode), autoSwitch("OV_FRUIT_AUTO", c.autoSwitch),
            time("OV_FRUIT_TIME", c.time);
        Rig rig;
        rig.ctx.variant = c.variant;
        ui::FruitSliceGame game(rig.ctx);
        ASSERT_TRUE(game.init(nullptr));
        EXPECT_EQ(game.state().timed, c.timed) << c.variant << " " << c.mode.value_or("unset");
        EXPECT_EQ(game.autoplay(), c.autoplay) << c.autoSwitch.value_or("unset");
        EXPECT_EQ(game.state().timeLeft, c.timeLeft) << c.time.value_or("unset");
    }
}

TEST(FruitSliceScreen, FreshGameDebugLine) {
    ScopedEnv mode("OV_FRUIT_MODE", std::nullopt);
    Rig rig;
    ui::FruitSliceGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    EXPECT_EQ(game.debugState(), "mode=classic score=0 lives=3 time=60.0 sliced=0 bombs=0 best=0 phase=0");
}

TEST(FruitSliceScreen, SecondDragMoveCutsAlongTheSegment) {
    Rig rig;
    ui::FruitSliceGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    game.update(rig.clock);
    game.mutableState().items = {fruitAt(1, 100, 100)};
    game.mutableState().nextId = 2;
    const int y = ui::FruitSliceGame::canvasY(100);
    game.onEvent(ev(input::DragStart, 400, y));
    // DragStart adds to the trail but opens no cut. From there to this point is field x 64 to 84,
    // and 84 is 16 units from the fruit, near enough to cut it; `sliced` staying 0 shows that no
    // segment exists yet.
    game.onEvent(ev(input::DragMove, 450, y));  // the first point of the blade
    EXPECT_EQ(game.state().sliced, 0);
    // 2.5 canvas pixels make one field unit: the 150 pixels here are the 60 units from 84 to 144,
    // and the fruit at 100 lies between.
    game.onEvent(ev(input::DragMove, 600, y));  // field x 84 to 144 passes the fruit
    EXPECT_EQ(game.state().sliced, 1);
    EXPECT_EQ(game.state().score, 10);
    // One cut leaves two halves and seven particles; the trail holds the DragStart point and both
    // moves.
    EXPECT_EQ(game.halves().size(), 2u);
    EXPECT_EQ(game.particles().size(), 7u);
    EXPECT_EQ(game.trail().size(), 3u);
    EXPECT_TRUE(game.touched());
}

TEST(FruitSliceScreen, TapInTheFieldMarksButCutsNothing) {
    Rig rig;
    ui::FruitSliceGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    game.mutableState().items = {fruitAt(1, 100, 100)};
    // A tap is a single point, so the blade mark lands right on the fruit and there is still no
    // segment to cut with.
    game.onEvent(ev(input::Tap, ui::FruitSliceGame::canvasX(100), ui::FruitSliceGame::canvasY(100)));
    EXPECT_EQ(game.state().sliced, 0);
    EXPECT_EQ(game.trail().size(), 1u);
    EXPECT_TRUE(game.touched());
    game.onEvent(ev(input::Tap, 850, 40));  // the rules button
    EXPECT_TRUE(game.rulesOpen());
    game.onEvent(ev(input::Back));
    EXPECT_FALSE(game.rulesOpen());
    EXPECT_FALSE(game.done());
}

TEST(FruitSliceScreen, BombSwipeEndsThenBackLeavesWithTheResult) {
    // Classic is needed here: in timed mode a bomb costs points and play goes on.
    ScopedEnv mode("OV_FRUIT_MODE", std::nullopt);
    Rig rig;
    ui::FruitSliceGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    game.update(rig.clock);
    game.mutableState().items = {fruitAt(1, 100, 100, true)};
    // Twenty cut fruits are enough for a win, even in a game that a bomb ended.
    game.mutableState().sliced = 20;
    const int y = ui::FruitSliceGame::canvasY(100);
    game.onEvent(ev(input::DragMove, 400, y));
    game.onEvent(ev(input::DragMove, 600, y));
    EXPECT_TRUE(game.state().over);
    EXPECT_EQ(game.flash(), 1.0f);
    // The result is not settled while the event is handled: `won()` turns true with the next
    // update, which is why a frame follows.
    EXPECT_FALSE(game.won());
    rig.frames(game, 1);
    EXPECT_TRUE(game.won());
    EXPECT_FALSE(game.done());
    game.onEvent(ev(input::Tap, 300, 300));  // off the buttons
    EXPECT_FALSE(game.done());
    game.onEvent(ev(input::Back));
    EXPECT_TRUE(game.done());
    EXPECT_TRUE(game.won());
    game.onEvent(ev(input::Confirm));  // after done every event is ignored
    EXPECT_TRUE(game.state().over);
}

TEST(FruitSliceScreen, LeavingDuringPlayIsNotAWin) {
    Rig rig;
    ui::FruitSliceGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    // More fruits than the 20 that win in the bomb test, so it is leaving in mid-play that denies
    // the win.
    game.mutableState().sliced = 25;
    game.onEvent(ev(input::Tap, 1280 - 100, 40));  // the title bar's exit
    EXPECT_TRUE(game.done());
    EXPECT_FALSE(game.won());
}

TEST(FruitSliceScreen, RestartStartsFromTheNextGeneratorStateAndModesSwitch) {
    ScopedEnv mode("OV_FRUIT_MODE", std::nullopt);
    Rig rig(9);
    ui::FruitSliceGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    rig.frames(game, 100);
    const std::uint32_t rng = game.state().rng;
    game.onEvent(ev(input::Enter));
    // The old generator state plus one seeds the new game, so a restart deals a different but
    // repeatable game.
    EXPECT_EQ(game.state().rng, rng + 1);
    EXPECT_EQ(game.state().elapsed, 0.0f);
    game.onEvent(ev(input::Confirm));  // a game not yet begun deals anew too
    EXPECT_EQ(game.state().rng, rng + 2);
    game.onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_TRUE(game.state().timed);
    game.onEvent(ev(input::Tap, 60, 150));  // the classic button
    EXPECT_FALSE(game.state().timed);

    ui::MiniGameContext campaign = rig.ctx;
    campaign.campaign = true;
    ui::FruitSliceGame fixed(campaign);
    ASSERT_TRUE(fixed.init(nullptr));
    // In a campaign the mode is fixed: neither the Move that switched it above nor a tap on the
    // mode buttons has an effect.
    fixed.onEvent(ev(input::Move, 0, 0, 1, 0));
    fixed.onEvent(ev(input::Tap, 150, 150));
    EXPECT_FALSE(fixed.state().timed);
}

TEST(FruitSliceScreen, TrailKeepsSixtyFourPointsForAFifthOfASecond) {
    Rig rig;
    ui::FruitSliceGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    game.update(rig.clock);
    for (int i = 0; i < 80; ++i) game.onEvent(ev(input::DragMove, 300 + i, 300));
    EXPECT_EQ(game.trail().size(), 64u);
    // Of the 80 points from x 300 to 379 the oldest 16 are dropped, and the newest stays at the
    // end.
    EXPECT_EQ(game.trail().back().x, 379.0f);
    // The points age with the rules page open too. At 220 ms they are all still there, and the
    // next frame removes them.
    game.showRules();
    rig.frames(game, 1, 220);
    EXPECT_EQ(game.trail().size(), 64u);
    rig.frames(game, 1, 1);
    EXPECT_TRUE(game.trail().empty());
}

TEST(FruitSliceScreen, WakeUpIsPushedOnlyWithoutAPollFunction) {
    Rig rig;
    SDL_FlushEvent(SDL_MOUSEWHEEL);
    ui::FruitSliceGame polled(rig.ctx);
    ASSERT_TRUE(polled.init(nullptr));
    rig.frames(polled, 3);
    EXPECT_EQ(polled.pendingWake(), 0);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEWHEEL, SDL_MOUSEWHEEL), 0);

    ui::MiniGameContext waiting = rig.ctx;
    waiting.poll = nullptr;
    auto game = std::make_unique<ui::FruitSliceGame>(waiting);
    ASSERT_TRUE(game->init(nullptr));
    rig.frames(*game, 3);
    EXPECT_EQ(game->pendingWake(), 1);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEWHEEL, SDL_MOUSEWHEEL), 1);
    game->onEvent(ev(input::Wheel));
    EXPECT_EQ(game->pendingWake(), 0);
    // A wheel event with no wake pending must leave the count at 0 and not take it below.
    game->onEvent(ev(input::Wheel));
    EXPECT_EQ(game->pendingWake(), 0);
    SDL_FlushEvent(SDL_MOUSEWHEEL);  // the runner took it
    rig.frames(*game, 1);
    EXPECT_EQ(game->pendingWake(), 1);
    // A screen that goes takes its queued wake-up with it.
    game.reset();
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEWHEEL, SDL_MOUSEWHEEL), 0);
}

TEST(FruitSliceScreen, ShortFramesArePacedOnTheContextClock) {
    Rig rig;
    ui::FruitSliceGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    // The first update sets the time the next frame is measured from. 2 ms later the screen sleeps
    // the other 4, from 1002 to 1006; the 16 ms frame after that needs no sleep and ends at 1022.
    game.update(rig.clock);
    const std::uint32_t before = rig.clock;
    rig.frames(game, 1, 2);  // 2 ms after the last frame: the frame is held to 6
    EXPECT_EQ(rig.clock, before + 6);
    rig.frames(game, 1, 16);
    EXPECT_EQ(rig.clock, before + 22);
}

TEST(FruitSliceScreen, AutoplaySoakWithSyntheticTicks) {
    for (const char* mode : {"classic", "timed"}) {
        ScopedEnv modeSwitch("OV_FRUIT_MODE", std::string(mode)), autoSwitch("OV_FRUIT_AUTO", std::string("1"));
        Rig rig(3);
        ui::FruitSliceGame game(rig.ctx);
        ASSERT_TRUE(game.init(nullptr));
        int lastScore = 0, lastLives = 3;
        // 5,000 frames of 16 ms are 80 s, which covers the 60 s of timed mode and puts a cap on
        // classic, which has no clock.
        for (int frame = 0; frame < 5000 && !game.state().over; ++frame) {
            rig.frames(game, 1, 16);
            if (std::string(mode) == "classic") {
                EXPECT_GE(game.state().score, lastScore);
            }
            EXPECT_LE(game.state().lives, lastLives);
            lastScore = game.state().score;
            lastLives = game.state().lives;
        }
        EXPECT_TRUE(game.touched());
        EXPECT_GT(game.state().sliced, 20) << mode;
        EXPECT_EQ(game.state().bombsHit, 0) << mode;
    }
}

TEST(FruitSliceScreen, AutoplayBudgetRunsOutWithALine) {
    ScopedEnv autoSwitch("OV_FRUIT_AUTO", std::string("1"));
    Rig rig;
    ui::FruitSliceGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    // A budget of 50 runs out within the 60 frames below. Autoplay then switches itself off, but
    // the game stays in play.
    game.mutableAutoBudget().budget = 50;
    ::testing::internal::CaptureStdout();
    rig.frames(game, 60);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[fruit-auto] budget exhausted"), std::string::npos);
    EXPECT_FALSE(game.autoplay());
    EXPECT_FALSE(game.state().over);
}

// Same seed, same frames: the unattended timed run replays exactly.
TEST(FruitSliceScreen, UnattendedTimedRunReplays) {
    ScopedEnv mode("OV_FRUIT_MODE", std::string("timed")), autoSwitch("OV_FRUIT_AUTO", std::string("1"));
    std::string lines[2];
    for (std::string& line : lines) {
        Rig rig(2);
        ui::FruitSliceGame game(rig.ctx);
        ASSERT_TRUE(game.init(nullptr));
        // Frame times run from 10 to 22 ms in a fixed pattern, so the replay is tested with uneven
        // frames; all are above 6 ms, so pacing adds no sleep.
        for (int i = 0; i < 120; ++i) rig.frames(game, 1, 10 + i % 13);
        line = game.debugState() + " items=" + std::to_string(game.state().items.size());
    }
    EXPECT_EQ(lines[0], lines[1]);
}

TEST(FruitSliceScreen, DrawsPlayRulesAndResult) {
    Rig rig;
    ui::FruitSliceGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    rig.frames(game, 60);
    // One fruit alone in the field, so the colours counted round it are its own.
    game.mutableState().items = {fruitAt(99, 160, 120)};
    game.render(rig.ctx.renderer, rig.canvas.text, 1280, 720);
    // The peach's skin rings its flesh and glyph.
    const int cx = ui::FruitSliceGame::canvasX(160), cy = ui::FruitSliceGame::canvasY(120);
    int skin = 0, flesh = 0;
    // Counts exact colours in an 81 by 81 square. The limits are lower bounds, so small changes of
    // shape pass but a missing layer fails.
    for (int y = cy - 40; y <= cy + 40; ++y)
        for (int x = cx - 40; x <= cx + 40; ++x) {
            const std::uint32_t rgb = rig.canvas.canvas.pixel(x, y) & 0xFFFFFF;
            skin += rgb == 0xF7A8B8u;
            flesh += rgb == 0xFFD1DCu;
        }
    EXPECT_GT(skin, 800);
    EXPECT_GT(flesh, 100);
    game.showRules();
    game.render(rig.ctx.renderer, rig.canvas.text, 1280, 720);
    // The tap closes the rules page, so that the next drawing shows the result panel.
    game.onEvent(ev(input::Tap, 10, 10));
    game.mutableState().over = true;
    game.mutableState().reason = "lives";
    game.render(rig.ctx.renderer, rig.canvas.text, 1280, 720);
    game.onEvent(ev(input::Tap, 450, 430));  // retry
    EXPECT_FALSE(game.state().over);
}

}  // namespace fruitscreen
