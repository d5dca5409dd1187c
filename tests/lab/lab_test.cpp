// The minigame lab's catalogue, list, navigation, route rows and bot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_rules.h"
#include "lab/minigame_lab.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/settings.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "support/shipped_rules.h"
#include "support/temp_env.h"

namespace {

using nlohmann::json;

// Small rules with deliberate irregularities: a number and a repeated id in the order, an entry
// that is not an object, an id with no entry, a group naming an unknown game, one without games
// and one without an id. After the number is dropped the catalogue indices are 0 testBoard, 1 peg,
// 2 notBuilt, 3 testBoard again and 4 loner; the tests below count on them.
core::GameRules labRules() {
    core::GameRules rules;
    rules.minigame_rules = json::parse(R"({"games": {
        "order": ["testBoard", 7, "peg", "notBuilt", "testBoard", "loner"],
        "catalog": {"testBoard": {"name": "调试棋盘", "sub": "开发调试用的空白棋盘"}, "peg": {"name": "孔明棋"},
                    "notBuilt": "not an object"},
        "groups": [{"id": "puzzle", "name": "益智解谜", "gameIds": ["peg", "notBuilt", "missing"]},
                   {"id": "debug", "name": "调试", "gameIds": ["testBoard"]},
                   {"id": "empty", "name": "空"},
                   {"name": "no id"}]}})");
    // The keys are written out of order on purpose, and "c" is not an array, so it must not become
    // a row.
    rules.routes = json::parse(R"({"b": [1, 2, 3], "a": [1, 2], "c": "not a route"})");
    rules.route_colors = json::parse(R"({"a": {"name": "太师"}})");
    return rules;
}

// The context keeps a pointer to the caller's rules, so the rules must outlive the lab. The tests
// declare them first for that reason.
ui::MiniGameLab makeLab(const core::GameRules& rules, ui::MiniGameLabOptions opt = {}) {
    ui::MiniGameContext ctx;
    ctx.rules = &rules;
    return ui::MiniGameLab(ctx, opt);
}

TEST(MiniGameLab, CatalogueAndGroups) {
    const core::GameRules rules = labRules();
    ui::MiniGameLab lab = makeLab(rules);
    lab.loadCatalog();
    ASSERT_EQ(lab.catalog.size(), 5u);  // the number is skipped, the repeat kept
    EXPECT_EQ(lab.catalog[0].id, "testBoard");
    EXPECT_EQ(lab.catalog[0].name, "调试棋盘");
    EXPECT_EQ(lab.catalog[0].sub, "开发调试用的空白棋盘");
    EXPECT_TRUE(lab.catalog[0].native);
    EXPECT_EQ(lab.catalog[1].name, "孔明棋");
    EXPECT_EQ(lab.catalog[1].sub, "");
    EXPECT_TRUE(lab.catalog[1].native);  // peg runs its own loop
    // An entry that is not an object is treated like a missing one: the id stands in for the name,
    // as it does for loner.
    EXPECT_EQ(lab.catalog[2].name, "notBuilt");
    EXPECT_FALSE(lab.catalog[2].native);  // not built
    EXPECT_EQ(lab.catalog[4].name, "loner");

    ASSERT_EQ(lab.groups.size(), 3u);  // the one without an id is dropped
    // peg and notBuilt are entries 1 and 2; "missing" is not in the catalogue and is dropped
    // without leaving a gap.
    EXPECT_EQ(lab.groups[0].gameIndices, (std::vector<int>{1, 2}));
    EXPECT_EQ(lab.groups[1].gameIndices, (std::vector<int>{0}));  // the first entry with the id
    EXPECT_TRUE(lab.groups[2].gameIndices.empty());
    // The unknown id "missing" does not get in here either. Ids in this set are kept off the top
    // level of the list.
    EXPECT_EQ(lab.groupedIds, (std::set<std::string>{"testBoard", "peg", "notBuilt"}));
}

