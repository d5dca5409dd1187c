#include "games/puzzles/slide_draw.h"

#include "services/i18n.h"

namespace ui {

std::string slideDirectionName(int direction) {
    switch (direction) {
        case 0: return tr("ui.river_crossing.fragment.direction_up");
        case 1: return tr("ui.river_crossing.fragment.direction_down");
        case 2: return tr("ui.river_crossing.fragment.direction_left");
        default: return tr("ui.river_crossing.fragment.direction_right");
    }
}

std::string slideDirectionsText(const std::string& label, const std::vector<int>& directions) {
    std::string out = label;
    for (std::size_t i = 0; i < directions.size(); ++i) out += (i ? " / " : "") + slideDirectionName(directions[i]);
    return out;
}

}  // namespace ui
