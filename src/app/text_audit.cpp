#include "app/text_audit.h"

#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

#include "app/text_cache.h"
#include "data/fd_read.h"
#include "data/paths.h"
#include "data/text_chars.h"
#include "services/i18n.h"

namespace ui {
namespace {

using Char = core::Utf8Char;

std::vector<Char> decode(const std::string& text) { return core::utf8Chars(text); }

std::string encode(std::uint32_t cp) {
    std::string s;
    core::appendUtf8(s, cp);
    return s;
}

bool in(std::uint32_t cp, std::initializer_list<std::uint32_t> list) {
    return std::find(list.begin(), list.end(), cp) != list.end();
}

// Marks of Chinese and Japanese typesetting that English never uses: the
// CJK punctuation block, kana, and the full-width forms of ASCII and of
// the currency signs. (The ideographic space has its own report.)
bool isWideMark(std::uint32_t cp) {
    return (cp >= 0x3001 && cp <= 0x30FF) || (cp >= 0xFF01 && cp <= 0xFF65) || (cp >= 0xFFE0 && cp <= 0xFFEE) ||
           (cp >= 0xFE30 && cp <= 0xFE4F);
}

// A character of a katakana word: katakana, the long-vowel mark and the
// iteration marks, full or half width; the middle dot separates words.
bool isKatakanaWord(std::uint32_t cp) {
    return (cp >= 0x30A1 && cp <= 0x30FA) || (cp >= 0x30FC && cp <= 0x30FE) || (cp >= 0x31F0 && cp <= 0x31FF) ||
           (cp >= 0xFF66 && cp <= 0xFF9F);
}

bool isSmallKana(std::uint32_t cp) {
    return in(cp, {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096,
                   0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6}) ||
           (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0xFF67 && cp <= 0xFF6F);
}

// Marks that may not begin a Japanese line besides small kana.
bool isLineStartForbidden(std::uint32_t cp) {
    return in(cp, {0x30FC, 0xFF70, 0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF01, 0x30FB, 0xFF65,
                   0x3005, 0x309D, 0x309E, 0x30FD, 0x30FE, 0x2026, 0x2025, 0xFF09, 0x3009, 0x300B, 0x300D, 0x300F,
                   0x3011, 0x3015, 0x3017, 0x3019, 0xFF3D, 0xFF5D, 0x201D, 0x2019, 0xFF05, 0x3003, 0x301C, 0xFF5E,
                   0x0029, 0x005D, 0x007D, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x0021, 0x0025});
}

// Opening brackets, which may not end a line.
bool isOpening(std::uint32_t cp) {
    return in(cp, {0xFF08, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0xFF3B, 0xFF5B, 0x201C,
                   0x2018, 0x0028, 0x005B, 0x007B});
}

// The string members of a conversion document, nested objects included.
void collectPairs(const nlohmann::json& doc, std::vector<std::pair<std::string, std::string>>& out) {
    if (!doc.is_object()) return;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.value().is_string())
            out.emplace_back(it.key(), it.value().get<std::string>());
        else if (it.value().is_object())
            collectPairs(it.value(), out);
    }
}

std::vector<std::string> hanRuns(const std::string& text) {
    std::vector<std::string> runs;
    std::string cur;
    for (const Char& c : decode(text)) {
        if (isHan(c.cp)) {
            cur.append(text, c.at, c.len);
        } else if (!cur.empty()) {
            runs.push_back(std::move(cur));
            cur.clear();
        }
    }
    if (!cur.empty()) runs.push_back(std::move(cur));
    return runs;
}

// The text with every listed name blanked out.
std::string withoutNames(std::string text, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (name.empty()) continue;
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
            text.replace(at, name.size(), std::string(name.size(), ' '));
    }
    return text;
}

// --- Draw-time state ----------------------------------------------------------

struct RoleFrame {
    TextRole role = TextRole::Text;
    std::vector<std::string> names;  // when not empty: only these parts are names
};

// A glyph pixel of a drawn text: where it lies in the text's rectangle, the
// colour the text left and how far the text moved it.
struct GlyphPixel {
    int at;
    Uint32 colour;
    int contrast;
    bool offGround = false;  // laid on something else than the text's ground
};

struct DrawnText {
    std::string text;
    SDL_Rect ink{};
    int seq = 0;
    std::vector<Uint32> before;  // while it is drawn
    std::vector<GlyphPixel> glyph;
    // Pixels the text changed, and those among them laid over something
    // else than the ground most of them lie on: a tile, a picture, a text.
    int painted = 0;
    int onto = 0;
};

struct Fill {
    SDL_Rect rect{};
    std::uint32_t colour = 0;
    int seq = 0;
};

struct Cover {
    SDL_Rect rect{};
    int seq = 0;
    bool cuts = false;  // a notice laid over whatever it lands on
};

using Picture = Cover;

struct AuditFrame {
    SDL_Renderer* renderer = nullptr;
    bool open = false;
    int seq = 0;
    int outW = 0;
    int outH = 0;
    std::vector<DrawnText> texts;
    std::vector<Fill> fills;
    std::vector<Cover> covers;
    std::vector<Picture> pictures;
    std::vector<std::string> hints;
    std::vector<std::string> hintLines;
    DrawnText pending;
    bool pendingValid = false;
};

struct AuditState {
    unsigned checks = 0;
    std::vector<RoleFrame> roles;
    AuditFrame frame;
    // Japanese lines that follow a wrong break -> the pair, for the report.
    std::unordered_map<std::string, std::string> badBreaks;
    // Traditional lines a wrap made -> the whole text: a word such as 游標
    // may be cut between two lines.
    std::unordered_map<std::string, std::string> wrappedFrom;
    // English lines a wrap began with the word after an article that ended
    // the line before, where the two call for each other -> the fault.
    std::unordered_map<std::string, std::string> badArticleBreaks;
    std::unique_ptr<ScriptTables> tables;
};

AuditState& state() {
    static AuditState s;
    return s;
}

