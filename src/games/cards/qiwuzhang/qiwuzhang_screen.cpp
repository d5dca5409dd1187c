/*
 * Runs a round between the player and the computer on screen and draws it in a wide or a compact
 * layout. phase_ steers the round: 0 reveals the two lowest cards, 1 is play and 2 is the result;
 * startPlay and afterMove move it forward, and startRound deals anew. Rules and move choice stay
 * in the qiwuzhang functions, whose results become toasts, sounds and status lines here. trick_
 * keeps what the seats show on the table, apart from the trick cards in game_. Drawing reads its
 * positions from layout_, so one set of drawing methods serves both layouts.
 */
#include "games/cards/qiwuzhang/qiwuzhang_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_screens.h"
#include "games/cards/card_table_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
// This file's helpers; named because sources compile in unity batches.
namespace qwzv {

using namespace cards::palette;
// The deal opens by showing both lowest cards for a while.
constexpr cards::TablePacing kPacing{.firstMoveMs = 2400, .computerMs = 800, .autoplayMs = 240, .messageMs = 1600};

std::string numText(size_t n) { return std::to_string(n); }

}  // namespace qwzv

QiWuZhangLayout qiWuZhangTableLayout() {
    // QiWuZhang keeps its button pitch as a stored value.
    QiWuZhangLayout l = cards::wideLayout<QiWuZhangLayout>({true, 92});
    // These positions build on the table rectangle, so wideLayout has to fill it first.
    l.centreX = l.tableX + l.tableW / 2;
    l.aiPlayTop = l.tableY + 150;
    l.mePlayTop = l.tableY + 350;
    l.backTop = l.tableY + 44;
    return l;
}

QiWuZhangLayout qiWuZhangCompactLayout(int width, int height) {
    QiWuZhangLayout l;
    // This goes first because the lines below read the table and card sizes it fills in.
    l.takeCompact(width, height);
    l.width = l.tableW;
    l.height = std::max(240, height);
    l.centreX = l.width / 2;
    // Cards of a play lie side by side with 4 pixels between them, until drawSeatPlay has to
    // squeeze the row.
    l.playStep = l.cardW + 4;
    const cards::BackSize backs = cards::compactBacks(l.cardH);
    l.backW = backs.w;
    l.backH = backs.h;
    l.backStep = backs.step;
    l.backTop = 38;
    // Leaves 6 pixels under the opponent's backs: with backs 40 high they span 38 to 78, and the
    // play starts at 84.
    l.aiPlayTop = 34 + l.backH + 10;
    // The row moves down with the table height but never above 34. A table 300 high with cards 90
    // high gives 34 + 182 = 216; a table 100 high gives 34.
    l.mePlayTop = 34 + std::max(0, l.tableH - l.cardH - 28);
    l.barY = l.compactButtonY();
    l.barGap = 8;
    return l;
}

std::unique_ptr<MiniGameScreen> makeQiWuZhangScreen(const MiniGameContext& context) {
    return std::make_unique<QiWuZhangScreen>(context);
}

// The screen starts with the wide layout; applyCompactLayout replaces it as a whole.
QiWuZhangScreen::QiWuZhangScreen(const MiniGameContext& context)
    : RefillTableScreen(context, "qwz", qwzv::kPacing), layout_(qiWuZhangTableLayout()) {
    buildKeys();
}

void QiWuZhangScreen::buildKeys() {
    // The handler captures this, so the keys must not be used after the screen is gone.
    resultKeys_ = kitResultKeys({[this] { startRound(); }, 86});
}

// --- Flow -------------------------------------------------------------------

bool QiWuZhangScreen::init(std::string* error) {
    // If opening fails, no round is dealt, and error has been handed on for the reason.
    if (!openRefillTable("ui.qiwuzhang.error", "OV_QWZ_AUTO", "OV_QWZ_RULES", error)) return false;
    startRound();
    return true;
}

void QiWuZhangScreen::applyCompactLayout(int width, int height) { layout_ = qiWuZhangCompactLayout(width, height); }

std::string QiWuZhangScreen::seatLabel(int seat) const {
    return lookupText(seat == 0 ? "seat.0" : "ui.qiwuzhang.seat.ai");
}

