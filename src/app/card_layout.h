#pragma once
// The standard layout of a card table: a table on the left, and a side panel
// to its right with title, status line, divider, a column of five buttons and
// a message area. The derived values follow from the base values and a
// variant; each screen derives its own copy (its screen files hold its
// variant) and never shares one.
#include <cstdint>

namespace ui {

struct CardTableLayout {
    // Base values.
    std::int32_t tableX = 12;
    std::int32_t tableY = 12;
    std::int32_t tableWidth = 855;
    std::int32_t tableHeight = 696;
    std::int32_t cardHeight = 120;
    std::int32_t buttonWidth = 300;
    std::int32_t buttonHeight = 56;
    // Derived values.
    std::int32_t panelLeft = 0;
    std::int32_t panelWidth = 0;
    std::int32_t panelTop = 0;
    std::int32_t panelHeight = 0;
    std::int32_t handTop = 0;
    std::int32_t handLeft = 0;
    std::int32_t titleY = 0;
    std::int32_t statusY = 0;
    std::int32_t dividerY = 0;
    std::int32_t buttonPitch = 0;
    std::int32_t buttonX = 0;
    std::int32_t buttonTop = 0;
    std::int32_t messageTop = 0;
};

struct CardLayoutVariant {
    // The pitch is a stored value of its own (68) instead of buttonHeight + 12.
    bool storedPitch = false;
    // Gap from the divider to the first button.
    std::int32_t buttonGap = 92;
};

// Computes the derived values from the base values, in dependency order.
void deriveCardLayout(CardTableLayout& layout, const CardLayoutVariant& variant);

}  // namespace ui
