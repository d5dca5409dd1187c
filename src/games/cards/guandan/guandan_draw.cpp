// How the Guandan table draws a frame: the top bar with both teams' wins, the
// table with the three computer seats, the play on the table, the pass
// marker and the status line, the player's hand, the buttons, the rules page
// and the result panel.
#include <algorithm>
#include <string>
#include <vector>

#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/guandan/guandan_screen.h"
#include "games/cards/table_style.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

std::string remainingText(int n) {
    return replaceAll(lookupText("ui.bigtwo.label.remain_cards"), "{p0}", std::to_string(n));
}

// Without a game each count is 0, so the table can still be drawn with its labels and no backs.
int handCount(const std::optional<guandan::GameState>& state, int seat) {
    return state ? static_cast<int>(state->hands[static_cast<std::size_t>(seat)].size()) : 0;
}

}  // namespace

// Each step paints over the ones before it, so the background has to come first and the rules page
// and result panel last.
void GuandanScreen::drawFrame(SDL_Renderer* r, TextCache& text, int width, int height) {
    fillRect(r, 0, 0, width, height, cards::kTableBackground);
    drawTopBar(r, text);
    drawTable(r, text);
    drawHand(r, text);
    drawButtons(r, text);
    if (rulesOpen_) drawRules(r, text);
    if (resultShown_) drawResult(r, text);
}

void GuandanScreen::drawTopBar(SDL_Renderer* r, TextCache& text) {
    const int w = table_.w;
    drawTitleBar(r, text, w, gameName("guandan"), "");
    drawTextRight(r, text, lookupText("ui.guandan.rule.single_round"), w - 320, 6, cards::palette::kMuted, 20);
    cards::ScoreTableLayout scores;
    scores.text = &text;
    scores.left = w - 430;
    scores.pitch = 110;
    scores.rowY = {6, 34, 62};
    // Captures the layout by reference and changes its number width before each draw, so one
    // label's width does not carry over to the other.
    const auto row = [&](int column, const std::string& label, int wins) {
        // The number sits 70 in, or past a longer label.
        int lw = 0, nw = 0, th = 0;
        text.measureText(label, 20, lw, th);
        text.measureText(std::to_string(wins), 20, nw, th);
        // A label 50 wide with a number 12 wide needs 50 + 8 + 12 = 70 and keeps the default; a
        // label 80 wide pushes the width to 100.
        scores.numberWidth = std::max(70, lw + 8 + nw);
        cards::drawScoreRow(scores, column, 1, label, wins);
    };
    row(0, lookupText("ui.guandan.label.my_team"), score_.wins[0]);
    row(1, lookupText("ui.guandan.label.opponent_team"), score_.wins[1]);
}

void GuandanScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    const GuandanLayout& l = table_;
    const SDL_Rect t = l.table();
    // Middle of the table between side margins of 14.
    const int cx = 14 + (l.w - 28) / 2;
    fillSdlRect(r, t, cards::palette::kTableFill);
    strokeSdlRect(r, t, cards::palette::kOutline);
    // Backs are 62% of a table card but not below 20 by 26, so they stay readable in a small
    // window: a card 30 wide would give 18 and gets 20.
    const int bw = std::max(20, static_cast<int>(l.tcw * 0.62f));
    const int bk = std::max(26, static_cast<int>(l.tch * 0.62f));

    // The side seats: a label and up to five backs going down.
    for (const int seat : {3, 1}) {
        const int n = handCount(game_, seat);
        const std::string label = std::string(tr(seat == 3 ? "seat.3" : "seat.1")) + "  " + remainingText(n);
        // The right seat's backs end where its label ends, 28 inside the table edge.
        const int x = seat == 3 ? t.x + 28 : t.x + t.w - bw - 28;
        if (seat == 3)
            text.drawText(label, t.x + 28, t.y + 96, cards::palette::kTitle, 20);
        else
            drawTextRight(r, text, label, t.x + t.w - 28, t.y + 96, cards::palette::kTitle, 20);
        // Each back starts two thirds of a height below the last, leaving the lower third
        // overlapped. With bk 26 the step is 17. Hands above five cards look alike here, so the
        // label carries the real count.
        for (int i = 0; i < std::min(n, 5); ++i) cards::drawCardBack(r, text, x, t.y + 128 + i * (2 * bk / 3), bw, bk);
    }
    // The partner across: a label and up to eight smaller backs in a row.
    const int m = handCount(game_, 2);
    drawTextCentered(r, text, lookupText("ui.bigtwo.label.opponent") + "  " + remainingText(m), cx, t.y + 12,
                     cards::palette::kTitle, 20);
    // Three quarters of the side backs, with floors of their own: 20 by 26 becomes 15 by 20, the
    // height being raised from 19.
    const int bw2 = std::max(14, 3 * bw / 4), bk2 = std::max(20, 3 * bk / 4);
    const int shown = std::min(m, 8);
    // Centres the overlapped row. Each back adds two thirds of its width and the last one shows
    // its final third too: with bw2 15 and eight backs that is 5 + 8 * 10 = 85, so the row starts
    // 42 left of the centre.
    const int x0 = cx - (bw2 / 3 + shown * (bw2 - bw2 / 3)) / 2;
    for (int i = 0; i < shown; ++i) cards::drawCardBack(r, text, x0 + i * (bw2 - bw2 / 3), t.y + 40, bw2, bk2);

    // The play on the table, by the seat that made it; a side seat's row
    // is kept to move the status line clear of it.
    SDL_Rect sidePlay{0, 0, 0, 0};
    // A negative lastPlayer means no play stands on the table.
    if (game_ && game_->lastPlayer >= 0) {
        const std::vector<int>& shownCards = game_->current.cards;
        const int k = static_cast<int>(shownCards.size());
        const int seat = game_->lastPlayer;
        // Cards stand side by side with a gap of 4 unless a side seat's row has to be squeezed.
        int g = l.tcw + 4;
        // A side row is fitted into 34% of the inner width, with a step of at least 12 so that
        // corners stay visible. With l.w 1000 and tcw 60 the room is 330, and six cards get (330 -
        // 60) / 5 = 54 instead of 64. The k > 1 test also keeps the division from dividing by
        // zero.
        if ((seat == 1 || seat == 3) && k > 1)
            g = std::min(l.tcw + 4,
                         std::max(12, (std::max(l.tcw, static_cast<int>((l.w - 28) * 0.34f)) - l.tcw) / (k - 1)));
        const int rowW = l.tcw + (k - 1) * g;
        // The default spot is the partner's: centred, just under the row of backs that starts at
        // 40. The lines below move it for the other seats.
        int x = cx - rowW / 2, y = t.y + 3 * bk / 4 + 56;
        if (seat == 0) y = t.y + l.tableH - l.tch - 30;
        // The 54 covers the 28 margin of the backs and a gap of 26, so the row stays clear of
        // them; seat 3 mirrors this.
        if (seat == 1) x = t.x + t.w - rowW - bw - 54;
        if (seat == 3) x = t.x + bw + 54;
        if (seat == 1 || seat == 3) y = t.y + l.tableH / 2 - l.tch / 2;
        for (int i = 0; i < k; ++i) drawCard(r, text, shownCards[static_cast<std::size_t>(i)], x + i * g, y, l.tcw, l.tch, 255);
        // Only side rows are kept; a width of 0 later means there is nothing to avoid.
        if (seat == 1 || seat == 3) sidePlay = SDL_Rect{x, y, rowW, l.tch};
    }

    // The pass marker lasts until the trick closes.
    if (passSeat_ >= 0 && game_ && game_->lastPlayer < 0) passSeat_ = -1;
    if (passSeat_ >= 0) {
        int x = cx, y = t.y + l.tableH / 2;
        // Lies at the middle height of the card row that seat 0 would have here; seat 2's marker
        // follows its own row in the same way.
        if (passSeat_ == 0) y = t.y + l.tableH - l.tch / 2 - 30;
        if (passSeat_ == 1) x = t.x + t.w - bw - 88;
        if (passSeat_ == 2) y = t.y + l.tch / 2 + 3 * bk / 4 + 56;
        if (passSeat_ == 3) x = t.x + bw + 88;
        drawTextCentered(r, text, lookupText("ui.bigtwo.action.pass"), x, y, cards::palette::kMuted, 22);
    }

    // Must run before message_ is read below, or an expired message would be drawn for one more
    // frame.
    expireMessage(clock_.now());
    // The message and the table's state, on one line or two.
    const std::string hint = game_ ? defaultStatus() : std::string();
    // Halfway between a point just under the partner's label area and the bottom of the table.
    // With t.y 90, bk 40 and tableH 400 these are 146 and 490, which gives 318.
    int lineY = (3 * bk / 4 + 2 * t.y + l.tableH + 26) / 2;
    {
        // A line wide enough to reach a side seat's play goes down under it.
        const bool both = !message_.empty() && !hint.empty();
        int widest = 0, th = 0;
        for (const std::string& line : {message_, hint}) {
            int lw = 0;
            // Measured at the size used for drawing: 20 when both lines show, 24 for a single one.
            // The sizes must change together, or the overlap test goes wrong.
            if (!line.empty()) text.measureText(line, both ? 20 : 24, lw, th);
            widest = std::max(widest, lw);
        }
        // Plain interval overlap of the widest centred line with the side row; heights are not
        // compared.
        const bool crosses = sidePlay.w > 0 && cx - widest / 2 < sidePlay.x + sidePlay.w && cx + widest / 2 > sidePlay.x;
        // Of two lines the upper one is drawn 15 above lineY, so 15 is added back. For a row at y
        // 200 and 80 high, lineY is at least 282 for one line and 297 for two, and the first text
        // starts from 282 in both cases.
        if (crosses) lineY = std::max(lineY, sidePlay.y + sidePlay.h + 2 + (both ? 15 : 0));
    }
    if (!message_.empty() && !hint.empty()) {
        drawTextCentered(r, text, message_, cx, lineY - 15, theme::highlight, 20);
        int hw = 0, hh = 0;
        text.measureText(hint, 20, hw, hh);
        text.drawText(hint, cx - hw / 2, lineY + 17, cards::palette::kMuted, 20);
    } else if (!message_.empty() || !hint.empty()) {
        drawTextCentered(r, text, message_.empty() ? hint : message_, cx, lineY, theme::highlight, 24);
    }
}

void GuandanScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    const GuandanLayout& l = table_;
    strokeSdlRect(r, l.handArea(), cards::kHandAreaFrame);
    // The frame above is drawn even with no game or an empty hand, so the layout does not jump.
    if (!game_ || game_->hands[0].empty()) return;
    const std::vector<int>& hand = game_->hands[0];
    const int n = static_cast<int>(hand.size());
    for (int i = 0; i < n; ++i) {
        const int id = hand[static_cast<std::size_t>(i)];
        const bool selected = selection_.count(id) != 0;
        const int x = l.cardX(i, n);
        // Selected cards rise by 26 and the cursor adds 2 more, so a selected card under the
        // cursor stands 28 up.
        const int y = l.handY - (selected ? 26 : 0) - (i == cursor_ ? 2 : 0);
        drawCard(r, text, id, x, y, l.cw, l.ch, selected ? 255 : 210);
        // The wild frame comes before the state frames. The cursor's frame has the same rectangle
        // and covers it, while the selection frame lies one pixel further out and leaves it
        // visible.
        if (guandan::isWild(id)) {
            strokeRect(r, x - 2, y - 2, l.cw + 4, l.ch + 4, cards::palette::kTitle);
            text.drawText(lookupText("ui.guandan.label.wild"), x + 3, y + l.ch - 27, cards::palette::kTitle, 15);
        }
        if (selected)
            strokeRect(r, x - 3, y - 3, l.cw + 6, l.ch + 6, cards::palette::kCursor);
        else if (i == cursor_)
            strokeRect(r, x - 2, y - 2, l.cw + 4, l.ch + 4, cards::palette::kMuted);
    }
}