// Two pixels differ by their largest channel difference. (Written out: the
// audit runs in unoptimised test builds, over every pixel a text changes.)
int pixelDelta(Uint32 a, Uint32 b) {
    int r = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    int g = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    int bl = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    if (r < 0) r = -r;
    if (g < 0) g = -g;
    if (bl < 0) bl = -bl;
    return r > g ? (r > bl ? r : bl) : (g > bl ? g : bl);
}

// A glyph pixel: the text changed it at least this much.
constexpr int kInkContrast = 48;
// Glyph pixels a later draw may change before the text counts as covered
// (anti-aliased rims of a neighbour touching an outer stroke).
constexpr int kCoveredPixels = 6;
// Glyph pixels of a text laid on a shape or text drawn before it that make
// it drawn onto that.
constexpr int kShapePixels = kCoveredPixels;

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool intersects(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The frame's own output, where the audit can read what it drew: the
// renderer of the open frame, drawing onto its output, unscaled.
bool auditable(SDL_Renderer* renderer) {
    const AuditFrame& f = state().frame;
    if (!f.open || renderer != f.renderer || !renderer) return false;
    if (SDL_GetRenderTarget(renderer) != nullptr) return false;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    return sx == 1.0f && sy == 1.0f;
}

bool readPixels(SDL_Renderer* renderer, const SDL_Rect& rect, std::vector<Uint32>& out) {
    out.assign(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h), 0);
    return SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, out.data(), rect.w * 4) == 0;
}

std::vector<std::string> splitOn(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); !separator.empty() && at != std::string::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A key hint made this frame, a line of one wrapped into its box, or whole
// items of one laid out by a screen of its own.
bool isKeyHint(const std::string& text) {
    const AuditFrame& f = state().frame;
    if (std::find(f.hints.begin(), f.hints.end(), text) != f.hints.end() ||
        std::find(f.hintLines.begin(), f.hintLines.end(), text) != f.hintLines.end())
        return true;
    const std::string separator = lookupText("ui.key.separator");
    const std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    if (first == std::string::npos) return false;
    const std::vector<std::string> items = splitOn(text.substr(first, last - first + 1), separator);
    for (const std::string& hint : f.hints) {
        const std::vector<std::string> all = splitOn(hint, separator);
        for (std::size_t i = 0; i + items.size() <= all.size(); ++i)
            if (std::equal(items.begin(), items.end(), all.begin() + static_cast<std::ptrdiff_t>(i))) return true;
    }
    return false;
}

