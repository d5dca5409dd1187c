// Peg solitaire: the board rules over the shipped and hand-made rule
// documents, the level evaluation, and the game loop's geometry and results.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "data/game_rules.h"
#include "minigame/peg_board.h"
#include "minigame/peg_game.h"
#include "services/i18n.h"
#include "support/render_fixture.h"

namespace {

using nlohmann::json;

// The tiers run from strictest to loosest, and the first that fits is expected to win. T3 has no
// description, and the last tier's null maxPegs makes it the catch-all; LevelTiers depends on both
// details.
json standardRules() {
    return json::parse(R"({"peg": {
        "boardSize": 7, "validPosition": {"rowSpan": [2, 4], "colSpan": [2, 4]}, "centerHole": [3, 3],
        "jump": {"distance": 2, "directions": [[-2, 0], [2, 0], [0, -2], [0, 2]]},
        "levels": [
          {"maxPegs": 1, "requireCenter": true, "level": 5, "title": "T5", "description": "D5"},
          {"maxPegs": 1, "level": 4, "title": "T4", "description": "D4"},
          {"maxPegs": 3, "level": 3, "title": "T3"},
          {"maxPegs": null, "level": 0, "title": "T0", "description": "D0"}],
        "view": {}}})");
}

// Lists the 33 cells of the cross row by row, centre included. The order matters to
// PegCountComesFromTheCells, which removes the centre by index: 3 + 3 + 7 cells come before row 3,
// so (3, 3) has index 16.
json crossLayout() {
    json layout = json::array();
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if ((r >= 2 && r <= 4) || (c >= 2 && c <= 4)) layout.push_back({r, c});
    return layout;
}

// Owns the three documents a board is set up from, so that a test can alter one before use. view()
// hands out pointers to these members, so the Docs must outlive each use of the view.
struct Docs {
    json rules = standardRules();
    json layout = crossLayout();
    json colors = json::object();
    core::MiniGameRules view() const {
        core::MiniGameRules m;
        m.minigame_rules = &rules;
        m.peg_layout = &layout;
        m.peg_colors = &colors;
        return m;
    }
};

// Failure is recorded with EXPECT, not ASSERT, because the function has to return a board; a test
// goes on after a failed set-up. When the argument is a temporary, the documents are gone by the
// time the board is used.
peg::PegBoard setUp(const Docs& d) {
    peg::PegBoard b;
    std::string error;
    EXPECT_TRUE(peg::pegInitBoard(b, d.view(), &error)) << error;
    return b;
}

// Counterpart of setUp for broken documents: the set-up has to fail, and its message is returned
// for an exact comparison.
std::string setUpError(const Docs& d) {
    peg::PegBoard b;
    std::string error;
    EXPECT_FALSE(peg::pegInitBoard(b, d.view(), &error));
    return error;
}

TEST(PegBoard, StandardStartHasFourJumpsAllIntoTheCentre) {
    const peg::PegBoard b = setUp(Docs{});
    EXPECT_EQ(b.pegCount, 32);
    EXPECT_FALSE(peg::pegIsPeg(b, 3, 3));
    // All 49 cells are asked, corners and the empty centre included, so those must offer no
    // targets. Scanning by row and then column fixes the order in which the expected jumps are
    // listed.
    std::vector<std::pair<peg::Cell, peg::Cell>> jumps;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            for (const peg::Cell& t : peg::pegLegalTargets(b, r, c)) jumps.push_back({{r, c}, t});
    const std::vector<std::pair<peg::Cell, peg::Cell>> expected = {
        {{1, 3}, {3, 3}}, {{3, 1}, {3, 3}}, {{3, 5}, {3, 3}}, {{5, 3}, {3, 3}}};
    EXPECT_EQ(jumps, expected);
    EXPECT_TRUE(peg::pegHasAnyMove(b));
    // A cell is valid when its row or its column lies in 2 to 4 and it is on the board: (0, 0)
    // fails both spans, (0, 2) passes by column, and (7, 3) has a good column but lies off the
    // board.
    EXPECT_FALSE(peg::pegIsValidCell(b, 0, 0));
    EXPECT_TRUE(peg::pegIsValidCell(b, 0, 2));
    EXPECT_FALSE(peg::pegIsValidCell(b, 7, 3));
}

