// Drawing of the tractor screen: top bar, table with the declaration panel
// and the seats' plays, hand, action buttons, the message band, the result
// panel and the rules page. Drawing changes no state but the cached layout.
#include <algorithm>

#include "app/draw.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_table.h"
#include "games/cards/tractor/tractor_engine.h"
#include "games/cards/tractor/tractor_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
// This file's helpers; named because sources compile in unity batches.
namespace tractor_draw {

using namespace cards::palette;
const char* const kMidDot = " \u00b7 ";
constexpr std::uint32_t kFelt = 0xff201e18;
constexpr std::uint32_t kHandCursor = 0xff309cff;
constexpr std::uint32_t kSeatText = 0xffa6bbc9;
constexpr std::uint32_t kRedSuit = 0xff5260f0;
constexpr std::uint32_t kOptionText = 0xffd6f3ff;
constexpr std::uint32_t kStatusBand = 0xb4000000;
constexpr std::uint32_t kCheckBand = 0x96000000;

std::string num(int v) { return std::to_string(v); }

}  // namespace tractor_draw

using tractor::Cards;

// Order matters here: the layout comes first because every drawing method reads layout_, and the
// band is measured before drawStatusBand needs it. What is drawn later covers what came before, so
// the message lies over the table and the rules page over everything; while the rules are open the
// result panel is not drawn at all.
void TractorScreen::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    layout_ = layout(width, height);
    band_ = message_.empty() ? MessageBand{} : messageBand(text);
    drawTopBar(r, text);
    drawTable(r, text);
    drawHand(r, text);
    drawActionButtons(r, text);
    if (!message_.empty()) drawStatusBand(r, text);
    if (rulesOpen_) {
        drawRulesPage(r, text, width, height);
        return;
    }
    if (resultShown_) drawResultPanel(r, text);
}

// The message as a band across the top of the play area: the band hugs the
// message; a long one shrinks and wraps inside it.
TractorScreen::MessageBand TractorScreen::messageBand(TextCache& text) const {
    // The text size follows the card height within 14 to 22: cards 60 high give 15.6, rounded to
    // 16.
    const int size = std::clamp(cards::roundHalfAway(layout_.cardH * 0.26), 14, 22);
    const SDL_Rect t = layout_.tableRect();
    MessageBand band;
    // The text may be 52 narrower than the table: 28 for the band's inner margins and 24 for the
    // space outside it. On a table 400 wide a line gets at most 348 and the band at most 376,
    // which leaves 12 on each side. The height allows three lines at the starting size.
    band.fit = fitTextToRect(text, message_, t.w - 52, 3 * (size + 10), size, 11);
    // The wrapped lines are measured again at the size the fit settled on, so the band is as wide
    // as its longest line and no wider.
    int tw = 0;
    for (const std::string& line : band.fit.lines) tw = std::max(tw, cards::textWidth(text, line, band.fit.size));
    const int th = band.fit.lineStep * static_cast<int>(band.fit.lines.size());
    const int bw = std::min(tw + 28, t.w - 24);
    // The extra 14 in height is 7 above and 7 below the lines; drawStatusBand starts its text at
    // the same 7.
    band.rect = SDL_Rect{t.x + (t.w - bw) / 2, layout_.playRect.y + (layout_.landscape ? 6 : 10), bw, th + 14};
    return band;
}

// Paints the band_ that render has just stored and measures nothing itself, so it relies on render
// having filled band_ for this frame.
void TractorScreen::drawStatusBand(SDL_Renderer* r, TextCache& text) {
    const SDL_Rect t = layout_.tableRect();
    const SDL_Rect& b = band_.rect;
    fillRect(r, b.x, b.y, b.w, b.h, tractor_draw::kStatusBand);
    // The band colour is translucent; blending is switched off again so that later fills do not
    // blend by accident.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    int y = b.y + 7;
    for (const std::string& line : band_.fit.lines) {
        drawTextCentered(r, text, line, t.x + t.w / 2, y, tractor_draw::kGold, band_.fit.size);
        y += band_.fit.lineStep;
    }
}

