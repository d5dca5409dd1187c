#pragma once
// Short notices shown one after another near the bottom of the screen. Each
// toast lives for its duration, aged by the frame loop; it fades in and out.
// Holds no textures of its own (images come from the asset loader).
#include <SDL.h>

#include <deque>
#include <functional>
#include <string>

namespace ui {

class AssetLoader;
class TextCache;

class ToastQueue {
public:
    struct Toast {
        std::string text;
        std::string image;  // relative asset path, may be empty
        int durationMs = 0;
        int ageMs = 0;
    };
    // Older notices are dropped beyond this many waiting ones.
    static constexpr size_t kMaxQueued = 8;
    static constexpr int kFadeMs = 200;

    ToastQueue(SDL_Renderer* renderer, AssetLoader* assets, TextCache* textCache);

    void push(const std::string& text, const std::string& image, int durationMs);
    // Ages the current toast; a finished one makes room for the next.
    void advance(int ms);
    void render();
    bool empty() const { return toasts.empty(); }

    std::function<std::string(const std::string&)> textHook;
    SDL_Renderer* renderer = nullptr;
    AssetLoader* assets = nullptr;
    TextCache* textCache = nullptr;
    std::deque<Toast> toasts;
};

}  // namespace ui
