#pragma once
// Texts the sliding-block puzzles share: the names of the four slide
// directions (0 up, 1 down, 2 left, 3 right) in the current language.
#include <string>
#include <vector>

namespace ui {

std::string slideDirectionName(int direction);
// `label` followed by the directions' names joined by " / ".
std::string slideDirectionsText(const std::string& label, const std::vector<int>& directions);

}  // namespace ui