void TractorScreen::drawTopBar(SDL_Renderer* r, TextCache& text) {
    const int W = layout_.width;
    const bool land = layout_.landscape;
    fillRect(r, 0, 0, W, layout_.topBarHeight, tractor_draw::kPanelFill);
    drawLine(r, 0, layout_.topBarHeight - 1, W, layout_.topBarHeight - 1, tractor_draw::kOutline);
    drawTextCentered(r, text, titleText(), W / 2, land ? 4 : 10, tractor_draw::kTitle, land ? 20 : 28);

    // The line takes the cursor colour when the player at seat 0 is asked for something: a
    // declaration prompt while drawing, or the turn during play.
    const bool acting = (round_.phase == tractor::Drawing && declarePrompt_) ||
                        (round_.phase == tractor::Playing && round_.turn == 0);
    const std::uint32_t C = acting ? tractor_draw::kCursor : tractor_draw::kMuted;
    struct Segment {
        std::string text;
        std::uint32_t color;
    };
    std::vector<Segment> segs;
    auto group = [&]() {
        if (!segs.empty()) segs.push_back({tractor_draw::kMidDot, C});
    };
    segs.push_back({lookupText("ui.tractor.label.dealer") + " ", C});
    // A dealer number alone is not enough, because the seat stays undecided for as long as
    // dealerOpen is set.
    if (round_.dealer >= 0 && !round_.dealerOpen)
        segs.push_back({seatName(round_.dealer), tractor_draw::kGold});
    else
        segs.push_back({lookupText("ui.tractor.status.undecided"), C});
    group();
    // No-trump has to be tested before the suit: a no-trump declaration also leaves trumpSuit at
    // -1, and would otherwise read as undecided.
    if (round_.noTrump) {
        segs.push_back({lookupText("ui.tractor.label.no_trump"), C});
    } else if (round_.trumpSuit < 0) {
        segs.push_back({lookupText("ui.tractor.status.trump_undecided"), C});
    } else {
        segs.push_back({lookupText("ui.tractor.label.trump") + " ", C});
        const cards::SuitInfo* s = cards::suitInfo(round_.trumpSuit);
        // Suits 0 and 1 are the red ones. An unknown suit gives an empty symbol instead of reading
        // through a null pointer.
        segs.push_back({s ? s->symbol : std::string(), round_.trumpSuit <= 1 ? tractor_draw::kRedSuit : tractor_draw::kText});
        segs.push_back({tractor::rankName(round_.levelRank), C});
    }
    if (round_.phase == tractor::Drawing) {
        group();
        segs.push_back({lookupText("ui.tractor.action.draw") + " " + tractor_draw::num(round_.drawnCount) + "/" +
                            tractor_draw::num(round_.dealCount),
                        C});
    } else if (round_.phase == tractor::Playing || round_.phase == tractor::Over) {
        group();
        // The trick on the table counts as begun: after 3 finished tricks the number is 4 once a
        // card lies there, and stays 3 while the table is empty.
        segs.push_back({replaceAll(lookupText("ui.tractor.label.trick_index"), "{p0}",
                                   tractor_draw::num(round_.tricksPlayed + (round_.trick.empty() ? 0 : 1))),
                        C});
    }
    group();
    // Until a dealer is settled there is no attacking team, so team 1's points stand in and the
    // index stays valid.
    const int attackers = round_.attackerTeam < 0 ? 1 : round_.attackerTeam;
    segs.push_back({lookupText("ui.tractor.label.defender") + " " +
                        tractor_draw::num(round_.teamPoints[static_cast<std::size_t>(attackers)]) + " / " +
                        tractor_draw::num(round_.attackerTarget),
                    C});
    group();
    // Request mode shows one level index out of 12; a match shows how many steps each team still
    // lacks, so a team at index 3 reads 9.
    if (requestMode_)
        segs.push_back({lookupText("ui.tractor.label.progress") + " " + tractor_draw::num(round_.levelIndex) + "/12", C});
    else
        segs.push_back({lookupText("ui.tractor.label.to_ace") + " " + lookupText(cards::keys::kMyTeam) +
                            wordGap() + tractor_draw::num(12 - teamLevel_[0]) + "/" +
                            lookupText(cards::keys::kOpponentTeam) + wordGap() + tractor_draw::num(12 - teamLevel_[1]),
                        C});

    // The largest size (down to 9) at which the line fits; only the first
    // line is drawn.
    int size = land ? 16 : 14;
    std::vector<int> widths;
    std::size_t firstLine = 0;
    int lineWidth = 0;
    // Each pass lays the segments out at one size and notes where the first line ends. With W =
    // 320 a line holds 304: widths 150, 100 and 80 break before the third, so firstLine is 2 and
    // lineWidth 250, and the next smaller size is tried. If size 9 still breaks, only those first
    // two are drawn.
    for (;;) {
        // Cleared on each pass, so that after the loop the widths belong to the size that is
        // drawn.
        widths.clear();
        int lines = 1;
        int cur = 0;
        firstLine = segs.size();
        lineWidth = 0;
        for (std::size_t i = 0; i < segs.size(); ++i) {
            int w = 0;
            int h = 0;
            text.measureText(segs[i].text, size, w, h);
            widths.push_back(w);
            // The cur > 0 test lets a segment wider than the whole line stand alone on it instead
            // of opening an empty line before it.
            if (cur > 0 && cur + w > W - 16) {
                if (lines == 1) {
                    firstLine = i;
                    lineWidth = cur;
                }
                ++lines;
                cur = w;
            } else {
                cur += w;
            }
        }
        // Without a break the loop never set the width, so the whole run is the first line;
        // firstLine already equals the segment count.
        if (lines == 1) lineWidth = cur;
        if (lines < 2 || size <= 9) break;
        --size;
    }
    // Centres only the part that is drawn, using the width of the first line.
    int x = (W - lineWidth) / 2;
    for (std::size_t i = 0; i < firstLine; ++i) {
        text.drawText(segs[i].text, x, layout_.topBarHeight + 2, segs[i].color, size);
        x += widths[i];
    }
}

