#include "app/text_cache.h"

#include <SDL_image.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/asset_loader.h"
#include "app/drawn_text_sink.h"
#include "app/text_audit.h"
#include "data/bounded_json.h"
#include "data/fd_read.h"
#include "data/paths.h"
#include "data/text_chars.h"
#include "services/i18n.h"

namespace ui {
namespace {

float g_uiScale = 1.0f;
SDL_ScaleMode g_stretchMode = SDL_ScaleModeNearest;

// A new text texture takes the filter the display scale asks for; nearest is
// the renderer's own default and is left alone.
SDL_Texture* withStretchMode(SDL_Texture* tex) {
    if (tex && g_stretchMode != SDL_ScaleModeNearest) SDL_SetTextureScaleMode(tex, g_stretchMode);
    return tex;
}

constexpr std::uint64_t kKeySeed = 0x14650FB0739D0383ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

std::uint64_t fnvBytes(std::uint64_t h, const char* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(s[i]);
        h *= kFnvPrime;
    }
    return h;
}

// The value's "%d" text, hashed without going through printf (keys are
// computed on every draw call).
std::uint64_t fnvInt(std::uint64_t h, int v) {
    char buf[12];
    char* end = buf + sizeof buf;
    char* p = end;
    long long x = v;
    const bool neg = x < 0;
    if (neg) x = -x;
    do {
        *--p = static_cast<char>('0' + x % 10);
        x /= 10;
    } while (x != 0);
    if (neg) *--p = '-';
    return fnvBytes(h, p, static_cast<std::size_t>(end - p));
}

std::uint64_t fnvBar(std::uint64_t h) { return fnvBytes(h, "|", 1); }

SDL_Color toSdl(std::uint32_t c) {
    return SDL_Color{static_cast<Uint8>(c & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF),
                     static_cast<Uint8>((c >> 16) & 0xFF), static_cast<Uint8>((c >> 24) & 0xFF)};
}

double microsSince(Uint64 start) {
    Uint64 freq = SDL_GetPerformanceFrequency();
    if (freq == 0) return 0.0;
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1e6 / static_cast<double>(freq);
}

// UTF-8 characters by their lead byte; a piece cut short by the end of the
// text is kept as it is.
std::vector<std::string> utf8Pieces(const char* text) {
    std::vector<std::string> out;
    if (!text) return out;
    const std::size_t n = std::strlen(text);
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t len = c >= 240 ? 4 : c >= 224 ? 3 : c >= 192 ? 2 : 1;
        len = std::min(len, n - i);
        out.emplace_back(text + i, len);
        i += len;
    }
    return out;
}

bool isSpacePiece(const std::string& piece) { return piece == " "; }

std::uint32_t codePointOf(const std::string& piece) {
    const std::vector<core::Utf8Char> chars = core::utf8Chars(piece);
    return chars.empty() ? 0 : chars.front().cp;
}

// Words that a line never splits: Latin words (anything but spaces below the
// CJK blocks: letters, digits, their punctuation) and katakana words (with
// their small kana and the long-vowel mark). Other CJK text breaks between
// any two characters.
enum class WordKind { None, Latin, Katakana };

WordKind wordKind(const std::string& piece) {
    if (piece.empty() || isSpacePiece(piece)) return WordKind::None;
    const std::uint32_t c = codePointOf(piece);
    if (c < 0x2E80) return WordKind::Latin;
    if ((c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || c == 0x30FD || c == 0x30FE || (c >= 0x31F0 && c <= 0x31FF) ||
        (c >= 0xFF66 && c <= 0xFF9F))
        return WordKind::Katakana;
    return WordKind::None;
}

// Two neighbouring characters of one word.
bool sameWord(const std::string& a, const std::string& b) {
    const WordKind k = wordKind(a);
    return k != WordKind::None && k == wordKind(b);
}

// The small kana outside the main kana blocks: those for Ainu and the
// half-width ones.
bool isSmallKanaExtension(std::uint32_t c) { return (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF67 && c <= 0xFF6F); }

bool inList(const std::string& piece, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), piece) != list.end();
}

