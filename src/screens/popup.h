#pragma once
// Yes/no question in a modal panel: a message, an optional detail line and
// two buttons. The answer goes to a callback.
#include <SDL.h>

#include <cstdint>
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
    // The dimmed canvas, then the panel over it.
    void render();
    // The whole canvas dimmed in kDim, as render() begins.
    void renderDim();
    // The rest of render(): panel, message, detail and buttons.
    void renderPanel();
    static constexpr std::uint32_t kDim = 0xA0000000u;  // black at alpha 160

    // Width of a text in canvas units, at the size the caller has in mind.
    using MeasureWidth = std::function<int(const std::string& text)>;
    // The detail cut from its end (with "...") to the longest start that
    // fits the width; a few dozen measurements, however long the text.
    static std::string fitDetail(const std::string& detail, int maxWidth, const MeasureWidth& width);
    // The detail as drawn at the size and width: fitted once, and again only
    // when the detail, the size or the width changes.
    const std::string& fittedDetail(int size, int maxWidth, const MeasureWidth& width);

    bool visible = false;
    std::function<std::string(const std::string&)> formatter;
    SDL_Renderer* renderer = nullptr;
    TextCache* textCache = nullptr;
    std::string message;
    std::string detail;

private:
    void answer(bool yes);
    std::function<void(bool)> callback_;
    struct Fit {
        bool valid = false;
        std::string source;
        int size = 0;
        int maxWidth = 0;
        const void* font = nullptr;
        float scale = 0;
        std::string shown;
    };
    Fit fit_;
};

}  // namespace ui
