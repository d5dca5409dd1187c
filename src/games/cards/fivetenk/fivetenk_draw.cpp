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

using cards::palette::kCursor;
using cards::palette::kDim;
using cards::palette::kGold;
using cards::palette::kTableFill;
using cards::palette::kTableInner;
constexpr std::uint32_t kPanelFill = cards::palette::kResultPanel;
constexpr std::uint32_t kMessageBand = cards::palette::kBand;
constexpr const char* kSeparator = " \u00b7 ";

std::string number(int v) { return std::to_string(v); }

void drawFaceUp(SDL_Renderer* r, TextCache& text, int card, int x, int y, int w, int h, bool halo) {
    cards::drawCardBase(r, x, y, w, h);
    cards::drawFittedGlyph(r, text, fivetenk::cardGlyph(card), cards::cardInk(card), x, y, w, h, halo, kGold);
}

void drawTextAt(TextCache& text, const std::string& s, int x, int y, std::uint32_t colour, int size,
                bool rightAligned) {
    text.drawText(s, rightAligned ? x - cards::textWidth(text, s, size) : x, y, colour, size);
}

}  // namespace fivetenk_paint

std::string FiveTenKScreen::placeLabel(int place) const {
    switch (place) {
        case 1: return trString("ui.fivetenk.label.first");
        case 2: return trString("ui.fivetenk.label.second");
        case 3: return trString("ui.fivetenk.label.last");
        default: return {};
    }
}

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
    if (phase_ == 2) return trString(playerWon_ ? "ui.doudizhu.result.win" : "ui.doudizhu.result.lose");
    if (phase_ == 1) return replaceAll(trString("ui.fivetenk.status.round_end"), "{p0}", fivetenk_paint::number(game_.roundNumber));
    if (game_.turn != 0) {
        return replaceAll(trString("ui.qiwang523.status.waiting"), "{p0}", cards::seatName(game_.turn));
    }
    return trString(game_.current.type != fivetenk::None ? "ui.qiwang523.tip.you_follow"
                                                          : "ui.qiwang523.tip.you_lead");
}

void FiveTenKScreen::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    drawTable(r, text);
    if (layout_.compact) {
        drawCompactBar(r, text);
    } else {
        drawSidePanel(r, text);
    }
    if (rulesOpen_) {
        drawRulesPage(r, text, width, height);
    } else if (phase_ == 2) {
        drawMatchResult(r, text, width, height);
    } else if (phase_ == 1) {
        drawRoundEnd(r, text, width, height);
    }
}

void FiveTenKScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    const FiveTenKLayout& l = layout_;
    cards::drawFramedArea(r, l.tableX, l.tableY, l.tableW, l.tableH, fivetenk_paint::kTableFill,
                                   fivetenk_paint::kTableInner);
    if (l.compact) {
        drawOpponentCompact(r, text, 2, l.tableX + 8, l.tableY + 4, false);
        drawOpponentCompact(r, text, 1, l.tableX + l.tableW - 8, l.tableY + 4, true);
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
    const auto& hand = game_.seats[0].hand;
    const int n = static_cast<int>(hand.size());
    for (int i = 0; i < n; ++i) {
        const bool selected = selection_.count(hand[i]) > 0;
        fivetenk_paint::drawFaceUp(r, text, hand[i], fiveTenKHandCardX(l, i, n), l.handY - (selected ? l.lift : 0), l.cardW,
                   l.cardH, selected);
    }
    if (phase_ == 0 && game_.turn == 0 && focus_ >= 0 && focus_ < n) {
        const bool lifted = selection_.count(hand[focus_]) > 0;
        strokeRect(r, fiveTenKHandCardX(l, focus_, n) - 1, l.handY - (lifted ? l.lift : 0) - 1, l.cardW + 2,
                   l.cardH + 2, fivetenk_paint::kCursor);
    }
}

