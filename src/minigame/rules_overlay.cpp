/*
 * Fits a page of rules to a canvas by measuring its wrapped text at one body size after another,
 * then draws the result. Sections are first flattened into entries, which are divided between the
 * columns at one index; the layout measures both columns and turns spare height into wider line
 * spacing. The size, spacing and split it settles on go into a per-thread slot, so drawing the
 * same page again skips the search. Drawing repeats the vertical steps used in measuring, so the
 * two must change together.
 */
#include "minigame/rules_overlay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/text_cache.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"

namespace ui {
namespace {

// One remembered page. The first four fields are the key and the rest the answer. The footer text
// is not in the key, but its measured height is part of contentHeight, so a footer of another
// height misses.
struct SizeCache {
    std::uint64_t hash = 0;
    int columnWidth = 0;
    int contentHeight = 0;
    bool twoColumns = false;
    int bodySize = 0;  // 0: empty, never matches
    int lineStep = 0;
    int extraGap = 0;
    size_t split = 0;
};

// Each thread has its own slot, so no lock is needed; the reference should not be handed to
// another thread. There is one slot only: two pages drawn in turn on a thread replace each other
// and repeat the search.
SizeCache& sizeCache() {
    thread_local SizeCache cache;
    return cache;
}

// Distance from one line's top to the next, rounded: 40 gives 54 (53.6), 15 gives 20 (20.1).
int lineStepFor(int n) { return static_cast<int>(std::lround(n * 1.34)); }
int headingSizeFor(int n) { return std::min(n + 4, 44); }

int textHeight(TextCache& text, const std::string& s, int size) {
    int w = 0, h = 0;
    text.measureText(s, size, w, h);
    return h;
}

int lineWidth(TextCache& text, const std::string& s, int size) {
    int w = 0, h = 0;
    text.measureText(s, size, w, h);
    return w;
}

struct ColumnMeasure {
    int height = 0;
    int lines = 0;
};

// One entry's share of a column at body size n.
ColumnMeasure measureEntry(TextCache& text, const RulesEntry& e, int n, int width) {
    // The steps here mirror those in drawRulesColumn, apart from the extra gap. At n = 30 an entry
    // with a heading and three wrapped lines takes 10 px plus the heading's height, then 3 * 40,
    // then 15 below.
    ColumnMeasure m;
    if (!e.heading.empty()) m.height += n / 3 + textHeight(text, e.heading, headingSizeFor(n));
    m.lines = static_cast<int>(wrapText(text, e.text, n, width).size());
    m.height += m.lines * lineStepFor(n) + n / 2;
    return m;
}

// A column's height and lines at body size n. With a limit, measuring stops
// once the column is taller than it: most sizes the size search tries are
// far too large.
ColumnMeasure measureColumn(TextCache& text, const std::vector<RulesEntry>& entries, int n, int width,
                            int limit = std::numeric_limits<int>::max()) {
    ColumnMeasure m;
    for (const RulesEntry& e : entries) {
        const ColumnMeasure one = measureEntry(text, e, n, width);
        m.height += one.height;
        m.lines += one.lines;
        // A column cut short here is already over the limit, so the caller's comparison still
        // holds, but its line count is incomplete and must not be used for spacing.
        if (m.height > limit) break;
    }
    return m;
}

// The split that makes the taller of two columns the shortest, and that
// height.
std::pair<size_t, int> balancedSplit(TextCache& text, const std::vector<RulesEntry>& entries, int n, int width) {
    std::vector<int> heights;
    int total = 0;
    for (const RulesEntry& e : entries) {
        heights.push_back(measureEntry(text, e, n, width).height);
        total += heights.back();
    }
    // Starts with everything on the left, which is also the answer for zero or one entry. Only a
    // strictly shorter result replaces it, so the earliest of equal splits wins. Heights 100, 60
    // and 80 give 140 for a split at 1 and 160 at 2, so the result is {1, 140}.
    std::pair<size_t, int> best{entries.size(), total};
    int before = 0;
    for (size_t i = 1; i < entries.size(); ++i) {
        before += heights[i - 1];
        const int tallest = std::max(before, total - before);
        if (tallest < best.second) best = {i, tallest};
    }
    return best;
}

// Xors in each byte before multiplying, as FNV-1a does. The product wraps modulo 2^64, which is
// well defined for an unsigned type. h carries the state from call to call, so the order of calls
// matters.
void fnvBytes(std::uint64_t& h, const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ULL;
    }
}

void fnvPart(std::uint64_t& h, const std::string& s) {
    // With the length first, "ab" then "c" feeds different bytes from "a" then "bc".
    const std::uint64_t len = s.size();
    fnvBytes(h, &len, sizeof len);
    fnvBytes(h, s.data(), s.size());
}

}  // namespace

