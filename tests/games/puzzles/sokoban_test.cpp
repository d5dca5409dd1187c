/*
 * Tests the Sokoban rules on small text maps and on the level file that comes with the game. The
 * helpers take a map through parsing, turning and the starting state, after which tryMove, undo
 * and reset work on that state. A breadth-first search finds shortest solutions for the fixtures,
 * and a replayer plays the recorded solutions of the real levels. Both are run on turned boards,
 * so a mistake in turning shows as a changed move count or a refused step. The last test has an
 * engine play by its own computer moves.
 */
#include <deque>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/data_file.h"
#include "data/paths.h"
#include "games/puzzles/sokoban/sokoban_engine.h"
#include "games/puzzles/sokoban/sokoban_rules.h"

namespace sokoban_test {

using nlohmann::json;

// Parses a single level from its rows. A parse error is recorded as a failure and the level is
// returned all the same.
sokoban::Level level(const std::vector<std::string>& rows, int id = 1) {
    sokoban::Level out;
    std::string error;
    EXPECT_TRUE(sokoban::parseLevel(json{{"id", id}, {"map", rows}}, out, &error)) << error;
    return out;
}

// turns counts quarter turns clockwise.
sokoban::State start(const std::vector<std::string>& rows, int turns = 0) {
    return sokoban::startState(sokoban::orientLevel(level(rows), turns));
}

// Returns the message of a document that has to fail. The document goes through text because
// parseLevels reads text, and the returned list must be empty.
std::string parseError(const json& doc) {
    std::string error;
    EXPECT_TRUE(sokoban::parseLevels(doc.dump(), &error).empty());
    return error;
}

// Fewest moves to solve, and the fewest pushes among those, breadth first
// over keeper cell and boxes.
struct Best {
    // Stays -1 when no solution is found.
    int moves = -1;
    int pushes = -1;
};
Best shortest(const sokoban::State& from) {
    struct Node {
        sokoban::State s;
    };
    // A position is the keeper's cell number and one digit per cell for the boxes. Counters and
    // history are left out, so the same position reached by two ways counts once.
    auto key = [](const sokoban::State& s) {
        std::string k = std::to_string(s.playerRow * s.width + s.playerCol) + ":";
        for (auto b : s.boxes) k += b ? '1' : '0';
        return k;
    };
    std::deque<sokoban::State> queue{from};
    std::set<std::string> seen{key(from)};
    Best best;
    while (!queue.empty()) {
        sokoban::State s = queue.front();
        queue.pop_front();
        // States leave the queue in order of moves. Once a solution is known, others with the same
        // number of moves are still compared by pushes, and the first longer state ends the
        // search.
        if (best.moves >= 0 && s.moves > best.moves) break;
        if (s.solved) {
            if (best.moves < 0 || s.pushes < best.pushes) best = {s.moves, s.pushes};
            continue;
        }
        for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            sokoban::State n = s;
            if (!n.tryMove(dr, dc).moved) continue;
            // The search does not undo, and without this each copied state would carry its whole
            // path along.
            n.history.clear();
            // A solved state is queued even if its position was seen before, because another way
            // there may need fewer pushes.
            if (seen.insert(key(n)).second || n.solved) queue.push_back(n);
        }
    }
    return best;
}

// Plays a LURD text; false as soon as a step is refused or a letter is unknown.
bool replay(sokoban::State& s, const std::string& text, int turns) {
    for (char ch : text) {
        int dr = 0, dc = 0;
        // The text was recorded for the unturned map, so each letter is turned with the board
        // before it becomes a step. After one clockwise turn an up step has to go right.
        if (!sokoban::letterStep(sokoban::turnLetter(ch, turns), dr, dc)) return false;
        if (!s.tryMove(dr, dc).moved) return false;
    }
    return true;
}

