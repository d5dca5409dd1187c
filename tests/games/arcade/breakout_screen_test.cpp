// The breakout screen on a fake clock: the start level from the switch and
// the route, campaign and free-play ends, retries, frame times, input, the
// wake-up event, the unattended run with its budget, and drawing.
#include "games/arcade/breakout/breakout_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/input_events.h"
#include "support/render_fixture.h"
#include "support/shipped_rules.h"
#include "support/temp_env.h"

namespace breakoutscreen {

using testutil::ev;
using testutil::ScopedEnv;

// Both callbacks capture this, so a Rig must not be copied or moved, and it must outlive the games
// built from its context. Tests declare it before the game for that reason. Changing ctx
// afterwards sets up the next game to be constructed.
struct Rig {
    rendertest::TextCanvas canvas;
    std::uint32_t clock = 1000;
    ui::MiniGameContext ctx;

    Rig() {
        ctx.renderer = canvas.renderer();
        ctx.textCache = &canvas.text;
        ctx.seed = 4;
        ctx.rules = &testutil::shippedGameRules();
        ctx.ticks = [this] { return clock; };
        ctx.sleep = [this](std::uint32_t ms) { clock += ms; };
        // Reports no waiting events. That the function exists matters as well: a context without
        // one makes the game push wake-up events, as the wake-up test shows.
        ctx.poll = [](input::Event&) { return false; };
    }
    // Moves the clock before each update, so the game sees a gap of ms every time. The first
    // update a game receives only sets its time base. A test that needs its first frame to move
    // something calls update once beforehand.
    void frames(ui::BreakoutGame& game, int n, std::uint32_t ms = 16) {
        for (int i = 0; i < n; ++i) {
            clock += ms;
            game.update(clock);
        }
    }
};

// Leaves one brick in the ball's way: the next frame clears the level.
void oneBrickLeft(breakout::GameState& s) {
    // Replaces the whole wall, so clearing this brick clears the level. In a 50 ms frame the ball
    // travels 150 * 0.05 = 7.5 units on each axis, from (62, 23.5) towards (54.5, 16), which takes
    // it into the brick at (56, 12).
    breakout::Brick b;
    b.x = 56;
    b.y = 12;
    b.kind = '3';
    s.bricks = {b};
    s.phase = breakout::Play;
    s.ballX = 62;
    s.ballY = 23.5f;
    s.ballVX = -150;
    s.ballVY = -150;
}

TEST(BreakoutScreen, InitRefusesWithoutRendererOrRoom) {
    Rig rig;
    std::string error;
    // A default context has no renderer, so init must return false and fill in the error text
    // instead of drawing.
    EXPECT_FALSE(ui::BreakoutGame(ui::MiniGameContext{}).init(&error));
    EXPECT_FALSE(error.empty());
    ui::MiniGameContext low = rig.ctx;
    // One pixel under the accepted height. The pair 1248 by 700 below is the smallest size shown
    // to pass, and that success also shows that init accepts a null error pointer.
    low.height = 699;
    EXPECT_FALSE(ui::BreakoutGame(low).init(&error));
    EXPECT_NE(error.find("1248"), std::string::npos) << error;  // names the size it needs
    low.height = 700;
    low.width = 1248;
    EXPECT_TRUE(ui::BreakoutGame(low).init(nullptr));
}

TEST(BreakoutScreen, StartLevelFromTheSwitchOutsideACampaign) {
    struct Case {
        std::optional<std::string> level;
        int start;
    };
    // Unset, zero, negative and non-numeric values all fall back to level 1, and 40 is held to the
    // last wall, 32. The level is counted from one and levelIndex from zero, so "7" gives index 6.
    const Case cases[] = {{std::nullopt, 1}, {"0", 1}, {"-3", 1}, {"abc", 1}, {"40", 32}, {"7", 7}};
    for (const Case& c : cases) {
        ScopedEnv level("OV_BREAKOUT_LEVEL", c.level);
        Rig rig;
        ui::BreakoutGame game(rig.ctx);
        ASSERT_TRUE(game.init(nullptr));
        EXPECT_EQ(game.startLevel(), c.start) << c.level.value_or("unset");
        EXPECT_EQ(game.state().levelIndex, c.start - 1);
    }
    // Declared after the loop, when the last scoped value is gone. Confirm serves the ball, and
    // level 7 serves it upwards at 180 units a second, against the 150 that the frame-cap test
    // sees on the default start level.
    ScopedEnv level("OV_BREAKOUT_LEVEL", std::string("7"));
    Rig rig;
    ui::BreakoutGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    game.onEvent(ev(input::Confirm));
    EXPECT_FLOAT_EQ(game.state().ballVY, -180.0f);
}

TEST(BreakoutScreen, CampaignStartsAtTheStageLevelAndIgnoresTheSwitch) {
    ScopedEnv level("OV_BREAKOUT_LEVEL", std::string("7"));
    Rig rig;
    rig.ctx.campaign = true;
    rig.ctx.routeLength = 63;
    // The last position on a 63-step route gives the last wall, 32, and position 0 gives the
    // first. The switch still says 7 throughout, so any game that read it would start at 7.
    rig.ctx.pos = 62;
    ui::BreakoutGame last(rig.ctx);
    ASSERT_TRUE(last.init(nullptr));
    EXPECT_EQ(last.startLevel(), 32);
    rig.ctx.pos = 0;
    ui::BreakoutGame first(rig.ctx);
    ASSERT_TRUE(first.init(nullptr));
    EXPECT_EQ(first.startLevel(), 1);

    // Rules that grant more stage levels than there are walls.
    core::GameRules more = testutil::shippedGameRules();
    // Edits a copy, so the shared shipped rules stay as they are for other tests. The copy lives
    // to the end of the test because the context holds only a pointer to it.
    more.minigame_rules["stage"]["breakout"]["levels"] = 40;
    rig.ctx.rules = &more;
    rig.ctx.pos = 60;
    ui::BreakoutGame beyond(rig.ctx);
    ASSERT_TRUE(beyond.init(nullptr));
    EXPECT_EQ(beyond.startLevel(), 32);

    // Without rules there is nothing to work out a stage level from, so a campaign starts at level
    // 1 although the position is still 60.
    rig.ctx.rules = nullptr;
    ui::BreakoutGame noRules(rig.ctx);
    ASSERT_TRUE(noRules.init(nullptr));
    EXPECT_EQ(noRules.startLevel(), 1);
}

TEST(BreakoutScreen, FreshGameDebugLine) {
    // Clears the switch for this test. A value left in the environment would change both the level
    // and the brick count in the expected line.
    ScopedEnv level("OV_BREAKOUT_LEVEL", std::nullopt);
    Rig rig;
    ui::BreakoutGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    EXPECT_EQ(game.debugState(), "lvl=1 lives=3 score=0 remain=78 phase=0");
}

TEST(BreakoutScreen, CampaignClearIsDoneAndWonInTheSameUpdate) {
    Rig rig;
    rig.ctx.campaign = true;
    rig.ctx.routeLength = 63;
    rig.ctx.pos = 20;
    ui::BreakoutGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    // Sets the time base. Without this call the 50 ms frame would be the first update, the ball
    // would not move and the brick would survive.
    game.update(rig.clock);
    oneBrickLeft(game.mutableState());
    rig.frames(game, 1, 50);
    EXPECT_EQ(game.state().phase, breakout::Cleared);
    // A campaign game covers one stage level, so clearing it ends the screen at once, although
    // position 20 is far from the end of the route. Free play stays open at the same point, as the
    // next test shows.
    EXPECT_TRUE(game.done());
    EXPECT_TRUE(game.won());
}

TEST(BreakoutScreen, FreePlayWinIsNotWonAndRetryPlaysLevelOne) {
    ScopedEnv level("OV_BREAKOUT_LEVEL", std::string("32"));
    Rig rig;
    ui::BreakoutGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    game.update(rig.clock);
    oneBrickLeft(game.mutableState());
    rig.frames(game, 1, 50);
    EXPECT_EQ(game.state().phase, breakout::Cleared);
    EXPECT_FALSE(game.done());
    // Thirty frames of 50 ms give the cleared phase 1.5 seconds to pass. After the last wall it
    // turns into Won, and levelIndex stays at 31 instead of running past the final level.
    rig.frames(game, 30, 50);
    EXPECT_EQ(game.state().phase, breakout::Won);
    EXPECT_EQ(game.state().levelIndex, 31);
    // Retry in free play goes back to the first wall with no score, not to level 32 from the
    // switch. A campaign retry returns to its stage level instead.
    game.onEvent(ev(input::Tap, 450, 420));  // retry
    EXPECT_EQ(game.state().levelIndex, 0);
    EXPECT_EQ(game.state().score, 0);
    EXPECT_EQ(game.state().phase, breakout::Serve);

    // Brings the end panel back without playing all the walls again. Leaving through it must not
    // report a win, even though the phase is Won: in this test done and won are separate answers.
    game.mutableState().phase = breakout::Won;
    game.onEvent(ev(input::Tap, 750, 420));  // exit
    EXPECT_TRUE(game.done());
    EXPECT_FALSE(game.won());
}

TEST(BreakoutScreen, LostCampaignRetriesTheStageLevel) {
    Rig rig;
    rig.ctx.campaign = true;
    rig.ctx.routeLength = 32;
    rig.ctx.pos = 9;
    ui::BreakoutGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    EXPECT_EQ(game.startLevel(), 10);
    game.mutableState().phase = breakout::Lost;
    game.mutableState().lives = 0;
    // Confirm on the lost panel restarts index 9, the stage level, with three lives. Back on the
    // same panel ends the screen, and won stays false so the campaign cannot count the stage as
    // passed.
    game.onEvent(ev(input::Confirm));
    EXPECT_EQ(game.state().levelIndex, 9);
    EXPECT_EQ(game.state().lives, 3);
    game.mutableState().phase = breakout::Lost;
    game.onEvent(ev(input::Back));
    EXPECT_TRUE(game.done());
    EXPECT_FALSE(game.won());
}

TEST(BreakoutScreen, FirstUpdateStepsNothingAndLongFramesAreCapped) {
    Rig rig;
    ui::BreakoutGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    game.onEvent(ev(input::Confirm));
    ASSERT_EQ(game.state().phase, breakout::Play);
    game.update(rig.clock);
    EXPECT_EQ(game.state().ballY, 219.0f);
    // A two-second frame counts as 50 ms, so the ball rises 7.5 units, from 219 to 211.5. Uncapped
    // it would travel 300 units in one go, more than its whole height above the top.
    rig.frames(game, 1, 2000);
    EXPECT_NEAR(game.state().ballY, 219.0f - 150.0f * 0.05f, 1e-3f);
}

TEST(BreakoutScreen, TapServesUnderTheTapAndDragSteersToTheWall) {
    Rig rig;
    ui::BreakoutGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    game.onEvent(ev(input::Tap, 500, 600));
    EXPECT_EQ(game.state().phase, breakout::Play);
    // paddleX is the left edge of a paddle 48 units wide, so 24 more is its centre. The tap puts
    // the centre and the ball on the same spot, and the ball therefore leaves straight up with no
    // sideways speed.
    EXPECT_FLOAT_EQ(game.state().paddleX + 24, ui::BreakoutGame::worldX(500));
    EXPECT_FLOAT_EQ(game.state().ballX, ui::BreakoutGame::worldX(500));
    EXPECT_NEAR(game.state().ballVX, 0.0f, 1e-4f);
    // The paddle's left edge stops at 264 - 48 = 216, where its right edge meets the wall. A drag
    // move beyond the field still steers, whereas a drag start there leaves the paddle alone.
    game.onEvent(ev(input::DragMove, 1200, 300));  // far outside the field
    EXPECT_EQ(game.state().paddleX, 264.0f - 48.0f);
    game.onEvent(ev(input::DragStart, 100, 300));  // a drag begun outside does nothing
    EXPECT_EQ(game.state().paddleX, 264.0f - 48.0f);
    game.onEvent(ev(input::Move, 0, 0, -1, 0));
    EXPECT_FLOAT_EQ(game.state().paddleX, 264.0f - 48.0f - 5.6f);
}

TEST(BreakoutScreen, RulesPageFreezesTheBallButNotTheSparks) {
    Rig rig;
    ui::BreakoutGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    game.onEvent(ev(input::Confirm));
    game.update(rig.clock);
    game.spawnSparks(100, 40, '9');
    ASSERT_EQ(game.sparks().size(), 6u);
    EXPECT_TRUE(game.showRules());
    const float y = game.state().ballY;
    // 640 ms pass with the page open. Sparks age out in that time, so they run on a path that the
    // page does not stop, while the ball keeps its exact height.
    rig.frames(game, 40, 16);
    EXPECT_EQ(game.state().ballY, y);
    EXPECT_TRUE(game.sparks().empty());
    // The page takes Back for itself and closes, leaving the game running. Start, sent once the
    // page is gone, ends the game.
    game.onEvent(ev(input::Back));
    EXPECT_FALSE(game.rulesOpen());
    EXPECT_FALSE(game.done());
    game.onEvent(ev(input::Start));
    EXPECT_TRUE(game.done());
}

TEST(BreakoutScreen, WakeUpIsPushedOnlyWithoutAPollFunction) {
    Rig rig;
    // The SDL queue is shared by the whole process, so wheel events left by another test would
    // spoil the counts below.
    SDL_FlushEvent(SDL_MOUSEWHEEL);
    ui::BreakoutGame polled(rig.ctx);
    ASSERT_TRUE(polled.init(nullptr));
    rig.frames(polled, 3);
    EXPECT_EQ(polled.pendingWake(), 0);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEWHEEL, SDL_MOUSEWHEEL), 0);

    rig.ctx.poll = nullptr;
    ui::BreakoutGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    rig.frames(game, 3);
    EXPECT_EQ(game.pendingWake(), 1);
    // With a null buffer and SDL_PEEKEVENT the call counts matching events and removes none. Three
    // frames leave just one, because no further wake-up is pushed while one is pending.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEWHEEL, SDL_MOUSEWHEEL), 1);
    // Handing over a wheel event settles the pending wake-up, and the next frame pushes a new one.
    // The SDL queue itself was not read, so it is flushed at the end.
    game.onEvent(ev(input::Wheel));
    EXPECT_EQ(game.pendingWake(), 0);
    rig.frames(game, 1);
    EXPECT_EQ(game.pendingWake(), 1);
    SDL_FlushEvent(SDL_MOUSEWHEEL);
}

