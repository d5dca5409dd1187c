// The tractor screen's geometry and texts: the layout of a canvas, the hand
// and button rectangles the drawing and the taps share, the result panel,
// the declaration buttons, the selection check and the seat and status
// lines. Nothing here changes the screen.
#include <algorithm>

#include "app/text_cache.h"
#include "games/cards/card_table.h"
#include "games/cards/tractor/tractor_engine.h"
#include "games/cards/tractor/tractor_screen.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
// This file's helpers; named because sources compile in unity batches.
namespace tractor_layout {

// Spaced middle dot for seat labels and selection texts; declareOptionLabel writes its own dot
// without spaces, so changing this one leaves the declaration buttons as they are.
const char* const kMidDot = " \u00b7 ";
std::string num(int v) { return std::to_string(v); }
// The status line's gap to what it moves beside, and the least width it
// takes there.
constexpr int kStatusGap = 12, kStatusLeastRoom = 160;

}  // namespace tractor_layout

using tractor::Cards;

// Index i of this order is what handCardRects places at rects[i], so a card drawn or looked up by
// position has to come from this list and not from round_.hands[0].
std::vector<int> TractorScreen::sortedPlayerHand() const { return tractor::sortedHand(round_, round_.hands[0]); }

// Works from the stored layout_, whose handRows was derived from the hand size, so layout_ must be
// current for the hand passed in. Landscape fills rows at full spacing and starts each at the same
// x; portrait centres each row by itself.
std::vector<SDL_Rect> TractorScreen::handCardRects(const std::vector<int>& hand) const {
    const TractorLayout& L = layout_;
    const int n = static_cast<int>(hand.size());
    std::vector<SDL_Rect> slots;
    if (n == 0) return slots;
    const int step0 = L.cardW + L.handColumnGap;
    const int Wt = L.tableW;
    // As many cards as fit at full spacing, but no more than the hand holds, so a short hand is
    // centred as one row. With a 1268 wide table, 70 wide cards and a gap of 4, 1198 / 74 + 1
    // gives 17, so 25 cards split into 17 and 8.
    const int perRow = L.landscape ? std::min(std::max((Wt - L.cardW) / step0 + 1, 1), n) : std::max(1, L.handPerRow);
    for (int i = 0; i < n; ++i) {
        const int row = i / perRow;
        const int col = i - row * perRow;
        // Cards past the last planned row get no rectangle, so the result can be shorter than the
        // hand; check an index against its size.
        if (row >= L.handRows) break;
        int step = step0;
        int x0 = (Wt - step0 * (perRow - 1) - L.cardW) / 2 + L.handX;
        if (!L.landscape) {
            const int cnt = std::min(n - row * perRow, perRow);
            // Cards overlap only when the row is too wide at normal spacing. Seven 28 wide cards
            // with gaps of 5 need 226; on a 200 wide table the step drops from 33 to 172 / 6 = 28.
            // The floor of 2 keeps a strip of each card showing.
            if (cnt > 1 && (cnt - 1) * L.handColumnGap + cnt * L.cardW > Wt) step = std::max((Wt - L.cardW) / (cnt - 1), 2);
            x0 = (Wt - (cnt - 1) * step - L.cardW) / 2 + L.handX;
        }
        // The height includes the lift above the card, while rows are only cardH plus the gap
        // apart. Rectangles of neighbouring rows therefore overlap by lift minus gap: 4 pixels in
        // landscape, 9 in portrait.
        slots.push_back({x0 + col * step, L.handTop + row * (L.handRowGap + L.cardH), L.cardW, L.lift + L.cardH});
    }
    return slots;
}

// Shares the table width equally among the buttons with gaps of 8 and centres the row. The count
// must be the size of actionButtons(), since rectangle i belongs to button i.
std::vector<SDL_Rect> TractorScreen::actionButtonRects(int count) const {
    std::vector<SDL_Rect> rects;
    const int Wt = layout_.tableW;
    // The inner max avoids a division by zero when there are no buttons. Five buttons on a 1268
    // wide table get (1268 - 32) / 5 = 247 each.
    const int w = std::max((Wt - 8 * (count - 1)) / std::max(count, 1), 40);
    for (int i = 0; i < count; ++i)
        rects.push_back({(Wt - count * (w + 8) + 8) / 2 + i * (w + 8) + layout_.handX, layout_.buttonTop, w, layout_.buttonH});
    return rects;
}