std::string rectText(const SDL_Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

// What was drawn over a text after it: the later texts and fills that reach
// its ink, and the covers that cut it.
std::string culprits(const AuditFrame& f, const DrawnText& t) {
    std::vector<std::string> found;
    for (const DrawnText& o : f.texts)
        if (o.seq > t.seq && intersects(o.ink, t.ink)) found.push_back("text \"" + o.text + "\"");
    for (const Fill& fill : f.fills)
        if (fill.seq > t.seq && intersects(fill.rect, t.ink)) {
            char colour[16];
            std::snprintf(colour, sizeof colour, "#%08X", fill.colour);
            found.push_back("fill " + rectText(fill.rect) + " " + colour);
        }
    for (const Picture& p : f.pictures)
        if (p.seq > t.seq && intersects(p.rect, t.ink)) found.push_back("picture " + rectText(p.rect));
    for (const Cover& c : f.covers)
        if (c.seq > t.seq && !c.cuts && intersects(c.rect, t.ink) && !contains(c.rect, t.ink))
            found.push_back("the edge of the cover " + rectText(c.rect));
    if (found.empty()) return "a picture or shape";
    std::string out;
    for (std::size_t i = 0; i < found.size() && i < 3; ++i) out += (i ? "; " : "") + found[i];
    if (found.size() > 3) out += "; …";
    return out;
}

// Reports a text drawn over later in its frame; true when later draws
// changed its glyphs (reported, or hidden as meant).
bool reportCovered(const AuditFrame& f, const DrawnText& t, std::vector<Uint32>& final) {
    if (!readPixels(f.renderer, t.ink, final)) return false;
    int changed = 0;
    for (const GlyphPixel& p : t.glyph) {
        const Uint32 now = final[static_cast<std::size_t>(p.at)];
        if (now != p.colour && 2 * pixelDelta(now, p.colour) > p.contrast) ++changed;
    }
    const int ink = static_cast<int>(t.glyph.size());
    if (changed < kCoveredPixels) return false;
    // Hidden whole under an opaque fill, a text is simply not seen; under a
    // cover it is meant to be hidden, but for the key hint.
    const bool hint = isKeyHint(t.text);
    for (const Fill& fill : f.fills)
        if (fill.seq > t.seq && (fill.colour >> 24) == 0xFF && contains(fill.rect, t.ink)) return true;
    if (!hint)
        for (const Cover& c : f.covers)
            if (c.seq > t.seq && (contains(c.rect, t.ink) || (c.cuts && intersects(c.rect, t.ink)))) return true;
    TextMisfit m{TextMisfit::Kind::Covered, t.text, t.ink, changed, ink};
    m.detail = std::to_string(changed) + " of " + std::to_string(ink) + " glyph pixels under " + culprits(f, t);
    if (hint) m.detail = "key hint, " + m.detail;
    reportTextMisfit(m);
    return true;
}

// Reports a text whose letters lie partly on a filled shape drawn before it
// (a button's face, a card) that it runs across the edge of, or on the
// letters of an earlier text (a button's label): however long the rest of
// the line, what it lands on is hidden under it. Only the letters laid off
// the text's own ground count, so a text on its own band is not reported.
void reportDrawnOntoShapes(const AuditFrame& f, const DrawnText& t) {
    std::vector<const Fill*> fills;
    for (const Fill& fill : f.fills)
        if (fill.seq < t.seq && (fill.colour >> 24) == 0xFF && intersects(fill.rect, t.ink) && !contains(fill.rect, t.ink))
            fills.push_back(&fill);
    std::vector<const DrawnText*> texts;
    for (const DrawnText& o : f.texts)
        if (o.seq < t.seq && intersects(o.ink, t.ink)) texts.push_back(&o);
    if (fills.empty() && texts.empty()) return;
    auto inside = [](const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; };
    int on = 0;
    std::vector<std::string> what;
    auto note = [&what](const std::string& s) {
        if (std::find(what.begin(), what.end(), s) == what.end()) what.push_back(s);
    };
    for (const GlyphPixel& p : t.glyph) {
        if (!p.offGround) continue;
        const int x = t.ink.x + p.at % t.ink.w, y = t.ink.y + p.at / t.ink.w;
        const Fill* fill = nullptr;
        for (const Fill* c : fills)
            if (inside(c->rect, x, y)) fill = c;  // the last one drawn
        const DrawnText* text = nullptr;
        for (const DrawnText* o : texts)
            if (inside(o->ink, x, y) && (!fill || o->seq > fill->seq)) text = o;
        if (text) {
            note("text \"" + text->text + "\"");
        } else if (fill) {
            note("the fill " + rectText(fill->rect));
        } else {
            continue;
        }
        ++on;
    }
    if (on < kShapePixels) return;
    const int ink = static_cast<int>(t.glyph.size());
    TextMisfit m{TextMisfit::Kind::Covered, t.text, t.ink, on, ink};
    std::string names;
    for (std::size_t i = 0; i < what.size() && i < 3; ++i) names += (i ? "; " : "") + what[i];
    if (what.size() > 3) names += "; …";
    m.detail = "drawn onto " + names + ": " + std::to_string(on) + " of " + std::to_string(ink) + " glyph pixels on it";
    reportTextMisfit(m);
}

// Reports a text laid over a tile, a picture or another text drawn before
// it in its frame (rather than on its own ground).
void reportDrawnOnto(const AuditFrame& f, const DrawnText& t) {
    // On a tile or piece picture drawn before it.
    auto inside = [](const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; };
    std::vector<bool> onPicture(t.glyph.size(), false);
    int on = 0, pictures = 0;
    SDL_Rect first{};
    for (const Picture& p : f.pictures) {
        SDL_Rect shared{};
        if (p.seq > t.seq || !SDL_IntersectRect(&p.rect, &t.ink, &shared)) continue;
        // What was put over the picture before the text: a cover, an opaque fill.
        std::vector<SDL_Rect> hiders;
        bool hidden = false;
        for (const Cover& c : f.covers)
            if (c.seq > p.seq && c.seq < t.seq && intersects(c.rect, shared)) hiders.push_back(c.rect);
        for (const Fill& fill : f.fills)
            if (fill.seq > p.seq && fill.seq < t.seq && (fill.colour >> 24) == 0xFF && intersects(fill.rect, shared))
                hiders.push_back(fill.rect);
        for (const SDL_Rect& h : hiders) hidden = hidden || contains(h, shared);
        if (hidden) continue;
        int here = 0;
        for (std::size_t i = 0; i < t.glyph.size(); ++i) {
            const int x = t.ink.x + t.glyph[i].at % t.ink.w, y = t.ink.y + t.glyph[i].at / t.ink.w;
            if (!inside(p.rect, x, y)) continue;
            bool over = false;
            for (const SDL_Rect& h : hiders) over = over || inside(h, x, y);
            if (over) continue;
            ++here;
            if (!onPicture[i]) ++on;
            onPicture[i] = true;
        }
        if (here > 0 && pictures++ == 0) first = p.rect;
    }
    if (on >= kCoveredPixels) {
        const int ink = static_cast<int>(t.glyph.size());
        TextMisfit m{TextMisfit::Kind::Covered, t.text, t.ink, on, ink};
        m.detail = "drawn onto " + std::to_string(pictures) + (pictures == 1 ? " picture" : " pictures") + " from " +
                   rectText(first) + ": " + std::to_string(on) + " of " + std::to_string(ink) + " glyph pixels on them";
        reportTextMisfit(m);
        return;
    }
    const int ink = t.painted;
    if (t.onto < kCoveredPixels || 10 * t.onto < ink) {
        reportDrawnOntoShapes(f, t);
        return;
    }
    std::string under;
    for (const DrawnText& o : f.texts)
        if (o.seq < t.seq && intersects(o.ink, t.ink)) under += (under.empty() ? "text \"" : "; text \"") + o.text + "\"";
    TextMisfit m{TextMisfit::Kind::Covered, t.text, t.ink, t.onto, ink};
    m.detail = "drawn onto " + (under.empty() ? std::string("a picture or shape") : under) + ": " +
               std::to_string(t.onto) + " of " + std::to_string(ink) + " pixels off its ground";
    reportTextMisfit(m);
}

TextRole currentRole() { return state().roles.empty() ? TextRole::Text : state().roles.back().role; }

std::vector<std::string> currentNames() {
    std::vector<std::string> names;
    for (const RoleFrame& r : state().roles) names.insert(names.end(), r.names.begin(), r.names.end());
    return names;
}

// Faces of the font's tile, domino, card and chess-piece pictures only:
// artwork.
bool onlyPictures(const std::string& text) {
    bool any = false;
    for (const Char& c : decode(text)) {
        if ((c.cp < 0x1F000 || c.cp > 0x1F0FF) && (c.cp < 0x2654 || c.cp > 0x265F) && c.cp != 0xFE0E && c.cp != 0xFE0F)
            return false;
        any = true;
    }
    return any;
}

ScriptTables defaultTables() {
    std::vector<nlohmann::json> docs;
    for (const char* file : {"name_s2t.json", "place_s2t.json"}) {
        std::string body;
        if (!core::readRegularFile(core::joinPath(core::dataDir(), file), body)) continue;
        nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
        if (!doc.is_discarded()) docs.push_back(std::move(doc));
    }
    return ScriptTables::build(languageTable("zh"), languageTable("zh_tw"), languageTable("ja"), docs);
}

}  // namespace

