/*
 * Runs a QiWang523 round on screen, from the deal through the turns to the result panel. newRound
 * picks the target and strength and starts phase 0, the deal pause; endDealPause moves to phase 1,
 * play; finishRound moves to phase 2, the result. update drives these steps by the clock, and
 * afterMove decides after each move whether to pause on a sweep, finish or pass the turn on. A
 * target score of 0 means free play, and that one test switches buttons, texts and the carrying of
 * totals between rounds. Drawing and hit tests take their rectangles from the same layout_
 * functions, so both must use the same slot numbers.
 */
#include "games/cards/qiwang523/qiwang523_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_screens.h"
#include "games/cards/card_table_screen.h"
#include "games/cards/card_utils.h"
#include "games/cards/qiwang523/qiwang523_ai.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
// This file's helpers; named because sources compile in unity batches.
namespace qw523v {

using namespace cards::palette;
// The deal opens on the seats' lowest cards for a while.
constexpr cards::TablePacing kPacing{.firstMoveMs = 2400, .computerMs = 800, .autoplayMs = 240, .messageMs = 1600};
// How long a sweep stays on the table before the result.
constexpr std::uint32_t kSweepPauseMs = 1600;
// A first round ending above this total carries into another round.
constexpr int kFirstRoundFloor = 35;

std::string num(int v) { return std::to_string(v); }

}  // namespace qw523v

QiWang523Layout qiWang523StandardLayout() { return cards::wideLayout<QiWang523Layout>(); }

QiWang523Layout qiWang523CompactLayout(int width, int height) {
    QiWang523Layout l;
    // The shared compact geometry must be taken first, since the lines below derive from its card
    // and table sizes.
    l.takeCompact(width, height);
    l.shownStep = l.cardW + 4;
    const cards::BackSize backs = cards::compactBacks(l.cardH);
    l.backW = backs.w;
    l.backH = backs.h;
    l.backStep = backs.step;
    l.sideSlot = cards::compactSideColumn(l.tableW);
    // Both display heights are offsets from tableY, added when drawing. A table 300 high puts the
    // computer seats' cards 12 below its top; the player's end 8 above its bottom. The clamps keep
    // a very low table from giving negative offsets.
    l.aiShownY = std::max(cards::roundHalfAway(l.tableH * 0.04), 0);
    l.meShownY = std::max(l.tableH - l.cardH - 8, 0);
    l.barY = l.compactButtonY();
    l.barGap = 8;
    return l;
}

std::unique_ptr<MiniGameScreen> makeQiWang523Screen(const MiniGameContext& context) {
    return std::make_unique<QiWang523Screen>(context);
}

// Sets up layout and keys but deals nothing; the first deal comes from init.
QiWang523Screen::QiWang523Screen(const MiniGameContext& context)
    : RefillTableScreen(context, "qw523", qw523v::kPacing), layout_(qiWang523StandardLayout()) {
    buildKeys();
}

void QiWang523Screen::buildKeys() {
    // The callbacks hold this and read the state when called, so one setup serves every round. The
    // 86 and the next-round condition match those drawResultPanel uses for its buttons, and the
    // last callback lets the strength buttons answer on the result too.
    resultKeys_ = kitResultKeys({[this] { again(); }, 86, "ui.qiwang523.action.next_round",
                                 [this] { return !freePlay() && roundStatus_ == 3; },
                                 [this](const input::Event& e) { return tapLevel(e); }});
}

std::vector<int> QiWang523Screen::computerPlay(int seat) const { return qiwang523::aiChoosePlay(game_, seat, aiTier_); }

// --- Flow -------------------------------------------------------------------

bool QiWang523Screen::init(std::string* error) {
    // On failure no round is dealt, and the caller gets false with error passed on to
    // openRefillTable.
    if (!openRefillTable("ui.qiwang523.error", "OV_QW523_AUTO", "OV_QW523_RULES", error)) return false;
    newRound();
    return true;
}

void QiWang523Screen::applyCompactLayout(int width, int height) { layout_ = qiWang523CompactLayout(width, height); }