// Judges the selected cards as a lead or as a follow, depending on whether the trick is empty, and
// returns a line of text with the verdict. It looks at neither the turn nor the phase;
// actionButtons tests those first. Selected ids that are no longer in the hand are ignored.
TractorScreen::SelectionCheck TractorScreen::checkSelection() const {
    Cards sel;
    for (int id : round_.hands[0])
        if (selected_.count(id)) sel.push_back(id);
    // Nothing selected is not playable but is no error either, hence the empty text.
    if (sel.empty()) return {};
    if (round_.trick.empty()) {
        const tractor::PlayUnit unit = tractor::analyzePlay(round_, sel);
        if (unit.kind != tractor::None)
            return {true, playTypeName(unit.kind) + tractor_layout::kMidDot + lookupText("ui.tractor.label.playable")};
        // Reached only when the cards do not form one unit, so the remaining legal lead is a throw
        // of several units.
        const tractor::LeadInfo lead = tractor::analyzeLead(round_, 0, sel);
        if (lead.isThrow && lead.throwOk)
            return {true, trFormat("ui.tractor.tpl.throw_card_unit_playable", tractor_layout::num(static_cast<int>(sel.size())))};
        // A throw that another seat can beat is still accepted; the text only warns of the risk
        // and names the first blocker. The empty test protects front().
        if (lead.isThrow)
            return {true, lookupText("ui.tractor.tip.throw_risk") + lookupText("ui.cards.punct.colon") +
                              (lead.blockers.empty() ? std::string() : seatName(lead.blockers.front().seat)) +
                              lookupText("ui.tractor.tip.can_beat_fail_min")};
        return {false, lookupText(round_.decks == 1 ? "ui.tractor.rule.one_deck_play" : "ui.tractor.error.must_form_combo")};
    }
    // The trick is not empty here, so its first play is the lead that the selection has to answer.
    const tractor::FollowCheck c = tractor::checkFollow(round_, round_.hands[0], sel, round_.trick.front().unit);
    // A legal follow need not form a unit: such cards are labelled as padding instead of playable.
    if (c.ok)
        return {true, lookupText(tractor::analyzePlay(round_, sel).kind != tractor::None ? "ui.tractor.label.playable"
                                                                                          : "ui.tractor.action.pad")};
    // This general text remains for a reason that none of the comparisons below knows.
    const char* key = "ui.tractor.error.hand_cannot_follow";
    if (c.reason == "count") key = "ui.tractor.error.wrong_count";
    if (c.reason == "suit") key = "ui.tractor.error.must_follow_category";
    if (c.reason == "pair") key = "ui.tractor.error.pairs_must_follow";
    if (c.reason == "tractor") key = "ui.tractor.error.tractor_must_follow";
    if (c.reason == "throw") key = "ui.tractor.tip.throw_follow_groups";
    return {false, lookupText(key)};
}

// Reduces the engine's options for seat 0 to one per trump choice. The layout, the button
// rectangles and the status line all call this, so they agree on the number and order of the
// buttons.
std::vector<tractor::Declaration> TractorScreen::playerDeclareOptions() const {
    std::vector<tractor::Declaration> kept;
    for (const tractor::Declaration& d : tractor::declarationOptions(round_, 0)) {
        // Suit options match by suit; no-trump options match by their noTrump value alone,
        // whatever suit they carry.
        auto match = std::find_if(kept.begin(), kept.end(), [&](const tractor::Declaration& k) {
            return k.noTrump == d.noTrump && (d.noTrump != 0 || k.suit == d.suit);
        });
        // The strongest option of a group wins and takes the place of the weaker one; on equal
        // strength the first one found stays.
        if (match == kept.end())
            kept.push_back(d);
        else if (d.strength > match->strength)
            *match = d;
    }
    // Sort position: suits 2, 1, 3, 0 in that order, an unknown suit after them, and no-trump
    // last.
    auto key = [](const tractor::Declaration& d) {
        if (d.noTrump) return 100;
        const int order[] = {2, 1, 3, 0};
        for (int i = 0; i < 4; ++i)
            if (order[i] == d.suit) return i;
        return 4;
    };
    std::stable_sort(kept.begin(), kept.end(),
                     [&](const tractor::Declaration& a, const tractor::Declaration& b) { return key(a) < key(b); });
    return kept;
}


