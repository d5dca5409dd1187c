/*
 * Runs the table on screen for one player and two computer seats: it turns keys, taps and timed
 * steps into calls on the game record and draws the outcome. During bidding, update calls aiBid
 * when a computer seat is due; during play, the turn driver picks moves through the callbacks from
 * turnRules. Player and computer moves meet in playCards and passTurn, which change game_ first
 * and then handle sound, selection and the next delay. game_ holds the rules state, while
 * selection_, cursor_ and won_ belong to the view and are reset by deal. The wide and compact
 * drawing paths read the same layout_.
 */
#include "games/cards/doudizhu/doudizhu_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/app_services.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_screens.h"
#include "games/cards/card_table.h"
#include "games/cards/card_table_screen.h"
#include "games/cards/doudizhu/doudizhu_ai.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

constexpr std::uint32_t kResultFill = 0xff1e2026;
constexpr cards::TablePacing kPacing{.firstMoveMs = 0, .computerMs = 700, .autoplayMs = 240, .messageMs = 1600};

std::string remainingText(size_t count) {
    return cards::fillText("ui.doudizhu.label.remaining", std::to_string(count));
}

}  // namespace

DouDiZhuLayout douDiZhuWideLayout() { return cards::wideLayout<DouDiZhuLayout>(); }

DouDiZhuLayout douDiZhuCompactLayout(int width, int height) {
    DouDiZhuLayout l;
    // This has to run first, since the sizes below derive from the table and card sizes it fills
    // in. With cardH 100, shownH is 69, shownW 52 (52.44 rounded) and shownStep 25 (24.96
    // rounded); the floor of 10 stops the step from shrinking further on small tables.
    l.takeCompact(width, height);
    l.topBarHeight = l.tableY;
    l.shownH = cards::roundHalfAway(l.cardH * 0.69);
    l.shownW = cards::roundHalfAway(l.shownH * 0.76);
    l.shownStep = std::max(cards::roundHalfAway(l.shownW * 0.48), 10);
    const cards::BackSize backs = cards::compactBacks(l.cardH);
    l.smallW = backs.w;
    l.smallH = backs.h;
    l.backStep = backs.step;
    l.buttonRowY = l.compactButtonY();
    l.buttonGap = 8;
    l.seatColumnW = cards::compactSideColumn(l.tableW);
    // Both Y values are offsets from the top of the table, and the floor of 0 keeps them from
    // rising above it when the table is short.
    l.seatShownY = std::max(cards::roundHalfAway(l.tableH * 0.04), 0);
    l.playerShownY = std::max(l.tableH - l.shownH - 8, 0);
    return l;
}

std::unique_ptr<MiniGameScreen> makeDouDiZhuScreen(const MiniGameContext& context) {
    return std::make_unique<DouDiZhuScreen>(context);
}

// The callbacks made by turnRules and buildKeys capture this, so the screen must stay at one
// address; makeDouDiZhuScreen keeps it on the heap. They read game_ when called, not when built.
DouDiZhuScreen::DouDiZhuScreen(const MiniGameContext& context)
    : SideTableScreen(context), layout_(douDiZhuWideLayout()), driver_("ddz", clock_, turnRules()) {
    // One generator runs on through the match; a run without a seed starts it
    // from a fresh one.
    game_.rngState = contextSeed(context_);
    driver_.retryMs = kPacing.computerMs;
    rulesPageIgnoresTab();
    buildKeys();
}

// The conditions are lambdas evaluated later, so one set of bindings serves bidding and play: each
// test reads the current phase and seat. Seat 0 is the person at the screen.
void DouDiZhuScreen::buildKeys() {
    auto myBid = [this] { return game_.phase == doudizhu::Bidding && game_.bidSeat == 0; };
    auto myTurn = [this] { return game_.phase == doudizhu::Playing && game_.turn == 0; };
    playKeys_.on(input::Confirm, "ui.doudizhu.action.bid", [this] { acceptBid(); }, myBid)
        .on(input::Enter, "ui.doudizhu.action.no_bid", [this] { declineBid(); }, myBid);
    PlayKeys keys;
    keys.choosing = myTurn;
    keys.handSize = [this] { return static_cast<int>(game_.hands[0].size()); };
    keys.canPlay = myTurn;
    keys.canPass = [this, myTurn] { return myTurn() && doudizhu::mustAnswer(game_, 0); };
    keys.canHint = myTurn;
    keys.tap = [this](const input::Event& e) { onTap(e); };
    addPlayKeys(playKeys_, keys);
    resultKeys_ = kitResultKeys({[this] { deal(); }, 76});
}

