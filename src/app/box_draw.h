#pragma once
// Small drawing helpers of the shell's own widgets: filled and outlined boxes
// in packed colours (0xAABBGGRR) and centred text lines.
#include <SDL.h>

#include <cstdint>
#include <string>

namespace ui {

class TextCache;

// Sets the draw colour from a packed colour; blending on when alpha < 255.
void setPackedColour(SDL_Renderer* renderer, std::uint32_t colour);
void fillBox(SDL_Renderer* renderer, int x, int y, int w, int h, std::uint32_t colour);
// A frame `thickness` units wide inside the rectangle.
void frameBox(SDL_Renderer* renderer, int x, int y, int w, int h, std::uint32_t colour, int thickness = 1);
// Draws the text centred horizontally on cx with its top at y; returns its width.
int drawCentredText(TextCache& cache, const std::string& text, int cx, int y, std::uint32_t colour, int size);
// Centres the text in the rectangle.
void drawTextInBox(TextCache& cache, const std::string& text, int x, int y, int w, int h,
                   std::uint32_t colour, int size);

}  // namespace ui
