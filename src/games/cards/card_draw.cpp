/*
 * Paints card bodies, characters, backs and score text into an SDL renderer. A face is a plain
 * body with one character fitted to it by measured ink, so characters of different proportions
 * fill the card alike. A back takes the cheapest route open to it: a copy of a composed texture,
 * else the picture scaled in place, else a character when there is no picture. The composed
 * textures are shared state that belongs to one renderer at a time; they are dropped when another
 * renderer asks for a back or when theirs is forgotten.
 */
#include "games/cards/card_draw.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "app/asset_art.h"
#include "app/draw.h"
#include "app/text_cache.h"
#include "games/cards/card_table_screen.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"

namespace cards {
namespace {

// Whole backs (body and picture) by card size, composed once for the
// renderer they were made for: scaling the picture down costs far more than
// copying a composed back.
struct ComposedBacks {
    SDL_Renderer* renderer = nullptr;
    // The cache owns these textures, and all of them belong to `renderer`, so the two fields must
    // change together.
    std::map<std::pair<int, int>, SDL_Texture*> bySize;
};
// Sizes of composed backs kept for one renderer.
constexpr std::size_t kComposedBackSizes = 16;

// Never destroyed: a renderer may be forgotten while statics go at exit.
ComposedBacks& composedBacks() {
    static ComposedBacks* cache = new ComposedBacks;
    return *cache;
}

// Destroys the textures and also resets the renderer to null, so a caller that goes on using the
// cache must set the renderer again afterwards.
void releaseComposedBacks(ComposedBacks& c) {
    for (auto& entry : c.bySize)
        if (entry.second) SDL_DestroyTexture(entry.second);
    c = ComposedBacks{};
}

// Runs as the renderer-forget hook that composedBack registers; a renderer other than the cached
// one leaves the cache alone.
void forgetComposedBacks(SDL_Renderer* r) {
    ComposedBacks& c = composedBacks();
    if (c.renderer == r) releaseComposedBacks(c);
}

// Saves the renderer's clip state and restores it on scope exit.
class ClipGuard {
public:
    // The old clip is read before the new one is set. The new clip replaces it instead of being
    // intersected with it.
    ClipGuard(SDL_Renderer* r, const SDL_Rect& clip) : r_(r), enabled_(SDL_RenderIsClipEnabled(r) == SDL_TRUE) {
        if (enabled_) SDL_RenderGetClipRect(r, &saved_);
        SDL_RenderSetClipRect(r, &clip);
    }
    // A null rectangle turns clipping off, which differs from restoring an empty one, so the
    // enabled flag is kept apart from the rectangle.
    ~ClipGuard() { SDL_RenderSetClipRect(r_, enabled_ ? &saved_ : nullptr); }
    ClipGuard(const ClipGuard&) = delete;
    ClipGuard& operator=(const ClipGuard&) = delete;

private:
    SDL_Renderer* r_;
    bool enabled_;
    SDL_Rect saved_{};
};

// The outline is four copies of the text shifted by 2 units left, right, up and down; the text
// itself goes last so that it covers their middle.
void drawOutlined(ui::TextCache& text, const std::string& s, int x, int y, std::uint32_t colour, int size,
                  bool outline, std::uint32_t outlineColour) {
    if (outline) {
        text.drawText(s, x - 2, y, outlineColour, size);
        text.drawText(s, x + 2, y, outlineColour, size);
        text.drawText(s, x, y - 2, outlineColour, size);
        text.drawText(s, x, y + 2, outlineColour, size);
    }
    text.drawText(s, x, y, colour, size);
}

// Scales the colour channels along with the alpha, giving a premultiplied colour. For example
// 0xff1f30a8 at alpha 128 gives red 168*128/255 = 84, green 24 and blue 15, so 0x800f1854. Below
// 255 the colour's own alpha is replaced, not combined; from 255 up the colour passes unchanged,
// and negative values count as 0.
std::uint32_t faded(std::uint32_t colour, int alpha) {
    if (alpha >= 255) return colour;
    alpha = std::max(alpha, 0);
    const auto a = static_cast<std::uint32_t>(alpha);
    const std::uint32_t r = (colour & 0xff) * a / 255;
    const std::uint32_t g = ((colour >> 8) & 0xff) * a / 255;
    const std::uint32_t b = ((colour >> 16) & 0xff) * a / 255;
    return (a << 24) | (b << 16) | (g << 8) | r;
}

}  // namespace

void drawCardBase(SDL_Renderer* r, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    ui::fillRect(r, x, y, w, h, kCardBody);
    // The lighter band covers the top six tenths, 60 of 100 rows, over the full body; the border
    // comes last so neither fill hides it.
    ui::fillRect(r, x, y, w, h * 6 / 10, kCardBodyUpper);
    ui::strokeRect(r, x, y, w, h, kCardBorder);
}

void drawCenteredLabel(SDL_Renderer* r, ui::TextCache& text, const std::string& s, std::uint32_t colour, int x,
                       int y, int w, int h, int size, int dy, bool outline, std::uint32_t outlineColour,
                       int clipInset) {
    if (s.empty()) return;
    int tw = 0, th = 0;
    text.measureText(s, size, tw, th);
    const int ox = x + (w - tw) / 2;
    const int oy = y + (h - th) / 2 + dy;
    const int m = clipInset;
    // Clips only if more than 2 units remain inside the inset both ways: an inset of 4 needs a
    // width and height of at least 11. Smaller rectangles are drawn unclipped, so the text can
    // spill over.
    if (m >= 1 && w > 2 * m + 2 && h > 2 * m + 2) {
        ClipGuard clip(r, SDL_Rect{x + m, y + m, w - 2 * m, h - 2 * m});
        drawOutlined(text, s, ox, oy, colour, size, outline, outlineColour);
    } else {
        drawOutlined(text, s, ox, oy, colour, size, outline, outlineColour);
    }
}

// Measures the ink at a trial size, scales that size so the ink just fits, then measures again to
// place it. With h = 100 the trial size is 130; ink 104 high and narrow enough gives 130 * 100/104
// = 125.
void drawFittedGlyph(SDL_Renderer* r, ui::TextCache& text, const std::string& s, std::uint32_t colour, int x, int y,
                     int w, int h, bool outline, std::uint32_t outlineColour) {
    if (s.empty() || w < 8 || h < 8) return;
    const int base = std::max(16, static_cast<int>(std::lround(static_cast<float>(h) * 1.3f)));
    int fx = 0, fy = 0, fw = 0, fh = 0;
    // Without a usable ink box there is nothing to scale by, so the text is centred by its
    // measured size at the trial size instead.
    if (!text.computeInkBounds(s.c_str(), base, fx, fy, fw, fh) || fw <= 1 || fh <= 1) {
        drawCenteredLabel(r, text, s, colour, x, y, w, h, base, 0, outline, outlineColour, 0);
        return;
    }
    int bx = 0, by = 0, bw = 0, bh = 0;
    if (!text.inkBounds(s.c_str(), base, bx, by, bw, bh) || bw <= 1 || bh <= 1) {
        // Falls back on the box already found, so the divisions below always have sides above 1.
        bx = fx, by = fy, bw = fw, bh = fh;
    }
    const double fit = std::min(static_cast<double>(h) / bh, static_cast<double>(w) / bw);
    const int size = std::max(8, static_cast<int>(std::lround(base * fit)));
    int ix = 0, iy = 0, iw = 0, ih = 0;
    // When the final size cannot be measured, the trial box is scaled by the ratio of the two
    // sizes; the result is approximate because of rounding.
    if (!text.inkBounds(s.c_str(), size, ix, iy, iw, ih) || iw < 2 || ih < 2) {
        const double k = static_cast<double>(size) / base;
        ix = static_cast<int>(std::lround(bx * k));
        iy = static_cast<int>(std::lround(by * k));
        iw = static_cast<int>(std::lround(bw * k));
        ih = static_cast<int>(std::lround(bh * k));
    }
    ClipGuard clip(r, SDL_Rect{x, y, w, h});
    // The ink starts at (ix, iy) within the drawn text, so that offset is subtracted to centre the
    // ink and not the text box.
    drawOutlined(text, s, x + (w - iw) / 2 - ix, y + (h - ih) / 2 - iy, colour, size, outline, outlineColour);
}

void drawCardFace(SDL_Renderer* r, ui::TextCache& text, const std::string& glyph, std::uint32_t colour, int x, int y,
                  int w, int h, bool selected, bool frame) {
    drawCardBase(r, x, y, w, h);
    drawFittedGlyph(r, text, glyph, colour, x, y, w, h, selected, kCardSelected);
    // Inset by 2 so the card's own border stays visible around the frame.
    if (selected && frame) ui::strokeRect(r, x + 2, y + 2, w - 4, h - 4, kCardSelected);
}

namespace {

// The card back's picture for this renderer.
ui::AssetArt cardBackArt(SDL_Renderer* r) { return ui::assetArt(r, "img/card_back.png", "[cards] card back", "glyph"); }

}  // namespace

SDL_Texture* cardBackTexture(SDL_Renderer* r) { return cardBackArt(r).texture; }

namespace {

// The body and the picture of a back at (x, y).
void paintCardBack(SDL_Renderer* r, const ui::AssetArt& art, int x, int y, int w, int h) {
    drawCardBase(r, x, y, w, h);
    const double f = std::min(static_cast<double>(h) / art.height, static_cast<double>(w) / art.width);
    const int dw = std::max(1, static_cast<int>(std::lround(f * art.width)));
    const int dh = std::max(1, static_cast<int>(std::lround(f * art.height)));
    const SDL_Rect dst{x + (w - dw) / 2, y + (h - dh) / 2, dw, dh};
    ClipGuard clip(r, SDL_Rect{x, y, w, h});
    SDL_RenderCopy(r, art.texture, nullptr, &dst);
}

// The back of a w x h card composed into a texture of its own, made on first
// use; null where a copy would not match painting in place (a scaled
// output, the fit check listening) or the renderer cannot draw into
// textures, and for sizes beyond the kept ones.
SDL_Texture* composedBack(SDL_Renderer* r, const ui::AssetArt& art, int w, int h) {
    if (ui::textMisfitsWatched()) return nullptr;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(r, &sx, &sy);
    if (sx != 1.0f || sy != 1.0f) return nullptr;
    // The static initialiser registers the hook once, however many backs are composed.
    static const bool hooked = (ui::addRendererForgetHook(&forgetComposedBacks), true);
    (void)hooked;
    ComposedBacks& c = composedBacks();
    // Textures cannot be used with another renderer, so a change of renderer empties the cache
    // first; the new owner is stored after the release, which would otherwise clear it.
    if (c.renderer != r) {
        releaseComposedBacks(c);
        c.renderer = r;
    }
    const auto found = c.bySize.find({w, h});
    if (found != c.bySize.end()) return found->second;
    // Nothing is evicted at the limit: the 16 sizes already kept stay fast, and further sizes are
    // painted in place on each draw.
    if (c.bySize.size() >= kComposedBackSizes) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) return nullptr;
    // Target, clip, blend mode and draw colour are saved before the switch, because composing can
    // happen in the middle of a frame and must not disturb the caller's drawing.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Rect clip;
    const SDL_bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &clip);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(r, &blend);
    Uint8 colour[4] = {0, 0, 0, 0};
    SDL_GetRenderDrawColor(r, &colour[0], &colour[1], &colour[2], &colour[3]);
    if (SDL_SetRenderTarget(r, made) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_RenderSetClipRect(r, nullptr);
    // The body covers every pixel: the copy replaces what is under it.
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
    paintCardBack(r, art, 0, 0, w, h);
    // The target goes back first, so that the clip set next applies to the caller's target and not
    // to the new texture.
    SDL_SetRenderTarget(r, previous);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(r, blend);
    SDL_SetRenderDrawColor(r, colour[0], colour[1], colour[2], colour[3]);
    c.bySize[{w, h}] = made;
    return made;
}

}  // namespace

