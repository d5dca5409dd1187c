/*
 * Drives a river-crossing screen by hand: a helper builds and initialises a game on a shared
 * canvas, and the tests then feed it actions, player calls, input events and frame times. The
 * results are read back from the rules state, the focus, the demo flag and the shown text. Time
 * comes in through update() and through a clock in the context, so demo timing is checked without
 * waiting. Two tests leave the screen out and hand altered level documents to the level parser,
 * and one calls the static layout functions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/puzzles/river/river_rules.h"
#include "games/puzzles/river/river_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/canvas_context.h"
#include "support/scoped_language.h"

namespace {

using ui::RiverCrossingGame;
using river::Place;
using Action = RiverCrossingGame::Action;
using Row = RiverCrossingGame::FocusRow;

// Builds a game ready to play. Position 0 is free play, while the positions from 2 to 19 pin the
// level. The base context can bring its own clock, but its pos and seed are overwritten here. A
// failed init is recorded and the game is still returned, so the test goes on.
std::unique_ptr<RiverCrossingGame> make(int pos, const ui::MiniGameContext& base = {}) {
    ui::MiniGameContext ctx = testutil::onSharedCanvas(base);
    ctx.pos = pos;
    ctx.seed = 5;
    auto g = std::make_unique<RiverCrossingGame>(ctx);
    std::string error;
    EXPECT_TRUE(g->init(&error)) << error;
    return g;
}

input::Event ev(int kind, int dx = 0, int dy = 0) {
    input::Event e;
    e.kind = kind;
    e.dx = dx;
    e.dy = dy;
    return e;
}

// Position 0 must start at level 1 with the longer list of actions; a fixed position must not let
// the player change level or watch the demo.
TEST(RiverScreen, CareerPositionsFixTheLevelAndOfferNoDemo) {
    for (int pos = 2; pos <= 19; ++pos) {
        const auto ownedG = make(pos);
        RiverCrossingGame& g = *ownedG;
        EXPECT_TRUE(g.levelFixed()) << pos;
        EXPECT_EQ(g.game().level.id, pos);
        EXPECT_EQ(g.actionList(), (std::vector<Action>{Action::Reset, Action::Rules})) << pos;
    }
    const auto ownedFree = make(0);
    RiverCrossingGame& free = *ownedFree;
    EXPECT_FALSE(free.levelFixed());
    EXPECT_EQ(free.actionList().size(), 5u);
    EXPECT_EQ(free.game().level.id, 1);
}

TEST(RiverScreen, WindowTooSmallIsRefused) {
    // The smallest accepted size is 1180 by 700. The two refused sizes are one pixel short in one
    // direction and large enough in the other, so width and height are checked apart. The game is
    // built directly because make() expects init to succeed.
    for (auto [w, h, ok] : {std::tuple{1179, 720, false}, {1280, 699, false}, {1180, 700, true}}) {
        ui::MiniGameContext ctx = testutil::onSharedCanvas({});
        ctx.width = w;
        ctx.height = h;
        RiverCrossingGame g(ctx);
        std::string error;
        EXPECT_EQ(g.init(&error), ok) << w << "x" << h;
        // A refusal must give a message, and a success must leave the message empty.
        EXPECT_EQ(error.empty(), ok);
    }
}

// A context whose clock reads `now`.
ui::MiniGameContext clockAt(const std::uint32_t& now) {
    ui::MiniGameContext ctx;
    // Captured by reference, so a later write to the caller's variable is what the game reads
    // next. That variable must outlive the game, which is why the tests declare it before the
    // game.
    ctx.ticks = [&now] { return now; };
    return ctx;
}

TEST(RiverScreen, DemoStepsEveryHalfSecondAndWins) {
    std::uint32_t now = 0;
    const auto owned = make(0, clockAt(now));
    RiverCrossingGame& g = *owned;
    // Gives the screen a frame at time 0. If the demo counted from this last frame, the update at
    // 10001 would already be far past 500 ms and would step too early.
    g.update(0);
    // The screen sat idle (no frames) until the press at 10 s: the first step
    // still comes 500 ms after the press, not on the next frame.
    now = 10000;
    g.runAction(Action::Demo);
    ASSERT_TRUE(g.demoRunning());
    ASSERT_TRUE(g.continuous());
    g.update(10001);
    g.update(10499);
    EXPECT_EQ(g.game().boat.size(), 0u);  // nothing before 500 ms
    g.update(10500);
    EXPECT_EQ(g.game().boat.size(), 1u);  // the first recorded step
    std::uint32_t t = 10500;
    // Half a second per frame makes one step due each time. The limit of 200 frames keeps a demo
    // that does not end from hanging the test.
    for (int i = 0; i < 200 && g.demoRunning(); ++i) g.update(t += 500);
    EXPECT_FALSE(g.demoRunning());
    EXPECT_TRUE(g.game().finished);
    EXPECT_EQ(g.game().crossings, 7);
    // The finished position stays on screen until it is confirmed; done() and won() are read after
    // that.
    g.onEvent(ev(input::Confirm));
    EXPECT_TRUE(g.done());
    EXPECT_TRUE(g.won());
}

// A trip with a choice of landing place is played as two demo steps: one opens the choice, the
// next one lands half a second later.
TEST(RiverScreen, DockingStepTakesTwoTicks) {
    std::uint32_t now = 0;
    const auto owned = make(0, clockAt(now));
    RiverCrossingGame& g = *owned;
    // Level 9 (large boat with an island) records moveBoattoDock-type trips.
    while (g.game().level.id != 9) g.runAction(Action::NextLevel);
    g.runAction(Action::Demo);
    // The clock stays at 0, so the demo starts at 0 and the frame times count up from there.
    std::uint32_t t = 0;
    while (g.demoRunning() && !g.game().choosingDestination) g.update(t += 500);
    ASSERT_TRUE(g.game().choosingDestination);
    // The crossing is counted when the boat lands, not when the choice opens, hence before + 1
    // further down.
    const int before = g.game().crossings;
    g.update(t + 499);
    EXPECT_TRUE(g.game().choosingDestination);
    g.update(t + 500);
    EXPECT_FALSE(g.game().choosingDestination);
    EXPECT_EQ(g.game().crossings, before + 1);
}

TEST(RiverScreen, PlayerInputStopsTheDemoWithoutActing) {
    std::uint32_t now = 0;
    const auto owned = make(0, clockAt(now));
    RiverCrossingGame& g = *owned;
    g.runAction(Action::Demo);
    // Plays the first step, so the demo is stopped in the middle and not at the starting position.
    g.update(500);
    const std::string before = river::positionText(g.game());
    // The input is used up by stopping the demo. Boarding somebody as well would change the
    // position text compared below.
    g.playerToggle(Place::NearShore, 0);
    EXPECT_FALSE(g.demoRunning());
    EXPECT_EQ(river::positionText(g.game()), before);
    // debug() gives the message key and not a translated text, so the check holds in any language.
    EXPECT_EQ(g.game().status.debug(), "<ui.river_crossing.toast.demo_stopped>");
}

// Focus stays in a row while roles remain there and moves on when the row is emptied. Indexes
// shift down when a role leaves, which is why index 0 is often used twice running.
TEST(RiverScreen, FocusFollowsTheLastPassenger) {
    const auto ownedG = make(0);
    RiverCrossingGame& g = *ownedG;
    while (g.game().level.id != 3) g.runAction(Action::NextLevel);  // 夫狼羊菜 on the large boat
    g.playerToggle(Place::NearShore, 2);  // 羊
    EXPECT_EQ(g.focusRow(), Row::NearShoreRow);
    g.onEvent(ev(input::Move, 0, -1));
    EXPECT_EQ(g.focusRow(), Row::BoatRow);
    // With the sheep gone the near shore holds 夫狼菜, so the rower is still at index 0. The boat
    // then carries the sheep at 0 and the rower at 1.
    g.playerToggle(Place::NearShore, 0);  // 夫
    g.playerSail();
    ASSERT_EQ(g.game().boatPlace, Place::FarShore);
    g.playerToggle(Place::Boat, 0);  // 羊 lands
    EXPECT_EQ(g.focusRow(), Row::BoatRow);
    // One passenger is left, at index 0, so the focus stands one place past him.
    EXPECT_EQ(g.focusIndex(), 1);
    g.playerToggle(Place::Boat, 0);  // the last passenger lands
    EXPECT_EQ(g.focusRow(), Row::FarShoreRow);
    g.playerToggle(Place::FarShore, 1);  // the rower boards again
    g.playerSail();
    g.playerToggle(Place::NearShore, 0);
    g.playerToggle(Place::NearShore, 0);  // the last near-shore role boards
    EXPECT_EQ(g.focusRow(), Row::BoatRow);
    EXPECT_EQ(g.focusIndex(), 1);
}

TEST(RiverScreen, DefeatPanelWrapsAndRetries) {
    const auto ownedG = make(1);
    RiverCrossingGame& g = *ownedG;
    // The loss is judged as soon as the rower boards, without a sail.
    g.playerToggle(Place::NearShore, 0);  // the rower leaves wolf and sheep
    ASSERT_TRUE(g.game().lost);
    // The panel has three entries. Up counts as a step back, so 0 wraps to 2, and a step right
    // wraps 2 to 0.
    g.onEvent(ev(input::Move, 0, -1));
    EXPECT_EQ(g.losePanelFocus(), 2);
    g.onEvent(ev(input::Move, 1, 0));
    EXPECT_EQ(g.losePanelFocus(), 0);
    g.onEvent(ev(input::Move, -1, 0));
    g.onEvent(ev(input::Move, -1, 0));
    EXPECT_EQ(g.losePanelFocus(), 1);
    // From 1 two steps right lead to 2 and then 0, where Confirm starts the level again with its
    // four roles on the near shore.
    g.onEvent(ev(input::Move, 1, 0));
    g.onEvent(ev(input::Move, 1, 0));
    g.onEvent(ev(input::Confirm));
    EXPECT_FALSE(g.game().lost);
    EXPECT_EQ(g.game().nearShore.size(), 4u);
}

TEST(RiverScreen, DefeatTextJoinsPlaceAndReason) {
    const auto owned = make(1);
    RiverCrossingGame& g = *owned;
    g.playerToggle(Place::NearShore, 0);  // the rower leaves wolf and sheep
    ASSERT_TRUE(g.game().lost);
    // The result is kept as a message and turned into words by showText, so one loss can be read
    // in both languages without being played again.
    const testutil::ScopedLanguage en("en");
    EXPECT_EQ(ui::showText(g.game().resultText), "Failed on the Near shore: Wolf eats Sheep");
    const testutil::ScopedLanguage zh("zh");
    EXPECT_EQ(ui::showText(g.game().resultText), "失败：此岸，狼吃了羊");
}

// A refusal of the levels file names the file once, by its name as every
// data fault does, whether the level's own check or a field's fault refuses.
TEST(RiverScreen, LevelFileRefusalsNameTheFileOnce) {
    const nlohmann::json level{{"id", 1}, {"name", "a"}, {"boatType", "舟"}, {"islandType", "无岛"},
                               {"characters", {"夫", "羊"}}};
    const struct {
        const char* what;
        // A JSON pointer into the two-level document: /0/id is the id of the first level, /1/id
        // that of the second.
        const char* pointer;
        nlohmann::json value;
    } cases[] = {
        {"an id that is no integer", "/0/id", "1"},
        {"an id below 1", "/0/id", 0},
        {"an id beyond the int range", "/0/id", 9223372036854775807LL},
        {"a name too long", "/0/name", std::string(100, 'x')},
        {"a role name too long", "/0/characters/1", "xxxxxxxx"},
        {"an id twice", "/1/id", 1},
    };
    for (const char* language : {"en", "zh"}) {
        const testutil::ScopedLanguage scoped(language);
        for (const auto& c : cases) {
            nlohmann::json doc = {level, level};
            // Without distinct ids each case would already hold a duplicate. This must come before
            // the case's own value is written, or the last case would lose its repeated id 1.
            doc[1]["id"] = 2;
            doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
            std::vector<river::Level> levels;
            river::Text why;
            EXPECT_FALSE(river::parseLevels(doc, "/data/minigame/rivercrossing_levels.json", levels, why)) << c.what;
            const std::string said = ui::showText(why);
            // Counts the hits, searching on from one character past the last one. Zero would leave
            // the file unnamed, and two would mean that both the parser and its caller had added
            // the name.
            std::size_t named = 0;
            for (std::size_t at = said.find("rivercrossing_levels.json"); at != std::string::npos;
                 at = said.find("rivercrossing_levels.json", at + 1))
                ++named;
            EXPECT_EQ(named, 1u) << language << " " << c.what << ": " << said;
            // The path handed in contains this folder, so finding it would mean the whole path was
            // quoted.
            EXPECT_EQ(said.find("minigame/"), std::string::npos) << language << " " << c.what << ": " << said;
        }
    }
}

// A level's text over its length is refused with the level's id as the file
// gives it, as every refusal after the id is read quotes it.
TEST(RiverScreen, ATextTooLongIsRefusedWithTheLevelsId) {
    // The id 7 differs from the level's index 0, so a message that quotes the index would fail.
    const nlohmann::json level{{"id", 7}, {"name", "a"}, {"boatType", "舟"}, {"islandType", "无岛"},
                               {"characters", {"夫", "羊"}}};
    const struct {
        const char* field;
        nlohmann::json value;
    } cases[] = {
        {"name", std::string(100, 'x')},
        {"boatType", "舟舟舟舟舟"},
        {"islandType", "岛岛岛岛岛"},
        {"LevelMessage", std::string(300, 'x')},
        {"islandStayLimit", 101},
    };
    for (const char* language : {"en", "zh"}) {
        const testutil::ScopedLanguage scoped(language);
        for (const auto& c : cases) {
            nlohmann::json doc = nlohmann::json::array({level});
            doc[0][c.field] = c.value;
            std::vector<river::Level> levels;
            river::Text why;
            ASSERT_FALSE(river::parseLevels(doc, "/data/minigame/rivercrossing_levels.json", levels, why)) << c.field;
            const std::string said = ui::showText(why);
            // The Chinese text puts the id in full-width brackets, so the expected piece depends
            // on the language. The field name checked next is the same in both.
            EXPECT_NE(said.find(std::string(language) == "en" ? "(id 7)" : "（id 7）"), std::string::npos)
                << language << " " << c.field << ": " << said;
            EXPECT_NE(said.find(c.field), std::string::npos) << language << " " << c.field << ": " << said;
        }
    }
}

TEST(RiverScreen, DestinationPanelTapsChoose) {
    const auto ownedG = make(0);
    // Position 0 is needed here, since a fixed position does not offer the action that changes
    // level.
    RiverCrossingGame& g = *ownedG;
    while (g.game().level.id != 9) g.runAction(Action::NextLevel);
    // The higher index goes first; taking the rower first would move the sheep down to index 1.
    g.playerToggle(Place::NearShore, 2);  // 羊
    g.playerToggle(Place::NearShore, 0);  // 夫
    g.playerSail();
    ASSERT_TRUE(g.game().choosingDestination);
    ASSERT_EQ(g.game().destinations.size(), 2u);
    const auto lay = g.currentLayout();
    const int px = lay.boat.x + lay.boat.w / 2 - 250;
    input::Event e = ev(input::Tap);
    // The sum is (516 - 372) / 2 + 186 + 5 = 263 pixels right of px, and it must hit the second
    // choice, index 1. These figures follow the panel's placement, so moving the panel means
    // changing them too.
    e.x = px + (516 - 186 * 2) / 2 + 186 + 5;
    e.y = lay.boat.y - 72 + 5;
    g.onEvent(e);
    EXPECT_FALSE(g.game().choosingDestination);
    EXPECT_EQ(g.game().boatPlace, Place::FarShore);
    EXPECT_EQ(g.destinationFocus(), 1);
}

TEST(RiverScreen, DebugStateNamesLevelAndCrossings) {
    const auto ownedG = make(3);
    RiverCrossingGame& g = *ownedG;
    EXPECT_EQ(g.debugState(), ui::trFormat("ui.river_crossing.tpl.title_with_prefix_level_quote_level_step_sep",
                                           std::string("3"), ui::translate(g.game().level.name), std::string("0")));
    // If the text came out empty on both sides, the comparison above would still pass.
    EXPECT_FALSE(g.debugState().empty());
}

TEST(RiverScreen, TokenSlotsCentreRows) {
    // Seven tokens of 44 with a step of 58 leave gaps of 14 and take 7 * 44 + 6 * 14 = 392 pixels.
    // In a width of 1082 that leaves 345 on either side, so the first token starts at 154 + 345 =
    // 499.
    const auto slots = RiverCrossingGame::tokenSlots({154, 522, 1082, 94}, 7, 44);
    ASSERT_EQ(slots.size(), 7u);
    EXPECT_EQ(slots[1].x - slots[0].x, 58);
    EXPECT_EQ(slots[0].y, slots[6].y);
    EXPECT_EQ(slots[0].x - 154, 154 + 1082 - (slots[6].x + 44));
    // A level without an island; on a window 1280 wide its boat is 180 wide and centred, so it
    // starts at 550.
    river::Level boatOnly;
    boatOnly.boatType = "舟";
    boatOnly.islandType = "无岛";
    const auto lay = RiverCrossingGame::computeLayout(1280, 720, boatOnly, Place::NearShore);
    EXPECT_EQ(lay.boat.x, 1280 / 2 - 90);
    EXPECT_EQ(lay.boat.w, 180);
}

}  // namespace

namespace {

TEST(RiverScreen, LevelActionsWrapAndRulesPageTakesInput) {
    const auto ownedG = make(0);
    RiverCrossingGame& g = *ownedG;
    g.runAction(Action::PrevLevel);
    // Stepping back from level 1 wraps to the last level, whose id equals the number of levels.
    EXPECT_EQ(g.game().level.id, static_cast<int>(g.levels().size()));
    g.runAction(Action::NextLevel);
    EXPECT_EQ(g.game().level.id, 1);
    g.update(0);
    g.runAction(Action::Demo);
    // Opening the rules stops a running demo, so it cannot play on behind the page.
    g.runAction(Action::Rules);
    EXPECT_FALSE(g.demoRunning());
    ASSERT_TRUE(g.rulesOpen());
    g.onEvent(ev(input::Move, 1, 0));
    EXPECT_TRUE(g.rulesOpen());
    // The first Back closes the page and the second leaves the screen, which counts as not won.
    g.onEvent(ev(input::Back));
    EXPECT_FALSE(g.rulesOpen());
    EXPECT_FALSE(g.done());
    g.onEvent(ev(input::Back));
    EXPECT_TRUE(g.done());
    EXPECT_FALSE(g.won());
}

}  // namespace