// Bricks only fall within a level and lives never rise; the unattended
// player clears levels one after another.
TEST(BreakoutScreen, AutoplaySoakWithSyntheticTicks) {
    ScopedEnv autoSwitch("OV_BREAKOUT_AUTO", std::string("1")), level("OV_BREAKOUT_LEVEL", std::string("7"));
    Rig rig;
    ui::BreakoutGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    ASSERT_TRUE(game.autoplay());
    // These hold the values of the previous frame. Bricks are compared only while the level stays
    // the same, since a new wall raises the count; lives are compared across level changes too.
    int level0 = game.state().levelIndex, bricks = breakout::bricksRemaining(game.state()), lives = 3;
    // Ends once level 9 is reached or after 12000 frames, which is 192 seconds of game time. The
    // check after the loop needs at least level 8, so one full wall cleared from level 7 is
    // enough.
    for (int frame = 0; frame < 12000 && game.state().levelIndex < 8; ++frame) {
        rig.frames(game, 1, 16);
        const breakout::GameState& s = game.state();
        if (s.levelIndex == level0) {
            EXPECT_LE(breakout::bricksRemaining(s), bricks);
        }
        EXPECT_LE(s.lives, lives);
        level0 = s.levelIndex;
        bricks = breakout::bricksRemaining(s);
        lives = s.lives;
    }
    EXPECT_GE(game.state().levelIndex, 7);
    EXPECT_NE(game.state().phase, breakout::Lost);
}