// Connects the driver to the record. seatToMove gives -1 outside play, which keeps bidding out of
// the driver's hands, and an empty card list stands for a pass from computerMove and fallbackMove
// through to apply.
TurnDriver<std::vector<int>>::Rules DouDiZhuScreen::turnRules() {
    TurnDriver<std::vector<int>>::Rules rules;
    rules.seatToMove = [this] { return game_.phase == doudizhu::Playing ? game_.turn : -1; };
    // The player's seat plays the hint in the automatic run.
    rules.computerMove = [this](int seat) {
        return seat == 0 ? doudizhu::hintMove(game_, 0) : doudizhu::aiMove(game_, seat);
    };
    rules.apply = [this](int seat, const std::vector<int>& cards) {
        return cards.empty() ? passTurn(seat) : playCards(seat, cards);
    };
    // The hint: a play whenever one beats the table, else a pass.
    rules.fallbackMove = [this](int seat) { return doudizhu::hintMove(game_, seat); };
    rules.over = [this] { return game_.phase == doudizhu::Over; };
    return rules;
}

// --- Flow -------------------------------------------------------------------

bool DouDiZhuScreen::init(std::string* error) {
    if (!openTable("ui.doudizhu.error", error)) return false;
    // Only the presence of the variable counts, so OV_DDZ_AUTO=0 turns the automatic run on as
    // well.
    if (std::getenv("OV_DDZ_AUTO")) driver_.autoRun.on = true;
    if (std::getenv("OV_DDZ_RULES")) rulesOpen_ = true;
    deal();
    return true;
}

void DouDiZhuScreen::applyCompactLayout(int width, int height) { layout_ = douDiZhuCompactLayout(width, height); }

void DouDiZhuScreen::say(const std::string& text) { showToast(text, kPacing.messageMs); }

// Starts the first game and each later one. rngState is left alone, so the next deck follows on
// from the last shuffle rather than repeating it.
void DouDiZhuScreen::deal() {
    doudizhu::deal(game_);
    selection_.clear();
    cursor_ = 0;
    quitRequested_ = false;
    won_ = false;
    driver_.schedule(0);
    resultFocus_ = 0;
    playSound(context_, "ddzDeal");
    say(lookupText("ui.doudizhu.tip.bid_first"));
}

// The phase and seat test is needed here because tapButtons calls this for a tap on the button
// even while a computer seat is being asked.
void DouDiZhuScreen::acceptBid() {
    if (game_.phase != doudizhu::Bidding || game_.bidSeat != 0) return;
    playSound(context_, "softClick");
    setLandlord(0);
}

void DouDiZhuScreen::declineBid() {
    if (game_.phase != doudizhu::Bidding || game_.bidSeat != 0) return;
    playSound(context_, "softClick");
    doudizhu::answerBid(game_, 0, false);
    driver_.schedule(kPacing.computerDelay(driver_.autoRun.on));
}

void DouDiZhuScreen::aiBid() {
    const int seat = game_.bidSeat;
    if (game_.phase != doudizhu::Bidding || seat == 0) return;
    if (doudizhu::aiTakesLandlord(game_.hands[static_cast<size_t>(seat)])) {
        setLandlord(seat);
        return;
    }
    if (seat < doudizhu::kSeats - 1) {
        doudizhu::answerBid(game_, seat, false);
        driver_.schedule(kPacing.computerDelay(driver_.autoRun.on));
        return;
    }
    // The last decline goes through the screen's deal instead of answerBid, which would deal new
    // hands but leave selection_, cursor_ and won_ as they were.
    deal();
    say(lookupText("ui.doudizhu.toast.redeal"));
}

// Shared by the player's bid, aiBid and the automatic run. The record's setLandlord does not check
// the phase, so it is checked here.
void DouDiZhuScreen::setLandlord(int seat) {
    if (game_.phase != doudizhu::Bidding || seat < 0 || seat >= doudizhu::kSeats) return;
    doudizhu::setLandlord(game_, seat);
    selection_.clear();
    // Also set when seat 0 leads, because the automatic run plays that seat too.
    driver_.schedule(kPacing.computerDelay(driver_.autoRun.on));
    if (seat == 0)
        say(lookupText("ui.doudizhu.toast.you_landlord"));
    else
        say(replaceAll(lookupText("ui.doudizhu.toast.seat_landlord"), "{p0}", cards::seatName(seat)));
}

