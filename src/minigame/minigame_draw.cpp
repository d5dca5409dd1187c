/*
 * Draws the shared shapes, texts and widgets of the minigame screens through SDL. Rectangle fills
 * end in fillRect, which picks the blend mode and, for opaque colours, the cheaper path; larger
 * shapes are put together from such fills, lines and discs. Text is first wrapped, shrunk or cut
 * by widths measured through the TextCache, then drawn line by line from computed positions. The
 * widgets at the end combine both. CachedLayer keeps a painted area in a texture between frames,
 * and a shared list of live layers lets a departing renderer take its textures along. Apart from
 * that, what carries over between calls is the renderer's own draw colour and blend mode.
 */
#include "minigame/minigame_draw.h"

#include <algorithm>
#include <cmath>

#include "app/draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "minigame/minigame_helpers.h"
#include "services/i18n.h"

namespace ui {
namespace {

// Red sits in the lowest byte: 0xff13458b gives red 0x8b, green 0x45, blue 0x13 and alpha 0xff.
void setColor(SDL_Renderer* r, std::uint32_t c) {
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(c & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF),
                           static_cast<Uint8>((c >> 16) & 0xFF), static_cast<Uint8>((c >> 24) & 0xFF));
}

// The software renderer fills a row of 16 pixels or more, and copies a
// texture's rows into the canvas, with streaming stores, which pay off on
// rows as wide as the canvas but cost several times ordinary stores on
// narrower ones (a card's body takes longer than a quarter of the canvas).
// Such a rectangle is filled or copied as columns of at most 15 pixels: the
// same pixels by ordinary stores. Only unscaled: a scaled column's edges
// would be rounded apart.
constexpr int kColumn = 15, kWideRow = 400;

// True for widths of 16 to 400 on an unscaled software renderer. The width is tested first, so
// other rectangles cost no SDL query, and a failed info query counts as false, which leads callers
// to the ordinary single call.
bool narrowOnSoftware(SDL_Renderer* r, int w) {
    if (w <= kColumn || w > kWideRow) return false;
    SDL_RendererInfo info{};
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(r, &sx, &sy);
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) && sx == 1.0f && sy == 1.0f;
}

int fillOpaque(SDL_Renderer* r, const SDL_Rect& rect) {
    if (!narrowOnSoftware(r, rect.w)) return SDL_RenderFillRect(r, &rect);
    // The array is sized for the widest rectangle let through: 400 / 15 + 1 = 27 columns, 26 of 15
    // pixels and one of 10. Raising kWideRow or lowering kColumn resizes it too.
    SDL_Rect columns[kWideRow / kColumn + 1];
    int n = 0;
    // The last column takes what is left: a width of 40 becomes columns of 15, 15 and 10.
    for (int x = 0; x < rect.w; x += kColumn) columns[n++] = SDL_Rect{rect.x + x, rect.y, std::min(kColumn, rect.w - x), rect.h};
    return SDL_RenderFillRects(r, columns, n);
}

int textWidth(TextCache& text, const std::string& s, int size) {
    int w = 0, h = 0;
    text.measureText(s, size, w, h);
    return w;
}

const char kEllipsis[] = "\xE2\x80\xA6";  // U+2026

// A text cut short to fit its place: the fit check hears of it.
void reportCut(const std::string& s, const SDL_Rect& box) {
    if (textMisfitsWatched()) reportTextMisfit({TextMisfit::Kind::Cut, s, box, 0, 0});
}

// A box without a height given: as tall as the canvas allows below its top.
SDL_Rect openBox(const TextCache& text, const SDL_Rect& rect) {
    // A box that starts at or below the canvas's bottom still gets a height of 1.
    SDL_Rect box = rect;
    if (box.h <= 0) box.h = std::max(1, text.canvasH - box.y);
    return box;
}

// A wrapped line keeps the space it broke at; centred by its width, that
// invisible space would push the words a few units left of the box.
std::string withoutTrailingSpaces(const std::string& line) {
    // A line of spaces alone comes back empty.
    const std::size_t end = line.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

}  // namespace

// Falls back to one SDL_RenderCopy when the texture blends, when the sizes differ, since each
// column would then need scaling, or when columns bring no gain. The column loop stops at the
// first failure and returns its code; columns copied before it stay on the canvas.
int copyOpaque(SDL_Renderer* r, SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);
    if (mode != SDL_BLENDMODE_NONE || source.w != target.w || source.h != target.h || !narrowOnSoftware(r, target.w))
        return SDL_RenderCopy(r, texture, &source, &target);
    int result = 0;
    for (int x = 0; x < target.w && result == 0; x += kColumn) {
        const int w = std::min(kColumn, target.w - x);
        // Source and target move by the same offset, so each pixel lands where the single copy
        // would put it.
        const SDL_Rect from{source.x + x, source.y, w, source.h}, to{target.x + x, target.y, w, target.h};
        result = SDL_RenderCopy(r, texture, &from, &to);
    }
    return result;
}

// On a canvas 1280 wide this covers x 1112 to 1255 and y 20 to 71. Drawing and hit testing both
// take the rectangle from here, so the visible button and the one that answers stay the same.
SDL_Rect exitButtonRect(int width) { return SDL_Rect{width - 168, 20, 144, 52}; }

