/*
 * Drives FeiXingQiScreen through a table fixture that supplies a renderer, a text cache, a seed
 * and a clock that moves only when a test runs it. Most tests install an engine state with
 * setEngine, start a roll or a move, let time pass, and then compare the engine's positions with
 * the shown ones. The last test builds its own canvas, because it has to destroy the renderer
 * while the screen still lives.
 */
#include "games/board/feixingqi/feixingqi_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "services/i18n.h"
#include "services/text_format.h"
#include "support/render_fixture.h"
#include "support/temp_env.h"

namespace {

using ui::FeiXingQiScreen;

// The screen is declared last and so is destroyed before the canvas whose renderer and text cache
// it was given. Its clock lambda captures this, so a table must stay where it was built.
struct AeroTable {
    rendertest::TextCanvas canvas;
    std::uint32_t now = 1000;
    std::unique_ptr<FeiXingQiScreen> screen;

    explicit AeroTable(int seed = 3) {
        ui::MiniGameContext ctx;
        ctx.renderer = canvas.renderer();
        ctx.textCache = &canvas.text;
        ctx.seed = seed;
        screen = std::make_unique<FeiXingQiScreen>(ctx);
        screen->setClockSource([this] { return now; });
        std::string error;
        EXPECT_TRUE(screen->init(&error)) << error;
    }
    // Time moves in whole 16 ms steps, so it can overshoot: run(20) from 1000 stops at 1032. The
    // signed difference keeps the comparison right when the 32-bit clock wraps.
    void run(std::uint32_t ms) {
        for (std::uint32_t end = now + ms; static_cast<std::int32_t>(now - end) < 0;) {
            now += 16;
            screen->update(now);
        }
    }
};

TEST(FeiXingQiScreen, InitNeedsARendererAndATextCache) {
    rendertest::TextCanvas canvas;
    // The first round lacks only the renderer, the second only the text cache, so each is shown to
    // be required by itself.
    for (int which = 0; which < 2; ++which) {
        ui::MiniGameContext ctx;
        ctx.renderer = which == 0 ? nullptr : canvas.renderer();
        ctx.textCache = which == 0 ? &canvas.text : nullptr;
        FeiXingQiScreen screen(ctx);
        std::string error;
        EXPECT_FALSE(screen.init(&error));
        EXPECT_FALSE(error.empty());
    }
    AeroTable t;
    EXPECT_EQ(t.screen->debugState(), "playing seat 0");
}

TEST(FeiXingQiScreen, DisplayPiecesMoveOnlyTheDrawing) {
    int shown[4][4] = {};
    // Only the first two entries count. The others have colour 9, no numbers, plane 4 and no
    // position, and each must be skipped without spoiling its neighbours.
    ui::applyFeiXingQiDisplay("0:0:57,1:2:30,9:0:5,x,2:4:3,3:1", shown);
    EXPECT_EQ(shown[0][0], 57);
    EXPECT_EQ(shown[1][2], 30);
    int drawn = 0;
    for (auto& colour : shown)
        for (int p : colour) drawn += p != 0;
    EXPECT_EQ(drawn, 2);

    // Set before the table is built, so that the screen starts with the variable in place.
    testutil::ScopedEnv env("OV_FXQ_DISPLAY", std::string("0:0:57,1:2:30"));
    AeroTable t;
    EXPECT_EQ(t.screen->shownPos(0, 0), 57);
    EXPECT_EQ(t.screen->engine().pos[0][0], 0);
}

TEST(FeiXingQiScreen, ALaunchLogsRollLaunchAndSix) {
    AeroTable t(1);
    feixingqi::GameState s = feixingqi::newGame(1);
    s.sixQuota[0] = 1;  // the next roll of red is a forced six
    t.screen->setEngine(s);
    t.screen->rollDie();
    ASSERT_EQ(t.screen->engine().pos[0][0], 1);
    EXPECT_EQ(t.screen->shownPos(0, 0), 1);
    const auto& log = t.screen->log();
    // Lines are read from the end: third from last is the roll, last is the six.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3], ui::fillPlaceholders(ui::lookupText("ui.fxq.log.roll"),
                                                        ui::lookupText("ui.fxq.seat.me"), "6", "", ""));
    EXPECT_EQ(log.back(), ui::fillPlaceholders(ui::lookupText("ui.fxq.log.six"), ui::lookupText("ui.fxq.seat.me"),
                                               "", "", ""));
}

