/*
 * Runs a shedding game's table with the player in seat 0 and the computer in the others, while the
 * rules, deal and scores come from hooks such as playOnEngine, tableType and finishHand. Every
 * rendered frame calls tick, which makes at most one move or deals the next hand once the driver's
 * timer is due. Taps and keys lead to playSelection and passTurn, which go through the same
 * applyMove the driver reaches through makeRules. That one timer times both moves and the pause
 * between hands, so scheduling a move after a hand has ended would overwrite the pause. Drawing
 * and hit tests both read layout_, so cards are tapped where they are drawn.
 */
#include "games/cards/shedding/shedding_table_screen.h"

#include <algorithm>
#include <cstdlib>

#include "app/app_services.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/table_screen_checks.h"
#include "games/cards/table_style.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

// Milliseconds. firstMoveMs runs after a deal, afterPlayerMs after seat 0's own play or pass,
// messageMs times the tips and refusals, and pauseMs the notice that a new lead is open.
constexpr cards::TablePacing kShedPacing{.firstMoveMs = 420, .computerMs = 460, .afterPlayerMs = 320,
                                         .autoplayMs = 40, .messageMs = 1200, .pauseMs = 900};

// Cuts toward zero; callers that want the nearest whole number add 0.5 first, as buttonH and
// buttonFont do.
int shedTrunc(float v) { return static_cast<int>(v); }
std::string shedNum(int v) { return std::to_string(v); }

}  // namespace

// Sizes everything from the card width, which is the smaller of what the hand's width and height
// allow. At 1280 by 720 with four seats: tableH 388, side 204, handW 1040, handH 224, so the width
// allows 75 and the height 149; cardW is 75 and cardH 104.
SheddingLayout layoutShedding(int w, int h, bool threeSeats) {
    SheddingLayout l;
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    l.tableH = std::max(150, shedTrunc(H * 0.54f));
    l.handTop = l.tableH + 102;
    l.side = std::clamp(shedTrunc(W * 0.16f), 132, 208);
    l.handW = std::max(w - l.side - 36, 60);
    l.handH = std::max(h - l.handTop - 6, 70);
    // Fits a full hand on one row: 16 cards with 15 gaps of 3, or 13 cards with 12 gaps of 4, with
    // 8 pixels to spare in both. A width of 1040 gives 987 / 16 = 61 or 984 / 13 = 75. The gaps
    // set below must agree with these numbers.
    const int fitW = threeSeats ? (l.handW - 53) >> 4 : (l.handW - 56) / 13;
    // Works out to handH less 16, its floor of 70 included (70 - 16 = 54); a chosen card at the
    // cursor is lifted by those same 16 pixels.
    const int room = h - l.tableH - 108 > 70 ? h - l.tableH - 124 : 54;
    const int byHeight = std::max(24, shedTrunc(0.72f * static_cast<float>(room)));
    l.cardW = threeSeats ? std::clamp(std::min(byHeight, fitW), 20, 80) : std::clamp(std::min(byHeight, fitW), 22, 84);
    l.cardH = std::max(16, shedTrunc(static_cast<float>(l.cardW) / 0.72f));
    l.tableCardW = shedTrunc(static_cast<float>(l.cardW) * 0.86f);
    l.tableCardH = shedTrunc(static_cast<float>(l.cardH) * 0.86f);
    l.gap = threeSeats ? 3 : 4;
    l.buttonH = std::max(20, shedTrunc(static_cast<float>(l.cardW) * 0.39f + 0.5f));
    l.buttonFont = std::max(12, shedTrunc(static_cast<float>(l.cardW) * 0.24f + 0.5f));
    // Centres the cards in the hand area; cards as tall as the area or taller start at its top
    // edge instead of above it.
    const int half = (l.handH - l.cardH) / 2;
    l.handY = half >= 1 ? l.handTop + half : l.handTop;
    l.backW = std::max(20, shedTrunc(static_cast<float>(l.tableCardW) * 0.62f));
    l.backH = std::max(26, shedTrunc(static_cast<float>(l.tableCardH) * 0.62f));
    return l;
}