bool onExitButton(int width, int x, int y) { return rectContains(exitButtonRect(width), x, y); }

int fillRect(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t color) {
    setColor(r, color);
    const SDL_Rect rect{x, y, w, h};
    // Noted before the branches, so translucent and opaque fills are both heard of.
    noteFill(r, rect, color);
    if ((color >> 24) < 255) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        return SDL_RenderFillRect(r, &rect);
    }
    // Blending an opaque colour gives the plain fill's pixels at many times
    // its cost on the software renderer, so it is filled plainly.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // Only BLEND is swapped for NONE and then put back, so the caller finds the mode unchanged.
    // Under another mode, such as additive blending, an opaque colour does not give the plain
    // fill's pixels, so that mode stays in force during the fill.
    SDL_GetRenderDrawBlendMode(r, &mode);
    if (mode != SDL_BLENDMODE_BLEND) return fillOpaque(r, rect);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const int result = fillOpaque(r, rect);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return result;
}

int fillSdlRect(SDL_Renderer* r, const SDL_Rect& rect, std::uint32_t color) {
    return fillRect(r, rect.x, rect.y, rect.w, rect.h, color);
}

void strokeRect(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t color) {
    setColor(r, color);
    const SDL_Rect rect{x, y, w, h};
    SDL_RenderDrawRect(r, &rect);
}

void strokeSdlRect(SDL_Renderer* r, const SDL_Rect& rect, std::uint32_t color) {
    strokeRect(r, rect.x, rect.y, rect.w, rect.h, color);
}

void drawLine(SDL_Renderer* r, int x1, int y1, int x2, int y2, std::uint32_t color) {
    setColor(r, color);
    SDL_RenderDrawLine(r, x1, y1, x2, y2);
}

void dimAround(SDL_Renderer* r, int w, int h, std::uint32_t color, const SDL_Rect& hole) {
    SDL_Rect inside{0, 0, 0, 0};
    const SDL_Rect canvas{0, 0, w, h};
    // The dim and the panel the caller puts in the hole hide the whole canvas.
    coverBelow(canvas);
    // A hole that is empty or wholly off the canvas leaves nothing to spare, so the whole canvas
    // is dimmed. Otherwise `inside` is the part of the hole on the canvas, which keeps the strips
    // below from reaching past its edges.
    if (!SDL_IntersectRect(&canvas, &hole, &inside)) {
        fillRect(r, 0, 0, w, h, color);
        return;
    }
    // The strips must not overlap, or a translucent colour would darken the shared pixels twice.
    // On 1280x720 with a hole at (340, 160) of 600x400: the top is 1280x160, the bottom starts at
    // y 560 and is 160 high, and the left and right are 340x400, the right one from x 940.
    const SDL_Rect strips[] = {{0, 0, w, inside.y},
                               {0, inside.y + inside.h, w, h - inside.y - inside.h},
                               {0, inside.y, inside.x, inside.h},
                               {inside.x + inside.w, inside.y, w - inside.x - inside.w, inside.h}};
    // Set here as well as in fillRect, because a hole covering the whole canvas leaves no strip to
    // fill; the blend mode left behind is then still the same.
    if ((color >> 24) < 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const SDL_Rect& s : strips)
        if (s.w > 0 && s.h > 0) fillSdlRect(r, s, color);
}

void fillSdlRectKeepingBlend(SDL_Renderer* r, const SDL_Rect& rect, std::uint32_t color) {
    SDL_BlendMode saved = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(r, &saved);
    // An opaque colour would otherwise be filled in whatever mode the caller had set, for example
    // additively. From BLEND, fillRect takes its plain path for opaque colours and comes back to
    // BLEND, and the saved mode is put back last.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillSdlRect(r, rect, color);
    SDL_SetRenderDrawBlendMode(r, saved);
}

std::vector<LineSegment> dashedRectSegments(const SDL_Rect& rect, int dash, int gap) {
    std::vector<LineSegment> out;
    if (rect.w <= 0 || rect.h <= 0 || dash < 1) return out;
    // With the dash at least 1 and a negative gap raised to 0, the step is at least 1, so both
    // loops below come to an end.
    const int step = dash + std::max(gap, 0);
    const int right = rect.x + rect.w;
    const int bottom = rect.y + rect.h;
    // Each dash is clipped at the far corner. On a side 20 long from 0, with dash 6 and gap 3, the
    // dashes start at 0, 9 and 18 and end at 6, 15 and 20.
    for (int sx = rect.x; sx < right; sx += step) {
        const int ex = std::min(right, sx + dash);
        out.push_back({sx, rect.y, ex, rect.y});
        // The far edges lie on the last row and column inside the rectangle, hence bottom - 1 here
        // and right - 1 below.
        out.push_back({sx, bottom - 1, ex, bottom - 1});
    }
    for (int sy = rect.y; sy < bottom; sy += step) {
        const int ey = std::min(bottom, sy + dash);
        out.push_back({rect.x, sy, rect.x, ey});
        out.push_back({right - 1, sy, right - 1, ey});
    }
    return out;
}