TEST(Sokoban, CorridorPushSolvesAndRefusesFurtherSteps) {
    sokoban::State s = start({"#####", "#@$.#", "#####"});
    EXPECT_EQ(s.width, 5);
    EXPECT_EQ(s.height, 3);
    EXPECT_EQ(s.boxCount, 1);
    const sokoban::MoveResult r = s.tryMove(0, 1);
    EXPECT_TRUE(r.moved && r.pushed && r.solved);
    EXPECT_EQ(s.moves, 1);
    EXPECT_EQ(s.pushes, 1);
    // The cell to the left is free floor, so it is the solved state that refuses this step.
    EXPECT_FALSE(s.tryMove(0, -1).moved);
    EXPECT_EQ(s.moves, 1);
}

TEST(Sokoban, BlockedPushesChangeNoCounter) {
    // A box against a wall, and a box against a box.
    for (const auto& rows : {std::vector<std::string>{"#####", "#.@$#", "#####"},
                             std::vector<std::string>{"######", "#@$$ #", "#..  #", "######"}}) {
        // In both maps the keeper steps right into a box that cannot move on: the first has a wall
        // behind it, the second another box.
        sokoban::State s = start(rows);
        const sokoban::State before = s;
        EXPECT_FALSE(s.tryMove(0, 1).moved);
        EXPECT_EQ(s.moves, before.moves);
        EXPECT_EQ(s.pushes, before.pushes);
        EXPECT_EQ(s.boxes, before.boxes);
        EXPECT_EQ(s.playerCol, before.playerCol);
        // A refused step must not be recorded, or undo would take back a move that did not happen.
        EXPECT_TRUE(s.history.empty());
    }
}

TEST(Sokoban, UndoRestoresBoxAndCounters) {
    // The box needs two pushes, from column 2 to 4, so there is an unsolved position between the
    // start and the end.
    sokoban::State s = start({"######", "#@$ .#", "######"});
    EXPECT_FALSE(s.undo());
    const sokoban::State fresh = s;
    ASSERT_TRUE(s.tryMove(0, 1).pushed);
    ASSERT_TRUE(s.tryMove(0, 1).solved);
    // Undo works from a solved position too and clears the solved mark, so play can go on.
    EXPECT_TRUE(s.undo());
    EXPECT_FALSE(s.solved);
    EXPECT_EQ(s.moves, 1);
    EXPECT_EQ(s.pushes, 1);
    EXPECT_TRUE(s.undo());
    EXPECT_EQ(s.boxes, fresh.boxes);
    EXPECT_EQ(s.moves, 0);
    EXPECT_EQ(s.pushes, 0);
    EXPECT_EQ(s.playerCol, fresh.playerCol);
    ASSERT_TRUE(s.tryMove(0, 1).moved);
    s.reset();
    EXPECT_EQ(s.boxes, fresh.boxes);
    // Reset also drops the history, so undo cannot step back past it.
    EXPECT_TRUE(s.history.empty());
}