void QiWang523Screen::newRound() {
    // A target in the context wins over everything else. A campaign, or a start from outside the
    // lab's list, derives one from the position; what remains is free play with 0. This has to be
    // settled before freePlay() is asked below.
    if (context_.target > 0)
        targetScore_ = context_.target;
    else if (context_.campaign || !context_.labList)
        targetScore_ = qiwang523::targetScore(context_.pos);
    else
        targetScore_ = 0;
    game_ = qiwang523::newGameSeeded(seeds_.nextDeal(), targetScore_);
    // Set after the assignment above, which replaces the whole game and would wipe it.
    game_.carried = carriedTotal_;
    aiTier_ = freePlay() ? chosenLevel_ : cards::aiTierFromLevel(context_.pos);
    // A new deal can start during the pause after a sweep, through a strength button. Left set,
    // the flag would make update finish the fresh round as soon as finishAt_ passed.
    finishing_ = false;
    // The pause and the message naming the leader share one length, 2400 ms, so they end together.
    dealPauseEnd_ = clock_.after(qw523v::kPacing.firstMoveMs);
    openDeal(game_.lowestCard);
    showToast(cards::seatFillText("ui.qiwang523.toast.leader", game_.leader == 0, cards::seatName(game_.leader)),
              qw523v::kPacing.firstMoveMs);
}

// Must run once per round: with status 3 a second call would advance the round number again and
// feed the new total back in as carried.
void QiWang523Screen::finishRound() {
    finishing_ = false;
    phase_ = 2;
    const auto [total, status] =
        qiwang523::roundStatus(game_.seats[0].score, targetScore_, carriedTotal_, roundNumber_);
    roundTotal_ = total;
    roundStatus_ = status;
    if (freePlay()) {
        // Free play is judged by this deal alone; with a target, only status 1 is a win.
        won_ = qiwang523::resultKey(game_) == "win";
    } else {
        won_ = status == 1;
        if (status == 3) {
            ++roundNumber_;
            // The total replaces the carried one and is not added to it, as roundStatus was
            // already given the old value.
            carriedTotal_ = total;
        }
    }
    resultFocus_ = 0;
    // Going on to another round gets the winning sound as well, although won_ is false then.
    playSound(context_, won_ || (!freePlay() && status == 3) ? "winSoft" : "loseSoft");
}

void QiWang523Screen::again() {
    // After a win or a loss the series starts over. After status 3 finishRound has already stored
    // the new total and round number, so they stay.
    if (!freePlay() && (roundStatus_ == 1 || roundStatus_ == 2)) {
        carriedTotal_ = 0;
        roundNumber_ = 1;
    }
    newRound();
}

void QiWang523Screen::chooseLevel(int level) {
    // Tapping the strength in use must not throw away the running deal; a different one does.
    if (level == chosenLevel_) return;
    chosenLevel_ = level;
    carriedTotal_ = 0;
    roundNumber_ = 1;
    // newRound reads the chosen level and the carried total, so both are set before it. The
    // message follows because newRound shows one of its own.
    newRound();
    showToast(lookupText("ui.qiwang523.toast.difficulty_changed"), qw523v::kPacing.messageMs);
}