// Closing punctuation never begins a line (Chinese and Japanese line-breaking
// rules, with the ASCII marks that follow CJK text in mixed lines), nor do
// Japanese small kana, the long-vowel mark and the iteration marks.
bool isClosingPiece(const std::string& piece) {
    return inList(piece, {"，", "。", "、", "；", "：", "？", "！", "）", "」", "』", "》", "〉", "】", "〕", "〗",
                          "〙", "〛", "］", "｝", "｣", "”", "’", "…", "‥", "％", "．", "・", "·", "ー", "〜", "～",
                          "々", "〻", "ゝ", "ゞ", "ヽ", "ヾ", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ",
                          "ゎ", "ゕ", "ゖ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "ヮ", "ヵ", "ヶ",
                          "〃", "･", "ｰ", ",", ".", ";", ":", "?", "!", ")", "]", "}", "%"}) ||
           isSmallKanaExtension(codePointOf(piece));
}

// Opening brackets never end one.
bool isOpeningPiece(const std::string& piece) {
    return inList(piece,
                  {"（", "「", "『", "《", "〈", "【", "〔", "〖", "〘", "〚", "［", "｛", "｢", "“", "‘", "(", "[", "{"});
}

}  // namespace

std::vector<std::string> wrapMeasured(const std::string& text, int maxWidth,
                                      const std::function<int(const std::string&)>& charWidth) {
    std::vector<std::string> lines;
    std::vector<std::string> line;
    std::vector<int> widths;
    int lineW = 0;
    auto flush = [&](std::size_t count) {
        std::string out;
        for (std::size_t i = 0; i < count; ++i) out += line[i];
        lines.push_back(std::move(out));
        line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(count));
        widths.erase(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(count));
        lineW = 0;
        for (int w : widths) lineW += w;
    };
    for (std::string& piece : utf8Pieces(text.c_str())) {
        const int w = charWidth ? charWidth(piece) : 0;
        if (!line.empty() && lineW + w > maxWidth && !isSpacePiece(piece)) {
            std::size_t cut = line.size();
            // A word moves down whole; one that fills the line from its start
            // is cut where the width ends.
            if (sameWord(piece, line.back())) {
                std::size_t start = line.size() - 1;
                while (start > 0 && sameWord(line[start - 1], line[start])) --start;
                if (start > 0) cut = start;
            }
            // Closing punctuation may not begin the next line and an opening
            // bracket may not end this one: the characters before move down
            // with it (a word as a whole, unless it starts the line: a
            // katakana word is then cut one character earlier, a Latin word
            // keeps the punctuation hanging).
            auto nextAt = [&](std::size_t c) -> const std::string& { return c < line.size() ? line[c] : piece; };
            while (cut > 0 && (isClosingPiece(nextAt(cut)) || isOpeningPiece(line[cut - 1]))) {
                --cut;
                std::size_t start = cut;
                while (start > 0 && sameWord(line[start], line[start - 1])) --start;
                if (start > 0 || wordKind(line[cut]) != WordKind::Katakana) cut = start;
            }
            // Nothing left to move it down with: the punctuation hangs.
            if (cut > 0) flush(cut);
        }
        line.push_back(std::move(piece));
        widths.push_back(w);
        lineW += w;
    }
    if (!line.empty()) flush(line.size());
    if (audit::active()) audit::noteWrapped(text, lines);
    return lines;
}

namespace {

// Lines of a wrapped text, shared by wrapping and pre-rendering.
// Characters measured one by one add up to less than the line they make
// (the font places them on fractional advances), so a line the sum fits can
// still be wider than asked: each time one is, the text is wrapped again
// narrower by the excess. A line of one character stays as it is.
std::vector<std::string> wrapPieces(TextCache& cache, const char* text, int size, int maxWidth) {
    const auto charWidth = [&cache, size](const std::string& piece) {
        int w = 0, h = 0;
        cache.measureText(piece.c_str(), size, w, h);
        return w;
    };
    int width = maxWidth;
    std::vector<std::string> lines;
    for (int attempt = 0; attempt < 12; ++attempt) {
        lines = wrapMeasured(text ? text : "", width, charWidth);
        int excess = 0;
        int summed = width;  // the least summed width of a line that is too wide
        for (const std::string& line : lines) {
            const std::size_t end = line.find_last_not_of(' ');
            if (end == std::string::npos || utf8Pieces(line.c_str()).size() < 2) continue;
            int w = 0, h = 0;
            const std::string shown = line.substr(0, end + 1);
            cache.measureText(shown.c_str(), size, w, h);
            if (w <= maxWidth) continue;
            excess = std::max(excess, w - maxWidth);
            int sum = 0;
            for (const std::string& piece : utf8Pieces(shown.c_str())) sum += charWidth(piece);
            summed = std::min(summed, sum);
        }
        if (excess <= 0 || width - excess < 1) break;
        // Narrowing by the excess fits most lines. A long Latin line can
        // sum far below its real width, so that narrowing by the excess
        // leaves it as it is: then the width goes below that line's sum, and
        // its last word moves down.
        width = attempt < 4 ? width - excess : std::max(1, std::min(width - excess, summed - 1));
    }
    return lines;
}

}  // namespace