void FiveTenKScreen::drawPlayedCards(SDL_Renderer* r, TextCache& text, int seat, int x, int y,
                                     bool rightAligned) {
    const FiveTenKLayout& l = layout_;
    if (passed_[seat]) {
        const int size = l.compact ? 16 : 20;
        const int top = y + l.playedH / 2 - size / 2;
        const std::string word = trString("ui.common.action.pass");
        if (seat == 0) {
            drawTextCentered(r, text, word, x, top, theme::textDim, size);
        } else {
            fivetenk_paint::drawTextAt(text, word, x, top, theme::textDim, size, rightAligned);
        }
        return;
    }
    const auto& cardsShown = lastPlay_[seat];
    const int n = static_cast<int>(cardsShown.size());
    if (n == 0) return;
    int room = l.tableW - 40;
    if (seat != 0) {
        const int d = rightAligned ? l.tableX + l.tableW - x : x - l.tableX;
        room = l.tableW / 2 - d - 12;
    }
    int step = l.playedStep;
    if (n > 1) step = std::min(l.playedStep, std::max((room - l.playedW) / (n - 1), 4));
    const int span = l.playedW + (n - 1) * step;
    const int first = seat == 0 ? x - span / 2 : rightAligned ? x - span : x;
    for (int i = 0; i < n; ++i) fivetenk_paint::drawFaceUp(r, text, cardsShown[i], first + i * step, y, l.playedW, l.playedH, false);
}

void FiveTenKScreen::drawOpponent(SDL_Renderer* r, TextCache& text, int seat, int x, int y, bool rightAligned) {
    const FiveTenKLayout& l = layout_;
    const std::string name = opponentInfoText(seat);
    const int nameW = cards::textWidth(text, name, 22);
    fivetenk_paint::drawTextAt(text, name, x, y, fivetenk_paint::kGold, 22, rightAligned);
    const int held = static_cast<int>(game_.seats[seat].hand.size());
    const std::string remaining = replaceAll(trString("ui.doudizhu.label.remaining"), "{p0}", fivetenk_paint::number(held));
    if (rightAligned) {
        fivetenk_paint::drawTextAt(text, remaining, x - nameW - 14, y + 3, theme::textDim, 18, true);
    } else {
        text.drawText(remaining, x + nameW + 14, y + 3, theme::textDim, 18);
    }
    const int k = std::min(held, 8);
    const int first = rightAligned ? x - (k - 1) * l.backStep - l.backW : x;
    for (int i = 0; i < k; ++i) cards::drawCardBack(r, text, first + i * l.backStep, y + 30, l.backW, l.backH);
}

void FiveTenKScreen::drawOpponentCompact(SDL_Renderer* r, TextCache& text, int seat, int x, int y,
                                         bool rightAligned) {
    const FiveTenKLayout& l = layout_;
    fivetenk_paint::drawTextAt(text, opponentInfoText(seat), x, y, fivetenk_paint::kGold, 13, rightAligned);
    const int held = static_cast<int>(game_.seats[seat].hand.size());
    const int k = std::min(held, 8);
    int step = l.backStep;
    if (k >= 2) step = std::min(l.backStep, std::max((l.fanW - l.backW) / (k - 1), 4));
    const int first = rightAligned ? x - (k - 1) * step - l.backW : x;
    for (int i = 0; i < k; ++i) cards::drawCardBack(r, text, first + i * step, y + 16, l.backW, l.backH);
    const std::string remaining = replaceAll(trString("ui.doudizhu.label.remaining"), "{p0}", fivetenk_paint::number(held));
    fivetenk_paint::drawTextAt(text, remaining, x, y + 16 + l.backH + 2, theme::textDim, 12, rightAligned);
}

void FiveTenKScreen::drawActionButtons(SDL_Renderer* r, TextCache& text, int labelSize) {
    static const char* const kLabels[] = {"ui.common.action.play", "ui.common.action.pass", "ui.common.action.hint",
                                          "ui.common.action.rules", "ui.common.action.quit"};
    const bool myTurn = phase_ == 0 && game_.turn == 0;
    const bool canPass = myTurn && game_.current.type != fivetenk::None;
    for (int i = 0; i < 5; ++i) {
        const SDL_Rect rect = fiveTenKButtonRect(layout_, i);
        Button b;
        b.x = rect.x;
        b.y = rect.y;
        b.w = rect.w;
        b.h = rect.h;
        b.label = trString(kLabels[i]);
        b.disabled = (i == 0 || i == 2) ? !myTurn : i == 1 ? !canPass : false;
        drawButton(r, text, b, labelSize);
    }
}