// Takes the outcome of a move and leaves by one path: a sweep ends the round now or after a pause,
// a finished game ends it at once, and anything else hands over the turn.
void QiWang523Screen::afterMove(const qiwang523::ActionResult& result) {
    if (result.sweep) {
        trick_.clear();
        // The sweep puts the hands from the result on the table in place of the last trick. A seat
        // without an entry keeps its cleared display.
        for (int s = 0; s < qiwang523::kSeats; ++s)
            if (static_cast<size_t>(s) < result.hands.size()) trick_.shown[s] = result.hands[s];
        showToast(cards::seatFillText("ui.qiwang523.toast.deck_empty_last", result.seat == 0, cards::seatName(result.seat)),
                  qw523v::kPacing.messageMs);
        // The automatic run cannot wait here: its branch in update returns before finishing_ is
        // looked at, so the pause would not be ended.
        if (driver_.autoRun.on) {
            finishRound();
        } else {
            finishing_ = true;
            finishAt_ = clock_.after(qw523v::kSweepPauseMs);
        }
        return;
    }
    if (result.trickTaken) {
        trick_.clear();
        // A trick without points gets a message with no number in it.
        if (result.points < 1)
            showToast(cards::seatFillText("ui.qiwang523.toast.collect", result.seat == 0, cards::seatName(result.seat)),
                      qw523v::kPacing.messageMs);
        else
            showToast(cards::seatFillText("ui.qiwang523.toast.collect_pts", result.seat == 0, cards::seatName(result.seat),
                                          qw523v::num(result.points)),
                      qw523v::kPacing.messageMs);
    }
    // Checked after the trick message, so a last trick that also ends the game is still announced.
    if (game_.over) {
        finishRound();
        return;
    }
    nextTurn();
}

void QiWang523Screen::endDealPause() {
    phase_ = 1;
    // Removes what the deal pause showed, so that play starts on an empty table.
    trick_.clear();
    driver_.schedule(qw523v::kPacing.computerDelay(driver_.autoRun.on));
}

// True means a step was made, false that the deal pause is still running.
bool QiWang523Screen::autoStep() {
    if (phase_ == 0) {
        if (!clock_.reached(dealPauseEnd_)) return false;
        endDealPause();
        return true;
    }
    // The computer plays seat 0 too.
    return driver_.autoStep();
}

// Each frame takes one route: the automatic run, the pause after a sweep, the deal pause, or a
// turn. The early returns keep cards from being played during either pause.
void QiWang523Screen::update(std::uint32_t now) {
    beginFrame(now);
    if (driver_.autoRun.on) {
        driver_.runAuto(
            [this](bool finished) {
                // The summary stays empty until the run is finished; its success value is won_, so
                // it follows the rule of the current mode.
                if (!finished) return std::string();
                return "winner=" + std::to_string(game_.winner) + " me=" + std::to_string(game_.seats[0].score) +
                       " ai1=" + std::to_string(game_.seats[1].score) + " ai2=" +
                       std::to_string(game_.seats[2].score) + " success=" + (won_ ? "1" : "0");
            },
            [this] { return autoStep(); });
        return;
    }
    if (finishing_) {
        if (clock_.reached(finishAt_)) finishRound();
        return;
    }
    if (phase_ == 0) {
        if (clock_.reached(dealPauseEnd_)) endDealPause();
        return;
    }
    playTurn();
}

// Tells only whether the cards form a shape. Whether they beat the table is a separate question
// with its own refusal text.
bool QiWang523Screen::isCombination(const std::vector<int>& cards) const {
    return qiwang523::analyzeCombo(cards).type != qiwang523::None;
}

const char* QiWang523Screen::refusalKey(const std::string& reason) const {
    // Any reason other than "beat" is reported as an illegal combination.
    return reason == "beat" ? cards::keys::kCannotBeat : cards::keys::kIllegalCombo;
}

void QiWang523Screen::hint() {
    if (!myTurn()) return;
    const qiwang523::ComboInfo none;
    // When the player leads, an empty combination of type None stands in for the one on the table.
    offerHint(qiwang523::hintPlay(game_.seats[0].hand, following() ? game_.current : none), qw523v::kPacing.messageMs);
}

std::string QiWang523Screen::debugState() const {
    // The deal pause counts as playing here.
    return lookupText(phase_ == 2 ? "ui.qiwang523.status.round_over" : cards::keys::kPlaying);
}

std::string QiWang523Screen::statusLine() const {
    // The phases are tested before the turn, because whose turn it is matters only during play.
    if (phase_ == 0)
        return cards::seatFillText("ui.qiwang523.toast.leader", game_.leader == 0, cards::seatName(game_.leader));
    if (phase_ == 2) return cards::resultTitle(qiwang523::resultKey(game_), "ui.qiwang523.result.draw");
    if (game_.turn == 0) return lookupText(following() ? "ui.qiwang523.tip.you_follow" : "ui.qiwang523.tip.you_lead");
    return cards::fillText("ui.qiwang523.status.waiting", cards::seatName(game_.turn));
}