// Called after the record has already moved turn on. A shorter hand can leave the cursor past the
// end, so 16 with 14 cards left becomes 13. Without the automatic run nothing is scheduled for
// seat 0, which waits for input.
void DouDiZhuScreen::afterMove() {
    if (game_.turn == 0) {
        const int last = static_cast<int>(game_.hands[0].size()) - 1;
        cursor_ = std::max(0, std::min(cursor_, last));
        if (driver_.autoRun.on) driver_.schedule(kPacing.autoplayMs);
    } else {
        driver_.schedule(kPacing.computerDelay(driver_.autoRun.on));
    }
}

std::string DouDiZhuScreen::passTurn(int seat) {
    const std::string refusal = doudizhu::passTurn(game_, seat);
    if (!refusal.empty()) return refusal;
    playSound(context_, "ddzPass");
    afterMove();
    return "";
}

std::string DouDiZhuScreen::playCards(int seat, const std::vector<int>& cards) {
    const std::string refusal = doudizhu::playCards(game_, seat, cards);
    if (!refusal.empty()) return refusal;
    selection_.clear();
    playSound(context_, doudizhu::isBombType(game_.current.type) ? "ddzBomb" : "ddzPlay");
    // won_ is fixed before returning, as drawResultPanel, debugState and the run report read it,
    // and afterMove is skipped so that no further move is scheduled.
    if (game_.phase == doudizhu::Over) {
        won_ = doudizhu::sideWon(game_, 0);
        resultFocus_ = 0;
        playSound(context_, won_ ? "winSoft" : "loseSoft");
        return "";
    }
    afterMove();
    return "";
}

void DouDiZhuScreen::humanPlay() {
    if (game_.phase != doudizhu::Playing || game_.turn != 0) return;
    if (!takeCursorCard(game_.hands[0], kPacing.messageMs, false)) return;
    const std::vector<int> cards(selection_.begin(), selection_.end());
    // Checked here ahead of playCards to choose between two messages; the key playCards returns is
    // not shown. Cards that form no combination are reported before a combination that is too low.
    const doudizhu::ComboInfo info = doudizhu::analyzeCombo(cards);
    if (info.type == doudizhu::None) {
        refuse("ui.doudizhu.error.illegal_combo", kPacing.messageMs);
        return;
    }
    if (doudizhu::mustAnswer(game_, 0) && !doudizhu::beats(info, game_.current)) {
        refuse("ui.doudizhu.error.cannot_beat", kPacing.messageMs);
        return;
    }
    playCards(0, cards);
}

void DouDiZhuScreen::humanPass() {
    if (game_.phase != doudizhu::Playing || game_.turn != 0) return;
    if (!doudizhu::mustAnswer(game_, 0)) {
        say(lookupText("ui.doudizhu.toast.lead_cannot_pass"));
        return;
    }
    playSound(context_, "illegal");
    selection_.clear();
    passTurn(0);
}

void DouDiZhuScreen::hint() {
    if (game_.phase != doudizhu::Playing || game_.turn != 0) return;
    offerHint(doudizhu::hintMove(game_, 0), kPacing.messageMs);
}

// One step of the automatic run. Seat 0 takes the landlord role without weighing its hand, so a
// game that starts in this mode gets through bidding in a single step.
bool DouDiZhuScreen::autoStep() {
    if (game_.phase == doudizhu::Playing) return driver_.autoStep();
    if (game_.bidSeat == 0) {
        playSound(context_, "softClick");
        setLandlord(0);
    } else {
        aiBid();
    }
    return true;
}

