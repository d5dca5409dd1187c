#pragma once
// Where the mancala screen puts things: the layout record read from the
// "moreDockLock" block of the minigame views, the bean slots of pits and
// stores, and the bean colours of minigame/moredocklock_colors.json.
// Logical units of the 1280x720 canvas; colours packed 0xAABBGGRR.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ui {

struct MoreDockLockLayout {
    struct Panel {
        int x = 32, y = 96, w = 560, h = 604;
    } panel;
    int sideX = 616;  // derived from the panel
    int sideW = 632;
    struct Side {
        int ruleSize = 22, ruleLine = 30;
    } side;
    struct Pits {
        int x0 = 79, x1 = 447, w = 98, h = 95, y0 = 122, gap = 95;
        int padX = 12, padY = 19, dx = 15, dy = 20, cols = 6, rows = 4;
        int capacity = 24;
    } pits;
    struct Stores {
        int x = 251, w = 122, h = 215, topY = 104, bottomY = 477;
        int padY = 26, dx = 19, dy = 24, cols = 6, rows = 8;
        int capacity = 48;
    } stores;
    struct Status {
        int pillH = 40, pillY = 363, pillPadX = 14, turnTextY = 371, winLine2Y = 398, textSize = 24;
        int countSize = 22, computerCountY = 327, playerCountY = 435;
    } status;
    struct Pill {
        float rx = 5.16f, ry = 8.6f;
    } pill;
    struct Bar {
        int y = 612, h = 48, resetX = 792, resetW = 280;
    } bar;
    struct Hint {
        int y = 664, size = 18;
    } hint;
};

struct LayoutRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct SlotPos {
    float x = 0.0f, y = 0.0f;
};

// Applies the "views"/"moreDockLock" block of the minigame rules document
// over `layout`; missing or mistyped keys keep their values. Never fails.
void applyMoreDockLockLayout(MoreDockLockLayout& layout, const nlohmann::json& minigameRules);

// Side 0's pit 0 is at the top of the left column, side 1's pit 0 at the
// bottom of the right one, so sowing runs counter-clockwise.
LayoutRect mancalaPitRect(const MoreDockLockLayout& layout, int side, int pit);
LayoutRect mancalaStoreRect(const MoreDockLockLayout& layout, int side);
// Slot k of a pit or store; past its capacity, its centre.
SlotPos mancalaPitSlot(const MoreDockLockLayout& layout, int side, int pit, int k);
SlotPos mancalaStoreSlot(const MoreDockLockLayout& layout, int side, int k);
LayoutRect mancalaResetRect(const MoreDockLockLayout& layout);

// Reads a bean colour file into `palette`. On failure returns false and, when
// `error` is given, says why in the player's language: unreadable, not a
// non-empty array, or the first bad element by its 1-based position (the
// colours before it stay in the palette).
bool loadMoreDockLockColors(const std::string& path, std::vector<std::uint32_t>& palette, std::string* error);

}  // namespace ui