TEST(MiniGameLab, VisibleListOrder) {
    const core::GameRules rules = labRules();
    for (bool hook : {false, true}) {
        SCOPED_TRACE(hook);
        ui::MiniGameLabOptions opt;
        if (hook) opt.onRouteChosen = [](const std::string&) {};
        ui::MiniGameLab lab = makeLab(rules, opt);
        lab.loadCatalog();
        // Set by hand because the test builds the list without starting a run. makeLab took a copy
        // of the options, so the hook can still be asked for here.
        lab.routeSimAvailable = static_cast<bool>(opt.onRouteChosen);
        lab.rebuildVisibleList();
        std::vector<std::pair<int, int>> items;
        for (const ui::LabItem& i : lab.visible) items.push_back({i.kind, i.index});
        // Only loner (index 4) belongs to no group. The repeated testBoard at index 3 stays hidden
        // because its id is grouped, even though the group points to index 0. Cells that stand for
        // no catalogue entry carry index -1.
        std::vector<std::pair<int, int>> expected = {{ui::LabGame, 4}, {ui::LabGroupCell, 0}, {ui::LabGroupCell, 1},
                                                     {ui::LabGroupCell, 2}};
        if (hook) expected.push_back({ui::LabRouteSim, -1});
        expected.push_back({ui::LabDonate, -1});
        EXPECT_EQ(items, expected);

        // Inside a group the list holds just that group's games, here entries 1 and 2, without the
        // group, route or donate cells.
        lab.currentGroup = 0;
        lab.rebuildVisibleList();
        ASSERT_EQ(lab.visible.size(), 2u);
        EXPECT_EQ(lab.visible[1].index, 2);
    }
}

TEST(MiniGameLab, MoveThroughTheGridAndTheBackButton) {
    struct Case {
        int from, count, dx, dy, to;
    };
    // 10 cells in rows of 8; index 10 is the back button.
    for (const Case& c : {Case{0, 10, 0, -1, 0}, Case{9, 10, 0, -1, 1}, Case{10, 10, 0, -1, 9}, Case{1, 10, 0, 1, 9},
                          Case{3, 10, 0, 1, 10}, Case{10, 10, 0, 1, 10}, Case{0, 10, -1, 0, 0}, Case{8, 10, -1, 0, 8},
                          Case{9, 10, 1, 0, 10}, Case{7, 10, 1, 0, 7}, Case{10, 10, 1, 0, 10}, Case{10, 10, -1, 0, 10},
                          Case{4, 10, 1, 0, 5}, Case{0, 0, 0, 1, 0}, Case{0, 0, 0, -1, 0}}) {
        // Left and right never change rows: 7 stays when moving right and 8 when moving left. Down
        // from 1 gives 9, but from 3 it would give 11, past the end, so it lands on the back
        // button. From there up returns to the last cell, 9. With no cells, index 0 is already the
        // back button.
        EXPECT_EQ(ui::labMove(c.from, c.count, 8, c.dx, c.dy), c.to)
            << c.from << " of " << c.count << " by " << c.dx << "," << c.dy;
    }
    // The route picker's four columns.
    EXPECT_EQ(ui::labMove(3, 20, 4, 1, 0), 3);
    // Cell 19 is in the last of five rows, so down leaves the grid for the back button at index
    // 20.
    EXPECT_EQ(ui::labMove(19, 20, 4, 0, 1), 20);
}