void DouDiZhuScreen::update(std::uint32_t now) {
    beginFrame(now);
    // The automatic run handles bidding as well as play and returns before the timed path, so the
    // two never both act in one frame. In the timed path seat 0's bid waits for the player, and a
    // computer seat answers once its delay has run out.
    if (driver_.autoRun.on) {
        driver_.runAuto(
            [this](bool finished) {
                if (!finished) return std::string();
                // A game won by seat 0 as landlord reports winner=0 landlord=0 success=1; success
                // is 1 too when seat 0 and the winner are both farmers.
                return "winner=" + std::to_string(game_.winner) + " landlord=" + std::to_string(game_.landlord) +
                       " success=" + (won_ ? "1" : "0");
            },
            [this] { return autoStep(); });
        return;
    }
    if (game_.phase == doudizhu::Bidding) {
        if (game_.bidSeat != 0 && driver_.due()) aiBid();
        return;
    }
    driver_.turn();
}

std::string DouDiZhuScreen::debugState() const {
    if (game_.phase == doudizhu::Over)
        return lookupText(won_ ? "ui.doudizhu.result.win" : "ui.doudizhu.result.lose");
    if (game_.phase == doudizhu::Playing) return lookupText("ui.doudizhu.status.playing");
    return lookupText("ui.doudizhu.tip.bid");
}

std::string DouDiZhuScreen::statusText() const {
    if (game_.phase == doudizhu::Bidding) return lookupText("ui.doudizhu.tip.bid");
    if (game_.phase == doudizhu::Playing)
        return lookupText("seat.0") + "·" +
               lookupText(game_.landlord == 0 ? "ui.doudizhu.role.landlord" : "ui.doudizhu.role.farmer");
    return lookupText(game_.winner == game_.landlord ? "ui.doudizhu.result.landlord_win"
                                                     : "ui.doudizhu.result.farmers_win");
}

// --- Geometry ---------------------------------------------------------------

SDL_Rect DouDiZhuScreen::buttonRect(int i) const {
    // Of the five slots, 0 to 2 change with the phase in drawButtons, 3 is rules and 4 is quit.
    // Taps and drawing share these rectangles, so they stay aligned.
    return layout_.buttonAt(i, 5, layout_.buttonRowY, layout_.buttonGap);
}

// A hit also moves the cursor to that card; a miss leaves cursor_ and cardId alone.
bool DouDiZhuScreen::handCardHit(int x, int y, int& cardId) {
    const std::vector<int>& hand = game_.hands[0];
    const int n = static_cast<int>(hand.size());
    const int i = cards::topmostCardAt(n, x, y, [&](int index) {
        // Selected cards stand higher by lift, so their hit area rises by the same amount, or taps
        // on the raised edge would miss.
        const int top = layout_.handTop - (selection_.count(hand[static_cast<size_t>(index)]) ? layout_.lift : 0);
        return SDL_Rect{handCardX(index, n), top, layout_.cardW, layout_.cardH};
    });
    if (i < 0) return false;
    cursor_ = i;
    cardId = hand[static_cast<size_t>(i)];
    return true;
}

// --- Input ------------------------------------------------------------------

bool DouDiZhuScreen::tapButtons(int x, int y) {
    const auto rect = [this](int slot) { return buttonRect(slot); };
    if (game_.phase == doudizhu::Bidding &&
        cards::tapSlots(x, y, rect, {{0, [this] { acceptBid(); }}, {1, [this] { declineBid(); }}}))
        return true;
    return tapActions(x, y, game_.phase == doudizhu::Playing, 3, rect);
}

void DouDiZhuScreen::onTap(const input::Event& e) {
    if (tapButtons(e.x, e.y)) return;
    int id = -1;
    if (game_.phase == doudizhu::Playing && game_.turn == 0 && handCardHit(e.x, e.y, id)) toggleCard(id);
}

// --- Drawing ----------------------------------------------------------------

void DouDiZhuScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    const DouDiZhuLayout& l = layout_;
    cards::drawTableArea(r, l);
    drawSeatPanel(r, text, 2, l.tableX + 24, l.tableY + 18, false);
    drawSeatPanel(r, text, 1, l.tableX + l.tableW - 24, l.tableY + 18, true);
    drawShownCards(r, text, 2, l.tableX + 60, l.tableY + 208);
    drawShownCards(r, text, 1, l.tableX + l.tableW - 60, l.tableY + 208);
    drawShownCards(r, text, 0, l.tableX + l.tableW / 2, l.tableY + 340);
    drawHand(r, text);
}

