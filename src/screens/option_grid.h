#pragma once
// Grid of answer buttons placed under the text of the main log; every answer
// of the opening pages goes through it. It hides itself and drops its
// callback before calling a copy, so the callback may show the grid again.
#include <SDL.h>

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
