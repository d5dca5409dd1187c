#pragma once
// The standard layout shared by the card-table screens: a table on the left,
// and a side panel to its right with title, status line, divider, a column of
// five buttons and a message area. Each screen owns one set of these values;
// the derived ones are computed once at start-up from the base values. A
// screen's compact layout may overwrite tableX..buttonTop at run time.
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

// The four table screens' sets, computed by initCardLayouts().
CardTableLayout& douDiZhuLayout();
CardTableLayout& qiWang523Layout();
CardTableLayout& qiWuZhangLayout();
CardTableLayout& fiveTenKLayout();

// The shared muted text colour (red 180, green 172, blue 158) and the tip-line
// colours that the solitaire and bluff screens copy from it.
inline constexpr std::uint32_t kMutedTextColour = 0xFF9EACB4u;
std::uint32_t spiderTipColour();
std::uint32_t klondikeTipColour();
std::uint32_t bluffTipColour();

// Start-up: fresh base values and derived values for all four table screens
// and the three tip colours. Runs before any screen exists.
void initCardLayouts();

}  // namespace ui