// --- Geometry ---------------------------------------------------------------

SDL_Rect QiWang523Screen::buttonRect(int slot) const {
    // Free play's compact row holds the four strength buttons too.
    return layout_.buttonAt(slot, freePlay() ? 9 : 5, layout_.barY, layout_.barGap);
}

SDL_Rect QiWang523Screen::levelButtonRect(int level) const {
    const QiWang523Layout& l = layout_;
    // Levels 1 to 4 take slots 3 to 6 of the nine-slot row, between the hint button and the rules
    // button.
    if (l.compact) return buttonRect(level + 2);
    // The 54 is two margins of 18 and three gaps of 6. A panel 294 wide gives buttons of 60 at 18,
    // 84, 150 and 216, the last ending 18 before the edge.
    const int w = (l.panelW - 54) / 4;
    return SDL_Rect{l.panelX + 18 + (level - 1) * (w + 6), l.separatorY + 64, w, 24};
}

// --- Input ------------------------------------------------------------------

bool QiWang523Screen::hitButtons(int x, int y) {
    // The rules button is slot 7 when the strength buttons share the row and slot 3 otherwise.
    // drawActionButtons makes the same choice, and the two must agree or taps land on the wrong
    // button.
    const bool wideBar = layout_.compact && freePlay();
    return tapActions(x, y, phase_ == 1, wideBar ? 7 : 3, [this](int slot) { return buttonRect(slot); });
}

bool QiWang523Screen::tapLevel(const input::Event& e) {
    if (!freePlay()) return false;
    for (int level = 1; level <= 4; ++level) {
        if (rectContains(levelButtonRect(level), e.x, e.y)) {
            chooseLevel(level);
            // The tap counts as taken even when the level is already in use, so it does not fall
            // through to whatever handles it next.
            return true;
        }
    }
    return false;
}

void QiWang523Screen::onTap(const input::Event& e) {
    // The order matters: strength and action buttons are tried at any time, the hand only on the
    // player's turn.
    if (tapLevel(e) || hitButtons(e.x, e.y) || !myTurn()) return;
    const int card = hitHandCard(e.x, e.y);
    // Only -1 means no card, so an id of 0 is accepted.
    if (card >= 0) toggleCard(card);
}

// --- Drawing ----------------------------------------------------------------

void QiWang523Screen::drawTable(SDL_Renderer* r, TextCache& text) {
    const QiWang523Layout& l = layout_;
    cards::drawTableArea(r, l);
    drawSeatPanel(r, text, 2, l.tableX + 24, l.tableY + 18, false);
    drawSeatPanel(r, text, 1, l.tableX + l.tableW - 24, l.tableY + 18, true);
    // Seat 2 sits on the left and its cards grow rightwards; seat 1 mirrors it. The inset of 60 is
    // repeated in drawLastPlay's room for these displays, so change both together.
    drawLastPlay(r, text, 2, l.tableX + 60, l.tableY + 208, 2);
    drawLastPlay(r, text, 1, l.tableX + l.tableW - 60, l.tableY + 208, 1);
    drawLastPlay(r, text, 0, l.tableX + l.tableW / 2, l.tableY + 340, 0);
    drawHandAndLines(r, text);
}

void QiWang523Screen::drawCompactTable(SDL_Renderer* r, TextCache& text) {
    const QiWang523Layout& l = layout_;
    const int W = l.tableW;
    cards::drawTableArea(r, l);
    drawSeatPanel(r, text, 2, 8, l.tableY + 4, false);
    drawSeatPanel(r, text, 1, W - 8, l.tableY + 4, true);
    // The displays start 26 inside the side columns. drawLastPlay takes off 38, which is this 26
    // plus 12 kept free before the middle of the table.
    drawLastPlay(r, text, 2, l.sideSlot + 26, l.tableY + l.aiShownY, 2);
    drawLastPlay(r, text, 1, W - l.sideSlot - 26, l.tableY + l.aiShownY, 1);
    drawLastPlay(r, text, 0, W / 2, l.tableY + l.meShownY, 0);
    drawHandAndLines(r, text);
}