// Members initialise in the order the class declares them, so clock_ must be declared before
// driver_, and envPrefix_ before the two switches that build their names from it. makeRules only
// packs up lambdas here; the game's hooks are first called when the driver runs them.
SheddingTableScreen::SheddingTableScreen(const MiniGameContext& context, const char* tag, const char* envPrefix)
    : ClimbingTableScreen(context),
      clock_(contextTicks(context)),
      driver_(tag, clock_, makeRules()),
      envPrefix_(envPrefix),
      autoplay_(cards::switchPresent(envPrefix_ + "_AUTOPLAY")),
      hold_(cards::switchPresent(envPrefix_ + "_HOLD")) {
    seed_ = contextSeed(context_);
    buildKeys();
}

// The lambdas capture this and are kept in playKeys_, so the screen must stay at one address while
// the table is in use. Choosing and playing need seat 0's live turn; passing also needs a
// combination on the table and no duty to play, the same tests passTurn makes.
ClimbingTableScreen::PlayKeys SheddingTableScreen::sheddingPlayKeys() {
    auto mine = [this] { return seatToMoveIsLive(0); };
    PlayKeys keys;
    keys.choosing = mine;
    // The cursor moves whenever the player holds cards, whoever is to play;
    // it stops at the hand's ends, and Up/Down step it right as Right does.
    keys.moving = [] { return true; };
    keys.vertical = Vertical::StepRight;
    keys.handSize = [this] { return hasGame() ? static_cast<int>(handOf(0).size()) : 0; };
    keys.pickAt = [this](int index) { toggleAt(index); };
    // Tab picks the card at the cursor; Esc leaves at once, selection or not.
    keys.tabPicks = true;
    keys.escClears = false;
    keys.canPlay = mine;
    keys.canPass = [this] { return seatToMoveIsLive(0) && tableType() != 0 && !mustPlay(); };
    keys.canHint = [] { return false; };
    keys.tap = [this](const input::Event& e) { onTap(e); };
    return keys;
}

void SheddingTableScreen::buildKeys() {
    addPlayKeys(playKeys_, sheddingPlayKeys());
    resultKeys_ = kitResultKeys(
        {[this] { resultLeft(); }, 44, "ui.fivetenk.action.next_round", [this] { return !engineMatchOver(); }});
}

// The topmost layer takes the input: the rules overlay first, then the result panel, then the
// table. With the hold switch on, the result panel answers to heldKeys_ instead.
const KeyTable* SheddingTableScreen::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (resultShown_) return holdSwitch() ? &heldKeys_ : &resultKeys_;
    return &playKeys_;
}

// Connects the driver to this screen. A move is a list of cards and an empty list is a pass; apply
// returns an empty string when the move was taken and a reason when it was not.
TurnDriver<std::vector<int>>::Rules SheddingTableScreen::makeRules() {
    TurnDriver<std::vector<int>>::Rules rules;
    // -1 means nobody may move: while a panel is up, between hands, without a game or once a hand
    // has ended.
    rules.seatToMove = [this] {
        if (resultShown_ || rulesOpen_ || betweenHands_ || !hasGame() || handOver()) return -1;
        return turnSeat();
    };
    rules.computerMove = [this](int seat) {
        std::vector<int> cards;
        // A failed choice may have left cards in the list, so it is emptied and becomes a pass.
        if (!computerChoice(seat, computerLevel(), &cards)) cards.clear();
        return cards;
    };
    rules.apply = [this](int seat, const std::vector<int>& cards) { return applyMove(seat, cards); };
    rules.fallbackMove = [this](int seat) { return fallbackFor(seat); };
    rules.over = [this] { return engineMatchOver(); };
    return rules;
}