void DouDiZhuScreen::drawCompactTable(SDL_Renderer* r, TextCache& text) {
    const DouDiZhuLayout& l = layout_;
    cards::drawTableArea(r, l);
    // The three bottom cards are shown as backs and disappear with bidding, when setLandlord
    // empties bottom. They are centred as three widths and two gaps: tableW 400 and smallW 40 give
    // g = 5, a row of 130 and a start 135 from the table's left edge.
    if (game_.phase == doudizhu::Bidding && !game_.bottom.empty()) {
        const int g = std::max(l.smallW / 8, 2);
        const int x0 = l.tableX + (l.tableW - 3 * l.smallW - 2 * g) / 2;
        drawTextRight(r, text, tr("ui.doudizhu.label.bottom_cards"), x0 - 6, l.tableY + l.smallH - 12, cards::palette::kMuted, 12);
        for (int i = 0; i < 3; ++i) cards::drawCardBack(r, text, x0 + i * (g + l.smallW), l.tableY + 4, l.smallW, l.smallH);
    }
    drawSeatPanel(r, text, 2, l.tableX + 8, l.tableY + 4, false);
    drawSeatPanel(r, text, 1, l.tableX + l.tableW - 8, l.tableY + 4, true);
    drawShownCards(r, text, 2, l.tableX + l.seatColumnW + 26, l.tableY + l.seatShownY);
    drawShownCards(r, text, 1, l.tableX + l.tableW - l.seatColumnW - 26, l.tableY + l.seatShownY);
    drawShownCards(r, text, 0, l.tableX + l.tableW / 2, l.tableY + l.playerShownY);
    // The compact layout shows messages as a band over the table.
    if (!message_.empty()) cards::drawToastBand(r, text, message_, l.tableX, l.tableW, l.tableY + l.tableH / 2);
    drawHand(r, text);
}

void DouDiZhuScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    const DouDiZhuLayout& l = layout_;
    const bool myTurn = game_.phase == doudizhu::Playing && game_.turn == 0;
    cards::drawHandRow(r, text, cards::handRowOf(l, l.cardW + 4), game_.hands[0], selection_, myTurn ? cursor_ : -1);
}

// x means a different point for each seat: the centre for 0, the right end for 1 and the left end
// for 2. Three cards with shownStep 25 and shownW 52 span 2 * 25 + 52 = 102, so with x = 500 they
// start at 449, 398 and 500. A pass takes the place of the cards.
void DouDiZhuScreen::drawShownCards(SDL_Renderer* r, TextCache& text, int seat, int x, int y) {
    const DouDiZhuLayout& l = layout_;
    const auto s = static_cast<size_t>(seat);
    if (game_.passed[s]) {
        cards::drawPassWord(r, text, x, y, l.shownH, l.compact,
                            seat == 0 ? cards::Anchor::Centre : seat == 1 ? cards::Anchor::Right : cards::Anchor::Left);
        return;
    }
    const std::vector<int>& shown = game_.shown[s];
    if (shown.empty()) return;
    const int g = (static_cast<int>(shown.size()) - 1) * l.shownStep + l.shownW;
    const int first = seat == 0 ? x - g / 2 : seat == 1 ? x - g : x;
    for (size_t i = 0; i < shown.size(); ++i) {
        cards::drawFaceCard(r, text, shown[i], first + static_cast<int>(i) * l.shownStep, y, l.shownW, l.shownH, false);
    }
}

void DouDiZhuScreen::drawSeatPanel(SDL_Renderer* r, TextCache& text, int seat, int x, int y, bool right) {
    const DouDiZhuLayout& l = layout_;
    std::string name = cards::seatName(seat);
    // landlord is -1 until bidding ends, so no role is added to the name before then.
    if (game_.landlord >= 0)
        name += "·" + lookupText(seat == game_.landlord ? "ui.doudizhu.role.landlord" : "ui.doudizhu.role.farmer");
    const size_t count = game_.hands[static_cast<size_t>(seat)].size();
    cards::drawSeatCorner(r, text,
                          {name, remainingText(count), static_cast<int>(count), l.smallW, l.smallH, l.backStep,
                           l.seatColumnW},
                          x, y, right, l.compact);
}