TEST(PegBoard, AFullSolutionEndsInTheCentreAtTheTopLevel) {
    Docs d;
    peg::PegBoard b = setUp(d);
    // Each entry is from row, from column, to row, to column. The jumps build on one another, so
    // changing or reordering one can make later ones illegal.
    const int moves[31][4] = {{1, 3, 3, 3}, {2, 1, 2, 3}, {0, 2, 2, 2}, {0, 4, 0, 2}, {2, 3, 2, 1}, {2, 0, 2, 2},
                              {2, 4, 0, 4}, {2, 6, 2, 4}, {3, 2, 1, 2}, {0, 2, 2, 2}, {3, 0, 3, 2}, {3, 2, 1, 2},
                              {3, 4, 1, 4}, {0, 4, 2, 4}, {3, 6, 3, 4}, {3, 4, 1, 4}, {5, 2, 3, 2}, {4, 0, 4, 2},
                              {4, 2, 2, 2}, {1, 2, 3, 2}, {3, 2, 3, 4}, {4, 4, 2, 4}, {1, 4, 3, 4}, {4, 6, 4, 4},
                              {4, 3, 4, 5}, {6, 4, 4, 4}, {3, 4, 5, 4}, {6, 2, 6, 4}, {6, 4, 4, 4}, {4, 5, 4, 3},
                              {5, 3, 3, 3}};
    for (int i = 0; i < 31; ++i) {
        std::string error;
        // ASSERT stops at the first refused jump, since the rest would only fail as a consequence.
        ASSERT_TRUE(peg::pegApplyMove(b, moves[i][0], moves[i][1], moves[i][2], moves[i][3], &error))
            << i << " " << error;
        // Each jump removes one peg from the 32: 31 are left after the first (i = 0) and 1 after
        // the last (i = 30).
        EXPECT_EQ(b.pegCount, 31 - i);
    }
    EXPECT_FALSE(peg::pegHasAnyMove(b));
    const peg::PegLevelResult level = peg::pegEvaluateLevel(b);
    EXPECT_TRUE(level.centerFinish);
    EXPECT_EQ(level.level, 5);
    EXPECT_EQ(level.title, "T5");
    EXPECT_EQ(level.description, "D5");
}

TEST(PegBoard, IllegalJumpsAreRefusedNamingBothCells) {
    peg::PegBoard b = setUp(Docs{});
    // Compared with the board after the three refusals, to show that a refused jump changes no
    // cell.
    const peg::PegBoard before = b;
    std::string error;
    EXPECT_FALSE(peg::pegApplyMove(b, 3, 1, 1, 1, &error));  // out of the cross, and not a jump
    EXPECT_EQ(error, "pegApplyMove: 非法走法 (3,1)\xE2\x86\x92(1,1)");
    EXPECT_FALSE(peg::pegApplyMove(b, 0, 2, 2, 2, &error));  // onto a peg
    EXPECT_EQ(error, "pegApplyMove: 非法走法 (0,2)\xE2\x86\x92(2,2)");
    // The error pointer is optional: a refusal with null must simply return false.
    EXPECT_FALSE(peg::pegApplyMove(b, 3, 3, 1, 3, nullptr));  // from the empty centre
    EXPECT_EQ(b.cells, before.cells);
    EXPECT_EQ(b.pegCount, 32);
}

