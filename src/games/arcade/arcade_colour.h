#pragma once
// Colour arithmetic the arcade drawings share (packed 0xAABBGGRR colours).
#include <algorithm>
#include <cstdint>

namespace ui {

// The colour with its alpha replaced by `alpha`, clamped to 0..255.
inline std::uint32_t withAlpha(std::uint32_t colour, int alpha) {
    return (colour & 0x00FFFFFFu) | static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24;
}

}  // namespace ui
