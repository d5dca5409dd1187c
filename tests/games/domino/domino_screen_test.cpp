// The dominoes table: start-up checks and variants, the computer's pace on
// the frame clock, the player's pick of tile, end and direction, the keys,
// leaving, the fixed turn layout, automatic play, and the drawing of the
// chain and the result.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "games/domino/domino_engine.h"
#include "games/domino/domino_screen.h"
#include "games/minigame_factory.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/temp_env.h"

namespace domino_screen_test {

using domino::tileId;
using testutil::ev;

class DominoScreenTest : public ::testing::Test, public testutil::ClockedScreenFixture<ui::DominoScreen> {
protected:
    // A fresh game on the test clock at the default pace.
    std::unique_ptr<ui::DominoScreen> table(ui::MiniGameContext c) {
        auto s = started(c);
        s->setClockForTests([this] { return now; });
        s->setSwitchesForTests(false, 520);
        s->newRound();
        sounds.clear();
        return s;
    }
    std::unique_ptr<ui::DominoScreen> table() { return table(context()); }

    // Puts a position on the table: the chain runs right from (0,0) through
    // the values, the hands as given, the player to move.
    static void position(ui::DominoScreen& s, const std::vector<int>& values, std::vector<std::int32_t> mine,
                         std::vector<std::int32_t> theirs, std::vector<std::int32_t> boneyard = {}) {
        domino::GameState& g = s.stateForTests();
        g.chain.clear();
        for (std::size_t i = 0; i + 1 < values.size(); ++i) {
            const int x = static_cast<int>(i);
            g.chain.push_back({tileId(values[i], values[i + 1]), values[i], values[i + 1], x, 0, x + 1, 0});
        }
        g.headValue = g.chain.empty() ? -1 : g.chain.front().a;
        g.tailValue = g.chain.empty() ? -1 : g.chain.back().b;
        std::sort(mine.begin(), mine.end());
        std::sort(theirs.begin(), theirs.end());
        g.hands = {mine, theirs};
        g.boneyard = boneyard;
        g.turn = 0;
        g.passes = 0;
    }