std::uint64_t textCacheKey(int size, std::uint32_t color, const char* text) {
    std::uint64_t h = kKeySeed;
    h = fnvBar(fnvInt(h, size));
    h = fnvBar(fnvInt(h, static_cast<int>(color & 0xFF)));
    h = fnvBar(fnvInt(h, static_cast<int>((color >> 8) & 0xFF)));
    h = fnvBar(fnvInt(h, static_cast<int>((color >> 16) & 0xFF)));
    h = fnvBar(fnvInt(h, static_cast<int>((color >> 24) & 0xFF)));
    if (text) h = fnvBytes(h, text, std::strlen(text));
    return h;
}

std::uint64_t measureCacheKey(int size, const char* text) {
    std::uint64_t h = fnvBar(fnvInt(kKeySeed, size));
    if (text) h = fnvBytes(h, text, std::strlen(text));
    return h;
}

float uiScale() { return g_uiScale; }

SDL_ScaleMode stretchScaleMode() { return g_stretchMode; }

int physicalFontSize(int logicalSize) {
    long v = std::lround(static_cast<double>(logicalSize) * g_uiScale);
    return v < 2 ? 1 : static_cast<int>(v);
}

int logicalFromPixels(int pixels) {
    double v = std::floor(static_cast<double>(pixels) / g_uiScale);
    return v < 2 ? 1 : static_cast<int>(v);
}

TextCache::TextCache(SDL_Renderer* r) : renderer(r) {}

TextCache::~TextCache() {
    clear();
    inkBoxes.clear();
    fontBytes.reset();
}

void TextCache::freeTextures() {
    for (auto& [key, e] : texts)
        if (e.texture) SDL_DestroyTexture(e.texture);
    texts.clear();
}

void TextCache::clear() {
    freeTextures();
    measures.clear();
    if (font) {
        TTF_CloseFont(font);
        font = nullptr;
    }
    fontPixelSize = -1;
}

namespace {

// Font files held once per process while some cache uses them: every game
// and language switch opens the same faces again. They are mapped, not
// copied, so a CJK face costs memory only for the glyphs a screen draws.
std::shared_ptr<const core::FileBytes> readFontFile(const std::string& path) {
    struct Entry {
        std::uint64_t size = 0;
        std::int64_t mtime = 0;
        std::weak_ptr<const core::FileBytes> bytes;
    };
    static std::mutex lock;
    static std::map<std::string, Entry> files;
    struct stat st {};
    const bool stated = ::stat(path.c_str(), &st) == 0;
    const std::lock_guard<std::mutex> guard(lock);
    Entry& entry = files[path];
    if (stated && entry.size == static_cast<std::uint64_t>(st.st_size) && entry.mtime == st.st_mtim.tv_sec * 1000000000ll + st.st_mtim.tv_nsec)
        if (auto held = entry.bytes.lock()) return held;
    // Only a regular file: a directory in the font's place is a missing font.
    auto bytes = core::FileBytes::open(path, 0x7FFFFFFFu);
    if (!bytes) return nullptr;
    entry.size = stated ? static_cast<std::uint64_t>(st.st_size) : 0;
    entry.mtime = stated ? st.st_mtim.tv_sec * 1000000000ll + st.st_mtim.tv_nsec : 0;
    entry.bytes = bytes;
    return bytes;
}

// Whether every table of a TrueType/OpenType file lies within its bytes. A
// file cut short still opens (the tables are read lazily) and then draws no
// glyph at all: it is no usable font. Collections are left to the library.
bool fontTablesWithinFile(const core::FileBytes& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    const auto be16 = [p](std::size_t at) { return static_cast<std::uint32_t>(p[at] << 8 | p[at + 1]); };
    const auto be32 = [&](std::size_t at) { return be16(at) << 16 | be16(at + 2); };
    if (size < 12) return false;
    if (std::memcmp(p, "ttcf", 4) == 0) return true;
    const std::size_t tables = be16(4);
    if (tables == 0 || 12 + 16 * tables > size) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        const std::uint64_t end = std::uint64_t(be32(record + 8)) + be32(record + 12);
        if (end > size) return false;
    }
    return true;
}

}  // namespace