void drawDashedRect(SDL_Renderer* r, const SDL_Rect& rect, int dash, int gap, std::uint32_t color) {
    const std::vector<LineSegment> lines = dashedRectSegments(rect, dash, gap);
    // With nothing to draw, the renderer's draw colour is left alone.
    if (lines.empty()) return;
    setColor(r, color);
    for (const LineSegment& l : lines) SDL_RenderDrawLine(r, l.x1, l.y1, l.x2, l.y2);
}

std::uint32_t shiftColor(std::uint32_t color, int delta) {
    std::uint32_t out = color & 0xff000000u;
    // Each channel is clamped by itself, so an overflow never carries into its neighbour. With
    // delta 128, 0xff13458b becomes 0xff93c5ff: red 139 + 128 stops at 255, green 69 becomes 197
    // and blue 19 becomes 147.
    for (int shift = 0; shift < 24; shift += 8) {
        const int v = std::clamp(static_cast<int>((color >> shift) & 0xffu) + delta, 0, 255);
        out |= static_cast<std::uint32_t>(v) << shift;
    }
    return out;
}

bool rectContains(const SDL_Rect& rect, int px, int py) {
    return px >= rect.x && px < rect.x + rect.w && py >= rect.y && py < rect.y + rect.h;
}

void fillBorder(SDL_Renderer* r, int x, int y, int w, int h, int t, std::uint32_t color) {
    if (t <= 0) return;
    fillRect(r, x, y, w, t, color);
    fillRect(r, x, y + h - t, w, t, color);
    // The side bars start below the top bar and end above the bottom one, so a translucent frame
    // is not blended twice at its corners. For 100x60 and t = 4, the top and bottom are 100x4 and
    // the sides 4x52.
    fillRect(r, x, y + t, t, h - 2 * t, color);
    fillRect(r, x + w - t, y + t, t, h - 2 * t, color);
}

void drawFramedPanel(SDL_Renderer* r, const SDL_Rect& rect) {
    // The fill comes first, because the three outlines lie on pixels it covers.
    fillSdlRect(r, rect, theme::panel);
    strokeSdlRect(r, rect, theme::border);
    strokeRect(r, rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4, theme::border);
    strokeRect(r, rect.x + 4, rect.y + 4, rect.w - 8, rect.h - 8, theme::highlightDeep);
}

void fillRoundedRect(SDL_Renderer* r, const SDL_Rect& rect, int radius, std::uint32_t color) {
    const int x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    if (w <= 0 || h <= 0) return;
    // A 100x40 rectangle asked for radius 30 gets 20. The middle part is then 60 wide and the side
    // strips have no height, so the discs alone shape the two ends.
    const int rad = std::max(0, std::min(std::min(w, h) / 2, radius));
    if (rad == 0) {
        fillRect(r, x, y, w, h, color);
        return;
    }
    // The middle part takes the full height; the side strips leave out rad units at top and
    // bottom, which the corner discs fill.
    fillRect(r, x + rad, y, w - 2 * rad, h, color);
    fillRect(r, x, y + rad, rad, h - 2 * rad, color);
    fillRect(r, x + w - rad, y + rad, rad, h - 2 * rad, color);
    const float fr = static_cast<float>(rad);
    drawCircle(r, static_cast<float>(x + rad), static_cast<float>(y + rad), fr, color, true, 1.0f);
    // The right and lower centres sit one unit further in, because the last column is x + w - 1
    // and the last row y + h - 1; a disc centred at x + w - rad would reach past the rectangle.
    drawCircle(r, static_cast<float>(x + w - 1 - rad), static_cast<float>(y + rad), fr, color, true, 1.0f);
    drawCircle(r, static_cast<float>(x + rad), static_cast<float>(y + h - 1 - rad), fr, color, true, 1.0f);
    drawCircle(r, static_cast<float>(x + w - 1 - rad), static_cast<float>(y + h - 1 - rad), fr, color, true,
               1.0f);
}

void strokeRoundedRect(SDL_Renderer* r, const SDL_Rect& rect, int radius, std::uint32_t color) {
    const int x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    if (w <= 0 || h <= 0) return;
    const int rad = std::max(0, std::min(std::min(w, h) / 2, radius));
    setColor(r, color);
    SDL_RenderDrawLine(r, x + rad, y, x + w - rad, y);
    SDL_RenderDrawLine(r, x + rad, y + h - 1, x + w - rad, y + h - 1);
    SDL_RenderDrawLine(r, x, y + rad, x, y + h - rad);
    SDL_RenderDrawLine(r, x + w - 1, y + rad, x + w - 1, y + h - rad);
    for (int i = 0; i < rad; ++i) {
        // For the row i below the top, t is how far the circle reaches sideways from its centre,
        // truncated. With rad 10, row 0 gives 0, a point at x + 10, and row 4 gives sqrt(100 - 36)
        // = 8, a point at x + 2. The same t is mirrored into all four corners.
        const int t = static_cast<int>(std::sqrt(static_cast<double>(rad * rad - (rad - i) * (rad - i))));
        SDL_RenderDrawPoint(r, x + rad - t, y + i);
        SDL_RenderDrawPoint(r, x + w - rad + t - 1, y + i);
        SDL_RenderDrawPoint(r, x + rad - t, y + h - i - 1);
        SDL_RenderDrawPoint(r, x + w - rad + t - 1, y + h - i - 1);
    }
}

