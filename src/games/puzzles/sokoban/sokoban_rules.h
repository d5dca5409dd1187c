#pragma once
// Sokoban: the keeper walks one cell at a time and pushes boxes onto goals.
// Levels come from minigame/sokoban_levels.json, grouped by difficulty, each
// drawn as rows of characters. Plain records and free functions; no SDL.
// Grids are row-major: cell (r, c) is r * width + c.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sokoban {

struct Level {
    int id = 0;  // only for error texts
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> walls;
    std::vector<std::uint8_t> goals;
    std::vector<std::uint8_t> boxes;
    int playerRow = 0;
    int playerCol = 0;
    int boxCount = 0;
};

struct Difficulty {
    std::string key;
    std::string name;
    std::string source;
    std::vector<Level> levels;  // at least one
};

struct OrientedLevel : Level {
    int quarterTurns = 0;  // clockwise quarter turns applied, 0..3
};

struct Step {
    int dRow = 0;
    int dCol = 0;
    int boxRow = -1;  // where the pushed box stood before the push; -1 when none
    int boxCol = -1;
    bool solvedBefore = false;
};

struct MoveResult {
    bool moved = false;
    bool pushed = false;
    bool solved = false;
};

// The level as played: boxes and player where they stand now.
struct State : OrientedLevel {
    int startRow = 0;
    int startCol = 0;
    std::vector<std::uint8_t> startBoxes;
    int moves = 0;
    int pushes = 0;
    bool solved = false;
    std::vector<Step> history;

    MoveResult tryMove(int dRow, int dCol);
    bool undo();
    void reset();
    int placedCount() const;
    bool isSolved() const;

    bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < height && c < width; }
    int index(int r, int c) const { return r * width + c; }
};

std::vector<Difficulty> loadLevels(const std::string& path, std::string* error = nullptr);
std::vector<Difficulty> parseLevels(const std::string& text, std::string* error = nullptr);
bool parseLevel(const nlohmann::json& json, Level& level, std::string* error = nullptr);

// The quarter-turn counts in which the level gets the larger cells on the
// 852 x 668 board: {0, 2}, {1, 3} or all four when both are alike.
std::vector<int> allowedTurns(const Level& level);
// Turned clockwise by `turns` quarter turns (modulo 4, negatives included).
OrientedLevel orientLevel(const Level& level, int turns);
State startState(const OrientedLevel& level);

// Which level a screen opens: a difficulty index and a level index in it.
struct LevelChoice {
    int difficulty = 0;
    int level = 0;
};
// The campaign counts its stage (from 1) through every level of the file in
// order; a stage past the end gives the last level of the last difficulty.
LevelChoice campaignLevel(const std::vector<Difficulty>& difficulties, int stage);
// Outside the campaign: the second difficulty when there is one, its level
// pos (from 1; pos 0 or less gives the first), clamped to its last.
LevelChoice freeLevel(const std::vector<Difficulty>& difficulties, int pos);

// A direction letter of a solution text (LURD, either case) as a step; false
// for any other byte.
bool letterStep(char letter, int& dRow, int& dCol);
// The letter of a step turned clockwise by `turns` quarter turns, so that a
// solution follows its map when the map is turned.
char turnLetter(char letter, int turns);

}  // namespace sokoban
