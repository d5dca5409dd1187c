#pragma once
// What the sliding-block puzzle screens share in drawing: the names of the
// four slide directions (0 up, 1 down, 2 left, 3 right), the hit test of the
// board's cells, the board's frame, the panel's buttons and the result page.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace ui {

class TextCache;
struct SlideLayout;

inline constexpr std::uint32_t kSlideGold = 0xff50e1ff;  // the selection
inline constexpr std::uint32_t kSlideRule = 0xff42505a;  // lines between panel parts

std::string slideDirectionName(int direction);
// `label` followed by the directions' names joined by " / ".
std::string slideDirectionsText(const std::string& label, const std::vector<int>& directions);

// The panel's line about the selected piece's ways: `none` without a
// selection, `blocked` when it cannot move, else `label` and the directions.
std::string slideTipText(bool selected, const std::vector<int>& directions, const char* none, const char* blocked,
                         const char* label);

// The grid cell under (x, y) on a board whose first cell's top-left is
// (originX, originY), cells `cell` units wide with 4 between them; false off
// the grid and in the gaps.
bool slideCellAt(int x, int y, int originX, int originY, int cell, int rows, int cols, int& row, int& col);

// The board's frame and the dark well 6 px inside it.
void drawSlideBoardFrame(SDL_Renderer* r, const SlideLayout& l);

// The panel's help lines, dim, one under another from `first` (its height
// is the line's pitch).
void drawSlideHelpLines(SDL_Renderer* r, TextCache& text, std::span<const std::string> lines, const SDL_Rect& first,
                        int size, int minSize);

// A panel button; the focused one brightened by `brighten` and ringed. The
// label fits inside `padY` px from the top and bottom.
struct SlideButtonStyle {
    int brighten = 0;
    int padY = 0;
    int textSize = 0;
    int minTextSize = 0;
};
struct SlideButton {
    const char* label;  // an i18n key
    std::uint32_t fill;
    std::uint32_t ink;
};
// Button i at rectOf(i); `focused` is the index of the focused one or -1.
void drawSlideButtons(SDL_Renderer* r, TextCache& text, std::span<const SlideButton> buttons,
                      const std::function<SDL_Rect(int)>& rectOf, int focused, const SlideButtonStyle& style);

// The result page over the shaded board: a box 900 wide and `height` high
// with the headline, the move count, a rule, the layout's line and the
// page's keys.
void drawSlideResult(SDL_Renderer* r, TextCache& text, int w, int h, std::uint32_t shade, int height,
                     const std::string& headline, const std::string& count, const std::string& layout,
                     const std::string& hint);

}  // namespace ui