std::vector<RulesEntry> rulesEntries(const std::vector<RulesSection>& sections) {
    std::vector<RulesEntry> entries;
    for (const RulesSection& section : sections)
        for (size_t i = 0; i < section.lines.size(); ++i)
            entries.push_back(RulesEntry{i == 0 ? section.heading : std::string(), section.lines[i]});
    return entries;
}

// Estimates the split from byte counts without measuring, so it does not depend on the body size
// and one split can serve the whole size search. Two headed entries of 90 bytes weigh 50 each, and
// a 60-byte one without heading between them 26: half of 126 is 63, reached after the second, so
// the result is 2.
size_t splitRulesEntries(const std::vector<RulesEntry>& entries) {
    std::vector<long long> weights;
    long long total = 0;
    for (const RulesEntry& e : entries) {
        weights.push_back(static_cast<long long>(e.text.size()) / 3 + (e.heading.empty() ? 6 : 20));
        total += weights.back();
    }
    long long before = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Requiring i >= 1 keeps the first entry on the left even when the total is tiny. A single
        // entry therefore leaves the right column empty.
        if (i >= 1 && before >= total / 2) return i;
        before += weights[i];
    }
    return entries.size();
}

std::uint64_t rulesContentHash(const std::string& title, const std::vector<RulesSection>& sections) {
    std::uint64_t h = 0x14650FB0739D0383ULL;
    fnvPart(h, title);
    const std::uint64_t count = sections.size();
    fnvBytes(h, &count, sizeof count);
    for (const RulesSection& section : sections) {
        fnvPart(h, section.heading);
        // Hashing the count marks where a section's lines end, so a line cannot pass for the
        // heading of the section after it.
        const std::uint64_t lines = section.lines.size();
        fnvBytes(h, &lines, sizeof lines);
        for (const std::string& line : section.lines) fnvPart(h, line);
    }
    return h;
}

// The reset leaves bodySize at 0, which the lookup refuses, so the next layout on this thread
// searches again.
void clearRulesLayoutCache() { sizeCache() = SizeCache{}; }

