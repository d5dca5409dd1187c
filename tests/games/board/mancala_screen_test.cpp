/*
 * Plays moves on the mancala screen under a fake clock and checks phases, flights, drawn texts and
 * focus, then tests the layout and colour loaders. Table owns the canvas, the time and the game
 * that uses both; time advances only when a test runs frames. A test starts a move, runs to just
 * before a phase should end, then just past it. Sowing is followed by Capturing where beans are
 * taken, then Settling, then the next turn or the end of the game. The layout tests need no Table
 * and call the free functions directly.
 */
#include "games/board/mancala/mancala_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "app/drawn_text_sink.h"
#include "data/paths.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/render_fixture.h"
#include "support/temp_env.h"

namespace {

using ui::MoreDockLockGame;
using Phase = MoreDockLockGame::Phase;

// The canvas is declared before the game, so it is destroyed after it; the game's context points
// into it. The clock function captures this, so a Table has to stay where it was built.
struct Table {
    rendertest::TextCanvas canvas;
    std::uint32_t now = 1000;
    std::unique_ptr<MoreDockLockGame> game;

    explicit Table(int seed = 3) {
        ui::MiniGameContext ctx;
        ctx.renderer = canvas.renderer();
        ctx.textCache = &canvas.text;
        ctx.seed = seed;
        game = std::make_unique<MoreDockLockGame>(ctx);
        game->setClockSource([this] { return now; });
        std::string error;
        EXPECT_TRUE(game->init(&error)) << error;
    }
    // Frames of 16 ms for `ms`.
    void run(std::uint32_t ms) {
        // The signed difference keeps the loop right even if now wraps past zero. Time passes in
        // whole frames and rounds up: run(750 + 160) asks for 910 ms and gets 57 frames, 912 ms,
        // which matters for checks close to a limit.
        for (std::uint32_t end = now + ms; static_cast<std::int32_t>(now - end) < 0;) {
            now += 16;
            game->update(now);
        }
    }
    // Frames of 16 ms until the phase is `phase` (at most two seconds).
    void runUntil(Phase phase) {
        // 125 x 16 = 2000 ms. Running out of frames is not reported here, so the caller has to
        // assert the phase afterwards.
        for (int i = 0; i < 125 && game->phase() != phase; ++i) run(16);
    }
    // The texts one frame draws.
    std::vector<std::string> drawnTexts() {
        std::vector<std::string> drawn;
        ui::setDrawnTextSink([&drawn](const std::string& text) { drawn.push_back(text); });
        game->render(canvas.renderer(), canvas.text, 1280, 720);
        // The sink writes to a local vector, so it has to be removed before the function returns.
        ui::setDrawnTextSink(nullptr);
        return drawn;
    }
    void event(int kind, int dx = 0, int dy = 0) {
        input::Event e;
        e.kind = kind;
        e.dx = dx;
        e.dy = dy;
        game->onEvent(e);
    }
};

// Ids run on through side 0's pits, side 1's pits and then the stores, so no bean appears twice.
// The beans left over are split by odd and even id: with 3 in the pits, ids 3 to 47 put 22 in
// store 0 and 23 in store 1.
mancala::Board screenBoard(const std::array<int, 6>& side0, const std::array<int, 6>& side1) {
    mancala::Board b;
    int id = 0;
    for (int p = 0; p < 6; ++p)
        for (int k = 0; k < side0[static_cast<std::size_t>(p)]; ++k) b.pits[0][p].push_back(id++);
    for (int p = 0; p < 6; ++p)
        for (int k = 0; k < side1[static_cast<std::size_t>(p)]; ++k) b.pits[1][p].push_back(id++);
    for (; id < mancala::kSeeds; ++id) b.stores[id % 2].push_back(id);
    return b;
}

TEST(MancalaScreen, InitNeedsARendererATextCacheAndTheFullCanvas) {
    rendertest::TextCanvas canvas;
    struct Case {
        bool renderer, text;
        int width;
        const char* key;
    };
    // Each case breaks one condition and keeps the others, so the refusal can be put down to that
    // one. 1279 is a single pixel too narrow.
    for (const Case& c : {Case{false, true, 1280, "ui.mancala.error.no_renderer"},
                          Case{true, false, 1280, "ui.mancala.error.no_renderer"},
                          Case{true, true, 1279, "ui.mancala.error.res_1280"}}) {
        ui::MiniGameContext ctx;
        ctx.renderer = c.renderer ? canvas.renderer() : nullptr;
        ctx.textCache = c.text ? &canvas.text : nullptr;
        ctx.width = c.width;
        MoreDockLockGame game(ctx);
        std::string error;
        EXPECT_FALSE(game.init(&error));
        EXPECT_EQ(error, ui::tr(c.key));
    }
    Table t;
    EXPECT_EQ(t.game->debugState(), "phase=idle turn=0 stores=0/0 focus=0 anims=0");
}

TEST(MancalaScreen, ASowingFliesThenSettlesIntoAnExtraTurn) {
    Table t;
    // Pit 2 holds 4 beans, which go to pits 3, 4, 5 and the store, so the last one earns another
    // turn. They set off 150 ms apart, the fourth 3 x 150 = 450 ms after the first.
    ASSERT_TRUE(t.game->startMove(0, 2, t.now));
    EXPECT_EQ(t.game->phase(), Phase::Sowing);
    ASSERT_EQ(t.game->flights().size(), 4u);
    EXPECT_EQ(t.game->flights()[3].start - t.game->flights()[0].start, 450u);
    // 46 frames make 736 ms and one more makes 752, so the two checks stand on either side of the
    // 750 ms limit.
    t.run(736);  // 150 x 5 = 750 ms
    EXPECT_EQ(t.game->phase(), Phase::Sowing);
    t.run(16);
    EXPECT_EQ(t.game->phase(), Phase::Settling);
    t.run(160);
    EXPECT_EQ(t.game->phase(), Phase::Idle);
    EXPECT_EQ(t.game->turn(), 0);
    EXPECT_EQ(mancala::storeCount(t.game->board(), 0), 1);
    EXPECT_TRUE(t.game->flights().empty());
}

// The pause after a sowing: on an extra turn the pill says who moves again,
// as the title bar does; only a turn that passes says so.
TEST(MancalaScreen, TheSettlingPillSaysWhoseTurnItIs) {
    struct Case {
        const char* what;
        int side, pit;
        const char* title;
        const char* pill;
    };
    for (const Case& c : {Case{"the player's extra turn", 0, 2, "ui.mancala.toast.last_seed", "ui.mancala.status.player_turn"},
                          Case{"the computer's extra turn", 1, 2, "ui.mancala.toast.last_seed",
                               "ui.mancala.status.computer_thinking"},
                          Case{"a turn that passes", 0, 0, "ui.mancala.status.settled_swap",
                               "ui.mancala.status.swap_turn"}}) {
        SCOPED_TRACE(c.what);
        Table t;
        // A new game starts with side 0 to move, so the computer's case sets the same opening with
        // the turn on side 1.
        if (c.side == 1) t.game->setBoard(screenBoard({4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}), 1);
        ASSERT_TRUE(t.game->startMove(c.side, c.pit, t.now));
        t.runUntil(Phase::Settling);
        ASSERT_EQ(t.game->phase(), Phase::Settling);
        const std::vector<std::string> drawn = t.drawnTexts();
        const auto has = [&drawn](const char* key) {
            return std::find(drawn.begin(), drawn.end(), ui::trString(key)) != drawn.end();
        };
        EXPECT_TRUE(has(c.title));
        EXPECT_TRUE(has(c.pill));
        // The pills are compared as strings, because != on two char pointers would compare
        // addresses.
        for (const char* other : {"ui.mancala.status.player_turn", "ui.mancala.status.computer_thinking",
                                  "ui.mancala.status.swap_turn"})
            if (std::string(other) != c.pill) {
                EXPECT_FALSE(has(other)) << other;
            }
    }
}

TEST(MancalaScreen, TheComputerMovesAfterThinking) {
    Table t;
    ASSERT_TRUE(t.game->startMove(0, 0, t.now));
    // Four beans from pit 0 end in pit 4, not in the store, so the turn passes to the computer.
    t.run(750 + 160);
    ASSERT_EQ(t.game->phase(), Phase::AiWait);
    // 1250 ms rounds up to 79 frames, 1264 ms, and the computer is still thinking; the five frames
    // after that reach 1344 ms, when its beans are already flying.
    t.run(1250);
    EXPECT_EQ(t.game->phase(), Phase::AiWait);
    t.run(80);
    EXPECT_EQ(t.game->phase(), Phase::Sowing);
}

TEST(MancalaScreen, BothRowsEmptiedShowTheResultOnceHalfASecondLater) {
    Table t;
    // The bean from pit 4 lands in the empty pit 5, opposite the 2 beans in side 1's pit 0.
    // Capturing all 3 leaves both rows empty, so the game ends with nothing to collect.
    t.game->setBoard(screenBoard({0, 0, 0, 0, 1, 0}, {2, 0, 0, 0, 0, 0}), 0);
    ASSERT_TRUE(t.game->startMove(0, 4, t.now));
    t.run(304);  // one bean: 300 ms of sowing
    ASSERT_EQ(t.game->phase(), Phase::Capturing);
    t.run(400 + 160);  // the capture flies, the board settles, the turn passes
    EXPECT_EQ(t.game->turnsPassed(), 1);
    EXPECT_NE(t.game->phase(), Phase::Ended);
    // The wait is checked from both sides: after 400 ms the result is still held back, and after
    // 608 ms, counted in whole frames, it is up.
    t.run(400);
    EXPECT_NE(t.game->phase(), Phase::Ended);
    EXPECT_EQ(t.game->turnsPassed(), 1) << "the turn must not flip every frame while the result waits";
    t.run(200);
    EXPECT_EQ(t.game->phase(), Phase::Ended);
    EXPECT_EQ(t.game->turnsPassed(), 1);
    EXPECT_EQ(mancala::storeCount(t.game->board(), 0) + mancala::storeCount(t.game->board(), 1), 48);
    EXPECT_FALSE(t.game->done());
    // Reaching Ended does not close the screen; the tap on the result does.
    t.event(input::Tap);
    EXPECT_TRUE(t.game->done());
}

TEST(MancalaScreen, EmptyingTheRowCollectsTheOtherSideAndEnds) {
    Table t;
    // The single bean drops into the store, which would normally earn another turn. It was the
    // last in its row, though, so the other side's 1 + 2 + 3 = 6 beans are collected instead.
    t.game->setBoard(screenBoard({0, 0, 0, 0, 0, 1}, {1, 2, 0, 0, 0, 3}), 0);
    ASSERT_TRUE(t.game->startMove(0, 5, t.now));
    t.run(320 + 160);
    ASSERT_EQ(t.game->phase(), Phase::Collecting);
    EXPECT_EQ(t.game->flights().size(), 6u);
    // This rounds up to 73 frames, 1168 ms: enough for all six beans to land, but still inside the
    // pause before the result.
    t.run(150 * 6 + 250 + 16);
    EXPECT_NE(t.game->phase(), Phase::Ended);
    EXPECT_TRUE(mancala::rowEmpty(t.game->board(), 1));
    t.run(520);
    EXPECT_EQ(t.game->phase(), Phase::Ended);
}

TEST(MancalaScreen, BackLeavesWithoutAWinAndRestartClearsFlights) {
    Table t;
    ASSERT_TRUE(t.game->startMove(0, 1, t.now));
    // The tap comes while beans are in the air, so the restart has to drop the flights along with
    // the old board.
    t.game->onEvent(input::Event{input::Tap, 800, 630, 0, 0});  // the restart button
    EXPECT_EQ(t.game->phase(), Phase::Idle);
    EXPECT_TRUE(t.game->flights().empty());
    EXPECT_EQ(mancala::pitCount(t.game->board(), 0, 1), 4);
    t.event(input::Back);
    EXPECT_TRUE(t.game->done());
    EXPECT_FALSE(t.game->won());
}

TEST(MancalaScreen, FocusMovesBetweenPitsAndButtons) {
    Table t;
    // Focus starts on pit 0, so five steps reach pit 5 and the sixth reaches the first button.
    for (int i = 0; i < 6; ++i) t.event(input::Move, 0, 1);
    EXPECT_EQ(t.game->focus(), 6);
    t.event(input::Move, 0, 1);
    EXPECT_EQ(t.game->focus(), 7);
    t.event(input::Move, 0, -1);
    EXPECT_EQ(t.game->focus(), 6);
    t.event(input::Move, 0, -1);
    EXPECT_EQ(t.game->focus(), 5);
    // Focus is back on a pit, so Confirm sows it instead of pressing a button.
    t.event(input::Confirm);
    EXPECT_EQ(t.game->phase(), Phase::Sowing);
}

// ---------------------------------------------------------------- layout

TEST(MancalaLayout, TheBlockOverridesOnlyWellTypedKeys) {
    const auto rules = nlohmann::json::parse(R"({"views": {"moreDockLock": {
        "pits": {"w": 98.5, "rows": 2}, "panel": {"x": 40, "w": 500}, "pill": {"rx": 6},
        "bar": {"reset": {"x": 700}}, "stores": "wide"}}})");
    ui::MoreDockLockLayout l;
    ui::applyMoreDockLockLayout(l, rules);
    // The fraction of 98.5 is cut off. Two rows of six slots make a capacity of 12. The panel now
    // ends at 40 + 500 = 540, and the side column follows 24 pixels later at 564. "stores" is a
    // string where an object belongs, so its default of 48 stays.
    EXPECT_EQ(l.pits.w, 98);
    EXPECT_EQ(l.pits.capacity, 12);
    EXPECT_EQ(l.sideX, 564);
    EXPECT_EQ(l.sideW, 684);
    EXPECT_FLOAT_EQ(l.pill.rx, 6.0f);
    EXPECT_EQ(l.bar.resetX, 700);
    EXPECT_EQ(l.stores.capacity, 48);
    // Slots count from 0, so slot 12 is one past the last of 12; such a bean lies in the middle of
    // the pit.
    const ui::SlotPos centre = ui::mancalaPitSlot(l, 0, 0, 12);
    const ui::LayoutRect pit = ui::mancalaPitRect(l, 0, 0);
    EXPECT_FLOAT_EQ(centre.x, static_cast<float>(pit.x + pit.w / 2));
    EXPECT_FLOAT_EQ(centre.y, static_cast<float>(pit.y + pit.h / 2));

    // With no block to read, a number in its place or an array at the top level, the defaults
    // stand.
    for (const char* doc : {R"({})", R"({"views": {}})", R"({"views": {"moreDockLock": 3}})", R"([1])"}) {
        ui::MoreDockLockLayout d;
        ui::applyMoreDockLockLayout(d, nlohmann::json::parse(doc));
        EXPECT_EQ(d.sideX, 616) << doc;
        EXPECT_EQ(d.pits.capacity, 24) << doc;
    }
}