// Any value other than 1 or 2 gives the whole panel. On a 1280 by 720 canvas that is 760 by 500 at
// (260, 110).
SDL_Rect TractorScreen::resultRect(int which) const {
    const int W = layout_.width;
    const int H = layout_.height;
    const int PW = layout_.landscape ? std::min(cards::roundHalfAway(W * 0.66), 760) : cards::roundHalfAway(W * 0.92);
    const int PH = layout_.landscape ? std::min(500, H - 24) : std::min(520, H - 24);
    const SDL_Rect p{(W - PW) / 2, (H - PH) / 2, PW, PH};
    // Both buttons are (p.w - 48) / 2 wide, which leaves 16 at each side and 16 between them: in a
    // 760 wide panel 356 each. 62 above the panel's bottom with a height of 46 leaves 16 below.
    if (which == 1) return {p.x + 16, p.y + p.h - 62, (p.w - 48) / 2, 46};
    if (which == 2) return {p.x + (p.w - 48) / 2 + 32, p.y + p.h - 62, (p.w - 48) / 2, 46};
    return p;
}


// Builds a new layout without touching layout_. From top to bottom it stacks the top bar, info
// bar, table, hand block and buttons. Card height is settled first, because the button height and
// the table's remaining height follow from it. A square canvas counts as portrait.
TractorLayout TractorScreen::layout(int W, int H) const {
    TractorLayout L;
    L.width = W;
    L.height = H;
    L.landscape = W > H;
    const bool land = L.landscape;
    L.topBarHeight = land ? 30 : 52;
    L.infoBarHeight = land ? 28 : 46;
    L.lift = land ? 8 : 14;
    L.handRowGap = land ? 4 : 5;
    L.handColumnGap = land ? 4 : 5;
    L.handPerRow = land ? 0 : 7;
    L.handX = 6;
    const int pad = land ? 5 : 8;
    // The row and column gaps are equal in each orientation, so this one value also serves for the
    // column width below. If they ever differ, colW needs the column gap.
    const int gap = L.handRowGap;
    const int tableW = std::max(W - 12, 200);
    const int n = static_cast<int>(round_.hands[0].size());
    // Landscape plans 17 cards a row and portrait 7, rounded up: 25 cards take 2 rows or 4. An
    // empty hand still reserves rows, with one more in portrait while burying.
    if (n > 0)
        L.handRows = land ? (n > 17 ? 2 : 1) : std::clamp((n + 6) / 7, 1, 5);
    else
        L.handRows = land ? 2 : (round_.phase == tractor::Burying ? 5 : 4);
    const int cols = land ? 17 : 7;
    const int colW = std::max((tableW - (cols - 1) * gap) / cols, 10);
    // The heights that do not scale with the cards, as a negative sum; the info bar is accounted
    // for separately.
    const int base = -2 * pad - (L.handRows - 1) * gap - L.lift - L.topBarHeight;
    if (land) {
        // Solves the stack for the card height: the hand rows, 0.8 of a card for the buttons and 2
        // cards plus 74 pixels for the table. With 25 cards at 1280 by 720 this gives 566 / 4.8,
        // about 118, but the width limit of 70 * 1.35 lowers it to 95.
        const int v = cards::roundHalfAway((H - 74 + base - L.infoBarHeight) / (L.handRows + 2.8));
        L.cardH = std::max(std::min(v, cards::roundHalfAway(colW * 1.35)), 30);
    } else {
        // Portrait reserves a fixed height for the info bar and table together, 60 pixels more
        // while drawing, when the declaration panel takes part of the table.
        const int reserve = round_.phase == tractor::Drawing ? 300 : 240;
        const int v = cards::roundHalfAway((H + base - reserve) / (L.handRows + 0.8));
        L.cardH = std::max(std::min(v, colW), 38);
    }
    // The lift is counted once, since only the first row has free room above it; later rows rise
    // into the row before.
    const int handBlock = L.handRows * L.cardH + (L.handRows - 1) * gap + L.lift;
    L.buttonH = std::max(cards::roundHalfAway(L.cardH * 0.8), 36);
    // The table takes whatever is left. For 25 cards at 1280 by 720: 720 - 10 - 30 - 28 - 76 - 202
    // = 374.
    const int tableH = std::max(H - 2 * pad - L.topBarHeight - L.infoBarHeight - L.buttonH - handBlock, 60);
    L.compact = true;
    L.dropPanel();
    L.tableX = 6;
    L.tableY = L.topBarHeight + L.infoBarHeight;
    L.tableW = tableW;
    L.tableH = tableH;
    L.cardW = std::max(cards::roundHalfAway(L.cardH / 1.35), 20);
    // Stays 0 outside the drawing phase, and the play area then starts at the table's top.
    int panelH = 0;
    if (round_.phase == tractor::Drawing) {
        const int size = land ? 20 : 24;
        const int limit = std::max(tableW - 4, 80);
        // Counting from one row keeps the panel's height reserved even when the player has nothing
        // to declare.
        int rowsB = 1;
        int run = 0;
        for (const tractor::Declaration& d : playerDeclareOptions()) {
            // The label size and the gap of 4 are the ones declareButtonRects uses; change them in
            // both places.
            const int w = estimateLabelWidth(declareOptionLabel(d), size);
            if (run > 0 && run + 4 + w > limit) {
                ++rowsB;
                run = w;
            } else {
                run += w + (run > 0 ? 4 : 0);
            }
        }
        // Each row is a button of 30 or 38 plus a gap of 4. The 12 adds up to 8 above the first
        // row and 8 below the last, as no gap follows the last row.
        panelH = (land ? 34 : 42) * rowsB + 12;
        if (land) panelH = std::max(panelH, 46);
        L.declarePanelRect = {6, L.tableY + 2, tableW, panelH};
    }
    L.playRect = {6, L.tableY + panelH, tableW, std::max(tableH - panelH - 2, 40)};
    const SDL_Rect& P = L.playRect;
    // Largest height a played card may take within its seat's area. Seat 2 sits at the top, 3 on
    // the left, 1 on the right and the player at the bottom; areas at the end take the rounding
    // remainders.
    int cap = 0;
    if (land) {
        const int half = P.h / 2;
        const int third = tableW / 3;
        L.seatRects[2] = {P.x, P.y, P.w, half};
        L.seatRects[3] = {P.x, P.y + half, third, P.h - half};
        L.seatRects[0] = {P.x + third, P.y + half, third, P.h - half};
        L.seatRects[1] = {P.x + 2 * third, P.y + half, third, P.h - half};
        cap = half - 8;
    } else {
        const int t = P.h / 3;
        const int halfW = tableW / 2;
        L.seatRects[2] = {P.x, P.y, P.w, t};
        L.seatRects[3] = {P.x, P.y + t, halfW, t};
        L.seatRects[1] = {P.x + halfW, P.y + t, tableW - halfW, t};
        L.seatRects[0] = {P.x, P.y + 2 * t, P.w, P.h - 2 * t};
        cap = cards::roundHalfAway((t - 20) * 0.86);
    }
    // Played cards shrink with the seat areas but do not outgrow the hand cards, whose height is
    // at least 30.
    L.tableCardHeight = std::max(std::min(cap, L.cardH), 18);
    L.tableCardWidth = std::max(cards::roundHalfAway(L.tableCardHeight / 1.35), 13);
    L.labelSize = std::max(land ? 12 : 13, cards::roundHalfAway(L.tableCardHeight * 0.24));
    // In the 1280 by 720 example the hand starts at 58 + 374 + 5 = 437 and the buttons at 437 +
    // 202 + 5 = 644, so with a height of 76 they end exactly at 720.
    L.handTop = L.tableY + tableH + pad;
    L.buttonTop = L.handTop + handBlock + pad;
    return L;
}

