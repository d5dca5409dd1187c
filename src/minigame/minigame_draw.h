#pragma once
// The drawing kit every minigame screen, the lab and the rules overlay draw
// with: the shared palette, rectangles and lines in packed colours
// (0xAABBGGRR), placed, wrapped and ellipsized text, two-colour rich text, the
// button widget, the title bar with its exit button, framed panels and
// rounded fills. Stateless; the one lasting effect is that a translucent fill
// switches the renderer's draw blend mode to BLEND and leaves it there.
// Positions are logical units of the 1280x720 canvas; every halving truncates.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ui {

class TextCache;

namespace theme {
inline constexpr std::uint32_t background = 0xff101214;     // canvas clear colour
inline constexpr std::uint32_t panel = 0xff1c2226;          // panel fills
inline constexpr std::uint32_t panelRaised = 0xff262e34;    // secondary fills, inner frames
inline constexpr std::uint32_t border = 0xff13458b;         // outlines, separators
inline constexpr std::uint32_t accent = 0xffaadcf0;         // titles, the focus ring
inline constexpr std::uint32_t text = 0xffd2dce2;           // body text
inline constexpr std::uint32_t textDim = 0xff9eacb4;        // secondary text, hints
inline constexpr std::uint32_t highlight = 0xff60a4f4;      // hovered or focused fills
inline constexpr std::uint32_t highlightDeep = 0xff3e78be;  // enabled list cells
inline constexpr std::uint32_t good = 0xff50af4c;           // success marks
inline constexpr std::uint32_t bad = 0xff3c46dc;            // failure marks
inline constexpr std::uint32_t info = 0xffd7cd5a;           // prompts and tips
inline constexpr std::uint32_t white = 0xffffffff;          // button labels
inline constexpr std::uint32_t yellow = 0xff00ffff;         // highlighted runs
}  // namespace theme

// The title bar's exit button: width - 168 <= x < width - 24, 20 <= y < 72.
SDL_Rect exitButtonRect(int width);
bool onExitButton(int width, int x, int y);

// --- Primitives -------------------------------------------------------------
// The renderer's draw colour from a packed colour; the blend mode is not touched.
void setPackedDrawColor(SDL_Renderer* r, std::uint32_t color);
// Switches the draw blend mode to BLEND first when alpha < 255 (never back).
int fillRect(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t color);
int fillSdlRect(SDL_Renderer* r, const SDL_Rect& rect, std::uint32_t color);
// A translucent fill of the canvas w x h but for `hole`, which the caller
// covers with opaque pixels next: the same frame as dimming it all, without
// blending the pixels the cover hides. Switches the blend mode as fillRect.
void dimAround(SDL_Renderer* r, int w, int h, std::uint32_t color, const SDL_Rect& hole);
// An unscaled copy of a texture drawn without blending: the same pixels as
// SDL_RenderCopy, on the software renderer by a faster path for rows
// narrower than the canvas.
int copyOpaque(SDL_Renderer* r, SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target);
// A translucent fill that leaves the renderer's blend mode as it found it.
void fillSdlRectKeepingBlend(SDL_Renderer* r, const SDL_Rect& rect, std::uint32_t color);
// One-pixel outline; the blend mode is not touched.
void strokeRect(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t color);
void strokeSdlRect(SDL_Renderer* r, const SDL_Rect& rect, std::uint32_t color);
void drawLine(SDL_Renderer* r, int x1, int y1, int x2, int y2, std::uint32_t color);
// x <= px < x + w and y <= py < y + h.
bool rectContains(const SDL_Rect& rect, int px, int py);
// A frame t units thick inside the rectangle; nothing when t <= 0.
void fillBorder(SDL_Renderer* r, int x, int y, int w, int h, int t, std::uint32_t color);
// Panel fill, a border outline, a second one inset by 2 and a deep one by 4.
void drawFramedPanel(SDL_Renderer* r, const SDL_Rect& rect);
// Rounded fill: three rectangles and four discs; the radius is clamped to
// half the shorter side, and a radius of 0 fills plainly.
void fillRoundedRect(SDL_Renderer* r, const SDL_Rect& rect, int radius, std::uint32_t color);
// A dashed one-pixel outline: dashes of `dash` units `gap` apart along each
// side, starting at the corners. Nothing for an empty rectangle or a dash
// below 1 (a negative gap counts as 0).
struct LineSegment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
std::vector<LineSegment> dashedRectSegments(const SDL_Rect& rect, int dash, int gap);
void drawDashedRect(SDL_Renderer* r, const SDL_Rect& rect, int dash, int gap, std::uint32_t color);
// Red, green and blue each plus delta, clamped to 0..255; alpha kept.
std::uint32_t shiftColor(std::uint32_t color, int delta);
// One-pixel rounded outline: four straight edges between the corners and the
// four corner arcs plotted point by point; the radius is clamped likewise.
void strokeRoundedRect(SDL_Renderer* r, const SDL_Rect& rect, int radius, std::uint32_t color);