// A seat's play (cards) or pass (none), as the table shows it: "" when the
// game took it, else why not.
std::string SheddingTableScreen::applyMove(int seat, const std::vector<int>& cards) {
    // The turn is checked before the engine is touched, so a late tap or a second move by the same
    // seat changes nothing.
    if (!seatToMoveIsLive(seat)) return "turn";
    if (cards.empty()) {
        // Leading, a seat must play.
        if (tableType() == 0) return "lead";
        const bool cleared = passOnEngine(seat);
        // A pass that clears the table leaves no pass word, since the play it answered is gone.
        passSeat_ = cleared ? -1 : seat;
        if (seat == 0) selection_.clear();
        if (cleared && !quiet_) setStatus(lookupText("ui.bigtwo.status.new_lead"), kShedPacing.pauseMs);
        return "";
    }
    if (!playOnEngine(seat, cards)) return "refused";
    passSeat_ = -1;
    // The new lead has been made: the notice that asked for it is stale.
    if (message_ == lookupText("ui.bigtwo.status.new_lead")) message_.clear();
    if (seat == 0) selection_.clear();
    // A warm-up move is silent and does not finish the hand here; warmUp calls finishHand itself
    // afterwards, so the hand is finished once.
    if (!quiet_) {
        playSound(context_, "cardClick");
        if (handOver()) finishHand();
    }
    return "";
}

// The card check runs only when the canvas check passed, and no match starts unless both did; the
// failing check is handed error to explain itself.
bool SheddingTableScreen::init(std::string* error) {
    if (!canvasReady(context_, gameId(), 0, 0, error) || !cardTableReady(error)) return false;
    startMatch();
    return true;
}

// Remembers the size it laid out for, so render repeats the work only after the window changes.
void SheddingTableScreen::relayout() {
    layout_ = layoutShedding(context_.width, context_.height, seats() == 3);
    lastW_ = context_.width;
    lastH_ = context_.height;
}

// The last winner is forgotten before the deal, so the new match does not take its leader from the
// old one. warmUp must stay last: it can end the hand, and resets made after it would wipe what
// finishHand had set up.
void SheddingTableScreen::startMatch() {
    newMatchRecord();
    lastWinner_ = -1;
    dealHand();
    betweenHands_ = resultShown_ = won_ = quitRequested_ = rulesOpen_ = false;
    message_.clear();
    messageUntil_ = 0;
    selection_.clear();
    cursor_ = 0;
    passSeat_ = -1;
    driver_.schedule(kShedPacing.firstMoveMs);
    relayout();
    warmUp();
}

// OV_xx_WARM=N: the computer plays up to N moves of the first hand, every
// seat included, before the table shows.
void SheddingTableScreen::warmUp() {
    const char* warm = std::getenv((envPrefix_ + "_WARM").c_str());
    if (!warm) return;
    const int n = std::atoi(warm);
    quiet_ = true;
    // Each pass plays whichever seat is to move, seat 0 too, and stops early if the hand ends. A
    // value atoi cannot read counts as 0, and a negative one likewise plays nothing.
    for (int i = 0; i < n && hasGame() && !handOver(); ++i) driver_.play(turnSeat());
    quiet_ = false;
    driver_.schedule(kShedPacing.firstMoveMs);
    // A warm-up that ended the hand ends it as play would.
    if (hasGame() && handOver()) finishHand();
}

// Goes on with the same match, so lastWinner_ and the match record are left alone. The flag comes
// down first because seatToMove answers -1 while it is up, and the cursor returns to 0 because its
// index belonged to the old hand.
void SheddingTableScreen::nextHand() {
    betweenHands_ = false;
    dealHand();
    message_.clear();
    selection_.clear();
    cursor_ = 0;
    passSeat_ = -1;
    driver_.schedule(kShedPacing.firstMoveMs);
    relayout();
}

// The deal is made by the tick that finds the timer due, not here; while a result is shown, tick
// returns early and the deal waits for it to close.
void SheddingTableScreen::armNextHand(std::uint32_t ms) {
    betweenHands_ = true;
    driver_.schedule(ms);
}

void SheddingTableScreen::showResult(bool won) {
    resultShown_ = true;
    won_ = won;
    resultFocus_ = 0;
    playSound(context_, won ? "winSoft" : "loseSoft");
}

// Replaces the message showing now rather than queueing behind it; drawTable drops it after the
// deadline and the default status returns.
void SheddingTableScreen::setStatus(const std::string& text, std::uint32_t ms) {
    message_ = text;
    messageUntil_ = clock_.after(ms);
}