TEST(FeiXingQiScreen, EveryPlaneHitIsDrawnInItsHangar) {
    AeroTable t;
    feixingqi::GameState s = feixingqi::newGame(1);
    s.current = 0;
    s.phase = 1;
    s.lastRoll = 3;
    s.pos[0][0] = 12;
    // A negative half accepts either half of a split cell.
    const auto positionOn = [](int colour, int cell, int half) {
        for (int p = 1; p <= feixingqi::kLastRing; ++p)
            if (feixingqi::cellAt(colour, p) == cell && (half < 0 || feixingqi::halfAt(colour, p) == half)) return p;
        return -1;
    };
    for (int k = 0; k < 4; ++k) {
        s.pos[1][k] = positionOn(1, 33, 0);
        s.pos[2][k] = 54;
        s.pos[3][k] = positionOn(3, 19, -1);
    }
    t.screen->setEngine(s);
    t.screen->startMove(0);
    ASSERT_TRUE(t.screen->animating());
    // These 954 ms become sixty steps, 960 ms, by which time the three steps and the flight from
    // 15 to 31 must have finished.
    t.run(3 * 78 + 520 + 200);
    ASSERT_FALSE(t.screen->animating());
    EXPECT_EQ(t.screen->shownPos(0, 0), 31);
    for (int c = 1; c < 4; ++c)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(t.screen->shownPos(c, k), 0) << c << "/" << k;
}

TEST(FeiXingQiScreen, ComputerSeatsPlayUntilItIsTheRedTurnAgain) {
    AeroTable t;
    feixingqi::GameState s = feixingqi::newGame(9);
    s.current = 1;
    t.screen->setEngine(s);
    // A generous ceiling, 1250 updates: seats 1 to 3 must finish within it, and the table must
    // then be waiting at seat 0.
    t.run(20000);
    EXPECT_FALSE(t.screen->engine().over);
    EXPECT_EQ(t.screen->engine().current, 0);
    EXPECT_EQ(t.screen->debugState(), "playing seat 0");
}

TEST(FeiXingQiScreen, BackLeavesWithoutAWin) {
    AeroTable t;
    input::Event e;
    e.kind = input::Back;
    t.screen->onEvent(e);
    EXPECT_TRUE(t.screen->done());
    EXPECT_FALSE(t.screen->won());
}

}  // namespace

namespace {

// The board picture is cached per renderer: it must be gone before the
// renderer is destroyed, or the screen would later free a dead texture.
TEST(FeiXingQiScreen, CachedBoardGoesWithItsRenderer) {
    // Held by pointer so that it can be destroyed first; as a plain local declared before the
    // screen it would outlive it.
    auto canvas = std::make_unique<rendertest::TextCanvas>();
    ui::MiniGameContext ctx;
    ctx.renderer = canvas->renderer();
    ctx.textCache = &canvas->text;
    ctx.seed = 3;
    FeiXingQiScreen screen(ctx);
    std::string error;
    ASSERT_TRUE(screen.init(&error)) << error;
    screen.render(canvas->renderer(), canvas->text, 1280, 720);
    EXPECT_TRUE(screen.boardCached());
    // A frame of another size than the output is drawn directly.
    screen.render(canvas->renderer(), canvas->text, 1000, 600);
    // The odd-sized frame also drops the picture, so the next frame has to build it again before
    // the reset can show its release.
    EXPECT_FALSE(screen.boardCached());
    screen.render(canvas->renderer(), canvas->text, 1280, 720);
    EXPECT_TRUE(screen.boardCached());
    canvas.reset();
    EXPECT_FALSE(screen.boardCached());
}

}  // namespace