// --- Characters ----------------------------------------------------------------

bool isHan(std::uint32_t cp) {
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0x20000 && cp <= 0x3134F);
}

bool japaneseWrites(std::uint32_t cp) {
    static std::unordered_map<std::uint32_t, bool> memo;
    static iconv_t cd = iconv_open("CP932", "UTF-32LE");
    // Without the converter nothing is called foreign.
    if (cd == reinterpret_cast<iconv_t>(-1)) return true;
    if (auto it = memo.find(cp); it != memo.end()) return it->second;
    char utf32[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                     static_cast<char>((cp >> 16) & 0xFF), static_cast<char>((cp >> 24) & 0xFF)};
    char coded[8];
    char* inp = utf32;
    char* outp = coded;
    std::size_t inLeft = sizeof utf32, outLeft = sizeof coded;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
    memo.emplace(cp, ok);
    return ok;
}

// --- Tables --------------------------------------------------------------------

ScriptTables ScriptTables::build(const std::unordered_map<std::string, std::string>& zh,
                                 const std::unordered_map<std::string, std::string>& zhTw,
                                 const std::unordered_map<std::string, std::string>& ja,
                                 const std::vector<nlohmann::json>& conversionTables) {
    std::unordered_set<std::uint32_t> converted, kept;
    auto pair = [&](const std::string& from, const std::string& to) {
        const std::vector<Char> a = decode(from), b = decode(to);
        for (const Char& c : b)
            if (isHan(c.cp)) kept.insert(c.cp);
        if (a.size() != b.size()) return;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (isHan(a[i].cp) && a[i].cp != b[i].cp) converted.insert(a[i].cp);
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const nlohmann::json& doc : conversionTables) collectPairs(doc, pairs);
    for (const auto& [from, to] : pairs) pair(from, to);
    for (const auto& [key, text] : zhTw) {
        // Keys of texts written in Chinese are their own Simplified text.
        if (auto it = zh.find(key); it != zh.end())
            pair(it->second, text);
        else if (hasNonAscii(key))
            pair(key, text);
        else
            pair(std::string(), text);
    }
    ScriptTables t;
    for (std::uint32_t cp : converted)
        if (!kept.count(cp)) t.alwaysConverted.insert(cp);
    for (const auto& [key, text] : zh)
        for (std::string& run : hanRuns(text))
            if (decode(run).size() >= 2) t.simplifiedRuns.insert(std::move(run));
    // A Japanese entry that only repeats its Simplified text with a
    // Simplified form Japanese does not write is Chinese left in the table:
    // it vouches for nothing.
    auto foreign = [&t](const std::string& text) {
        for (const Char& c : decode(text))
            if (t.alwaysConverted.count(c.cp) && !japaneseWrites(c.cp)) return true;
        return false;
    };
    for (const auto& [key, text] : ja) {
        const auto zhIt = zh.find(key);
        const std::string& source = zhIt != zh.end() ? zhIt->second : key;
        if (text == source && foreign(text)) continue;
        t.japaneseCorpus += text;
        t.japaneseCorpus += '\n';
    }
    return t;
}

void setScriptTables(ScriptTables tables) { state().tables = std::make_unique<ScriptTables>(std::move(tables)); }

const ScriptTables& scriptTables() {
    AuditState& s = state();
    if (!s.tables) s.tables = std::make_unique<ScriptTables>(defaultTables());
    return *s.tables;
}

// --- Checks on one text --------------------------------------------------------

std::string simplifiedLeft(const std::string& text, const ScriptTables& tables) {
    std::string found;
    for (const Char& c : decode(text)) {
        if (!tables.alwaysConverted.count(c.cp)) continue;
        const std::string ch = text.substr(c.at, c.len);
        if (found.find(ch) == std::string::npos) found += ch;
    }
    return found;
}

namespace {

// A Traditional form that is right only in some words: elsewhere the same
// Simplified character stands for another form (只 is 隻 for animals and
// boats, 只 "only" everywhere else). Its words are the approved phrases; a
// character of `after` before it approves it too (a count before a measure
// word: 一隻, 兩隻).
struct OneToMany {
    const char* form;
    const char* meant;  // the form meant elsewhere, for the report
    std::vector<const char*> words;
    const char* after = "";
};

const std::vector<OneToMany>& oneToManyForms() {
    static const std::vector<OneToMany> kForms = {
        {"隻", "只", {"船隻", "隻身", "形單影隻", "隻字"}, "一二兩三四五六七八九十百千幾這那每哪數單整"},
        {"麼", "么", {"什麼", "怎麼", "這麼", "那麼", "多麼", "要麼", "甚麼", "幹麼"}},
        {"么", "麼", {"么九", "十三么", "么雞"}},
        {"遊", "游",
         {"遊戲", "遊玩", "遊記", "遊子", "遊歷", "遊樂", "遊覽", "遊客", "遊行", "旅遊", "遊山", "遊走", "逍遙遊",
          "西遊", "遊俠", "遊說", "交遊", "雲遊", "遊學", "遊街", "巡遊", "遨遊", "漫遊", "郊遊", "周遊", "出遊",
          "遊牧", "遊園", "遊蕩", "遊藝", "夜遊", "神遊", "遊宦", "宦遊", "遊泰山", "遊廬山", "遊賞", "遊方"}},
        {"游", "遊",
         {"游泳", "上游", "下游", "中游", "游擊", "頭游", "二游", "三游", "四游", "五游", "末游", "游水", "游魚",
          "游弋", "浮游", "游移", "游離", "游標", "陸游"}},
        {"迴圈", "循環", {"畫面迴圈"}},
        // The software word for a plug-in package; the game's expansion is 擴展.
        {"擴充套件", "擴展", {}},
    };
    return kForms;
}

}  // namespace

