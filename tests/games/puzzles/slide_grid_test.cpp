/*
 * Checks the helpers for puzzles that slide rectangular pieces over a grid of ids, where 0 is a
 * free cell. Boards and piece definitions are read from JSON, compared with a list of placed
 * pieces, and then changed by one-cell slides. Further tests cover how a tapped cell becomes a
 * direction and how focus moves through a button panel. The grid has two rows and three columns,
 * which keeps the cases small enough to follow by eye.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "games/puzzles/slide_grid.h"

namespace slide_grid_test {

using Grid = std::array<std::array<int, 3>, 2>;

// Message keys handed back when a board is refused. Their wording speaks of 5 rows and 4 columns,
// but the reader measures against the grid it is given, here 2 by 3.
constexpr puzzles::BoardFaults kFaults{
    "ui.huarong.title_layout", "ui.huarong.error.board_not_5_rows",
    "ui.huarong.tpl.title_layout_round_prefix_row_not_4_cols",
    "ui.huarong.tpl.title_layout_round_prefix_row_col_column_not_int", "ui.huarong.error.negative_piece_id"};

TEST(SlideGrid, ReadBoardChecksShapeAndCellsAndKeepsTheBoardOnFailure) {
    struct Case {
        const char* what;
        nlohmann::json layout;
        const char* key;  // "" when the board reads
    };
    const std::vector<Case> cases{
        {"no board", {{"name", "x"}}, kFaults.rowCount},
        {"one row", {{"board", {{1, 2, 3}}}}, kFaults.rowCount},
        {"short row", {{"board", {{1, 2, 3}, {4, 5}}}}, kFaults.colCount},
        {"a fraction", {{"board", {{1, 2, 3}, {4, 5.5, 6}}}}, kFaults.notInteger},
        {"a text", {{"board", {{1, "2", 3}, {4, 5, 6}}}}, kFaults.notInteger},
        {"negative", {{"board", {{1, 2, 3}, {4, -5, 6}}}}, kFaults.negative},
        {"fits", {{"board", {{1, 2, 3}, {4, 5, 6}}}}, ""},
    };
    for (const Case& c : cases) {
        // No case uses a 9, so a partly written board would show. The negative case has four good
        // cells before the bad one, which must not reach the grid either.
        Grid grid{{{9, 9, 9}, {9, 9, 9}}};
        puzzles::LoadError error;
        const bool ok = puzzles::readBoard(c.layout, "7", kFaults, grid, &error);
        EXPECT_EQ(ok, std::string(c.key).empty()) << c.what;
        if (ok) {
            EXPECT_EQ(grid, (Grid{{{1, 2, 3}, {4, 5, 6}}})) << c.what;
        } else {
            EXPECT_EQ(error.key, c.key) << c.what;
            EXPECT_EQ(grid, (Grid{{{9, 9, 9}, {9, 9, 9}}})) << c.what << ": the board changed";
        }
    }
}

TEST(SlideGrid, ReadBoardSaturatesHugeIds) {
    // The largest unsigned and the largest signed 64-bit numbers. A plain cast of the first to int
    // would give -1, so clamping to INT_MAX keeps a huge id from turning negative.
    const nlohmann::json layout{{"board", {{0, 18446744073709551615ull, 0}, {0, 9223372036854775807ll, 0}}}};
    Grid grid{};
    ASSERT_TRUE(puzzles::readBoard(layout, "1", kFaults, grid, nullptr));
    EXPECT_EQ(grid[0][1], INT_MAX);
    EXPECT_EQ(grid[1][1], INT_MAX);
}

// Piece definitions read their numbers through the saturating reader: a
// width of 1e300 is the largest int, -1e300 the smallest (skipped as below 1).
TEST(SlideGrid, SizedDefsSaturateHugeNumbers) {
    // Piece b is left out for its width, which leaves two of the three. Piece a is filed under its
    // clamped id INT_MAX, and the height 2.9 of piece c is cut to 2, not rounded.
    const nlohmann::json doc{{"a", {{"id", 1e300}, {"width", 2}, {"height", 1e300}}},
                             {"b", {{"id", 2}, {"width", -1e300}, {"height", 1}}},
                             {"c", {{"id", 3}, {"width", 1}, {"height", 2.9}}}};
    std::map<int, puzzles::SizedDef> defs;
    // The callback is handed a piece's JSON and its definition; this test has nothing to add
    // there.
    puzzles::readSizedDefs(doc, defs, [](const nlohmann::json&, puzzles::SizedDef&) {});
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs.at(INT_MAX).height, INT_MAX);
    EXPECT_EQ(defs.at(3).height, 2);
}

// The helpers take this local type as it is, so they depend on these member names. row and col
// give the top left cell.
struct Block {
    int id = 0, row = 0, col = 0, width = 0, height = 0;
};

TEST(SlideGrid, CoverageFaultNamesWhatIsWrong) {
    struct Case {
        const char* what;
        Grid grid;
        std::vector<Block> blocks;
        // The number of occupied cells the grid should hold, checked apart from the pieces
        // themselves.
        int cells;
        std::string fault;
    };
    // In the stray case the pieces cover 2 + 1 = 3 cells but the 7 makes a fourth. The piece off
    // the board starts in column 2 with width 2 and would need column 3. In the last case the
    // count is right, but the piece's cell (0,0) is empty.
    const std::vector<Case> cases{
        {"in place", {{{1, 1, 0}, {2, 0, 0}}}, {{1, 0, 0, 2, 1}, {2, 1, 0, 1, 1}}, 3, ""},
        {"a stray cell", {{{1, 1, 0}, {2, 0, 7}}}, {{1, 0, 0, 2, 1}, {2, 1, 0, 1, 1}}, 3, "cells 4 != 3"},
        {"off the board", {{{0, 0, 1}, {0, 0, 0}}}, {{1, 0, 2, 2, 1}}, 1, "car 1 off the board"},
        {"above the board", {{{1, 0, 0}, {0, 0, 0}}}, {{1, -1, 0, 1, 1}}, 1, "car 1 off the board"},
        {"elsewhere", {{{0, 1, 0}, {0, 0, 0}}}, {{1, 0, 0, 1, 1}}, 1, "car 1 not on its cells"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(puzzles::coverageFault(c.grid, c.blocks, c.cells, "car"), c.fault) << c.what;
}

TEST(SlideGrid, SlidesMoveARectangleOneCellIntoFreeCellsOnly) {
    Grid grid{{{1, 1, 0}, {2, 0, 0}}};
    Block wide{1, 0, 0, 2, 1};
    // The piece lies against the top and left edges and has piece 2 below its left cell, so right
    // is the one way out.
    EXPECT_EQ(puzzles::directionsWhere(
                  [&](int d) { return puzzles::sideFree(grid, wide.row, wide.col, wide.width, wide.height, d); }),
              std::vector<int>{puzzles::kRight});
    // Both the grid and the block's own position change, so the two stay in step.
    puzzles::shiftPiece(grid, wide, puzzles::kRight);
    EXPECT_EQ(grid, (Grid{{{0, 1, 1}, {2, 0, 0}}}));
    EXPECT_EQ(wide.col, 1);
    // The piece now reaches the last column. The edge of the board blocks a side just as another
    // piece does.
    EXPECT_FALSE(puzzles::sideFree(grid, wide.row, wide.col, wide.width, wide.height, puzzles::kRight));
    EXPECT_TRUE(puzzles::sideFree(grid, 1, 0, 1, 1, puzzles::kRight));
    EXPECT_FALSE(puzzles::sideFree(grid, 1, 0, 1, 1, puzzles::kDown));
}

TEST(SlideGrid, ATapNextToASideGivesThatDirectionOnly) {
    const Block tall{1, 1, 1, 1, 2};  // rows 1..2, column 1
    struct Case {
        int row, col, direction;
    };
    // The cell must share an edge with the piece, at any point along that side: (2,2) lies beside
    // its lower cell and still gives right. The answer is -1 when there is no direction.
    const std::vector<Case> cases{
        {0, 1, puzzles::kUp},   {3, 1, puzzles::kDown},  {1, 0, puzzles::kLeft}, {2, 2, puzzles::kRight},
        {0, 0, -1},  // diagonal
        {4, 1, -1},  // two cells below
        {2, 1, -1},  // the piece's own cell
    };
    for (const Case& c : cases)
        EXPECT_EQ(puzzles::directionToward(tall, c.row, c.col), c.direction) << c.row << "," << c.col;
}

TEST(SlideGrid, PanelFocusStepsWithinTheButtons) {
    struct Case {
        int from, dx, dy;
        bool handled;
        int to;
    };
    // Focus 0 is the board and 1 to 3 are the buttons. On the board the call reports the step as
    // not handled and leaves the focus alone; on the panel even a step that changes nothing is
    // handled.
    const std::vector<Case> cases{
        {0, 0, 1, false, 0},  // on the board: the game moves its own focus
        {1, -1, 0, true, 0},  // left leaves the panel
        {1, 0, -1, true, 1},  // the first button stays first
        {2, 0, 1, true, 3},
        {3, 0, 1, true, 3},   // the last stays last
        {2, 1, 0, true, 2},   // right does nothing on the panel
    };
    for (const Case& c : cases) {
        int focus = c.from;
        EXPECT_EQ(puzzles::stepPanelFocus(focus, c.dx, c.dy, 3), c.handled) << c.from << " " << c.dx << c.dy;
        EXPECT_EQ(focus, c.to) << c.from << " " << c.dx << c.dy;
    }
}

}  // namespace slide_grid_test
