#include "screens/popup.h"

#include "app/box_draw.h"
#include "app/text_cache.h"

namespace ui {

Popup::Popup(SDL_Renderer* r, AssetLoader* a, TextCache* c) : renderer(r), assets(a), textCache(c) {}

void Popup::show(const std::string& msg, std::function<void(bool)> handler, const std::string& det) {
    message = msg;
    detail = det;
    onAnswer_ = std::move(handler);
    focus = 0;
    visible = true;
}

void Popup::answer(bool yes) {
    if (!visible) return;
    visible = false;
    // The handler may show another popup; take it out first.
    auto handler = std::move(onAnswer_);
    onAnswer_ = nullptr;
    if (handler) handler(yes);
}

void Popup::confirm() { answer(true); }
void Popup::cancel() { answer(false); }

void Popup::onTap(int x, int y) {
    if (!visible) return;
    if (y < kButtonY || y > kButtonY + kButtonH) return;
    if (x >= kYesX && x <= kYesX + kButtonW)
        confirm();
    else if (x >= kNoX && x <= kNoX + kButtonW)
        cancel();
}

void Popup::render() {
    if (!visible || !renderer || !textCache) return;
    fillBox(renderer, 0, 0, 1280, 720, 0xA0000000u);
    fillBox(renderer, kBoxX, kBoxY, kBoxW, kBoxH, 0xF5101826u);        // deep brown, nearly opaque
    frameBox(renderer, kBoxX, kBoxY, kBoxW, kBoxH, 0xFF28D2FFu, 2);    // gold
    frameBox(renderer, kBoxX + 6, kBoxY + 6, kBoxW - 12, kBoxH - 12, 0xFF326E8Cu, 1);

    int y = kBoxY + 40;
    for (const std::string& line : wrapText(*textCache, message, 30, kBoxW - 80)) {
        drawCentredText(*textCache, line, 640, y, 0xFFE6F0F5u, 30);
        y += 40;
    }
    if (!detail.empty()) {
        y += 8;
        for (const std::string& line : wrapText(*textCache, detail, 22, kBoxW - 100)) {
            if (y > kButtonY - 30) break;
            drawCentredText(*textCache, line, 640, y, 0xFFB4C3CDu, 22);
            y += 30;
        }
    }
    const std::string labels[2] = {text("ui.common.yes"), text("ui.common.no")};
    const int xs[2] = {kYesX, kNoX};
    for (int i = 0; i < 2; ++i) {
        const bool f = i == focus;
        fillBox(renderer, xs[i], kButtonY, kButtonW, kButtonH, f ? 0xFF193746u : 0xFF16232Du);
        frameBox(renderer, xs[i], kButtonY, kButtonW, kButtonH, f ? 0xFF28D2FFu : 0xFF326E8Cu, 2);
        drawTextInBox(*textCache, labels[i], xs[i], kButtonY, kButtonW, kButtonH, 0xFFFFFFFFu, 30);
    }
}

}  // namespace ui