void drawCardBack(SDL_Renderer* r, ui::TextCache& text, int x, int y, int w, int h) {
    const ui::AssetArt art = cardBackArt(r);
    if (!art.texture) {
        drawCardBase(r, x, y, w, h);
        drawFittedGlyph(r, text, codePointToUtf8(cardTable().cardBackGlyph), kCardBackInk, x, y, w, h, false, 0);
        return;
    }
    // The picture path needs this check itself: paintCardBack rounds the picture up to at least
    // 1x1, and a texture needs a positive size. The fallback above relies on the checks in the
    // functions it calls.
    if (w <= 0 || h <= 0) return;
    if (SDL_Texture* back = composedBack(r, art, w, h)) {
        ui::copyOpaque(r, back, SDL_Rect{0, 0, w, h}, SDL_Rect{x, y, w, h});
        return;
    }
    paintCardBack(r, art, x, y, w, h);
}

// Ids of further decks fold onto the first by the remainder: with 54 cards, id 60 is treated as 6.
// The jokers are tested before the suited range, as ids past that range get the neutral back ink.
// The product is taken in long long so it cannot overflow int.
std::uint32_t cardInk(CardId id) {
    const CardTable& t = cardTable();
    if (id < 0) return kCardBackInk;
    const CardId c = t.cardCount > 0 ? id % t.cardCount : id;
    if (c == t.jokerBigId) return kCardRed;
    if (c == t.jokerSmallId) return kCardBlack;
    if (static_cast<long long>(c) >= static_cast<long long>(t.ranksPerSuit) * t.suitsPerDeck) return kCardBackInk;
    const int suit = suitOf(c);
    if (suit == 0 || suit == 1) return kCardRed;
    if (suit == 2 || suit == 3) return kCardBlack;
    return kCardBackInk;
}