TEST(PegBoard, BadSetUpsAreRefused) {
    struct Case {
        const char* name;
        // Breaks one thing in documents that are otherwise valid, so the expected message can only
        // come from that change.
        std::function<void(Docs&)> change;
        std::string error;
    };
    // The coordinate cases sit right at the edges: on a board of 7 the last index is 6, so 7 is
    // the first one too large and -1 the first too small.
    const std::vector<Case> cases = {
        {"no layout", [](Docs& d) { d.layout = json(); }, "minigame: rules/layout 缺失"},
        {"no peg section", [](Docs& d) { d.rules.erase("peg"); }, "minigame_rules: missing 'peg'"},
        {"board size", [](Docs& d) { d.rules["peg"]["boardSize"] = 0; }, "minigame_rules: peg.boardSize must be > 0"},
        {"spans", [](Docs& d) { d.rules["peg"]["validPosition"].erase("colSpan"); },
         "minigame_rules: peg.validPosition.rowSpan/colSpan missing"},
        {"centre shape", [](Docs& d) { d.rules["peg"]["centerHole"] = {3}; },
         "minigame_rules: peg.centerHole must be [row,col]"},
        {"centre off the board", [](Docs& d) { d.rules["peg"]["centerHole"] = {3, 7}; },
         "minigame_rules: peg.centerHole 越界"},
        {"negative centre", [](Docs& d) { d.rules["peg"]["centerHole"] = {-1, 3}; },
         "minigame_rules: peg.centerHole 越界"},
        {"directions", [](Docs& d) { d.rules["peg"]["jump"].erase("directions"); },
         "minigame_rules: peg.jump.directions missing"},
        {"direction entry", [](Docs& d) { d.rules["peg"]["jump"]["directions"] = {{2, 0, 1}}; },
         "minigame_rules: peg.jump.directions entry must be [dr,dc]"},
        {"no directions", [](Docs& d) { d.rules["peg"]["jump"]["directions"] = json::array(); },
         "minigame_rules: peg.jump.directions must be non-empty"},
        {"levels", [](Docs& d) { d.rules["peg"]["levels"] = json::array(); }, "minigame_rules: peg.levels missing"},
        {"layout type", [](Docs& d) { d.layout = json::object({{"a", 1}}); },
         "minigame_rules: peg_layout 必须是数组"},
        {"layout entry", [](Docs& d) { d.layout.push_back("x"); }, "minigame_rules: peg_layout 里出现了非 [row,col] 项"},
        {"empty layout", [](Docs& d) { d.layout = json::array(); }, "minigame_rules: peg_layout 为空"},
        {"layout negative", [](Docs& d) { d.layout.push_back({-1, 3}); }, "minigame_rules: peg_layout 越界"},
        {"layout too large", [](Docs& d) { d.layout.push_back({3, 7}); }, "minigame_rules: peg_layout 越界"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh documents for each case, so that no earlier damage carries over.
        Docs d;
        c.change(d);
        EXPECT_EQ(setUpError(d), c.error);
    }
}

TEST(PegBoard, PegCountComesFromTheCells) {
    Docs repeated;
    // The layout now has 34 entries for 33 distinct cells. Counting entries would give one peg too
    // many; counting filled cells still gives 32.
    repeated.layout.push_back({0, 2});  // listed twice
    EXPECT_EQ(setUp(repeated).pegCount, 32);
    Docs noCentre;
    // The centre is left empty at the start whether or not the layout lists it, so both layouts
    // begin with 32 pegs.
    noCentre.layout.erase(16);  // (3, 3) is the 17th cross cell
    ASSERT_EQ(noCentre.layout.size(), 32u);
    EXPECT_EQ(setUp(noCentre).pegCount, 32);
    Docs outside;
    outside.layout.push_back({0, 0});  // on the board, off the cross: accepted
    EXPECT_EQ(setUp(outside).pegCount, 33);
}

TEST(PegBoard, LevelTiers) {
    Docs d;
    peg::PegBoard b = setUp(d);
    // Puts exactly the given pegs on the shared board and evaluates it. Cells are written directly
    // instead of through pegApplyMove, so pegCount has to be recomputed before the evaluation.
    auto leave = [&b](std::vector<peg::Cell> pegs) {
        for (auto& row : b.cells) std::fill(row.begin(), row.end(), 0);
        for (const auto& p : pegs) b.cells[static_cast<size_t>(p.first)][static_cast<size_t>(p.second)] = 1;
        b.pegCount = peg::pegCountPegs(b);
        return peg::pegEvaluateLevel(b);
    };
    EXPECT_EQ(leave({{3, 3}}).level, 5);
    // One peg meets maxPegs 1 of the first tier but not its requireCenter, so the second tier with
    // the same maximum applies.
    const peg::PegLevelResult elsewhere = leave({{2, 3}});
    EXPECT_EQ(elsewhere.level, 4);  // the centre tier is skipped
    EXPECT_FALSE(elsewhere.centerFinish);
    const peg::PegLevelResult three = leave({{2, 3}, {4, 4}, {0, 2}});
    EXPECT_EQ(three.level, 3);
    // T3 has no description in the rules; the result carries an empty text instead of failing.
    EXPECT_EQ(three.description, "");
    // Four pegs exceed the largest numeric maximum, 3, so only the tier with a null maximum is
    // left.
    EXPECT_EQ(leave({{2, 3}, {4, 4}, {0, 2}, {6, 2}}).level, 0);

    // No entry here can match two pegs: the first allows one, the second has no maxPegs at all,
    // which is not taken as null, and the third is not an object.
    d.rules["peg"]["levels"] = json::parse(R"([{"maxPegs": 1, "level": 4}, {"level": 9}, "odd"])");
    // The evaluation reads the board's own levels, so replacing them here is enough and the board
    // needs no new set-up.
    b.levels = d.rules["peg"]["levels"];
    const peg::PegLevelResult none = leave({{2, 3}, {4, 4}});
    // With no matching tier, the result falls back to level 0 with a placeholder title and an
    // explanation, and still reports the pegs left.
    EXPECT_EQ(none.level, 0);
    EXPECT_EQ(none.title, "?");
    EXPECT_EQ(none.description, "minigame_rules: peg.levels 缺少兜底档位");
    EXPECT_EQ(none.pegsLeft, 2);
}

TEST(PegBoard, ShippedRulesSetUpTheStandardBoard) {
    core::GameRules rules;
    std::string error;
    ASSERT_TRUE(core::loadGameRules(core::findDataDir(), rules, error)) << error;
    peg::PegBoard b;
    ASSERT_TRUE(peg::pegInitBoard(b, core::MiniGameRules::fromRules(rules), &error)) << error;
    EXPECT_EQ(b.pegCount, 32);
    EXPECT_EQ(b.boardSize, 7);
    // A full board of 32 pegs must land in the shipped catch-all tier, so this also checks that
    // the data has one.
    EXPECT_EQ(peg::pegEvaluateLevel(b).level, 0);
}

TEST(PegGame, GeometryOn1280x720) {
    // An empty view document makes the geometry use its built-in defaults.
    const ui::PegGeometry g = ui::pegGeometry(json::object(), 7, 1280, 720);
    // span = min(int(1280 x 0.62), 720 - 200) = 520; cell = 520 x 0.95 / 7.
    EXPECT_DOUBLE_EQ(g.cell, 520 * 0.95 / 7);
    // Written with the same steps as the cell size rather than as 494, because a rounding error
    // just below a whole number would be truncated to one pixel less.
    EXPECT_EQ(g.boardPx, static_cast<int>(520 * 0.95 / 7 * 7));
    EXPECT_EQ(g.originX, (1280 - g.boardPx) / 2);
    EXPECT_EQ(g.originY, (720 - g.boardPx) / 2 + 20);
    EXPECT_EQ(g.pegRadius, 28);
    // Cell coordinates are centres: column 3 lies 3.5 cells from the board's left edge.
    EXPECT_EQ(g.cellX(3), static_cast<int>(3.5 * g.cell) + g.originX);
    const SDL_Rect quit = ui::pegQuitButton(json::object(), 1280);
    // 1076 + 180 = 1256, which leaves a margin of 24 pixels to the right edge of a 1280 canvas.
    EXPECT_EQ(quit.x, 1076);
    EXPECT_EQ(quit.w, 180);
    // Overrides are read field by field: the usable x is taken although the w beside it is not a
    // number.
    const json view = json::parse(R"({"stage": {"buttons": {"rules": {"x": 10, "w": "wide"}}}})");
    const SDL_Rect rules = ui::pegRulesButton(view);
    EXPECT_EQ(rules.x, 10);
    EXPECT_EQ(rules.w, 176);  // not a number: the default
}

// Runs the real game loop on a scripted queue of events and records the sounds it asks for, so
// tests can check both the result and what happened on the way.
class PegGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tc.fontLoaded);
        // This flag is global and outlives a test, so a value left by an earlier one must not
        // reach the loop.
        input::quitRequested = false;
        // Two pegs left of the centre: one jump ends the game in the centre.
        docs.layout = json::parse("[[3, 1], [3, 2], [3, 3]]");
    }
    // The queue is taken by value, so the loop empties a copy. Once it is empty the source returns
    // false, which ends the game as a quit; a script that doesn't finish the game itself therefore
    // still terminates.
    ui::PegResult play(std::deque<input::Event> events, int target = 5) {
        const ui::PegGeometry g = ui::pegGeometry(json::object(), 7, 1280, 720);
        (void)g;
        return ui::runPegGame(
            tc.renderer(), &tc.text, docs.view(), target,
            [&events](input::Event& ev) {
                if (events.empty()) return false;
                ev = events.front();
                events.pop_front();
                return true;
            },
            1280, 720, [this](const std::string& s) { sounds.push_back(s); });
    }
    // Uses the same view, board size and canvas as play(), which is what makes the tap land on the
    // intended cell. Columns give x and rows give y.
    input::Event tapCell(int row, int col) const {
        const ui::PegGeometry g = ui::pegGeometry(json::object(), 7, 1280, 720);
        input::Event e;
        e.kind = input::Tap;
        e.x = g.cellX(col);
        e.y = g.cellY(row);
        return e;
    }
    static input::Event key(int kind) {
        input::Event e;
        e.kind = kind;
        return e;
    }
    rendertest::TextCanvas tc;
    Docs docs;
    // Grows across calls of play() within one test; clear it before checking a second run.
    std::vector<std::string> sounds;
};