// With growLeft, x is the panel's right edge and not its left. Only the hand's size is handed on
// for the backs, so no card of a computer seat is revealed.
void QiWang523Screen::drawSeatPanel(SDL_Renderer* r, TextCache& text, int seat, int x, int y, bool growLeft) {
    const QiWang523Layout& l = layout_;
    const auto& seatState = game_.seats[seat];
    const int handSize = static_cast<int>(seatState.hand.size());
    cards::drawSeatCorner(r, text,
                          {cards::seatName(seat) + " · " + cards::fillText("ui.qiwang523.label.total", qw523v::num(seatState.score)),
                           cards::fillText(cards::keys::kCardsLeft, qw523v::num(handSize)), handSize, l.backW, l.backH,
                           l.backStep, l.sideSlot},
                          x, y, growLeft, l.compact);
}

void QiWang523Screen::drawLastPlay(SDL_Renderer* r, TextCache& text, int seat, int x, int y, int align) {
    const QiWang523Layout& l = layout_;
    // A pass takes the place of any cards, and a seat that has not acted draws nothing.
    if (trick_.passed[seat]) {
        cards::drawPassWord(r, text, x, y, l.cardH, l.compact,
                            align == 0 ? cards::Anchor::Centre : align == 1 ? cards::Anchor::Right : cards::Anchor::Left);
        return;
    }
    const std::vector<int>& shown = trick_.shown[seat];
    const int n = static_cast<int>(shown.size());
    if (n == 0) return;
    int room = 0;
    if (l.compact)
        room = seat == 0 ? l.tableW - 40 : l.tableW / 2 - l.sideSlot - 38;
    else
        room = seat == 0 ? l.tableW - 40 : l.tableW / 2 - 60 - 12;  // 60: the display's inset from its table edge
    // Cards close up when they do not fit. With room 182, card width 50 and five cards the step is
    // (182 - 50) / 4 = 33, and 50 + 4 * 33 fills the 182 exactly. The floor of 4 keeps a strip of
    // each card visible even if the row then overruns, and a single card skips the division by
    // zero.
    const int step = n > 1 ? std::min(l.shownStep, std::max(4, (room - l.cardW) / (n - 1))) : 0;
    const int total = l.cardW + (n - 1) * step;
    const int first = align == 0 ? x - total / 2 : align == 1 ? x - total : x;
    for (int i = 0; i < n; ++i) cards::drawFaceCard(r, text, shown[static_cast<size_t>(i)], first + i * step, y, l.cardW, l.cardH, false);
}

void QiWang523Screen::drawHandAndLines(SDL_Renderer* r, TextCache& text) {
    // The class name is needed: this two-argument function hides the base one, which does the
    // drawing. Only the three text lines are made here.
    RefillTableScreen::drawHandAndLines(
        r, text,
        lookupText("seat.0") + " · " + cards::fillText("ui.qiwang523.label.total", qw523v::num(game_.seats[0].score)),
        cards::fillText("ui.qiwang523.label.table_points", qw523v::num(cards::sumRankPoints(game_.trick))),
        cards::fillText("ui.qiwang523.label.deck_count", qw523v::num(static_cast<int>(game_.drawPile.size()))));
}