// "This deal: " and the deal's grade, the levels gone up counted in words.
std::string TractorScreen::resultGradeLine() const {
    const tractor::RoundResult& res = round_.result;
    std::string grade = lookupText(res.gradeKey);
    // Only this grade has a number to fill in; the other grade texts are used as they are looked
    // up.
    if (res.gradeKey == "poker.tractor.grade.attackerUp") grade = fillNumbered(grade, {tractor_draw::num(res.levelSteps)});
    return lookupText("ui.tractor.label.this_round") + tr("ui.main.punct.colon") + grade;
}

// Paints the felt first and the content by phase on top. The declaration panel belongs to Drawing,
// the status line to Drawing and Playing, and Burying replaces all four seat panels with its
// instructions.
void TractorScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    const SDL_Rect t = layout_.tableRect();
    fillSdlRect(r, t, tractor_draw::kFelt);
    strokeRect(r, t.x + 2, t.y + 2, t.w - 4, t.h - 4, tractor_draw::kCursor);
    const int phase = round_.phase;
    if (phase == tractor::Drawing) drawDeclarePanel(r, text);
    if (phase == tractor::Drawing || phase == tractor::Playing)
        drawTextInRectFitted(r, text, tableStatusText(), tableStatusRect(),
                             phase == tractor::Playing && round_.turn == 0 ? tractor_draw::kCursor : tractor_draw::kSeatText,
                             std::max(layout_.labelSize + 2, 13), 9, false);
    const SDL_Rect& P = layout_.playRect;
    if (phase == tractor::Burying) {
        // The prompt ends at about the middle of the play area and the count starts 6 below it.
        // With table cards 50 high the prompt is 31 in size and the count 17.
        const int s1 = std::max(cards::roundHalfAway(layout_.tableCardHeight * 0.62), 20);
        drawTextCentered(r, text,
                         replaceAll(lookupText("ui.tractor.tip.select_bottom_count"), "{p0}", tractor_draw::num(round_.kittySize)),
                         P.x + P.w / 2, P.y + P.h / 2 - s1, tractor_draw::kGold, s1);
        drawTextCentered(r, text,
                         replaceAll(lookupText("ui.tractor.label.selected_of8"), "{p0}",
                                    tractor_draw::num(static_cast<int>(selected_.size()))),
                         P.x + P.w / 2, P.y + P.h / 2 + 6, tractor_draw::kSeatText,
                         std::max(cards::roundHalfAway(layout_.tableCardHeight * 0.34), 14));
    } else {
        // Seat 0 is painted last, so its cards stay on top wherever panels meet.
        for (int seat : {2, 3, 1, 0}) drawSeatPanel(r, text, seat);
    }
    if (phase == tractor::Playing && !selected_.empty()) {
        // The selection is judged afresh on each frame, so the hint follows every card picked or
        // dropped. An empty text means there is nothing to say, and no band is drawn.
        const SelectionCheck check = checkSelection();
        if (!check.text.empty()) {
            const int s = std::max(layout_.labelSize + 2, 12);
            // The 8 spare pixels are 4 above and 4 below the text: the band starts bandH + 2 above
            // the bottom edge of the play area, the text bandH - 2 above it.
            const int bandH = s + 8;
            fillRect(r, P.x + 4, P.y + P.h - bandH - 2, P.w - 8, bandH, tractor_draw::kCheckBand);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            int tw = 0;
            int th = 0;
            text.measureText(check.text, s, tw, th);
            text.drawText(check.text, P.x + P.w / 2 - tw / 2, P.y + P.h - bandH + 2,
                          check.ok ? tractor_draw::kGold : tractor_draw::kLose, s);
        }
    }
}

// Shows one button for each declaration the player could make now, or a short notice in their
// place when there is none.
void TractorScreen::drawDeclarePanel(SDL_Renderer* r, TextCache& text) {
    const int size = layout_.landscape ? 20 : 24;
    const std::vector<tractor::Declaration> options = playerDeclareOptions();
    if (options.empty()) {
        drawTextCentered(r, text, lookupText("ui.tractor.status.no_declarable_trump"),
                         layout_.tableRect().x + layout_.tableRect().w / 2, layout_.declarePanelRect.y + 8, tractor_draw::kMuted, size);
        return;
    }
    // Button i belongs to option i; the rectangles come from the same option list, so the order
    // must not change between the two.
    const std::vector<SDL_Rect> rects = declareButtonRects(options);
    for (std::size_t i = 0; i < options.size() && i < rects.size(); ++i) {
        const SDL_Rect& b = rects[i];
        // No-trump options stand out by their fill colour from the suit options.
        fillSdlRect(r, b, options[i].noTrump == 1 ? tractor_draw::kLose : tractor_draw::kPanelInner);
        strokeSdlRect(r, b, tractor_draw::kOutline);
        const std::string label = declareOptionLabel(options[i]);
        int tw = 0;
        int th = 0;
        text.measureText(label, size, tw, th);
        text.drawText(label, b.x + b.w / 2 - tw / 2, b.y + 3, tractor_draw::kOptionText, size);
    }
}

