/*
 * Fills and frames boxes, places text, and adjusts colours for contrast. The box helpers load a
 * packed colour into the renderer through setPackedColour and leave blending switched off behind
 * them. The text helpers measure through the TextCache before they draw, since position and size
 * both depend on the measured width. The contrast functions work on plain numbers and touch no
 * renderer.
 */
#include "app/box_draw.h"

#include <algorithm>
#include <cmath>

#include "app/text_audit.h"
#include "app/text_cache.h"

namespace ui {

void setPackedColour(SDL_Renderer* r, std::uint32_t c) {
    const Uint8 a = static_cast<Uint8>(c >> 24);
    // The alpha byte picks the mode: 0x80FF0000 has alpha 128, so it is blended, as blue 255 with
    // red and green 0.
    SDL_SetRenderDrawBlendMode(r, a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(c), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c >> 16), a);
}

void fillBox(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t colour) {
    if (!r || w <= 0 || h <= 0) return;
    setPackedColour(r, colour);
    SDL_Rect rc{x, y, w, h};
    noteFill(r, rc, colour);
    SDL_RenderFillRect(r, &rc);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

void frameBox(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t colour, int thickness) {
    if (!r || w <= 0 || h <= 0) return;
    setPackedColour(r, colour);
    // The two size tests end the loop before a ring would turn inside out: a box 5 high with
    // thickness 10 gets rings of height 5, 3 and 1.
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

int fittedTextSize(TextCache& cache, const std::string& text, int size, int maxWidth) {
    int tw = 0, th = 0;
    // Steps down one size at a time. A text still too wide at 12 is returned at 12, so it may
    // overflow, and a starting size below 12 is kept.
    cache.measureText(text, size, tw, th);
    while (size > 12 && tw > maxWidth) cache.measureText(text, --size, tw, th);
    return size;
}

int drawTextInBox(TextCache& cache, const std::string& text, int x, int y, int w, int h,
                  std::uint32_t colour, int size, std::uint32_t outline) {
    constexpr int kMargin = 6;
    size = fittedTextSize(cache, text, size, w - 2 * kMargin);
    int tw = 0, th = 0;
    cache.measureText(text, size, tw, th);
    const int tx = x + w / 2 - tw / 2;
    const int ty = y + (h - th) / 2;
    if ((outline >> 24) != 0) {
        // The outline is the text itself drawn at each offset around the centre, 24 copies for d =
        // 2 and 8 for d = 1. It has to come before the main text, which then covers its middle.
        const int d = size >= 24 ? 2 : 1;
        for (int oy = -d; oy <= d; ++oy)
            for (int ox = -d; ox <= d; ++ox)
                if (ox != 0 || oy != 0) cache.drawText(text, tx + ox, ty + oy, outline, size);
    }
    cache.drawText(text, tx, ty, colour, size);
    return size;
}

namespace {

double channelLuminance(std::uint32_t c8) {
    const double c = static_cast<double>(c8 & 0xFFu) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(std::uint32_t packed) {
    return 0.2126 * channelLuminance(packed) + 0.7152 * channelLuminance(packed >> 8) +
           0.0722 * channelLuminance(packed >> 16);
}

}  // namespace

double contrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t readableOn(std::uint32_t colour, std::uint32_t background, double ratio) {
    // Near luminance 0.18 white and black contrast equally with the background (1.05 / 0.23 and
    // 0.23 / 0.05 are both about 4.6), so the target is the one that can get further.
    const std::uint32_t target = luminance(background) < 0.18 ? 0xFFFFFFu : 0u;
    std::uint32_t out = colour;
    for (int step = 1; step <= 20 && contrastRatio(out, background) < ratio; ++step) {
        out = colour & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            // Each step mixes from the original colour, not from the last result, so rounding does
            // not add up. From 64 towards 255, step 5 gives 64 + 191 * 5 / 20 = 111. Step 20 is
            // the target itself, where the loop ends even if the ratio is not reached.
            const int from = static_cast<int>((colour >> shift) & 0xFFu), to = static_cast<int>((target >> shift) & 0xFFu);
            out |= static_cast<std::uint32_t>(from + (to - from) * step / 20) << shift;
        }
    }
    return out;
}

}  // namespace ui
