/*
 * Checks the parking rules without a screen. Hand-made boards go through loadLayout to show which
 * layouts are refused and with which error key, then through startPosition, legalDirections and
 * moveCar to show how vehicles move. The last test runs the shipped piece and level files along
 * the same path and compares minimumMoves with the count recorded for each level. Loading has to
 * succeed before a start position is built from a level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/game_rules.h"
#include "data/paths.h"
#include "games/puzzles/parking/parking_board.h"
#include "games/puzzles/parking/parking_engine.h"

namespace parking_test {

using parking::Board;
using parking::CarDef;
using parking::CarDefs;
using parking::Level;
using parking::LoadError;

// Builds a level document holding the single level "1", in the shape loadLayout reads.
nlohmann::json levelDoc(const Board& board, int goal) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : board) rows.push_back(std::vector<int>(row.begin(), row.end()));
    return nlohmann::json{{"1", {{"goal", goal}, {"board", rows}}}};
}

TEST(ParkingLoad, VehiclesMustStandOnTheirRectangleInsideTheLot) {
    struct Case {
        const char* what;
        // Rows left out of an initializer are filled with zeros, meaning empty cells. The L case
        // covers three cells, as many as vehicle 11 needs, so counting cells is not enough to
        // accept it. In the edge cases the rectangle is cut off: vehicle 11 starting at column 4
        // would need column 6, and vehicle 1 starting at row 5 would need row 6.
        Board board;
        const char* key;
    };
    // 1 is 1x2 vertical, 3 is 2x1, 11 is 3x1, 15 is 1x1.
    const std::vector<Case> cases{
        {"sound", Board{{{0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0}, {3, 3, 0, 0, 0, 0}}}, ""},
        {"one cell short", Board{{{0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0}, {3, 0, 0, 0, 0, 0}}},
         "ui.parking.tpl.title_layout_car_not_rect"},
        {"an L instead of a bar", Board{{{0, 0, 0, 1, 0, 0}, {0, 11, 11, 1, 0, 0}, {0, 11, 0, 0, 0, 0}}},
         "ui.parking.tpl.title_layout_car_not_rect"},
        {"past the right edge", Board{{{0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 11, 11}}},
         "ui.parking.tpl.title_layout_car_not_rect"},
        {"past the bottom", Board{{{0, 0, 0, 0, 0, 0}, {}, {}, {}, {}, {0, 0, 0, 1, 0, 0}}},
         "ui.parking.tpl.title_layout_car_not_rect"},
        {"no goal", Board{{{3, 3, 0, 0, 0, 0}}}, "ui.parking.tpl.title_layout_no_goal_car_cannot_judge"},
        {"undefined id", Board{{{0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0}, {99, 0, 0, 0, 0, 0}}},
         "ui.parking.error.undefined_car_id"},
    };
    const CarDefs defs = parking::engineCarDefs();
    for (const Case& c : cases) {
        Level level;
        // A marker no load of level 1 would write, so a refused load that had touched the level
        // would show.
        level.id = -5;
        LoadError error;
        const bool ok = parking::loadLayout(defs, levelDoc(c.board, 1), 1, level, &error);
        // An empty key marks the case that must load, and its error key must stay empty too.
        EXPECT_EQ(ok, std::string(c.key).empty()) << c.what;
        EXPECT_EQ(error.key, c.key) << c.what << ": " << error.text;
        if (!ok) { EXPECT_EQ(level.id, -5) << c.what << ": a failed load changes nothing"; }
    }
    Level level;
    LoadError error;
    // The cell at row 1, column 2 is 2.0: a whole value, but stored as a floating-point number,
    // and that is enough to refuse it.
    const nlohmann::json fraction{{"1", {{"board", {{0, 0, 0, 0, 0, 0}, {0, 0, 2.0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
                                                    {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}}}}};
    EXPECT_FALSE(parking::loadLayout(defs, fraction, 1, level, &error));
    EXPECT_EQ(error.key, "ui.parking.tpl.title_layout_round_prefix_row_col_column_not_int_2");
}

// A goal or a vehicle size of 1e300 reads as the largest int (converting it
// to int is undefined): the level is refused, the definition skipped.
TEST(ParkingLoad, HugeNumbersSaturate) {
    const CarDefs defs = parking::engineCarDefs();
    nlohmann::json doc = levelDoc(Board{{{0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0}}}, 1);
    // The board is sound with goal 1, so only the changed goal can cause the refusal: no vehicle
    // on it has the saturated id.
    doc["1"]["goal"] = 1e300;
    Level level;
    LoadError error;
    EXPECT_FALSE(parking::loadLayout(defs, doc, 1, level, &error));
    EXPECT_EQ(error.key, "ui.parking.tpl.title_layout_no_goal_car_cannot_judge");
    doc["1"]["goal"] = -1e300;
    EXPECT_FALSE(parking::loadLayout(defs, doc, 1, level, &error));
    EXPECT_EQ(error.key, "ui.parking.tpl.title_layout_no_goal_car_cannot_judge");
}

TEST(ParkingRules, VehiclesMoveOnlyAlongTheirLongSide) {
    // Each vehicle alone in the middle of the lot, every way open.
    struct Case {
        const char* what;
        int id;
        std::vector<int> ways;  // the directions 0 up, 1 down, 2 left, 3 right it may take
    };
    const std::vector<Case> cases{{"horizontal", 3, {2, 3}}, {"vertical", 7, {0, 1}}, {"square", 15, {0, 1, 2, 3}}};
    const CarDefs defs = parking::engineCarDefs();
    for (const Case& c : cases) {
        Level level;
        level.board = Board{};
        const CarDef& d = defs.at(c.id);
        // Fills the vehicle's rectangle from (2, 2); id 3, two wide and one high, covers (2, 2)
        // and (2, 3).
        for (int r = 2; r < 2 + d.height; ++r)
            for (int col = 2; col < 2 + d.width; ++col) level.board[r][col] = c.id;
        parking::Position pos = parking::startPosition(defs, level);
        // The sole vehicle has index 0. Comparing whole vectors also fixes the order of the
        // directions as ascending.
        EXPECT_EQ(parking::legalDirections(pos, 0), c.ways) << c.what;
        for (int dir = 0; dir < 4; ++dir) {
            // Each direction is tried on a fresh copy, so every move starts from the middle.
            parking::Position moved = pos;
            const bool allowed = std::find(c.ways.begin(), c.ways.end(), dir) != c.ways.end();
            EXPECT_EQ(parking::moveCar(defs, moved, 0, dir), allowed) << c.what << " dir " << dir;
            // The board must change exactly when the move is allowed; a refused move leaves it as
            // it was.
            EXPECT_EQ(moved.board == pos.board, !allowed) << c.what << " dir " << dir;
        }
    }
}

TEST(ParkingRules, LevelsWrapAndDragsNeedThirtyTwoPixels) {
    const std::vector<int> ids{1, 2, 5, 9};
    // Stepping goes by place in the list, not by adding to the id: after 2 comes 5, after the last
    // the first, and a lone level leads to itself.
    EXPECT_EQ(parking::steppedLevel(ids, 9, 1), 1);
    EXPECT_EQ(parking::steppedLevel(ids, 1, -1), 9);
    EXPECT_EQ(parking::steppedLevel(ids, 2, 1), 5);
    EXPECT_EQ(parking::steppedLevel({4}, 4, 1), 4);
    // The longer axis decides, a tie goes to the horizontal one, and (31, 31) is too short on
    // both.
    EXPECT_EQ(parking::dragDirection(40, 50), parking::kDown);
    EXPECT_EQ(parking::dragDirection(40, 40), parking::kRight);
    EXPECT_EQ(parking::dragDirection(31, 31), -1);
    EXPECT_EQ(parking::dragDirection(-33, 5), parking::kLeft);
    int v = 0;
    // The last of these has only digits but exceeds a 32-bit int.
    for (const char* bad : {"", "-2", "+3", "3a", "99999999999"}) EXPECT_FALSE(parking::parseLayoutKey(bad, v)) << bad;
    EXPECT_TRUE(parking::parseLayoutKey("0", v));
    // "0" parses as a key but is not listed as a level, and "x" is dropped. "007" reads as 7 and
    // sorts after 3, although as text it comes first.
    EXPECT_EQ(parking::levelIds(nlohmann::json{{"0", 1}, {"007", 1}, {"3", 1}, {"x", 1}}), (std::vector<int>{3, 7}));
}

// Every shipped level loads, keeps its goal free to leave down column 3, is
// not solved at the start and takes exactly its recorded fewest moves.
TEST(ParkingData, ShippedLevelsAreSolvableInTheirRecordedMoves) {
    nlohmann::json pieces, levels;
    std::string err;
    ASSERT_TRUE(core::loadJsonFile(core::joinPath(core::findDataDir(), "minigame/nianxing_pieces.json"), pieces, err));
    ASSERT_TRUE(core::loadJsonFile(core::joinPath(core::findDataDir(), "minigame/nianxing_layouts.json"), levels, err));
    CarDefs defs;
    parking::readCarDefs(pieces, defs);
    for (const auto& [name, value] : levels.items()) {
        (void)value;
        // The recorded moves are looked up below by the number turned back into text, so a level
        // named "007" would be missed under "7".
        EXPECT_EQ(name, std::to_string(std::stoi(name))) << "level names are decimal without leading zeros";
    }
    const std::vector<int> ids = parking::levelIds(levels);
    ASSERT_GE(ids.size(), 20u);
    int previous = 0;
    for (int id : ids) {
        Level level;
        LoadError error;
        ASSERT_TRUE(parking::loadLayout(defs, levels, id, level, &error)) << error.text;
        const parking::Position start = parking::startPosition(defs, level);
        const CarDef& goal = defs.at(level.goalId);
        EXPECT_LT(goal.width, goal.height) << id << ": the goal is vertical";
        EXPECT_FALSE(parking::solved(start.board, level.goalId)) << id;
        int goalRow = -1;
        // A level without its goal vehicle does not load, so this finds a row before it is used as
        // an index.
        for (const parking::Car& car : start.cars)
            if (car.id == level.goalId) goalRow = car.row;
        EXPECT_EQ(level.board[goalRow][parking::kExitCol], level.goalId) << id << ": the goal stands in the exit column";
        for (const parking::Car& car : start.cars) {
            // A vertical vehicle cannot leave its column, so one below the goal in the exit column
            // would block the way for good. Horizontal and square ones can move aside and are not
            // checked.
            if (car.id != level.goalId && car.col == parking::kExitCol && car.width < car.height) {
                EXPECT_LT(car.row, goalRow) << id << ": a vertical vehicle below the goal";
            }
        }
        const int fewest = parking::minimumMoves(defs, start, level.goalId, 20000);
        // A level with no record reads as -1. If the solver also gave -1 the two would match, but
        // the next check would fail, since previous starts at 0.
        EXPECT_EQ(fewest, levels[std::to_string(id)].value("minMoves", -1)) << id;
        // Equal counts are allowed; a later level may not need fewer moves than the one before it.
        EXPECT_GE(fewest, previous) << id << ": levels are graded";
        previous = fewest;
    }
}

}  // namespace parking_test