// Starts the first round from init and each later one from the result keys. It replaces the whole
// Game, so nothing of the last round's cards or result carries over.
void QiWuZhangScreen::startRound() {
    game_ = qiwuzhang::newGameSeeded(seeds_.nextDeal());
    // The reveal and the leader toast get the same 2400 ms, so the seat that leads is named for as
    // long as the cards are shown.
    revealEndsAt_ = clock_.after(qwzv::kPacing.firstMoveMs);
    openDeal(game_.lowCards);
    showToast(cards::seatFillText("ui.qiwuzhang.toast.leader", game_.firstLeader == 0, seatLabel(game_.firstLeader)),
              qwzv::kPacing.firstMoveMs);
}

// Ends the reveal. The delay puts a pause before the first scheduled move: 800 ms after a normal
// reveal, none in an automatic run.
void QiWuZhangScreen::startPlay(std::uint32_t delay) {
    phase_ = 1;
    trick_.clear();
    driver_.schedule(delay);
}

void QiWuZhangScreen::update(std::uint32_t now) {
    // The frame's time is taken in before the reveal deadline below is tested.
    beginFrame(now);
    if (driver_.autoRun.on) {
        // The reveal ends at once and the computer plays seat 0 too.
        if (phase_ == 0) startPlay(0);
        // The callback returns an empty string until the game is finished, then a summary such as
        // "winner=1 me=24 ai=30 success=0". It relies on afterMove having set won_ by then.
        driver_.runAuto([this](bool finished) {
            if (!finished) return std::string();
            return "winner=" + std::to_string(game_.result) + " me=" + std::to_string(game_.seats[0].collected.size()) +
                   " ai=" + std::to_string(game_.seats[1].collected.size()) + " success=" + (won_ ? "1" : "0");
        });
        // An automatic run must not reach playTurn as well, or two paths would drive the same game
        // in one frame.
        return;
    }
    if (phase_ == 0) {
        if (clock_.reached(revealEndsAt_)) startPlay(qwzv::kPacing.computerMs);
        return;
    }
    playTurn();
}

void QiWuZhangScreen::afterMove(const qiwuzhang::ActionResult& result) {
    // The plays on show go away together with the trick they belonged to; without this, the old
    // cards would stay in view while the taker leads.
    if (result.trickTaken) {
        trick_.clear();
        showToast(cards::seatFillText("ui.qiwuzhang.toast.collect", result.seat == 0, seatLabel(result.seat),
                                      std::to_string(result.count)),
                  qwzv::kPacing.messageMs);
    }
    // A finished game returns before nextTurn, as no seat is left to act. A draw leaves won_ false
    // and so plays the losing sound.
    if (game_.over) {
        phase_ = 2;
        won_ = qiwuzhang::resultKey(game_) == "win";
        resultFocus_ = 0;
        playSound(context_, won_ ? "winSoft" : "loseSoft");
        return;
    }
    nextTurn();
}

bool QiWuZhangScreen::isCombination(const std::vector<int>& cards) const {
    return qiwuzhang::analyzeCombo(cards).type != qiwuzhang::None;
}

// Only "follow" has a text of its own. Any other reason, "turn" or "cards" for example, is shown
// as an illegal combination.
const char* QiWuZhangScreen::refusalKey(const std::string& reason) const {
    return reason == "follow" ? "ui.qiwuzhang.error.cannot_follow" : cards::keys::kIllegalCombo;
}

void QiWuZhangScreen::hint() {
    if (!myTurn()) return;
    // The player's hint comes from the chooser that the computer uses, with null standing for a
    // lead. An empty list means that it would pass.
    offerHint(qiwuzhang::suggestPlay(game_.seats[0], following() ? &game_.current : nullptr, game_.trick),
              qwzv::kPacing.messageMs);
}

std::string QiWuZhangScreen::debugState() const {
    // The opening reveal also reports as playing; only the result phase differs.
    return lookupText(phase_ == 2 ? "ui.qiwuzhang.status.round_over" : cards::keys::kPlaying);
}

// The phases are tested before the turn, because turn already names the leader during the reveal
// and still holds a seat after the end.
std::string QiWuZhangScreen::statusText() const {
    if (phase_ == 0)
        return cards::seatFillText("ui.qiwuzhang.toast.leader", game_.firstLeader == 0, seatLabel(game_.firstLeader));
    if (phase_ == 2) return cards::resultTitle(qiwuzhang::resultKey(game_), "ui.qiwuzhang.result.draw");
    if (game_.turn == 0) return lookupText(following() ? "ui.qiwuzhang.tip.you_follow" : "ui.qiwuzhang.tip.you_lead");
    return cards::fillText("ui.qiwuzhang.status.waiting", seatLabel(game_.turn));
}

// --- Geometry ---------------------------------------------------------------

