#pragma once
// The round wooden pieces, the light wood board and the brush face of the
// Chinese-chess tables (xiangqi, jieqi, dark chess): one look, so one
// palette, one face and one way to paint a piece.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace ui {

class TextCache;

namespace disc {
inline constexpr std::uint32_t frame = 0xff305278;      // the board's outer frame
inline constexpr std::uint32_t wood = 0xff4e7ca8;       // the playing surface
inline constexpr std::uint32_t line = 0xff182c46;       // grid lines and river words
inline constexpr std::uint32_t backRim = 0xff14273c;    // a face-down piece
inline constexpr std::uint32_t back = 0xff335c8a;
inline constexpr std::uint32_t faceRim = 0xff18283c;    // a face-up piece
inline constexpr std::uint32_t face = 0xffcce6f2;
inline constexpr std::uint32_t redInk = 0xff262ab0;
inline constexpr std::uint32_t blackInk = 0xff1e2226;
inline constexpr std::uint32_t targetDot = 0xb41e2d46;  // an empty square a selected piece may go to
inline constexpr std::uint32_t lastMove = 0xff5ac8f0;   // rings on the last move's two squares
inline constexpr std::uint32_t selection = 0xff4ad2ff;  // the ring of the selected piece
}  // namespace disc

// The brush face these tables draw pieces and river words with
// (fonts/Board.ttf), on a text cache of their own; while it is missing they
// draw with the shared cache, which is no error.
class BoardFace {
public:
    BoardFace();
    ~BoardFace();
    // Loads the face from the data folder for the renderer; false when missing.
    bool load(SDL_Renderer* renderer, const std::string& dataDir);
    bool loaded() const { return loaded_; }
    // The face's cache once loaded, else `fallback`.
    TextCache& cacheOr(TextCache& fallback) { return loaded_ ? *cache_ : fallback; }

private:
    std::unique_ptr<TextCache> cache_;
    bool loaded_ = false;
};

// A face-up piece of `radius` without its glyph: rim, face and two rings in
// the side's ink.
void drawDiscFace(SDL_Renderer* r, int cx, int cy, int radius, std::uint32_t ink);
// A piece of a board of `cell` units: face down, or face up with its glyph
// centred by its ink in `glyphs`.
void drawDiscPiece(SDL_Renderer* r, TextCache& glyphs, int cx, int cy, int cell, bool faceDown, bool red,
                   const std::string& glyph);

}  // namespace ui
