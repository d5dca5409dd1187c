/*
 * Words the seats, places and round ends of the four-seat table and draws that table at fixed
 * coordinates. The text methods build on each other: seatStatusLine joins seatLabel, the card
 * count and placeLabel, and drawTable prints the result beside each computer seat. For those seats
 * drawTable then places a row of card backs and, under it, the last play or a pass marker. Seat
 * 0's pile, the tip line and the hand come from inherited methods.
 */
#include "games/cards/guailuzi/zhongguailuzi_screen.h"

#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_screens.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace zhongguailuzi_view {

std::string number(int v) { return std::to_string(v); }

int seatOr(const std::vector<int>& seats, size_t i) { return i < seats.size() ? seats[i] : -1; }

}  // namespace zhongguailuzi_view

ZhongGuaiLuZiScreen::ZhongGuaiLuZiScreen(const MiniGameContext& context)
    : GuailuziScreenOf(context, Names{"zgl", "OV_ZGL_", "ui.zhongguailuzi.error", "zhongGuaiLuZi", 4,
                                      {"ui.zhongguailuzi.rule.setup", "ui.zhongguailuzi.rule.round_end",
                                       "ui.zhongguailuzi.rule.ranking_tribute"}}) {}

std::string ZhongGuaiLuZiScreen::seatLabel(int seat) const {
    if (seat == 0) return lookupText("seat.0");
    if (seat == 1) return lookupText("seat.1");
    if (seat == 2) return lookupText("ui.bigtwo.label.opponent");
    return lookupText("seat.3");
}

std::string ZhongGuaiLuZiScreen::placeLabel(int place) const {
    static constexpr const char* kKeys[4] = {"ui.fivetenk.label.first", "ui.fivetenk.label.second",
                                             "ui.daguailuzi.label.third", "ui.fivetenk.label.last"};
    // Any place outside 1..4 gives an empty string, which seatStatusLine takes as the sign to
    // leave the place out.
    return place >= 1 && place <= 4 ? lookupText(kKeys[place - 1]) : std::string();
}

std::string ZhongGuaiLuZiScreen::seatStatusLine(int seat) const {
    const auto& s = seatAt(seat);
    std::string line = seatLabel(seat);
    // A full computer hand shows no count, only its name.
    if (seat == 0 || s.hand.size() <= 10)
        line += " · " + replaceAll(lookupText("ui.doudizhu.label.remaining"), "{p0}",
                                   zhongguailuzi_view::number(static_cast<int>(s.hand.size())));
    // A computer seat holding 11 cards shows its label alone, and from 10 down the count joins it;
    // seat 0 shows its count at any size.
    if (const std::string place = placeLabel(s.place); !place.empty()) line += " · " + place;
    return line;
}

std::string ZhongGuaiLuZiScreen::teamFinishText(int seat, const daguailuzi::PlayResult& r) const {
    // The text belongs only to a play that took its seat out in second place and had the other
    // seats ranked automatically; everything else gives an empty string.
    if (!r.wentOut || !r.autoRanked || seat < 0 || seat >= 4 || seatAt(seat).place != 2) return {};
    std::string text = replaceAll(lookupText("ui.zhongguailuzi.log.team_discard_end"), "{p0}",
                                  seatLabel(zhongguailuzi_view::seatOr(r.autoRankedSeats, 0)));
    return replaceAll(text, "{p1}", seatLabel(zhongguailuzi_view::seatOr(r.autoRankedSeats, 1)));
}

std::string ZhongGuaiLuZiScreen::roundOverRankLine() const {
    const GuailuziRoundView r = lastRound();
    if (!r.autoRanked) return {};
    // The pair wording needs two seats to name, so a shorter list gets the general line. This
    // check also guards the two index reads below.
    if (r.autoRankedSeats.size() < 2) return lookupText("ui.zhongguailuzi.log.rest_discard");
    std::string text = replaceAll(lookupText("ui.zhongguailuzi.log.team_discard_pair"), "{p0}", seatLabel(r.autoRankedSeats[0]));
    return replaceAll(text, "{p1}", seatLabel(r.autoRankedSeats[1]));
}

void ZhongGuaiLuZiScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    using cards::Anchor;
    // The area spans x 12 to 867, which puts its middle at 439. The side labels stand 20 inside
    // its edges, at 32 and 847.
    cards::drawFramedArea(r, 12, 12, 855, 696, cards::palette::kTableFill, cards::palette::kTableInner);
    cards::drawAnchoredText(r, text, seatStatusLine(2), 439, 18, cards::palette::kGold, 20, Anchor::Centre);
    cards::drawAnchoredText(r, text, seatStatusLine(3), 32, 138, cards::palette::kGold, 20, Anchor::Left);
    cards::drawAnchoredText(r, text, seatStatusLine(1), 847, 138, cards::palette::kGold, 20, Anchor::Right);
    // Backs are 30 high, so the top row ends at 76 and its pile starts at 84; at the sides they
    // end at 202 and the piles start at 212. A taller back needs the piles moved too.
    drawBackStack(r, text, 2, 439, 46, Anchor::Centre);
    drawBackStack(r, text, 3, 32, 172, Anchor::Left);
    drawBackStack(r, text, 1, 847, 172, Anchor::Right);
    drawSeatPile(r, text, 2, 439, 84, Anchor::Centre);
    // Side piles are inset 56 from the edges of the area, 68 on the left and 811 on the right, so
    // the two sides mirror each other.
    drawSeatPile(r, text, 3, 68, 212, Anchor::Left);
    drawSeatPile(r, text, 1, 811, 212, Anchor::Right);
    drawOwnPile(r, text);
    drawTipLine(r, text);
    drawHand(r, text);
}

void ZhongGuaiLuZiScreen::drawBackStack(SDL_Renderer* r, TextCache& text, int seat, int x, int top,
                                        cards::Anchor anchor) {
    // The anchor decides which way the row grows from x, so the same call serves the left, top and
    // right seats.
    for (int left : zhongguailuziBackLefts(x, static_cast<int>(seatAt(seat).hand.size()), anchor))
        cards::drawCardBack(r, text, left, top, 22, 30);
}

void ZhongGuaiLuZiScreen::drawSeatPile(SDL_Renderer* r, TextCache& text, int seat, int x, int top,
                                       cards::Anchor anchor) {
    // A pass replaces the pile: the marker is drawn in its place and any cards still recorded for
    // the seat are not shown.
    if (passed_[static_cast<size_t>(seat)]) {
        cards::drawAnchoredText(r, text, lookupText("ui.common.action.pass"), x, top + 27, cards::palette::kMuted, 20,
                                anchor);
        return;
    }
    const auto& cards = piles_[static_cast<size_t>(seat)];
    // Positions are read by card index, so this list must be at least as long as the pile. Where
    // cards overlap, the later one lies on top.
    const auto lefts = zhongguailuziPileLefts(x, static_cast<int>(cards.size()), anchor);
    for (size_t i = 0; i < cards.size(); ++i) drawFace(r, text, cards[i], lefts[i], top, false);
}

std::unique_ptr<MiniGameScreen> makeZhongGuaiLuZiScreen(const MiniGameContext& context) {
    return std::make_unique<ZhongGuaiLuZiScreen>(context);
}

}  // namespace ui
