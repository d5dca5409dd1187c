#pragma once
// The three maps of the five-element tower defence: name, starting gold and
// lives, wave count and the enemies' paths as board cells (14 columns by 9
// rows). Fixed data, built on first use and never changed.
#include <string>
#include <vector>

namespace wuxingtd {

struct GridPoint {
    int col = 0;
    int row = 0;
    bool operator==(const GridPoint&) const = default;
};

struct LevelMap {
    std::string name;
    int startCoins = 0;
    int lives = 0;
    int waves = 0;
    std::vector<std::vector<GridPoint>> paths;  // walked from the first point to the last
};

inline constexpr int kBoardCols = 14;
inline constexpr int kBoardRows = 9;

// The maps in level order (index 0, 1, 2).
const std::vector<LevelMap>& levelMaps();

}  // namespace wuxingtd