SDL_Rect QiWuZhangScreen::buttonRect(int index) const {
    // The five slots are play, pass, hint, rules and quit, in that order. Drawing and tapping both
    // take their rectangles from here, which keeps a button and its touch area together.
    return layout_.buttonAt(index, 5, layout_.barY, layout_.barGap);
}

// --- Input ------------------------------------------------------------------

void QiWuZhangScreen::onTap(const input::Event& e) {
    // Buttons get the tap first. A card is toggled only when no button took the tap and it is the
    // player's turn.
    if (tapActions(e.x, e.y, phase_ == 1, 3, [this](int slot) { return buttonRect(slot); }) || !myTurn()) return;
    const int card = handCardAt(e.x, e.y);
    if (card >= 0) toggleCard(card);
}

// --- Drawing ----------------------------------------------------------------

void QiWuZhangScreen::drawCard(SDL_Renderer* r, TextCache& text, int card, int x, int y, int w, int h,
                               bool faceDown, bool outline) {
    // The opponent's backs are drawn with card -1, so the id must not be used while faceDown is
    // set.
    if (faceDown)
        cards::drawCardBack(r, text, x, y, w, h);
    else
        cards::drawFaceCard(r, text, card, x, y, w, h, outline);
}

// One table for both layouts: the opponent's corner, the reveal or the
// seats' plays, then the hand with its lines.
void QiWuZhangScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    const QiWuZhangLayout& l = layout_;
    cards::drawTableArea(r, l);
    if (l.compact)
        drawCompactOpponent(r, text);
    else
        drawOpponent(r, text);
    // During the reveal the two lowest cards take the place of the plays; afterwards seat 1's play
    // goes above and seat 0's below.
    if (phase_ == 0) {
        drawReveal(r, text);
    } else {
        const int labelSize = l.compact ? 16 : 20;
        drawSeatPlay(r, text, 1, l.centreX, l.aiPlayTop, labelSize);
        drawSeatPlay(r, text, 0, l.centreX, l.mePlayTop, labelSize);
    }
    drawHandAndLines(r, text);
}

void QiWuZhangScreen::drawCompactTable(SDL_Renderer* r, TextCache& text) { drawTable(r, text); }

void QiWuZhangScreen::drawOpponent(SDL_Renderer* r, TextCache& text) {
    const QiWuZhangLayout& l = layout_;
    const qiwuzhang::Seat& ai = game_.seats[1];
    drawTextCentered(r, text, seatLabel(1) + " · " + cards::fillText("ui.qiwuzhang.label.collected", qwzv::numText(ai.collected.size())),
                     l.centreX, l.tableY + 16, qwzv::kGold, 22);
    const int k = std::min<int>(5, static_cast<int>(ai.hand.size()));
    // Centres the row on its true width. Five backs 40 wide with a step of 20 take 4 * 20 + 40 =
    // 120, so the first starts 60 left of the centre. An empty hand draws no backs.
    const int first = l.centreX - ((k - 1) * l.backStep + l.backW) / 2;
    for (int i = 0; i < k; ++i) drawCard(r, text, -1, first + i * l.backStep, l.backTop, l.backW, l.backH, true, false);
    drawTextCentered(r, text, cards::fillText(cards::keys::kCardsLeft, qwzv::numText(ai.hand.size())), l.centreX, l.tableY + 97,
                     qwzv::kMuted, 18);
}

void QiWuZhangScreen::drawCompactOpponent(SDL_Renderer* r, TextCache& text) {
    const QiWuZhangLayout& l = layout_;
    const qiwuzhang::Seat& ai = game_.seats[1];
    const std::string label = seatLabel(1) + " · " + cards::fillText("ui.qiwuzhang.label.collected", qwzv::numText(ai.collected.size()));
    const std::string remaining = cards::fillText(cards::keys::kCardsLeft, qwzv::numText(ai.hand.size()));
    const int k = std::min<int>(5, static_cast<int>(ai.hand.size()));
    // Squeezes the backs so that the steps add about two back widths at most: five backs 30 wide
    // use a step of 60 / 4 = 15 and take 90 in total. The test on k avoids a division by zero with
    // a single card, and the floor of 4 keeps the edges apart.
    const int step = k > 1 ? std::min(l.backStep, std::max(4, 2 * l.backW / (k - 1))) : l.backStep;
    const int backs = k > 0 ? l.backW + (k - 1) * step : 0;
    const int labelW = cards::textWidth(text, label, 13);
    const int remainingW = cards::textWidth(text, remaining, 12);
    // Label, backs and remaining count are centred as one row; the 24 is the two gaps of 12 placed
    // between them below.
    const int x = (l.width - backs - labelW - remainingW - 24) / 2;
    text.drawText(label, x, 40, qwzv::kGold, 13);
    const int backX = x + labelW + 12;
    // The 38 must stay equal to the compact layout's backTop, from which drawReveal works out
    // whether its labels clear this row.
    for (int i = 0; i < k; ++i) drawCard(r, text, -1, backX + i * step, 38, l.backW, l.backH, true, false);
    text.drawText(remaining, backX + backs + 12, 42, qwzv::kMuted, 12);
}

