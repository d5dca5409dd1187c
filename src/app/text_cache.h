#pragma once
// Text cache: one TrueType font, the textures of the texts already rendered
// with it and the measurements already taken. Positions and sizes are logical
// units of the 1280x720 canvas; texts are rendered at the physical pixel size
// of the current UI scale so they stay sharp on large displays. UI thread only.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace core {
class FileBytes;
}

namespace ui {

// Pre-rendered text images (1x display scale only): text key -> PNG path.
using BakedTextMap = std::unordered_map<std::uint64_t, std::string>;

// FNV-1a over "<size>|<r>|<g>|<b>|<a>|<text>", from a seed of our own.
std::uint64_t textCacheKey(int size, std::uint32_t color, const char* text);
// FNV-1a over "<size>|<text>" (measurements do not depend on the colour).
std::uint64_t measureCacheKey(int size, const char* text);

// The process-wide UI scale (0.5..4, 1 at start).
float uiScale();
// Physical font size of a logical size: round(s x scale), at least 1.
int physicalFontSize(int logicalSize);
// Logical size of a pixel length: floor(p / scale), at least 1.
int logicalFromPixels(int pixels);

// The fit check. A text that does not fit where it is drawn: its ink wider
// or taller than the box it belongs to, cut short to fit, outside the canvas,
// cut by the renderer's clip rectangle, shrunk below a readable size
// (kMinReadableTextSize), or holding a character the font lacks. Tests install a sink and fail on
// what it receives; the program never installs one, so the check costs a
// test of an empty function per draw.
struct TextMisfit {
    // Spacing: an ideographic space (U+3000) in a text drawn in English,
    // where Chinese typesetting's gap leaves a hole between Latin words.
    // Script, Untranslated, Covered, Break and Wording come from the text
    // audit (text_audit.h), which tests switch on.
    enum class Kind { Box, Cut, Window, Glyph, Tiny, Clipped, Spacing, Script, Untranslated, Covered, Break, Wording };
    TextMisfit() = default;
    TextMisfit(Kind k, std::string t, SDL_Rect b = {}, int mw = 0, int mh = 0, std::string d = {})
        : kind(k), text(std::move(t)), box(b), w(mw), h(mh), detail(std::move(d)) {}
    Kind kind = Kind::Box;
    std::string text;
    SDL_Rect box{};  // the box, or the canvas (Covered: the glyphs' box)
    int w = 0;       // the size measured (for Glyph: the missing code point in w)
    int h = 0;
    std::string detail;  // what the audit found (characters, what was drawn over)
};
inline constexpr int kMinReadableTextSize = 11;
using TextMisfitSink = std::function<void(const TextMisfit&)>;
void setTextMisfitSink(TextMisfitSink sink);
bool textMisfitsWatched();
void reportTextMisfit(const TextMisfit& misfit);
const char* textMisfitKindName(TextMisfit::Kind kind);

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
    };
    struct Measure {
        int w = 0;
        int h = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool loadFont(const std::string& path, int size);

    void drawText(const char* text, int x, int y, std::uint32_t color, int size = 0);
    void drawTextMirrored(const char* text, int x, int y, std::uint32_t color, int size = 0);
    // Bottom centre of the text at (x, y), turned clockwise by the angle.
    void drawTextRotated(const char* text, int x, int y, double angleDeg, std::uint32_t color,
                         int size = 0);
    void drawTextFaded(const char* text, int x, int y, std::uint32_t color, int size, int alpha);

    void drawText(const std::string& text, int x, int y, std::uint32_t color, int size = 0) {
        drawText(text.c_str(), x, y, color, size);
    }
    void drawTextMirrored(const std::string& text, int x, int y, std::uint32_t color, int size = 0) {
        drawTextMirrored(text.c_str(), x, y, color, size);
    }
    void drawTextRotated(const std::string& text, int x, int y, double angleDeg,
                         std::uint32_t color, int size = 0) {
        drawTextRotated(text.c_str(), x, y, angleDeg, color, size);
    }
    void drawTextFaded(const std::string& text, int x, int y, std::uint32_t color, int size,
                       int alpha) {
        drawTextFaded(text.c_str(), x, y, color, size, alpha);
    }

    void measureText(const char* text, int size, int& w, int& h);
    void measureText(const std::string& text, int size, int& w, int& h) {
        measureText(text.c_str(), size, w, h);
    }
    // Full ink box of the text (logical, relative to its top-left corner).
    bool computeInkBounds(const char* text, int size, int& x, int& y, int& w, int& h);
    // Ink box without the straight frame lines some glyphs draw around a character.
    bool inkBounds(const char* text, int size, int& x, int& y, int& w, int& h);

    void prerenderWrapped(const char* text, int size, std::uint32_t color, int maxWidth);
    void prerenderWrapped(const std::string& text, int size, std::uint32_t color, int maxWidth) {
        prerenderWrapped(text.c_str(), size, color, maxWidth);
    }

    // Frees textures and measurements and closes the font; ink boxes stay.
    void clear();

    // Renders one text with the font; null when there is no font or it fails.
    SDL_Texture* renderText(const char* text, int size, std::uint32_t color, int& w, int& h);

    static bool loadBakedManifest(BakedTextMap& map, const std::string& dir);

    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;
    int defaultSize = 24;
    int fontPixelSize = -1;
    std::unordered_map<std::uint64_t, Entry> texts;
    std::unordered_map<std::uint64_t, Measure> measures;
    std::unordered_map<std::uint64_t, std::array<int, 8>> inkBoxes;
    // Frames presented so far; every loop that presents frames itself adds
    // one per frame (the main loop, the minigame runner, peg solitaire, the
    // lab and its pages).
    std::uint64_t frameCounter = 0;
    // Text draws and cache misses of the current frame; the minigame runner's
    // profile reads and zeroes them once per frame.
    std::uint32_t drawCount = 0;
    std::uint32_t missCount = 0;
    const BakedTextMap* baked = nullptr;
    std::FILE* diagnostics = nullptr;
    // The boxes the texts drawn now belong to, innermost last (TextBox), and
    // the canvas; the fit check holds every plain draw against both.
    std::vector<SDL_Rect> boxes;
    int canvasW = 1280;
    int canvasH = 720;
    // The open font's file, shared by every cache that opened the same file.
    std::shared_ptr<const core::FileBytes> fontBytes;

private:
    enum class Mode { Plain, Mirrored, Rotated, Faded };
    void drawImpl(Mode mode, const char* text, int x, int y, double angle, std::uint32_t color,
                  int size, int alpha);
    void checkFit(const char* text, int x, int y, int size, const Entry& e);
    void checkGlyphs(const char* text);
    // Baked image first (when mapped), else the font; null when neither works.
    SDL_Texture* makeTexture(std::uint64_t key, const char* text, int size, std::uint32_t color,
                             int& w, int& h);
    // Sets the physical size on the font when it changed; true when it was set.
    bool applyFontSize(int size);
    // The window's width in pixels: no text surface is made wider.
    int surfaceWidthLimit() const;
    // Bytes of the start of `text` that fit that width at the font's current
    // size (whole characters; at least one); strlen(text) when it all fits.
    std::size_t fittingBytes(const char* text);
    void freeTextures();
};

