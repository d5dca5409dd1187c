// Drawing of the 510K screen: table, seats, played cards, hand, side panel or
// compact bar, the round-end and match-result panels and the rules page.
// Drawing changes no state.
#include <algorithm>

#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_table.h"
#include "games/cards/card_table_screen.h"
#include "games/cards/fivetenk/fivetenk_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
// Helpers of this file; a named namespace because the game libraries are
// compiled in unity batches.
namespace fivetenk_paint {

using cards::palette::kDim;
using cards::palette::kGold;
constexpr std::uint32_t kPanelFill = cards::palette::kResultPanel;
constexpr std::uint32_t kMessageBand = cards::palette::kBand;
constexpr const char* kSeparator = " \u00b7 ";

std::string number(int v) { return std::to_string(v); }

}  // namespace fivetenk_paint

// Places outside 1 to 3 give an empty string, which the callers read as "no place yet" and leave
// out of the row.
std::string FiveTenKScreen::placeLabel(int place) const {
    switch (place) {
        case 1: return trString("ui.fivetenk.label.first");
        case 2: return trString("ui.fivetenk.label.second");
        case 3: return trString("ui.fivetenk.label.last");
        default: return {};
    }
}

// The row for the result panels, with the place in brackets; the table corner uses
// opponentInfoText, which puts the same place after a separator. A change to the score wording has
// to be made in both.
std::string FiveTenKScreen::scoreRowText(int seat) const {
    const fivetenk::Seat& s = game_.seats[seat];
    std::string row = cards::seatName(seat) + fivetenk_paint::kSeparator + fivetenk_paint::number(s.score) + " " +
                      trString("ui.fivetenk.label.points_short");
    const std::string place = placeLabel(s.place);
    if (!place.empty()) row += tr("ui.common.punct.open_paren") + place + tr("ui.common.punct.close_paren");
    return row;
}

std::string FiveTenKScreen::opponentInfoText(int seat) const {
    const fivetenk::Seat& s = game_.seats[seat];
    std::string row = cards::seatName(seat) + fivetenk_paint::kSeparator + fivetenk_paint::number(s.score) + " " +
                      trString("ui.fivetenk.label.points_short");
    const std::string place = placeLabel(s.place);
    if (!place.empty()) row += fivetenk_paint::kSeparator + place;
    return row;
}

std::string FiveTenKScreen::statusText() const {
    // The phase is tested before the turn, because a finished match (2) or round (1) must not be
    // reported as somebody's turn. Only during play does the text depend on who acts and on
    // whether there is a combination to follow.
    if (phase_ == 2) return trString(won_ ? cards::keys::kWin : cards::keys::kLose);
    if (phase_ == 1) return replaceAll(trString("ui.fivetenk.status.round_end"), "{p0}", fivetenk_paint::number(game_.roundNumber));
    if (game_.turn != 0) {
        return replaceAll(trString(cards::keys::kWaitingFor), "{p0}", cards::seatName(game_.turn));
    }
    return trString(game_.current.type != fivetenk::None ? cards::keys::kYouFollow
                                                          : cards::keys::kYouLead);
}

void FiveTenKScreen::drawResultPanel(SDL_Renderer* r, TextCache& text, int width, int height) {
    // Any phase other than 2 draws the round-end panel, so this must be called only when a result
    // is due.
    if (phase_ == 2)
        drawMatchResult(r, text, width, height);
    else
        drawRoundEnd(r, text, width, height);
}

// Seat 2 sits on the left and seat 1 on the right. For the right-hand seat the x passed on is the
// right edge, from which the content grows inwards. The table area is painted first because
// everything else lies on it.
void FiveTenKScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    const FiveTenKLayout& l = layout_;
    cards::drawTableArea(r, l);
    if (l.compact) {
        drawOpponent(r, text, 2, l.tableX + 8, l.tableY + 4, false);
        drawOpponent(r, text, 1, l.tableX + l.tableW - 8, l.tableY + 4, true);
    } else {
        drawOpponent(r, text, 2, l.tableX + 24, l.tableY + 18, false);
        drawOpponent(r, text, 1, l.tableX + l.tableW - 24, l.tableY + 18, true);
    }
    const int opponentY = l.tableY + l.opponentPlayedY;
    drawPlayedCards(r, text, 2, l.tableX + l.opponentPlayedInset, opponentY, false);
    drawPlayedCards(r, text, 1, l.tableX + l.tableW - l.opponentPlayedInset, opponentY, true);
    drawPlayedCards(r, text, 0, l.tableX + l.tableW / 2, l.tableY + l.ownPlayedY, false);
    drawHand(r, text);
}

void FiveTenKScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    const FiveTenKLayout& l = layout_;
    // The row gets its card positions through a callback into the layout. The lambda holds `l` by
    // reference, which is fine because the row is used only inside this call.
    const cards::HandRow row{[&l](int index, int count) { return fiveTenKHandCardX(l, index, count); }, l.handTop,
                             l.cardW, l.cardH, l.lift};
    const bool myTurn = phase_ == 0 && game_.turn == 0;
    // A cursor of -1 matches no card, so the cursor disappears while another seat acts or a result
    // is showing. The selection is still drawn.
    cards::drawHandRow(r, text, row, game_.seats[0].hand, selection_, myTurn ? cursor_ : -1);
}

// The meaning of x depends on the seat: the centre of the row for seat 0, the right edge when
// right-aligned, otherwise the left edge. A seat that passed shows the pass word in place of its
// cards.
void FiveTenKScreen::drawPlayedCards(SDL_Renderer* r, TextCache& text, int seat, int x, int y,
                                     bool rightAligned) {
    const FiveTenKLayout& l = layout_;
    if (trick_.passed[seat]) {
        cards::drawPassWord(r, text, x, y, l.playedH, l.compact,
                            seat == 0      ? cards::Anchor::Centre
                            : rightAligned ? cards::Anchor::Right
                                           : cards::Anchor::Left);
        return;
    }
    const auto& cardsShown = trick_.shown[seat];
    const int n = static_cast<int>(cardsShown.size());
    if (n == 0) return;
    // Seat 0 may use the table's width less 40. An opponent's row has to stop 12 short of the
    // middle so that the two rows do not meet: on a table 800 wide with x 100 in from the side,
    // the room is 400 - 100 - 12 = 288.
    int room = l.tableW - 40;
    if (seat != 0) {
        const int d = rightAligned ? l.tableX + l.tableW - x : x - l.tableX;
        room = l.tableW / 2 - d - 12;
    }
    int step = l.playedStep;
    // Long rows overlap more. With 288 of room, 8 cards 50 wide and a normal step of 40, the step
    // becomes (288 - 50) / 7 = 34 and the span exactly 288. The n > 1 test avoids dividing by
    // zero, and the minimum of 4 keeps a strip of each card showing even if the row then outgrows
    // its room.
    if (n > 1) step = std::min(l.playedStep, std::max((room - l.playedW) / (n - 1), 4));
    const int span = l.playedW + (n - 1) * step;
    // Turns the anchor into the left edge of the first card; a right-aligned row starts one full
    // span before x, so its last card ends at x.
    const int first = seat == 0 ? x - span / 2 : rightAligned ? x - span : x;
    for (int i = 0; i < n; ++i) cards::drawFaceCard(r, text, cardsShown[i], first + i * step, y, l.playedW, l.playedH, false);
}

void FiveTenKScreen::drawOpponent(SDL_Renderer* r, TextCache& text, int seat, int x, int y, bool rightAligned) {
    const FiveTenKLayout& l = layout_;
    // Only the number of cards is taken from the opponent's hand, for the text and for the fan of
    // backs. No card id is passed on, so the hand stays hidden.
    const int held = static_cast<int>(game_.seats[seat].hand.size());
    cards::drawSeatCorner(r, text,
                          {opponentInfoText(seat), cards::fillText(cards::keys::kCardsLeft, fivetenk_paint::number(held)),
                           held, l.backW, l.backH, l.backStep, l.fanW},
                          x, y, rightAligned, l.compact);
}

// The position in this list is also the button's index in fiveTenKButtonRect and in the enabling
// rule below: 0 play, 1 pass, 2 hint, 3 rules, 4 quit. Reordering the labels alone would attach
// them to the wrong buttons.
void FiveTenKScreen::drawActionButtons(SDL_Renderer* r, TextCache& text, int labelSize) {
    static const char* const kLabels[] = {"ui.common.action.play", "ui.common.action.pass", "ui.common.action.hint",
                                          "ui.common.action.rules", "ui.common.action.quit"};
    const bool myTurn = phase_ == 0 && game_.turn == 0;
    // The seat that leads has nothing to pass on, so passing needs a current combination as well
    // as the turn.
    const bool canPass = myTurn && game_.current.type != fivetenk::None;
    for (int i = 0; i < 5; ++i) {
        const bool enabled = (i == 0 || i == 2) ? myTurn : i == 1 ? canPass : true;
        drawButton(r, text, cards::tableButton(fiveTenKButtonRect(layout_, i), trString(kLabels[i]), enabled),
                   labelSize);
    }
}

// The area has to match where the status is drawn: in the side panel on the full layout, in the
// top bar beside the game name on the compact one.
SDL_Rect FiveTenKScreen::statusArea() const {
    const FiveTenKLayout& l = layout_;
    if (!l.compact) return cards::panelStatusArea(SDL_Rect{l.panelX, l.panelY, l.panelW, l.panelH}, l.statusY, l.separatorY);
    return cards::topBarStatusArea(context_.textCache, gameName("fiveTenK"), l.tableW - 8);
}

