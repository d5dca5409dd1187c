#include "app/box_draw.h"

#include "app/text_cache.h"

namespace ui {

void setPackedColour(SDL_Renderer* r, std::uint32_t c) {
    const Uint8 a = static_cast<Uint8>(c >> 24);
    SDL_SetRenderDrawBlendMode(r, a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(c), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c >> 16), a);
}

void fillBox(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t colour) {
    if (!r || w <= 0 || h <= 0) return;
    setPackedColour(r, colour);
    SDL_Rect rc{x, y, w, h};
    SDL_RenderFillRect(r, &rc);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

void frameBox(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t colour, int thickness) {
    if (!r || w <= 0 || h <= 0) return;
    setPackedColour(r, colour);
    for (int i = 0; i < thickness && 2 * i < w && 2 * i < h; ++i) {
        SDL_Rect rc{x + i, y + i, w - 2 * i, h - 2 * i};
        SDL_RenderDrawRect(r, &rc);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

int drawCentredText(TextCache& cache, const std::string& text, int cx, int y, std::uint32_t colour, int size) {
    int w = 0, h = 0;
    cache.measureText(text, size, w, h);
    cache.drawText(text, cx - w / 2, y, colour, size);
    return w;
}

void drawTextInBox(TextCache& cache, const std::string& text, int x, int y, int w, int h,
                   std::uint32_t colour, int size) {
    int tw = 0, th = 0;
    cache.measureText(text, size, tw, th);
    cache.drawText(text, x + w / 2 - tw / 2, y + (h - th) / 2, colour, size);
}

}  // namespace ui