void QiWang523Screen::drawActionButtons(SDL_Renderer* r, TextCache& text, int labelSize) {
    // Compact buttons are narrow, so their labels are fitted to the width; the standard ones keep
    // the given size.
    auto button = [&](int slot, const char* key, bool enabled) {
        const Button b = cards::tableButton(buttonRect(slot), lookupText(key), enabled);
        drawButton(r, text, b, layout_.compact ? cards::fittedLabelSize(text, b.label, labelSize, b.w) : labelSize);
    };
    if (phase_ == 1) {
        const bool mine = game_.turn == 0 && !game_.over;
        button(0, "ui.common.action.play", mine);
        // Passing needs something to pass on, so the leader of a trick must play.
        button(1, "ui.common.action.pass", mine && following());
        button(2, "ui.common.action.hint", mine);
    }
    const bool wideBar = layout_.compact && freePlay();
    button(wideBar ? 7 : 3, "ui.common.action.rules", true);
    button(wideBar ? 8 : 4, "ui.common.action.quit", true);
}

void QiWang523Screen::drawSidePanel(SDL_Renderer* r, TextCache& text) {
    const QiWang523Layout& l = layout_;
    cards::drawPanelHeading(r, text, SDL_Rect{l.panelX, l.panelY, l.panelW, l.panelH}, l.titleY, l.statusY,
                            l.separatorY, gameName("qiWang523"), statusLine());
    const int cx = l.panelX + l.panelW / 2;
    if (freePlay()) {
        drawTextCentered(r, text, cards::fillText("ui.qiwang523.label.ai_difficulty", cards::strengthName(aiTier_)), cx,
                         l.separatorY + 22, qw523v::kMuted, 16);
        for (int level = 1; level <= 4; ++level) {
            const SDL_Rect b = levelButtonRect(level);
            // Marks the strength in force. In free play newRound copies it from chosenLevel_, so
            // the tapped button lights up.
            const bool active = level == aiTier_;
            fillSdlRect(r, b, active ? qw523v::kTitle : qw523v::kPanelInner);
            strokeSdlRect(r, b, active ? qw523v::kTitle : qw523v::kOutline);
            drawTextCentered(r, text, cards::strengthName(level), b.x + b.w / 2, b.y + 3, active ? qw523v::kOnTitle : qw523v::kText, 15);
        }
    } else {
        drawTextCentered(r, text, cards::fillText("ui.qiwang523.label.target", qw523v::num(targetScore_)), cx, l.separatorY + 22,
                         qw523v::kTitle, 18);
    }
    drawActionButtons(r, text, 26);
    // A message takes the place of the key hints for as long as it lasts.
    if (!message_.empty()) {
        const SDL_Rect area{l.panelX + 18, l.messageTop, l.panelW - 36, 130};
        drawTextInRectFitted(r, text, message_, SDL_Rect{area.x, area.y, area.w, 70}, qw523v::kGold, 18, 12);
        return;
    }
    cards::drawKeyHints(r, text, playKeys_, l.messageArea(), qw523v::kMuted, 17);
}

std::string QiWang523Screen::topBarRightText() const {
    std::string right = cards::fillText("ui.qiwang523.label.deck_count", qw523v::num(static_cast<int>(game_.drawPile.size())));
    if (!freePlay()) right += " · " + cards::fillText("ui.qiwang523.label.target", qw523v::num(targetScore_));
    return right;
}

// Uses the same text that drawTopBar prints on the right, so the space left for the status follows
// its real content.
SDL_Rect QiWang523Screen::statusArea() const { return statusAreaOf(layout_, "qiWang523", topBarRightText(), 120); }

void QiWang523Screen::drawTopBar(SDL_Renderer* r, TextCache& text) {
    const QiWang523Layout& l = layout_;
    const int W = l.tableW;
    const SDL_Rect status = statusArea();
    cards::drawTopBarHeading(r, text, W, gameName("qiWang523"), statusLine(), status.x + status.w);
    drawTextRight(r, text, topBarRightText(), W - 8, 9, qw523v::kMuted, 13);
    drawActionButtons(r, text, 15);
    if (freePlay()) {
        for (int level = 1; level <= 4; ++level) {
            Button b = cards::tableButton(levelButtonRect(level), cards::strengthName(level), true);
            // The hover look serves as the mark of the current strength here and has nothing to do
            // with the pointer.
            b.hovered = level == aiTier_;
            drawButton(r, text, b, cards::fittedLabelSize(text, b.label, 15, b.w));
        }
    }
    // Drawn last so that the band lies over everything else in the bar and table.
    if (!message_.empty()) cards::drawToastBand(r, text, message_, 0, W, l.tableY + l.tableH / 2);
}