bool TextCache::loadFont(const std::string& path, int size) {
    // The open font reads from fontBytes, so they are replaced only once the
    // new font is open.
    std::shared_ptr<const core::FileBytes> bytes = readFontFile(path);
    if (!bytes || !fontTablesWithinFile(*bytes)) return false;
    TTF_Font* opened = nullptr;
    if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())))
        opened = TTF_OpenFontRW(rw, 1, size);
    if (!opened) return false;
    // A face that opens but cannot draw a letter is no font either.
    int probeW = 0, probeH = 0;
    if (TTF_SizeUTF8(opened, "A", &probeW, &probeH) != 0 || probeW <= 0) {
        TTF_CloseFont(opened);
        return false;
    }
    if (font) TTF_CloseFont(font);
    font = opened;
    fontBytes = std::move(bytes);
    // The new face is opened at `size`, not at the pixel size set on the old one.
    fontPixelSize = -1;
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    defaultSize = size;
    return true;
}

bool TextCache::applyFontSize(int size) {
    if (!font) return false;
    int phys = physicalFontSize(size);
    if (phys == fontPixelSize) return false;
    TTF_SetFontSize(font, phys);
    fontPixelSize = phys;
    return true;
}

int TextCache::surfaceWidthLimit() const {
    return std::max(1, static_cast<int>(std::ceil(static_cast<double>(canvasW) * uiScale())));
}

std::size_t TextCache::fittingBytes(const char* text) {
    const std::size_t bytes = std::strlen(text);
    // A text this short makes a small surface at any size: only long texts
    // pay for the measure below.
    if (bytes <= 64) return bytes;
    int extent = 0, count = 0;
    if (TTF_MeasureUTF8(font, text, surfaceWidthLimit(), &extent, &count) != 0) return bytes;
    // `count` characters fit: cut after the last of them.
    std::size_t at = 0;
    for (int n = 0; n < count && at < bytes; ++n) {
        ++at;
        while (at < bytes && core::utf8IsContinuation(static_cast<unsigned char>(text[at]))) ++at;
    }
    return std::max<std::size_t>(at, std::min<std::size_t>(bytes, 1));
}

SDL_Texture* TextCache::renderText(const char* text, int size, std::uint32_t color, int& w, int& h) {
    w = h = 0;
    if (!font || !text || !*text) return nullptr;
    Uint64 t0 = SDL_GetPerformanceCounter();
    bool changed = applyFontSize(size);
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    double setUs = microsSince(t0);
    // No surface wider than the window: a text that long is drawn up to the
    // window's width (what lies beyond could never be seen), so a huge text
    // cannot ask for gigabytes of pixels.
    const std::size_t fit = fittingBytes(text);
    std::string cut;
    if (text[fit] != '\0') {
        cut.assign(text, fit);
        text = cut.c_str();
    }
    Uint64 t1 = SDL_GetPerformanceCounter();
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, text, toSdl(color));
    double rendUs = microsSince(t1);
    if (!surf) return nullptr;
    Uint64 t2 = SDL_GetPerformanceCounter();
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surf);
    double texUs = microsSince(t2);
    const int sw = surf->w, sh = surf->h;
    w = logicalFromPixels(sw);
    h = logicalFromPixels(sh);
    SDL_FreeSurface(surf);
    if (diagnostics) {
        std::string head(text, std::min<std::size_t>(48, std::strlen(text)));
        std::replace(head.begin(), head.end(), '\n', ' ');
        std::fprintf(diagnostics,
                     "[miss] size=%d phys=%d chg=%d surf=%dx%d setUs=%.0f rendUs=%.0f texUs=%.0f text=%s\n",
                     size, physicalFontSize(size), changed ? 1 : 0, sw, sh, setUs, rendUs, texUs,
                     head.c_str());
        std::fflush(diagnostics);
    }
    return tex;
}

