#pragma once
// Grid of answer buttons under the main log on the opening pages; constructed
// hidden and empty. Holds no textures of its own.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace ui {

class TextCache;

class OptionGrid {
public:
    static constexpr int kCellH = 60, kGap = 12;

    void show(std::vector<std::string> options, int columns, std::function<void(int)> onChoose);
    void onTap(int x, int y);
    void confirm();
    void moveSelection(int dx, int dy);
    // Drawn height for the current options.
    int height() const;
    void place(int x, int y, int width);
    void render(SDL_Renderer* renderer, TextCache& cache);
    void close();

    int rows() const;
    int cellWidth() const;

    bool visible = false;
    std::function<std::string(const std::string&)> textHook;
    std::vector<std::string> options;
    int columns = 2;
    int selected = 0;
    int x = 41, y = 41, width = 711;

private:
    std::function<void(int)> onChoose_;
};

}  // namespace ui
