#pragma once
// Scrolling log of the main and title screens, bound to the text cache.
// Lines are wrapped to the panel width once per layout; drawing clips to the
// panel and shows a scroll bar when the content is taller than the panel.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

class TextCache;

class LogPanel {
public:
    struct Line {
        std::string text;
        std::uint32_t colour = 0xFFDCDCDCu;
        bool link = false;     // part of the marked region (a tap target)
        bool heading = false;  // drawn larger
    };

    explicit LogPanel(TextCache* textCache);

    void clear();
    void add(const std::string& text, std::uint32_t colour = 0xFFDCDCDCu, bool link = false, bool heading = false);
    void addBlank();

    // Lays the lines out for the width and text size; returns the content height.
    int layoutFor(int width, int textSize, int height);
    // Lays out again for the width, keeping room for the scroll bar.
    void relayout(int width, int barSpace);
    // Renders at most `count` laid-out lines not yet in the text cache; returns
    // how many remain.
    int prerenderPending(int count);
    void scrollBy(int dy);
    // Inside the marked (link) lines as last drawn.
    bool contains(int x, int y) const;
    void render(SDL_Renderer* renderer, int x, int y, int width, int height, int textSize);

    int contentHeight() const { return contentHeight_; }
    bool empty() const { return lines_.empty(); }

    TextCache* textCache = nullptr;
    int scroll = 0;
    bool scrollToEnd = false;  // new lines scroll the view to the newest one

private:
    struct Row {
        std::string text;
        std::uint32_t colour;
        int size;
        int y;  // top within the content
        bool link;
    };
    int lineHeight(int size) const { return size + size / 3; }
    void ensureLayout(int width, int textSize);

    std::vector<Line> lines_;
    std::vector<Row> rows_;
    int layoutWidth_ = -1;
    int layoutSize_ = -1;
    int contentHeight_ = 0;
    int prerendered_ = 0;
    int barSpace_ = 19;  // width kept free for the scroll bar
    SDL_Rect linkBox_{0, 0, 0, 0};
};

}  // namespace ui
