/*
 * Shows short notices one at a time in a band across the canvas, fading in and out. push() adds at
 * the back, advance() ages the front one and removes it when its time is up, and drawing reads the
 * front without changing it. Band and text use the same fade, so they appear and vanish together.
 */
#include "screens/toast_queue.h"

#include <algorithm>

#include "app/box_draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"

namespace ui {

ToastQueue::ToastQueue(SDL_Renderer* r, TextCache* c) : renderer(r), textCache(c) {}

void ToastQueue::push(std::string text, int durationMs) {
    toasts.push_back({std::move(text), 0, durationMs <= 0 ? kDefaultMs : durationMs});
    while (toasts.size() > kMaxQueued) toasts.pop_front();
}

// Only the front notice ages; the others wait at 0. Time beyond its end is not passed on: at 1990
// of 2000, a step of 33 removes it and the next one still starts at 0.
void ToastQueue::advance(int ms) {
    if (toasts.empty()) return;
    Toast& t = toasts.front();
    t.elapsed += ms;
    if (t.elapsed >= t.duration) toasts.pop_front();
}

void ToastQueue::popFront() {
    if (!toasts.empty()) toasts.pop_front();
}

// Opacity from 0 to 1 at time e of a notice lasting d, with ramps of 150 ms: for d = 2000, both e
// = 75 and e = 1925 give 0.5. The clamp covers times outside the notice.
double ToastQueue::fade(int e, int d) {
    double f = 1.0;
    if (e < 150)
        f = e / 150.0;
    else if (e > d - 150)
        f = (d - e) / 150.0;
    return std::clamp(f, 0.0, 1.0);
}

void ToastQueue::render() {
    if (toasts.empty() || !renderer || !textCache) return;
    renderBand();
    renderText();
}

bool ToastQueue::band(SDL_Rect& rect, std::uint32_t& colour) const {
    if (toasts.empty()) return false;
    const Toast& t = toasts.front();
    // Full opacity is 242 of 255, so the screen still shows through slightly; a fade of 0.5 gives
    // 121.
    const auto bandAlpha = static_cast<std::uint32_t>(fade(t.elapsed, t.duration) * 242);
    rect = SDL_Rect{0, 310, 1280, 101};
    colour = (bandAlpha << 24) | 0x0A0A0Au;  // 10,10,10
    return true;
}

void ToastQueue::renderBand() {
    SDL_Rect rect{};
    std::uint32_t colour = 0;
    if (!renderer || !band(rect, colour)) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 10, 10, 10, static_cast<Uint8>(colour >> 24));
    SDL_RenderFillRect(renderer, &rect);
    noticeOver(rect);  // laid over the screen on purpose while it shows
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

void ToastQueue::renderText() {
    if (toasts.empty() || !renderer || !textCache) return;
    const Toast& t = toasts.front();
    const double f = fade(t.elapsed, t.duration);
    const std::string shown = formatter ? formatter(t.text) : t.text;
    int size = 24, w = 0, h = 0;
    textCache->measureText(shown, size, w, h);
    // Shrinks by 2 until the text fits 672 or the size is 14; at 14 it is drawn however wide it
    // is.
    while (w > 672 && size > 14) {
        size -= 2;
        textCache->measureText(shown, size, w, h);
    }
    textCache->drawTextFaded(shown, 581, 310 + (101 - h) / 2, 0xff20a5dau, size, static_cast<int>(f * 255));
}

}  // namespace ui