// Called once a frame from render. Seat 0 is left to the player unless the autoplay switch is on,
// so its turn can last any number of frames.
void SheddingTableScreen::tick() {
    if (rulesOpen_ || resultShown_ || !hasGame()) return;
    if (betweenHands_) {
        if (driver_.due()) nextHand();
        return;
    }
    if (!driver_.due() || handOver()) return;
    const bool autoplay = autoplaySwitch();
    const int seat = turnSeat();
    if (seat == 0 && !autoplay) return;
    driver_.play(seat);
    // The move may have ended the hand and armed the next deal or raised the result; scheduling
    // again would cut that pause to a computer's delay.
    if (!betweenHands_ && !resultShown_) driver_.schedule(kShedPacing.computerDelay(autoplay));
}

// Keeps the order of picking. picked_ may still name cards from an earlier selection, since
// clearing selection_ leaves it alone, so each is checked against selection_. With 7, 3, 9 picked
// and 3, 9, 12 selected, the result is 3, 9, 12.
std::vector<int> SheddingTableScreen::selectionInOrder() const {
    std::vector<int> out;
    for (int card : picked_)
        if (selection_.count(card) && std::find(out.begin(), out.end(), card) == out.end()) out.push_back(card);
    // Cards selected another way than by picking come last.
    for (int card : selection_)
        if (std::find(out.begin(), out.end(), card) == out.end()) out.push_back(card);
    return out;
}

// Tests from the general to the particular so that the message fits: nothing selected, no
// combination, then one that does not beat the table. A refused play keeps the selection for the
// player to change.
void SheddingTableScreen::playSelection() {
    if (rulesOpen_ || !seatToMoveIsLive(0)) return;
    if (selection_.empty()) {
        setStatus(lookupText("ui.bigtwo.tip.select_first"), kShedPacing.messageMs);
        return;
    }
    const std::vector<int> cards = selectionInOrder();
    if (classifyType(cards) == 0) {
        setStatus(lookupText("ui.bigtwo.error.wrong_type"), kShedPacing.messageMs);
        return;
    }
    if (!beatsTable(cards)) {
        // With the table free there is nothing to beat, so a refusal there is put down to the
        // combination itself.
        setStatus(lookupText(tableType() != 0 ? "ui.bigtwo.error.cannot_beat" : "ui.bigtwo.error.wrong_type"),
                  kShedPacing.messageMs);
        return;
    }
    if (!applyMove(0, cards).empty()) {
        setStatus(lookupText("ui.bigtwo.error.wrong_type"), kShedPacing.messageMs);
        return;
    }
    cursor_ = 0;
    // When the play ended the hand, the timer may already hold the pause before the next one.
    if (!handOver()) driver_.schedule(kShedPacing.afterPlayerMs);
}

void SheddingTableScreen::passTurn() {
    if (rulesOpen_ || !seatToMoveIsLive(0)) return;
    if (tableType() == 0) {
        setStatus(lookupText("ui.bigtwo.tip.you_lead"), kShedPacing.messageMs);
        return;
    }
    if (mustPlay()) {
        setStatus(lookupText("ui.paodekuai.error.must_play_big"), kShedPacing.messageMs);
        return;
    }
    // The reply is not read: the tests above have already ruled out both refusals a pass can meet,
    // a wrong turn and a free table.
    applyMove(0, {});
    playSound(context_, "click");
    if (waitsAfterPass()) driver_.schedule(kShedPacing.afterPlayerMs);
}

void SheddingTableScreen::toggleAt(int index) {
    if (!seatToMoveIsLive(0)) return;
    const std::vector<int>& hand = handOf(0);
    if (index < 0 || index >= static_cast<int>(hand.size())) return;
    const int card = hand[static_cast<std::size_t>(index)];
    // Taken out whether the card is being dropped or picked, so a card picked again joins at the
    // end: picking 5 and 8, dropping 5 and picking it again gives 8, 5.
    picked_.erase(std::remove(picked_.begin(), picked_.end(), card), picked_.end());
    // erase returns how many it removed; 0 means the card was not selected, so this tap selects
    // it.
    if (!selection_.erase(card)) {
        selection_.insert(card);
        picked_.push_back(card);
    }
    playSound(context_, "click");
}

// Stands in the side column, 8 pixels right of the hand area's edge and 6 below its top. The
// height is held to 40 to 64 even when small cards make buttonH less.
SDL_Rect SheddingTableScreen::playButton() const {
    const int w = context_.width;
    return SDL_Rect{w - layout_.side - 14, layout_.tableH + 108, layout_.side, std::clamp(layout_.buttonH, 40, 64)};
}

