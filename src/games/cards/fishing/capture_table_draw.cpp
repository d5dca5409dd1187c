/*
 * Paints the fixed-position parts of a three-seat capture table: seat boxes and board frame on the
 * left, status and buttons on the right, plus the result table, message box and rules page. The
 * functions keep no state; callers choose the order, and what is drawn later lies on top.
 * drawSidePanel therefore has to run before drawPanelButtons, whose slots lie inside its frame.
 * Drawing and hit tests share buttonRect, so a button and its tap area move together.
 */
#include "games/cards/fishing/capture_table_draw.h"

#include <algorithm>

#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_table_screen.h"
#include "games/cards/card_utils.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"

namespace capture {

using namespace cards::palette;

SDL_Rect buttonRect(int slot) { return SDL_Rect{927, 192 + 60 * slot, 300, 52}; }

int buttonSlotAt(int x, int y) {
    // Tests position only, so a disabled button or an undrawn slot still returns its number and
    // the caller decides whether it may act. A tap at y 248 gives -1, as it falls in the 8 px
    // between slot 0 (ends at 244) and slot 1 (starts at 252).
    for (int slot = 0; slot < 5; ++slot)
        if (ui::rectContains(buttonRect(slot), x, y)) return slot;
    return -1;
}

void drawBoardFrame(SDL_Renderer* r) { cards::drawFramedArea(r, 12, 12, 855, 696, kTableFill, kTableInner); }

void drawSeatBox(SDL_Renderer* r, ui::TextCache& text, int column, bool active, const SeatBox& box) {
    const int x = 28 + 277 * column;
    ui::fillRect(r, x, 26, 267, 86, kSeatFill);
    if (active) {
        ui::strokeRect(r, x, 26, 267, 86, kGold);
        ui::strokeRect(r, x + 2, 28, 263, 82, kGold);
    } else {
        ui::strokeRect(r, x, 26, 267, 86, kSeatIdle);
    }
    const int cx = x + 133;
    ui::drawTextCentered(r, text, box.name, cx, 34, kGold, 18);
    ui::drawTextCentered(r, text, box.score, cx, 56, kScore, 24);
    ui::drawTextCentered(r, text, box.stats, cx, 88, kMuted, 14);
}

void drawSeatBoxes(SDL_Renderer* r, ui::TextCache& text, const std::array<SeatBox, 3>& bySeat, int activeSeat) {
    static constexpr int kColumnSeats[3] = {2, 0, 1};
    for (int c = 0; c < 3; ++c) {
        const int seat = kColumnSeats[c];
        drawSeatBox(r, text, c, seat == activeSeat, bySeat[static_cast<size_t>(seat)]);
    }
}

std::vector<std::string> splitStatus(const std::string& status) {
    const std::size_t comma = status.find("\uff0c");
    const std::size_t colon = status.find("\uff1a");
    // find gives npos, the largest size_t, for a missing mark, so min picks the earlier mark or
    // the only one present. Only that mark is considered: if it starts before byte 12 the status
    // stays whole.
    const std::size_t at = std::min(comma, colon);
    if (at == std::string::npos || at < 12) return {status};
    const std::size_t cut = at + 3;  // both marks are three bytes long
    // A mark that ends the status would leave an empty second part: in a 15-byte status with its
    // mark at byte 12, cut is 15 and the text stays in one piece.
    if (cut >= status.size()) return {status};
    return {status.substr(0, cut), status.substr(cut)};
}

void drawSidePanel(SDL_Renderer* r, ui::TextCache& text, const std::string& title, const std::string& status,
                   int wrappedLines, const std::string& deckCount) {
    cards::drawFramedArea(r, 887, 12, 381, 696, kPanelFill, kPanelInner);
    ui::drawTextCentered(r, text, title, kPanelCentreX, 34, kTitle, 34);
    const SDL_Rect box{905, 82, 345, 52};
    int y = box.y;
    for (const std::string& part : splitStatus(status)) {
        if (cards::textWidth(text, part, 18) <= box.w) {
            ui::drawTextCentered(r, text, part, box.x + box.w / 2, y, kText, 18);
        } else {
            const std::vector<std::string> lines = ui::wrapText(text, part, 16, box.w);
            const int shown = std::min(static_cast<int>(lines.size()), wrappedLines);
            for (int i = 0; i < shown; ++i) text.drawText(lines[static_cast<size_t>(i)], box.x, y + 22 * i, kText, 16);
        }
        y += 24;
    }
    ui::drawLine(r, 907, 140, 1248, 140, kOutline);
    ui::drawTextCentered(r, text, deckCount, kPanelCentreX, 152, kMuted, 18);
}

void drawPanelButtons(SDL_Renderer* r, ui::TextCache& text, const std::vector<PanelButton>& buttons, int firstSlot,
                      int size) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The index is added to firstSlot, so two buttons from slot 3 land in slots 3 and 4, where
        // buttonSlotAt finds them.
        ui::Button b = cards::tableButton(buttonRect(firstSlot + static_cast<int>(i)), buttons[i].label,
                                          buttons[i].enabled);
        b.hovered = buttons[i].focused;
        ui::drawButton(r, text, b, size);
    }
}

