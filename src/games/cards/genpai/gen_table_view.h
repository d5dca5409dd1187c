#pragma once
// What the GenHua and GenPai tables share: the chooser's dim, their pacing, the
// table and hand areas of the canvas, and the text filler for templates of up to three values.
// Logical units; packed 0xAABBGGRR colours.
#include <algorithm>
#include <cstdint>
#include <string>

#include "games/cards/table_style.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui::gen {

inline constexpr std::uint32_t kChooserDim = 0xb9000000;

// The first computer move of a deal, between computer moves (with autoplay),
// after the player's card, pass or draw, and a tip's life.
inline constexpr cards::TablePacing kPacing{.firstMoveMs = 420, .computerMs = 470, .afterPlayerMs = 300,
                                            .afterPassMs = 260, .autoplayMs = 40, .messageMs = 1200};

// Between the fields of a line: a middle dot set off by the language's gap.
inline const char* separator() { return ui::tr("ui.common.punct.separator"); }
// The gap between a label and what follows it: an ideographic space in
// Chinese and Japanese, spaces in English.
inline const char* gap() { return ui::tr("ui.common.punct.gap"); }

inline int trunc(float v) { return static_cast<int>(v); }
// The width of the button column on the right.
inline int side(int w) { return std::clamp(trunc(0.15f * static_cast<float>(w)), 120, 190); }
// The table panel: x 14, y 96, width w - 28, this high.
inline int tableHeight(int h) { return std::max(180, trunc(0.46f * static_cast<float>(h))); }
// The hand area: x 14, y handTop, handWidth x handHeight.
inline int handTop(int h) { return tableHeight(h) + 102; }
inline int handHeight(int h) { return std::max(80, h - handTop(h) - 8); }
inline int handWidth(int w) { return std::max(60, w - side(w) - 36); }
inline int rulesButtonWidth(int buttonH) { return std::max(110, trunc(static_cast<float>(buttonH) * 3.6f)); }

// The translated text of `key` with {p0}, {p1}, {p2} filled in that order.
inline std::string fill3(const std::string& key, const std::string& p0, const std::string& p1 = {},
                         const std::string& p2 = {}) {
    return fillNumbered(lookupText(key), {p0, p1, p2});
}

}  // namespace ui::gen