SDL_Texture* TextCache::makeTexture(std::uint64_t key, const char* text, int size,
                                    std::uint32_t color, int& w, int& h) {
    if (baked) {
        auto it = baked->find(key);
        if (it != baked->end()) {
            SDL_Surface* img = nullptr;
            {
                std::lock_guard<std::mutex> lock(imageLoadMutex);
                img = IMG_Load(it->second.c_str());
            }
            if (img) {
                SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, img);
                w = img->w;
                h = img->h;
                SDL_FreeSurface(img);
                if (tex) return withStretchMode(tex);
            }
        }
    }
    return withStretchMode(renderText(text, size, color, w, h));
}

namespace {

TextMisfitSink& misfitSink() {
    static TextMisfitSink sink;
    return sink;
}

DrawnTextSink& drawnSink() {
    static DrawnTextSink sink;
    return sink;
}

// The code points of a UTF-8 text (a broken sequence gives U+FFFD).
std::vector<std::uint32_t> codePoints(const char* text) {
    std::vector<std::uint32_t> out;
    for (const core::Utf8Char& c : core::utf8Chars(text)) out.push_back(c.cp);
    return out;
}

}  // namespace

void setTextMisfitSink(TextMisfitSink sink) { misfitSink() = std::move(sink); }
void setDrawnTextSink(DrawnTextSink sink) { drawnSink() = std::move(sink); }
bool textMisfitsWatched() { return static_cast<bool>(misfitSink()); }
void reportTextMisfit(const TextMisfit& misfit) {
    if (misfitSink()) misfitSink()(misfit);
}
const char* textMisfitKindName(TextMisfit::Kind kind) {
    switch (kind) {
    case TextMisfit::Kind::Box: return "box";
    case TextMisfit::Kind::Cut: return "cut";
    case TextMisfit::Kind::Window: return "window";
    case TextMisfit::Kind::Tiny: return "tiny";
    case TextMisfit::Kind::Clipped: return "clipped";
    case TextMisfit::Kind::Spacing: return "spacing";
    case TextMisfit::Kind::Script: return "script";
    case TextMisfit::Kind::Untranslated: return "untranslated";
    case TextMisfit::Kind::Covered: return "covered";
    case TextMisfit::Kind::Break: return "break";
    case TextMisfit::Kind::Wording: return "wording";
    default: return "glyph";
    }
}

void TextCache::checkGlyphs(const char* text) {
    if (!font) return;
    const bool english = currentLanguage() == "en";
    for (std::uint32_t c : codePoints(text)) {
        if (c == 0x3000 && english) {
            reportTextMisfit({TextMisfit::Kind::Spacing, text, SDL_Rect{}, static_cast<int>(c), 0});
            continue;
        }
        if (c < 0x20 || c == 0xFE0F || c == 0x200B) continue;
        if (c <= 0x10FFFF && TTF_GlyphIsProvided32(font, c)) continue;
        reportTextMisfit({TextMisfit::Kind::Glyph, text, SDL_Rect{}, static_cast<int>(c), 0});
    }
}