// The enabled flags repeat the tests in the action handlers, which still do their own checks.
// After the game only rules and quit are drawn.
void DouDiZhuScreen::drawButtons(SDL_Renderer* r, TextCache& text, int labelSize) {
    auto button = [&](int index, const char* label, bool enabled) {
        drawButton(r, text, cards::tableButton(buttonRect(index), label, enabled), labelSize);
    };
    if (game_.phase == doudizhu::Bidding) {
        const bool mine = game_.bidSeat == 0;
        button(0, tr("ui.doudizhu.action.bid"), mine);
        button(1, tr("ui.doudizhu.action.no_bid"), mine);
    } else if (game_.phase == doudizhu::Playing) {
        const bool mine = game_.turn == 0;
        button(0, tr("ui.common.action.play"), mine);
        button(1, tr("ui.common.action.pass"), mine && doudizhu::mustAnswer(game_, 0));
        button(2, tr("ui.common.action.hint"), mine);
    }
    button(3, tr("ui.common.action.rules"), true);
    button(4, tr("ui.common.action.quit"), true);
}

void DouDiZhuScreen::drawSidePanel(SDL_Renderer* r, TextCache& text) {
    const DouDiZhuLayout& l = layout_;
    cards::drawPanelHeading(r, text, SDL_Rect{l.panelX, l.panelY, l.panelW, l.panelH}, l.titleY, l.statusY,
                            l.separatorY, gameName("douDiZhu"), statusText());
    const int cx = l.panelX + l.panelW / 2;
    if (game_.phase == doudizhu::Bidding && !game_.bottom.empty()) {
        drawTextCentered(r, text, tr("ui.doudizhu.label.bottom_cards"), cx, l.separatorY + 6, cards::palette::kMuted, 16);
        for (int i = 0; i < 3; ++i)
            cards::drawCardBack(r, text, l.panelX + (l.panelW - 3 * l.smallW - 24) / 2 + i * (l.smallW + 12),
                                l.separatorY + 26, l.smallW, l.smallH);
    }
    drawButtons(r, text, 26);
    if (!message_.empty()) {
        const SDL_Rect area{l.panelX + 18, l.messageTop, l.panelW - 36, l.panelY + l.panelH - l.messageTop - 10};
        drawTextInRectFitted(r, text, message_, SDL_Rect{area.x, area.y, area.w, 70}, cards::palette::kGold, 18, 12);
        return;
    }
    cards::drawKeyHints(r, text, playKeys_, l.messageArea(), cards::palette::kMuted, 17);
}

SDL_Rect DouDiZhuScreen::statusArea() const { return statusAreaOf(layout_, "douDiZhu"); }

void DouDiZhuScreen::drawTopBar(SDL_Renderer* r, TextCache& text) {
    const int W = layout_.tableW;
    cards::drawTopBarHeading(r, text, W, gameName("douDiZhu"), statusText());
    drawButtons(r, text, 15);
}

// Shows two verdicts: won_ is from seat 0's side, and the second line names the winning role. A
// farmer at seat 0 can win through the other farmer's last card, so the remaining count need not
// be 0.
void DouDiZhuScreen::drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h) {
    const int cx = w / 2;
    const int cy = h / 2;
    cards::drawResultFrame(r, w, h, SDL_Rect{cx - 310, cy - 170, 620, 340}, kResultFill);
    drawTextCentered(r, text, tr(won_ ? "ui.doudizhu.result.win" : "ui.doudizhu.result.lose"), cx, cy - 124,
                     won_ ? cards::palette::kWin : cards::palette::kLose, 30);
    drawTextCentered(r, text,
                     tr(game_.winner == game_.landlord ? "ui.doudizhu.result.landlord_win"
                                                       : "ui.doudizhu.result.farmers_win"),
                     cx, cy - 62, cards::palette::kText, 20);
    drawTextCentered(r, text, lookupText("seat.0") + " " + remainingText(game_.hands[0].size()), cx, cy - 20, cards::palette::kMuted,
                     18);
    cards::drawResultButtons(r, text, cx, cy + 76, tr("ui.common.action.again"), resultFocus_);
}

void DouDiZhuScreen::drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h) {
    cards::drawRulesPage(r, text, w, h, playKeys_, rulesKeys_,
                         {"ui.doudizhu.rule.setup", "ui.doudizhu.rule.bid_only", "ui.doudizhu.rule.combos",
                          "ui.doudizhu.rule.bomb", "ui.doudizhu.rule.team", "ui.doudizhu.rule.straight_limit",
                          "ui.doudizhu.rule.hint"});
}

}  // namespace ui
