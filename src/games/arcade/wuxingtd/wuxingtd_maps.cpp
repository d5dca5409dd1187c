#include "games/arcade/wuxingtd/wuxingtd_maps.h"

namespace wuxingtd {

const std::vector<LevelMap>& levelMaps() {
    // A function-local static: built on first use, so no other static's
    // initialisation order matters.
    static const std::vector<LevelMap> maps{
        {"第一关 · 一线天", 220, 20, 8,
         {{{0, 1}, {2, 1}, {2, 4}, {6, 4}, {6, 1}, {10, 1}, {10, 6}, {13, 6}}}},
        {"第二关 · 双岔口", 240, 20, 10,
         {{{0, 1}, {3, 1}, {3, 3}, {7, 3}, {7, 1}, {11, 1}, {11, 5}, {13, 5}},
          {{0, 7}, {3, 7}, {3, 5}, {7, 5}, {7, 7}, {11, 7}, {11, 5}, {13, 5}}}},
        {"第三关 · 蛇形回廊", 260, 22, 12,
         {{{0, 1}, {12, 1}, {12, 3}, {2, 3}, {2, 5}, {12, 5}, {12, 7}, {13, 7}}}},
    };
    return maps;
}

}  // namespace wuxingtd