TEST_F(PegGameTest, JumpingToTheCentreAndClosingThePanelWins) {
    // The first tap picks the peg at (3, 1), the second jumps it over (3, 2) into the centre, and
    // Confirm closes the final panel. One peg in the centre is level 5, which meets the default
    // target of 5.
    const ui::PegResult r = play({tapCell(3, 1), tapCell(3, 3), key(input::Confirm)});
    EXPECT_TRUE(r.played);
    EXPECT_FALSE(r.quit);
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.level, 5);
    EXPECT_EQ(r.pegsLeft, 1);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(sounds, (std::vector<std::string>{"softClick", "stoneCapture", "winSoft"}));
}

TEST_F(PegGameTest, MissingTheTargetLosesAndQuittingKeepsThePosition) {
    // Tapping another peg moves the pick: the jump to the centre is only possible from (3, 1), not
    // from (3, 2), which was tapped first. The level reached is 5, so a target of 6 makes the same
    // ending a loss.
    ui::PegResult r = play({tapCell(3, 2), key(input::Move), tapCell(3, 1), tapCell(3, 3), key(input::Back)}, 6);
    EXPECT_TRUE(r.played);
    EXPECT_FALSE(r.won);
    EXPECT_FALSE(r.quit);
    EXPECT_EQ(r.level, 5);
    EXPECT_EQ(sounds.back(), "loseSoft");

    sounds.clear();
    input::Event quitTap;
    quitTap.kind = input::Tap;
    quitTap.x = 1076 + 180;  // the button's right edge counts
    quitTap.y = 24;
    r = play({tapCell(3, 1), quitTap});
    EXPECT_TRUE(r.quit);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.pegsLeft, 2);

    // Back with a peg selected only clears the selection; again, it leaves.
    r = play({tapCell(3, 1), key(input::Back), key(input::Back)});
    EXPECT_TRUE(r.quit);
    // The event source failing leaves too.
    r = play({});
    EXPECT_TRUE(r.quit);
    // A game that was set up counts as played even when it ends before the first event.
    EXPECT_TRUE(r.played);
}

