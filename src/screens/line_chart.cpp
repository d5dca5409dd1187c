/*
 * Draws a list of chart primitives with SDL, mapping each chart point through a scale and an
 * offset to the screen. drawLineChart first brings a set of prepared texts up to date, then walks
 * the primitives in order and passes lines, curves, circles, stars and texts on to the helpers.
 * Prepared texts are matched to their primitives by position alone, so the refresh and the drawing
 * loop must skip exactly the same primitives. Drawing a dashed line, a polygon or a whole chart
 * ends with the renderer's blend mode at none. The colour, dash and star calculations need no
 * renderer.
 */
#include "screens/line_chart.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/box_draw.h"
#include "app/draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "services/i18n.h"

namespace ui {

namespace {

// Gives -1 for anything that is not a hex digit, a value no digit has, so chartColor can reject
// the text before combining digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// lround takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
int roundi(double v) { return static_cast<int>(std::lround(v)); }

void plainLine(SDL_Renderer* r, double x1, double y1, double x2, double y2) {
    SDL_RenderDrawLine(r, roundi(x1), roundi(y1), roundi(x2), roundi(y2));
}

}  // namespace

std::uint32_t chartColor(const std::string& text) {
    if (text.size() < 7 || text[0] != '#') return 0xFF999999u;
    int v[6];
    for (int i = 0; i < 6; ++i) {
        v[i] = hexDigit(text[static_cast<std::size_t>(i) + 1]);
        if (v[i] < 0) return 0xFF999999u;
    }
    const std::uint32_t r = static_cast<std::uint32_t>(v[0] * 16 + v[1]);
    const std::uint32_t g = static_cast<std::uint32_t>(v[2] * 16 + v[3]);
    const std::uint32_t b = static_cast<std::uint32_t>(v[4] * 16 + v[5]);
    // Red lands in the lowest byte and blue in the third, the reverse of the text's order:
    // "#FF8000" gives r 255, g 128, b 0 and the result 0xFF0080FF.
    return 0xFF000000u | (b << 16) | (g << 8) | r;
}

void drawPanelRect(SDL_Renderer* renderer, int x, int y, int w, int h, std::uint32_t fill, std::uint32_t outline) {
    fillBox(renderer, x, y, w, h, fill);
    // Both calls get the same rectangle, so the frame has to come second or the fill would paint
    // over it.
    frameBox(renderer, x, y, w, h, outline);
}

// Walks along the line, switching between drawn and skipped stretches, and cuts the last one at
// the line's end. Length 10 with pattern {4, 2} gives (0, 4) and (6, 10). Only the first two
// pattern entries are used.
std::vector<std::pair<double, double>> dashPieces(double length, const std::vector<double>& pattern) {
    std::vector<std::pair<double, double>> out;
    // The !(x > 0) form also treats NaN as not positive. A pattern that cannot dash yields one
    // piece over the whole length, while a usable pattern on a line without length yields none.
    if (pattern.size() < 2 || (!(pattern[0] > 0) && !(pattern[1] > 0)) || !(length > 0)) {
        if (length > 0 || pattern.size() < 2) out.emplace_back(0.0, length);
        return out;
    }
    // One of the two may still be zero or negative here. Clamped to 0 it takes no length and the
    // other one moves the loop on: {5, 0} over 12 gives (0, 5), (5, 10) and (10, 12).
    const double on = std::max(0.0, pattern[0]), off = std::max(0.0, pattern[1]);
    double at = 0;
    bool drawing = true;
    while (at < length) {
        const double step = std::min(length - at, drawing ? on : off);
        if (drawing && step > 0) out.emplace_back(at, at + step);
        at += step;
        drawing = !drawing;
        if (on <= 0 && off <= 0) break;
    }
    return out;
}

void drawDashedLine(SDL_Renderer* renderer, double x1, double y1, double x2, double y2, std::uint32_t color,
                    const std::vector<double>& pattern) {
    if (!renderer) return;
    setPackedColour(renderer, color);
    // An unusable pattern is drawn as one solid line without the division below, so it also works
    // when both ends coincide.
    if (pattern.size() < 2 || (!(pattern[0] > 0) && !(pattern[1] > 0))) {
        plainLine(renderer, x1, y1, x2, y2);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        return;
    }
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len > 0) {
        // Distances along the line become points by their share of its length: from (0, 0) to (30,
        // 40) the length is 50, and distance 10 lands on (6, 8).
        for (const auto& [a, b] : dashPieces(len, pattern))
            plainLine(renderer, x1 + dx * a / len, y1 + dy * a / len, x1 + dx * b / len, y1 + dy * b / len);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

// Even-odd scanline fill: for each pixel row it collects where the edges cross, sorts those x
// values and draws between them in pairs. This also handles concave outlines such as stars. The
// modulo joins the last vertex to the first, so callers need not repeat it.
void fillPolygon(SDL_Renderer* renderer, const std::vector<ChartVertex>& v, std::uint32_t color) {
    if (!renderer || v.size() < 3) return;
    double minY = v[0].y, maxY = v[0].y;
    for (const ChartVertex& p : v) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    setPackedColour(renderer, color);
    std::vector<double> xs;
    for (long row = std::lround(minY); row <= std::lround(maxY); ++row) {
        // Rows are sampled at their middle. A bottom row whose middle lies past the shape, such as
        // row 4 (4.5) for a shape ending at 4.0, finds no crossings and draws nothing.
        const double c = row + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < v.size(); ++i) {
            const ChartVertex& a = v[i];
            const ChartVertex& b = v[(i + 1) % v.size()];
            // The half-open test counts a vertex lying exactly on the sample line once when the
            // outline passes through it, and twice or not at all at a tip, so crossings stay
            // paired. A horizontal edge never matches, which keeps the divisor from being 0. Edge
            // (0, 0) to (10, 4) at c = 1.5 gives x = 3.75.
            if ((a.y <= c && c < b.y) || (b.y <= c && c < a.y)) xs.push_back(a.x + (c - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
            SDL_RenderDrawLine(renderer, roundi(xs[k]), static_cast<int>(row), roundi(xs[k + 1]), static_cast<int>(row));
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

std::vector<ChartVertex> starVertices(const core::ChartPrimitive& s, double ox, double oy, double sx, double sy) {
    const int p = s.points < 4 ? 3 : s.points;
    const double pi = std::acos(-1.0);
    std::vector<ChartVertex> out;
    // Even k are the tips at the full radius and odd k the notches at radius times innerRatio.
    // Five points make ten vertices 36 degrees apart, starting straight up because y grows
    // downwards.
    for (int k = 0; k < 2 * p; ++k) {
        const double angle = k * pi / p;
        const double f = (k % 2) ? s.innerRatio : 1.0;
        const double cx = s.x + s.radius * std::sin(angle) * f;
        const double cy = s.y - s.radius * std::cos(angle) * f;
        // Scaling comes after the shape is worked out in chart units, so unequal scales stretch a
        // star, whereas a circle's radius uses the mean scale.
        out.push_back({sx * cx + ox, sy * cy + oy});
    }
    return out;
}

int chartTextSize(double fontSize, double a) {
    return std::max(kMinReadableTextSize, static_cast<int>(std::lround(a * fontSize)));
}

namespace {

// Only pictographs from beyond the basic plane (emoji): a face, not words.
bool isMarkerFace(const std::string& text) {
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A lead byte of 0xF0 to 0xF7 starts a four-byte UTF-8 sequence, the form used from
        // U+10000 up. Any shorter character, even a variation selector after an emoji, or a
        // sequence cut off at the end makes the whole text count as words.
        if ((lead & 0xF8) != 0xF0 || i + 4 > text.size()) return false;
        i += 4;
    }
    return true;
}

// The scale a chart is drawn at: a scale that is not positive counts as 1.
double drawnScale(double s) { return s > 0 ? s : 1; }

// One factor for what is not stretched per axis, text sizes and circle radii: scales 2 and 1 give
// 1.5, and so do 2 and 0, since 0 counts as 1.
float meanScale(double sx, double sy) { return static_cast<float>((drawnScale(sx) + drawnScale(sy)) / 2); }

// The box an unrotated text (already translated) is drawn in, its anchor at
// (x, y) on the screen.
SDL_Rect placeChartText(TextCache& textCache, const core::ChartPrimitive& p, const std::string& text, float a,
                        double x, double y) {
    // The size without the readable minimum; it is never drawn, only measured to find where the
    // text's top would have been.
    const int given = std::max(1, static_cast<int>(std::lround(a * p.fontSize)));
    const int size = chartTextSize(p.fontSize, a);
    int w = 0, h = 0;
    textCache.measureText(text, size, w, h);
    SDL_Rect box{roundi(x), roundi(y), w, h};
    // Any other align value leaves the anchor at the left edge, and any baseline other than
    // "middle" takes y as the bottom.
    if (p.align == "center")
        box.x -= w / 2;
    else if (p.align == "right")
        box.x -= w;
    if (p.baseline == "middle") {
        box.y -= h / 2;
    } else {
        // The bottom stands on y; a text grown to the readable size keeps
        // the top of the smaller one and grows downwards, away from the axis
        // its labels hang under.
        int gw = 0, gh = h;
        // If the text is 8 high at its given size and 14 at the readable one, y = 100 puts the top
        // at 92 and the bottom at 106. With equal sizes gh stays h and the bottom is exactly y.
        if (given != size) textCache.measureText(text, given, gw, gh);
        box.y -= gh;
    }
    return box;
}

// The text primitive as drawn.
ChartTextCache::Text makeChartText(TextCache& textCache, const core::ChartPrimitive& p, double ox, double oy,
                                   double sx, double sy, std::uint32_t background) {
    ChartTextCache::Text t;
    // These fields are copied unscaled and untranslated because madeFrom later compares them with
    // the primitive.
    t.source = p.text;
    t.x = p.x;
    t.y = p.y;
    t.fontSize = p.fontSize;
    t.rotateDeg = p.rotateDeg;
    t.originX = p.originX;
    t.originY = p.originY;
    t.color = p.color;
    t.align = p.align;
    t.baseline = p.baseline;
    const float a = meanScale(sx, sy);
    sx = drawnScale(sx);
    sy = drawnScale(sy);
    t.text = translate(p.text);  // axis titles come from the rules document
    t.size = chartTextSize(p.fontSize, a);
    const std::uint32_t colour = chartColor(p.color);
    t.ink = (background >> 24) != 0 ? readableOn(colour, background) : colour;
    if (p.rotateDeg != 0) {
        // A rotated text is placed by its origin fields alone; x, y, align and baseline have no
        // effect, and the box keeps no width or height.
        t.box = SDL_Rect{roundi(sx * p.originX + ox), roundi(sy * p.originY + oy), 0, 0};
    } else {
        t.box = placeChartText(textCache, p, t.text, a, sx * p.x + ox, sy * p.y + oy);
        // A marker face (the wealth glyph) sits on its point of the line on
        // purpose: artwork, not a label.
        t.marker = isMarkerFace(t.text);
    }
    return t;
}

// Exact comparison of doubles works because the stored values are plain copies. A new primitive
// field used by makeChartText must be added here too, or a change to it would leave an outdated
// text on screen.
bool madeFrom(const ChartTextCache::Text& t, const core::ChartPrimitive& p) {
    return t.source == p.text && t.x == p.x && t.y == p.y && t.fontSize == p.fontSize && t.rotateDeg == p.rotateDeg &&
           t.originX == p.originX && t.originY == p.originY && t.color == p.color && t.align == p.align &&
           t.baseline == p.baseline;
}

// The cache's texts for this chart as drawn now, made again when anything
// they were made from differs.
void refreshChartTexts(ChartTextCache& cache, TextCache& textCache, const std::vector<core::ChartPrimitive>& shapes,
                       double ox, double oy, double sx, double sy, std::uint32_t background) {
    const std::string language = currentLanguage();
    bool same = cache.valid && cache.ox == ox && cache.oy == oy && cache.sx == sx && cache.sy == sy &&
                cache.background == background && cache.language == language && cache.font == textCache.font &&
                cache.scale == uiScale();
    std::size_t n = 0;
    for (const core::ChartPrimitive& p : shapes) {
        if (p.kind != 4 || p.text.empty()) continue;
        // The size check comes before the index, so more primitives than cached texts simply ends
        // the match.
        same = same && n < cache.texts.size() && madeFrom(cache.texts[n], p);
        ++n;
    }
    // Comparing the counts catches removed texts: two primitives that match the first two of three
    // cached entries still force a rebuild.
    if (same && n == cache.texts.size()) return;
    cache.texts.clear();
    for (const core::ChartPrimitive& p : shapes)
        if (p.kind == 4 && !p.text.empty()) cache.texts.push_back(makeChartText(textCache, p, ox, oy, sx, sy, background));
    cache.ox = ox;
    cache.oy = oy;
    cache.sx = sx;
    cache.sy = sy;
    cache.background = background;
    cache.language = language;
    cache.font = textCache.font;
    cache.scale = uiScale();
    cache.valid = true;
}

}  // namespace

SDL_Rect chartTextBox(TextCache& textCache, const core::ChartPrimitive& text, double ox, double oy, double sx,
                      double sy) {
    // Shares its placement with the drawing, so both give the same box, but it translates and
    // measures on each call and ignores rotation.
    return placeChartText(textCache, text, translate(text.text), meanScale(sx, sy), drawnScale(sx) * text.x + ox,
                          drawnScale(sy) * text.y + oy);
}

void drawLineChart(SDL_Renderer* renderer, TextCache* textCache, const std::vector<core::ChartPrimitive>& shapes,
                   double ox, double oy, double sx, double sy, std::uint32_t background, ChartTextCache* texts) {
    if (!renderer) return;
    ChartTextCache local;
    // Without a caller's cache, the local one starts invalid, so the texts are made for this call
    // and dropped at its end.
    ChartTextCache& cache = texts ? *texts : local;
    if (textCache) refreshChartTexts(cache, *textCache, shapes, ox, oy, sx, sy, background);
    std::size_t nextText = 0;
    const float a = meanScale(sx, sy);
    sx = drawnScale(sx);
    sy = drawnScale(sy);
    auto X = [&](double v) { return sx * v + ox; };
    auto Y = [&](double v) { return sy * v + oy; };
    for (const core::ChartPrimitive& p : shapes) {
        const std::uint32_t colour = chartColor(p.color);
        switch (p.kind) {
        case 0:
            if (p.dash.empty()) {
                setPackedColour(renderer, colour);
                plainLine(renderer, X(p.x1), Y(p.y1), X(p.x2), Y(p.y2));
            } else {
                drawDashedLine(renderer, X(p.x1), Y(p.y1), X(p.x2), Y(p.y2), colour, p.dash);
            }
            break;
        case 1: {
            setPackedColour(renderer, colour);
            double cx = p.startX, cy = p.startY;
            for (const core::ChartSegment& s : p.segments) {
                if (s.command == 'Q') {
                    double px = cx, py = cy;
                    // A quadratic Bézier curve drawn as 12 straight pieces. cx and cy stay at the
                    // curve's start while px and py move along: with y going from 0 over control
                    // 10 back to 0, step 6 lies at 5. Step 12 has u = 0 and lands on the segment's
                    // end.
                    for (int i = 1; i <= 12; ++i) {
                        const double t = i / 12.0, u = 1 - t;
                        const double qx = u * u * cx + 2 * u * t * s.cx + t * t * s.x;
                        const double qy = u * u * cy + 2 * u * t * s.cy + t * t * s.y;
                        plainLine(renderer, X(px), Y(py), X(qx), Y(qy));
                        px = qx;
                        py = qy;
                    }
                } else {
                    plainLine(renderer, X(cx), Y(cy), X(s.x), Y(s.y));
                }
                // The next segment starts where this one ended; there is no command that lifts the
                // pen.
                cx = s.x;
                cy = s.y;
            }
            break;
        }
        case 2: {
            // At least one pixel, so a small point survives a small scale: 0.5 x 0.6 rounds to 0
            // and is drawn as 1.
            const long r = std::max(1L, std::lround(a * p.radius));
            drawCircle(renderer, static_cast<float>(X(p.x)), static_cast<float>(Y(p.y)), static_cast<float>(r), colour,
                       p.filled, 1.0f);
            break;
        }
        case 3:
            fillPolygon(renderer, starVertices(p, ox, oy, sx, sy), colour);
            break;
        case 4: {
            if (!textCache || p.text.empty() || nextText >= cache.texts.size()) break;
            // The counter advances for rotated texts too, since they also have an entry; an empty
            // text leaves before this line because it has none.
            const ChartTextCache::Text& t = cache.texts[nextText++];
            if (p.rotateDeg != 0) {
                textCache->drawTextRotated(t.text, t.box.x, t.box.y, p.rotateDeg, t.ink, t.size);
                break;
            }
            // Held by pointer so that the role exists only for a marker, yet lasts until after the
            // drawText call.
            std::unique_ptr<TextRoleScope> marker;
            if (t.marker) marker = std::make_unique<TextRoleScope>(TextRole::Artwork);
            textCache->drawText(t.text, t.box.x, t.box.y, t.ink, t.size);
            break;
        }
        default:
            break;
        }
    }
    // Solid lines and curves set a colour without resetting the blend mode, so it is done here for
    // the whole list.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

}  // namespace ui
