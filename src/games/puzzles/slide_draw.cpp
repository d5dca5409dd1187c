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

bool slideCellAt(int x, int y, int originX, int originY, int cell, int rows, int cols, int& row, int& col) {
    const int dx = x - originX;
    const int dy = y - originY;
    if (dx < 0 || dy < 0 || cell <= 0) return false;
    const int pitch = cell + 4;
    col = dx / pitch;
    row = dy / pitch;
    if (row >= rows || col >= cols) return false;
    return dx - col * pitch < cell && dy - row * pitch < cell;
}

}  // namespace ui
