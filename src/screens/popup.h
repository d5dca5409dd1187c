#pragma once
// Yes/no question in a modal panel: a message, an optional detail line and
// two buttons. The answer goes to a callback.
#include <SDL.h>

#include <functional>
#include <string>

namespace ui {

class TextCache;

class Popup {
public:
    static constexpr int kButtonY = 397, kButtonH = 66, kButtonW = 160;
    static constexpr int kYesX = 427, kNoX = 693;

    Popup(SDL_Renderer* renderer, TextCache* textCache);

    // Replaces any question on screen. The message and detail are shown as
    // given (callers translate them).
    void show(std::string message, std::function<void(bool)> callback, std::string detail = {});
    void confirm();
    void cancel();
    // Taps on a button answer; other taps are ignored and the popup stays.
    void onTap(int x, int y);
    void render();

    // The detail cut from its end (with "...") until it fits the width.
    static std::string fitDetail(TextCache& cache, const std::string& detail, int size, int maxWidth);

    bool visible = false;
    std::function<std::string(const std::string&)> formatter;
    SDL_Renderer* renderer = nullptr;
    TextCache* textCache = nullptr;
    std::string message;
    std::string detail;

private:
    void answer(bool yes);
    std::function<void(bool)> callback_;
};

}  // namespace ui