void TextCache::checkFit(const char* text, int x, int y, int size, const Entry&) {
    // Tiles, dominoes and playing cards drawn from the font's own pictures
    // are artwork that screens crop on purpose, not text to read.
    bool picture = true;
    for (std::uint32_t c : codePoints(text)) picture = picture && c >= 0x1F000 && c <= 0x1F0FF;
    if (picture) return;
    int ix = 0, iy = 0, iw = 0, ih = 0;
    if (!computeInkBounds(text, size, ix, iy, iw, ih) || iw <= 0 || ih <= 0) return;
    const SDL_Rect ink{x + ix, y + iy, iw, ih};
    auto outside = [&ink](const SDL_Rect& b) {
        // One unit of slack: anti-aliased edges of the ink box.
        return ink.x < b.x - 1 || ink.y < b.y - 1 || ink.x + ink.w > b.x + b.w + 1 || ink.y + ink.h > b.y + b.h + 1;
    };
    const SDL_Rect canvas{0, 0, canvasW, canvasH};
    if (size < kMinReadableTextSize) reportTextMisfit({TextMisfit::Kind::Tiny, text, ink, size, 0});
    SDL_Rect clip{};
    if (renderer && SDL_RenderIsClipEnabled(renderer)) SDL_RenderGetClipRect(renderer, &clip);
    // A text wider than the window is drawn cut at its width, so its ink
    // alone may seem to fit: its measure says it does not.
    int fullW = 0, fullH = 0;
    measureText(text, size, fullW, fullH);
    if (fullW > canvasW) {
        reportTextMisfit({TextMisfit::Kind::Window, text, canvas, x + fullW, ink.y + ink.h});
    } else if (outside(canvas)) {
        reportTextMisfit({TextMisfit::Kind::Window, text, canvas, ink.x + ink.w, ink.y + ink.h});
    } else if (clip.w > 0 && outside(clip)) {
        reportTextMisfit({TextMisfit::Kind::Clipped, text, clip, ink.w, ink.h});
    } else if (!boxes.empty() && outside(boxes.back())) {
        reportTextMisfit({TextMisfit::Kind::Box, text, boxes.back(), ink.w, ink.h});
    }
}

