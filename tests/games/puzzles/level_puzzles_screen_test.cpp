/*
 * Drives the Sokoban, laser maze and tangram screens with input events and checks the board, the
 * sounds and some of the drawn output. Sounds gives each game its context and records what it
 * plays, so a refused action shows up as "illegal" in the list. Stored solutions, or the slots of
 * a tangram, are stepped through or put straight onto the board to bring a game to its solved
 * state. Places on the canvas depend on the layout, which has to run before taps and drags on a
 * board are worked out.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/drawn_text_sink.h"
#include "data/paths.h"
#include "games/puzzles/lasermaze/lasermaze_screen.h"
#include "games/puzzles/level_solutions.h"
#include "games/puzzles/puzzle_fit.h"
#include "games/puzzles/sokoban/sokoban_screen.h"
#include "games/puzzles/tangram/tangram_screen.h"
#include "services/i18n.h"
#include "support/canvas_context.h"
#include "support/render_fixture.h"

namespace level_puzzles_screen_test {

// The callback given to the context holds a pointer to this object, so it must outlive the game
// and stay where it is. The tests declare it before the game, which makes it the later one to be
// destroyed.
struct Sounds {
    std::vector<std::string> played;
    ui::MiniGameContext context(int pos, bool campaign = false) {
        ui::MiniGameContext ctx;
        ctx.pos = pos;
        ctx.seed = 11;
        ctx.campaign = campaign;
        ctx.playSound = [this](const std::string& s) { played.push_back(s); };
        return testutil::onSharedCanvas(ctx);
    }
    std::string last() const { return played.empty() ? "" : played.back(); }
    int count(const std::string& s) const {
        return static_cast<int>(std::count(played.begin(), played.end(), s));
    }
};

input::Event ev(int kind, int x = 0, int y = 0, int dx = 0, int dy = 0) {
    input::Event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.dx = dx;
    e.dy = dy;
    return e;
}

// With a file that cannot be opened there is nothing to read, so parse throws and the test ends
// there.
nlohmann::json dataFile(const char* name) {
    std::ifstream in(core::joinPath(core::findDataDir(), std::string("minigame/") + name));
    return nlohmann::json::parse(in);
}

// --- Sokoban ----------------------------------------------------------------

void solve(ui::SokobanGame& g) {
    // The solution belongs to the level in play and works from its starting position, so a game
    // that has already been moved must be restarted first.
    const auto doc = dataFile("sokoban_levels.json");
    const std::string text =
        doc["difficulties"][g.difficultyIndex()]["levels"][g.levelIndex()]["solution"].get<std::string>();
    for (char ch : text) {
        int dr = 0, dc = 0;
        // The map may be shown turned by quarter turns, while the letters are stored for the
        // unturned one, so each letter is turned before it becomes a step. A failed ASSERT leaves
        // just this helper, so callers check over() themselves.
        ASSERT_TRUE(sokoban::letterStep(sokoban::turnLetter(ch, g.state().quarterTurns), dr, dc));
        g.step(dr, dc);
    }
}

TEST(SokobanScreen, LevelChoiceOutsideAndInsideTheCampaign) {
    Sounds s;
    ui::SokobanGame free(s.context(3));
    ASSERT_TRUE(free.init(nullptr));
    // Outside the campaign position 3 gives indexes 1 and 2, the second difficulty and its third
    // level.
    EXPECT_EQ(free.difficultyIndex(), 1);
    EXPECT_EQ(free.levelIndex(), 2);
    ui::SokobanGame campaign(s.context(7, true));  // no rules: stage 1
    ASSERT_TRUE(campaign.init(nullptr));
    EXPECT_EQ(campaign.difficultyIndex(), 0);
    EXPECT_EQ(campaign.levelIndex(), 0);
    EXPECT_EQ(campaign.debugState().rfind("level=1/", 0), 0u);
    EXPECT_FALSE(campaign.over());
}

TEST(SokobanScreen, TapsStepTowardsThePointRowFirst) {
    Sounds s;
    ui::SokobanGame g(s.context(1));
    ASSERT_TRUE(g.init(nullptr));
    // Origin and cell size come from the layout, so it runs before a tap is worked out.
    g.layout(720);
    // A reference, so the checks after each tap see the new position; the numbers needed from
    // before a tap are copied.
    const auto& st = g.state();
    // Find a free cell two to the right of the keeper, or test the row rule
    // on whatever step the map allows.
    const int r0 = st.playerRow, c0 = st.playerCol;
    // The extra pixel puts the tap inside the cell. A tap two columns away still means one step,
    // to c0 + 1.
    g.onEvent(ev(input::Tap, g.originX() + (c0 + 2) * g.cell() + 1, g.originY() + r0 * g.cell() + 1));
    if (s.last() != "illegal") {
        EXPECT_EQ(st.playerRow, r0);
        EXPECT_EQ(st.playerCol, c0 + 1);
    }
    const int r1 = st.playerRow, c1 = st.playerCol;
    // Three columns left and one row down: the keeper steps down and keeps its column, because the
    // row difference goes first.
    g.onEvent(ev(input::Tap, g.originX() + (c1 - 3) * g.cell() + 1, g.originY() + (r1 + 1) * g.cell() + 1));
    if (s.last() != "illegal") {
        EXPECT_EQ(st.playerRow, r1 + 1);
        EXPECT_EQ(st.playerCol, c1);
    }
    const int moves = st.moves;
    g.onEvent(ev(input::Tap, 5, 5));  // left of the board
    EXPECT_EQ(st.moves, moves);
}

TEST(SokobanScreen, SolvedLevelIgnoresPlayUntilContinued) {
    Sounds s;
    ui::SokobanGame g(s.context(2));
    ASSERT_TRUE(g.init(nullptr));
    g.onEvent(ev(input::Enter));  // restarts even before a step, though the hint does not offer it
    EXPECT_EQ(s.played, std::vector<std::string>{"select"});
    EXPECT_EQ(g.state().moves, 0);
    // The walls around the keeper are not known here, so the directions are tried in turn until
    // one step counts.
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (g.state().moves == 0) g.onEvent(ev(input::Move, 0, 0, dx, dy));
    ASSERT_GT(g.state().moves, 0);
    g.onEvent(ev(input::Enter));  // unsolved: restarts
    EXPECT_EQ(s.last(), "select");
    EXPECT_EQ(g.state().moves, 0);
    solve(g);
    ASSERT_TRUE(g.over());
    EXPECT_EQ(s.count("win"), 1);
    // Taken after the win, so that a move, undo and both buttons can be shown to change nothing.
    const std::string before = g.debugState();
    g.onEvent(ev(input::Move, 0, 0, 1, 0));
    g.onEvent(ev(input::PagePrev));
    g.onEvent(ev(input::Tap, ui::SokobanGame::kRetryButton.x + 5, ui::SokobanGame::kRetryButton.y + 5));
    g.onEvent(ev(input::Tap, ui::SokobanGame::kUndoButton.x + 5, ui::SokobanGame::kUndoButton.y + 5));
    EXPECT_EQ(g.debugState(), before);
    EXPECT_TRUE(g.over());
    g.onEvent(ev(input::PageNext));  // the difficulty still changes
    EXPECT_EQ(g.difficultyIndex(), 2);
    EXPECT_FALSE(g.over());
    g.onEvent(ev(input::Back));
    EXPECT_TRUE(g.done());
    // The win is remembered: the level now shown is unsolved, yet leaving still reports it.
    EXPECT_TRUE(g.won());
}

TEST(SokobanScreen, CampaignContinueFinishesWon) {
    Sounds s;
    ui::SokobanGame g(s.context(0, true));
    ASSERT_TRUE(g.init(nullptr));
    solve(g);
    ASSERT_TRUE(g.over());
    // In the campaign the continue step closes the screen instead of opening another level.
    g.onEvent(ev(input::Confirm));
    EXPECT_TRUE(g.done());
    EXPECT_TRUE(g.won());
}

// --- Laser maze -------------------------------------------------------------

// Applies the level's stored solution with the laser off.
void placeSolution(ui::LaserMazeGame& g) {
    const auto doc = dataFile("lasermaze_levels.json");
    const auto& sol = doc["levels"][g.board().levelIndex]["solution"];
    // Working on the board itself plays no sound and does not announce a win, so the tests can
    // count the sounds of the Enter that follows.
    lasermaze::Board& b = g.mutableBoard();
    for (const auto& p : sol["placements"]) {
        ASSERT_TRUE(b.selectStock(p[0]));
        ASSERT_EQ(b.actAt(p[1], p[2]), 1);
        // Four turns are enough to come round to each orientation of a mirror, and the loop stops
        // early when the code already fits.
        for (int i = 0; i < 4 && b.at(p[1], p[2]) != p[3].get<int>(); ++i) b.rotateSelected();
    }
    for (const auto& p : sol["locked"]) {
        b.actAt(p[0], p[1]);
        for (int i = 0; i < 4 && b.at(p[0], p[1]) != p[2].get<int>(); ++i) b.rotateSelected();
    }
}

SDL_Point inside(const SDL_Rect& r) { return {r.x + 4, r.y + 4}; }

TEST(LaserMazeScreen, LevelChoice) {
    Sounds s;
    // -1 stands for the last level, whose index depends on the data: position 999 ends up there.
    // In the campaign position 2 opens level 0.
    for (auto [pos, campaign, expected] : {std::tuple{2, false, 2}, {999, false, -1}, {2, true, 0}, {0, false, 0}}) {
        ui::LaserMazeGame g(s.context(pos, campaign));
        ASSERT_TRUE(g.init(nullptr));
        EXPECT_EQ(g.board().levelIndex, expected < 0 ? g.levelCount() - 1 : expected) << pos;
    }
}

TEST(LaserMazeScreen, WinPlaysOncePerBoard) {
    Sounds s;
    ui::LaserMazeGame g(s.context(0));
    ASSERT_TRUE(g.init(nullptr));
    g.loadLevel(0, 0);
    placeSolution(g);
    g.onEvent(ev(input::Enter));
    EXPECT_EQ(s.count("win"), 1);
    EXPECT_TRUE(g.won());
    EXPECT_EQ(g.debugState().find("laser=on") != std::string::npos, true);
    // Turning with the laser on is refused.
    const auto cells = g.board().cells;
    g.onEvent(ev(input::PagePrev));
    EXPECT_EQ(g.board().cells, cells);
    const SDL_Point turn = inside(ui::LaserMazeGame::kTurnButton);
    g.onEvent(ev(input::Tap, turn.x, turn.y));
    EXPECT_EQ(s.last(), "illegal");
    EXPECT_EQ(g.board().cells, cells);
    // Off and on again with the same board: no second win.
    g.onEvent(ev(input::Enter));
    g.onEvent(ev(input::Enter));
    EXPECT_EQ(s.count("win"), 1);
    // A restarted board is announced again.
    const SDL_Point restart = inside(ui::LaserMazeGame::kRestartButton);
    g.onEvent(ev(input::Tap, restart.x, restart.y));
    EXPECT_FALSE(g.board().laserOn);
    // The restart takes the pieces back, so the solution must be placed anew before the second win
    // can sound.
    placeSolution(g);
    g.onEvent(ev(input::Enter));
    EXPECT_EQ(s.count("win"), 2);
}

TEST(LaserMazeScreen, ButtonsAtTheEndsAndTapsWhileLit) {
    Sounds s;
    ui::LaserMazeGame g(s.context(0));
    ASSERT_TRUE(g.init(nullptr));
    const SDL_Point prev = inside(ui::LaserMazeGame::kPrevButton);
    g.onEvent(ev(input::Tap, prev.x, prev.y));
    EXPECT_EQ(s.last(), "illegal");
    g.loadLevel(g.levelCount() - 1, 0);
    // Counted so that the refusal can be shown to play exactly one sound.
    const std::size_t played = s.played.size();
    g.onEvent(ev(input::PageNext));  // no level after the last: refused
    EXPECT_EQ(s.played.size(), played + 1);
    EXPECT_EQ(s.last(), "illegal");
    EXPECT_EQ(g.board().levelIndex, g.levelCount() - 1);
    g.onEvent(ev(input::Enter));  // laser on
    const SDL_Point slot{624 + 10, 88 + 10};
    g.onEvent(ev(input::Tap, slot.x, slot.y));
    EXPECT_FALSE(g.board().hasSelection);
    // With the laser on, a Move is dropped without even the refusal sound, so the length of the
    // list must not change.
    const int moves = static_cast<int>(s.played.size());
    g.onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(static_cast<int>(s.played.size()), moves);
    const SDL_Point laser = inside(ui::LaserMazeGame::kLaserButton);
    g.onEvent(ev(input::Tap, laser.x, laser.y));
    EXPECT_FALSE(g.board().laserOn);
    g.onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(s.last(), "select");
    const auto before = g.debugState();
    g.onEvent(ev(input::Tap, 100, 50));
    EXPECT_EQ(g.debugState(), before);
}

// Keys alone reach the stock: Tab takes the next stock piece and Space
// places it on the empty cell under the cursor.
TEST(LaserMazeScreen, KeysTakeAndPlaceStockPieces) {
    Sounds s;
    ui::LaserMazeGame g(s.context(0));
    ASSERT_TRUE(g.init(nullptr));
    const int stock = g.board().stockCount();
    ASSERT_GT(stock, 0);
    g.onEvent(ev(input::Tab));
    ASSERT_TRUE(g.board().hasSelection);
    ASSERT_TRUE(g.board().fromStock);
    const int first = g.board().selectedSlot;
    g.onEvent(ev(input::Tab));
    // With a single stock piece the second Tab has no other slot to go to.
    if (stock > 1) {
        EXPECT_NE(g.board().selectedSlot, first);
    }
    lasermaze::Board& b = g.mutableBoard();
    // Walks the cells row by row until the cursor stands on an empty one; with 5 columns, c = 7 is
    // column 2, row 1. The check after the loop covers the case where none was found.
    for (int c = 0; c < lasermaze::kCells && b.at(b.cursorCol, b.cursorRow) != 0; ++c) {
        b.cursorCol = c % lasermaze::kSize;
        b.cursorRow = c / lasermaze::kSize;
    }
    ASSERT_EQ(b.at(b.cursorCol, b.cursorRow), 0);
    g.onEvent(ev(input::Confirm));
    EXPECT_EQ(g.board().stockCount(), stock - 1);
    EXPECT_TRUE(lasermaze::isPiece(g.board().at(g.board().cursorCol, g.board().cursorRow)));
}

// No beam of a solved level runs over a target's letter: the beam that
// lights a ring opening downwards comes up through where the letter would
// stand below it.
TEST(LaserMazeScreen, BeamsOfEverySolvedLevelLeaveTheTargetLettersClear) {
    Sounds s;
    ui::LaserMazeGame g(s.context(0));
    ASSERT_TRUE(g.init(nullptr));
    int opensDown = 0;
    for (int level = 0; level < g.levelCount(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        g.loadLevel(level, 0);
        placeSolution(g);
        g.mutableBoard().laserOn = true;
        const lasermaze::Trace t = lasermaze::trace(g.board());
        ASSERT_TRUE(t.solved);
        for (int cell = 0; cell < lasermaze::kCells; ++cell) {
            const int code = g.board().at(cell % lasermaze::kSize, cell / lasermaze::kSize);
            if (!lasermaze::isTarget(code)) continue;
            // Counts the rings that open downwards, the case where beam and letter could meet, so
            // that the last check can show that it occurred at all.
            opensDown += lasermaze::targetFacing(code) == 0;
            // The letter's box (size 15) and every beam, 5 wide along the cell centres.
            const int cx = 86 + 112 * (cell % lasermaze::kSize);
            const int cy = ui::LaserMazeGame::targetLabelY(code, 144 + 112 * (cell / lasermaze::kSize));
            const SDL_Rect letter{cx - 6, cy - 8, 12, 16};
            for (const lasermaze::BeamPath& p : t.paths)
                for (std::size_t k = 1; k < p.points.size(); ++k) {
                    // Cells are 112 pixels apart with the first centre at (86, 144), so cell (2,2)
                    // has its centre at (310, 368).
                    const int x1 = 86 + 112 * p.points[k - 1].first, y1 = 144 + 112 * p.points[k - 1].second;
                    const int x2 = 86 + 112 * p.points[k].first, y2 = 144 + 112 * p.points[k].second;
                    // The box reaches 3 pixels to each side of the centre line, one more than the
                    // 5-wide beam itself. A step from (86, 144) to (198, 144) gives x 83, y 141,
                    // 119 wide and 7 high. min and abs make it right for beams running in either
                    // direction.
                    const SDL_Rect beam{std::min(x1, x2) - 3, std::min(y1, y2) - 3, std::abs(x2 - x1) + 7,
                                        std::abs(y2 - y1) + 7};
                    EXPECT_FALSE(SDL_HasIntersection(&letter, &beam)) << "target at cell " << cell;
                }
        }
    }
    EXPECT_GT(opensDown, 0);
}

// With the laser on the pieces ignore taps: the selection box does not tell
// how to place or turn the chosen piece, but to switch the laser off first.
TEST(LaserMazeScreen, SelectionBoxWhileTheLaserIsOnAsksToSwitchItOff) {
    Sounds s;
    ui::LaserMazeGame g(s.context(0));
    ASSERT_TRUE(g.init(nullptr));
    std::vector<std::string> drawn;
    // Looks for a drawn text equal to the whole translation, so a part of a longer line does not
    // count.
    const auto frameSays = [&](const char* key) {
        return std::find(drawn.begin(), drawn.end(), std::string(ui::tr(key))) != drawn.end();
    };
    const auto draw = [&] {
        drawn.clear();
        ui::setDrawnTextSink([&drawn](const std::string& text) { drawn.push_back(text); });
        g.render(testutil::sharedCanvas().renderer(), testutil::sharedCanvas().text, 1280, 720);
        // The sink holds a reference to a local list, so it is taken away again before later
        // drawing could write into that list.
        ui::setDrawnTextSink(nullptr);
    };
    g.onEvent(ev(input::Tab));  // a stock piece
    ASSERT_TRUE(g.board().fromStock);
    draw();
    EXPECT_TRUE(frameSays("ui.laserMaze.sel.stock"));
    EXPECT_FALSE(frameSays("ui.laserMaze.sel.laser_on"));
    g.onEvent(ev(input::Enter));  // laser on, the piece still chosen
    ASSERT_TRUE(g.board().laserOn);
    ASSERT_TRUE(g.board().hasSelection);
    draw();
    EXPECT_FALSE(frameSays("ui.laserMaze.sel.stock"));
    EXPECT_TRUE(frameSays("ui.laserMaze.sel.held"));
    EXPECT_TRUE(frameSays("ui.laserMaze.sel.laser_on"));
    g.onEvent(ev(input::Enter));  // off: placing is offered again
    // This leaves a piece on the board chosen, for which the box has other words than for a stock
    // piece.
    placeSolution(g);
    ASSERT_TRUE(g.board().hasSelection);
    ASSERT_FALSE(g.board().fromStock);
    g.onEvent(ev(input::Enter));
    draw();
    // The piece chosen last may be a placed or a locked one, so both of the usual texts are
    // checked for absence.
    EXPECT_FALSE(frameSays("ui.laserMaze.sel.hint"));
    EXPECT_FALSE(frameSays("ui.laserMaze.sel.fixed"));
    EXPECT_TRUE(frameSays("ui.laserMaze.sel.laser_on"));
}

TEST(LaserMazeScreen, HelpOpensRulesAndTheNextEventOnlyClosesThem) {
    Sounds s;
    ui::LaserMazeGame g(s.context(0));
    ASSERT_TRUE(g.init(nullptr));
    EXPECT_TRUE(g.showRules());
    // The Enter that would light the laser is used up by closing the rules, so the laser stays off
    // and no sound plays.
    g.onEvent(ev(input::Enter));
    EXPECT_FALSE(g.rulesOpen());
    EXPECT_FALSE(g.board().laserOn);
    EXPECT_TRUE(s.played.empty());
}

// A key that cannot act now is refused with "illegal" and changes nothing,
// though the hint does not offer it: Q with nothing to take back, Space on a
// cell where nothing can be picked or placed, the next level after the last,
// mirroring with no piece chosen.
bool hintOffers(const ui::MiniGameScreen& g, const std::string& words) {
    // The items hold text keys, not translations, so words is compared as a key.
    for (const ui::KeyTable::HintItem& item : g.keyTable()->hintItems())
        if (item.action == words) return true;
    return false;
}

TEST(LevelPuzzlesScreen, KeysThatCannotActAnswerIllegal) {
    {
        Sounds s;
        ui::SokobanGame g(s.context(0));
        ASSERT_TRUE(g.init(nullptr));
        ASSERT_TRUE(g.state().history.empty());
        EXPECT_FALSE(hintOffers(g, "ui.sokoban.action.undo"));
        const std::string before = g.debugState();
        g.onEvent(ev(input::PagePrev));
        EXPECT_EQ(s.played, std::vector<std::string>{"illegal"});
        EXPECT_EQ(g.debugState(), before);
    }
    {
        Sounds s;
        ui::LaserMazeGame g(s.context(0));
        ASSERT_TRUE(g.init(nullptr));
        lasermaze::Board& b = g.mutableBoard();
        bool found = false;
        for (int c = 0; c < lasermaze::kCells && !found; ++c) {
            // The probe is a copy, because actAt changes the board it is called on; 0 marks a cell
            // where acting does nothing.
            lasermaze::Board probe = b;
            found = probe.actAt(c % lasermaze::kSize, c / lasermaze::kSize) == 0;
            if (found) {
                b.cursorCol = c % lasermaze::kSize;
                b.cursorRow = c / lasermaze::kSize;
            }
        }
        ASSERT_TRUE(found);
        EXPECT_FALSE(hintOffers(g, "ui.laserMaze.key.pick_place"));
        const std::string before = g.debugState();
        g.onEvent(ev(input::Confirm));
        EXPECT_EQ(s.played, std::vector<std::string>{"illegal"});
        EXPECT_EQ(g.debugState(), before);
        g.onEvent(ev(input::Enter));  // laser on: Space does nothing at all
        // Clears what the Enter played, so that the list shows the Confirm alone.
        s.played.clear();
        g.onEvent(ev(input::Confirm));
        EXPECT_TRUE(s.played.empty());
    }
    {
        Sounds s;
        ui::TangramGame g(s.context(0));
        ASSERT_TRUE(g.init(nullptr));
        EXPECT_FALSE(hintOffers(g, "ui.tangram.action.flip"));
        g.onEvent(ev(input::PagePrev));
        EXPECT_EQ(s.played, std::vector<std::string>{"illegal"});
    }
}

// --- Tangram ----------------------------------------------------------------

TEST(TangramScreen, PuzzleChoiceAndStepping) {
    Sounds s;
    // Positions count from 1, so 3 opens index 2; 0 and -3 open the first puzzle, and 999 opens
    // the last, written here as -1.
    for (auto [pos, expected] : {std::pair{0, 0}, {-3, 0}, {3, 2}, {999, -1}}) {
        ui::TangramGame g(s.context(pos));
        ASSERT_TRUE(g.init(nullptr));
        EXPECT_EQ(g.level(), expected < 0 ? g.puzzleCount() - 1 : expected) << pos;
    }
    ui::TangramGame g(s.context(3));
    ASSERT_TRUE(g.init(nullptr));
    EXPECT_EQ(g.debugState(), "level=3/" + std::to_string(g.puzzleCount()) + " placed=0/7");
    // From index 2 the three steps back go to 1, 0 and round to the last puzzle; the step forward
    // then comes back to 0.
    g.stepLevel(-1);
    g.stepLevel(-1);
    g.stepLevel(-1);
    EXPECT_EQ(g.level(), g.puzzleCount() - 1);
    g.stepLevel(1);
    EXPECT_EQ(g.level(), 0);
    EXPECT_EQ(s.count("select"), 4);
    g.flipSelected();
    EXPECT_EQ(s.last(), "illegal");
}

// Drags piece i from its centre so that it ends at the slot's position plus
// (ex, 0) in puzzle units, through a point near the slot.
void drag(ui::TangramGame& g, int i, double viaX, double endX, double y) {
    const tangram::Placement& p = g.board().pieces[static_cast<std::size_t>(i)];
    const tangram::Point from = g.toCanvas(p.x, p.y);
    g.onEvent(ev(input::DragStart, static_cast<int>(std::lround(from.x)), static_cast<int>(std::lround(from.y))));
    // The placement is read after the grab, and the offset between pointer and piece is added to
    // each target, so that the piece itself and not the pointer lands on (x, y).
    const tangram::Placement after = g.board().pieces[static_cast<std::size_t>(i)];
    const tangram::Point grip{from.x, from.y};
    auto at = [&](double x) {
        const tangram::Point c = g.toCanvas(x, y);
        return ev(input::DragMove, static_cast<int>(std::lround(c.x + (grip.x - g.toCanvas(after.x, after.y).x))),
                  static_cast<int>(std::lround(c.y + (grip.y - g.toCanvas(after.x, after.y).y))));
    };
    g.onEvent(at(viaX));
    g.onEvent(at(endX));
    // The release carries no position, so the piece is dropped where the last move left it.
    g.onEvent(ev(input::DragEnd));
}

TEST(TangramScreen, DragCatchesSnapsAndSolves) {
    Sounds s;
    ui::TangramGame g(s.context(1));
    ASSERT_TRUE(g.init(nullptr));
    g.layout(1280, 720);
    // Turn every piece to its slot's orientation first (as taps would).
    tangram::Board& b = g.mutableBoard();
    for (int i = 0; i < 7; ++i) {
        const tangram::Placement& slot = b.slots[static_cast<std::size_t>(i)];
        b.pieces[static_cast<std::size_t>(i)].k = slot.k;
        b.pieces[static_cast<std::size_t>(i)].f = slot.f;
    }
    // Captured on the way and released there: two selects, no second snap.
    const tangram::Placement s0 = b.slots[0];
    drag(g, 0, s0.x, s0.x, s0.y);
    EXPECT_EQ(b.slots[0].link, 0);
    EXPECT_EQ(s.count("select"), 2);
    EXPECT_EQ(g.dragSlot(), -1);
    // A drop well away from any slot stays loose with "move".
    const tangram::Placement s1 = b.slots[1];
    drag(g, 1, s1.x + 3.0, s1.x + 3.0, s1.y + 3.0);
    EXPECT_EQ(s.last(), "move");
    EXPECT_EQ(b.pieces[1].link, -1);
    // Filling the slots through the board skips the screen's handling of a drop, so the win still
    // has to come from a drag.
    for (int i = 1; i < 7; ++i) {
        const tangram::Placement& slot = b.slots[static_cast<std::size_t>(i)];
        if (slot.link >= 0) continue;
        b.movePiece(i, slot.x, slot.y);
        ASSERT_GE(b.snap(i, 0.19), 0);
    }
    // The last fitting drop solves: take one out and drop it back.
    b.unplace(6);
    // The piece starts 1.0 to the right, passes 0.5 and ends on the slot, so it is the drag that
    // brings it home.
    b.movePiece(6, b.slots[6].x + 1.0, b.slots[6].y);
    drag(g, 6, b.slots[6].x + 0.5, b.slots[6].x, b.slots[6].y);
    EXPECT_TRUE(g.solved());
    EXPECT_EQ(s.last(), "win");
    const int level = g.level();
    // On a solved puzzle Enter and PageNext do nothing, while Confirm goes on to the next one.
    g.onEvent(ev(input::Enter));
    g.onEvent(ev(input::PageNext));
    EXPECT_EQ(g.level(), level);
    EXPECT_TRUE(g.solved());
    g.onEvent(ev(input::Confirm));
    EXPECT_EQ(g.level(), level + 1);
    EXPECT_FALSE(g.solved());
    g.onEvent(ev(input::Back));
    EXPECT_TRUE(g.done());
    EXPECT_TRUE(g.won());
}

// Puts six pieces in their slots and drags the seventh home (the screen laid
// out already).
void solveTangram(ui::TangramGame& tan) {
    tangram::Board& b = tan.mutableBoard();
    // Six pieces go in through the board, so the drag of the seventh is the drop that the screen
    // counts as the win.
    for (int i = 0; i < 6; ++i) {
        const tangram::Placement& slot = b.slots[static_cast<std::size_t>(i)];
        b.pieces[static_cast<std::size_t>(i)].k = slot.k;
        b.pieces[static_cast<std::size_t>(i)].f = slot.f;
        b.movePiece(i, slot.x, slot.y);
        ASSERT_GE(b.snap(i, 0.19), 0);
    }
    b.pieces[6].k = b.slots[6].k;
    b.pieces[6].f = b.slots[6].f;
    // Parked 2 units to the right of its slot, so there is a way to drag it.
    b.movePiece(6, b.slots[6].x + 2, b.slots[6].y);
    drag(tan, 6, b.slots[6].x, b.slots[6].x, b.slots[6].y);
}

// The solved panels draw their buttons where taps look for them.
TEST(LevelPuzzlesScreen, SolvedDialogsDrawTheirButtons) {
    rendertest::TextCanvas tc;
    ASSERT_TRUE(tc.fontLoaded);
    SDL_Renderer* r = tc.canvas.renderer;
    Sounds s;
    ui::SokobanGame sok(s.context(0));
    ASSERT_TRUE(sok.init(nullptr));
    solve(sok);
    sok.render(r, tc.text, 1280, 720);
    // The panel is 300 high and centred in 720, so it begins at 210 and the button at 406.
    EXPECT_EQ(sok.resultButton().y, (720 - 300) / 2 + 196);
    ui::LaserMazeGame laser(s.context(0));
    ASSERT_TRUE(laser.init(nullptr));
    laser.loadLevel(0, 0);
    placeSolution(laser);
    laser.onEvent(ev(input::Enter));
    laser.render(r, tc.text, 1280, 720);
    // The status line turns green once solved.
    bool green = false;
    // Smoothed letter edges have mixed colours, so one pixel of the exact colour within the strip
    // is enough.
    for (int x = 150; x < 470 && !green; ++x)
        for (int y = 678; y < 700 && !green; ++y) green = tc.canvas.pixel(x, y) == 0xff7cf7a0u;
    EXPECT_TRUE(green);
    ui::TangramGame tan(s.context(1));
    ASSERT_TRUE(tan.init(nullptr));
    // This first frame lays the screen out, which the drag in solveTangram needs; the second one
    // draws the panel.
    tan.render(r, tc.text, 1280, 720);
    solveTangram(tan);
    ASSERT_TRUE(tan.solved());
    tan.render(r, tc.text, 1280, 720);
    const SDL_Rect button = tan.dialogButton();
    EXPECT_EQ(button.x, 500);
    EXPECT_EQ(button.y, 363);
    EXPECT_EQ(tc.canvas.pixel(button.x + 8, button.y + 6), 0xffc79a45u);
}

// The solved panels fit in every language, on the first level and on the
// last one (whose words differ).
TEST(LevelPuzzlesScreen, SolvedPanelsFitInEveryLanguage) {
    using puzzlefit::kNone;
    using puzzlefit::misfits;
    using testutil::DrivenGame;
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "last level" : "first level");
        EXPECT_EQ(kNone, misfits("sokoban", [last](DrivenGame& g) {
                      auto& s = dynamic_cast<ui::SokobanGame&>(g.screen());
                      // The last level of the difficulty in play, not of the whole game, hence the
                      // size of that list less one.
                      if (last) s.loadLevel(static_cast<int>(s.difficulties()[s.difficultyIndex()].levels.size()) - 1);
                      solve(s);
                      ASSERT_TRUE(s.over());
                  }));
        EXPECT_EQ(kNone, misfits("laserMaze", [last](DrivenGame& g) {
                      auto& s = dynamic_cast<ui::LaserMazeGame&>(g.screen());
                      if (last) s.loadLevel(s.levelCount() - 1, 0);
                      placeSolution(s);
                      g.send(ev(input::Enter));
                      ASSERT_TRUE(s.over());
                  }));
        EXPECT_EQ(kNone, misfits("tangram", [last](DrivenGame& g) {
                      auto& s = dynamic_cast<ui::TangramGame&>(g.screen());
                      if (last) {
                          s.loadLevel(s.puzzleCount() - 1);
                          // One frame after the change of puzzle, so that the drag is worked out
                          // from the new puzzle's layout.
                          g.frame();
                      }
                      solveTangram(s);
                      ASSERT_TRUE(s.solved());
                  }));
    }
}

}  // namespace level_puzzles_screen_test