// Space, Enter, Esc and Start on the back button: inside a group the lab
// goes back to the top level, at the top level it ends. Each press gives its
// click, and Space or Enter clicks once more before acting as Esc.
TEST(MiniGameLab, KeysOnTheBackButton) {
    const core::GameRules rules = labRules();
    // The click count for Confirm and Enter is 2 because the press itself clicks and then acting
    // as Esc clicks again.
    const struct {
        std::int32_t kind;
        int clicks;
    } keys[] = {{input::Confirm, 2}, {input::Enter, 2}, {input::Back, 1}, {input::Start, 1}};
    for (const auto& key : keys) {
        for (const bool inGroup : {true, false}) {
            SCOPED_TRACE(std::to_string(key.kind) + (inGroup ? " in a group" : " at the top"));
            int clicks = 0;
            ui::MiniGameLabOptions opt;
            opt.onClick = [&clicks] { ++clicks; };
            ui::MiniGameLab lab = makeLab(rules, opt);
            lab.loadCatalog();
            lab.currentGroup = inGroup ? 0 : -1;
            lab.rebuildVisibleList();
            // The back button has no entry in the visible list; its index is one past the last
            // cell.
            int selected = static_cast<int>(lab.visible.size());  // the back button
            input::Event ev{};
            ev.kind = key.kind;
            // The return value is true when the list is to end, which happens only at the top
            // level.
            EXPECT_EQ(lab.listEvent(ev, selected), !inGroup);
            EXPECT_EQ(clicks, key.clicks);
            if (inGroup) {
                EXPECT_EQ(lab.currentGroup, -1);
                // The group's list has been replaced by the top level's, so the old index would
                // mean something else and the selection starts over.
                EXPECT_EQ(selected, 0);
            }
        }
    }
}

TEST(MiniGameLab, RoutePickerRowsFollowTheKeyOrder) {
    const core::GameRules rules = labRules();
    const ui::MiniGameLab lab = makeLab(rules);
    // The parsed JSON object iterates in key order, so "a" comes before "b" although it was
    // written second. "b" has no entry among the colours and falls back to its id; the length is
    // the number of elements in the route.
    const std::vector<ui::LabRoute> rows = lab.routes();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, "a");
    EXPECT_EQ(rows[0].name, "太师");
    EXPECT_EQ(rows[0].length, 2);
    EXPECT_EQ(rows[1].id, "b");
    EXPECT_EQ(rows[1].name, "b");
    EXPECT_EQ(rows[1].length, 3);
}

// Every catalogue name fits the name part of its cell whole (the shipped
// layout, in Chinese and English), and a built game's English name is the one
// its own screen shows in its title.
TEST(MiniGameLab, NamesFitTheirCellsAndMatchTheGames) {
    const core::GameRules& rules = testutil::shippedGameRules();
    // The layout has to be loaded before labLayout() is asked for the cell below.
    ui::loadLabLayout(rules.minigame_rules);
    // The first cell stands for the whole grid: the fit uses only the width and height of its name
    // and note parts, not their position.
    const SDL_Rect cell = ui::labCellRect(ui::labLayout(), 1280, 0);
    const SDL_Rect nameRect = ui::labCellNameRect(cell);
    const SDL_Rect noteRect = ui::labCellNoteRect(cell);
    rendertest::TextCanvas tc;
    // Without the font the measurements below would say nothing about the real screen.
    ASSERT_TRUE(tc.fontLoaded);
    const json& catalog = rules.minigame_rules.at("games").at("catalog");
    for (const char* lang : {"zh", "en"}) {
        const testutil::ScopedLanguage language(lang);
        for (const auto& [id, entry] : catalog.items()) {
            if (!entry.is_object() || !entry.contains("name")) continue;
            const std::string name = ui::lookupText(entry.at("name").get<std::string>());
            const ui::FittedText fit = ui::fitTextToRect(tc.text, name, nameRect.w, nameRect.h, ui::kLabNameSize,
                                                         ui::kLabNameMinSize);
            // The bytes are the UTF-8 form of the ellipsis character. A last line ending in it
            // means that the name was cut because it did not fit even at the smallest size.
            EXPECT_FALSE(fit.lines.back().ends_with("\xE2\x80\xA6")) << lang << " " << id << ": " << name;
            if (!entry.contains("sub")) continue;
            const std::string note = ui::lookupText(entry.at("sub").get<std::string>());
            const ui::FittedText noteFit =
                ui::fitTextToRect(tc.text, note, noteRect.w, noteRect.h, ui::kLabNoteSize, ui::kLabNoteMinSize);
            EXPECT_FALSE(noteFit.lines.back().ends_with("\xE2\x80\xA6")) << lang << " " << id << ": " << note;
        }
    }
    // Both sides of the comparison below are looked up in this language, so it must stay in force
    // until the test ends.
    const testutil::ScopedLanguage english("en");
    const struct {
        const char* id;
        const char* title;  // what the game's screen shows in its title bar and rules page
    } games[] = {
        {"douDiZhu", "ui.doudizhu.title"}, {"qiWang523", "ui.qiwang523.title"}, {"qiWuZhang", "ui.qiwuzhang.title"},
        {"bieQi", "ui.bieqi.title"},       {"tractor", "ui.tractor.label.tractor"}, {"shengji", "ui.tractor.label.upgrade"},
        {"fiveTenK", "510K"},
    };
    for (const auto& g : games) {
        ASSERT_TRUE(catalog.contains(g.id)) << g.id;
        EXPECT_EQ(ui::lookupText(catalog.at(g.id).at("name").get<std::string>()), ui::lookupText(g.title)) << g.id;
    }
}