void TextCache::drawImpl(Mode mode, const char* text, int x, int y, double angle,
                         std::uint32_t color, int size, int alpha) {
    if (size <= 0) size = defaultSize;
    ++drawCount;
    if (!text) return;
    if (drawnSink()) drawnSink()(text);
    const std::uint32_t keyColor = mode == Mode::Faded ? (color | 0xFF000000u) : color;
    const std::uint64_t key = textCacheKey(size, keyColor, text);
    auto it = texts.find(key);
    if (it == texts.end()) {
        ++missCount;
        if (textMisfitsWatched()) checkGlyphs(text);
        int w = 0, h = 0;
        SDL_Texture* tex = makeTexture(key, text, size, keyColor, w, h);
        if (!tex) return;
        it = texts.emplace(key, Entry{tex, w, h}).first;
    }
    const Entry& e = it->second;
    if (textMisfitsWatched() && (mode == Mode::Plain || mode == Mode::Faded)) checkFit(text, x, y, size, e);
    const bool audited = audit::active();
    if (audited) {
        audit::checkText(text);
        int ix = 0, iy = 0, iw = 0, ih = 0;
        if ((mode == Mode::Plain || mode == Mode::Faded) && computeInkBounds(text, size, ix, iy, iw, ih))
            audit::beforeText(renderer, text, SDL_Rect{x + ix, y + iy, iw, ih});
    }
    switch (mode) {
    case Mode::Plain: {
        SDL_Rect dst{x, y, e.w, e.h};
        SDL_RenderCopy(renderer, e.texture, nullptr, &dst);
        break;
    }
    case Mode::Mirrored: {
        SDL_Rect dst{x, y, e.w, e.h};
        SDL_RenderCopyEx(renderer, e.texture, nullptr, &dst, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
        break;
    }
    case Mode::Rotated: {
        const int half = e.w / 2;
        SDL_Rect dst{x - half, y - e.h, e.w, e.h};
        SDL_Point pivot{half, e.h};
        SDL_RenderCopyEx(renderer, e.texture, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
        break;
    }
    case Mode::Faded: {
        SDL_Rect dst{x, y, e.w, e.h};
        SDL_SetTextureAlphaMod(e.texture, static_cast<Uint8>(std::clamp(alpha, 0, 255)));
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer, e.texture, nullptr, &dst);
        SDL_SetTextureAlphaMod(e.texture, 255);
        break;
    }
    }
    if (audited) audit::afterText(renderer);
}

void TextCache::drawText(const char* text, int x, int y, std::uint32_t color, int size) {
    drawImpl(Mode::Plain, text, x, y, 0.0, color, size, 255);
}
void TextCache::drawTextMirrored(const char* text, int x, int y, std::uint32_t color, int size) {
    drawImpl(Mode::Mirrored, text, x, y, 0.0, color, size, 255);
}
void TextCache::drawTextRotated(const char* text, int x, int y, double angleDeg,
                                std::uint32_t color, int size) {
    drawImpl(Mode::Rotated, text, x, y, angleDeg, color, size, 255);
}
void TextCache::drawTextFaded(const char* text, int x, int y, std::uint32_t color, int size,
                              int alpha) {
    drawImpl(Mode::Faded, text, x, y, 0.0, color, size, alpha);
}

void TextCache::measureText(const char* text, int size, int& w, int& h) {
    if (size <= 0) size = defaultSize;
    if (!text) text = "";
    const std::uint64_t key = measureCacheKey(size, text);
    if (auto it = measures.find(key); it != measures.end()) {
        w = it->second.w;
        h = it->second.h;
        return;
    }
    if (!font) {
        // Nothing to measure with; not cached, so a font loaded later is used.
        w = h = 1;
        return;
    }
    applyFontSize(size);
    int pw = 0, ph = 0;
    TTF_SizeUTF8(font, text, &pw, &ph);
    w = logicalFromPixels(pw);
    h = logicalFromPixels(ph);
    measures.emplace(key, Measure{w, h});
}

bool TextCache::computeInkBounds(const char* text, int size, int& x, int& y, int& w, int& h) {
    if (!text || !*text) return false;
    if (size <= 0) size = defaultSize;
    const std::uint64_t key = measureCacheKey(size, text);
    if (auto it = inkBoxes.find(key); it != inkBoxes.end()) {
        x = it->second[0];
        y = it->second[1];
        w = it->second[2];
        h = it->second[3];
        return true;
    }
    if (!font) return false;
    applyFontSize(size);
    // The ink of what is drawn: never more than the window's width of it.
    std::string cut;
    if (const std::size_t fit = fittingBytes(text); text[fit] != '\0') cut.assign(text, fit);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, cut.empty() ? text : cut.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return false;
    const int sw = surf->w, sh = surf->h;
    int minX = sw, minY = sh, maxX = -1, maxY = -1;
    std::vector<int> colCount(static_cast<std::size_t>(std::max(sw, 0)), 0);
    std::vector<int> rowCount(static_cast<std::size_t>(std::max(sh, 0)), 0);
    if (SDL_LockSurface(surf) == 0) {
        const SDL_PixelFormat* fmt = surf->format;
        const int bpp = fmt->BytesPerPixel;
        // Blended text comes as 32-bit pixels with alpha on top: read it
        // straight, a row at a time, rather than through a call per pixel.
        const bool alphaOnTop = bpp == 4 && fmt->Amask == 0xFF000000u;
        std::vector<Uint8> alpha(static_cast<std::size_t>(std::max(sw, 0)));
        for (int row = 0; row < sh; ++row) {
            const Uint8* line = static_cast<const Uint8*>(surf->pixels) + row * surf->pitch;
            for (int col = 0; col < sw; ++col) {
                Uint32 px = 0;
                if (alphaOnTop) {
                    std::memcpy(&px, line + col * 4, 4);
                    alpha[static_cast<std::size_t>(col)] = static_cast<Uint8>(px >> 24);
                } else {
                    std::memcpy(&px, line + col * bpp, static_cast<std::size_t>(std::min(bpp, 4)));
                    Uint8 r, g, b;
                    SDL_GetRGBA(px, fmt, &r, &g, &b, &alpha[static_cast<std::size_t>(col)]);
                }
            }
            int first = -1, last = -1, solid = 0;
            for (int col = 0; col < sw; ++col) {
                const Uint8 a = alpha[static_cast<std::size_t>(col)];
                if (a > 8) {
                    if (first < 0) first = col;
                    last = col;
                }
                const int counted = a > 16 ? 1 : 0;
                colCount[static_cast<std::size_t>(col)] += counted;
                solid += counted;
            }
            rowCount[static_cast<std::size_t>(row)] = solid;
            if (first >= 0) {
                minX = std::min(minX, first);
                maxX = std::max(maxX, last);
                minY = std::min(minY, row);
                maxY = std::max(maxY, row);
            }
        }
        SDL_UnlockSurface(surf);
    }
    SDL_FreeSurface(surf);
    if (maxX < 0) return false;

    const int inkW = maxX - minX + 1;
    const int inkH = maxY - minY + 1;
    const int solidCol = 2 * inkH / 3;
    const int solidRow = 2 * inkW / 3;
    const int maxStepX = std::max(2, inkW / 16);
    const int maxStepY = std::max(2, inkH / 16);
    int l = minX, r = maxX, t = minY, b = maxY;
    for (int s = 0; s < maxStepX && l <= maxX && colCount[static_cast<std::size_t>(l)] >= solidCol; ++s) ++l;
    for (int s = 0; s < maxStepX && r > l && colCount[static_cast<std::size_t>(r)] >= solidCol; ++s) --r;
    for (int s = 0; s < maxStepY && t <= maxY && rowCount[static_cast<std::size_t>(t)] >= solidRow; ++s) ++t;
    for (int s = 0; s < maxStepY && b > t && rowCount[static_cast<std::size_t>(b)] >= solidRow; ++s) --b;
    if (r - l <= 2 || b - t <= 2) {
        const int dx = inkW / 32 + 1, dy = inkH / 32 + 1;
        l = minX + dx;
        r = maxX - dx;
        t = minY + dy;
        b = maxY - dy;
        if (!(r > l && b > t)) {
            l = minX;
            r = maxX;
            t = minY;
            b = maxY;
        }
    }
    std::array<int, 8> box{minX, minY, inkW, inkH, l, t, r - l + 1, b - t + 1};
    for (int& v : box) v = logicalFromPixels(v);
    inkBoxes[key] = box;
    x = box[0];
    y = box[1];
    w = box[2];
    h = box[3];
    return true;
}

bool TextCache::inkBounds(const char* text, int size, int& x, int& y, int& w, int& h) {
    if (!computeInkBounds(text, size, x, y, w, h)) return false;
    if (size <= 0) size = defaultSize;
    auto it = inkBoxes.find(measureCacheKey(size, text));
    if (it == inkBoxes.end()) return true;
    x = it->second[4];
    y = it->second[5];
    w = it->second[6];
    h = it->second[7];
    return true;
}

std::vector<std::string> wrapText(TextCache& cache, const char* text, int size, int maxWidth) {
    return wrapPieces(cache, text, size, maxWidth);
}

void TextCache::prerenderWrapped(const char* text, int size, std::uint32_t color, int maxWidth) {
    for (const std::string& line : wrapPieces(*this, text, size, maxWidth)) {
        if (line.empty()) continue;
        const std::uint64_t key = textCacheKey(size, color, line.c_str());
        if (texts.count(key)) continue;
        int w = 0, h = 0;
        SDL_Texture* tex = makeTexture(key, line.c_str(), size, color, w, h);
        if (tex) texts.emplace(key, Entry{tex, w, h});
    }
}

void setUiScale(TextCache* cache, float scale) {
    scale = std::clamp(scale, 0.5f, 4.0f);
    if (std::fabs(scale - g_uiScale) < 0.001f) return;
    g_uiScale = scale;
    if (!cache) return;
    cache->fontPixelSize = -1;
    for (auto& [key, e] : cache->texts)
        if (e.texture) SDL_DestroyTexture(e.texture);
    cache->texts.clear();
    cache->measures.clear();
    cache->inkBoxes.clear();
}

void setStretchScaleMode(TextCache* cache, SDL_ScaleMode mode) {
    if (mode == g_stretchMode) return;
    g_stretchMode = mode;
    // Measurements hold; only the textures carry the filter.
    if (!cache) return;
    for (auto& [key, e] : cache->texts)
        if (e.texture) SDL_DestroyTexture(e.texture);
    cache->texts.clear();
}

bool TextCache::loadBakedManifest(BakedTextMap& map, const std::string& dir) {
    map.clear();
    // An array of image names: a few hundred kilobytes at most, one level deep.
    constexpr core::JsonLimits kManifestLimits{8u << 20, 1};
    std::string body;
    if (!core::readRegularFile(core::joinPath(dir, "manifest.json"), body, kManifestLimits.maxBytes)) return false;
    nlohmann::json doc;
    if (!core::parseBoundedJson(body, kManifestLimits, "baked/manifest.json", doc, nullptr) || !doc.is_array())
        return false;
    for (const auto& el : doc) {
        if (!el.is_string()) continue;
        const std::string& s = el.get_ref<const std::string&>();
        if (s.size() != 16) continue;
        if (!std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
            continue;
        std::uint64_t key = std::stoull(s, nullptr, 16);
        map[key] = core::joinPath(dir, s + ".png");
    }
    return !map.empty();
}

}  // namespace ui