    std::string engineText(const ui::DominoScreen& s) { return domino::dominoEngineFrom(s.state())->text(); }
};

TEST_F(DominoScreenTest, InitChecksTheCanvasAndPicksTheVariant) {
    {
        ui::MiniGameContext c = context();
        c.renderer = nullptr;
        ui::DominoScreen s(c);
        std::string error;
        EXPECT_FALSE(s.init(&error));
        EXPECT_EQ(error, ui::tr("ui.domino.error.no_renderer"));
        EXPECT_FALSE(s.init(nullptr));
    }
    for (const auto& [w, h] : {std::pair{1200, 720}, std::pair{1280, 700}}) {
        ui::DominoScreen s(context(w, h));
        std::string error;
        EXPECT_FALSE(s.init(&error));
        EXPECT_EQ(error, ui::tr("ui.domino.error.res_1280"));
    }
    struct Case {
        const char* contextVariant;
        const char* forced;  // OV_DOMINO_VARIANT, null when unset
        int variant;
    };
    const std::vector<Case> cases = {
        {"", nullptr, domino::kDraw},           {"block", nullptr, domino::kBlock},
        {"threes", nullptr, domino::kThrees},   {"fives", nullptr, domino::kFives},
        {"sideways", nullptr, domino::kDraw},   {"block", "fives", domino::kFives},
        {"threes", "draw", domino::kThrees},    {"", "block", domino::kBlock},
        {"fives", "nonsense", domino::kFives},
    };
    for (const Case& c : cases) {
        testutil::ScopedEnv env("OV_DOMINO_VARIANT", c.forced ? std::optional<std::string>(c.forced) : std::nullopt);
        ui::MiniGameContext ctx = context();
        ctx.variant = c.contextVariant;
        auto s = started(ctx);
        EXPECT_EQ(s->variant(), c.variant) << c.contextVariant << " / " << (c.forced ? c.forced : "-");
        EXPECT_EQ(s->state().variant, c.variant);
    }
}

TEST_F(DominoScreenTest, FactoryBuildsEveryIdWithItsVariant) {
    const std::vector<std::pair<const char*, int>> ids = {{"domino", domino::kDraw},
                                                          {"domino_draw", domino::kDraw},
                                                          {"domino_block", domino::kBlock},
                                                          {"domino_threes", domino::kThrees},
                                                          {"domino_fives", domino::kFives}};
    for (const auto& [id, variant] : ids) {
        auto screen = ui::createMiniGame(id, context());
        ASSERT_NE(screen, nullptr) << id;
        ASSERT_TRUE(screen->init(nullptr)) << id;
        auto* s = dynamic_cast<ui::DominoScreen*>(screen.get());
        ASSERT_NE(s, nullptr) << id;
        EXPECT_EQ(s->variant(), variant) << id;
    }
}

TEST_F(DominoScreenTest, StepTimeDefaultsTo520) {
    if (std::getenv("OV_DOMINO_STEP_MS")) GTEST_SKIP() << "the switch is set for this run";
    EXPECT_EQ(started()->stepMs(), 520u);
}

TEST(DominoStepTime, ReadFromTheSwitch) {
    const std::vector<std::pair<const char*, std::uint32_t>> cases = {
        {nullptr, 520}, {"", 520}, {"0", 520}, {"-40", 520}, {"100", 100}, {"1", 1}, {"abc", 520}};
    for (const auto& [text, ms] : cases) EXPECT_EQ(ui::dominoStepMsFrom(text), ms) << (text ? text : "unset");
}

TEST_F(DominoScreenTest, ComputerMovesOneStepTimeAfterTheLastMove) {
    for (std::uint32_t step : {520u, 100u}) {
        auto s = table();
        s->setSwitchesForTests(false, step);
        s->newRound();
        position(*s, {6, 6}, {tileId(6, 1), tileId(0, 0)}, {tileId(6, 2), tileId(3, 3)});
        // The player's move starts the computer's wait.
        now += 5000;
        s->update(now);
        s->selectTile(tileId(6, 1));
        ASSERT_EQ(s->selectedTile(), tileId(6, 1));
        s->chooseEnd(1);
        s->playMove(tileId(6, 1), 1, 1, 0);
        ASSERT_EQ(s->state().turn, 1);
        now += step - 1;
        s->update(now);
        EXPECT_EQ(s->state().turn, 1) << step;
        now += 1;
        s->update(now);
        EXPECT_EQ(s->state().turn, 0) << step;
        EXPECT_EQ(s->state().hands[1].size(), 1u) << step;
    }
}

TEST_F(DominoScreenTest, RulesPagePausesTheComputer) {
    auto s = table();
    position(*s, {6, 6}, {tileId(0, 0)}, {tileId(6, 2), tileId(3, 3)});
    s->stateForTests().turn = 1;
    EXPECT_TRUE(s->showRules());
    now += 10000;
    s->update(now);
    EXPECT_EQ(s->state().hands[1].size(), 2u);
    s->onEvent(ev(input::Move, 0, 0, 1, 0));  // ignored while the page is open
    EXPECT_TRUE(s->rulesShown());
    s->onEvent(ev(input::Confirm));
    EXPECT_FALSE(s->rulesShown());
    s->update(now);
    EXPECT_EQ(s->state().hands[1].size(), 1u);
}

TEST_F(DominoScreenTest, PickingATileOffersEndsThenDirections) {
    auto s = table();
    // A tile that fits nowhere does nothing.
    position(*s, {6, 6}, {tileId(0, 1), tileId(6, 2)}, {tileId(3, 3)});
    s->selectTile(tileId(0, 1));
    EXPECT_EQ(s->selectedTile(), -1);
    EXPECT_TRUE(s->choiceButtons().empty());

    // 6-2 fits both ends of the lone 6-6, three ways each: two end buttons
    // and cancel, centred on the row.
    s->selectTile(tileId(2, 6));
    ASSERT_EQ(s->selectedTile(), tileId(2, 6));
    std::vector<ui::DominoScreen::Choice> row = s->choiceButtons();
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0].kind, ui::DominoScreen::Choice::kEnd);
    EXPECT_EQ(row[0].x, (1130 - 190 * 2 - 16) / 2);
    EXPECT_EQ(row[1].x, row[0].x + 206);
    EXPECT_EQ(row[1].end, 1);
    EXPECT_EQ(row[1].value, 6);
    EXPECT_EQ(row[2].kind, ui::DominoScreen::Choice::kCancel);

    // The tail: three directions, back and cancel.
    s->onTap(row[1].x + 5, row[1].y + 5);
    EXPECT_EQ(s->selectedEnd(), 1);
    row = s->choiceButtons();
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[0].x, (980 - 170 * 3 - 14) / 2);
    EXPECT_EQ(std::make_pair(row[0].dx, row[0].dy), std::make_pair(1, 0));
    EXPECT_EQ(row[3].kind, ui::DominoScreen::Choice::kBackKind);
    EXPECT_EQ(row[4].kind, ui::DominoScreen::Choice::kCancel);
    EXPECT_EQ(row[4].x, row[3].x + 164);

    // Back returns to the ends; a direction plays.
    s->onTap(row[3].x + 1, row[3].y + 1);
    EXPECT_EQ(s->selectedEnd(), -1);
    EXPECT_EQ(s->selectedTile(), tileId(2, 6));
    s->chooseEnd(1);
    row = s->choiceButtons();
    s->onTap(row[1].x + 1, row[1].y + 1);  // the first turn, downwards
    ASSERT_EQ(s->state().chain.size(), 2u);
    EXPECT_EQ(s->state().chain.back().x2, 1);
    EXPECT_EQ(s->state().chain.back().y2, 1);
    EXPECT_EQ(s->selectedTile(), -1);
    EXPECT_EQ(s->state().turn, 1);
}