TEST(LabBot, ScriptGrammar) {
    struct Case {
        const char* step;
        bool ok;
        int kind, x, y, dx, dy;
    };
    // One character after the letters is skipped whatever it is, so "tx-5,7" is a tap at -5,7,
    // while "ds5,5" loses its first digit and is refused. Steps without numbers must match whole.
    // Coordinates cover the full int range and one past it is refused; the lowest value is written
    // as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {"t:100,200", true, input::Tap, 100, 200, 0, 0},
        {"tx-5,7", true, input::Tap, -5, 7, 0, 0},
        {"f:1,-1", true, input::Move, 0, 0, 1, -1},
        {"ds:3,4", true, input::DragStart, 3, 4, 0, 0},
        {"dm:5,6", true, input::DragMove, 5, 6, 0, 0},
        {"de:7,8", true, input::DragEnd, 7, 8, 0, 0},
        {"d:5,5", true, input::DragStart, 5, 5, 0, 0},
        {"c", true, input::Confirm, 0, 0, 0, 0},
        {"x", true, input::Back, 0, 0, 0, 0},
        {"p", true, input::Enter, 0, 0, 0, 0},
        {"t:abc", false, 0, 0, 0, 0, 0},
        {"t:1", false, 0, 0, 0, 0, 0},
        {"t", false, 0, 0, 0, 0, 0},
        {"ds5,5", false, 0, 0, 0, 0, 0},
        {"cc", false, 0, 0, 0, 0, 0},
        {"q", false, 0, 0, 0, 0, 0},
        {"t:99999999999,1", false, 0, 0, 0, 0, 0},
        {"t:2147483647,-2147483648", true, input::Tap, 2147483647, -2147483647 - 1, 0, 0},
        {"t:1,2147483648", false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        input::Event ev;
        // A kind outside the real ones, so a refused step that still wrote to the event would be
        // noticed.
        ev.kind = 99;
        EXPECT_EQ(ui::parseBotStep(c.step, ev), c.ok);
        if (!c.ok) {
            EXPECT_EQ(ev.kind, 99);  // untouched
            continue;
        }
        EXPECT_EQ(ev.kind, c.kind);
        EXPECT_EQ(ev.x, c.x);
        EXPECT_EQ(ev.y, c.y);
        EXPECT_EQ(ev.dx, c.dx);
        EXPECT_EQ(ev.dy, c.dy);
    }
    // Empty pieces between, before or after semicolons give no step, so they do not use up an
    // event.
    EXPECT_EQ(ui::splitBotScript("t:1,2;;c;"), (std::vector<std::string>{"t:1,2", "c"}));
    EXPECT_TRUE(ui::splitBotScript(";;").empty());
    EXPECT_TRUE(ui::splitBotScript("").empty());
}