void drawTextCard(SDL_Renderer* r, ui::TextCache& text, CardId id, int x, int y, int w, int h, int alpha) {
    // Alpha reaches only the character; the body is drawn in its full colours.
    const std::uint32_t colour = faded(cardInk(id), alpha);
    drawCardBase(r, x, y, w, h);
    drawFittedGlyph(r, text, cardGlyphOrBack(id), colour, x, y, w, h, false, 0);
}

void drawScoreRow(const ScoreTableLayout& layout, int column, int row, const std::string& label, int value) {
    // A row without a y position is skipped silently; the column is not checked, it simply moves
    // the cell by whole pitches.
    if (!layout.text || row < 0 || row >= static_cast<int>(layout.rowY.size())) return;
    ui::TextCache& text = *layout.text;
    const int cx = column * layout.pitch + layout.left;
    const int cy = layout.rowY[static_cast<size_t>(row)];
    const ui::TextBox cell(text, SDL_Rect{cx, cy - 2, layout.numberWidth, 28});
    const std::string number = std::to_string(value);
    int tw = 0, th = 0;
    text.measureText(number, 20, tw, th);
    // The label gives way to the number: smaller, down to a readable size.
    const int room = layout.numberWidth - tw - 6;
    int size = 20;
    // Shrinks one step at a time until the label fits; at the minimum size the loop ends without
    // measuring, so a very long label may still run into the number. A cell 120 wide with a number
    // 30 wide leaves 84.
    for (int w = 0, h = 0; size > ui::kMinReadableTextSize; --size) {
        text.measureText(label, size, w, h);
        if (w <= room) break;
    }
    // Moves a smaller label down by half the size difference, 3 units at size 14, to keep it level
    // with the number.
    text.drawText(label, cx, cy + (20 - size) / 2, ui::theme::textDim, size);
    text.drawText(number, cx + layout.numberWidth - tw, cy, ui::theme::text, 20);
}

void drawSolitaireTopBar(SDL_Renderer* r, ui::TextCache& text) {
    ui::Button rules;
    rules.x = 804, rules.y = 20, rules.w = 144, rules.h = 52;
    rules.label = ui::lookupText("ui.common.action.rules");
    // Copies the first button's size and row, so only x and the label differ; 804 + 144 leaves a
    // gap of 10 before 958.
    ui::Button restart = rules;
    restart.x = 958;
    restart.label = ui::lookupText(cards::keys::kRestart);
    ui::drawButton(r, text, rules, 20);
    ui::drawButton(r, text, restart, 20);
}

}  // namespace cards