void drawTextCentered(SDL_Renderer*, TextCache& text, const std::string& s, int cx, int y, std::uint32_t color,
                      int size) {
    // Half the width is truncated: a text 101 wide centred on 640 starts at 590.
    text.drawText(s, cx - textWidth(text, s, size) / 2, y, color, size);
}

void drawTextRight(SDL_Renderer*, TextCache& text, const std::string& s, int right, int y, std::uint32_t color,
                   int size) {
    text.drawText(s, right - textWidth(text, s, size), y, color, size);
}

void setPackedDrawColor(SDL_Renderer* r, std::uint32_t color) { setColor(r, color); }

void drawTextCenteredAt(TextCache& text, const std::string& s, int cx, int cy, std::uint32_t color, int size) {
    int x = 0, y = 0, w = 0, h = 0;
    // A text without ink, such as spaces alone, has no box to centre and falls through to its
    // measured size.
    if (text.computeInkBounds(s.c_str(), size, x, y, w, h) && w > 0 && h > 0) {
        // x and y tell where the ink starts relative to the drawing position, so they are taken
        // off again. Ink 20 wide that starts 3 units in, centred on 100, is drawn from 87 and
        // covers 90 to 109.
        text.drawText(s, cx - w / 2 - x, cy - h / 2 - y, color, size);
        return;
    }
    int mw = 0, mh = 0;
    text.measureText(s, size, mw, mh);
    text.drawText(s, cx - mw / 2, cy - mh / 2, color, size);
}

int drawTextBlock(SDL_Renderer*, TextCache& text, const std::string& s, const SDL_Rect& rect, std::uint32_t color,
                  int size, int lineStep, int maxLines, bool centred) {
    const std::vector<std::string> lines = wrapText(text, s, size, rect.w);
    // Nothing reads this object by name; what matters is that it lives through the draws below, so
    // it is created before them.
    const TextBox box(text, openBox(text, rect));
    if (maxLines > 0 && static_cast<int>(lines.size()) > maxLines) reportCut(s, rect);
    int drawn = 0;
    for (const std::string& wrapped : lines) {
        if (maxLines > 0 && drawn >= maxLines) break;
        const std::string line = withoutTrailingSpaces(wrapped);
        const int y = rect.y + drawn * lineStep;
        const int x = centred ? rect.w / 2 + rect.x - textWidth(text, line, size) / 2 : rect.x;
        text.drawText(line, x, y, color, size);
        ++drawn;
    }
    return rect.y + drawn * lineStep;
}

void drawTextEllipsized(SDL_Renderer*, TextCache& text, const std::string& s, const SDL_Rect& rect,
                        std::uint32_t color, int size, int lineStep, int maxLines) {
    std::vector<std::string> lines = wrapText(text, s, size, rect.w);
    const TextBox box(text, openBox(text, rect));
    if (maxLines > 0 && maxLines < static_cast<int>(lines.size())) {
        // Told with the full text, before the surplus lines are dropped.
        reportCut(s, rect);
        lines.resize(static_cast<size_t>(maxLines));
        // The last kept line loses a character, and more while it and the
        // ellipsis would be wider than the box.
        std::string& last = lines.back();
        const std::string ellipsis = std::string(kEllipsis) + kEllipsis;
        // The body runs before the width is tested, so one character goes even when the ellipsis
        // would have fitted behind the whole line.
        do {
            // A box narrower than the ellipsis itself could never pass the width test; an emptied
            // line ends the loop and the ellipsis stands alone.
            if (last.empty()) break;
            // The cut steps back over UTF-8 continuation bytes (10xxxxxx) to the character's first
            // byte. For E5 9B BD it moves from BD past 9B to E5, so all three bytes go and no
            // broken sequence remains.
            size_t cut = last.size() - 1;
            while (cut > 0 && (static_cast<unsigned char>(last[cut]) & 0xC0) == 0x80) --cut;
            last.resize(cut);
        } while (textWidth(text, withoutTrailingSpaces(last) + ellipsis, size) > rect.w);
        last = withoutTrailingSpaces(last) + ellipsis;
    }
    const int count = static_cast<int>(lines.size());
    const int top = rect.y + std::max(0, (rect.h - lineStep * count) / 2);
    for (int i = 0; i < count; ++i) {
        const std::string line = withoutTrailingSpaces(lines[static_cast<size_t>(i)]);
        const int lw = textWidth(text, line, size);
        text.drawText(line, rect.x + (rect.w - lw) / 2, top + i * lineStep, color, size);
    }
}

int drawTextFitted(SDL_Renderer* r, TextCache& text, const std::string& s, int cx, int y, std::uint32_t color,
                   int size, int minSize, int maxWidth) {
    // The size falls one unit at a time and stops at minSize even when the text is still too wide;
    // the cut below deals with that case.
    int n = size;
    while (n > minSize && textWidth(text, s, n) > maxWidth) --n;
    // The height of 0 lets openBox stretch the box down to the canvas's bottom. It starts n above
    // y and leaves one unit free on each side.
    const TextBox box(text, openBox(text, SDL_Rect{cx - maxWidth / 2 - 1, y - n, maxWidth + 2, 0}));
    if (textWidth(text, s, n) <= maxWidth) {
        drawTextCentered(r, text, s, cx, y, color, n);
        return n;
    }
    // Cutting goes by whole UTF-8 characters, and the ellipsis is measured together with the rest.
    // If no character can stay, `cut` ends empty and the ellipsis alone is drawn.
    std::vector<std::string> chars = splitUtf8Chars(s);
    std::string cut;
    while (!chars.empty()) {
        chars.pop_back();
        cut.clear();
        for (const std::string& c : chars) cut += c;
        if (textWidth(text, cut + kEllipsis, n) <= maxWidth) break;
    }
    reportCut(s, SDL_Rect{cx - maxWidth / 2, y, maxWidth, 0});
    drawTextCentered(r, text, cut + kEllipsis, cx, y, color, n);
    return n;
}