// The script's progress is kept outside the lab object, so it is reset before each run and again
// after each test; otherwise steps would carry over into the next one.
class LabBotTest : public ::testing::Test {
protected:
    void TearDown() override { ui::resetBotScript(); }
    // Runs a lab's bot until waitEvent reports the end and returns the events it made. A null
    // script unsets the variable, leaving the random events alone. The variable stays set until
    // the function returns, so it covers the whole loop.
    std::vector<input::Event> drive(const char* script, std::uint32_t seed, int count, int* produced = nullptr) {
        ui::resetBotScript();
        testutil::ScopedEnv env("OV_BOT_SCRIPT", script ? std::optional<std::string>(script) : std::nullopt);
        ui::MiniGameLabOptions opt;
        opt.botEvents = count;
        opt.seed = seed;
        ui::MiniGameLab lab = makeLab(rules, opt);
        lab.beginRun();
        std::vector<input::Event> out;
        input::Event ev;
        while (lab.waitEvent(ev)) out.push_back(ev);
        if (produced) *produced = lab.botEventCount;
        return out;
    }
    core::GameRules rules = labRules();
};

TEST_F(LabBotTest, ScriptStepsFirstThenRandomEventsUpToTheLimit) {
    int produced = 0;
    const std::vector<input::Event> events = drive("t:100,200;c", 42, 3, &produced);
    // Two scripted steps against a limit of three leave one random event at the end.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, input::Tap);
    EXPECT_EQ(events[0].x, 100);
    EXPECT_EQ(events[0].y, 200);
    EXPECT_EQ(events[1].kind, input::Confirm);
    EXPECT_EQ(produced, 3);
    // A bad step gives a random event in its place; the next step stays in line.
    const std::vector<input::Event> mixed = drive("t:abc;x", 42, 2);
    ASSERT_EQ(mixed.size(), 2u);
    // The random bot makes no Back events, so this one can only come from the script's second
    // step. The bad first step has used up its own turn and not shifted the next.
    EXPECT_EQ(mixed[1].kind, input::Back);
}

TEST_F(LabBotTest, SameSeedAndScriptGiveTheSameEvents) {
    // The script gives one step, so the other 199 events come from the seed. That is what lets the
    // run with seed 8 differ from the two with seed 7.
    const auto a = drive("f:1,0;;", 7, 200);
    const auto b = drive("f:1,0;;", 7, 200);
    const auto c = drive("f:1,0;;", 8, 200);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(a[0].kind, input::Move);
    // Every kind the bot makes: taps, Confirm, moves and Enter.
    std::set<int> kinds;
    for (const auto& e : a) kinds.insert(e.kind);
    EXPECT_EQ(kinds, (std::set<int>{input::Tap, input::Confirm, input::Enter, input::Move}));
}

TEST_F(LabBotTest, RandomTapsStayOffTheExitButton) {
    const std::vector<input::Event> events = drive(nullptr, 3, 3000);
    int taps = 0;
    for (const input::Event& e : events) {
        if (e.kind != input::Tap) continue;
        ++taps;
        EXPECT_FALSE(ui::onExitButton(1280, e.x, e.y)) << e.x << "," << e.y;
        EXPECT_GE(e.x, 0);
        EXPECT_LT(e.x, 1280);
        EXPECT_LT(e.y, 720);
    }
    // A lower bound on the taps keeps the loop above from passing because it had little to look
    // at: nearly half of the 3000 events must be taps.
    EXPECT_GT(taps, 1400);
    // Set after the first run and in force to the end of the test, so only the run below sees it.
    // More than 850 of its 1000 events must be taps, which leaves room for some of another kind.
    testutil::ScopedEnv tapsOnly("OV_BOT_TAPS_ONLY", std::string(""));
    int onlyTaps = 0;
    for (const input::Event& e : drive(nullptr, 3, 1000)) onlyTaps += e.kind == input::Tap ? 1 : 0;
    EXPECT_GT(onlyTaps, 850);
}

}  // namespace