std::string wrongTraditionalForm(const std::string& text) {
    std::string found;
    for (const OneToMany& f : oneToManyForms()) {
        const std::string form = f.form;
        for (std::size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + form.size())) {
            bool approved = false;
            for (const char* w : f.words) {
                const std::string word = w;
                for (std::size_t in = word.find(form); in != std::string::npos && !approved;
                     in = word.find(form, in + 1))
                    approved = at >= in && text.compare(at - in, word.size(), word) == 0;
                if (approved) break;
            }
            if (!approved && at > 0) {
                std::size_t lead = at - 1;
                while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) --lead;
                const std::string before = text.substr(lead, at - lead);
                approved = before.size() > 1 && std::string(f.after).find(before) != std::string::npos;
            }
            if (approved) continue;
            const std::string note = form + " (" + f.meant + "?)";
            if (found.find(note) != std::string::npos) continue;
            if (!found.empty()) found += ' ';
            found += note;
        }
    }
    return found;
}

namespace {

// The text without its names, nor the parts of a name a wrap cut at its
// ends: the Chinese it begins with that ends a name, and the Chinese it ends
// with that begins one (a log line broken inside a place name).
std::string withoutNamesOrTheirParts(const std::string& original, const std::vector<std::string>& names) {
    std::string text = withoutNames(original, names);
    const std::vector<Char> chars = decode(text);
    std::size_t lead = 0, trail = chars.size();
    while (lead < chars.size() && isHan(chars[lead].cp)) ++lead;
    while (trail > 0 && isHan(chars[trail - 1].cp)) --trail;
    auto blank = [&text](std::size_t from, std::size_t to) { text.replace(from, to - from, std::string(to - from, ' ')); };
    // The longest start that ends a longer name, the longest end that begins one.
    for (std::size_t n = lead; n > 0; --n) {
        const std::string part = text.substr(0, chars[n - 1].at + chars[n - 1].len);
        const bool cut = std::any_of(names.begin(), names.end(), [&part](const std::string& name) {
            return name.size() > part.size() && name.compare(name.size() - part.size(), part.size(), part) == 0;
        });
        if (cut) {
            blank(0, part.size());
            break;
        }
    }
    for (std::size_t k = trail; k < chars.size(); ++k) {
        const std::string part = text.substr(chars[k].at);
        const bool cut = std::any_of(names.begin(), names.end(), [&part](const std::string& name) {
            return name.size() > part.size() && name.compare(0, part.size(), part) == 0;
        });
        if (cut) {
            blank(chars[k].at, text.size());
            break;
        }
    }
    return text;
}

}  // namespace

std::string untranslatedChinese(const std::string& original, const std::string& language, const ScriptTables& tables,
                                const std::vector<std::string>& names) {
    const std::string text = withoutNamesOrTheirParts(original, names);
    std::string found;
    auto add = [&found](const std::string& piece) {
        if (found.find(piece) != std::string::npos) return;
        if (!found.empty()) found += ' ';
        found += piece;
    };
    if (language == "en") {
        std::string chars;
        for (const Char& c : decode(text))
            if (isHan(c.cp) || isWideMark(c.cp)) {
                const std::string ch = text.substr(c.at, c.len);
                if (chars.find(ch) == std::string::npos) chars += ch;
            }
        return chars;
    }
    if (language != "ja") return found;
    for (const std::string& run : hanRuns(text)) {
        const std::vector<Char> chars = decode(run);
        // A Simplified form Japanese does not write.
        for (const Char& c : chars)
            if (tables.alwaysConverted.count(c.cp) && !japaneseWrites(c.cp)) add(run.substr(c.at, c.len));
        // A run of a Simplified text that no Japanese text holds.
        for (std::size_t i = 0; i < chars.size(); ++i)
            for (std::size_t n = std::min<std::size_t>(chars.size() - i, 12); n >= 2; --n) {
                const std::string piece = run.substr(chars[i].at, chars[i + n - 1].at + chars[i + n - 1].len - chars[i].at);
                if (!tables.simplifiedRuns.count(piece)) continue;
                auto memo = tables.japaneseHas.find(piece);
                if (memo == tables.japaneseHas.end())
                    memo = tables.japaneseHas.emplace(piece, tables.japaneseCorpus.find(piece) != std::string::npos).first;
                if (!memo->second) {
                    add(piece);
                    break;
                }
            }
    }
    return found;
}

std::string badJapaneseBreak(const std::string& before, const std::string& after) {
    const std::size_t end = before.find_last_not_of(' ');
    if (end == std::string::npos || after.empty()) return std::string();
    const std::vector<Char> a = decode(before.substr(0, end + 1)), b = decode(after);
    const std::uint32_t last = a.back().cp, first = b.front().cp;
    const std::string lastCh = encode(last), firstCh = encode(first);
    if (isKatakanaWord(last) && isKatakanaWord(first)) return "inside the katakana word " + lastCh + "/" + firstCh;
    if (isSmallKana(first) || isLineStartForbidden(first)) return "line begins with " + firstCh;
    if (isOpening(last)) return "line ends with " + lastCh;
    return std::string();
}