TEST_F(DominoScreenTest, ATileWithOneWayToGoIsPlayedByPickingIt) {
    auto s = table();
    // On an empty table every tile opens at once.
    position(*s, {}, {tileId(2, 5), tileId(0, 0)}, {tileId(3, 3)});
    s->selectTile(tileId(2, 5));
    ASSERT_EQ(s->state().chain.size(), 1u);
    EXPECT_EQ(s->state().chain[0], (domino::ChainTile{tileId(2, 5), 2, 5, 0, 0, 1, 0}));
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "cardClick"), 1);
}

TEST_F(DominoScreenTest, TapsOnTheHandAndOnEndMarkers) {
    auto s = table();
    position(*s, {6, 6}, {tileId(0, 1), tileId(2, 6)}, {tileId(3, 3)});
    // Hand tile 1 of 2: x from (1228 - 58) / 2 + 58.
    const int x1 = (1228 - 58) / 2 + 58;
    s->onTap(x1 + 10, 500);
    ASSERT_EQ(s->selectedTile(), tileId(2, 6));
    // The lone 6-6 is drawn 96 wide centred on 640, its ends at x 592 and
    // 688; the live markers (radius 19) sit just beyond them, at x 573 and
    // 707. A tap 10 px from one picks that end.
    EXPECT_EQ(s->endMarkerAt(707, 295), 1);
    EXPECT_EQ(s->endMarkerAt(573, 285), 0);
    EXPECT_EQ(s->endMarkerAt(688, 285), 1);  // the tile's end is within reach
    EXPECT_EQ(s->endMarkerAt(707 + 39, 285), -1);
    s->onTap(707, 295);
    EXPECT_EQ(s->selectedEnd(), 1);
    // The picked tile again cancels.
    s->onTap(x1 + 10, 500);
    EXPECT_EQ(s->selectedTile(), -1);
}

TEST_F(DominoScreenTest, DrawAndPassButtons) {
    auto s = table();
    position(*s, {6, 6}, {tileId(0, 1)}, {tileId(3, 3)}, {tileId(1, 1), tileId(4, 6)});
    s->onTap(600, 600);
    EXPECT_EQ(s->state().hands[0].size(), 3u);  // drew until 4-6 fits
    EXPECT_TRUE(s->state().boneyard.empty());
    EXPECT_EQ(s->state().turn, 0);

    position(*s, {6, 6}, {tileId(0, 1)}, {tileId(3, 3)});
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->state().passes, 1);
    EXPECT_EQ(s->state().turn, 1);
}

TEST_F(DominoScreenTest, KeyboardCursorWalksTheHandAndTheChoices) {
    auto s = table();
    position(*s, {6, 6}, {tileId(0, 1), tileId(1, 2), tileId(2, 6)}, {tileId(3, 3)});
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(s->cursor(), 0);
    EXPECT_TRUE(s->keyboardMode());
    s->onEvent(ev(input::Move, 0, 0, -1, 0));
    EXPECT_EQ(s->cursor(), 2);
    s->onEvent(ev(input::Confirm));
    ASSERT_EQ(s->selectedTile(), tileId(2, 6));
    s->onEvent(ev(input::Move, 0, 0, 0, 1));  // onto the choices: 0 then 1
    EXPECT_EQ(s->cursor(), 1);
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->selectedEnd(), 1);
}