TEST(Sokoban, ParseErrors) {
    // Each document breaks one rule, and the message quotes the id the file gives. The map
    // "#@@$.#" has two keepers, and "#@$$.#" has two boxes for one goal. "#@ #" has neither box
    // nor goal and gets the same refusal, although 0 equals 0.
    const struct {
        json doc;
        std::string error;
    } cases[] = {
        {json::array(), "sokoban_levels: difficulties 为空"},
        {json{{"difficulties", json::array()}}, "sokoban_levels: difficulties 为空"},
        {json{{"difficulties", {{{"levels", json::array()}}}}}, "sokoban_levels: 某档 levels 为空"},
        {json{{"difficulties", {{{"levels", {{{"id", 4}}}}}}}}, "sokoban_levels: 关卡缺少 map"},
        {json{{"difficulties", {{{"levels", {{{"map", {"", ""}}}}}}}}}, "sokoban_levels: 关卡尺寸为 0"},
        {json{{"difficulties", {{{"levels", {{{"map", {"#@", 3}}}}}}}}}, "sokoban_levels: map 行必须是字符串"},
        {json{{"difficulties", {{{"levels", {{{"id", 7}, {"map", {"#@@$.#"}}}}}}}}}, "sokoban_levels: 第 7 关角色数为 2"},
        {json{{"difficulties", {{{"levels", {{{"id", 8}, {"map", {"#@$$.#"}}}}}}}}},
         "sokoban_levels: 第 8 关箱数与目标数不匹配"},
        {json{{"difficulties", {{{"levels", {{{"id", 9}, {"map", {"#@ #"}}}}}}}}}, "sokoban_levels: 第 9 关箱数与目标数不匹配"},
        // Beyond 64 cells a side no cell can be seen on the board.
        {json{{"difficulties", {{{"levels", {{{"id", 10}, {"map", {"#@$." + std::string(100000, ' ') + "#"}}}}}}}}},
         "sokoban_levels: 第 10 关尺寸过大"},
    };
    for (const auto& c : cases) EXPECT_EQ(parseError(c.doc), c.error) << c.doc.dump();
    std::string error;
    const json longName = {{"difficulties", {{{"name", std::string(100000, 'x')}, {"levels", {{{"map", {"#@$.#"}}}}}}}}};
    EXPECT_TRUE(sokoban::parseLevels(longName.dump(), &error).empty());
    // Checks that the prefix comes first and that the field is named. Cutting to 80 characters
    // keeps a failure readable should the long name be quoted.
    EXPECT_EQ(error.rfind("sokoban_levels: ", 0), 0u) << error.substr(0, 80);
    EXPECT_NE(error.find("name"), std::string::npos) << error.substr(0, 80);
    EXPECT_TRUE(sokoban::parseLevels("{", &error).empty());
    // Only the start is compared, because details of the parse failure follow it.
    EXPECT_EQ(error.rfind("sokoban_levels: JSON 解析失败 ", 0), 0u) << error;
    EXPECT_TRUE(sokoban::loadLevels("/nonexistent/sokoban_levels.json", &error).empty());
    EXPECT_EQ(error, "sokoban_levels: 读不到 /nonexistent/sokoban_levels.json");
}

TEST(Sokoban, WrongTypesFailWithThePrefix) {
    // A level that parses, used so that the fault lies where the case puts it.
    const json good = {{"map", {"#@$.#"}}};
    for (const json& doc : {json{{"difficulties", {1}}}, json{{"difficulties", {{{"name", 3}, {"levels", {good}}}}}},
                            json{{"difficulties", {{{"levels", {{{"id", "x"}, {"map", {"#@$.#"}}}}}}}}},
                            json{{"difficulties", {{{"levels", {nullptr}}}}}}}) {
        const std::string error = parseError(doc);
        EXPECT_EQ(error.rfind("sokoban_levels: ", 0), 0u) << doc.dump();
    }
    // One bad level anywhere fails the whole file.
    const json doc = {{"difficulties", {{{"levels", {good}}}, {{"levels", {good, {{"id", 3}, {"map", {"#@#"}}}}}}}}};
    EXPECT_EQ(parseError(doc), "sokoban_levels: 第 3 关箱数与目标数不匹配");
}

TEST(Sokoban, ShortRowsArePaddedWithFloor) {
    // The rows have 5, 4 and 3 characters; the longest sets the width.
    const sokoban::Level lv = level({"#####", "#@$.", "###"});
    EXPECT_EQ(lv.width, 5);
    // Cells are stored row by row, so row 2, column 4 is index 2 * 5 + 4 = 14. It lies past the
    // end of the short row and must not become a wall.
    EXPECT_FALSE(lv.walls[2 * 5 + 4]);
    EXPECT_FALSE(lv.walls[1 * 5 + 4]);
}

