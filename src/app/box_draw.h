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
// Centres the text in the rectangle, shrinking it (down to size 12) until it
// fits the width with a small margin. With an outline colour (alpha above 0)
// the text is ringed in it, which keeps a light label legible on a light fill.
// Returns the size drawn.
int drawTextInBox(TextCache& cache, const std::string& text, int x, int y, int w, int h,
                  std::uint32_t colour, int size, std::uint32_t outline = 0);
// The size, from `size` down to 12, at which the text fits maxWidth.
int fittedTextSize(TextCache& cache, const std::string& text, int size, int maxWidth);

// Contrast ratio of two packed colours by relative luminance (1 to 21; text
// wants at least 4.5 against what surrounds it).
double contrastRatio(std::uint32_t a, std::uint32_t b);
// The colour moved towards white (on a dark background) or black (on a light
// one) in small steps until its contrast against the background reaches
// `ratio`; a colour that already does is returned as it is. Alpha is kept.
std::uint32_t readableOn(std::uint32_t colour, std::uint32_t background, double ratio = 4.5);

}  // namespace ui
