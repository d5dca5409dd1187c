/*
 * Checks the laser puzzle from its table of beam effects up to the engine. Most tests lay out a
 * small board, some by writing piece codes straight into its cells, and let trace follow the beam;
 * they then read the paths, their colours and whether the targets are lit. Others cover placing
 * and turning pieces, moving the cursor and the errors of the level loader. The shipped levels are
 * played through with their stored solutions, from several seeds, because the seed changes how
 * pieces start out.
 */
#include <string>
#include <vector>

#include <climits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/data_file.h"
#include "data/paths.h"
#include "games/puzzles/lasermaze/lasermaze_engine.h"
#include "games/puzzles/lasermaze/lasermaze_rules.h"

namespace lasermaze_test {

using nlohmann::json;

// A board built from a cell list, source included.
lasermaze::Board board(std::initializer_list<std::tuple<int, int, int>> cells) {
    // Each tuple is column, row, code, while Level stores rows first. newBoard may turn a mirror
    // by its seed, so tests that need a certain orientation write into cells afterwards, at index
    // row * 5 + col.
    lasermaze::Level level;
    for (const auto& [col, row, code] : cells) level.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = code;
    return lasermaze::newBoard({level}, 0, 7);
}

int segments(const lasermaze::Trace& t) {
    int n = 0;
    for (const auto& p : t.paths) n += static_cast<int>(p.points.size()) - 1;
    return n;
}

TEST(LaserMaze, BeamEffectTable) {
    // {code, moving N, E, S, W}: the direction it goes on and the branch.
    const struct {
        int code;
        // Indexed by the direction the beam moves in, 0 to 3 for north, east, south and west; -1
        // means the beam ends. Code 4 has 0 at index 1: an eastward beam goes on north.
        int next[4];
        // Codes 5 and 7 branch in the same directions, as do 6 and 8. The colour test below tells
        // 5 and 7 apart by the colour of the branch.
        int split[4];
    } rows[] = {
        {0, {0, 1, 2, 3}, {-1, -1, -1, -1}},   {1, {-1, -1, 1, 0}, {-1, -1, -1, -1}},
        {2, {1, -1, -1, 2}, {-1, -1, -1, -1}}, {3, {3, 2, -1, -1}, {-1, -1, -1, -1}},
        {4, {-1, 0, 3, -1}, {-1, -1, -1, -1}}, {5, {0, 1, 2, 3}, {3, 2, 1, 0}},
        {6, {0, 1, 2, 3}, {1, 0, 3, 2}},       {7, {0, 1, 2, 3}, {3, 2, 1, 0}},
        {8, {0, 1, 2, 3}, {1, 0, 3, 2}},
    };
    for (const auto& row : rows)
        for (int d = 0; d < 4; ++d) {
            const lasermaze::Effect e = lasermaze::beamEffect(row.code, d);
            EXPECT_EQ(e.next, row.next[d]) << "code " << row.code << " dir " << d;
            EXPECT_EQ(e.split, row.split[d]) << "code " << row.code << " dir " << d;
        }
    for (int code : {9, 13, 17, 18, 21, 30})
        for (int d = 0; d < 4; ++d) EXPECT_EQ(lasermaze::beamEffect(code, d).next, -1);
}

TEST(LaserMaze, TargetLitOnlyFromItsFacingByItsColour) {
    const struct {
        int target;
        bool lit;
    } cases[] = {{12, true}, {11, false}, {9, false}, {10, false}, {16, false}};
    for (const auto& c : cases) {
        // The source at (0,2) sends its beam east along row 2, so each case has the five points of
        // columns 0 to 4, and the target's code alone decides whether it is lit.
        const lasermaze::Trace t = lasermaze::trace(board({{0, 2, 19}, {4, 2, c.target}}));
        ASSERT_EQ(t.paths.size(), 1u);
        EXPECT_EQ(t.paths[0].points.size(), 5u);
        EXPECT_EQ(t.solved, c.lit) << c.target;
        EXPECT_EQ(t.lit, c.lit ? 1 : 0);
        EXPECT_EQ(t.targets, 1);
    }
    // No target is left dark here, yet a board without targets must not count as solved.
    EXPECT_FALSE(lasermaze::trace(board({{0, 2, 19}})).solved);  // no targets
}

TEST(LaserMaze, MirrorsStopAndReflect) {
    lasermaze::Board b = board({{0, 2, 19}, {2, 2, 3}});
    // Code 1 ends an eastward beam inside its own cell, so the path still holds (0,2), (1,2) and
    // (2,2).
    b.cells[2 * 5 + 2] = 1;  // one-sided, blocked from the west
    lasermaze::Trace t = lasermaze::trace(b);
    ASSERT_EQ(t.paths.size(), 1u);
    EXPECT_EQ(t.paths[0].points.size(), 3u);
    b.cells[2 * 5 + 2] = 4;  // reflects the beam north
    t = lasermaze::trace(b);
    ASSERT_EQ(t.paths.size(), 1u);
    EXPECT_EQ(t.paths[0].points.back(), std::make_pair(2, 0));
}

TEST(LaserMaze, ColourSplitterBranchHasColourTwo) {
    // A colour splitter at (2,2) sends a colour-2 branch south (code 7
    // turns an eastward beam's branch south).
    const lasermaze::Trace lit = lasermaze::trace(board({{0, 2, 19}, {2, 2, 8}, {2, 4, 13}}));
    lasermaze::Board b = board({{0, 2, 19}, {2, 4, 13}});
    b.cells[2 * 5 + 2] = 7;
    const lasermaze::Trace t = lasermaze::trace(b);
    // The straight beam comes first and keeps colour 1; the branch from (2,2) is a path of its
    // own.
    ASSERT_EQ(t.paths.size(), 2u);
    EXPECT_EQ(t.paths[0].colour, 1);
    EXPECT_EQ(t.paths[1].colour, 2);
    EXPECT_EQ(t.paths[1].hit, 2);
    EXPECT_TRUE(t.solved);
    (void)lit;
    // The same branch does not light a colour-1 target.
    b.cells[4 * 5 + 2] = 9;
    EXPECT_FALSE(lasermaze::trace(b).solved);
    // A plain splitter keeps the colour.
    b.cells[2 * 5 + 2] = 5;
    // Code 5 sends its branch south as 7 does, so the colour-1 target now gets a colour-1 beam.
    EXPECT_TRUE(lasermaze::trace(b).solved);
}

TEST(LaserMaze, ClosedLoopEndsAtFirstRepeatedState) {
    // The source fires south, and the 17 at (2,2) ends the straight beam right behind the splitter
    // at (2,1).
    lasermaze::Board b = board({{2, 0, 20}, {2, 2, 17}});
    // The branch east of the splitter runs round the square of mirrors and
    // comes back into the splitter going east again.
    const std::pair<int, int> at[] = {{2, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 1}};
    const int codes[] = {5, 3, 4, 1, 2};
    for (int i = 0; i < 5; ++i) b.cells[static_cast<std::size_t>(at[i].second * 5 + at[i].first)] = codes[i];
    const lasermaze::Trace t = lasermaze::trace(b);
    bool found = false;
    // The branch visits (2,1), (3,1), (3,2), (3,3), (2,3), (1,3), (1,2), (1,1) and (2,1) again:
    // nine points, with the splitter as both first and last.
    for (const auto& p : t.paths)
        if (p.points.size() == 9u) {
            found = true;
            EXPECT_EQ(p.points.front(), std::make_pair(2, 1));
            EXPECT_EQ(p.points.back(), std::make_pair(2, 1));
        }
    EXPECT_TRUE(found);
    EXPECT_LT(segments(t), 40);
}

// The four splitters stand at the corners of a square. The beam enters at (1,1), branches south at
// (3,1), west at (3,3), north at (1,3) and east at (1,1) again, so each lap is made of new short
// paths. No single path repeats a state, and the limit on steps is what ends the trace.
TEST(LaserMaze, SplittersFeedingEachOtherStopAtTheStepBound) {
    lasermaze::Board b = board({{0, 1, 19}});
    b.cells[1 * 5 + 1] = 6;
    b.cells[1 * 5 + 3] = 5;
    b.cells[3 * 5 + 3] = 6;
    b.cells[3 * 5 + 1] = 5;
    const lasermaze::Trace t = lasermaze::trace(b);
    EXPECT_LE(segments(t), lasermaze::kTraceSteps);
    EXPECT_GT(t.paths.size(), 20u);  // ran on long after the first loop
}

TEST(LaserMaze, RandomOrientationFromTheFixedStart) {
    std::uint32_t x = 0x9e3779b9u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Seed 0 stands for the fixed start value, since xorshift would keep a 0 at 0. One round gives
    // 0x510c4619, whose low two bits are 1, so the code in cell 0 becomes 2.
    const int expected = 1 + static_cast<int>(x & 3u);
    lasermaze::Level level;
    level.rows[0][0] = 1;
    level.rows[0][1] = 3;
    level.rows[2][2] = 19;
    const lasermaze::Board b = lasermaze::newBoard({level}, 0, 0);
    EXPECT_EQ(b.cells[0], expected);
    EXPECT_EQ(b.cells[1], 3);
    EXPECT_EQ(b.locked[0], 1);
    EXPECT_EQ(b.cursorCol, 2);
    EXPECT_EQ(b.cursorRow, 2);
    // Index taken modulo the count, negatives too.
    EXPECT_EQ(lasermaze::newBoard({level, level}, -1, 0).levelIndex, 1);
}

TEST(LaserMaze, PlaceTurnAndLockedPieces) {
    lasermaze::Level level;
    level.rows[2][0] = 19;
    level.rows[0][3] = 2;  // locked
    level.rows[1][5] = 4;  // stock slot 1
    lasermaze::Board b = lasermaze::newBoard({level}, 0, 0);
    // Column 5 of a level is the stock, with one slot for each row: row 1 fills slot 1, and slot 0
    // is empty.
    EXPECT_EQ(b.stockCount(), 1);
    EXPECT_FALSE(b.selectStock(0));
    // actAt answers 0 for nothing done, 1 for placed or moved, 2 for selected and 3 for turned.
    EXPECT_EQ(b.actAt(2, 2), 0);  // nothing selected
    ASSERT_TRUE(b.selectStock(1));
    EXPECT_EQ(b.actAt(2, 2), 1);
    EXPECT_EQ(b.stock[1], 0);
    EXPECT_EQ(b.at(2, 2), 4);
    // The selection passes from the stock to the piece on the board, which is why a second tap on
    // the same cell turns it.
    EXPECT_TRUE(b.hasSelection && !b.fromStock);
    EXPECT_EQ(b.actAt(2, 2), 3);  // tapped again: turned
    // Turning goes round the mirror codes 1 to 4, so 4 is followed by 1.
    EXPECT_EQ(b.at(2, 2), 1);
    EXPECT_EQ(b.actAt(4, 4), 1);  // moved
    EXPECT_EQ(b.at(2, 2), 0);
    EXPECT_EQ(b.actAt(3, 0), 2);  // the locked piece: selected
    EXPECT_EQ(b.actAt(3, 0), 3);  // and turned
    EXPECT_EQ(b.at(3, 0), 3);
    EXPECT_EQ(b.actAt(1, 1), 0);  // but never moved
    EXPECT_EQ(b.at(3, 0), 3);
    EXPECT_EQ(b.actAt(0, 2), 0);  // the source is no piece
}

TEST(LaserMaze, CursorJumpsFixedCellsAndStaysAtTheEdge) {
    lasermaze::Board b = board({{0, 2, 19}, {4, 2, 17}, {2, 1, 12}});
    b.cursorCol = 3;
    b.cursorRow = 2;
    EXPECT_FALSE(b.moveCursor(1, 0));
    EXPECT_EQ(b.cursorCol, 3);
    b.cursorCol = 2;
    EXPECT_TRUE(b.moveCursor(0, -1));  // over the target at (2, 1)
    EXPECT_EQ(b.cursorRow, 0);
}

TEST(LaserMaze, LoadErrors) {
    const auto rows = [](int n, int width) {
        json r = json::array();
        for (int i = 0; i < n; ++i) r.push_back(json(std::vector<int>(static_cast<std::size_t>(width), 0)));
        return r;
    };
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"{", "lasermaze_levels.json 解析失败 (line 1, column 2: "},  // the parser's reason follows
        {"[]", "lasermaze_levels.json 缺 levels 数组"},
        {json{{"levels", {{{"rows", rows(4, 6)}}}}}.dump(), "lasermaze_levels.json 关卡行数不是 5"},
        {json{{"levels", {{{"rows", rows(5, 7)}}}}}.dump(), "lasermaze_levels.json 关卡列数不是 6"},
        {json{{"levels", json::array()}}.dump(), "lasermaze_levels.json 关卡表为空"},
    };
    for (const auto& c : cases) {
        std::vector<lasermaze::Level> levels;
        std::string error;
        EXPECT_FALSE(lasermaze::parseLevels(c.text, levels, &error));
        // The parser's reason after the bracket is left out of the comparison, so for this case
        // the beginning alone has to match.
        const bool syntax = c.error.find("解析失败 (") != std::string::npos;
        EXPECT_EQ(syntax ? error.substr(0, c.error.size()) : error, c.error);
    }
    // Values of the wrong type fail with the file's label; numbers are cut
    // and booleans count.
    json doc = {{"levels", {{{"rows", rows(5, 6)}}}}};
    doc["levels"][0]["rows"][0][0] = 18;  // an emitter
    doc["levels"][0]["rows"][4][4] = 9;   // a target
    doc["levels"][0]["rows"][1][1] = "x";
    std::vector<lasermaze::Level> levels;
    std::string error;
    EXPECT_FALSE(lasermaze::parseLevels(doc.dump(), levels, &error));
    EXPECT_EQ(error.rfind("lasermaze_levels.json ", 0), 0u);
    // With the text replaced the document loads, and it then serves as the good level that each
    // case below spoils in one cell.
    doc["levels"][0]["rows"][1][1] = 17.9;
    doc["levels"][0]["rows"][1][2] = true;
    ASSERT_TRUE(lasermaze::parseLevels(doc.dump(), levels, &error));
    EXPECT_EQ(levels[0].rows[1][1], 17);
    EXPECT_EQ(levels[0].rows[1][2], 1);
    EXPECT_FALSE(lasermaze::loadLevels("/nonexistent/l.json", levels, &error));
    EXPECT_EQ(error, "lasermaze_levels.json 读不到: /nonexistent/l.json");

    // Levels no board can play are refused naming the cell.
    const struct {
        int row, col, code;
        // A bad cell is named by row and column; a wrong number of emitters or targets names the
        // rows as a whole.
        const char* field;
    } unplayable[] = {
        {2, 2, 99, "levels[0].rows[2][2]"},       {2, 2, INT_MIN, "levels[0].rows[2][2]"},
        {3, 5, 9, "levels[0].rows[3][5]"},        {0, 0, 0, "levels[0].rows"},  // no emitter
        {2, 2, 19, "levels[0].rows"},             // two emitters
        {4, 4, 0, "levels[0].rows"},              // no target
    };
    for (const auto& u : unplayable) {
        json bad = doc;
        bad["levels"][0]["rows"][static_cast<std::size_t>(u.row)][static_cast<std::size_t>(u.col)] = u.code;
        EXPECT_FALSE(lasermaze::parseLevels(bad.dump(), levels, &error)) << u.field;
        EXPECT_EQ(error.rfind("lasermaze_levels.json", 0), 0u) << error;
        EXPECT_NE(error.find(u.field), std::string::npos) << error;
    }
}