// Side 0's pits run down and side 1's run up, so pit p of one side faces pit 5 - p of the other.
// Each row leads to its own store: side 0's at the bottom, side 1's at the top.
TEST(MancalaLayout, PitsRunCounterClockwise) {
    const ui::MoreDockLockLayout l;
    // The pit columns start below the column labels and end inside the panel.
    EXPECT_EQ(ui::mancalaPitRect(l, 0, 0).y, 122);
    EXPECT_EQ(ui::mancalaPitRect(l, 0, 5).y, 122 + 5 * 95);
    EXPECT_EQ(ui::mancalaPitRect(l, 1, 0).y, 122 + 5 * 95);
    EXPECT_LE(ui::mancalaPitRect(l, 0, 5).y + l.pits.h, l.panel.y + l.panel.h - 5);
    EXPECT_EQ(ui::mancalaPitRect(l, 1, 0).x, 447);
    EXPECT_EQ(ui::mancalaStoreRect(l, 1).y, 104);
    EXPECT_EQ(ui::mancalaStoreRect(l, 0).y, 477);
    // The store's slot grid is centred: (122 - 5 x 19) / 2 = 13.
    EXPECT_FLOAT_EQ(ui::mancalaStoreSlot(l, 0, 7).x, 251.0f + 13 + 19);
    // Six slots make a row, so slot 7 is the second in the second row: one step of 19 across and
    // one of 24 down.
    EXPECT_FLOAT_EQ(ui::mancalaStoreSlot(l, 0, 7).y, 477.0f + 26 + 24);
}

