#pragma once
// Grid of answer buttons placed under the text of the main log; every answer
// of the opening pages goes through it. It hides itself and drops its
// callback before calling a copy, so the callback may show the grid again.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ui {

class TextCache;

class OptionGrid {
public:
    struct Style {
        int baseWidth, cellHeight, gap, labelSize;
        bool innerOutline;
        int largestCell() const { return (2 * baseWidth + 1) / 3; }
    };
    // Styles 0..3; any other number behaves as 0.
    static const Style& styleOf(int style);

    // Cell colours (packed 0xAABBGGRR): fill and outline, plain and selected.
    // The white label is ringed in the outline colour, against which it
    // stands out well beyond 4.5:1 while the light fill stays.
    static constexpr std::uint32_t kFill = 0xFF60A4F4u;
    static constexpr std::uint32_t kLine = 0xFF13458Bu;
    static constexpr std::uint32_t kSelectedFill = 0xFF50AF4Cu;
    static constexpr std::uint32_t kSelectedLine = 0xFF327D2Eu;
    static constexpr std::uint32_t kLabel = 0xFFFFFFFFu;

    void show(std::vector<std::string> options, int columns, int style, std::function<void(int)> callback);
    void place(int x, int y, int width);
    int height() const;
    void moveSelection(int dx, int dy);
    bool onTap(int x, int y);
    void confirm();
    void close();
    void render(SDL_Renderer* renderer, TextCache* textCache);

    bool visible = false;
    std::vector<std::string> options;
    std::vector<SDL_Rect> cells;
    int columns = 1;
    int style = 0;
    int selection = -1;
    int x = 0, y = 0, width = 1;

private:
    void layoutCells();
    void choose(int index);
    std::function<void(int)> callback_;
};

}  // namespace ui
