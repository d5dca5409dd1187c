/*
 * Turns a card id into an ink, fades that ink by alpha and draws the card's glyph in it over an
 * opaque body. Nothing is kept between calls.
 */
#include "games/cards/genpai/gen_card_draw.h"

#include "games/cards/card_draw.h"
#include "games/cards/card_table.h"
#include "games/cards/genhua/genhua_game.h"

namespace ui {
namespace {

constexpr std::uint32_t kGenRedInk = 0xff1f30a8;
constexpr std::uint32_t kGenBlackInk = 0xff1e2020;
constexpr std::uint32_t kGenBrownInk = 0xff335c7a;

std::uint32_t genBaseInk(int id) {
    if (id < 0) return kGenBrownInk;
    const cards::CardTable& table = cards::cardTable();
    int n = id;
    // Folds a second-deck id onto its first-deck twin: with 54 cards in the table, 60 becomes 6.
    // The test keeps a zero count from reaching the division.
    if (table.cardCount > 0) n = ((id % table.cardCount) + table.cardCount) % table.cardCount;
    if (n == table.jokerBigId) return kGenRedInk;
    if (n == table.jokerSmallId) return kGenBlackInk;
    if (n >= table.suitsPerDeck * table.ranksPerSuit) return kGenBrownInk;
    const int suit = cards::suitOf(n);
    return suit == 0 || suit == 1 ? kGenRedInk : kGenBlackInk;
}

}  // namespace

std::uint32_t genCardInk(int id, int alpha) {
    const std::uint32_t ink = genBaseInk(id);
    if (alpha >= 255) return ink;
    const std::uint32_t a = static_cast<std::uint32_t>(alpha < 0 ? 0 : alpha);
    // Scales one colour channel in place, rounding down: red 0xa8 at alpha 128 gives 168 * 128 /
    // 255 = 84.
    const auto scale = [&](int shift) { return (((ink >> shift) & 0xffu) * a / 255u) << shift; };
    return (a << 24) | scale(16) | scale(8) | scale(0);
}

void drawGenCard(SDL_Renderer* r, TextCache& text, int id, int x, int y, int w, int h, int alpha) {
    cards::drawCardBase(r, x, y, w, h);
    cards::drawFittedGlyph(r, text, genhua::cardGlyph(id), genCardInk(id, alpha), x, y, w, h, false, 0);
}

}  // namespace ui
