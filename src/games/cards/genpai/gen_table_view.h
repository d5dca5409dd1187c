#pragma once
// What the GenHua and GenPai tables share: their colours, their pacing, the
// table and hand areas of the canvas, and the text filler for templates of up to three values.
// Logical units; packed 0xAABBGGRR colours.
#include <algorithm>
#include <cstdint>
#include <string>

#include "services/i18n.h"
#include "services/text_format.h"

namespace ui::gen {

inline constexpr std::uint32_t kBackground = 0xff141516;
inline constexpr std::uint32_t kTableFill = 0xff161a1e;
inline constexpr std::uint32_t kFrame = 0xff13458b;      // rgb(139, 69, 19)
inline constexpr std::uint32_t kHandFrame = 0xff303c46;  // rgb(70, 60, 48)
inline constexpr std::uint32_t kLabel = 0xffaadcf0;
inline constexpr std::uint32_t kMuted = 0xff9eacb4;
inline constexpr std::uint32_t kHint = 0xff60a4f4;
inline constexpr std::uint32_t kStatus = 0xff50af4c;
inline constexpr std::uint32_t kSelected = 0xffd7cd5a;
inline constexpr std::uint32_t kLose = 0xff3c46dc;
inline constexpr std::uint32_t kPanel = 0xff1b2126;
inline constexpr std::uint32_t kDetail = 0xffd2dce2;
inline constexpr std::uint32_t kChooserDim = 0xb9000000;
inline constexpr std::uint32_t kResultDim = 0xbe000000;

// Milliseconds: the first computer move of a deal, between computer moves
// (with autoplay), after the player's card, pass or draw, and a tip's life.
inline constexpr std::uint32_t kStartMs = 420;
inline constexpr std::uint32_t kComputerMs = 470;
inline constexpr std::uint32_t kAutoplayMs = 40;
inline constexpr std::uint32_t kAfterPlayMs = 300;
inline constexpr std::uint32_t kAfterPassMs = 260;
inline constexpr std::uint32_t kTipMs = 1200;

// Ideographic space, middle dot, ideographic space.
inline constexpr const char* kSeparator = "\u3000\u00b7\u3000";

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