// --- Text -------------------------------------------------------------------
void drawTextCentered(SDL_Renderer* r, TextCache& text, const std::string& s, int cx, int y,
                      std::uint32_t color, int size);
void drawTextRight(SDL_Renderer* r, TextCache& text, const std::string& s, int right, int y,
                   std::uint32_t color, int size);
// Centred on the point (cx, cy) by the text's ink box when the cache gives
// one, else by its measured size.
void drawTextCenteredAt(TextCache& text, const std::string& s, int cx, int cy, std::uint32_t color, int size);
// Wraps to rect.w and draws from rect.y down, lineStep apart, at most
// maxLines lines when maxLines > 0; returns the y below the last drawn line.
int drawTextBlock(SDL_Renderer* r, TextCache& text, const std::string& s, const SDL_Rect& rect,
                  std::uint32_t color, int size, int lineStep, int maxLines, bool centred);
// Wrapped, cut to maxLines (when > 0) with "……" replacing the last kept
// character, and centred in the rectangle.
void drawTextEllipsized(SDL_Renderer* r, TextCache& text, const std::string& s, const SDL_Rect& rect,
                        std::uint32_t color, int size, int lineStep, int maxLines);

// Centred on cx at the largest size from `size` down to `minSize` that fits
// maxWidth; a text too wide even then is cut and ends in "…". Returns the
// size used.
int drawTextFitted(SDL_Renderer* r, TextCache& text, const std::string& s, int cx, int y, std::uint32_t color,
                   int size, int minSize, int maxWidth);

// A text laid out to fill a rectangle (see drawTextInRectFitted).
struct FittedText {
    int size = 0;
    int lineStep = 0;                // the height of one line at that size
    std::vector<std::string> lines;  // the last ends in "…" when the text was cut
    bool cut = false;
};
// One line when it fits at four fifths of maxSize or more; else the largest
// size from maxSize down to minSize at which the text, wrapped to w
// (wrapText: between words, punctuation kept with its word), fits h;
// a text too long even at minSize keeps the lines that fit and is cut.
FittedText fitTextToRect(TextCache& text, const std::string& s, int w, int h, int maxSize, int minSize);
// Draws a text inside the rectangle and nowhere else: the fitted lines,
// centred vertically, each centred or from the left. Status lines, notes and
// labels whose length the language decides go through this. Returns the size.
int drawTextInRectFitted(SDL_Renderer* r, TextCache& text, const std::string& s, const SDL_Rect& rect,
                         std::uint32_t color, int maxSize, int minSize, bool centred = true);