// Rebuilt from the current state on each call, so the set and the positions change with the phase;
// a button is identified by its id. The result panel has its own buttons, hence the empty list
// while it shows.
std::vector<TractorActionButton> TractorScreen::actionButtons() const {
    std::vector<TractorActionButton> out;
    if (resultShown_) return out;
    const int phase = round_.phase;
    if (phase == tractor::Drawing) out.push_back({lookupText("ui.tractor.action.no_declare"), 1, false});
    // Burying is enabled only with exactly kittySize cards selected.
    if (phase == tractor::Burying)
        out.push_back({lookupText("ui.tractor.action.confirm_bottom"), 2,
                       static_cast<int>(selected_.size()) != round_.kittySize});
    if (phase == tractor::Playing) {
        // The turn is tested first, so the selection is not analysed while another seat plays.
        out.push_back({lookupText("ui.common.action.play"), 3, round_.turn != 0 || !checkSelection().ok});
        out.push_back({lookupText("ui.common.action.hint"), 4, round_.turn != 0});
    }
    // The switch exists only with two decks or more, and its label carries the current on or off
    // state.
    if (deckCount_ >= 2)
        out.push_back({lookupText("ui.tractor.label.fixed_trump2") +
                           lookupText(fixedTrumpTwo_ ? cards::keys::kOn : cards::keys::kOff),
                       5, false});
    out.push_back({lookupText("ui.common.action.rules"), 6, false});
    out.push_back({lookupText("ui.common.action.exit"), 7, false});
    return out;
}