TEST(MancalaLayout, ColourFileErrors) {
    testutil::TempDir dir("mdl_colours");
    const auto write = [&dir](const std::string& name, const std::string& body) {
        const std::string path = (dir.path() / name).string();
        std::ofstream(path) << body;
        return path;
    };
    std::vector<std::uint32_t> palette;
    std::string error;
    const std::string missing = (dir.path() / "missing.json").string();
    EXPECT_FALSE(ui::loadMoreDockLockColors(missing, palette, &error));
    EXPECT_EQ(error, std::string(ui::tr("ui.mancala.error.cannot_read")) + missing);

    for (const char* body : {"[]", "{}", "not json", "\"#FF0000\""}) {
        const std::string path = write("bad.json", body);
        EXPECT_FALSE(ui::loadMoreDockLockColors(path, palette, &error)) << body;
        EXPECT_EQ(error, std::string(ui::tr("ui.mancala.label.dock_colon")) + path +
                             ui::tr("ui.mancala.error.color_array_invalid"))
            << body;
    }
    // The first entry is good and the second is not: a colour name, four digits, a letter beyond
    // F, a number. The message counts entries from 1, hence "2". The palette is reused between
    // loads yet holds exactly one colour, so each load starts it afresh and a failed one leaves
    // the entries read so far.
    for (const char* body : {R"(["#ff0000", "red"])", R"(["#ff0000", "#FF00"])", R"(["#ff0000", "#GG0000"])",
                             R"(["#ff0000", 16711680])"}) {
        const std::string path = write("second.json", body);
        EXPECT_FALSE(ui::loadMoreDockLockColors(path, palette, &error)) << body;
        EXPECT_EQ(error, ui::trFormat("ui.mancala.tpl.dock_colon_round_prefix_color_format", path, "2")) << body;
        EXPECT_EQ(palette, std::vector<std::uint32_t>{0xFF0000FF}) << body;
    }
    // A null error pointer is accepted. "#FF0000" becomes 0xFF0000FF, with alpha in the top byte
    // and red in the lowest.
    EXPECT_TRUE(ui::loadMoreDockLockColors(write("one.json", R"(["#FF0000"])"), palette, nullptr));
    EXPECT_EQ(palette, std::vector<std::uint32_t>{0xFF0000FF});
}

TEST(MancalaLayout, ShippedBeanColoursAreDistinctAndShowOnThePit) {
    std::vector<std::uint32_t> palette;
    std::string error;
    ASSERT_TRUE(ui::loadMoreDockLockColors(core::joinPath(core::findDataDir(), "minigame/moredocklock_colors.json"),
                                           palette, &error))
        << error;
    EXPECT_GE(palette.size(), 6u);
    EXPECT_EQ(std::set<std::uint32_t>(palette.begin(), palette.end()).size(), palette.size());
    // In the palette's byte order this is red DD, green BB, blue 88.
    const std::uint32_t fill = 0xFF88BBDD;
    for (std::uint32_t c : palette) {
        // Straight-line distance over the three colour channels, alpha left out. A difference of
        // 47 in each gives sqrt(3 x 2209) = 81.4 and passes; 46 in each gives 79.7 and fails.
        double d2 = 0;
        for (int shift : {0, 8, 16}) {
            const double diff = static_cast<double>((c >> shift) & 0xFF) - static_cast<double>((fill >> shift) & 0xFF);
            d2 += diff * diff;
        }
        EXPECT_GT(std::sqrt(d2), 80.0) << std::hex << c;
    }
}

}  // namespace
