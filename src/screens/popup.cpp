#include "screens/popup.h"

#include "app/box_draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"

namespace ui {

Popup::Popup(SDL_Renderer* r, TextCache* c) : renderer(r), textCache(c) {}

void Popup::show(std::string msg, std::function<void(bool)> cb, std::string det) {
    message = std::move(msg);
    detail = std::move(det);
    callback_ = std::move(cb);
    visible = true;
}

void Popup::answer(bool yes) {
    if (!visible) return;
    // Hidden and emptied before the call, so that a callback may ask the next
    // question without having it closed right away.
    visible = false;
    auto cb = std::move(callback_);
    callback_ = nullptr;
    if (cb) cb(yes);
}

void Popup::confirm() { answer(true); }
void Popup::cancel() { answer(false); }

void Popup::onTap(int x, int y) {
    if (!visible || y < kButtonY || y > kButtonY + kButtonH - 1) return;
    if (x >= kYesX && x <= kYesX + kButtonW - 1)
        answer(true);
    else if (x >= kNoX && x <= kNoX + kButtonW - 1)
        answer(false);
}

std::string Popup::fitDetail(TextCache& cache, const std::string& full, int size, int maxWidth) {
    std::string work = full, candidate = full;
    int w = 0, h = 0;
    cache.measureText(candidate, size, w, h);
    while (w > maxWidth && work.size() >= 2) {
        std::size_t cut = work.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(work[cut]) & 0xC0) == 0x80) --cut;
        work.erase(cut);
        candidate = work + "...";
        cache.measureText(candidate, size, w, h);
    }
    return candidate;
}

void Popup::render() {
    if (!visible || !renderer || !textCache) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 160);
    SDL_Rect all{0, 0, 1280, 720};
    SDL_RenderFillRect(renderer, &all);
    coverBelow(all);  // the popup hides the screen under it
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    fillBox(renderer, 373, 265, 533, 238, 0xFF141E28u);
    frameBox(renderer, 373, 265, 533, 238, 0xFF28D2FFu);

    int size = 22, w = 0, h = 0;
    textCache->measureText(message, size, w, h);
    while (w > 485 && size > 14) {
        size -= 2;
        textCache->measureText(message, size, w, h);
    }
    textCache->drawText(message, 640 - w / 2, detail.empty() ? 318 : 300, 0xFFFFFFFFu, size);
    if (!detail.empty()) {
        const std::string shown = fitDetail(*textCache, detail, 17, 485);
        drawCentredText(*textCache, shown, 640, 332, 0xffb4c8d2u, 17);
    }
    const char* keys[2] = {"popup.yes", "popup.no"};
    const int xs[2] = {kYesX, kNoX};
    for (int i = 0; i < 2; ++i) {
        fillBox(renderer, xs[i], kButtonY, kButtonW, kButtonH, 0xFF1E3C50u);
        frameBox(renderer, xs[i], kButtonY, kButtonW, kButtonH, 0xFF28D2FFu);
        const std::string label = formatter ? formatter(keys[i]) : std::string(keys[i]);
        int lw = 0, lh = 0;
        textCache->measureText(label, 22, lw, lh);
        textCache->drawText(label, (i == 0 ? 507 : 773) - lw / 2, kButtonY + (kButtonH - lh) / 2, 0xFFFFFFFFu, 22);
    }
}

}  // namespace ui