// The cursor on the hand shows as a bar under its tile: its outline alone
// would be that of every playable tile. With the choices up the cursor is on
// them and no bar shows.
TEST_F(DominoScreenTest, TheHandCursorIsMarkedApartFromThePlayableTiles) {
    auto s = table();
    position(*s, {6, 6}, {tileId(0, 6), tileId(1, 6), tileId(2, 6)}, {tileId(3, 3)});
    const auto barAt = [&](int i) {
        s->render(canvas.renderer, text, 1280, 720);
        return canvas.pixel(domino::handTileX(i, 3) + 26, domino::kHandTop + domino::kHandTileH + 7) == 0xfff5c451u;
    };
    EXPECT_FALSE(barAt(0));  // no keys used yet
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    ASSERT_EQ(s->cursor(), 0);
    EXPECT_TRUE(barAt(0));
    EXPECT_FALSE(barAt(1));
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_FALSE(barAt(0));
    EXPECT_TRUE(barAt(1));
    s->onEvent(ev(input::Confirm));  // 1-6 goes on either end: the choices come up
    ASSERT_EQ(s->selectedTile(), tileId(1, 6));
    ASSERT_FALSE(s->choiceButtons().empty());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(barAt(i)) << i;
}

// While the choices are up the cursor's index is a choice's: the hand tile
// at that index is not outlined as if the cursor were on it.
TEST_F(DominoScreenTest, TheChoiceCursorLeavesTheHandOutlinesAlone) {
    auto s = table();
    position(*s, {6, 6}, {tileId(0, 6), tileId(1, 1), tileId(2, 2)}, {tileId(4, 4)});
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    s->onEvent(ev(input::Confirm));
    ASSERT_EQ(s->selectedTile(), tileId(0, 6));
    s->onEvent(ev(input::Move, 0, 0, 1, 0));  // onto the second choice
    ASSERT_FALSE(s->choiceButtons().empty());
    ASSERT_EQ(s->cursor(), 1);
    s->render(canvas.renderer, text, 1280, 720);
    // 1-1, the hand's second tile, cannot be played: it keeps its dimmed outline.
    EXPECT_EQ(canvas.pixel(domino::handTileX(1, 3) + 26, domino::kHandTop), 0xff7e6c4au);
}

TEST_F(DominoScreenTest, BackCancelsAPickElseLeavesUnwon) {
    auto s = table();
    position(*s, {6, 6}, {tileId(2, 6), tileId(0, 0)}, {tileId(3, 3)});
    s->selectTile(tileId(2, 6));
    s->onEvent(ev(input::Back));
    EXPECT_EQ(s->selectedTile(), -1);
    EXPECT_FALSE(s->done());
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->done());
    EXPECT_FALSE(s->won());
}

TEST_F(DominoScreenTest, CampaignHidesTheVariantButton) {
    ui::MiniGameContext c = context();
    c.campaign = true;
    c.variant = "block";
    auto s = table(c);
    const std::string before = engineText(*s);
    s->onEvent(ev(input::Tap, 100, 40));
    EXPECT_EQ(s->variant(), domino::kBlock);
    EXPECT_EQ(engineText(*s), before);
    EXPECT_TRUE(sounds.empty());

    // In free play the same tap cycles the variant and deals at once.
    auto f = table();
    const std::vector<int> order = {domino::kBlock, domino::kThrees, domino::kFives, domino::kDraw};
    for (int v : order) {
        f->onEvent(ev(input::Tap, 100, 40));
        EXPECT_EQ(f->variant(), v);
        EXPECT_EQ(f->state().variant, v);
        EXPECT_EQ(f->state().boneyard.size(), v == domino::kBlock ? 0u : 14u);
    }
}

TEST_F(DominoScreenTest, ResultIsRecordedOnceWithItsSound) {
    struct Case {
        std::vector<std::int32_t> mine, theirs;
        bool won;
        const char* sound;
    };
    // Both seats stuck on a lone 6-6 with nothing to draw: two passes block.
    const std::vector<Case> cases = {
        {{tileId(0, 1)}, {tileId(2, 3)}, true, "winSoft"},
        {{tileId(0, 3)}, {tileId(1, 2)}, false, "click"},  // equal totals: a drawn game
        {{tileId(4, 5)}, {tileId(0, 1)}, false, "click"},
    };
    for (const Case& c : cases) {
        auto s = table();
        position(*s, {6, 6}, c.mine, c.theirs);
        s->passTurn();
        now += 520;
        s->update(now);
        ASSERT_TRUE(s->state().over);
        EXPECT_TRUE(s->resultRecorded());
        EXPECT_EQ(s->won(), c.won);
        EXPECT_EQ(sounds.back(), c.sound);
        const std::size_t heard = sounds.size();
        s->update(now + 1000);
        EXPECT_EQ(sounds.size(), heard);
        // The result panel: Confirm deals again.
        s->onEvent(ev(input::Confirm));
        EXPECT_FALSE(s->state().over);
        EXPECT_FALSE(s->won());
    }
}

