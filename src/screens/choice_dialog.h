#pragma once
// Modal panel with a title and one row per option; the chosen index goes to a
// callback. It hides itself and drops its callback before calling a copy, so
// the callback may show the dialog again.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screens/log_panel.h"

namespace ui {

class TextCache;

class ChoiceDialog {
public:
    ChoiceDialog(SDL_Renderer* renderer, TextCache* textCache);

    // Without options nothing happens. Texts are drawn as given.
    void show(const std::string& title, std::vector<std::string> options, std::function<void(int)> callback,
              std::vector<ColorSpan> titleSpans = {});
    void confirm();
    void moveSelection(int step);
    void onTap(int x, int y);
    void close();
    // The dimmed canvas, then the panel over it.
    void render();
    // The whole canvas dimmed in kDim, as render() begins.
    void renderDim();
    // The rest of render(): panel, title, rows and hint.
    void renderPanel();
    static constexpr std::uint32_t kDim = 0xAA000000u;  // black at alpha 170

    // Geometry for n options.
    static int topFor(int n);
    int top() const { return topFor(static_cast<int>(options.size())); }
    int rowTop(int i) const { return top() + 96 + 68 * i; }

    bool visible = false;
    SDL_Renderer* renderer = nullptr;
    TextCache* textCache = nullptr;
    std::string title;
    std::vector<ColorSpan> titleSpans;
    std::vector<std::string> options;
    int selection = -1;

private:
    std::function<void(int)> callback_;
};

}  // namespace ui
