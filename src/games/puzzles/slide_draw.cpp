/*
 * Supplies stateless text, hit-test and drawing helpers for sliding-block puzzle screens.
 * Positions, colours, texts and the focused index come from the caller, so nothing is remembered
 * between frames. The direction helpers build on one another, from a single name to the full tip
 * line, and the drawing helpers paint back to front in call order.
 */
#include "games/puzzles/slide_draw.h"

#include "app/text_cache.h"
#include "games/puzzles/slide_screen.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"

namespace ui {

std::string slideDirectionName(int direction) {
    switch (direction) {
        case 0: return tr("ui.river_crossing.fragment.direction_up");
        case 1: return tr("ui.river_crossing.fragment.direction_down");
        case 2: return tr("ui.river_crossing.fragment.direction_left");
        // Any number other than 0, 1 or 2 reads as right, so callers must pass valid directions.
        default: return tr("ui.river_crossing.fragment.direction_right");
    }
}

std::string slideDirectionsText(const std::string& label, const std::vector<int>& directions) {
    std::string out = label;
    for (std::size_t i = 0; i < directions.size(); ++i) out += (i ? " / " : "") + slideDirectionName(directions[i]);
    return out;
}

std::string slideTipText(bool selected, const std::vector<int>& directions, const char* none, const char* blocked,
                         const char* label) {
    // The selection is checked first, so without one the directions are ignored, even if the list
    // is not empty.
    if (!selected) return tr(none);
    if (directions.empty()) return tr(blocked);
    return slideDirectionsText(tr(label), directions);
}

bool slideCellAt(int x, int y, int originX, int originY, int cell, int rows, int cols, int& row, int& col) {
    const int dx = x - originX;
    const int dy = y - originY;
    // Negative offsets must go before the division, which rounds toward zero and would put -3 in
    // cell 0.
    if (dx < 0 || dy < 0 || cell <= 0) return false;
    const int pitch = cell + 4;
    col = dx / pitch;
    row = dy / pitch;
    if (row >= rows || col >= cols) return false;
    // The remainder within the pitch tells cell from gap. With cells of 60 the pitch is 64: offset
    // 130 is column 2 with 2 left over, a hit, while offset 62 is column 0 with 62 left over, in
    // the gap. row and col may have been written even when the result is false.
    return dx - col * pitch < cell && dy - row * pitch < cell;
}

void drawSlideBoardFrame(SDL_Renderer* r, const SlideLayout& l) {
    fillRect(r, l.boardX, l.boardY, l.boardW, l.boardH, theme::border);
    strokeRect(r, l.boardX, l.boardY, l.boardW, l.boardH, 0xff0e3060);
    fillRect(r, l.boardX + 6, l.boardY + 6, l.boardW - 12, l.boardH - 12, 0xff222222);
}

void drawSlideHelpLines(SDL_Renderer* r, TextCache& text, std::span<const std::string> lines, const SDL_Rect& first,
                        int size, int minSize) {
    SDL_Rect line = first;
    for (const std::string& s : lines) {
        drawTextInRectFitted(r, text, s, line, theme::textDim, size, minSize, false);
        line.y += first.h;
    }
}

void drawSlideButtons(SDL_Renderer* r, TextCache& text, std::span<const SlideButton> buttons,
                      const std::function<SDL_Rect(int)>& rectOf, int focused, const SlideButtonStyle& style) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const SDL_Rect b = rectOf(i);
        std::uint32_t fill = buttons[static_cast<std::size_t>(i)].fill;
        if (i == focused) {
            fill = shiftColor(fill, style.brighten);
            // The ring lies 3 px outside the button, so the fill drawn next does not cover it.
            strokeRect(r, b.x - 3, b.y - 3, b.w + 6, b.h + 6, theme::accent);
        }
        fillSdlRect(r, b, fill);
        strokeSdlRect(r, b, theme::border);
        drawTextInRectFitted(r, text, tr(buttons[static_cast<std::size_t>(i)].label),
                             SDL_Rect{b.x + 6, b.y + style.padY, b.w - 12, b.h - 2 * style.padY},
                             buttons[static_cast<std::size_t>(i)].ink, style.textSize, style.minTextSize);
    }
}

void drawSlideResult(SDL_Renderer* r, TextCache& text, int w, int h, std::uint32_t shade, int height,
                     const std::string& headline, const std::string& count, const std::string& layout,
                     const std::string& hint) {
    fillSdlRectKeepingBlend(r, SDL_Rect{0, 0, w, h}, shade);
    // The box is centred: at width 1280 it starts at x = 190.
    const int x = (w - 900) / 2;
    const int y = (h - height) / 2;
    fillRect(r, x, y, 900, height, theme::panel);
    strokeRect(r, x, y, 900, height, theme::accent);
    strokeRect(r, x + 6, y + 6, 888, height - 12, theme::border);
    const TextBox panel(text, SDL_Rect{x, y, 900, height});
    drawTextEllipsized(r, text, headline, SDL_Rect{x + 50, y + 34, 800, 90}, theme::accent, 30, 42, 2);
    drawTextCentered(r, text, count, x + 450, y + 148, theme::text, 26);
    drawLine(r, x + 60, y + 198, x + 840, y + 198, kSlideRule);
    drawTextCentered(r, text, layout, x + 450, y + 214, theme::textDim, 22);
    // Placed from the bottom edge, while the lines above are placed from the top. A low box brings
    // them together: at height 304 the hint would start level with the layout line, at y + 214.
    drawTextInRectFitted(r, text, hint, SDL_Rect{x + 40, y + height - 90, 820, 40}, theme::info, 22, 14);
}

}  // namespace ui