// While alive, the texts drawn with the cache belong to the box: the fit
// check reports any whose ink leaves it. Boxes nest.
class TextBox {
public:
    TextBox(TextCache& cache, const SDL_Rect& box) : cache_(cache) { cache_.boxes.push_back(box); }
    ~TextBox() { cache_.boxes.pop_back(); }
    TextBox(const TextBox&) = delete;
    TextBox& operator=(const TextBox&) = delete;

private:
    TextCache& cache_;
};

// Cuts the text into lines no wider than maxWidth, given the width of each
// UTF-8 character. Lines fill greedily; a Latin word and a katakana word
// (カーソル) move to the next line whole (one wider than the line is cut);
// closing punctuation (，。、）」…), Japanese small kana and the long-vowel
// mark (ッ ょ ー) never begin a line and opening brackets (（「《) never end
// one: the character before moves down with it, or, when nothing can move,
// the punctuation hangs past the width. A single character wider than
// maxWidth stays alone on its line. The lines joined give back the text.
std::vector<std::string> wrapMeasured(const std::string& text, int maxWidth,
                                      const std::function<int(const std::string&)>& charWidth);

// wrapMeasured with the widths this cache measures at the size.
std::vector<std::string> wrapText(TextCache& cache, const char* text, int size, int maxWidth);
inline std::vector<std::string> wrapText(TextCache& cache, const std::string& text, int size,
                                         int maxWidth) {
    return wrapText(cache, text.c_str(), size, maxWidth);
}

// Changes the UI scale (clamped to 0.5..4) and flushes that cache; a change
// below 0.001 does nothing. Other caches keep their textures.
void setUiScale(TextCache* cache, float scale);

// The filter text textures are made with (process-wide, nearest at start):
// the display scale asks for linear where the window's fit stretches the
// canvas by a fraction. A change frees that cache's textures, which are made
// again with it; other caches keep theirs.
SDL_ScaleMode stretchScaleMode();
void setStretchScaleMode(TextCache* cache, SDL_ScaleMode mode);

}  // namespace ui