// Turns the selected piece until it shows `code`; false when it never does.
bool turnTo(lasermaze::Board& b, int col, int row, int code) {
    // Four turns bring a mirror back to where it started, so four tries cover its orientations,
    // and the return below looks at the result of the last turn.
    for (int i = 0; i < 4; ++i) {
        if (b.at(col, row) == code) return true;
        if (!b.rotateSelected()) return false;
    }
    return b.at(col, row) == code;
}

TEST(LaserMaze, ShippedSolutionsLightEveryTarget) {
    const std::string path = core::joinPath(core::findDataDir(), "minigame/lasermaze_levels.json");
    std::vector<lasermaze::Level> levels;
    std::string error;
    ASSERT_TRUE(lasermaze::loadLevels(path, levels, &error)) << error;
    ASSERT_GE(levels.size(), 20u);
    std::string text;
    ASSERT_TRUE(core::readDataFile(path, text));
    const json doc = json::parse(text);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        int sources = 0, targets = 0;
        for (const auto& row : levels[i].rows)
            for (std::size_t c = 0; c < 5; ++c) {
                sources += lasermaze::isSource(row[c]);
                targets += lasermaze::isTarget(row[c]);
            }
        EXPECT_EQ(sources, 1) << i;
        EXPECT_GE(targets, 1) << i;
        const json& sol = doc["levels"][i]["solution"];
        // The seed sets the starting orientations, so the stored solution must be reachable from
        // each of them and not just from one.
        for (std::uint32_t seed : {0u, 1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u}) {
            lasermaze::Board b = lasermaze::newBoard(levels, static_cast<int>(i), seed);
            for (const json& p : sol["placements"]) {
                const int slot = p[0], col = p[1], row = p[2], code = p[3];
                ASSERT_TRUE(b.selectStock(slot)) << i;
                ASSERT_EQ(b.actAt(col, row), 1) << i;
                ASSERT_TRUE(turnTo(b, col, row, code)) << i;
            }
            for (const json& p : sol["locked"]) {
                const int col = p[0], row = p[1], code = p[2];
                // A locked piece is already on the board, so acting on its cell selects it, answer
                // 2, and the turns start from wherever the seed left it.
                ASSERT_EQ(b.actAt(col, row), 2) << i;
                ASSERT_TRUE(turnTo(b, col, row, code)) << i;
            }
            EXPECT_TRUE(lasermaze::trace(b).solved) << "level " << i << " seed " << seed;
            EXPECT_EQ(b.stockCount(), 0) << i;
        }
    }
}

TEST(LaserMaze, EngineRefusesTurningWithTheLaserOnAndWinsOnce) {
    auto e = lasermaze::newLaserMazeEngine(0, {"", 0});
    ASSERT_TRUE(e->apply(games::Move::of(lasermaze::kStockMove, {0})));
    ASSERT_TRUE(e->apply(games::Move::of(lasermaze::kActMove, {2, 2})));
    ASSERT_TRUE(e->apply(games::Move::of(lasermaze::kLaserMove)));
    const std::string before = e->text();
    EXPECT_FALSE(e->apply(games::Move::of(lasermaze::kTurnMove)));
    EXPECT_FALSE(e->apply(games::Move::of(lasermaze::kActMove, {2, 2})));
    EXPECT_EQ(e->text(), before);
    // The computer finds the win on the one-mirror board.
    for (int level : {0}) {
        auto g = lasermaze::newLaserMazeEngine(9, {"", level});
        // The limit of 100 moves lets a game that does not end fail the check below instead of
        // running on.
        for (int i = 0; i < 100 && !g->over(); ++i) ASSERT_TRUE(g->apply(g->computerMove(1)));
        EXPECT_TRUE(g->outcome().playerWon) << level;
    }
}

}  // namespace lasermaze_test