TEST(Sokoban, OrientLevelTurnsClockwise) {
    // Three rows: marks at (0,0) a goal and (2,0) a wall.
    const sokoban::Level lv = level({".  #", "@$ #", "#   "});
    // A clockwise quarter turn takes (r, c) to (c, rows - 1 - r) and swaps width and height, so
    // four columns by three rows become three by four.
    const sokoban::OrientedLevel one = sokoban::orientLevel(lv, 1);
    EXPECT_EQ(one.width, 3);
    EXPECT_EQ(one.height, 4);
    EXPECT_EQ(one.quarterTurns, 1);
    EXPECT_TRUE(one.goals[0 * 3 + 2]);  // (0,0) -> (0,2)
    EXPECT_TRUE(one.walls[0 * 3 + 0]);  // (2,0) -> (0,0)
    EXPECT_EQ(one.playerRow, 0);        // keeper (1,0) -> (0,1)
    EXPECT_EQ(one.playerCol, 1);
    // Turns wrap into 0 to 3: one turn back equals three forward, and four equal none.
    const sokoban::OrientedLevel minus = sokoban::orientLevel(lv, -1);
    const sokoban::OrientedLevel three = sokoban::orientLevel(lv, 3);
    EXPECT_EQ(minus.quarterTurns, 3);
    EXPECT_EQ(minus.walls, three.walls);
    EXPECT_EQ(minus.goals, three.goals);
    EXPECT_EQ(minus.boxes, three.boxes);
    EXPECT_EQ(minus.playerRow, three.playerRow);
    EXPECT_EQ(minus.playerCol, three.playerCol);
    const sokoban::OrientedLevel four = sokoban::orientLevel(lv, 4);
    EXPECT_EQ(four.walls, lv.walls);
    EXPECT_EQ(four.quarterTurns, 0);
}

TEST(Sokoban, AllowedTurnsFavourLargerCells) {
    // Only the size is set, as these calls depend on nothing else in the level.
    auto sized = [](int w, int h) {
        sokoban::Level lv;
        lv.width = w;
        lv.height = h;
        return lv;
    };
    // The long side ends up running across: a wide level is left as it is or turned by half, a
    // tall one is laid on its side, and a square one may be turned any way.
    EXPECT_EQ(sokoban::allowedTurns(sized(20, 5)), (std::vector<int>{0, 2}));
    EXPECT_EQ(sokoban::allowedTurns(sized(5, 20)), (std::vector<int>{1, 3}));
    EXPECT_EQ(sokoban::allowedTurns(sized(7, 7)), (std::vector<int>{0, 1, 2, 3}));
}

TEST(Sokoban, LevelChoice) {
    // Builds difficulties from their level counts alone; the levels stay empty.
    auto diffs = [](std::vector<int> counts) {
        std::vector<sokoban::Difficulty> out;
        for (int n : counts) {
            sokoban::Difficulty d;
            d.levels.resize(static_cast<std::size_t>(n));
            out.push_back(d);
        }
        return out;
    };
    // In the campaign, stages count from 1 through the difficulties in order: with 3, 4 and 5
    // levels, stage 8 comes after 3 + 4 = 7 and is the first level of the third. Outside it, pos
    // counts within the second difficulty, or the first if there is no other. Numbers out of range
    // go to the nearest end, so 0 gives the first level and 99 the last of its four.
    const struct {
        std::vector<int> counts;
        bool campaign;
        int arg;  // stage in the campaign, else pos
        int difficulty;
        int level;
    } cases[] = {
        {{3, 4, 5}, true, 1, 0, 0},    {{3, 4, 5}, true, 0, 0, 0},   {{3, 4, 5}, true, 3, 0, 2},
        {{3, 4, 5}, true, 4, 1, 0},    {{3, 4, 5}, true, 8, 2, 0},   {{3, 4, 5}, true, 12, 2, 4},
        {{3, 4, 5}, true, 500, 2, 4},  {{3, 4, 5}, false, 0, 1, 0},  {{3, 4, 5}, false, 3, 1, 2},
        {{3, 4, 5}, false, 99, 1, 3},  {{6}, false, 3, 0, 2},        {{2}, false, 3, 0, 1},
        {{6}, false, -4, 0, 0},
    };
    for (const auto& c : cases) {
        const auto d = diffs(c.counts);
        const sokoban::LevelChoice got = c.campaign ? sokoban::campaignLevel(d, c.arg) : sokoban::freeLevel(d, c.arg);
        EXPECT_EQ(got.difficulty, c.difficulty) << c.campaign << " " << c.arg;
        EXPECT_EQ(got.level, c.level) << c.campaign << " " << c.arg;
    }
}

