#include "games/arcade/year5000/year5000_draw.h"

#include <algorithm>
#include <cmath>

#include "minigame/minigame_draw.h"

namespace year5000 {
namespace {

void setColor(SDL_Renderer* r, std::uint32_t c) {
    SDL_SetRenderDrawColor(r, c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff, (c >> 24) & 0xff);
}

int inset(int r, int d) { return r - static_cast<int>(std::sqrt(static_cast<double>(r * r - d * d))); }

}  // namespace

void fillRoundedRect(SDL_Renderer* r, int x, int y, int w, int h, int radius, std::uint32_t color) {
    if (radius <= 0) {
        ui::fillRect(r, x, y, w, h, color);
        return;
    }
    if (h <= 0) return;
    const int rad = std::min(std::min(w, h) / 2, radius);
    if ((color >> 24) == 255) {
        // Opaque: the straight middle in one fill and the rounded rows one
        // by one, each through the kit's fill (the renderer's own fill of a
        // short row costs several times as much).
        for (int j = 0; j < h; ++j) {
            if (j >= rad && j < h - rad) continue;
            const int m = j < rad ? inset(rad, rad - 1 - j) : inset(rad, j - (h - rad));
            ui::fillRect(r, x + m, y + j, w - 2 * m, 1, color);
        }
        if (h > 2 * rad) ui::fillRect(r, x, y + rad, w, h - 2 * rad, color);
        return;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    setColor(r, color);
    for (int j = 0; j < h; ++j) {
        int m = 0;
        if (j < rad)
            m = inset(rad, rad - 1 - j);
        else if (j >= h - rad)
            m = inset(rad, j - (h - rad));
        const SDL_Rect row{x + m, y + j, w - 2 * m, 1};
        SDL_RenderFillRect(r, &row);
    }
}

// The kit's outline plots the same edges and corner points.
void drawRoundedRectOutline(SDL_Renderer* r, int x, int y, int w, int h, int radius, std::uint32_t color) {
    ui::strokeRoundedRect(r, SDL_Rect{x, y, w, h}, radius, color);
}

}  // namespace year5000