TEST_F(PegGameTest, TheTapThatClosesTheRulesIsConsumed) {
    input::Event rulesTap;
    rulesTap.kind = input::Tap;
    // This point must lie inside the default rules button; if the button moves, the tap opens no
    // page and the rest of the script means something else.
    rulesTap.x = 900;
    rulesTap.y = 30;
    // The last Back only closes the page, so the quit comes from the queue running out afterwards.
    const ui::PegResult r = play({rulesTap, tapCell(3, 1), tapCell(3, 3), key(input::Help), key(input::Back)});
    // The first board tap only closed the page; the second selected nothing to
    // jump with, Help opened the page again and Back closed it: no jump made.
    EXPECT_TRUE(r.quit);
    EXPECT_EQ(r.pegsLeft, 2);
}

// Each key the footers name, pressed where it is named: on the board, on the
// rules page and on the final panel. The cursor starts on the empty centre,
// with the two pegs to its left.
TEST_F(PegGameTest, EachNamedKeyDoesWhatItsFooterSays) {
    const auto move = [](int dx, int dy) {
        input::Event e = key(input::Move);
        e.dx = dx;
        e.dy = dy;
        return e;
    };
    const input::Event left = move(-1, 0), right = move(1, 0);
    struct Case {
        const char* what;
        std::deque<input::Event> events;
        std::vector<std::string> sounds;
        // An exhausted queue also counts as a quit, so quit is true wherever the script leaves the
        // game or its final panel open.
        bool quit, won;
        int pegsLeft;
    };
    const std::vector<std::string> pick = {"softClick"}, pickTwice = {"softClick", "softClick"};
    const std::vector<std::string> jump = {"softClick", "stoneCapture", "winSoft"};
    // Two Moves to the left bring the cursor from (3, 3) to the peg at (3, 1). Several scripts end
    // in a probe: after Back has left the game, Confirm on a peg would click if the loop were
    // still running, so an empty sound list proves it stopped. In the Enter case the winning sound
    // has played, but the panel is never closed, so the run ends as quit and not won.
    std::vector<Case> cases = {
        {"Move walks the cursor and Confirm picks the peg under it", {left, left, key(input::Confirm)}, pick, true,
         false, 2},
        {"Move with a peg picked jumps that way; Confirm closes the final panel",
         {left, left, key(input::Confirm), right, key(input::Confirm)}, jump, false, true, 1},
        {"Back drops the pick (the next Move walks)", {left, left, key(input::Confirm), key(input::Back), right,
         key(input::Confirm)}, pickTwice, true, false, 2},
        {"Back with nothing picked leaves", {key(input::Back), left, key(input::Confirm)}, {}, true, false, 2},
        {"Help opens the rules page (Confirm then closes it)", {left, key(input::Help), key(input::Confirm),
         key(input::Back)}, {}, true, false, 2},
        {"Tab opens the rules page too", {left, key(input::Tab), key(input::Confirm), key(input::Back)}, {}, true,
         false, 2},
        {"Back closes the final panel", {left, left, key(input::Confirm), right, key(input::Back)}, jump, false,
         true, 1},
        {"Enter does nothing on the final panel", {left, left, key(input::Confirm), right, key(input::Enter)}, jump,
         true, false, 1},
    };
    // On the rules page each of these closes it: the board then takes keys.
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Help, input::Start})
        cases.push_back({"a key closes the rules page", {key(input::Help), key(kind), left, key(input::Confirm)}, pick,
                         true, false, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so sounds from the previous case have to go first.
        sounds.clear();
        const ui::PegResult r = play(c.events);
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(r.quit, c.quit);
        EXPECT_EQ(r.won, c.won);
        EXPECT_EQ(r.pegsLeft, c.pegsLeft);
    }
}

TEST_F(PegGameTest, SetUpFailuresAreReported) {
    // With no renderer the loop never starts: the error is set and played stays false. The missing
    // sound callback must not matter either.
    const ui::PegResult none =
        ui::runPegGame(nullptr, &tc.text, docs.view(), 3, [](input::Event&) { return false; }, 1280, 720, nullptr);
    EXPECT_EQ(none.error, ui::tr("ui.peg.error.no_renderer_source"));
    EXPECT_FALSE(none.played);
    // The board's own set-up message has to reach the caller unchanged, the same text
    // BadSetUpsAreRefused expects.
    docs.rules["peg"]["centerHole"] = {9, 9};
    const ui::PegResult bad = play({});
    EXPECT_FALSE(bad.played);
    EXPECT_EQ(bad.error, "minigame_rules: peg.centerHole 越界");
}

}  // namespace
