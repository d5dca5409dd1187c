#include "screens/popup.h"

#include <vector>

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

std::string Popup::fitDetail(const std::string& full, int maxWidth, const MeasureWidth& width) {
    // Nothing shorter than two bytes is cut, and a text that fits is kept whole.
    if (full.size() < 2 || width(full) <= maxWidth) return full;
    // Where each character starts; the candidates are the text cut before
    // character j, followed by "...". They grow wider with j, so the longest
    // that fits is found by doubling steps and then halving the gap: a few
    // dozen measurements of short texts, however long the detail.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < full.size(); ++i)
        if ((static_cast<unsigned char>(full[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.empty() || starts.front() != 0) starts.insert(starts.begin(), 0);
    auto candidate = [&](std::size_t j) { return full.substr(0, starts[j]) + "..."; };
    auto fits = [&](std::size_t j) { return width(candidate(j)) <= maxWidth; };
    // The shortest candidate: one leading byte of text stays.
    const std::size_t first = starts.size() > 1 && starts[1] < 2 ? 1 : 0;
    const std::size_t last = starts.size() - 1;
    if (!fits(first)) return candidate(first);
    std::size_t good = first, bad = last + 1, step = 1;
    while (good + step <= last) {
        if (!fits(good + step)) {
            bad = good + step;
            break;
        }
        good += step;
        step *= 2;
    }
    if (bad == last + 1) {
        // Every step fitted; the rest lies between the last step and the end.
        if (good == last || fits(last)) return candidate(last);
        bad = last;
    }
    while (bad - good > 1) {
        const std::size_t mid = good + (bad - good) / 2;
        if (fits(mid))
            good = mid;
        else
            bad = mid;
    }
    return candidate(good);
}

const std::string& Popup::fittedDetail(int size, int maxWidth, const MeasureWidth& width) {
    if (!fit_.valid || fit_.size != size || fit_.maxWidth != maxWidth || fit_.source != detail) {
        fit_.shown = fitDetail(detail, maxWidth, width);
        fit_.source = detail;
        fit_.size = size;
        fit_.maxWidth = maxWidth;
        fit_.valid = true;
    }
    return fit_.shown;
}

void Popup::render() {
    if (!visible || !renderer || !textCache) return;
    renderDim();
    renderPanel();
}

void Popup::renderDim() {
    if (!visible || !renderer) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, static_cast<Uint8>(kDim >> 24));
    SDL_Rect all{0, 0, 1280, 720};
    SDL_RenderFillRect(renderer, &all);
    coverBelow(all);  // the popup hides the screen under it
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

void Popup::renderPanel() {
    if (!visible || !renderer || !textCache) return;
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
        // Widths change with the font and the display scale: the fit is kept
        // only while both stay.
        if (fit_.font != textCache->font || fit_.scale != uiScale()) {
            fit_.valid = false;
            fit_.font = textCache->font;
            fit_.scale = uiScale();
        }
        const std::string& shown = fittedDetail(17, 485, [this](const std::string& t) {
            int w = 0, h = 0;
            textCache->measureText(t, 17, w, h);
            return w;
        });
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