void FiveTenKScreen::drawSidePanel(SDL_Renderer* r, TextCache& text) {
    const FiveTenKLayout& l = layout_;
    cards::drawPanelHeading(r, text, SDL_Rect{l.panelX, l.panelY, l.panelW, l.panelH}, l.titleY, l.statusY,
                            l.separatorY, gameName("fiveTenK"), statusText());
    const int cx = l.panelX + l.panelW / 2;
    std::string round = trString("ui.fivetenk.label.round_target");
    round = replaceAll(round, "{p0}", fivetenk_paint::number(game_.roundNumber));
    round = replaceAll(round, "{p1}", fivetenk_paint::number(game_.targetScore));
    drawTextCentered(r, text, round, cx, l.separatorY + 10, cards::palette::kMuted, 17);
    drawActionButtons(r, text, 26);
    // A message takes the place of the key hints, as both use the lower part of the panel; the
    // return keeps them from being drawn over each other.
    if (!message_.empty()) {
        const SDL_Rect box{l.panelX + 18, l.messageTop, l.panelW - 36, l.panelY + l.panelH - l.messageTop - 10};
        drawTextInRectFitted(r, text, message_, SDL_Rect{box.x, box.y, box.w, 70}, fivetenk_paint::kGold, 18, 12);
        return;
    }
    cards::drawKeyHints(r, text, playKeys_, l.messageArea(), cards::palette::kMuted, 17);
}

void FiveTenKScreen::drawTopBar(SDL_Renderer* r, TextCache& text) {
    const FiveTenKLayout& l = layout_;
    cards::drawTopBarHeading(r, text, l.tableW, gameName("fiveTenK"), statusText());
    drawActionButtons(r, text, 15);
    if (message_.empty()) return;
    // The compact layout has no free space for messages, so the band lies across the middle of the
    // table and the table must be drawn before this. With the table at y 60 and 400 high, the band
    // covers 238 to 282 and the text 242 to 278.
    fillRect(r, l.tableX + 12, l.tableY + l.tableH / 2 - 22, l.tableW - 24, 44, fivetenk_paint::kMessageBand);
    // The blend mode belongs to the renderer and outlasts this call. Setting it to none makes
    // later fills that choose no mode of their own replace pixels instead of mixing with them.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const SDL_Rect box{l.tableX + 20, l.tableY + l.tableH / 2 - 18, l.tableW - 40, 36};
    drawTextBlock(r, text, message_, box, fivetenk_paint::kGold, 15, 18, 2, true);
}

// The first fill dims the whole canvas, not just the panel's surroundings, so the frame goes on
// after the table and before any panel text or buttons.
void FiveTenKScreen::drawPanelFrame(SDL_Renderer* r, const FiveTenKPanelLayout& p, int width, int height) {
    fillRect(r, 0, 0, width, height, fivetenk_paint::kDim);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillSdlRect(r, p.panel, fivetenk_paint::kPanelFill);
    strokeSdlRect(r, p.panel, cards::palette::kTitle);
}

void FiveTenKScreen::drawPanelButtons(SDL_Renderer* r, TextCache& text, const FiveTenKPanelLayout& p,
                                      const std::string& left) {
    const auto button = [&](const SDL_Rect& rect, const std::string& label, bool focused) {
        Button b = cards::tableButton(rect, label, true);
        // Keyboard or gamepad focus borrows the hover look. `resultFocus_` 0 marks the left button
        // and 1 the right, the same order in which they are drawn below.
        b.hovered = focused;
        drawButton(r, text, b, p.fitted ? 18 : 24);
    };
    button(p.left, left, resultFocus_ == 0);
    button(p.right, trString("ui.common.action.quit"), resultFocus_ == 1);
}

// Centred in the panel; on a shrunk panel the text gives way to its width.
void FiveTenKScreen::drawPanelLine(SDL_Renderer* r, TextCache& text, const FiveTenKPanelLayout& p,
                                   const std::string& s, int y, std::uint32_t colour, int size) {
    const int cx = p.panel.x + p.panel.w / 2;
    if (p.fitted) {
        // The 16 taken off the width leaves a margin of 8 on each side of the centred text.
        drawTextFitted(r, text, s, cx, y, colour, size, 11, p.panel.w - 16);
    } else {
        drawTextCentered(r, text, s, cx, y, colour, size);
    }
}