// The sorted hand, the rectangles and the cursor position share one index, so all of them have to
// come from the same sorting of the hand.
void TractorScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    const Cards hand = sortedPlayerHand();
    const int n = static_cast<int>(hand.size());
    const TractorLayout& L = layout_;
    const bool playerActs = round_.phase == tractor::Playing && round_.turn == 0;
    // The frame covers all rows together with the space a raised card needs. Two rows of cards 60
    // high with a gap of 4 and a lift of 12 give 12 + 4 + 120 + 4 = 140; the last 4 is the margin
    // of 2 above and below.
    if (playerActs && n > 0)
        strokeRect(r, L.handX - 2, L.handTop - 2, L.tableW + 4,
                   L.lift + (L.handRows - 1) * L.handRowGap + L.handRows * L.cardH + 4, tractor_draw::kCursor);
    const std::vector<SDL_Rect> slots = handCardRects(hand);
    bool cursorDrawn = false;
    SDL_Rect cursorRect{};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int id = hand[i];
        const bool sel = selected_.count(id) > 0;
        const int x = slots[i].x;
        // A slot starts at the raised edge: an unselected card lies the full lift below it, a
        // selected one only half. With a lift of 12 that is 12 and 6, so selecting moves a card up
        // by 6.
        const int y = slots[i].y + L.lift - (sel ? L.lift / 2 : 0);
        cards::drawCardFace(r, text, tractor::cardGlyph(id), cards::cardInk(id), x, y, L.cardW, L.cardH, sel, false);
        // Only remembered here. The outline is drawn after the loop, since a later card
        // overlapping this one would cover it.
        if (static_cast<int>(i) == cursor_) {
            cursorDrawn = true;
            cursorRect = {x, y, L.cardW, L.cardH};
        }
    }
    // The cursor shows only when picking cards has an effect: while burying, or on the player's
    // turn.
    if (cursorDrawn && (round_.phase == tractor::Burying || playerActs)) {
        // Two outlines one pixel apart make a border two pixels thick outside the card.
        strokeRect(r, cursorRect.x - 1, cursorRect.y - 1, cursorRect.w + 2, cursorRect.h + 2, tractor_draw::kHandCursor);
        strokeRect(r, cursorRect.x - 2, cursorRect.y - 2, cursorRect.w + 4, cursorRect.h + 4, tractor_draw::kHandCursor);
    }
}

void TractorScreen::drawActionButtons(SDL_Renderer* r, TextCache& text) {
    const std::vector<TractorActionButton> buttons = actionButtons();
    // The rectangles are asked for by the number of buttons, so both lists have the same length
    // and index i fits both.
    const std::vector<SDL_Rect> rects = actionButtonRects(static_cast<int>(buttons.size()));
    // The label size follows the button height: 40 gives 16.8, rounded to 17, kept within 12 to
    // 24.
    const int size = std::clamp(cards::roundHalfAway(layout_.buttonH * 0.42), 12, 24);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        drawButton(r, text, cards::tableButton(rects[i], buttons[i].label, !buttons[i].disabled), size);
}

// Cards on the table and in the shown kitty are never drawn as selected.
void TractorScreen::drawTableCard(SDL_Renderer* r, TextCache& text, int card, int x, int y, int w, int h) {
    cards::drawCardFace(r, text, tractor::cardGlyph(card), cards::cardInk(card), x, y, w, h, false, false);
}

// The label keeps to the width its seat's cards leave it (maxW): a long
// declaration status shrinks, down to the smallest readable size, instead of
// running under the cards beside it.
void TractorScreen::drawSeatLabel(TextCache& text, int seat, int x, int y, bool alignRight, bool highlight, int maxW) {
    const std::string label = seatLabel(seat);
    int size = layout_.labelSize;
    int w = 0;
    int h = 0;
    // The width measured last is needed after the shrinking too, because a right-aligned label
    // starts at x - w.
    text.measureText(label, size, w, h);
    while (w > maxW && size > kMinReadableTextSize) text.measureText(label, --size, w, h);
    const std::uint32_t color = highlight ? tractor_draw::kGold : (seat == 0 ? tractor_draw::kCursor : tractor_draw::kSeatText);
    // For a right-aligned label x is the right edge. The label moves down by half of the size it
    // lost, so one shrunk from 16 to 12 sits 2 lower and stays centred on its line.
    text.drawText(label, alignRight ? x - w : x, y + (layout_.labelSize - size) / 2, color, size);
}

