#pragma once
// Texts the sliding-block puzzles share: the names of the four slide
// directions (0 up, 1 down, 2 left, 3 right) in the current language.
#include <string>
#include <vector>

namespace ui {

std::string slideDirectionName(int direction);
// `label` followed by the directions' names joined by " / ".
std::string slideDirectionsText(const std::string& label, const std::vector<int>& directions);

// The grid cell under (x, y) on a board whose first cell's top-left is
// (originX, originY), cells `cell` units wide with 4 between them; false off
// the grid and in the gaps.
bool slideCellAt(int x, int y, int originX, int originY, int cell, int rows, int cols, int& row, int& col);

}  // namespace ui