void QiWang523Screen::drawResultPanel(SDL_Renderer* r, TextCache& text, int width, int height) {
    const int cx = width / 2;
    const int cy = height / 2;
    const int py = cy - 170;
    cards::drawResultFrame(r, width, height, SDL_Rect{cx - 310, py, 620, 340}, qw523v::kResultPanel);

    std::string title;
    std::uint32_t colour = qw523v::kLose;
    // Free play names the winner of the deal; with a target the title follows roundStatus_. Status
    // 2 keeps the losing colour set above, and status 3 is neither win nor loss and gets the
    // neutral title colour.
    if (freePlay()) {
        const std::string key = qiwang523::resultKey(game_);
        title = cards::resultTitle(key, "ui.qiwang523.result.draw");
        colour = key == "win" ? qw523v::kWin : qw523v::kLose;
    } else if (roundStatus_ == 1) {
        title = cards::fillText("ui.qiwang523.result.total_reached", qw523v::num(roundTotal_));
        colour = qw523v::kWin;
    } else if (roundStatus_ == 2) {
        title = cards::fillText("ui.qiwang523.result.total_below", qw523v::num(roundTotal_), qw523v::num(qw523v::kFirstRoundFloor));
    } else {
        title = lookupText("ui.qiwang523.status.this_round_over");
        colour = qw523v::kTitle;
    }
    drawTextCentered(r, text, title, cx, py + 34, colour, 30);
    // The rows show this deal's points only; the running total appears in the line below. Rows
    // stand 28 apart at 92, 120 and 148, which leaves room for that line at 182.
    for (int s = 0; s < qiwang523::kSeats; ++s) {
        const std::string row =
            cards::seatName(s) + tr("ui.common.punct.gap") + cards::fillText("ui.qiwang523.label.points", qw523v::num(game_.seats[s].score));
        const int w = cards::textWidth(text, row, 20);
        text.drawText(row, cx - w / 2, py + 92 + 28 * s, qw523v::kText, 20);
    }
    std::string line;
    if (freePlay())
        line = lookupText(game_.endReason == "sweep" ? "ui.qiwang523.tip.last_player_takes_all"
                                                     : "ui.qiwang523.status.deck_empty");
    else if (roundStatus_ == 3)
        line = cards::fillText("ui.qiwang523.toast.round_over_total", qw523v::num(roundTotal_));
    else
        line = cards::fillText("ui.qiwang523.label.total_target", qw523v::num(roundTotal_), qw523v::num(targetScore_));
    drawTextCentered(r, text, line, cx, py + 182, qw523v::kMuted, 18);

    // The label uses the condition given to the keys in buildKeys, so the button says what again()
    // will do.
    cards::drawResultButtons(r, text, cx, cy + 86,
                             lookupText(!freePlay() && roundStatus_ == 3 ? "ui.qiwang523.action.next_round"
                                                                         : "ui.common.action.again"),
                             resultFocus_);
}

void QiWang523Screen::drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) {
    // The texts are looked up by fixed keys and not built from the rules code, so a change to the
    // bombs or the straight order must also be made in the matching text.
    cards::drawRulesPage(r, text, width, height, playKeys_, rulesKeys_, {
        "ui.qiwang523.rule.controls",    "ui.qiwang523.rule.setup",        "ui.qiwang523.rule.power_order",
        "ui.qiwang523.rule.suit_compare", "ui.qiwang523.rule.straight_flush", "ui.qiwang523.rule.combos",
        "ui.qiwang523.rule.attach_cards", "ui.qiwang523.rule.bombs",        "ui.qiwang523.rule.straight_order",
        "ui.qiwang523.rule.opening",     "ui.qiwang523.rule.turn_flow",    "ui.qiwang523.rule.compare_limit",
        "ui.qiwang523.rule.end_condition",
    });
}

}  // namespace ui