// Rich text: runs drawn in the normal or the highlight colour.
struct TextRun {
    std::string text;
    bool highlight = false;
};
struct TextLine {
    std::vector<TextRun> runs;  // one UTF-8 character per run after layout
    int width = 0;
};
// Splits the runs into characters and breaks lines as wrapText does (Latin
// words whole, no closing punctuation at a line's start; a lone character
// wider than maxWidth keeps its own line).
std::vector<TextLine> layoutTextLines(TextCache& text, const std::vector<TextRun>& runs, int size, int maxWidth);
int measureLinesWidth(TextCache& text, const std::vector<TextRun>& runs, int size);
// Cuts to maxLines; the last kept line loses its last character and ends in
// "……". Nothing when maxLines <= 0 or the lines already fit.
void ellipsizeLines(TextCache& text, std::vector<TextLine>& lines, int maxLines, int size);
// Runs of one flag are drawn as one segment, passed through translate().
void drawLaidOutLine(TextCache& text, const TextLine& line, int x, int y, std::uint32_t color,
                     std::uint32_t highlightColor, int size);
void drawTextInRect(SDL_Renderer* r, TextCache& text, const std::vector<TextRun>& runs, const SDL_Rect& rect,
                    std::uint32_t color, int size, int lineStep, int maxLines, bool centred,
                    std::uint32_t highlightColor);

// --- Widgets ----------------------------------------------------------------
struct Button {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    std::string label;          // already translated
    std::vector<TextRun> runs;  // rich label, drawn instead of `label` when not empty
    bool hovered = false;
    bool disabled = false;
    bool good = false;          // marked right
    bool bad = false;           // marked wrong (wins over good)
    std::uint32_t fill = 0;     // custom fill; alpha 0 = none
};
// Fill colour of a button: disabled, hovered or plain, then good, then bad;
// an enabled button's custom fill (alpha not 0) replaces everything.
std::uint32_t buttonFillColor(const Button& b);
// A button on a rectangle with its label (and fill, and disabled state).
Button buttonOn(const SDL_Rect& rect, std::string label, std::uint32_t fill = 0, bool disabled = false);
void drawButton(SDL_Renderer* r, TextCache& text, const Button& b, int size);
// The band across the top of a minigame screen: title, optional subtitle and
// the exit button (exitButtonRect).
void drawTitleBar(SDL_Renderer* r, TextCache& text, int width, const std::string& title,
                  const std::string& subtitle);
// The same band for screens that put buttons of their own on it: title and
// subtitle centred between x = left and x = right, shrunk (title to 20,
// subtitle to 12) to keep clear of those buttons.
void drawTitleBarBetween(SDL_Renderer* r, TextCache& text, int width, const std::string& title,
                         const std::string& subtitle, int left, int right);

// --- Cached layers ----------------------------------------------------------
// A still part of a page (a table dimmed under a chooser, a board between
// moves) painted once into a texture and copied while the screen's key for it
// stays the same: an opaque copy costs a fraction of the translucent fills
// and shapes it replaces. `paint` must first cover `area` with opaque pixels
// (its own backdrop) and draw nowhere else, so the copy matches painting straight onto the frame
// pixel for pixel; the draw colour and blend mode it leaves are restored on
// every copy too. Only on an unscaled output: elsewhere, or when the renderer
// cannot draw into textures, `paint` draws straight onto the frame.
class CachedLayer {
public:
    CachedLayer();
    ~CachedLayer();
    CachedLayer(const CachedLayer&) = delete;
    CachedLayer& operator=(const CachedLayer&) = delete;
    void draw(SDL_Renderer* r, const SDL_Rect& area, const std::string& key, const std::function<void()>& paint);
    // Forgets the painted layer; the next draw paints again.
    void clear();
    // Drops the texture when it belongs to `r` (every renderer when null).
    void release(SDL_Renderer* r);
    // Paints into the texture so far: a count for tests.
    int paints() const { return paints_; }

private:
    bool paintLayer(SDL_Renderer* r, const SDL_Rect& area, const std::function<void()>& paint);
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    int w_ = 0, h_ = 0;        // the texture's size
    int outW_ = 0, outH_ = 0;  // the output's size it was painted for
    SDL_Rect area_{0, 0, 0, 0};
    std::string key_;
    bool valid_ = false;
    SDL_BlendMode blendAfter_ = SDL_BLENDMODE_NONE;
    Uint8 colourAfter_[4] = {0, 0, 0, 0};
    int paints_ = 0;
};

}  // namespace ui