SDL_Rect FiveTenKScreen::statusArea() const {
    const FiveTenKLayout& l = layout_;
    if (!l.compact)
        return cards::panelStatusArea(SDL_Rect{l.sideX, l.sideY, l.sideW, l.sideH}, l.statusY, l.separatorY);
    const int left = 8 + (ctx_.textCache ? cards::textWidth(*ctx_.textCache, lookupText("510K"), 20) : 50) + 12;
    return SDL_Rect{left, 1, std::max(1, l.tableW - 8 - left), std::max(1, l.barH - 3)};
}

void FiveTenKScreen::drawSidePanel(SDL_Renderer* r, TextCache& text) {
    const FiveTenKLayout& l = layout_;
    cards::drawFramedArea(r, l.sideX, l.sideY, l.sideW, l.sideH, theme::panel, theme::panelRaised);
    const int cx = l.sideX + l.sideW / 2;
    drawTextCentered(r, text, lookupText("510K"), cx, l.titleY, theme::accent, 34);
    drawTextInRectFitted(r, text, statusText(), statusArea(), theme::text, 20, 12);
    drawLine(r, l.sideX + 20, l.separatorY, l.sideX + l.sideW - 20, l.separatorY, theme::border);
    std::string round = trString("ui.fivetenk.label.round_target");
    round = replaceAll(round, "{p0}", fivetenk_paint::number(game_.roundNumber));
    round = replaceAll(round, "{p1}", fivetenk_paint::number(game_.targetScore));
    drawTextCentered(r, text, round, cx, l.separatorY + 10, theme::textDim, 17);
    drawActionButtons(r, text, 26);
    if (!message_.empty()) {
        const SDL_Rect box{l.sideX + 18, l.helpY, l.sideW - 36, l.sideY + l.sideH - l.helpY - 10};
        drawTextBlock(r, text, message_, box, fivetenk_paint::kGold, 18, 22, 3, true);
        return;
    }
    cards::drawKeyHints(r, text, cards::tableKeyMap("fiveTenK"),
                        SDL_Rect{l.sideX + 18, l.helpY, l.sideW - 36, l.sideY + l.sideH - l.helpY - 10}, theme::textDim, 17);
}

void FiveTenKScreen::drawCompactBar(SDL_Renderer* r, TextCache& text) {
    const FiveTenKLayout& l = layout_;
    fillRect(r, 0, 0, l.tableW, l.barH, theme::panel);
    drawLine(r, 0, l.barH - 1, l.tableW, l.barH - 1, theme::border);
    text.drawText(lookupText("510K"), 8, 4, theme::accent, 20);
    drawTextInRectFitted(r, text, statusText(), statusArea(), theme::text, 14, 9);
    drawActionButtons(r, text, 15);
    if (message_.empty()) return;
    fillRect(r, l.tableX + 12, l.tableY + l.tableH / 2 - 22, l.tableW - 24, 44, fivetenk_paint::kMessageBand);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const SDL_Rect box{l.tableX + 20, l.tableY + l.tableH / 2 - 18, l.tableW - 40, 36};
    drawTextBlock(r, text, message_, box, fivetenk_paint::kGold, 15, 18, 2, true);
}

void FiveTenKScreen::drawPanelFrame(SDL_Renderer* r, const FiveTenKPanelLayout& p, int width, int height) {
    fillRect(r, 0, 0, width, height, fivetenk_paint::kDim);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillSdlRect(r, p.panel, fivetenk_paint::kPanelFill);
    strokeSdlRect(r, p.panel, theme::accent);
}

void FiveTenKScreen::drawPanelButtons(SDL_Renderer* r, TextCache& text, const FiveTenKPanelLayout& p,
                                      const std::string& left) {
    const auto button = [&](const SDL_Rect& rect, const std::string& label, bool focused) {
        Button b = cards::tableButton(rect, label, true);
        b.hovered = focused;
        drawButton(r, text, b, p.fitted ? 18 : 24);
    };
    button(p.left, left, panelFocus_ == 0);
    button(p.right, trString("ui.common.action.quit"), panelFocus_ == 1);
}

// Centred in the panel; on a shrunk panel the text gives way to its width.
void FiveTenKScreen::drawPanelLine(SDL_Renderer* r, TextCache& text, const FiveTenKPanelLayout& p,
                                   const std::string& s, int y, std::uint32_t colour, int size) {
    const int cx = p.panel.x + p.panel.w / 2;
    if (p.fitted) {
        drawTextFitted(r, text, s, cx, y, colour, size, 11, p.panel.w - 16);
    } else {
        drawTextCentered(r, text, s, cx, y, colour, size);
    }
}