void GuandanScreen::drawButtons(SDL_Renderer* r, TextCache& text) {
    const GuandanLayout& l = table_;
    const bool mine = playerToMove();
    drawButton(r, text, buttonOn(l.rulesButton(), lookupText("ui.common.action.rules")), l.bfont);
    Button play = buttonOn(l.playButton(), lookupText("ui.common.action.play"));
    // The hover look is used as a cue that a selection is ready to play; it does not follow the
    // pointer.
    play.hovered = mine && !selection_.empty();
    play.disabled = !mine;
    drawButton(r, text, play, l.bfont);
    Button passButton = buttonOn(l.passButton(), lookupText("ui.bigtwo.action.pass"));
    // Passing needs a combo on the table, so a seat that leads cannot pass. The order of the test
    // matters: game_ is dereferenced only when it is the player's turn, so playerToMove must not
    // be true without a game.
    passButton.disabled = !mine || !guandan::currentCombo(*game_);
    drawButton(r, text, passButton, l.bfont);
    const SDL_Rect pass = l.passButton();
    const int top = pass.y + pass.h + 12;
    // The hints take what is left under the pass button down to 8 above the window's bottom; the
    // height stops at 0 when there is no room.
    cards::drawKeyHints(r, text, playKeys_, SDL_Rect{pass.x, top, pass.w, std::max(0, l.h - 8 - top)}, cards::palette::kMuted, 16);
}

void GuandanScreen::drawRules(SDL_Renderer* r, TextCache& text) {
    std::vector<RulesSection> sections;
    for (const char* key : ruleKeys()) sections.push_back({"", {trString(key)}});
    // Inserted at the front so that the key line, built from the current bindings, precedes the
    // rules.
    sections.insert(sections.begin(), RulesSection{"", {cards::keyRulesLine(playKeys_)}});
    drawRulesOverlay(r, text, table_.w, table_.h, trString("ui.common.action.rules"), sections, rulesKeys_.hint());
}

void GuandanScreen::drawResult(SDL_Renderer* r, TextCache& text) {
    const int w = table_.w, h = table_.h, cx = w / 2, cy = h / 2;
    // Blending is on only for the dimming layer, so the table shows through it; the panel is then
    // filled with blending off.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, w, h, cards::kResultDim);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillRect(r, cx - 330, cy - 170, 660, 336, cards::kResultPanelFill);
    strokeRect(r, cx - 330, cy - 170, 660, 336, cards::palette::kOutline);
    drawTextCentered(r, text, trString(won_ ? "ui.bigtwo.result.you_win" : "ui.bigtwo.result.you_lose"), cx,
                     cy - 146, won_ ? cards::palette::kWin : cards::palette::kLose, 40);
    if (game_) drawTextCentered(r, text, resultTotals(), cx, cy - 86, cards::palette::kText, 24);
    cards::drawResultButtons(r, text, cx, cy + 44, lookupText("ui.common.action.again"), resultFocus_);
    // The hint strip is 628 wide, 16 inside the panel on each side, and ends at cy + 158, 8 above
    // the panel's bottom edge.
    if (!holdSwitch())
        drawTextInRectFitted(r, text, resultKeys_.hint(), SDL_Rect{cx - 314, cy + 118, 628, 40}, cards::palette::kMuted, 20, 13);
}

void GuandanScreen::drawCard(SDL_Renderer* r, TextCache& text, int id, int x, int y, int w, int h, int alpha) const {
    cards::drawCardBase(r, x, y, w, h);
    // Maps an id from either deck to 0..53 for the ink: 60 becomes 6. The added 54 keeps a
    // negative id in range, so -1 becomes 53.
    const int single = ((id % 54) + 54) % 54;
    std::uint32_t colour = cards::cardInk(single);
    // Dims the glyph only; the card base is drawn in full. Each of the three low bytes is scaled,
    // for example 128 * 210 / 255 = 105, and the top byte is replaced by alpha. At 255 the ink is
    // used as it is.
    if (alpha < 255) {
        const auto scale = [alpha](std::uint32_t c, int shift) {
            return static_cast<std::uint32_t>(((c >> shift) & 0xffu) * static_cast<std::uint32_t>(alpha) / 255u) << shift;
        };
        colour = scale(colour, 0) | scale(colour, 8) | scale(colour, 16) | (static_cast<std::uint32_t>(alpha) << 24);
    }
    cards::drawFittedGlyph(r, text, guandan::cardGlyph(id), colour, x, y, w, h, false, 0);
}

}  // namespace ui
