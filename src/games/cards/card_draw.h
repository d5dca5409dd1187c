#pragma once
// Card drawing shared by every card screen. A face is the card's Unicode
// playing-card character drawn with the UI font and scaled so that its ink
// fills the card; a face-down card shows img/card_back.png (or the card-back
// character when the picture is missing). Logical units, packed 0xAABBGGRR
// colours. UI thread only.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "games/cards/card_table.h"

namespace ui {
class TextCache;
}

namespace cards {

inline constexpr std::uint32_t kCardBody = 0xffcbe8f5;
inline constexpr std::uint32_t kCardBodyUpper = 0xfff4fdff;
inline constexpr std::uint32_t kCardBorder = 0xff5584a9;
inline constexpr std::uint32_t kCardSelected = 0xff4fd5ff;
inline constexpr std::uint32_t kCardBackInk = 0xff335c7a;
inline constexpr std::uint32_t kCardRed = 0xff1f30a8;
inline constexpr std::uint32_t kCardBlack = 0xff1e2020;

// A blank card body: nothing for w or h of 0 or less.
void drawCardBase(SDL_Renderer* r, int x, int y, int w, int h);
// A short text fitted by its ink into the rectangle; nothing when the text is
// empty or w or h is below 8.
void drawFittedGlyph(SDL_Renderer* r, ui::TextCache& text, const std::string& s, std::uint32_t colour, int x, int y,
                     int w, int h, bool outline, std::uint32_t outlineColour);
// A text at a given size centred in the rectangle, clipped inside an inset
// of `clipInset` when that is at least 1.
void drawCenteredLabel(SDL_Renderer* r, ui::TextCache& text, const std::string& s, std::uint32_t colour, int x,
                       int y, int w, int h, int size, int dy, bool outline, std::uint32_t outlineColour,
                       int clipInset);
// A face-up card: body, then the character, outlined in gold when selected,
// plus a gold frame when both flags are set.
void drawCardFace(SDL_Renderer* r, ui::TextCache& text, const std::string& glyph, std::uint32_t colour, int x, int y,
                  int w, int h, bool selected, bool frame);
// The card-back texture for this renderer, or null. A missing picture is
// reported once per renderer and not looked for again on that renderer.
SDL_Texture* cardBackTexture(SDL_Renderer* r);
void drawCardBack(SDL_Renderer* r, ui::TextCache& text, int x, int y, int w, int h);
// A face-up card of the trick games (no joker faces), faded by alpha.
void drawTextCard(SDL_Renderer* r, ui::TextCache& text, CardId id, int x, int y, int w, int h, int alpha);
// The glyph colour of a card in a 54-card game: red for suits 0 and 1 and the
// big joker, black for suits 2 and 3 and the small joker.
std::uint32_t cardInk(CardId id);

struct ScoreTableLayout {
    ui::TextCache* text = nullptr;
    int left = 0;
    int pitch = 0;        // column pitch
    int numberWidth = 0;  // the number ends at the cell's x plus this
    std::vector<int> rowY;
};
// A label and its number in a cell; the label shrinks to leave the number room.
void drawScoreRow(const ScoreTableLayout& layout, int column, int row, const std::string& label, int value);
// The rules and restart buttons of the solitaire screens.
void drawSolitaireTopBar(SDL_Renderer* r, ui::TextCache& text);

}  // namespace cards