void FiveTenKScreen::drawScoreRows(SDL_Renderer* r, TextCache& text, const FiveTenKPanelLayout& p, int top) {
    for (int seat = 0; seat < fivetenk::kSeats; ++seat) {
        drawPanelLine(r, text, p, scoreRowText(seat), top + seat * p.rowStep, theme::text, 19);
    }
}

void FiveTenKScreen::drawRoundEnd(SDL_Renderer* r, TextCache& text, int width, int height) {
    const FiveTenKPanelLayout p = fiveTenKPanelLayout(width, height);
    drawPanelFrame(r, p, width, height);
    drawPanelLine(r, text, p,
                  replaceAll(trString("ui.fivetenk.status.round_end"), "{p0}", fivetenk_paint::number(game_.roundNumber)),
                  p.titleY, theme::accent, 28);
    std::string line = trString("ui.fivetenk.log.round_score");
    line = replaceAll(line, "{p0}", cards::seatName(game_.roundWinner));
    line = replaceAll(line, "{p1}", cards::seatName(game_.roundLast));
    line = replaceAll(line, "{p2}", fivetenk_paint::number(game_.roundLastPenalty));
    drawPanelLine(r, text, p, line, p.lineY, theme::textDim, 18);
    drawScoreRows(r, text, p, p.rowsY);
    drawPanelButtons(r, text, p, trString("ui.fivetenk.action.next_round"));
}

void FiveTenKScreen::drawMatchResult(SDL_Renderer* r, TextCache& text, int width, int height) {
    const FiveTenKPanelLayout p = fiveTenKPanelLayout(width, height);
    drawPanelFrame(r, p, width, height);
    drawPanelLine(r, text, p, trString(playerWon_ ? "ui.doudizhu.result.win" : "ui.doudizhu.result.lose"),
                  p.titleY + 4, playerWon_ ? theme::good : theme::bad, 30);
    std::string line;
    if (playerWon_) {
        line = replaceAll(trString("ui.fivetenk.result.win_target"), "{p0}", fivetenk_paint::number(game_.targetScore));
    } else {
        const std::string who = game_.matchWinner >= 0 ? cards::seatName(game_.matchWinner)
                                                       : trString("ui.fivetenk.label.opponent");
        line = replaceAll(trString("ui.fivetenk.result.lose_target"), "{p0}", who);
        line = replaceAll(line, "{p1}", fivetenk_paint::number(game_.targetScore));
    }
    drawPanelLine(r, text, p, line, p.lineY + 4, theme::text, 19);
    drawScoreRows(r, text, p, p.rowsY + 4);
    drawPanelButtons(r, text, p, trString("ui.fishing.status.ended"));
    // Both buttons end the run with the same result; say so above them.
    drawTextInRectFitted(r, text, trString("ui.fivetenk.tip.finish_or_quit"),
                         SDL_Rect{p.panel.x + 12, p.left.y - (p.fitted ? 20 : 34), p.panel.w - 24, p.fitted ? 18 : 26},
                         theme::textDim, 17, 10);
}

void FiveTenKScreen::drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) {
    static const char* const kParagraphs[] = {
        "ui.fivetenk.rule.deal",          "ui.fivetenk.rule.first_deal",          "ui.fivetenk.rule.rank_order",
        "ui.fivetenk.rule.combos",        "ui.fivetenk.rule.no_bare_three",       "ui.fivetenk.rule.plane_with_one_last",
        "ui.fivetenk.rule.type_priority", "ui.fivetenk.rule.compare_attach",      "ui.fivetenk.rule.turn_flow",
        "ui.fivetenk.rule.settlement",
    };
    std::vector<RulesSection> sections;
    sections.push_back({"", {cards::keyRulesLine(cards::tableKeyMap("fiveTenK"))}});
    sections.push_back({"", {trString("ui.card.rule.controls_tap")}});
    for (const char* key : kParagraphs) sections.push_back({"", {trString(key)}});
    const std::string footer = std::string(tr("ui.common.key.space_enter")) + " " + trString("ui.common.action.close");
    drawRulesOverlay(r, text, width, height, trString("ui.common.action.rules"), sections, footer);
}

}  // namespace ui
