#pragma once
// Year5000's rounded tiles: a row-by-row fill (the kit's rounded fill draws
// its corners as discs, which gives other pixels) and the kit's point-plotted
// outline.
#include <SDL.h>

#include <cstdint>

namespace year5000 {

void fillRoundedRect(SDL_Renderer* r, int x, int y, int w, int h, int radius, std::uint32_t color);
void drawRoundedRectOutline(SDL_Renderer* r, int x, int y, int w, int h, int radius, std::uint32_t color);

}  // namespace year5000