// On a 1280 x 720 canvas the panel is 1180 x 680 at (50, 20). The columns are 510 wide at x = 106
// and 664, and the second ends at 1174, 56 px inside the panel's edge like the first. A canvas
// taller than wide gets a single column.
RulesLayout layoutRulesOverlay(TextCache& text, int w, int h, const std::string& title,
                               const std::vector<RulesSection>& sections, const std::string& footer) {
    RulesLayout L;
    L.twoColumns = w >= h;
    const int panelW = std::min(w - 60, 1180), panelH = std::min(h - 40, 680);
    L.panel = SDL_Rect{(w - panelW) / 2, (h - panelH) / 2, panelW, panelH};
    L.titleSize = std::clamp(panelH / 16, 28, 40);
    L.footerSize = std::clamp(panelH / 34, 16, 22);
    const int titleH = textHeight(text, title, L.titleSize);
    const int footerH = textHeight(text, footer, L.footerSize);
    L.contentX = L.panel.x + 56;
    L.contentY = L.panel.y + titleH + 36;
    // Together with contentY this ends the content 28 px plus the footer's height above the
    // panel's foot. The footer is drawn 14 px above that foot, which leaves 14 px between it and
    // the body.
    L.contentHeight = panelH - titleH - footerH - 64;
    L.columnWidth = L.twoColumns ? (panelW - 112 - 48) / 2 : panelW - 112;
    L.secondColumnX = L.contentX + L.columnWidth + 48;

    const std::vector<RulesEntry> entries = rulesEntries(sections);
    size_t split = L.twoColumns ? splitRulesEntries(entries) : entries.size();
    // Entries before the index go left and the rest right. The index must not exceed the entry
    // count, since it is used as an iterator offset.
    const auto columns = [&](size_t at) {
        L.left.assign(entries.begin(), entries.begin() + static_cast<long>(at));
        L.right.assign(entries.begin() + static_cast<long>(at), entries.end());
    };
    columns(split);

    ColumnMeasure leftAt, rightAt;  // the columns at the last size that fit
    // Returns early when the left column is too tall, leaving rightAt from an earlier size. The
    // two measures belong together only after a true result.
    auto fits = [&](int n) {
        leftAt = measureColumn(text, L.left, n, L.columnWidth, L.contentHeight);
        if (leftAt.height > L.contentHeight) return false;
        rightAt = measureColumn(text, L.right, n, L.columnWidth, L.contentHeight);
        return rightAt.height <= L.contentHeight;
    };
    const std::uint64_t hash = rulesContentHash(title, sections);
    SizeCache& cache = sizeCache();
    // The whole key must match. The hash ties the stored split to the same entries, so it is still
    // a valid index; the columns themselves are not stored and have to be rebuilt from it, as the
    // split may be the balanced one rather than the estimate.
    if (cache.bodySize >= 1 && cache.hash == hash && cache.columnWidth == L.columnWidth &&
        cache.contentHeight == L.contentHeight && cache.twoColumns == L.twoColumns) {
        L.bodySize = cache.bodySize;
        L.lineStep = cache.lineStep;
        L.extraGap = cache.extraGap;
        columns(cache.split);
        L.fromCache = true;
    } else {
        L.bodySize = 0;
        // Going downwards makes the first size that fits the largest one.
        for (int n = 40; n >= 15; --n) {
            if (fits(n)) {
                L.bodySize = n;
                L.lineStep = lineStepFor(n);
                break;
            }
        }
        // Remembers whether leftAt and rightAt hold complete measures; after a failed search they
        // may be cut short or stale.
        const bool measured = L.bodySize != 0;
        if (L.bodySize == 0) {
            // Too long for the usual floor: the columns are balanced by
            // their heights and the text goes down to the smallest readable
            // size; what still does not fit is cut at the content's foot.
            L.bodySize = kMinReadableTextSize;
            // Size 15 is tried again because columns balanced by height can fit where the
            // estimated split did not.
            for (int n = 15; n >= kMinReadableTextSize; --n) {
                const std::pair<size_t, int> best =
                    L.twoColumns ? balancedSplit(text, entries, n, L.columnWidth)
                                 : std::pair<size_t, int>{entries.size(), measureColumn(text, entries, n, L.columnWidth).height};
                // The smallest size is accepted even when it is too tall, so the page still gets a
                // size and a split; drawRulesColumn then cuts the rest.
                if (best.second <= L.contentHeight || n == kMinReadableTextSize) {
                    L.bodySize = n;
                    split = best.first;
                    break;
                }
            }
            L.lineStep = lineStepFor(L.bodySize);
            columns(split);
        }
        // Spare height is shared out between the lines (the size search
        // measured both columns whole at the size it settled on).
        const ColumnMeasure a = measured ? leftAt : measureColumn(text, L.left, L.bodySize, L.columnWidth);
        const ColumnMeasure b = measured ? rightAt : measureColumn(text, L.right, L.bodySize, L.columnWidth);
        // The spare height is divided by the lines of both columns, so neither can outgrow the
        // content. With 500 px available, a tallest column of 380 and 6 + 4 lines, each line gains
        // 12 px, and the six-line column grows by only 72. An overfull page gains 0, and a page
        // without lines skips the division.
        const int lines = a.lines + b.lines;
        if (lines >= 1)
            L.extraGap = std::min(L.bodySize, std::max(0, L.contentHeight - std::max(a.height, b.height)) / lines);
        cache = SizeCache{hash,       L.columnWidth, L.contentHeight, L.twoColumns,
                          L.bodySize, L.lineStep,    L.extraGap,      split};
    }
    L.headingSize = headingSizeFor(L.bodySize);
    return L;
}