TEST(BreakoutScreen, AutoplayBudgetRunsOutWithALine) {
    ScopedEnv autoSwitch("OV_BREAKOUT_AUTO", std::string("1"));
    Rig rig;
    ui::BreakoutGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    game.mutableAutoBudget().budget = 40;
    ::testing::internal::CaptureStdout();
    rig.frames(game, 50);
    // Ends the capture before the checks run. GoogleTest prints failures to standard output, so a
    // failure reported earlier would vanish into the captured text.
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[breakout-auto] budget exhausted"), std::string::npos);
    EXPECT_FALSE(game.autoplay());
}

TEST(BreakoutScreen, AutoSwitchNeedsExactlyOne) {
    // The value is compared as text, without parsing or trimming: "01" and "1 " are refused
    // although both read as the number one. The game still starts, only without the unattended
    // player.
    for (const char* value : {"true", "yes", "01", "1 ", ""}) {
        ScopedEnv autoSwitch("OV_BREAKOUT_AUTO", std::string(value));
        Rig rig;
        ui::BreakoutGame game(rig.ctx);
        ASSERT_TRUE(game.init(nullptr));
        EXPECT_FALSE(game.autoplay()) << value;
    }
}

TEST(BreakoutScreen, DrawsPlayRulesAndPanels) {
    Rig rig;
    ui::BreakoutGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    game.render(rig.ctx.renderer, rig.canvas.text, 1280, 720);
    // Level 1's top row is tough silver: the first brick's body below its highlight.
    EXPECT_EQ(rig.canvas.canvas.pixel(381 + 20, 97 + 5 + 30) & 0xFFFFFF, 0xB9BFC8u);
    game.showRules();
    game.render(rig.ctx.renderer, rig.canvas.text, 1280, 720);
    game.onEvent(ev(input::Tap, 5, 5));
    // The phase is set by hand, so each end panel is drawn without playing up to it. No pixels are
    // compared here; the loop shows that drawing works in all three phases.
    for (int phase : {breakout::Cleared, breakout::Lost, breakout::Won}) {
        game.mutableState().phase = phase;
        game.render(rig.ctx.renderer, rig.canvas.text, 1280, 720);
    }
}

// The ball lost past the bottom edge is not drawn below the field on the
// game-over panel: the canvas there matches its surroundings.
TEST(BreakoutScreen, ALostBallStaysOutOfSightBelowTheField) {
    Rig rig;
    ui::BreakoutGame game(rig.ctx);
    ASSERT_TRUE(game.init(nullptr));
    game.mutableState().phase = breakout::Lost;
    game.mutableState().lives = 0;
    game.mutableState().ballX = 200.0f;
    game.mutableState().ballY = 244.0f;  // about 10 px below the field
    game.render(rig.ctx.renderer, rig.canvas.text, 1280, 720);
    // Converts field units to canvas pixels with the game's own mapping, so the probe lands where
    // the ball would be drawn.
    const int bx = game.canvasX(200.0f), by = game.canvasY(244.0f);
    // These two guards give the pixel check its meaning: the spot must lie below the field and
    // still on the canvas. The comparison then uses a point 60 pixels to the left in the same row.
    ASSERT_GT(by, 696);
    ASSERT_LT(by + 7, 720);
    EXPECT_EQ(rig.canvas.canvas.pixel(bx, by), rig.canvas.canvas.pixel(bx - 60, by));
}

}  // namespace breakoutscreen
