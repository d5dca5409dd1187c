#pragma once
// Short notices shown one after another in a band across the middle of the
// canvas. Only the front toast is shown and ages; at most three wait.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace ui {

class TextCache;

class ToastQueue {
public:
    struct Toast {
        std::string text;
        int elapsed = 0;   // ms
        int duration = 0;  // ms
    };
    static constexpr std::size_t kMaxQueued = 3;
    static constexpr int kDefaultMs = 1200;

    ToastQueue(SDL_Renderer* renderer, TextCache* textCache);

    // durationMs <= 0 means 1200. A fourth toast pushes out the front one,
    // even the one on screen.
    void push(std::string text, int durationMs);
    // Ages the front toast; it goes once its time is up.
    void advance(int ms);
    void popFront();
    // The band, then the text faded with it.
    void render();
    // The band of the front toast: where and in which colour (packed) it is
    // blended over the screen; false when no toast shows.
    bool band(SDL_Rect& rect, std::uint32_t& colour) const;
    void renderBand();
    // The rest of render(): the front toast's text.
    void renderText();

    bool empty() const { return toasts.empty(); }
    // Fade factor 0..1 of a toast at elapsed e of duration d.
    static double fade(int e, int d);

    std::function<std::string(const std::string&)> formatter;
    SDL_Renderer* renderer = nullptr;
    TextCache* textCache = nullptr;
    std::deque<Toast> toasts;
};

}  // namespace ui