// Draws one seat's label and the cards it shows, in three steps: choose the cards, work out how
// closely they must overlap, then place label and row according to the seat and the screen's
// orientation. The row always gets the width the label leaves free.
void TractorScreen::drawSeatPanel(SDL_Renderer* r, TextCache& text, int seat) {
    const SDL_Rect R = layout_.seatRects[static_cast<std::size_t>(seat)];
    const int cw = layout_.tableCardWidth;
    const int ch = layout_.tableCardHeight;
    const int L = layout_.labelSize;
    Cards shown;
    // While drawing, only the seat whose declaration stands shows cards. Afterwards the running
    // trick is shown, or, when it is empty and a finished trick is being held, that finished one.
    if (round_.phase != tractor::Drawing) {
        const std::vector<tractor::TrickPlay>* plays = !round_.trick.empty() ? &round_.trick : (holding_ ? &heldTrick_ : nullptr);
        if (plays)
            for (const tractor::TrickPlay& p : *plays)
                if (p.seat == seat) {
                    shown = p.cards;
                    break;
                }
    } else if (round_.hasDeclaration && round_.declaration.seat == seat) {
        shown = round_.declaration.cards;
    }
    // The winner is marked only while the finished trick is held; the first card of the next trick
    // ends it.
    const bool highlight = round_.trick.empty() && holding_ && seat == heldWinner_;
    int textW = 0;
    int textH = 0;
    text.measureText(seatLabel(seat), L, textW, textH);
    // The label takes its natural width up to half the panel, but that limit never falls below 30.
    // In a panel 100 wide, a label 80 wide is held to 50 and one 40 wide keeps its 40.
    const int labelW = std::min(std::max(R.w / 2, 30), textW);
    const int labelH = L + 4;
    const int n = static_cast<int>(shown.size());
    auto stepFor = [&](int A) {
        // Cards stand 2 apart if they all fit; otherwise the step shrinks so that the last card
        // ends at the edge. Five cards 30 wide need 158; in 110 the step is (110 - 30) / 4 = 20
        // and the row ends exactly at 110. The n > 1 test also prevents a division by zero, and
        // the step never drops below 5, so each card keeps a visible strip.
        if (n > 1 && A < n * cw + 2 * (n - 1)) return std::max((A - cw) / (n - 1), 5);
        return cw + 2;
    };
    auto drawRow = [&](int x, int y, int step) {
        for (int i = 0; i < n; ++i) drawTableCard(r, text, shown[static_cast<std::size_t>(i)], x + i * step, y, cw, ch);
    };
    if (layout_.landscape) {
        if (seat == 2) {
            // At least one card width is kept, so a very narrow panel cannot make the space
            // negative.
            const int A = std::max(cw, R.w - labelW - 18);
            const int step = stepFor(A);
            const int span = cw + (n - 1) * step;
            // Label, gap of 6 and row are centred as one block; without cards only the label's
            // width counts.
            const int x0 = n > 0 ? R.x + (R.w - labelW - (span + 6)) / 2 : R.x + (R.w - labelW) / 2;
            // With cards beside it the label must stay in labelW; alone it may use nearly the
            // whole panel. The other side seats follow the same rule.
            drawSeatLabel(text, seat, x0, R.y + (R.h - labelH) / 2, false, highlight, n > 0 ? labelW : R.w - 8);
            if (n > 0) drawRow(x0 + labelW + 6, R.y + (R.h - ch) / 2, step);
        } else if (seat == 3) {
            const int A = std::max(cw, R.w - labelW - 16);
            drawSeatLabel(text, seat, R.x + 4, R.y + (R.h - labelH) / 2, false, highlight, n > 0 ? labelW : R.w - 8);
            // The label starts 4 in from the left edge and the row 10 plus the label width, which
            // leaves a gap of 6 between them.
            if (n > 0) drawRow(R.x + labelW + 10, R.y + (R.h - ch) / 2, stepFor(A));
        } else if (seat == 1) {
            const int A = std::max(cw, R.w - labelW - 16);
            const int step = stepFor(A);
            drawSeatLabel(text, seat, R.x + R.w - 4, R.y + (R.h - labelH) / 2, true, highlight, n > 0 ? labelW : R.w - 8);
            // Built from the right: the last card ends 4 before the label, which itself ends 4
            // inside the panel's edge, so a short row stays next to its label.
            if (n > 0) drawRow(R.x + 8 + A - (n - 1) * step - cw, R.y + (R.h - ch) / 2, step);
        } else {
            // Label and cards share one centre line, so the taller of the two sets the height of
            // the row.
            const int rowH = std::max(labelH, ch);
            const int rowY = R.y + (R.h - rowH) / 2;
            const std::string label = seatLabel(0);
            if (n == 0) {
                drawTextCentered(r, text, label, R.x + R.w / 2, rowY, tractor_draw::kCursor, L);
            } else {
                const int A = std::max(cw, R.w - labelW - 24);
                const int step = stepFor(A);
                const int span = cw + (n - 1) * step;
                const int x0 = R.x + (R.w - labelW - span - 6) / 2;
                drawSeatLabel(text, 0, x0, rowY + (rowH - labelH) / 2, false, false, labelW);
                drawRow(x0 + labelW + 6, rowY + (rowH - ch) / 2, step);
            }
        }
        return;
    }
    // Upright screens give the top and bottom seats a separate line for the label, so their cards
    // may use the full panel width. Seat 2 has its label above the cards and seat 0 below them, on
    // the outer side in both cases.
    if (seat == 2 || seat == 0) {
        const int A = R.w - 8;
        const int step = stepFor(A);
        // Half of the space left over goes before the row, which centres it. The value is used
        // only when there are cards.
        const int cardsX = R.x + 4 + (A - (n - 1) * step - cw) / 2;
        if (seat == 2) {
            // A label wider than the panel would start left of it; the lower limit of 4 keeps it
            // inside, and drawSeatLabel then shrinks it.
            drawSeatLabel(text, seat, R.x + std::max(4, (R.w - textW) / 2), R.y + 2, false, highlight, R.w - 8);
            if (n > 0) drawRow(cardsX, R.y + 2 + labelH, step);
        } else {
            drawSeatLabel(text, seat, R.x + std::max(4, (R.w - textW) / 2), R.y + R.h - labelH - 2, false, highlight, R.w - 8);
            if (n > 0) drawRow(cardsX, R.y + 2, step);
        }
    } else if (seat == 3) {
        const int A = std::max(cw, R.w - labelW - 12);
        drawSeatLabel(text, seat, R.x + 4, R.y + (R.h - labelH) / 2, false, highlight, n > 0 ? labelW : R.w - 8);
        if (n > 0) drawRow(R.x + 8 + labelW, R.y + (R.h - ch) / 2, stepFor(A));
    } else {
        // As on a wide screen the row is pushed towards the label at the right edge, with slightly
        // smaller margins.
        const int A = std::max(cw, R.w - labelW - 12);
        const int step = stepFor(A);
        drawSeatLabel(text, seat, R.x + R.w - 4, R.y + (R.h - labelH) / 2, true, highlight, n > 0 ? labelW : R.w - 8);
        if (n > 0) drawRow(R.x + 8 + A - (n - 1) * step - cw, R.y + (R.h - ch) / 2, step);
    }
}

