/*
 * Loads the brush face and paints the round pieces in layers, from rim to disc to rings to glyph.
 */
#include "games/board/board_disc_draw.h"

#include "app/text_audit.h"
#include "app/text_cache.h"
#include "data/paths.h"
#include "games/board/board_screen_kit.h"
#include "minigame/minigame_draw.h"

namespace ui {

// Defined here because the header only declares TextCache, and destroying the unique_ptr needs the
// complete type.
BoardFace::BoardFace() = default;
BoardFace::~BoardFace() = default;

bool BoardFace::load(SDL_Renderer* renderer, const std::string& dataDir) {
    // The cache is made once and stays with the renderer of the first call.
    if (!cache_) cache_ = std::make_unique<TextCache>(renderer);
    loaded_ = cache_->loadFont(core::joinPath(dataDir, "fonts/Board.ttf"), 24);
    return loaded_;
}

void drawDiscFace(SDL_Renderer* r, int cx, int cy, int radius, std::uint32_t ink) {
    fillDisc(r, cx, cy, radius + 2, disc::faceRim);
    fillDisc(r, cx, cy, radius, disc::face);
    strokeRing(r, cx, cy, radius, ink);
    strokeRing(r, cx, cy, radius - 4, ink);
}

void drawDiscPiece(SDL_Renderer* r, TextCache& glyphs, int cx, int cy, int cell, bool faceDown, bool red,
                   const std::string& glyph) {
    // A cell of 50 gives a radius of 20, or 22 with the rim, which leaves a gap between
    // neighbours.
    const int radius = (2 * cell) / 5;
    if (faceDown) {
        fillDisc(r, cx, cy, radius + 2, disc::backRim);
        fillDisc(r, cx, cy, radius, disc::back);
        strokeRing(r, cx, cy, radius, disc::backRim);
        // Leaves before colour or glyph is used, so a hidden piece shows nothing of either.
        return;
    }
    const std::uint32_t ink = red ? disc::redInk : disc::blackInk;
    drawDiscFace(r, cx, cy, radius, ink);
    const TextRoleScope face(TextRole::Artwork);
    drawTextCenteredAt(glyphs, glyph, cx, cy, ink, radius + 2);
}

}  // namespace ui