TEST(Sokoban, ShortestSolutionsOfFixturesKeepUnderRotation) {
    // Turning the board must not change either number. The second map takes 5 moves: up, right
    // pushing the box, up, right, and down pushing it onto the goal, which makes 2 pushes.
    const struct {
        std::vector<std::string> rows;
        int moves;
        int pushes;
    } cases[] = {
        {{"#####", "#@$.#", "#####"}, 1, 1},
        {{"######", "#    #", "# $  #", "#@ . #", "######"}, 5, 2},
        {{"#######", "#.  # #", "#  $  #", "# $.@ #", "#     #", "#######"}, 10, 4},
        {{"######", "#. $ #", "#  @ #", "# $ .#", "######"}, 9, 4},
    };
    for (const auto& c : cases)
        for (int turns = 0; turns < 4; ++turns) {
            const Best b = shortest(start(c.rows, turns));
            // The second row names the case, since the first is nothing but wall.
            EXPECT_EQ(b.moves, c.moves) << c.rows[1] << " turned " << turns;
            EXPECT_EQ(b.pushes, c.pushes) << c.rows[1] << " turned " << turns;
        }
}

TEST(Sokoban, ShippedLevelsReplayInEveryAllowedOrientation) {
    std::string error;
    const auto diffs = sokoban::loadLevels(core::joinPath(core::findDataDir(), "minigame/sokoban_levels.json"), &error);
    ASSERT_FALSE(diffs.empty()) << error;
    // Free play takes its levels from the second difficulty, so there must be one.
    ASSERT_GE(diffs.size(), 2u);
    std::string text;
    ASSERT_TRUE(core::readDataFile(core::joinPath(core::findDataDir(), "minigame/sokoban_levels.json"), text));
    // The file is read again as plain JSON to get the solution texts. They are matched to the
    // parsed levels by index, which works as long as parsing keeps the file's order.
    const json doc = json::parse(text);
    std::size_t total = 0;
    for (std::size_t d = 0; d < diffs.size(); ++d) {
        EXPECT_FALSE(diffs[d].name.empty());
        EXPECT_FALSE(diffs[d].source.empty());
        for (std::size_t i = 0; i < diffs[d].levels.size(); ++i, ++total) {
            const sokoban::Level& lv = diffs[d].levels[i];
            // A level without a solution gives the empty default and stops the test at the next
            // line.
            const std::string solution = doc["difficulties"][d]["levels"][i].value("solution", "");
            ASSERT_FALSE(solution.empty()) << lv.id;
            for (int turns : sokoban::allowedTurns(lv)) {
                sokoban::State s = sokoban::startState(sokoban::orientLevel(lv, turns));
                // A level solved at the start would end at once without a win.
                EXPECT_FALSE(s.solved) << lv.id;
                // The solution must be legal to its last letter and, by the next check, end
                // solved. Letters after the winning step would be refused.
                EXPECT_TRUE(replay(s, solution, turns)) << lv.id << " turned " << turns;
                EXPECT_TRUE(s.solved) << lv.id << " turned " << turns;
            }
        }
    }
    EXPECT_GE(total, 120u);
    // Stage 120 of a 120-stage route is a real level: the last in file order.
    const sokoban::LevelChoice last = sokoban::campaignLevel(diffs, 120);
    // Together with the count above this holds the file to exactly 120 levels: with one more,
    // stage 120 would no longer be the last, and the last level could not be reached.
    EXPECT_EQ(last.difficulty, static_cast<int>(diffs.size()) - 1);
    EXPECT_EQ(last.level, static_cast<int>(diffs.back().levels.size()) - 1);
}

TEST(Sokoban, EngineComputerSolvesTheBuiltInRoom) {
    auto engine = sokoban::newSokobanEngine(3, {});
    // Asks for one computer move at a time and stops the test at the first one the engine refuses.
    // The limit of 200 ends a game that makes no progress.
    for (int i = 0; i < 200 && !engine->over(); ++i) ASSERT_TRUE(engine->apply(engine->computerMove(1)));
    EXPECT_TRUE(engine->over());
    EXPECT_TRUE(engine->outcome().playerWon);
}

}  // namespace sokoban_test