FittedText fitTextToRect(TextCache& text, const std::string& s, int w, int h, int maxSize, int minSize) {
    FittedText fit;
    // A minSize above maxSize is lowered to it, so with a maxSize of 1 or more the wrapping loop
    // runs at least once and leaves a layout to cut.
    minSize = std::max(1, std::min(minSize, maxSize));
    // One line a little smaller reads better than a line and a lone word.
    for (int size = maxSize; size >= std::max(minSize, (maxSize * 4 + 4) / 5); --size) {
        // This pass stops at four fifths of maxSize rounded up, or at minSize if that is larger:
        // for maxSize 32 it tries 32 down to 26. A fixed sample gives the line height, so the
        // height depends on the size and not on the letters in the text.
        int lw = 0, lh = 0;
        text.measureText("Ag\xE5\x9B\xBD", size, lw, lh);
        if (lh > h || textWidth(text, s, size) > std::max(1, w - 2)) continue;
        fit.size = size;
        fit.lineStep = lh;
        fit.lines = {s};
        return fit;
    }
    for (int size = maxSize; size >= minSize; --size) {
        int lw = 0, lh = 0;
        text.measureText("Ag\xE5\x9B\xBD", size, lw, lh);  // "Ag国": the tallest ink of both scripts
        // Stored before the fit is known: if no size fits, the values of the last and smallest one
        // remain for the cut after the loop.
        fit.size = size;
        fit.lineStep = lh;
        // One unit kept free on each side: a glyph's ink may overhang its
        // advance. A whole line can measure wider than its characters add up
        // to; then the lines are wrapped again that much narrower.
        const int room = std::max(1, w - 2);
        // The excess is counted against the room, not against the narrowed wrap width. With room
        // for 200 and a line measuring 206, the text is wrapped again at 194; if a line then still
        // measures 203, the next wrap is at 191. Four wraps at most are made for one size.
        int wrapWidth = room;
        for (int attempt = 0; attempt < 4; ++attempt) {
            fit.lines = wrapText(text, s, size, wrapWidth);
            int excess = 0;
            for (std::string& line : fit.lines) {
                while (!line.empty() && line.back() == ' ') line.pop_back();  // a break's space is not drawn
                excess = std::max(excess, textWidth(text, line, size) - room);
            }
            if (excess <= 0 || wrapWidth <= 1) break;
            wrapWidth = std::max(1, wrapWidth - excess);
        }
        // The wraps may run out with a line still too wide, for example a single wide character,
        // so the widths are tested once more and such a size is passed over.
        bool wide = false;
        for (const std::string& line : fit.lines) wide = wide || textWidth(text, line, size) > room;
        if (!wide && static_cast<int>(fit.lines.size()) * lh <= h) return fit;
    }
    // Whole lines that fit the height, but at least one: a height of 100 with lines of 30 keeps 3,
    // and a box lower than one line still shows one.
    const std::size_t keep = static_cast<std::size_t>(std::max(1, fit.lineStep > 0 ? h / fit.lineStep : 1));
    // The cut is also needed when the number of lines fits but the last one is too wide.
    if (fit.lines.size() > keep || textWidth(text, fit.lines.back(), fit.size) > w - 2) {
        if (fit.lines.size() > keep) fit.lines.resize(keep);
        std::vector<std::string> chars = splitUtf8Chars(fit.lines.back());
        // Joins the characters left and measures them with the ellipsis attached, since the
        // ellipsis takes up room too.
        auto width = [&] {
            std::string joined;
            for (const std::string& c : chars) joined += c;
            return std::pair{joined, textWidth(text, joined + kEllipsis, fit.size)};
        };
        while (!chars.empty() && (width().second > w - 2 || chars.back() == " ")) chars.pop_back();
        // Spaces at the end were dropped with the characters above, so the ellipsis follows the
        // last word directly.
        fit.lines.back() = width().first + kEllipsis;
        fit.cut = true;
    }
    return fit;
}

int drawTextInRectFitted(SDL_Renderer*, TextCache& text, const std::string& s, const SDL_Rect& rect,
                         std::uint32_t color, int maxSize, int minSize, bool centred) {
    // An empty text draws nothing and reports the largest size.
    if (s.empty()) return maxSize;
    const FittedText fit = fitTextToRect(text, s, rect.w, rect.h, maxSize, minSize);
    const TextBox box(text, rect);
    if (fit.cut) reportCut(s, rect);
    // The free height is shared above and below; lines taller together than the rectangle start at
    // its top.
    int y = rect.y + std::max(0, (rect.h - fit.lineStep * static_cast<int>(fit.lines.size())) / 2);
    for (const std::string& line : fit.lines) {
        const int x = centred ? rect.x + (rect.w - textWidth(text, line, fit.size)) / 2 : rect.x;
        text.drawText(line, x, y, color, fit.size);
        y += fit.lineStep;
    }
    return fit.size;
}