// Rectangle i belongs to options[i]. It reads layout_, so the layout must have been stored during
// the drawing phase; in other phases declarePanelRect is all zero.
std::vector<SDL_Rect> TractorScreen::declareButtonRects(const std::vector<tractor::Declaration>& options) const {
    std::vector<SDL_Rect> rects;
    const bool land = layout_.landscape;
    const int size = land ? 20 : 24;
    const SDL_Rect t = layout_.tableRect();
    const int maxW = std::max(t.w - 16, 80);
    int x = t.x + 8;
    int y = layout_.declarePanelRect.y + 8;
    const int h = land ? 30 : 38;
    for (const tractor::Declaration& d : options) {
        const int w = estimateLabelWidth(declareOptionLabel(d), size);
        // The first button of a row is never wrapped, so a label wider than the table still gets a
        // place and no row stays empty.
        if (x > t.x + 8 && x + w > t.x + 8 + maxW) {
            x = t.x + 8;
            y += h + 4;
        }
        rects.push_back({x, y, w, h});
        x += w + 4;
    }
    return rects;
}

// Estimates instead of measuring, so the layout needs no TextCache. It starts with 12 for padding,
// then adds the full size for a wide character and 0.62 of it for others: "♣2" at size 20 gives 12
// + 12 + 12 = 36.
int TractorScreen::estimateLabelWidth(const std::string& text, int size) {
    int width = 12;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Sequence length from the UTF-8 lead byte. A stray continuation byte counts as one narrow
        // character, so the loop always advances.
        const std::size_t len = lead < 0x80 ? 1 : (lead >= 0xF0 ? 4 : (lead >= 0xE0 ? 3 : (lead >= 0xC0 ? 2 : 1)));
        // Full width: CJK ideographs, kana and CJK marks (U+3000..U+3FFF,
        // lead byte 0xE3), full-width forms.
        const bool wide = len >= 3 && ((lead >= 0xE3 && lead <= 0xE9) ||
                                       (lead == 0xEF && i + 1 < text.size() &&
                                        static_cast<unsigned char>(text[i + 1]) >= 0xBC));
        width += wide ? size : cards::roundHalfAway(size * 0.62);
        // The min stops a sequence cut off at the end from running past the string.
        i += std::min(len, text.size() - i);
    }
    return width;
}


