/*
 * Lays out answer buttons in a grid, tracks the selected one and hands the chosen index to a
 * callback once. show() stores the question and empties the cells, place() computes them for a
 * position, and onTap() or render() compute them if that has not happened yet. Taps and Confirm
 * both end in choose(), which clears the state, while close() clears it without answering.
 */
#include "screens/option_grid.h"

#include <algorithm>

#include "app/box_draw.h"
#include "app/text_cache.h"

namespace ui {

const OptionGrid::Style& OptionGrid::styleOf(int s) {
    static const Style kStyles[4] = {
        {288, 59, 13, 32, true},
        {432, 59, 13, 32, false},
        {280, 65, 20, 32, true},
        {300, 54, 13, 27, false},
    };
    return kStyles[(s >= 0 && s <= 3) ? s : 0];
}

void OptionGrid::show(std::vector<std::string> opts, int cols, int st, std::function<void(int)> cb) {
    options = std::move(opts);
    callback_ = std::move(cb);
    style = st;
    // At least one column, since the layout and height() divide by this number.
    columns = std::max(1, cols);
    selection = -1;
    cells.clear();
    visible = !options.empty();
}

void OptionGrid::place(int px, int py, int w) {
    x = px;
    y = py;
    width = std::max(1, w);
    layoutCells();
}

void OptionGrid::layoutCells() {
    cells.clear();
    if (!visible) return;
    const Style& s = styleOf(style);
    const int gaps = s.gap * (columns - 1);
    // Cells share the width left after the gaps, capped by the style and never under 53. Width 600
    // with 2 columns in style 0 gives (600 - 13) / 2 = 293, capped to 192, and the grid is centred
    // 101 to the right of x. If the 53 minimum makes the grid wider than the space, it starts at x
    // and runs over on the right.
    const int cellW = std::max(53, std::min((width - gaps) / columns, s.largestCell()));
    const int x0 = x + std::max(0, (width - columns * cellW - gaps) / 2);
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        cells.push_back({x0 + (cellW + s.gap) * (i % columns), y + (s.cellHeight + s.gap) * (i / columns), cellW,
                         s.cellHeight});
}

// Needs no cells, so it can be asked before place(). Five options in two columns of style 0 take 3
// rows: 3 * 72 - 13 = 203, as there is no gap after the last row.
int OptionGrid::height() const {
    if (!visible || options.empty()) return 0;
    const Style& s = styleOf(style);
    const int n = static_cast<int>(options.size());
    const int rows = (n + columns - 1) / columns;
    return rows * (s.cellHeight + s.gap) - s.gap;
}

void OptionGrid::moveSelection(int dx, int dy) {
    const int n = static_cast<int>(options.size());
    if (!visible || n <= 0) return;
    // The first move only makes the selection explicit on the first cell, whatever the direction.
    if (selection < 0) {
        selection = 0;
        return;
    }
    // Sideways moves wrap through the whole list, across rows: with 5 options, left from 0 gives
    // 4. Vertical moves do not wrap, and one that would leave the list is ignored.
    if (dx != 0) selection = ((selection + n + dx) % n + n) % n;
    if (dy != 0) {
        const int next = selection + dy * columns;
        if (next >= 0 && next < n) selection = next;
    }
}

void OptionGrid::choose(int index) {
    auto cb = callback_;
    visible = false;
    options.clear();
    cells.clear();
    callback_ = nullptr;
    selection = 0;
    // Nothing is touched after the call, so whatever a callback sets up with show() stays.
    if (cb) cb(index);
}

bool OptionGrid::onTap(int px, int py) {
    if (!visible) return false;
    if (cells.size() != options.size()) layoutCells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const SDL_Rect& c = cells[i];
        if (px >= c.x && px < c.x + c.w && py >= c.y && py < c.y + c.h) {
            choose(static_cast<int>(i));
            // Leave at once: choose() has cleared the cells, so c no longer refers to a valid one.
            return true;
        }
    }
    return false;
}

void OptionGrid::confirm() {
    if (!visible) return;
    choose(std::max(0, selection));
}

void OptionGrid::close() {
    visible = false;
    options.clear();
    cells.clear();
    callback_ = nullptr;
    selection = 0;
}

void OptionGrid::render(SDL_Renderer* renderer, TextCache* textCache) {
    if (!visible || !renderer || !textCache) return;
    if (cells.size() != options.size()) layoutCells();
    const Style& s = styleOf(style);
    // With no selection yet Confirm takes the first cell, so that is the
    // one drawn focused: what a keyboard player answers is always shown.
    const int focused = std::max(0, selection);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const SDL_Rect& c = cells[i];
        const bool selected = static_cast<int>(i) == focused;
        fillBox(renderer, c.x + 2, c.y + 3, c.w, c.h, 0x5A000000u);
        const std::uint32_t fill = selected ? kSelectedFill : kFill;
        const std::uint32_t line = selected ? kSelectedLine : kLine;
        fillBox(renderer, c.x, c.y, c.w, c.h, fill);
        frameBox(renderer, c.x, c.y, c.w, c.h, line);
        if (s.innerOutline) frameBox(renderer, c.x + 1, c.y + 1, c.w - 2, c.h - 2, line);
        drawTextInBox(*textCache, options[i], c.x, c.y, c.w, c.h, kLabel, s.labelSize, line);
    }
}

}  // namespace ui
