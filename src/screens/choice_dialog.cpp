#include "screens/choice_dialog.h"

#include <algorithm>

#include "app/box_draw.h"
#include "app/text_cache.h"

namespace ui {

ChoiceDialog::ChoiceDialog(SDL_Renderer* r, AssetLoader* a, TextCache* c) : renderer(r), assets(a), textCache(c) {}

void ChoiceDialog::show(const std::string& t, std::vector<std::string> opts, std::function<void(int)> onChoose) {
    title = t;
    options = std::move(opts);
    onChoose_ = std::move(onChoose);
    selected = 0;
    visible = !options.empty();
}

int ChoiceDialog::boxHeight() const {
    const int n = static_cast<int>(options.size());
    return std::min(680, 96 + n * kRowH + std::max(0, n - 1) * kRowGap + 32);
}

void ChoiceDialog::onTap(int x, int y) {
    if (!visible || x < kBoxX + 40 || x > kBoxX + kBoxW - 40) return;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        if (y >= rowTop(i) && y <= rowTop(i) + kRowH) {
            selected = i;
            confirm();
            return;
        }
    }
}

void ChoiceDialog::confirm() {
    if (!visible || options.empty()) return;
    visible = false;
    auto handler = std::move(onChoose_);
    onChoose_ = nullptr;
    if (handler) handler(selected);
}

void ChoiceDialog::moveSelection(int step) {
    const int n = static_cast<int>(options.size());
    if (!visible || n == 0 || step == 0) return;
    selected = ((selected + step) % n + n) % n;
}

void ChoiceDialog::close() {
    visible = false;
    onChoose_ = nullptr;
}

void ChoiceDialog::render() {
    if (!visible || !renderer || !textCache) return;
    fillBox(renderer, 0, 0, 1280, 720, 0xA0000000u);
    const int top = boxTop(), h = boxHeight();
    fillBox(renderer, kBoxX, top, kBoxW, h, 0xF5101826u);
    frameBox(renderer, kBoxX, top, kBoxW, h, 0xFF28D2FFu, 2);
    drawCentredText(*textCache, text(title), 640, top + 30, 0xFF64DCFFu, 34);
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        const int y = rowTop(i);
        if (y + kRowH > top + h) break;
        const bool f = i == selected;
        fillBox(renderer, kBoxX + 40, y, kBoxW - 80, kRowH, f ? 0xFF193746u : 0xFF16232Du);
        frameBox(renderer, kBoxX + 40, y, kBoxW - 80, kRowH, f ? 0xFF28D2FFu : 0xFF326E8Cu, f ? 2 : 1);
        drawTextInBox(*textCache, text(options[i]), kBoxX + 40, y, kBoxW - 80, kRowH, 0xFFFFFFFFu, 28);
    }
}

}  // namespace ui
