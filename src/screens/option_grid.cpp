#include "screens/option_grid.h"

#include <algorithm>

#include "app/box_draw.h"
#include "app/text_cache.h"

namespace ui {

void OptionGrid::show(std::vector<std::string> opts, int cols, std::function<void(int)> onChoose) {
    options = std::move(opts);
    columns = std::max(1, cols);
    onChoose_ = std::move(onChoose);
    selected = 0;
    visible = !options.empty();
}

int OptionGrid::rows() const {
    const int n = static_cast<int>(options.size());
    return (n + columns - 1) / columns;
}

int OptionGrid::cellWidth() const { return std::max(1, (width - (columns - 1) * kGap) / columns); }

int OptionGrid::height() const {
    const int r = rows();
    return r == 0 ? 0 : r * kCellH + (r - 1) * kGap;
}

void OptionGrid::place(int px, int py, int w) {
    x = px;
    y = py;
    width = w;
}

void OptionGrid::onTap(int tx, int ty) {
    if (!visible) return;
    const int cw = cellWidth();
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        const int cx = x + (i % columns) * (cw + kGap), cy = y + (i / columns) * (kCellH + kGap);
        if (tx >= cx && tx <= cx + cw && ty >= cy && ty <= cy + kCellH) {
            selected = i;
            confirm();
            return;
        }
    }
}

void OptionGrid::confirm() {
    if (!visible || options.empty()) return;
    visible = false;
    auto handler = std::move(onChoose_);
    onChoose_ = nullptr;
    if (handler) handler(selected);
}

void OptionGrid::moveSelection(int dx, int dy) {
    const int n = static_cast<int>(options.size());
    if (!visible || n == 0) return;
    int s = selected + dx + dy * columns;
    selected = std::clamp(s, 0, n - 1);
}

void OptionGrid::close() {
    visible = false;
    onChoose_ = nullptr;
}

void OptionGrid::render(SDL_Renderer* renderer, TextCache& cache) {
    if (!visible || !renderer) return;
    const int cw = cellWidth();
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        const int cx = x + (i % columns) * (cw + kGap), cy = y + (i / columns) * (kCellH + kGap);
        const bool f = i == selected;
        fillBox(renderer, cx, cy, cw, kCellH, f ? 0xFF193746u : 0xFF2A2A2Au);
        frameBox(renderer, cx, cy, cw, kCellH, f ? 0xFF50BEE6u : 0xFF505050u, f ? 2 : 1);
        const std::string label = textHook ? textHook(options[i]) : options[i];
        drawTextInBox(cache, label, cx, cy, cw, kCellH, 0xFFFFFFFFu, 26);
    }
}

}  // namespace ui
