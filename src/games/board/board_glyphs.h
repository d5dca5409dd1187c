#pragma once
// Glyphs the Chinese chess variants share.
#include <string>
#include <utility>

namespace board {

// The face a piece wears on the board: the king, the general, the horse and
// the chariot in their traditional forms, every other glyph as it is.
inline std::string boardFace(const std::string& glyph) {
    static const std::pair<const char*, const char*> kTraditional[] = {
        {"帅", "帥"}, {"将", "將"}, {"马", "馬"}, {"车", "車"}};
    for (const auto& [plain, face] : kTraditional)
        if (glyph == plain) return face;
    return glyph;
}

}  // namespace board