SDL_Rect SheddingTableScreen::passButton() const {
    SDL_Rect r = playButton();
    r.y += r.h + 8;
    return r;
}

SDL_Rect SheddingTableScreen::rulesButton() const {
    return SDL_Rect{14, 8, std::max(110, shedTrunc(static_cast<float>(layout_.buttonH) * 3.6f)), layout_.buttonH};
}

// n cards take n steps less one gap, hence the gap added back before halving. With handW 1040,
// cardW 75 and gap 4, 13 cards start at 14 + (1044 - 1027) / 2 = 22, and a single card at 496.
int SheddingTableScreen::handCardX(int i, int n) const {
    const int step = layout_.cardW + layout_.gap;
    return 14 + (layout_.handW + layout_.gap - n * step) / 2 + i * step;
}

std::string SheddingTableScreen::resultLeftLabel() const {
    return lookupText(engineMatchOver() ? "ui.common.action.again" : "ui.fivetenk.action.next_round");
}

void SheddingTableScreen::resultLeft() {
    if (engineMatchOver()) {
        startMatch();
        return;
    }
    // The next hand of the match: dealt once its pause has run.
    resultShown_ = false;
    // If a pause is already running it is left to finish; otherwise a zero delay lets a coming
    // tick deal.
    if (!betweenHands_) armNextHand(0);
}

// The first match wins, so buttons come before cards. Disabled buttons are not filtered out here:
// playSelection and passTurn make their own checks and explain a refusal.
void SheddingTableScreen::onTap(const input::Event& e) {
    const int n = hasGame() ? static_cast<int>(handOf(0).size()) : 0;
    if (rectContains(rulesButton(), e.x, e.y)) {
        rulesOpen_ = true;
    } else if (onExitButton(context_.width, e.x, e.y)) {
        quitRequested_ = true;
    } else if (rectContains(playButton(), e.x, e.y)) {
        playSelection();
    } else if (rectContains(passButton(), e.x, e.y)) {
        passTurn();
    } else if (const SDL_Rect area = handArea(); hasGame() && e.x >= area.x && e.x <= area.x + area.w) {
        // A card's column down the hand area, edges included; the last card is drawn on top.
        const int i = cards::topmostCardAt(n, e.x, e.y, [this, n, &area](int index) {
            return SDL_Rect{handCardX(index, n), area.y, handCardW() + 1, area.h + 1};
        });
        if (i >= 0) {
            // The cursor follows the tap on anyone's turn, while toggleAt changes the selection
            // only on seat 0's.
            cursor_ = i;
            toggleAt(i);
        }
    }
}

void SheddingTableScreen::onEvent(const input::Event& e) {
    if (const KeyTable* keys = keyTable()) keys->dispatch(e);
}

std::string SheddingTableScreen::debugState() const {
    if (resultShown_) return lookupText(won_ ? "ui.bigtwo.result.congrats" : "ui.bigtwo.status.round_end");
    return lookupText("ui.doudizhu.status.playing");
}

// With three seats, seat 2 sits on the left and so shares the key that seat 3 has at a table of
// four.
const char* SheddingTableScreen::seatKey(int seat) const {
    if (seat == 0) return "ui.bigtwo.label.me";
    if (seat == 1) return "seat.1";
    if (seats() == 4 && seat == 2) return "ui.bigtwo.label.opponent";
    return "seat.3";
}

std::string SheddingTableScreen::defaultStatus() const {
    const int type = tableType();
    if (type == 0) return lookupText("ui.bigtwo.status.free_play");
    return fillPlaceholders(lookupText("ui.bigtwo.label.need_beat"), lookupText(comboKey(type)), "", "", "");
}

SDL_Rect SheddingTableScreen::handArea() const { return SDL_Rect{14, layout_.handTop, layout_.handW, layout_.handH}; }

void SheddingTableScreen::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    tick();
    if (w != lastW_ || h != lastH_) {
        // The context takes the new size before relayout, which reads it from there, as the button
        // rectangles do.
        context_.width = w;
        context_.height = h;
        relayout();
    }
    drawFrame(r, text, w, h);
}