// Codes are compared exactly; an unknown one gets the general refusal.
std::string TractorScreen::declareErrorText(const std::string& reason) {
    if (reason == "weak") return lookupText("ui.tractor.error.not_strong_enough");
    if (reason == "sameSuit") return lookupText("ui.tractor.error.same_suit_partner_only");
    if (reason == "team") return lookupText("ui.tractor.error.cannot_counter_partner");
    if (reason == "pattern") return lookupText("ui.tractor.error.hand_cannot_declare");
    if (reason == "cards") return lookupText("ui.tractor.error.no_such_cards");
    if (reason == "phase") return lookupText("ui.tractor.error.cannot_declare_now");
    return lookupText("ui.tractor.error.cannot_declare");
}


// --------------------------------------------------------------- texts ----

std::string TractorScreen::titleText() const {
    return gameName(deckCount_ == 1 ? "shengji" : "tractor");
}

// Accepts any number: a seat outside 0 to 3, such as the -1 of an unset seat field, reads as
// undecided.
std::string TractorScreen::seatName(int seat) const {
    static const char* const kSeatKeys[] = {"seat.0", "seat.1", "seat.2", "seat.3"};
    if (seat < 0 || seat > 3) return lookupText("ui.tractor.status.undecided");
    return lookupText(kSeatKeys[seat]);
}

// While cards are drawn the label tells the seat's declaration state, and afterwards only who the
// dealer is. The standing declaration is tested before the refusal, so a seat holding it shows its
// trump in any case.
std::string TractorScreen::seatLabel(int seat) const {
    const std::string name = seatName(seat);
    if (round_.phase != tractor::Drawing)
        return seat == round_.dealer ? name + tractor_layout::kMidDot + lookupText("ui.tractor.label.dealer_short") : name;
    if (round_.hasDeclaration && round_.declaration.seat == seat)
        return name + tractor_layout::kMidDot + declarationKindText(round_.declaration) + " " + declarationTrumpText(round_.declaration);
    if (seat >= 0 && seat < 4 && round_.declinedDeclare[static_cast<std::size_t>(seat)])
        return name + tractor_layout::kMidDot + lookupText("ui.tractor.action.no_declare");
    return name + tractor_layout::kMidDot + lookupText("ui.tractor.status.undeclared");
}

// The status line sits in the table's top-left corner; while cards are
// drawn and declaration buttons show there, it moves beside their row, or
// under the panel when a row leaves it too little room. A message band
// across the top of the play area takes the line's row while it shows: the
// line keeps to the room left of the band, or goes under it when that room
// is too narrow to read in.
SDL_Rect TractorScreen::tableStatusRect() const {
    const SDL_Rect place = statusRectBesideControls();
    const SDL_Rect& band = band_.rect;
    if (band.w <= 0 || !SDL_HasIntersection(&place, &band)) return place;
    // Room between the line's left edge and the band, less the gap. From x 18, a band at 400
    // leaves 370 and the line is narrowed; a band at 180 leaves 150, under the minimum of 160, so
    // the line goes below it.
    const int left = band.x - tractor_layout::kStatusGap - place.x;
    if (left >= tractor_layout::kStatusLeastRoom) return SDL_Rect{place.x, place.y, left, place.h};
    return SDL_Rect{place.x, band.y + band.h + 2, place.w, place.h};
}

// Leaves the band aside; tableStatusRect adjusts the result for it. Without options the line keeps
// its corner although the panel's height is still reserved.
SDL_Rect TractorScreen::statusRectBesideControls() const {
    const SDL_Rect area = layout_.statusArea();
    if (round_.phase != tractor::Drawing) return area;
    const std::vector<tractor::Declaration> options = playerDeclareOptions();
    if (options.empty()) return area;
    const std::vector<SDL_Rect> rects = declareButtonRects(options);
    int right = area.x;
    bool oneRow = true;
    for (const SDL_Rect& b : rects) {
        right = std::max(right, b.x + b.w);
        oneRow = oneRow && b.y == rects.front().y;
    }
    const int left = right + tractor_layout::kStatusGap;
    const int end = area.x + area.w;
    // Only a single row of buttons leaves space beside it. With the last button ending at 300 on a
    // 1268 wide table, the line runs from 312 to 1262.
    if (oneRow && end - left >= tractor_layout::kStatusLeastRoom) return SDL_Rect{left, area.y, end - left, area.h};
    return SDL_Rect{area.x, layout_.playRect.y + 2, area.w, area.h};
}

