#pragma once
// The face-up card of the GenHua and GenPai tables: the card body, then the
// card's playing-card character filling it in the card's ink. A second-deck
// id draws as its first-deck twin. Logical units, packed 0xAABBGGRR colours.
// UI thread only.
#include <SDL.h>

#include <cstdint>

namespace ui {

class TextCache;

// The glyph colour: red for suits 0 and 1 and the big joker, near-black for
// suits 2 and 3 and the small joker, brown for negative ids. Below alpha 255
// the colour darkens and turns translucent by alpha / 255.
std::uint32_t genCardInk(int id, int alpha);

// The body is always opaque; alpha fades only the glyph.
void drawGenCard(SDL_Renderer* r, TextCache& text, int id, int x, int y, int w, int h, int alpha);

}  // namespace ui