namespace {

bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isAsciiAlnum(unsigned char c) { return isAsciiLetter(c) || isAsciiDigit(c); }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Marks after which a capital "A" begins a sentence (elsewhere it is more
// likely a label: "Plan A", "a pair of A").
bool endsSentence(unsigned char c) { return std::strchr(".!?:;\n([\"'", c) != nullptr; }

// An article of a text and the word it stands before.
struct ArticleFault {
    std::size_t at;  // where the article begins
    std::string what;
};

// Every "a" or "an" before a word that calls for the other. The word is the
// first letters or digits after the spaces (and an opening quote or
// bracket); anything else after the article (a placeholder, a name in
// Chinese, a mark) is not judged.
std::vector<ArticleFault> articleFaults(const std::string& text) {
    std::vector<ArticleFault> out;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!isAsciiLetter(c)) continue;
        if (i > 0) {
            const unsigned char before = static_cast<unsigned char>(text[i - 1]);
            if (isAsciiAlnum(before) || before == '\'' || before == '-' || before == '.') continue;
        }
        std::size_t end = i;
        while (end < n && isAsciiLetter(static_cast<unsigned char>(text[end]))) ++end;
        const std::string article = text.substr(i, end - i);
        bool an = article == "an", a = article == "a";
        if (article == "A" || article == "An") {
            // A capital one is an article at the start of a sentence only
            // (elsewhere a label or a name: "Plan A", "An Lushan").
            std::size_t k = i;
            while (k > 0 && text[k - 1] == ' ') --k;
            const bool starts = k == 0 || endsSentence(static_cast<unsigned char>(text[k - 1]));
            (article == "A" ? a : an) = starts;
        }
        if ((!a && !an) || end >= n || text[end] != ' ') {
            i = end;
            continue;
        }
        std::size_t w = end;
        while (w < n && text[w] == ' ') ++w;
        while (w < n && (text[w] == '"' || text[w] == '\'' || text[w] == '(')) ++w;
        if (text.compare(w, 3, "\xE2\x80\x9C") == 0 || text.compare(w, 3, "\xE2\x80\x98") == 0) w += 3;
        std::size_t wEnd = w;
        if (w < n && isAsciiDigit(static_cast<unsigned char>(text[w]))) {
            // A number, with its thousands commas and decimals.
            while (wEnd < n && (isAsciiDigit(static_cast<unsigned char>(text[wEnd])) ||
                                ((text[wEnd] == ',' || text[wEnd] == '.') && wEnd + 1 < n &&
                                 isAsciiDigit(static_cast<unsigned char>(text[wEnd + 1])))))
                ++wEnd;
        } else {
            while (wEnd < n && isAsciiLetter(static_cast<unsigned char>(text[wEnd]))) ++wEnd;
        }
        if (wEnd > w) {
            const std::string word = text.substr(w, wEnd - w);
            const bool vowel = readsWithVowelSound(word);
            if (a && vowel) out.push_back({i, article + " " + word + " (an?)"});
            if (an && !vowel) out.push_back({i, article + " " + word + " (a?)"});
        }
        i = end;
    }
    return out;
}

bool isLatinLetter(std::uint32_t cp) { return cp < 0x80 && isAsciiLetter(static_cast<unsigned char>(cp)); }

// Each place where a run of Chinese characters touches a Latin word, as the
// run and the word with a bar between them.
std::vector<std::string> joinFaults(const std::string& text) {
    std::vector<std::string> out;
    const std::vector<Char> chars = decode(text);
    for (std::size_t i = 1; i < chars.size(); ++i) {
        const bool hanFirst = isHan(chars[i - 1].cp) && isLatinLetter(chars[i].cp);
        const bool latinFirst = isLatinLetter(chars[i - 1].cp) && isHan(chars[i].cp);
        if (!hanFirst && !latinFirst) continue;
        auto han = [&](std::size_t k) { return isHan(chars[k].cp); };
        auto latin = [&](std::size_t k) { return isLatinLetter(chars[k].cp); };
        std::size_t from = i - 1, to = i;
        if (hanFirst) {
            while (from > 0 && han(from - 1)) --from;
            while (to + 1 < chars.size() && latin(to + 1)) ++to;
        } else {
            while (from > 0 && latin(from - 1)) --from;
            while (to + 1 < chars.size() && han(to + 1)) ++to;
        }
        const std::size_t start = chars[from].at, cut = chars[i].at, stop = chars[to].at + chars[to].len;
        out.push_back(text.substr(start, cut - start) + "|" + text.substr(cut, stop - cut) + " (no space)");
    }
    return out;
}

std::string joinedFaults(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults)
        if (out.find(f) == std::string::npos) out += (out.empty() ? "" : "; ") + f;
    return out;
}

}  // namespace

bool readsWithVowelSound(const std::string& word) {
    if (word.empty()) return false;
    if (isAsciiDigit(static_cast<unsigned char>(word[0]))) {
        // As read: "eight…", "eleven", "eighteen" (and their thousands and
        // millions: 11,000 is "eleven thousand").
        std::string digits;
        for (char c : word) {
            if (c == '.') break;
            if (isAsciiDigit(static_cast<unsigned char>(c))) digits += c;
        }
        if (digits[0] == '8') return true;
        return digits.size() % 3 == 2 && (startsWith(digits, "11") || startsWith(digits, "18"));
    }
    // Letters read by their names: a single one, or capitals without a vowel
    // ("HP", "NPC"). "A", "E", "F", "H", "I", "L", "M", "N", "O", "R", "S" and
    // "X" begin with a vowel sound.
    bool capitals = word.size() >= 2, vowels = false;
    for (char c : word) {
        if (!(c >= 'A' && c <= 'Z')) capitals = false;
        if (std::strchr("AEIOUYaeiouy", c)) vowels = true;
    }
    if (word.size() == 1 || (capitals && !vowels)) return std::strchr("AEFHILMNORSXaefhilmnorsx", word[0]) != nullptr;
    std::string w;
    for (char c : word) w += lowerAscii(c);
    // A silent h.
    for (const char* p : {"hour", "hono", "honest", "heir"})
        if (startsWith(w, p)) return true;
    if (!std::strchr("aeiou", w[0])) return false;
    // A vowel letter read as "w" or "y": one, once; union, unit, use,
    // European, eunuch, ewe. ("Un-" as a prefix keeps its vowel: an
    // unimportant, an uninvited.)
    if (w == "one" || w == "ones" || w == "oneself" || w == "once") return false;
    if (startsWith(w, "uni")) return w.size() > 3 && (w[3] == 'n' || w[3] == 'm');
    for (const char* p : {"eu", "ewe", "use", "usu", "usa", "uti", "ute", "uto", "ura", "uri", "ubi", "ufo"})
        if (startsWith(w, p)) return false;
    return true;
}

std::string englishWordingFaults(const std::string& text) {
    std::vector<std::string> faults;
    for (ArticleFault& f : articleFaults(text)) faults.push_back(std::move(f.what));
    for (std::string& f : joinFaults(text)) faults.push_back(std::move(f));
    return joinedFaults(faults);
}