void QiWuZhangScreen::drawReveal(SDL_Renderer* r, TextCache& text) {
    const QiWuZhangLayout& l = layout_;
    // The centres end up cardW + 70 apart, which leaves 70 pixels between the two cards.
    const int offset = (l.cardW + 70) / 2;
    const int cardY = l.compact ? l.tableY + l.tableH / 2 - l.cardH / 2 + 14 : l.tableY + 302;
    const int labelY = cardY - 30;
    const int labelSize = l.compact ? 14 : 20;
    const int centres[2] = {l.centreX + offset, l.centreX - offset};  // the computer's card on the left
    // On a small window the labels would land on the opponent's row; the
    // leader toast names the seats there.
    const bool labels = !l.compact || labelY >= l.backTop + l.backH + 4;
    for (int s = 0; s < qiwuzhang::kSeats; ++s) {
        if (labels) drawTextCentered(r, text, seatLabel(s), centres[s], labelY, qwzv::kGold, labelSize);
        // A seat without a low card holds -1, and nothing is drawn for it.
        if (game_.lowCards[s] >= 0)
            drawCard(r, text, game_.lowCards[s], centres[s] - l.cardW / 2, cardY, l.cardW, l.cardH, false, false);
    }
}

void QiWuZhangScreen::drawSeatPlay(SDL_Renderer* r, TextCache& text, int seat, int centreX, int top,
                                   int labelSize) {
    const QiWuZhangLayout& l = layout_;
    // A pass is tested first, so it shows in place of any cards still stored for the seat.
    if (trick_.passed[seat]) {
        drawTextCentered(r, text, lookupText("ui.common.action.pass"), centreX, top + l.cardH / 2 - labelSize / 2,
                         qwzv::kMuted, labelSize);
        return;
    }
    const std::vector<int>& shown = trick_.shown[seat];
    const int n = static_cast<int>(shown.size());
    if (n == 0) return;
    // The step shrinks when a long play would not fit. With a table 300 wide, cards 60 wide and a
    // playStep of 64, five cards get (300 - 60 - 40) / 4 = 50 and take 260, which leaves 20 free
    // on each side. One card needs no step, and the test also avoids dividing by zero.
    const int step = n > 1 ? std::max(4, std::min(l.playStep, (l.tableW - l.cardW - 40) / (n - 1))) : 0;
    const int first = centreX - (l.cardW + (n - 1) * step) / 2;
    for (int i = 0; i < n; ++i)
        drawCard(r, text, shown[static_cast<size_t>(i)], first + i * step, top, l.cardW, l.cardH, false, false);
}

void QiWuZhangScreen::drawHandAndLines(SDL_Renderer* r, TextCache& text) {
    // The base class does the drawing and gets the three count lines from here. The class name is
    // needed, because this method hides the base method of the same name.
    RefillTableScreen::drawHandAndLines(
        r, text,
        seatLabel(0) + " · " +
            cards::fillText("ui.qiwuzhang.label.collected", qwzv::numText(game_.seats[0].collected.size())),
        cards::fillText("ui.qiwuzhang.label.table_count", qwzv::numText(game_.trick.size())),
        cards::fillText("ui.qiwuzhang.label.deck_count", qwzv::numText(game_.drawPile.size())));
}

void QiWuZhangScreen::drawButtons(SDL_Renderer* r, TextCache& text, int labelSize) {
    // Play, pass and hint appear only during play, while rules and quit stay in their slots in
    // each phase. Pass also needs a combination to follow, matching the "leadRequired" refusal in
    // the rules.
    if (phase_ == 1) {
        const bool mine = game_.turn == 0 && !game_.over;
        drawButton(r, text, cards::tableButton(buttonRect(0), lookupText("ui.common.action.play"), mine), labelSize);
        drawButton(r, text, cards::tableButton(buttonRect(1), lookupText("ui.common.action.pass"), mine && following()),
                   labelSize);
        drawButton(r, text, cards::tableButton(buttonRect(2), lookupText("ui.common.action.hint"), mine), labelSize);
    }
    drawButton(r, text, cards::tableButton(buttonRect(3), lookupText("ui.common.action.rules"), true), labelSize);
    drawButton(r, text, cards::tableButton(buttonRect(4), lookupText("ui.common.action.quit"), true), labelSize);
}