TEST_F(DominoScreenTest, TurnLayoutKeepsEveryTileOnce) {
    testutil::ScopedEnv layout("OV_DOMINO_LAYOUT", "turn");
    for (int variant : {domino::kDraw, domino::kBlock}) {
        ui::MiniGameContext c = context();
        c.variant = domino::variantName(variant);
        auto s = table(c);
        const domino::GameState& g = s->state();
        ASSERT_EQ(g.chain.size(), 3u);
        EXPECT_EQ(g.chain[0], (domino::ChainTile{8, 1, 2, 0, 0, 1, 0}));
        EXPECT_EQ(g.chain[1], (domino::ChainTile{14, 2, 3, 1, 0, 1, 1}));
        EXPECT_EQ(g.chain[2], (domino::ChainTile{19, 3, 4, 1, 1, 2, 1}));
        EXPECT_EQ(g.headValue, 1);
        EXPECT_EQ(g.tailValue, 4);
        EXPECT_EQ(g.turn, 0);
        for (int id : {8, 14, 19}) {
            for (const auto& hand : g.hands) EXPECT_EQ(std::count(hand.begin(), hand.end(), id), 0);
            EXPECT_EQ(std::count(g.boneyard.begin(), g.boneyard.end(), id), 0);
        }
        if (variant == domino::kDraw) {
            EXPECT_EQ(domino::dominoEngineFrom(g)->invariant(), "");
        }
    }
}

TEST_F(DominoScreenTest, AutoPlayRunsWholeGamesForBothSeats) {
    for (int seedValue : {1, 7, 12}) {
        for (const char* variant : {"draw", "block", "threes", "fives"}) {
            ui::MiniGameContext c = context(1280, 720, seedValue);
            c.variant = variant;
            auto s = table(c);
            s->setSwitchesForTests(true, 1);
            ::testing::internal::CaptureStdout();
            for (int frame = 0; frame < 400 && !s->state().over; ++frame) {
                now += 16;
                s->update(now);
            }
            const std::string out = ::testing::internal::GetCapturedStdout();
            ASSERT_TRUE(s->state().over) << variant << " seed " << seedValue;
            EXPECT_TRUE(s->resultRecorded());
            EXPECT_EQ(out.rfind(std::string("[domino-auto] variant=") + variant + " winner=", 0), 0u) << out;
            EXPECT_EQ(domino::dominoEngineFrom(s->state())->invariant(), "");
        }
    }
}

TEST_F(DominoScreenTest, AutoPlayPastItsBudgetEndsTheGameAsBlocked) {
    auto s = table();
    s->setSwitchesForTests(true, 1);
    s->setMovesForTests(ui::DominoScreen::kAutoBudget);
    ::testing::internal::CaptureStdout();
    now += 600;
    s->update(now);
    now += 600;
    s->update(now);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(s->state().over);
    EXPECT_TRUE(s->state().reason == "blocked" || s->state().reason == "draw") << s->state().reason;
    EXPECT_EQ(out.find("[domino-auto] budget=200 exhausted\n"), 0u) << out;
    EXPECT_EQ(out.find("budget=", 20), std::string::npos) << out;
    EXPECT_NE(out.find("[domino-auto] variant=draw winner="), std::string::npos) << out;
}

TEST_F(DominoScreenTest, TextsFromTheEngineKeys) {
    auto s = table();
    position(*s, {}, {tileId(2, 5)}, {tileId(3, 3)});
    EXPECT_EQ(s->statusText(), ui::trFormat("ui.domino.status", "0", "--", "--"));
    EXPECT_EQ(s->logText({"ui.domino.log.play", 1, tileId(2, 5)}),
              ui::trFormat("ui.domino.log.play", s->seatName(1), "2-5"));
    EXPECT_EQ(s->logText({"ui.domino.log.score", 0, 10}), ui::trFormat("ui.domino.log.score", s->seatName(0), "10"));
    EXPECT_EQ(s->logText({"ui.domino.other", 0, 0}), "");
    EXPECT_EQ(s->debugState(), ui::lookupText("ui.domino.tip.you"));
    s->stateForTests().log = {{"ui.domino.log.pass", 1, 0}};
    EXPECT_EQ(s->messageText(), ui::trFormat("ui.domino.log.pass", s->seatName(1)) + "\u3000\u00b7\u3000" +
                                    ui::lookupText("ui.domino.tip.you"));
    domino::GameState& g = s->stateForTests();
    g.over = true;
    g.winner = 1;
    EXPECT_EQ(s->debugState(), ui::trFormat("ui.domino.result.lose", s->seatName(1)));
    EXPECT_EQ(s->messageText(), "");
}

