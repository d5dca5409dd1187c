#pragma once
// The rules page every minigame draws over itself while the player reads its
// rules: the game is dimmed, a centred panel shows the title, the sections in
// one or two columns at the largest body size that fits (40 down to 15), and
// a footer hint. Rules too long for 15 get columns balanced by height and
// smaller text, down to the smallest readable size; what does not fit even
// then is cut with an ellipsis: nothing is drawn below the content area.
// Screens own the open/closed flag and call drawRulesOverlay
// at the end of their render. A per-thread cache keyed by the content and the
// geometry keeps the size search to the first frame of a page.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

class TextCache;

struct RulesSection {
    std::string heading;             // may be empty
    std::vector<std::string> lines;  // one paragraph each, wrapped when drawn
};

// One line of a section; the heading rides on the section's first line only.
struct RulesEntry {
    std::string heading;
    std::string text;
};

// What the overlay settled for one page.
struct RulesLayout {
    SDL_Rect panel{};
    int titleSize = 0;
    int footerSize = 0;
    int contentX = 0;
    int contentY = 0;
    int contentHeight = 0;
    int columnWidth = 0;
    int secondColumnX = 0;
    bool twoColumns = false;
    int bodySize = 0;       // n
    int lineStep = 0;       // s
    int headingSize = 0;    // min(n + 4, 44)
    int extraGap = 0;       // added to the line step so short rules spread out
    bool fromCache = false; // the size came from the cache
    std::vector<RulesEntry> left;
    std::vector<RulesEntry> right;
};

// The page's entries: one per line of each section; a section without lines
// gives none.
std::vector<RulesEntry> rulesEntries(const std::vector<RulesSection>& sections);
// Index of the first entry of the right column: the first i >= 1 at which the
// weights before it reach half the total; the entry count when none does.
size_t splitRulesEntries(const std::vector<RulesEntry>& entries);
// Content hash over the title and the sections (not the footer); every part
// is length-prefixed, so moving text between parts changes the hash.
std::uint64_t rulesContentHash(const std::string& title, const std::vector<RulesSection>& sections);
// Fits the page to a w x h canvas (measuring with the text cache) without
// drawing.
RulesLayout layoutRulesOverlay(TextCache& text, int w, int h, const std::string& title,
                               const std::vector<RulesSection>& sections, const std::string& footer);
// Forgets this thread's cached size (tests).
void clearRulesLayoutCache();

// Draws the overlay and returns the panel's rectangle. After it the
// renderer's blend mode is NONE.
SDL_Rect drawRulesOverlay(SDL_Renderer* renderer, TextCache& text, int w, int h, const std::string& title,
                          const std::vector<RulesSection>& sections, const std::string& footer);
// Draws one column's entries from the content top at x with the layout's sizes.
void drawRulesColumn(SDL_Renderer* renderer, TextCache& text, const std::vector<RulesEntry>& entries, int x,
                     const RulesLayout& layout);

}  // namespace ui