void drawRulesColumn(SDL_Renderer*, TextCache& text, const std::vector<RulesEntry>& entries, int x,
                     const RulesLayout& layout) {
    // Everything the column would draw, top to bottom; then only what ends
    // above the content's foot is drawn, the last of it ending in an
    // ellipsis when text is left over.
    struct Piece {
        std::string text;
        int y = 0, size = 0;
        bool heading = false;
    };
    // Positions are fixed for the whole column before anything is drawn, so the cut can be decided
    // by looking back over the pieces.
    const int n = layout.bodySize;
    std::vector<Piece> pieces;
    int y = layout.contentY;
    for (const RulesEntry& e : entries) {
        if (!e.heading.empty()) {
            pieces.push_back({e.heading, y, layout.headingSize, true});
            y += n / 3 + textHeight(text, e.heading, layout.headingSize);
        }
        for (const std::string& line : wrapText(text, e.text, n, layout.columnWidth)) {
            pieces.push_back({line, y, n, false});
            y += layout.lineStep + layout.extraGap;
        }
        y += n / 2;
    }
    const int bottom = layout.contentY + layout.contentHeight;
    // Counts the leading pieces that end inside the content. The text's own height is tested
    // rather than the line step, so the spacing below a last line does not push it out.
    size_t shown = 0;
    while (shown < pieces.size() && pieces[shown].y + textHeight(text, pieces[shown].text, pieces[shown].size) <= bottom)
        ++shown;
    if (shown < pieces.size()) {
        if (textMisfitsWatched())
            reportTextMisfit({TextMisfit::Kind::Cut, pieces[shown].text,
                              SDL_Rect{x, layout.contentY, layout.columnWidth, layout.contentHeight}, 0, 0});
        // A heading left without its text goes too.
        while (shown > 0 && pieces[shown - 1].heading) --shown;
        // The last remaining piece is now a body line, so measuring it at size n is right. If only
        // headings were left, the column draws nothing.
        if (shown > 0) {
            std::vector<std::string> chars = splitUtf8Chars(pieces[shown - 1].text);
            const std::string ellipsis = "\xE2\x80\xA6";
            std::string cut;
            // Whole UTF-8 characters are removed, so no sequence is broken. One goes before the
            // first width check, then more until the line and its ellipsis fit the column. If none
            // are left, the ellipsis stands alone.
            do {
                if (!chars.empty()) chars.pop_back();
                cut.clear();
                for (const std::string& c : chars) cut += c;
                while (!cut.empty() && cut.back() == ' ') cut.pop_back();
            } while (!chars.empty() && lineWidth(text, cut + ellipsis, n) > layout.columnWidth);
            pieces[shown - 1].text = cut + ellipsis;
        }
    }
    for (size_t i = 0; i < shown; ++i) {
        const Piece& p = pieces[i];
        text.drawText(p.text, x, p.y, p.heading ? theme::highlight : theme::text, p.size);
    }
}

SDL_Rect drawRulesOverlay(SDL_Renderer* renderer, TextCache& text, int w, int h, const std::string& title,
                          const std::vector<RulesSection>& sections, const std::string& footer) {
    const RulesLayout L = layoutRulesOverlay(text, w, h, title, sections, footer);
    const SDL_Rect& p = L.panel;
    // The opaque panel covers its part of the dim.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Blending is on for this call because the dim colour is translucent (alpha 0xc3); it is
    // switched off again before the opaque panel is filled.
    dimAround(renderer, w, h, 0xc3000000, p);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);

    fillSdlRect(renderer, p, theme::panel);
    strokeSdlRect(renderer, p, theme::border);
    strokeRect(renderer, p.x + 6, p.y + 6, p.w - 12, p.h - 12, 0xff3c4e5a);  // rgb(90, 78, 60)

    const SDL_Rect inner{p.x + 6, p.y + 6, p.w - 12, p.h - 12};
    const TextBox panelBox(text, inner);
    int tw = 0, th = 0;
    text.measureText(title, L.titleSize, tw, th);
    text.drawText(title, p.x + (p.w - tw) / 2, p.y + 16, theme::accent, L.titleSize);
    int fw = 0, fh = 0;
    text.measureText(footer, L.footerSize, fw, fh);
    text.drawText(footer, p.x + (p.w - fw) / 2, p.y + p.h - fh - 14, theme::textDim, L.footerSize);

    // The body keeps above the footer.
    const TextBox bodyBox(text, SDL_Rect{inner.x, L.contentY, inner.w, p.y + p.h - fh - 14 - L.contentY});
    drawRulesColumn(renderer, text, L.left, L.contentX, L);
    // In one-column mode the split equals the entry count, so the left column already holds the
    // whole page.
    if (L.twoColumns) drawRulesColumn(renderer, text, L.right, L.secondColumnX, L);
    return p;
}

}  // namespace ui