void QiWuZhangScreen::drawSidePanel(SDL_Renderer* r, TextCache& text) {
    const QiWuZhangLayout& l = layout_;
    cards::drawPanelHeading(r, text, SDL_Rect{l.panelX, l.panelY, l.panelW, l.panelH}, l.titleY, l.statusY,
                            l.separatorY, gameName("qiWuZhang"), statusText());
    drawButtons(r, text, 26);
    // A message takes the place of the key hints for as long as it is set.
    if (!message_.empty()) {
        drawTextInRectFitted(r, text, message_, SDL_Rect{l.panelX + 18, l.messageTop, l.panelW - 36, 70}, qwzv::kGold,
                             18, 12);
        return;
    }
    cards::drawKeyHints(r, text, playKeys_, l.messageArea(), qwzv::kMuted, 17);
}

std::string QiWuZhangScreen::pileCountText() const {
    return cards::fillText("ui.qiwuzhang.label.deck_count", qwzv::numText(game_.drawPile.size()));
}

// The pile count goes in because it shares the top bar with the status text; drawTopBar ends its
// heading at this area's right edge and draws the count beyond it.
SDL_Rect QiWuZhangScreen::statusArea() const { return statusAreaOf(layout_, "qiWuZhang", pileCountText(), 60); }

void QiWuZhangScreen::drawTopBar(SDL_Renderer* r, TextCache& text) {
    const QiWuZhangLayout& l = layout_;
    const int W = l.width;
    cards::drawTopBarHeading(r, text, W, gameName("qiWuZhang"), statusText(), statusArea().x + statusArea().w);
    drawTextRight(r, text, pileCountText(), W - 8, 9, qwzv::kMuted, 13);
    drawButtons(r, text, 15);
    if (!message_.empty()) {
        // Centres the message on the table: with the middle at 200, the text box spans 182 to 218
        // and its backing 178 to 222.
        const int y0 = l.tableY + l.tableH / 2 - 18;
        // Blending is on just for the backing, so the table shows through it, and is switched off
        // again before the text and later drawing.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        fillRect(r, 12, y0 - 4, W - 24, 44, 0xaa000000);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        drawTextBlock(r, text, message_, SDL_Rect{20, y0, W - 40, 36}, qwzv::kGold, 15, 18, 2, true);
    }
}

void QiWuZhangScreen::drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h) {
    const int cx = w / 2;
    const int cy = h / 2;
    // The panel has a fixed size of 620 by 340 around the centre, and the text lines below are
    // placed relative to the same centre.
    cards::drawResultFrame(r, w, h, SDL_Rect{cx - 310, cy - 170, 620, 340}, qwzv::kResultPanel);
    const std::string key = qiwuzhang::resultKey(game_);
    // A draw has its own title but shares the colour of a loss.
    drawTextCentered(r, text, cards::resultTitle(key, "ui.qiwuzhang.result.draw"), cx, cy - 136, key == "win" ? qwzv::kWin : qwzv::kLose, 30);
    drawTextCentered(r, text,
                     cards::fillText("ui.qiwuzhang.result.mine_ai", qwzv::numText(game_.seats[0].collected.size()),
                           qwzv::numText(game_.seats[1].collected.size())),
                     cx, cy - 66, qwzv::kText, 22);
    drawTextCentered(r, text, lookupText("ui.qiwuzhang.result.rule_hint"), cx, cy - 20, qwzv::kMuted, 17);
    // The focus starts at 0 for each result, since afterMove resets it.
    cards::drawResultButtons(r, text, cx, cy + 86, lookupText("ui.common.action.again"), resultFocus_);
}

void QiWuZhangScreen::drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h) {
    cards::drawRulesPage(r, text, w, h, playKeys_, rulesKeys_, {
        "ui.qiwuzhang.rule.controls", "ui.qiwuzhang.rule.setup",   "ui.qiwuzhang.rule.power",
        "ui.qiwuzhang.rule.combo",    "ui.qiwuzhang.rule.follow",  "ui.qiwuzhang.rule.bomb",
        "ui.qiwuzhang.rule.opening",  "ui.qiwuzhang.rule.flow",    "ui.qiwuzhang.rule.end",
    });
}

}  // namespace ui