// --- Scopes and hooks ----------------------------------------------------------

TextRoleScope::TextRoleScope(TextRole role) { state().roles.push_back(RoleFrame{role, {}}); }

TextRoleScope::TextRoleScope(std::vector<std::string> names) {
    state().roles.push_back(RoleFrame{TextRole::Text, std::move(names)});
}

TextRoleScope::~TextRoleScope() { state().roles.pop_back(); }

void coverBelow(const SDL_Rect& rect) {
    AuditFrame& f = state().frame;
    if (f.open) f.covers.push_back(Cover{rect, ++f.seq});
}

void noticeOver(const SDL_Rect& rect) {
    AuditFrame& f = state().frame;
    if (f.open) f.covers.push_back(Cover{rect, ++f.seq, true});
}

void noteFill(SDL_Renderer* renderer, const SDL_Rect& rect, std::uint32_t colour) {
    if (!(state().checks & kAuditCovered) || !auditable(renderer) || rect.w <= 0 || rect.h <= 0) return;
    AuditFrame& f = state().frame;
    f.fills.push_back(Fill{rect, colour, ++f.seq});
    // A fill over the whole canvas after texts is a backdrop put over them.
    if (contains(rect, SDL_Rect{0, 0, f.outW, f.outH})) f.covers.push_back(Cover{rect, f.seq});
}

void notePicture(SDL_Renderer* renderer, const SDL_Rect& rect) {
    if (!(state().checks & kAuditCovered) || !auditable(renderer) || rect.w <= 0 || rect.h <= 0) return;
    AuditFrame& f = state().frame;
    f.pictures.push_back(Picture{rect, ++f.seq});
}

void noteKeyHint(const std::string& hint) {
    AuditFrame& f = state().frame;
    if (!f.open || hint.empty()) return;
    if (std::find(f.hints.begin(), f.hints.end(), hint) == f.hints.end()) f.hints.push_back(hint);
}

void setTextAuditChecks(unsigned checks) {
    AuditState& s = state();
    s.checks = checks;
    s.frame = AuditFrame{};
}

unsigned textAuditChecks() { return state().checks; }

void forgetAuditedLines() {
    state().badBreaks.clear();
    state().wrappedFrom.clear();
    state().badArticleBreaks.clear();
}

void beginAuditFrame(SDL_Renderer* renderer) {
    AuditFrame& f = state().frame;
    f = AuditFrame{};
    if (!(state().checks & kAuditCovered) || !renderer) return;
    if (SDL_GetRendererOutputSize(renderer, &f.outW, &f.outH) != 0) return;
    f.renderer = renderer;
    f.open = true;
}

void endAuditFrame() {
    AuditFrame& f = state().frame;
    if (!f.open) return;
    SDL_RenderFlush(f.renderer);
    std::vector<Uint32> final;
    for (const DrawnText& t : f.texts) {
        // A copy of the same text close by is drawn over its shadow or
        // outline, or is that outline's text.
        auto copy = [&t](const DrawnText& o) {
            return o.seq != t.seq && o.text == t.text && std::abs(o.ink.x - t.ink.x) <= 3 && std::abs(o.ink.y - t.ink.y) <= 3;
        };
        bool redrawn = false, outlined = false;
        for (const DrawnText& o : f.texts)
            if (copy(o)) (o.seq > t.seq ? redrawn : outlined) = true;
        if (redrawn) continue;
        if (!reportCovered(f, t, final) && !outlined) reportDrawnOnto(f, t);
    }
    f = AuditFrame{};
}

namespace audit {

bool active() { return state().checks != 0; }

void beforeText(SDL_Renderer* renderer, const char* text, const SDL_Rect& ink) {
    AuditState& s = state();
    AuditFrame& f = s.frame;
    f.pendingValid = false;
    if (!(s.checks & kAuditCovered) || !text || !auditable(renderer)) return;
    if (currentRole() == TextRole::Artwork || onlyPictures(text)) return;
    SDL_Rect area{};
    const SDL_Rect canvas{0, 0, f.outW, f.outH};
    if (!SDL_IntersectRect(&ink, &canvas, &area)) return;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer, &clip);
        const SDL_Rect whole = area;
        if (!SDL_IntersectRect(&whole, &clip, &area)) return;
    }
    f.pending = DrawnText{text, area, 0, {}, {}};
    f.pendingValid = readPixels(renderer, area, f.pending.before);
}

void afterText(SDL_Renderer* renderer) {
    AuditFrame& f = state().frame;
    if (!f.pendingValid) return;
    f.pendingValid = false;
    DrawnText& t = f.pending;
    std::vector<Uint32> after;
    if (!readPixels(renderer, t.ink, after)) return;
    // The pixels the text changed. Its glyphs are the solid ones among them,
    // at least half its strongest contrast (an anti-aliased rim moves with
    // any tint put over it); the faint ones show what it was laid on too (a
    // light text over a light tile changes it little).
    // (Plain pointers and counts: this runs for every text of every frame
    // the tests draw, in unoptimised builds.)
    constexpr int kFaint = 16;
    int strongest = 0;
    const std::size_t pixels = after.size();
    const Uint32* now = after.data();
    const Uint32* was = t.before.data();
    t.glyph.resize(pixels);
    GlyphPixel* glyph = t.glyph.data();
    std::size_t changed = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        if (now[i] == was[i]) continue;
        const int contrast = pixelDelta(now[i], was[i]);
        if (contrast < kFaint) continue;
        glyph[changed++] = GlyphPixel{static_cast<int>(i), now[i], contrast};
        if (contrast > strongest) strongest = contrast;
    }
    if (strongest >= kInkContrast) {
        // The ground under the text: the colour most of its pixels were
        // drawn on (a majority vote; without a majority the text lies on
        // many grounds and most of its pixels count as off it).
        Uint32 common = 0;
        int votes = 0;
        for (std::size_t k = 0; k < changed; ++k) {
            const Uint32 g = was[glyph[k].at];
            if (votes == 0) common = g;
            votes += g == common ? 1 : -1;
        }
        t.onto = 0;
        for (std::size_t k = 0; k < changed; ++k) {
            const Uint32 g = was[glyph[k].at];
            glyph[k].offGround = g != common && pixelDelta(g, common) >= kInkContrast;
            if (glyph[k].offGround) ++t.onto;
        }
        t.painted = static_cast<int>(changed);
    }
    const int solid = std::max(kInkContrast, strongest / 2);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < changed; ++k)
        if (glyph[k].contrast >= solid) glyph[kept++] = glyph[k];
    t.glyph.resize(kept);
    t.before.clear();
    t.before.shrink_to_fit();
    t.glyph.shrink_to_fit();
    if (t.glyph.empty()) return;
    t.seq = ++f.seq;
    f.texts.push_back(std::move(t));
    f.pending = DrawnText{};
}

