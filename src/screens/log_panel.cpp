#include "screens/log_panel.h"

#include <algorithm>

#include "app/box_draw.h"
#include "app/text_cache.h"

namespace ui {

LogPanel::LogPanel(TextCache* cache) : textCache(cache) {}

void LogPanel::clear() {
    lines_.clear();
    rows_.clear();
    layoutWidth_ = -1;
    contentHeight_ = 0;
    prerendered_ = 0;
    scroll = 0;
    linkBox_ = {0, 0, 0, 0};
}

void LogPanel::add(const std::string& text, std::uint32_t colour, bool link, bool heading) {
    lines_.push_back({text, colour, link, heading});
    layoutWidth_ = -1;
}

void LogPanel::addBlank() { add(std::string()); }

void LogPanel::ensureLayout(int width, int textSize) {
    if (width == layoutWidth_ && textSize == layoutSize_) return;
    layoutWidth_ = width;
    layoutSize_ = textSize;
    rows_.clear();
    prerendered_ = 0;
    int y = 0;
    for (const Line& line : lines_) {
        const int size = line.heading ? textSize + 6 : textSize;
        if (line.text.empty()) {
            y += lineHeight(size) / 2;
            continue;
        }
        std::vector<std::string> wrapped;
        if (textCache) wrapped = wrapText(*textCache, line.text, size, std::max(1, width));
        else wrapped.push_back(line.text);
        for (const std::string& w : wrapped) {
            rows_.push_back({w, line.colour, size, y, line.link});
            y += lineHeight(size);
        }
    }
    contentHeight_ = y;
}

int LogPanel::layoutFor(int width, int textSize, int height) {
    ensureLayout(std::max(1, width - barSpace_), textSize);
    (void)height;
    return contentHeight_;
}

void LogPanel::relayout(int width, int barSpace) {
    layoutWidth_ = -1;
    barSpace_ = std::max(0, barSpace);
    ensureLayout(std::max(1, width - barSpace_), layoutSize_ > 0 ? layoutSize_ : 29);
}

int LogPanel::prerenderPending(int count) {
    if (!textCache) return 0;
    while (count-- > 0 && prerendered_ < static_cast<int>(rows_.size())) {
        const Row& r = rows_[static_cast<size_t>(prerendered_++)];
        textCache->prerenderWrapped(r.text, r.size, r.colour, 100000);
    }
    return static_cast<int>(rows_.size()) - prerendered_;
}

void LogPanel::scrollBy(int dy) {
    scroll = std::max(0, scroll - dy);
    scrollToEnd = false;
}

bool LogPanel::contains(int x, int y) const {
    return linkBox_.w > 0 && x >= linkBox_.x && x <= linkBox_.x + linkBox_.w && y >= linkBox_.y &&
           y <= linkBox_.y + linkBox_.h;
}

void LogPanel::render(SDL_Renderer* renderer, int x, int y, int width, int height, int textSize) {
    if (!renderer || !textCache || width <= 0 || height <= 0) return;
    ensureLayout(std::max(1, width - barSpace_), textSize);
    const int maxScroll = std::max(0, contentHeight_ - height);
    if (scrollToEnd) scroll = maxScroll;
    scroll = std::clamp(scroll, 0, maxScroll);

    SDL_Rect clip{x, y, width, height};
    SDL_RenderSetClipRect(renderer, &clip);
    linkBox_ = {0, 0, 0, 0};
    int linkTop = -1, linkBottom = -1, linkRight = x;
    for (const Row& r : rows_) {
        const int ry = y + r.y - scroll;
        const int rh = lineHeight(r.size);
        if (ry + rh < y) continue;
        if (ry > y + height) break;
        textCache->drawText(r.text, x, ry, r.colour, r.size);
        if (r.link) {
            int w = 0, h = 0;
            textCache->measureText(r.text, r.size, w, h);
            // Underline marks the tap target.
            fillBox(renderer, x, ry + r.size + 4, w, 1, r.colour);
            if (linkTop < 0) linkTop = ry;
            linkBottom = ry + rh;
            linkRight = std::max(linkRight, x + w);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    if (linkTop >= 0) {
        const int top = std::max(linkTop, y), bottom = std::min(linkBottom, y + height);
        if (bottom > top) linkBox_ = {x, top, linkRight - x, bottom - top};
    }
    if (maxScroll > 0) {
        const int trackX = x + width - 6;
        fillBox(renderer, trackX, y, 4, height, 0xFF333333u);
        const int thumbH = std::max(30, height * height / std::max(1, contentHeight_));
        const int thumbY = y + (height - thumbH) * scroll / maxScroll;
        fillBox(renderer, trackX, thumbY, 4, thumbH, 0xFF50BEE6u);
    }
}

}  // namespace ui
