#pragma once
// Peg solitaire rules, apart from its screen (peg_game.h): an n x n board of
// which a cross is playable, pegs that jump over a neighbour into an empty
// hole and remove it, the test whether any jump is left, and the evaluation
// of the final position into a level. Every number of the board comes from
// the "peg" section of minigame_rules.json and from minigame/peg_layout.json.
// No SDL.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/minigame_rules.h"

namespace peg {

using Cell = std::pair<int, int>;  // (row, col), or (dr, dc) for a direction

struct PegBoard {
    int boardSize = 0;  // n
    int pegCount = 0;   // kept up to date after every move
    int centerRow = 3;
    int centerCol = 3;
    int rowSpanFirst = 2;  // rows of the cross's horizontal bar, inclusive
    int rowSpanLast = 4;
    int colSpanFirst = 2;  // columns of the cross's vertical bar, inclusive
    int colSpanLast = 4;
    int jumpDistance = 2;  // as read; the reach comes from the directions
    std::vector<Cell> directions;
    std::vector<std::vector<int>> cells;  // 1 = a peg stands there
    std::vector<Cell> layout;             // the start's pegs, in file order
    nlohmann::json levels;                // copy of "peg"."levels"
};

struct PegLevelResult {
    int level = 0;
    std::string title;
    std::string description;
    int pegsLeft = 0;
    bool centerFinish = false;  // one peg left, in the centre hole
};

// Largest board the set-up accepts.
inline constexpr int kMaxBoardSize = 99;

// Fills the board from the rules' minigame_rules and peg layout documents.
// False with a message (when `error` is given) on bad data; the board must
// not be played then. The centre hole must lie on the board, and the peg
// count is counted from the cells, so a repeated layout pair or a layout
// without the centre still reports the pegs that stand.
bool pegInitBoard(PegBoard& board, const core::MiniGameRules& rules, std::string* error);
bool pegIsValidCell(const PegBoard& board, int row, int col);
bool pegIsPeg(const PegBoard& board, int row, int col);
// Where the peg at (row, col) may jump, in direction order.
std::vector<Cell> pegLegalTargets(const PegBoard& board, int row, int col);
bool pegHasAnyMove(const PegBoard& board);
// Applies a legal jump; an illegal one is refused with a message naming both
// cells and leaves the board unchanged.
bool pegApplyMove(PegBoard& board, int row, int col, int toRow, int toCol, std::string* error);
int pegCountPegs(const PegBoard& board);
// The first tier of "levels" the position satisfies; level 0 and "?" when
// none does.
PegLevelResult pegEvaluateLevel(const PegBoard& board);
// The [dr, dc] pairs of a "jump" object; throws std::runtime_error on bad data.
std::vector<Cell> pegJumpDirections(const nlohmann::json& jump);

}  // namespace peg