void checkText(const char* raw) {
    AuditState& s = state();
    if (!raw || !*raw || !(s.checks & (kAuditScript | kAuditUntranslated | kAuditBreaks | kAuditWording))) return;
    const TextRole role = currentRole();
    const std::string text = raw;
    if (onlyPictures(text)) return;
    const std::string& language = currentLanguage();
    if ((s.checks & kAuditScript) && language == "zh_tw") {
        // Parts a scope keeps as they are (a notation the rules fix) are
        // not converted either.
        const std::string kept = withoutNames(text, currentNames());
        const std::string left = simplifiedLeft(kept, scriptTables());
        std::string wrong = wrongTraditionalForm(kept);
        if (!wrong.empty()) {
            if (auto it = s.wrappedFrom.find(text); it != s.wrappedFrom.end()) {
                wrong = wrongTraditionalForm(withoutNames(it->second, currentNames()));
            } else {
                // A line of a wrap drawn in coloured runs (the log): a run the
                // wrap cut is read with the whole text of a line it is part of.
                const bool approved =
                    std::any_of(s.wrappedFrom.begin(), s.wrappedFrom.end(), [&](const auto& wrapped) {
                        return wrapped.first.find(text) != std::string::npos &&
                               wrongTraditionalForm(withoutNames(wrapped.second, currentNames())).empty();
                    });
                if (approved) wrong.clear();
            }
        }
        if (!left.empty() || !wrong.empty()) {
            TextMisfit m{TextMisfit::Kind::Script, text, SDL_Rect{}, 0, 0};
            m.detail = left.empty() ? "" : "Simplified " + left;
            if (!wrong.empty()) m.detail += (m.detail.empty() ? "" : "; ") + std::string("wrong form ") + wrong;
            reportTextMisfit(m);
        }
    }
    if ((s.checks & kAuditUntranslated) && (language == "en" || language == "ja") && role == TextRole::Text) {
        const std::string left = untranslatedChinese(text, language, scriptTables(), currentNames());
        if (!left.empty()) {
            TextMisfit m{TextMisfit::Kind::Untranslated, text, SDL_Rect{}, 0, 0};
            m.detail = (language == "en" ? "Chinese " : "Chinese left in Japanese: ") + left;
            reportTextMisfit(m);
        }
    }
    if ((s.checks & kAuditWording) && language == "en" && role != TextRole::Artwork) {
        std::string faults = englishWordingFaults(text);
        if (auto it = s.badArticleBreaks.find(text); it != s.badArticleBreaks.end())
            faults += (faults.empty() ? "" : "; ") + it->second;
        if (!faults.empty()) {
            TextMisfit m{TextMisfit::Kind::Wording, text, SDL_Rect{}, 0, 0};
            m.detail = faults;
            reportTextMisfit(m);
        }
    }
    if ((s.checks & kAuditBreaks) && language == "ja") {
        if (auto it = s.badBreaks.find(text); it != s.badBreaks.end()) {
            TextMisfit m{TextMisfit::Kind::Break, text, SDL_Rect{}, 0, 0};
            m.detail = it->second;
            reportTextMisfit(m);
        }
    }
}

void noteWrapped(const std::string& text, const std::vector<std::string>& lines) {
    AuditState& s = state();
    AuditFrame& f = s.frame;
    if (f.open && lines.size() >= 2 && std::find(f.hints.begin(), f.hints.end(), text) != f.hints.end())
        for (const std::string& line : lines) {
            // Drawn as wrapped, or without the space it broke at.
            f.hintLines.push_back(line);
            const std::size_t end = line.find_last_not_of(' ');
            if (end != std::string::npos && end + 1 < line.size()) f.hintLines.push_back(line.substr(0, end + 1));
        }
    if ((s.checks & kAuditScript) && lines.size() >= 2 && currentLanguage() == "zh_tw")
        for (const std::string& line : lines) s.wrappedFrom[line] = text;
    if ((s.checks & kAuditWording) && lines.size() >= 2 && currentLanguage() == "en")
        for (std::size_t i = 1; i < lines.size(); ++i) {
            // An article that ends a line, read with the word that begins
            // the next; faults inside either line are the lines' own.
            const std::string before = lines[i - 1].substr(0, lines[i - 1].find_last_not_of(' ') + 1);
            const std::size_t lastWord = before.find_last_of(' ') == std::string::npos ? 0 : before.find_last_of(' ') + 1;
            std::string found;
            for (const ArticleFault& f : articleFaults(before + " " + lines[i]))
                if (f.at >= lastWord) found += (found.empty() ? "" : "; ") + f.what + " across the lines";
            if (!found.empty()) s.badArticleBreaks[lines[i]] = found;
        }
    if (!(s.checks & kAuditBreaks) || lines.size() < 2 || currentLanguage() != "ja") return;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string why = badJapaneseBreak(lines[i - 1], lines[i]);
        if (!why.empty()) s.badBreaks[lines[i]] = lines[i - 1] + " / " + lines[i] + ": " + why;
    }
}

}  // namespace audit

}  // namespace ui