void drawKeyLines(SDL_Renderer* r, ui::TextCache& text, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        ui::drawTextCentered(r, text, lines[i], kPanelCentreX, 504 + 21 * static_cast<int>(i), kMuted, 16);
}

void drawResultTable(SDL_Renderer* r, ui::TextCache& text, int top, int height, const std::string& scoreHead,
                     const std::string& statsHead, const std::vector<ResultRow>& rows) {
    cards::drawFramedArea(r, 66, top, 747, height, kResultFill, kPanelInner);
    ui::drawTextCentered(r, text, ui::lookupText("ui.qiwang523.status.this_round_over"), kBoardCentreX, top + 14,
                         kScore, 26);
    text.drawText(ui::lookupText("ui.fishing.label.rank"), 90, top + 58, kMuted, 18);
    ui::drawTextRight(r, text, scoreHead, 466, top + 58, kMuted, 18);
    ui::drawTextRight(r, text, statsHead, 789, top + 58, kMuted, 18);
    // Rows keep the caller's order and step 38 px, so three rows start at top + 96, 134 and 172.
    // The frame does not grow with them; the caller's height has to enclose them.
    int y = top + 96;
    for (const ResultRow& row : rows) {
        const std::uint32_t colour = row.own ? kOwnRow : kText;
        text.drawText(row.place, 90, y, colour, 20);
        ui::drawTextRight(r, text, row.score, 466, y, colour, 20);
        ui::drawTextRight(r, text, row.stats, 789, y, colour, 20);
        y += 38;
    }
}

SDL_Rect messageBoxRect(ui::TextCache& text, const std::string& message, int wrapWidth, int bottom, int maxTop) {
    const std::vector<std::string> lines = ui::wrapText(text, message, 19, wrapWidth);
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, cards::textWidth(text, line, 19));
    const int w = std::min(widest + 48, 795);
    const int h = 25 * static_cast<int>(lines.size()) + 18;
    // The smaller y wins: two lines give h 68, and with bottom 600 and maxTop 500 the top is 500
    // rather than 532, so the box ends at 568.
    return SDL_Rect{(855 - w) / 2 + 12, std::min(bottom - h, maxTop), w, h};
}

void drawMessageBox(SDL_Renderer* r, ui::TextCache& text, const std::string& message, int wrapWidth, int bottom,
                    int maxTop) {
    if (message.empty()) return;
    const SDL_Rect box = messageBoxRect(text, message, wrapWidth, bottom, maxTop);
    // The fill's alpha is 0xdc, so blending must be on for the board to show through. Afterwards
    // the mode is set to NONE, whatever it was before the call.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    ui::fillSdlRect(r, box, kMessageFill);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    ui::strokeSdlRect(r, box, kMessageOutline);
    // Size and width must equal those in messageBoxRect, or the line count would no longer match
    // the box height.
    const std::vector<std::string> lines = ui::wrapText(text, message, 19, wrapWidth);
    for (std::size_t i = 0; i < lines.size(); ++i)
        ui::drawTextCentered(r, text, lines[i], box.x + box.w / 2, box.y + 9 + 25 * static_cast<int>(i), kGold, 19);
}

void drawRulesLines(SDL_Renderer* r, ui::TextCache& text, int w, int h, const std::vector<std::string>& lines) {
    const std::vector<ui::RulesSection> sections{{"", lines}};
    ui::drawRulesOverlay(r, text, w, h, ui::lookupText("ui.common.action.rules"), sections,
                         ui::lookupText("ui.common.key.space_enter") + " " + ui::lookupText("ui.common.action.close"));
}

void drawCard52(SDL_Renderer* r, ui::TextCache& text, int card, const SDL_Rect& rect, bool selected) {
    cards::drawCardFace(r, text, cards::cardGlyph52(card), cards::cardInk(card), rect.x, rect.y, rect.w, rect.h,
                        selected, false);
}

void drawDoubleOutline(SDL_Renderer* r, const SDL_Rect& rect, int inner, int outer, std::uint32_t colour) {
    // Each pass grows the rectangle by d on every side: with d 3, a 50 px wide card gets a 56 px
    // wide outline starting 3 px to its left.
    for (int d : {inner, outer}) ui::strokeRect(r, rect.x - d, rect.y - d, rect.w + 2 * d, rect.h + 2 * d, colour);
}

}  // namespace capture