// The result's reason line names what decided the game: in the scoring
// variants the points only while they differ; level points leave it to the
// played-out hand or the pip totals.
TEST_F(DominoScreenTest, ResultReasonNamesWhatDecidedTheGame) {
    struct Case {
        int variant;
        int mine, theirs;  // points
        const char* reason;
        int winner;
        std::string expected;
    };
    auto s = table();
    const std::string you = s->seatName(0), computer = s->seatName(1);
    const std::vector<Case> cases = {
        {domino::kFives, 10, 5, "domino", 0, ui::trFormat("ui.domino.result.by_multi", "5")},
        {domino::kThrees, 3, 9, "domino", 1, ui::trFormat("ui.domino.result.by_multi", "3")},
        {domino::kFives, 5, 5, "domino", 0, ui::trFormat("ui.domino.result.by_domino", you)},
        {domino::kThrees, 6, 6, "blocked", 1, ui::lookupText("ui.domino.result.by_blocked")},
        {domino::kFives, 0, 0, "draw", -1, ui::lookupText("ui.domino.result.by_draw")},
        {domino::kDraw, 0, 0, "domino", 1, ui::trFormat("ui.domino.result.by_domino", computer)},
        {domino::kBlock, 0, 0, "blocked", 0, ui::lookupText("ui.domino.result.by_blocked")},
    };
    for (const Case& c : cases) {
        domino::GameState& g = s->stateForTests();
        g.variant = c.variant;
        g.scores = {c.mine, c.theirs};
        g.reason = c.reason;
        g.winner = c.winner;
        g.over = true;
        EXPECT_EQ(s->resultReason(), c.expected) << c.variant << " " << c.mine << ":" << c.theirs << " " << c.reason;
    }
}

// The chain band: a lone tile drawn 96 x 48 in the face colour around
// (640, 285); a long chain at its smallest; the frame time measured once.
TEST_F(DominoScreenTest, DrawsTheChainAndTheResult) {
    auto s = table();
    position(*s, {1, 2}, {tileId(0, 0)}, {tileId(3, 3)});
    s->render(canvas.renderer, text, 1280, 720);
    // 0xAARRGGBB on the surface for the face fill 0xffcfe7f2 (ABGR).
    EXPECT_EQ(canvas.pixel(640 - 47, 285 - 15), 0xfff2e7cfu);  // just inside the outline
    EXPECT_EQ(canvas.pixel(640 - 48, 285 - 15), 0xffb49b6au);  // the outline, 96 wide
    EXPECT_EQ(canvas.pixel(640 + 47, 285 - 23), 0xffb49b6au);  // its top right, 48 high
    EXPECT_EQ(canvas.pixel(640 - 60, 285 - 20), 0xff16321fu);  // the table left of the tile

    // A full chain of 28 straight tiles, all hands empty but one tile each.
    domino::GameState& g = s->stateForTests();
    g.chain.clear();
    for (int i = 0; i < 27; ++i)
        g.chain.push_back({i, domino::tilePips(i).first, domino::tilePips(i).second, i, 0, i + 1, 0});
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) s->render(canvas.renderer, text, 1280, 720);
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    std::printf("[domino] frame with a 27-tile chain: %lld us\n", static_cast<long long>(us.count() / 10));

    g.over = true;
    g.winner = 0;
    s->update(now);
    s->render(canvas.renderer, text, 1280, 720);
    EXPECT_EQ(canvas.pixel(640, 210), 0xff1b2e20u);  // the result panel's fill
    // The panel's keys are listed at the foot above the dimming: their text
    // keeps its bright grey (red 0xb4), which the dimming would take to a
    // quarter.
    int brightest = 0;
    for (int y = 648; y < 678; ++y)
        for (int x = 16; x < 1264; ++x) brightest = std::max(brightest, canvas.red(x, y));
    EXPECT_GT(brightest, 150);
}

}  // namespace domino_screen_test