void TractorScreen::drawResultPanel(SDL_Renderer* r, TextCache& text) {
    const int W = layout_.width;
    const int H = layout_.height;
    const SDL_Rect P = resultRect(0);
    // The dimming covers the whole screen and must come before the panel, which would otherwise be
    // darkened as well.
    fillRect(r, 0, 0, W, H, tractor_draw::kDim);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillSdlRect(r, P, tractor_draw::kResultPanel);
    strokeSdlRect(r, P, tractor_draw::kTitle);
    const int cx = P.x + P.w / 2;
    const bool land = layout_.landscape;
    const int T = land ? 28 : 24;
    const int S = land ? 16 : 14;
    const int stepY = S + 6;
    // Shared by the stalled deal and the normal result; only the text of the first button differs.
    auto drawButtons = [&](const std::string& primary) {
        drawButton(r, text, cards::tableButton(resultRect(1), primary, true), 18);
        drawButton(r, text, cards::tableButton(resultRect(2), lookupText("ui.common.action.exit"), true), 18);
    };
    if (!round_.hasResult) {
        // A deal ended early (no play was accepted): say so and offer the buttons.
        if (stalled_) {
            drawTextCentered(r, text, lookupText("ui.tractor.status.stalled"), cx, P.y + 16, tractor_draw::kLose, T);
            drawButtons(lookupText("ui.common.action.again"));
        }
        return;
    }
    const tractor::RoundResult& res = round_.result;
    std::string title;
    bool wonPanel = false;
    std::string primary;
    // Request mode always reports the single deal, as does a match that goes on. Only a finished
    // match names the winning team, and its first button then leads on to the next match.
    if (requestMode_ || !res.matchOver) {
        title = lookupText(res.playerTeamWon ? cards::keys::kDealWon : cards::keys::kDealLost);
        wonPanel = res.playerTeamWon;
        primary = lookupText("ui.common.action.again");
    } else {
        title = replaceAll(lookupText("ui.tractor.result.pass_ace"), "{p0}",
                           lookupText(res.matchWinnerTeam == 0 ? cards::keys::kMyTeam
                                                                : cards::keys::kOpponentTeam));
        // Team 0 is the player's side, so the title is in the winning colour only when that team
        // took the match.
        wonPanel = res.matchWinnerTeam == 0;
        primary = lookupText("ui.tractor.action.next_big_round");
    }
    drawTextCentered(r, text, title, cx, P.y + 16, wonPanel ? tractor_draw::kWin : tractor_draw::kLose, T);

    // The order matters: when the panel is too low, the lines pushed last are the first to
    // disappear.
    std::vector<std::string> lines;
    lines.push_back(lookupText("ui.tractor.label.defender_score") + " " + tractor_draw::num(res.attackerPoints) + " / " +
                    tractor_draw::num(res.attackerTarget));
    lines.push_back(lookupText("ui.tractor.label.dealer") + " " + seatName(res.dealer) + tractor_draw::kMidDot +
                    lookupText(res.defendersHeld ? "ui.tractor.label.stay_dealer" : "ui.tractor.label.change_dealer"));
    lines.push_back(lookupText("ui.tractor.label.next_dealer") + " " + seatName(res.nextDealer));
    lines.push_back(resultGradeLine());
    if (requestMode_) {
        lines.push_back(lookupText("ui.tractor.label.level") + " " + res.levelName + " → " + res.newLevelName);
        lines.push_back(lookupText("ui.tractor.label.upgrade_progress") + " " + tractor_draw::num(res.fromLevelIndex) + "/" +
                        tractor_draw::num(res.maxLevelIndex) + " → " + tractor_draw::num(res.toLevelIndex) + "/" +
                        tractor_draw::num(res.maxLevelIndex));
    } else {
        lines.push_back(lookupText("ui.tractor.label.level") + tractor_draw::kMidDot + lookupText(cards::keys::kMyTeam) + " " +
                        res.teamLevelNameBefore[0] + " → " + res.teamLevelNameAfter[0]);
        lines.push_back(lookupText(cards::keys::kOpponentTeam) + " " + res.teamLevelNameBefore[1] + " → " +
                        res.teamLevelNameAfter[1]);
        if (res.matchOver) {
            lines.push_back(lookupText("ui.tractor.status.big_round_end"));
            lines.push_back(lookupText("ui.tractor.rule.win_pass_acece"));
        } else {
            // Level index 12 is the top, so a team that now stands at 9 still needs 3.
            lines.push_back(lookupText("ui.tractor.label.to_ace") + tractor_draw::kMidDot + lookupText(cards::keys::kMyTeam) +
                            " " + lookupText("ui.tractor.label.still_need") + " " + tractor_draw::num(12 - res.teamLevelAfter[0]) +
                            " " + lookupText("ui.tractor.label.level_short"));
            lines.push_back(lookupText(cards::keys::kOpponentTeam) + " " + lookupText("ui.tractor.label.still_need") +
                            " " + tractor_draw::num(12 - res.teamLevelAfter[1]) + " " + lookupText("ui.tractor.label.level_short"));
        }
    }
    // Requiring a kitty that is not empty also protects the division by n below.
    const bool kittyRow = round_.kittyScored && !round_.kitty.empty();
    const int n = static_cast<int>(round_.kitty.size());
    // Each card gets an equal share of the panel after gaps of 4 and a margin of 44. Eight cards
    // in a panel 360 wide get (360 - 32 - 44) / 8 = 35, and the height follows as 46.
    const int kcw = kittyRow ? std::clamp((P.w - 4 * n - 44) / n, 24, 54) : 0;
    const int kch = kcw * 4 / 3;
    // The lines and the kitty row form one block between the title and the
    // buttons, centred there; lines that do not fit are dropped from the end.
    const int top = P.y + T + 28;
    const int bottom = resultRect(1).y - 12;
    // Space for the kitty is set aside before the lines are counted, so lines give way to it and
    // not the reverse: 8 above the cards, 4 below them and one line for the summary.
    const int kittyH = kittyRow ? 8 + kch + 4 + stepY : 0;
    int shown = 0;
    while (shown < static_cast<int>(lines.size()) && top + (shown + 1) * stepY + kittyH <= bottom) ++shown;
    // With top 100, bottom 300, a step of 22 and 80 for the kitty, five lines fit (190 of 200) and
    // a sixth would not; the 10 left over move the block down by 5. If the kitty alone is too
    // tall, the block starts at top.
    int y = top + std::max(0, (bottom - top - shown * stepY - kittyH) / 2);
    for (int i = 0; i < shown; ++i) {
        drawTextInRectFitted(r, text, lines[static_cast<std::size_t>(i)], SDL_Rect{P.x + 8, y, P.w - 16, stepY},
                             tractor_draw::kText, S, 9);
        y += stepY;
    }
    if (kittyRow) {
        const int ky = y + 8;
        // There is one gap fewer than cards, hence the 4 taken off before centring.
        const int x0 = P.x + (P.w - ((kcw + 4) * n - 4)) / 2;
        for (int i = 0; i < n; ++i)
            drawTableCard(r, text, round_.kitty[static_cast<std::size_t>(i)], x0 + i * (kcw + 4), ky, kcw, kch);
        // A single is the default; a pair, a tractor or a throw as the last trick replaces the
        // wording.
        const char* captureKey = "ui.tractor.label.single_seize";
        if (round_.lastTrickKind == tractor::Pair) captureKey = "ui.tractor.label.double_seize";
        if (round_.lastTrickKind == tractor::Tractor) captureKey = "ui.tractor.label.tractor_seize";
        if (round_.lastTrickKind == tractor::Throw) captureKey = "ui.tractor.action.throw";
        const std::string pts = lookupText(cards::keys::kPointsShort);
        std::string summary;
        // If the attackers took the last trick the sum is spelled out, for example 15 points × 2 =
        // 30, with the kind of trick that set it. Otherwise the line says that the kitty's points
        // do not go to them.
        if (round_.attackersWonLastTrick)
            summary = lookupText("ui.tractor.label.seize_bottom") + tr("ui.main.punct.colon") +
                      lookupText(cards::keys::kBottomCards) + " " + tractor_draw::num(round_.kittyPoints) + " " + pts + " ×" +
                      tractor_draw::num(round_.kittyMultiplier) + " = " + tractor_draw::num(round_.kittyBonus) + " " + pts +
                      tr("ui.common.punct.open_paren") + lookupText(captureKey) + tr("ui.common.punct.close_paren");
        else
            summary = lookupText("ui.tractor.label.dealer_keep_bottom") + tractor_draw::kMidDot +
                      lookupText(cards::keys::kBottomCards) + " " + tractor_draw::num(round_.kittyPoints) + tractor_draw::kMidDot +
                      lookupText("ui.tractor.tip.points_not_to_defenders");
        drawTextInRectFitted(r, text, summary, SDL_Rect{P.x + 8, ky + kch + 4, P.w - 16, stepY}, tractor_draw::kGold, S, 9);
    }
    drawButtons(primary);
}