// Painted from back to front, so the rules overlay covers the table and the result panel covers
// both.
void SheddingTableScreen::drawFrame(SDL_Renderer* r, TextCache& text, int w, int h) {
    fillRect(r, 0, 0, w, h, cards::kTableBackground);
    drawHeader(r, text, w);
    drawTable(r, text, w);
    drawHand(r, text);
    drawButtons(r, text);
    if (rulesOpen_) {
        std::vector<RulesSection> sections;
        for (const char* key : ruleKeys()) sections.push_back(RulesSection{"", {lookupText(key)}});
        // The key line is made from playKeys_ itself, so the help follows the bindings; it is put
        // ahead of the game's own rules.
        sections.insert(sections.begin(), RulesSection{"", {cards::keyRulesLine(playKeys_)}});
        drawRulesOverlay(r, text, w, h, lookupText("ui.common.action.rules"), sections, rulesKeys_.hint());
    }
    if (resultShown_) drawResult(r, text, w, h);
}

void SheddingTableScreen::drawHeader(SDL_Renderer* r, TextCache& text, int w) {
    drawTitleBar(r, text, w, gameName(gameId()), "");
    const bool four = seats() == 4;
    const std::string progress =
        fillPlaceholders(lookupText("ui.bigtwo.label.round_of_total"), shedNum(std::min(handsPlayed() + 1, 4)), "4", "", "");
    drawTextRight(r, text, progress, w - (four ? 192 : 306), 6, cards::palette::kMuted, 20);
    const std::vector<int> t = totals();
    cards::ScoreTableLayout cells;
    cells.text = &text;
    // Four seats name the seat across in full, so their columns are wider.
    cells.left = w - (four ? 404 : 402);
    cells.pitch = four ? 126 : 96;
    // Three seats: the number ends 8 short of the next column, so a label
    // and a three-digit score fit side by side.
    cells.numberWidth = four ? 100 : 88;
    cells.rowY = {6, 34, 62};
    if (four) {
        cards::drawScoreRow(cells, 0, 1, lookupText("ui.bigtwo.label.opponent"), t[2]);
        cards::drawScoreRow(cells, 1, 1, lookupText("ui.bigtwo.label.right"), t[1]);
        cards::drawScoreRow(cells, 0, 2, lookupText("ui.bigtwo.label.left"), t[3]);
        cards::drawScoreRow(cells, 1, 2, lookupText("ui.bigtwo.label.me"), t[0]);
    } else {
        cards::drawScoreRow(cells, 0, 1, lookupText("ui.bigtwo.label.left"), t[2]);
        cards::drawScoreRow(cells, 1, 1, lookupText("ui.bigtwo.label.right"), t[1]);
        cards::drawScoreRow(cells, 0, 2, lookupText("ui.bigtwo.label.me"), t[0]);
    }
}