// Rows follow the seat order, not the ranking; the finishing place appears in the row's text. With
// top 200 and a row step of 30, seat 0 is at 200 and seat 2 at 260.
void FiveTenKScreen::drawScoreRows(SDL_Renderer* r, TextCache& text, const FiveTenKPanelLayout& p, int top) {
    for (int seat = 0; seat < fivetenk::kSeats; ++seat) {
        drawPanelLine(r, text, p, scoreRowText(seat), top + seat * p.rowStep, cards::palette::kText, 19);
    }
}

void FiveTenKScreen::drawRoundEnd(SDL_Renderer* r, TextCache& text, int width, int height) {
    const FiveTenKPanelLayout p = fiveTenKPanelLayout(width, height);
    drawPanelFrame(r, p, width, height);
    drawPanelLine(r, text, p,
                  replaceAll(trString("ui.fivetenk.status.round_end"), "{p0}", fivetenk_paint::number(game_.roundNumber)),
                  p.titleY, cards::palette::kTitle, 28);
    // The line names the round's winner, its last seat and the penalty. Both seats are passed to
    // seatName unchecked, so the game must have set them before phase 1 is shown.
    std::string line = trString("ui.fivetenk.log.round_score");
    line = replaceAll(line, "{p0}", cards::seatName(game_.roundWinner));
    line = replaceAll(line, "{p1}", cards::seatName(game_.roundLast));
    line = replaceAll(line, "{p2}", fivetenk_paint::number(game_.roundLastPenalty));
    drawPanelLine(r, text, p, line, p.lineY, cards::palette::kMuted, 18);
    drawScoreRows(r, text, p, p.rowsY);
    drawPanelButtons(r, text, p, trString("ui.fivetenk.action.next_round"));
}

void FiveTenKScreen::drawMatchResult(SDL_Renderer* r, TextCache& text, int width, int height) {
    // Uses the same panel layout as the round end, but with the title, line and rows 4 lower,
    // while the buttons stay put. The tip above the buttons has to fit into what is left below the
    // last row.
    const FiveTenKPanelLayout p = fiveTenKPanelLayout(width, height);
    drawPanelFrame(r, p, width, height);
    drawPanelLine(r, text, p, trString(won_ ? cards::keys::kWin : cards::keys::kLose),
                  p.titleY + 4, won_ ? cards::palette::kWin : cards::palette::kLose, 30);
    std::string line;
    if (won_) {
        line = replaceAll(trString("ui.fivetenk.result.win_target"), "{p0}", fivetenk_paint::number(game_.targetScore));
    } else {
        // A negative `matchWinner` means no seat is known as the winner, so the general word for
        // an opponent stands in for a name.
        const std::string who = game_.matchWinner >= 0 ? cards::seatName(game_.matchWinner)
                                                       : trString("ui.fivetenk.label.opponent");
        line = replaceAll(trString("ui.fivetenk.result.lose_target"), "{p0}", who);
        line = replaceAll(line, "{p1}", fivetenk_paint::number(game_.targetScore));
    }
    drawPanelLine(r, text, p, line, p.lineY + 4, cards::palette::kText, 19);
    drawScoreRows(r, text, p, p.rowsY + 4);
    drawPanelButtons(r, text, p, trString(cards::keys::kFinish));
    // Both buttons end the run with the same result; say so above them.
    drawTextInRectFitted(r, text, trString("ui.fivetenk.tip.finish_or_quit"),
                         SDL_Rect{p.panel.x + 12, p.left.y - (p.fitted ? 20 : 34), p.panel.w - 24, p.fitted ? 18 : 26},
                         cards::palette::kMuted, 17, 10);
}

void FiveTenKScreen::drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) {
    // The paragraphs appear in this order, each as a section with an empty heading. A new rule
    // needs its text key added here at the place where it should be read.
    static const char* const kParagraphs[] = {
        "ui.fivetenk.rule.deal",          "ui.fivetenk.rule.first_deal",          "ui.fivetenk.rule.rank_order",
        "ui.fivetenk.rule.combos",        "ui.fivetenk.rule.no_bare_three",       "ui.fivetenk.rule.plane_with_one_last",
        "ui.fivetenk.rule.type_priority", "ui.fivetenk.rule.compare_attach",      "ui.fivetenk.rule.turn_flow",
        "ui.fivetenk.rule.settlement",
    };
    std::vector<RulesSection> sections;
    // The controls come before the rules. The key line is built from `playKeys_`, the same
    // bindings the side panel's hints use, so the two agree.
    sections.push_back({"", {cards::keyRulesLine(playKeys_)}});
    sections.push_back({"", {trString("ui.card.rule.controls_tap")}});
    for (const char* key : kParagraphs) sections.push_back({"", {trString(key)}});
    drawRulesOverlay(r, text, width, height, trString("ui.common.action.rules"), sections, rulesKeys_.hint());
}

}  // namespace ui