// Builds the rules as a list of paragraphs from translated texts, filling in the numbers of the
// current deal, and hands them to the shared overlay. One deck and two decks have separate lists,
// since hand size, declaring and trumps differ between them.
void TractorScreen::drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) {
    const std::string level = tractor::rankName(round_.levelRank);
    const std::string tiers = lookupText(deckCount_ == 1 ? "ui.tractor.rule.score_tiers_a" : "ui.tractor.rule.score_tiers_b");
    // Both helpers fill a single placeholder and return a new string, so they can be nested when a
    // text has both.
    auto p0 = [](const std::string& t, const std::string& v) { return replaceAll(t, "{p0}", v); };
    auto p1 = [](const std::string& t, const std::string& v) { return replaceAll(t, "{p1}", v); };
    std::vector<std::string> paras;
    // The keys from the game's key table (a click chooses cards as the arrows do).
    paras.push_back(cards::keyRulesLine(playKeys_));
    if (deckCount_ == 1) {
        paras.push_back(trFormat("ui.tractor.tpl.setup_with_bottom_score_on_table", tractor_draw::num(round_.attackerTarget)));
        paras.push_back(p0(lookupText("ui.tractor.rule.declare_trump_flow"), level));
        // Here {p1} is the kitty size and {p0} the level rank; the two-deck text of the same rule
        // uses them in the same way.
        paras.push_back(p0(p1(lookupText("ui.tractor.rule.trump_definition"), tractor_draw::num(round_.kittySize)), level));
        paras.push_back(lookupText("ui.tractor.rule.fixed_trump2"));
        paras.push_back(p0(lookupText("ui.tractor.rule.power_full"), level));
        paras.push_back(lookupText("ui.tractor.rule.throw_simple"));
        paras.push_back(lookupText("ui.tractor.rule.follow_simple"));
        paras.push_back(lookupText("ui.tractor.rule.points_total"));
        if (requestMode_)
            paras.push_back(lookupText("ui.tractor.rule.mainline_three_to_acece_alt") + tiers);
        else
            paras.push_back(p0(lookupText("ui.tractor.rule.from_three_to_acece") + tiers +
                                   lookupText("ui.tractor.rule.change_dealer_lines_alt"),
                               level));
    } else {
        const std::string deckWord = lookupText(deckCount_ == 1 ? "ui.tractor.label.one" : "ui.tractor.label.two");
        // The rank a match begins with, which is not the level now being played: firstLevelIndex
        // skips the twos when they are permanent trumps. Only the match paragraph at the end uses
        // it.
        const std::string firstLevel =
            tractor::rankName(tractor::levelRanks[static_cast<std::size_t>(tractor::firstLevelIndex(fixedTrumpTwo_))]);
        paras.push_back(trFormat("ui.tractor.tpl.four_two_teams_minor_total_cards_team", deckWord,
                                 tractor_draw::num(deckCount_ == 1 ? 54 : 108)));
        paras.push_back(lookupText("ui.tractor.rule.first_dealer"));
        paras.push_back(p0(lookupText("ui.tractor.rule.stay_dealer"), tractor_draw::num(round_.attackerTarget)));
        paras.push_back(p1(p0(lookupText("ui.tractor.rule.draw_flow"), tractor_draw::num(round_.handSize)), tractor_draw::num(round_.kittySize)));
        paras.push_back(p0(lookupText("ui.tractor.rule.declare_trump_detail"), level));
        paras.push_back(lookupText("ui.tractor.rule.counter_rule"));
        paras.push_back(lookupText("ui.tractor.rule.fallback_trump_first"));
        paras.push_back(p0(p1(lookupText("ui.tractor.rule.trump_definition_alt"), tractor_draw::num(round_.kittySize)), level));
        paras.push_back(lookupText("ui.tractor.rule.fixed_trump2_switch"));
        paras.push_back(lookupText("ui.tractor.rule.combo_types"));
        paras.push_back(lookupText("ui.tractor.rule.trump_tractor"));
        paras.push_back(lookupText("ui.tractor.rule.throw_multi_group"));
        paras.push_back(lookupText("ui.tractor.rule.follow_category"));
        paras.push_back(lookupText("ui.tractor.rule.compare_same_type"));
        paras.push_back(trFormat("ui.tractor.tpl.points_5_10k_minor_total_points_per_trick", deckWord,
                                 tractor_draw::num(round_.totalPoints)));
        paras.push_back(lookupText("ui.tractor.rule.last_trick_bottom"));
        // Request mode explains its own way of rising; a match explains the levels of both teams
        // and the change of dealer. Both include the score tiers for this number of decks.
        if (requestMode_)
            paras.push_back(lookupText("ui.tractor.rule.mainline_upgrade") + tiers);
        else
            paras.push_back(p0(lookupText("ui.tractor.rule.two_team_lines") + lookupText("ui.tractor.fragment.from3") +
                                   tiers + lookupText("ui.tractor.rule.change_dealer_lines"),
                               firstLevel));
    }
    std::vector<RulesSection> sections;
    // Each paragraph becomes a section with an empty heading. The strings are moved out, so paras
    // must not be read after this loop.
    for (std::string& p : paras) sections.push_back({"", {std::move(p)}});
    drawRulesOverlay(r, text, width, height, trString("ui.common.action.rules"), sections, rulesKeys_.hint());
}

}  // namespace ui