void SheddingTableScreen::drawTable(SDL_Renderer* r, TextCache& text, int w) {
    const SheddingLayout& l = layout_;
    const bool four = seats() == 4;
    const SDL_Rect table{14, 96, w - 28, l.tableH};
    fillSdlRect(r, table, cards::palette::kTableFill);
    strokeSdlRect(r, table, cards::palette::kOutline);
    // Backs at the sides are stacked two thirds of a height apart, each covering the lower third
    // of the one above. At most five are drawn per seat; the label carries the real count.
    const int step = 2 * l.backH / 3;
    const int rightX = 14 + (w - 28);
    const int midY = 96 + l.tableH / 2;
    // Where each seat sits: 1 right, the top seat (BigTwo's 2), the left seat.
    const int leftSeat = four ? 3 : 2;
    std::vector<int> order = four ? std::vector<int>{2, 3, 1} : std::vector<int>{2, 1};
    for (int seat : order) {
        const int n = hasGame() ? static_cast<int>(handOf(seat).size()) : 0;
        const int k = std::min(n, 5);
        std::string label =
            lookupText(seatKey(seat)) + "  " + fillPlaceholders(lookupText("ui.bigtwo.label.remain_cards"), shedNum(n), "", "", "");
        if (singleSeat() == seat) label += lookupText("ui.paodekuai.label.declare_single_tag");
        if (four && seat == 2) {
            // Centres the row of backs: five 39 wide with gaps of 3 take 207, so around a middle
            // of 640 they start at 537. The max keeps an empty hand from counting a gap of -1.
            const int x0 = 14 + (w - 28) / 2 - (3 * std::max(k - 1, 0) + l.backW * k) / 2;
            text.drawText(label, x0, 102, cards::palette::kTitle, 20);
            for (int i = 0; i < k; ++i) cards::drawCardBack(r, text, x0 + i * (l.backW + 3), 128, l.backW, l.backH);
        } else if (seat == 1) {
            drawTextRight(r, text, label, rightX - 28, 192, cards::palette::kTitle, 20);
            for (int i = 0; i < k; ++i) cards::drawCardBack(r, text, rightX - l.backW - 28, 224 + i * step, l.backW, l.backH);
        } else {
            text.drawText(label, 42, 192, cards::palette::kTitle, 20);
            for (int i = 0; i < k; ++i) cards::drawCardBack(r, text, 42, 224 + i * step, l.backW, l.backH);
        }
    }

    // The combination on the table, by the seat that played it.
    const std::vector<int> shown = hasGame() && tableType() != 0 ? tableCards() : std::vector<int>{};
    if (!shown.empty()) {
        const int n = static_cast<int>(shown.size());
        const int blockW = (l.tableCardW + 4) * n - 4;
        const int seat = tableSeat();
        // Starts from seat 0's place, low in the middle; the branches below move the block beside
        // another seat. At either side it stands 26 pixels clear of that seat's backs, and at the
        // right it grows leftward, so x depends on blockW.
        int x = 14 + (w - 28) / 2 - blockW / 2, y = 96 + l.tableH - l.tableCardH - 26;
        if (four && seat == 2) {
            y = 96 + 96;
        } else if (seat == 1) {
            x = rightX - blockW - l.backW - 54;
            y = midY - l.tableCardH / 2;
        } else if (seat == leftSeat) {
            x = 14 + l.backW + 54;
            y = midY - l.tableCardH / 2;
        }
        for (int i = 0; i < n; ++i)
            cards::drawTextCard(r, text, shown[static_cast<std::size_t>(i)], x + i * (l.tableCardW + 4), y,
                                l.tableCardW, l.tableCardH, 255);
    }

    // The pass word of the seat that passed last, while a play stands.
    if (passSeat_ >= 0 && shown.empty()) passSeat_ = -1;
    if (passSeat_ >= 0) {
        int x = 14 + (w - 28) / 2, y = 96 + l.tableH - 50;
        if (four && passSeat_ == 2) {
            y = 192;
        } else if (passSeat_ == 1) {
            x = rightX - l.backW - 88;
            y = midY;
        } else if (passSeat_ == leftSeat) {
            x = 14 + l.backW + 88;
            y = midY;
        }
        drawTextCentered(r, text, lookupText("ui.bigtwo.action.pass"), x, y, cards::palette::kMuted, 22);
    }

    // Must run before message_ is read, or an outdated message would be drawn for one more frame.
    expireMessage(clock_.now());
    std::string status = message_;
    if (status.empty() && hasGame()) status = defaultStatus();
    if (!status.empty()) {
        const int y = four ? 96 + shedTrunc(0.6f * static_cast<float>(l.tableH)) : midY - l.tableCardH / 2 - 20;
        drawTextCentered(r, text, status, 14 + (w - 28) / 2, y, theme::highlight, 24);
    }
}

void SheddingTableScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    const SheddingLayout& l = layout_;
    strokeSdlRect(r, SDL_Rect{14, l.handTop, l.handW, l.handH}, cards::kHandAreaFrame);
    if (!hasGame()) return;
    const std::vector<int>& hand = handOf(0);
    const int n = static_cast<int>(hand.size());
    for (int i = 0; i < n; ++i) {
        const int id = hand[static_cast<std::size_t>(i)];
        const bool chosen = selection_.count(id) > 0;
        const int x = handCardX(i, n);
        // A chosen card rises 14 pixels and the cursor adds 2. A chosen card under the cursor has
        // just the selection frame, so those 2 pixels are what tells it from the other chosen
        // ones.
        const int y = l.handY - (chosen ? 14 : 0) - (i == cursor_ ? 2 : 0);
        cards::drawTextCard(r, text, id, x, y, l.cardW, l.cardH, chosen ? 255 : 210);
        if (chosen) {
            for (int t = 1; t <= 3; ++t) strokeSdlRect(r, SDL_Rect{x - t, y - t, l.cardW + 2 * t, l.cardH + 2 * t}, cards::palette::kCursor);
        } else if (i == cursor_) {
            for (int t = 1; t <= 2; ++t) strokeSdlRect(r, SDL_Rect{x - t, y - t, l.cardW + 2 * t, l.cardH + 2 * t}, cards::palette::kMuted);
        }
    }
}

void SheddingTableScreen::drawButtons(SDL_Renderer* r, TextCache& text) {
    const SheddingLayout& l = layout_;
    drawButton(r, text, buttonOn(rulesButton(), lookupText("ui.common.action.rules")), l.buttonFont);
    const bool myTurn = seatToMoveIsLive(0);
    Button play = buttonOn(playButton(), lookupText("ui.common.action.play"));
    // The hover look is borrowed to show that cards are selected on the player's turn; it does not
    // follow the pointer or promise that the play is allowed.
    play.hovered = myTurn && !selection_.empty();
    play.disabled = !myTurn;
    drawButton(r, text, play, l.buttonFont);
    const bool blocked = myTurn && tableType() != 0 && mustPlay();
    Button pass = buttonOn(passButton(), lookupText("ui.bigtwo.action.pass"));
    pass.disabled = !myTurn || tableType() == 0 || blocked;
    drawButton(r, text, pass, l.buttonFont);
    if (blocked) {
        const SDL_Rect p = passButton();
        drawTextCentered(r, text, lookupText("ui.paodekuai.label.must_play_big"),
                         context_.width - l.side - 14 + l.side / 2, p.y + p.h + 6, cards::palette::kMuted, 16);
    }
    if (!resultShown_) cards::drawKeyHints(r, text, playKeys_, keyHintArea(), cards::palette::kMuted, 16);
}

// Starts 30 pixels below the pass button to leave room for the must-play caption drawn there. In
// the 1280 by 720 example it starts at 614 and is 720 - 8 - 614 = 98 high; a window too short
// gives height 0, not a negative one.
SDL_Rect SheddingTableScreen::keyHintArea() const {
    const SDL_Rect p = passButton();
    const int top = p.y + p.h + 30;
    return SDL_Rect{p.x, top, p.w, std::max(0, context_.height - 8 - top)};
}

SheddingTableScreen::ResultTitle SheddingTableScreen::resultTitle() const {
    return {lookupText(won_ ? "ui.bigtwo.result.you_win" : "ui.bigtwo.result.you_lose"), won_};
}

// The panel has a fixed size, from 170 above the middle to 166 below it, and everything on it is
// placed from that middle, so a change of height means moving the rows too.
void SheddingTableScreen::drawResult(SDL_Renderer* r, TextCache& text, int w, int h) {
    fillRect(r, 0, 0, w, h, cards::kResultDim);
    const SDL_Rect panel{w / 2 - 330, h / 2 - 170, 660, 336};
    fillSdlRect(r, panel, cards::kResultPanelFill);
    strokeSdlRect(r, panel, cards::palette::kOutline);
    const ResultTitle title = resultTitle();
    drawTextCentered(r, text, title.text, w / 2, h / 2 - 146, title.good ? cards::palette::kWin : cards::palette::kLose,
                     40);
    drawTextCentered(r, text, resultTotals(), w / 2, h / 2 - 86, cards::palette::kText, 24);
    cards::drawResultButtons(r, text, w / 2, h / 2 + 44, resultLeftLabel(), resultFocus_);
    // Under the hold switch keyTable returns heldKeys_, so the hint for resultKeys_ would name
    // keys that do not apply.
    if (!holdSwitch())
        drawTextInRectFitted(r, text, resultKeys_.hint(), SDL_Rect{panel.x + 16, h / 2 + 118, panel.w - 32, 40},
                             cards::palette::kMuted, 20, 13);
}

}  // namespace ui
