#include "screens/toast_queue.h"

#include <algorithm>

#include "app/asset_loader.h"
#include "app/box_draw.h"
#include "app/text_cache.h"

namespace ui {

ToastQueue::ToastQueue(SDL_Renderer* r, AssetLoader* a, TextCache* c) : renderer(r), assets(a), textCache(c) {}

void ToastQueue::push(const std::string& text, const std::string& image, int durationMs) {
    if (text.empty()) return;
    if (toasts.size() >= kMaxQueued) toasts.erase(toasts.begin() + (toasts.empty() ? 0 : 1));
    toasts.push_back({text, image, std::max(1, durationMs), 0});
}

void ToastQueue::advance(int ms) {
    if (toasts.empty() || ms <= 0) return;
    Toast& t = toasts.front();
    t.ageMs += ms;
    if (t.ageMs >= t.durationMs) toasts.pop_front();
}

void ToastQueue::render() {
    if (toasts.empty() || !renderer || !textCache) return;
    const Toast& t = toasts.front();
    const std::string shown = textHook ? textHook(t.text) : t.text;
    int alpha = 255;
    if (t.ageMs < kFadeMs) alpha = 255 * t.ageMs / kFadeMs;
    const int left = t.durationMs - t.ageMs;
    if (left < kFadeMs) alpha = std::min(alpha, 255 * std::max(0, left) / kFadeMs);
    alpha = std::clamp(alpha, 40, 255);

    const int size = 26;
    std::vector<std::string> lines = wrapText(*textCache, shown, size, 760);
    if (lines.size() > 3) lines.resize(3);
    int textW = 0;
    for (const std::string& l : lines) {
        int w = 0, h = 0;
        textCache->measureText(l, size, w, h);
        textW = std::max(textW, w);
    }
    SDL_Texture* icon = (!t.image.empty() && assets) ? assets->texture(t.image) : nullptr;
    const int iconW = icon ? 48 : 0;
    const int boxW = textW + 56 + (icon ? iconW + 12 : 0);
    const int boxH = std::max(static_cast<int>(lines.size()) * 36 + 28, icon ? 72 : 0);
    const int boxX = 640 - boxW / 2;
    const int boxY = 640 - boxH;
    const auto a = static_cast<std::uint32_t>(alpha);
    fillBox(renderer, boxX, boxY, boxW, boxH, ((a * 230 / 255) << 24) | 0x00101820u);
    frameBox(renderer, boxX, boxY, boxW, boxH, (a << 24) | 0x0028D2FFu, 1);
    int x = boxX + 28;
    if (icon) {
        SDL_Rect dst{x, boxY + (boxH - iconW) / 2, iconW, iconW};
        SDL_SetTextureAlphaMod(icon, static_cast<Uint8>(alpha));
        SDL_RenderCopy(renderer, icon, nullptr, &dst);
        SDL_SetTextureAlphaMod(icon, 255);
        x += iconW + 12;
    }
    int y = boxY + 14;
    for (const std::string& l : lines) {
        textCache->drawTextFaded(l, x, y, 0xFFE6F0F5u, size, alpha);
        y += 36;
    }
}

}  // namespace ui