std::vector<TextLine> layoutTextLines(TextCache& text, const std::vector<TextRun>& runs, int size, int maxWidth) {
    // The breaks are those of wrapText over the whole text; the characters
    // then go back onto their lines with their flags.
    std::vector<TextRun> chars;
    std::string whole;
    for (const TextRun& run : runs) {
        whole += run.text;
        // Every character carries the flag of the run it came from, so a line may break inside a
        // highlighted run without losing the colour.
        for (std::string& ch : splitUtf8Chars(run.text)) chars.push_back(TextRun{std::move(ch), run.highlight});
    }
    const auto charWidth = [&text, size](const std::string& ch) { return textWidth(text, ch, size); };
    std::vector<TextLine> lines;
    // Runs on across all lines, because each line takes up where the one before it stopped.
    std::size_t next = 0;
    for (const std::string& lineText : wrapText(text, whole, size, maxWidth)) {
        TextLine line;
        // Characters are dealt out by byte count: a line "ab国" holds 5 bytes and takes three
        // characters. This relies on the wrapped lines together holding the bytes of `whole` in
        // order; a wrapText that dropped the space at a break would shift the later characters
        // onto wrong lines.
        for (std::size_t used = 0; used < lineText.size() && next < chars.size(); ++next) {
            used += chars[next].text.size();
            // The size and the width are read before the character is moved into the line, which
            // may leave its text empty. The width is the sum of single characters, which can
            // differ from the line measured whole.
            line.width += charWidth(chars[next].text);
            line.runs.push_back(std::move(chars[next]));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

int measureLinesWidth(TextCache& text, const std::vector<TextRun>& runs, int size) {
    int w = 0;
    for (const TextRun& run : runs) w += textWidth(text, run.text, size);
    return w;
}

void ellipsizeLines(TextCache& text, std::vector<TextLine>& lines, int maxLines, int size) {
    if (maxLines <= 0 || maxLines >= static_cast<int>(lines.size())) return;
    lines.resize(static_cast<size_t>(maxLines));
    TextLine& last = lines.back();
    // A last line without characters has none to replace and stays as it is.
    if (last.runs.empty()) return;
    last.runs.pop_back();
    // The ellipsis comes as two runs without highlight, so it is drawn in the normal colour even
    // after a highlighted word.
    last.runs.push_back(TextRun{kEllipsis, false});
    last.runs.push_back(TextRun{kEllipsis, false});
    // The runs have changed, so the stored width is summed anew.
    last.width = measureLinesWidth(text, last.runs, size);
}

void drawLaidOutLine(TextCache& text, const TextLine& line, int x, int y, std::uint32_t color,
                     std::uint32_t highlightColor, int size) {
    int pen = x;
    size_t i = 0;
    // Neighbouring runs of one flag are joined into one segment: plain a and b, highlighted c and
    // plain d make three draws, "ab", "c" and "d". The inner loop takes at least the run whose
    // flag it compares with, so each pass moves on.
    while (i < line.runs.size()) {
        const bool flag = line.runs[i].highlight;
        std::string joined;
        while (i < line.runs.size() && line.runs[i].highlight == flag) joined += line.runs[i++].text;
        const int w = textWidth(text, joined, size);
        text.drawText(translate(joined), pen, y, flag ? highlightColor : color, size);
        pen += w;
    }
}

void drawTextInRect(SDL_Renderer*, TextCache& text, const std::vector<TextRun>& runs, const SDL_Rect& rect,
                    std::uint32_t color, int size, int lineStep, int maxLines, bool centred,
                    std::uint32_t highlightColor) {
    std::vector<TextLine> lines = layoutTextLines(text, runs, size, rect.w);
    // Must come before ellipsizeLines, after which the lines no longer exceed maxLines and the cut
    // would go unreported. The full text is put together again from the runs.
    if (maxLines > 0 && static_cast<int>(lines.size()) > maxLines) {
        std::string whole;
        for (const TextRun& run : runs) whole += run.text;
        reportCut(whole, rect);
    }
    ellipsizeLines(text, lines, maxLines, size);
    const TextBox box(text, rect);
    int y = rect.y + std::max(0, (rect.h - lineStep * static_cast<int>(lines.size())) / 2);
    for (const TextLine& line : lines) {
        const int x = centred ? rect.x + (rect.w - measureLinesWidth(text, line.runs, size)) / 2 : rect.x;
        drawLaidOutLine(text, line, x, y, color, highlightColor, size);
        y += lineStep;
    }
}

Button buttonOn(const SDL_Rect& rect, std::string label, std::uint32_t fill, bool disabled) {
    // The hover state, the right and wrong marks and the rich label keep their defaults; a caller
    // sets them on the result.
    Button b;
    b.x = rect.x;
    b.y = rect.y;
    b.w = rect.w;
    b.h = rect.h;
    b.label = std::move(label);
    b.fill = fill;
    b.disabled = disabled;
    return b;
}

std::uint32_t buttonFillColor(const Button& b) {
    // Later assignments win. A disabled button marked good still shows the good colour, because
    // only the custom fill at the end asks whether the button is enabled.
    std::uint32_t fill = b.disabled ? 0xff404a50u : (b.hovered ? theme::highlight : 0xff405c78u);
    if (b.good) fill = theme::good;
    if (b.bad) fill = theme::bad;
    if (!b.disabled && (b.fill >> 24) != 0) fill = b.fill;
    return fill;
}

void drawButton(SDL_Renderer* r, TextCache& text, const Button& b, int size) {
    fillRect(r, b.x, b.y, b.w, b.h, buttonFillColor(b));
    strokeRect(r, b.x, b.y, b.w, b.h, (b.good || b.bad) ? theme::white : theme::border);
    // The ring lies 3 units outside the button: one of 200x50 at (100, 100) gets a ring of 206x56
    // at (97, 97). Buttons set closer together than that would have it drawn over them.
    if (b.hovered && !b.disabled) strokeRect(r, b.x - 3, b.y - 3, b.w + 6, b.h + 6, theme::accent);
    const std::uint32_t labelColor = b.disabled ? theme::textDim : theme::white;
    const TextBox box(text, SDL_Rect{b.x, b.y, b.w, b.h});
    if (!b.runs.empty()) {
        // Highlighted words change from yellow to a dark colour on hovered and marked buttons.
        const std::uint32_t hl = (b.hovered || b.good || b.bad) ? 0xff002846u : theme::yellow;
        // A rich label keeps 16 units free on each side and is cut to two lines.
        drawTextInRect(r, text, b.runs, SDL_Rect{b.x + 16, b.y, b.w - 32, b.h}, labelColor, size, size + 4, 2, true,
                       hl);
        return;
    }
    int lw = 0, lh = 0;
    text.measureText(b.label, size, lw, lh);
    // A plain label stays on one line while 8 units remain on each side; a wider one is wrapped to
    // that same width below.
    if (lw <= b.w - 16) {
        text.drawText(b.label, b.x + (b.w - lw) / 2, b.y + (b.h - lh) / 2, labelColor, size);
        return;
    }
    const std::vector<std::string> lines = wrapText(text, b.label, size, b.w - 16);
    // The stack of lines is centred as a whole: two lines at size 20 take 48, so in a button 60
    // high they start 6 down.
    int y = b.y + (b.h - static_cast<int>(lines.size()) * (size + 4)) / 2;
    for (const std::string& line : lines) {
        text.drawText(line, b.x + (b.w - textWidth(text, line, size)) / 2, y, labelColor, size);
        y += size + 4;
    }
}

namespace {

void drawExitButton(SDL_Renderer* r, TextCache& text, const SDL_Rect& exit) {
    fillSdlRect(r, exit, 0xff323e46);
    strokeSdlRect(r, exit, theme::border);
    const char* label = tr("ui.common.action.exit");
    int lw = 0, lh = 0;
    text.measureText(label, 24, lw, lh);
    text.drawText(label, exit.x + (exit.w - lw) / 2, exit.y + (exit.h - lh) / 2, 0xffbec8eb, 24);
}

}  // namespace

void drawTitleBar(SDL_Renderer* r, TextCache& text, int width, const std::string& title,
                  const std::string& subtitle) {
    fillRect(r, 0, 0, width, 88, 0xff161a1e);
    // Row 87 is the last of the band, which is 88 high.
    drawLine(r, 0, 87, width, 87, theme::border);
    const SDL_Rect exit = exitButtonRect(width);
    {
        // Title and subtitle are centred, so they keep clear of the exit
        // button on both sides.
        const int margin = width - exit.x + 8;
        // At a width of 1280 the exit button starts at 1112, so the margin is 176 and the titles
        // have 928 units in the middle. The inner scope ends the box before the exit button is
        // drawn, which lies outside it.
        const TextBox box(text, SDL_Rect{margin, 0, width - 2 * margin, 88});
        text.drawText(title, width / 2 - textWidth(text, title, 32) / 2, 20, theme::accent, 32);
        if (!subtitle.empty()) drawTextCentered(r, text, subtitle, width / 2, 58, theme::textDim, 18);
    }
    drawExitButton(r, text, exit);
}

void drawTitleBarBetween(SDL_Renderer* r, TextCache& text, int width, const std::string& title,
                         const std::string& subtitle, int left, int right) {
    fillRect(r, 0, 0, width, 88, 0xff161a1e);
    drawLine(r, 0, 87, width, 87, theme::border);
    {
        const SDL_Rect room{left, 0, right - left, 88};
        const TextBox box(text, room);
        // The middle of the free room, not of the canvas: between 200 and 1000 the titles centre
        // on 600.
        const int cx = left + room.w / 2;
        drawTextFitted(r, text, title, cx, 20, theme::accent, 32, 20, room.w);
        if (!subtitle.empty()) drawTextFitted(r, text, subtitle, cx, 58, theme::textDim, 18, 12, room.w);
    }
    drawExitButton(r, text, exitButtonRect(width));
}

}  // namespace ui

namespace ui {
namespace {

// Live layers, so a renderer going away takes their textures with it.
std::vector<CachedLayer*>& liveLayers() {
    // Created on first use, from within a layer's constructor. It is therefore complete before any
    // layer is and, for layers with static lifetime, destroyed after them, so their destructors
    // can still take themselves off the list.
    static std::vector<CachedLayer*> layers;
    return layers;
}

void forgetLayers(SDL_Renderer* renderer) {
    // release() leaves the list itself alone, so it can be called while walking it, and it passes
    // over layers that belong to another renderer.
    for (CachedLayer* layer : liveLayers()) layer->release(renderer);
}

}  // namespace

CachedLayer::CachedLayer() {
    // A static's initialiser runs once, so the hook is added with the first layer and not again
    // for later ones.
    static const bool hooked = (addRendererForgetHook(&forgetLayers), true);
    (void)hooked;
    liveLayers().push_back(this);
}

CachedLayer::~CachedLayer() {
    // Null drops the texture whichever renderer owns it. If that renderer has gone and the hook
    // has run, texture_ is already null and nothing is destroyed twice.
    release(nullptr);
    auto& layers = liveLayers();
    layers.erase(std::remove(layers.begin(), layers.end(), this), layers.end());
}

// The texture stays, so the next paint can reuse it if the size still matches.
void CachedLayer::clear() { valid_ = false; }

void CachedLayer::release(SDL_Renderer* r) {
    if (!texture_ || (r && r != owner_)) return;
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    // The owner is forgotten together with the texture; no pointer to a departed renderer is kept.
    owner_ = nullptr;
    valid_ = false;
}

bool CachedLayer::paintLayer(SDL_Renderer* r, const SDL_Rect& area, const std::function<void()>& paint) {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(r, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return false;
    // The texture reaches from the frame's corner to the area's far corner:
    // `paint` draws in frame coordinates, and nothing outside the area is
    // ever copied, so a board on the left keeps no copy of the whole frame.
    const int tw = std::min(ow, area.x + area.w), th = std::min(oh, area.y + area.h);
    // An area of 600x500 at (40, 100) on a 1280x720 output gets a texture of 640x600. An area that
    // is empty, starts left of or above the frame, or lies wholly beyond it is refused, and draw()
    // then paints straight onto the frame.
    if (area.x < 0 || area.y < 0 || area.w <= 0 || area.h <= 0 || tw <= area.x || th <= area.y) return false;
    // A texture is of use only to the renderer that made it, so a change of owner replaces it just
    // as a change of size does.
    if (!texture_ || owner_ != r || w_ != tw || h_ != th) {
        release(nullptr);
        texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
        if (!texture_) return false;
        // Without blending the copy replaces the frame's pixels, and copyOpaque may take its
        // column path, which it refuses to a blending texture.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        owner_ = r, w_ = tw, h_ = th;
    }
    // Kept apart from the texture's size, which can stay the same while the output grows or
    // shrinks.
    outW_ = ow, outH_ = oh;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, texture_) != 0) {
        release(nullptr);
        return false;
    }
    paint();
    // Read right after the paint, while they are still what it left; draw() hands them back after
    // every copy.
    SDL_GetRenderDrawBlendMode(r, &blendAfter_);
    SDL_GetRenderDrawColor(r, &colourAfter_[0], &colourAfter_[1], &colourAfter_[2], &colourAfter_[3]);
    SDL_SetRenderTarget(r, previous);
    ++paints_;
    return true;
}

void CachedLayer::draw(SDL_Renderer* r, const SDL_Rect& area, const std::string& key,
                       const std::function<void()>& paint) {
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(r, &sx, &sy);
    // A scaled output would blur the copy; a layer inside another target
    // would outlive what it was painted over; the fit check hears every text
    // of every frame.
    if (sx != 1.0f || sy != 1.0f || SDL_GetRenderTarget(r) != nullptr || textMisfitsWatched()) {
        // Frames painted directly leave the texture behind, so it counts as stale and is painted
        // anew once caching is possible again.
        valid_ = false;
        paint();
        return;
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    // A page's words change with the language.
    const std::string fullKey = currentLanguage() + '\n' + key;
    // The area is compared as well as the texture's size, because different areas can share one
    // size: 600x400 at (0, 0) and 500x300 at (100, 100) both need a texture of 600x400.
    const bool fresh = valid_ && texture_ && owner_ == r && outW_ == ow && outH_ == oh && key_ == fullKey &&
                       area_.x == area.x && area_.y == area.y && area_.w == area.w && area_.h == area.h;
    if (!fresh) {
        // Cleared first, so a paint that fails leaves no old picture marked as good.
        valid_ = false;
        // paintLayer returns false only before it has called `paint`, so the fallback does not
        // paint twice.
        if (!paintLayer(r, area, paint)) {
            paint();
            return;
        }
        valid_ = true;
        // Key and area are stored only after a paint that succeeded, so they describe what the
        // texture holds.
        key_ = fullKey;
        area_ = area;
    }
    // The frame's clip, when set, cuts the copy as it would have cut the paint.
    copyOpaque(r, texture_, area, area);
    // When the layer is reused `paint` has not run, so whatever is drawn next would otherwise meet
    // another colour and blend mode than on the frame that painted it.
    SDL_SetRenderDrawBlendMode(r, blendAfter_);
    SDL_SetRenderDrawColor(r, colourAfter_[0], colourAfter_[1], colourAfter_[2], colourAfter_[3]);
}

}  // namespace ui