std::string TractorScreen::tableStatusText() const {
    switch (round_.phase) {
        case tractor::Drawing:
            // The prompt flag alone is not enough: without an option left to choose, the line
            // falls through to the computer's pending declaration or to plain drawing.
            if (declarePrompt_ && !playerDeclareOptions().empty()) return lookupText("ui.tractor.tip.choose_declare");
            if (aiDeclarePending_) return seatName(aiDeclareSeat_) + lookupText("ui.tractor.status.declaring");
            return lookupText("ui.tractor.status.drawing");
        case tractor::Burying:
            return replaceAll(lookupText("ui.tractor.tip.select_bottom_count"), "{p0}", tractor_layout::num(round_.kittySize));
        case tractor::Over:
            return lookupText(cards::keys::kRoundOver);
        default:
            if (round_.turn == 0) return lookupText("ui.tractor.status.your_turn");
            return seatName(round_.turn) + lookupText(cards::keys::kSeatPlaying);
    }
}

// The kitty is tested first, so a trump taken from it is not worded as a declaration or a counter.
std::string TractorScreen::declarationKindText(const tractor::Declaration& d) const {
    if (d.fromKitty) return lookupText("ui.tractor.status.bottom_declare");
    return lookupText(d.overrides ? "ui.tractor.action.counter_trump" : "ui.tractor.action.declare_trump");
}

// The rank comes from the deal's levelRank, not from the declaration. An unknown suit leaves out
// the symbol and keeps the rank.
std::string TractorScreen::declarationTrumpText(const tractor::Declaration& d) const {
    if (d.noTrump == 1) return lookupText("ui.tractor.label.no_trump");
    const cards::SuitInfo* s = cards::suitInfo(d.suit);
    return (s ? s->symbol : std::string()) + tractor::rankName(round_.levelRank) +
           (d.isPair ? lookupText(cards::keys::kPair) : std::string());
}

// The verb depends on who holds the standing declaration: nobody gives declare, seats 0 and 2, the
// player's team, give firm, and the opponents give counter. The label's width, and with it the
// panel's rows, can therefore change when another seat declares.
std::string TractorScreen::declareOptionLabel(const tractor::Declaration& d) const {
    const char* verb = "ui.tractor.action.declare";
    if (round_.hasDeclaration) {
        const int s = round_.declaration.seat;
        verb = (s == 0 || s == 2) ? "ui.tractor.action.firm" : "ui.tractor.action.counter";
    }
    if (d.noTrump == 1) return lookupText("ui.tractor.label.no_trump") + "·" + lookupText(verb);
    const cards::SuitInfo* s = cards::suitInfo(d.suit);
    return (s ? s->symbol : std::string()) + tractor::rankName(round_.levelRank) +
           (d.isPair ? lookupText(cards::keys::kPair) : std::string()) + "·" + lookupText(verb);
}

std::string TractorScreen::declarationMessage(const tractor::Declaration& d) const {
    if (d.fromKitty) return declarationKindText(d) + lookupText("ui.cards.punct.colon") + declarationTrumpText(d);
    // A template, not a join: English needs a gap between the seat and its
    // verb, and "You" takes no "declares".
    return fillPlaceholders(lookupText("ui.tractor.tpl.seat_declaration"), seatName(d.seat), declarationKindText(d),
                            declarationTrumpText(d), "");
}

// Kinds without a name give an empty string; checkSelection rules out None before it calls this.
std::string TractorScreen::playTypeName(int kind) {
    switch (kind) {
        case tractor::Single: return lookupText("poker.tractor.type.single");
        case tractor::Pair: return lookupText("poker.tractor.type.pair");
        case tractor::Tractor: return lookupText("poker.tractor.type.tractor");
        case tractor::Throw: return lookupText("poker.tractor.type.throw");
        default: return "";
    }
}


}  // namespace ui
