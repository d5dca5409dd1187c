/*
 * Runs a trick game on screen frame by frame: render calls tick, which moves the passing phase, a
 * finished trick on show, the wait between hands or the next seat's card forward when it is due.
 * Computer moves go through driver_, player moves through the key tables, and both end in
 * playSeatCard, which hands the card to the derived screen's engine hooks. A completed trick stays
 * in shownTrick_ until finishTrick, and a hand's last trick leads on to finishHand and settling.
 * init comes before the first frame, since it deals and computes the layout.
 */
#include "games/cards/trick/trick_table_screen.h"

#include <algorithm>
#include <cmath>

#include "app/app_services.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_screen_common.h"
#include "games/cards/card_table_screen.h"
#include "games/cards/table_style.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

// All values are milliseconds. betweenDealsMs times both the message with the hand's points and
// the wait for the next deal, so the two end together.
constexpr cards::TablePacing kTrickPacing{.firstMoveMs = 420, .computerMs = 480, .afterPlayerMs = 320,
                                          .autoplayMs = 40, .messageMs = 1200, .pauseMs = 900,
                                          .betweenDealsMs = 2400};

// Cuts toward zero. Callers that want the nearest whole pixel add 0.5f first: a card width of 90
// gives a button height of 35.1 + 0.5, cut to 35.
int truncf(float v) { return static_cast<int>(v); }

std::string num(int v) { return std::to_string(v); }

// Drawing and tapTable both take the width from here, which keeps the button and its tap area
// equal. A height of 35 gives 126; small buttons stop at 110.
int rulesButtonW(int buttonH) { return std::max(110, truncf(static_cast<float>(buttonH) * 3.6f)); }

// Left edge of card i in a centred row of n. The row has one gap fewer than cards, hence the extra
// l.gap: with w = 1280, n = 13, cards 90 wide and a gap of 4, the first card starts at (1284 -
// 1222) / 2 = 31 and the second at 125.
int handLeft(const TrickLayout& l, int w, int n, int i) {
    return (l.gap + w - n * (l.cardW + l.gap)) / 2 + i * (l.cardW + l.gap);
}

bool contains(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }

// A seat as the table names it: Right, Across, Left (you at the bottom).
std::string seatName(int seat) {
    static const char* const kKeys[4] = {"seat.0", "seat.1", "ui.bigtwo.label.opponent", "seat.3"};
    return lookupText(kKeys[std::clamp(seat, 0, 3)]);
}

}  // namespace

// Derives all sizes from the canvas. The card width is the smaller of what the hand area's height
// and a thirteenth of the width allow, and the small cards and buttons scale from it. At 1280 by
// 720 the table is 403 high, the hand area 209, the height allows 144, the width 90, so cards are
// 90 wide.
TrickLayout layoutTable(int w, int h) {
    TrickLayout l;
    // Thirteen cards of this width and their gaps of 4 take at most w - 48, inside the hand frame
    // of w - 28, as long as the minimum width of 24 does not take over.
    const int c = (w - 100) / 13;
    l.tableH = std::max(120, truncf(static_cast<float>(h) * 0.56f));
    l.handAreaH = std::max(60, h - l.tableH - 108);
    const int fit = std::max(24, truncf(static_cast<float>(l.handAreaH - 8) * 0.72f));
    l.cardW = std::clamp(std::min(fit, c), 24, 92);
    l.cardH = std::max(16, truncf(static_cast<float>(l.cardW) / 0.72f));
    l.smallW = truncf(static_cast<float>(l.cardW) * 0.72f);
    l.smallH = truncf(static_cast<float>(l.cardH) * 0.72f);
    l.gap = 4;
    l.buttonH = std::max(20, truncf(static_cast<float>(l.cardW) * 0.39f + 0.5f));
    l.buttonFont = std::max(12, truncf(static_cast<float>(l.cardW) * 0.24f + 0.5f));
    // The hand area starts at tableH + 102. The card is centred in it, and the max keeps a card
    // taller than the area from moving up over the table.
    l.handY = l.tableH + 102 + std::max(0, (l.handAreaH - l.cardH) / 2);
    return l;
}

// Top left corner of a seat's card on the trick. The origin and size repeat the table rectangle of
// drawTable and have to change with it. Seat 0 is at the bottom, 1 right, 2 top, and any other
// value falls to the left.
SDL_Point trickCardPos(const TrickLayout& l, int w, int seat) {
    const int x = 14, y = 96, tw = w - 28, t = l.tableH;
    switch (seat) {
        case 0: return {x + tw / 2 - l.smallW / 2, y + t - l.smallH - 12};
        case 1: return {x + tw - l.smallW - 96, y + t / 2 - l.smallH / 2};
        case 2: return {x + tw / 2 - l.smallW / 2, y + 96};
        default: return {x + 96, y + t / 2 - l.smallH / 2};
    }
}

void drawSeatTotals(SDL_Renderer*, TextCache& text, int x0, const std::array<int, 4>& totals) {
    // Two columns left of the exit button: across and right, then left and me.
    cards::ScoreTableLayout cells;
    cells.text = &text;
    cells.left = x0 - 150;
    cells.pitch = 170;
    cells.numberWidth = 140;
    cells.rowY = {6, 38, 66};
    // Totals come indexed by seat, while the cells follow the places at the table: seats 2 and 1
    // first, then 3 and 0.
    cards::drawScoreRow(cells, 0, 1, lookupText("ui.bigtwo.label.opponent"), totals[2]);
    cards::drawScoreRow(cells, 1, 1, lookupText("ui.bigtwo.label.right"), totals[1]);
    cards::drawScoreRow(cells, 0, 2, lookupText("ui.bigtwo.label.left"), totals[3]);
    cards::drawScoreRow(cells, 1, 2, lookupText("ui.bigtwo.label.me"), totals[0]);
}

TrickTableScreen::TrickTableScreen(const MiniGameContext& context, const char* tag)
    : context_(context), clock_(contextTicks(context)), driver_(tag, clock_, makeRules()) {
    // Computer strength: a negative difficulty plays 1, else up to 2.
    level_ = context_.difficulty < 0 ? 1 : std::min(context_.difficulty, 2);
    seed_ = contextSeed(context_);
    buildKeys();
}

// Gives the driver its view of the table. The lambdas hold this, so the screen must stay at one
// address while driver_ lives; they read the state when called, not now, which lets the
// constructor build them before a hand exists.
TurnDriver<int>::Rules TrickTableScreen::makeRules() {
    TurnDriver<int>::Rules rules;
    rules.seatToMove = [this] {
        // -1 means that no seat may move. A trick on show has to block too: the engine has already
        // named its winner as the next leader, so turn() alone would let that seat lead at once.
        if (matchOver_ || rulesOpen_ || !hasGame() || passing() || handFinished() || !shownTrick_.empty() ||
            waitingNextHand_)
            return -1;
        return turn();
    };
    rules.computerMove = [this](int seat) { return computerCard(seat); };
    // A card the rules refuse is never played: the driver then plays the
    // seat's first legal card instead, with one line on standard error.
    rules.apply = [this](int seat, const int& card) -> std::string {
        if (!contains(legal(seat), card)) return "illegal";
        playSeatCard(seat, card);
        return "";
    };
    rules.legalMoves = [this](int seat) { return legal(seat); };
    rules.over = [this] { return matchOver_; };
    rules.stuck = [this](int, const std::string&) {
        // A seat that could not move gets a new due time 480 ms on, so the game asks it again
        // later.
        driver_.schedule(kTrickPacing.computerMs);
        return std::string("asked again later");
    };
    return rules;
}

// The match starts here and not in the constructor, because startMatch calls hooks that the
// derived screen overrides, and those are out of reach while the base is being built.
bool TrickTableScreen::init(std::string* error) {
    if (!canvasReady(context_, gameId(), 0, 0, error)) return false;
    startMatch();
    return true;
}

// Clears what belongs to one hand and sets the first move's delay; it runs after each deal. The
// layout is computed here and not per frame, so drawing and tap areas share one geometry during a
// hand.
void TrickTableScreen::resetTable() {
    message_.clear();
    shownTrick_.clear();
    pendingWinner_ = -1;
    pendingHandOver_ = false;
    cursor_ = 0;
    driver_.schedule(kTrickPacing.firstMoveMs);
    layout_ = layoutTable(context_.width, context_.height);
}

// Serves the first match and the result panel's again choice. The match record is renewed before
// the deal, so that the first hand belongs to the new match, and the flags of a finished match are
// dropped.
void TrickTableScreen::startMatch() {
    newMatchRecord();
    dealHand();
    matchOver_ = playerWon_ = quit_ = rulesOpen_ = waitingNextHand_ = false;
    messageUntil_ = 0;
    resetTable();
}

// A new message replaces the one before it, whatever time that had left. The text is removed in
// drawTable once its time is reached.
void TrickTableScreen::setMessage(const std::string& text, std::uint32_t ms) {
    message_ = text;
    messageUntil_ = clock_.after(ms);
}

// Does at most one thing per call, and the order of the tests decides which: passing, then the
// trick on show, then the wait between hands, then a seat's card. With the rules open or the match
// over it does nothing.
void TrickTableScreen::tick() {
    if (matchOver_ || rulesOpen_ || !hasGame()) return;
    if (passing()) {
        passingTick();
        return;
    }
    if (!shownTrick_.empty()) {
        if (clock_.reached(shownUntil_)) finishTrick();
        return;
    }
    if (waitingNextHand_) {
        // The driver's due time doubles as the timer of the pause between hands; finishHand sets
        // it.
        if (driver_.due()) {
            waitingNextHand_ = false;
            dealHand();
            resetTable();
        }
        return;
    }
    const int seat = turn();
    // Seat 0 is left to the player's own input unless autoplay_ is on.
    if (!driver_.due() || (seat == 0 && !autoplay_)) return;
    if (!handFinished()) driver_.play(seat);
    // Sets the gap to the next computer move, replacing the one from playSeatCard. It is skipped
    // when the card completed a trick, so that the trick's pause stays in force.
    if (shownTrick_.empty() && !waitingNextHand_ && !matchOver_)
        driver_.schedule(kTrickPacing.computerDelay(autoplay_));
}

// The common end of computer and player moves; both callers check legality first. A winner of -1
// means that the trick is still open.
void TrickTableScreen::playSeatCard(int seat, int card) {
    const Played r = playOnEngine(seat, card);
    playSound(context_, "click");
    if (r.winner >= 0) {
        // The engine has emptied its trick and moved the cards to a pile by now, so this copy is
        // what the table can still draw. The winner and the end of the hand wait here for
        // finishTrick.
        shownTrick_ = r.trick;
        shownUntil_ = clock_.after(kTrickPacing.pauseMs);
        pendingWinner_ = r.winner;
        pendingHandOver_ = r.handDone;
        driver_.schedule(kTrickPacing.pauseMs);
    } else {
        // 320 ms when the turn comes to seat 0, 480 ms when a computer seat is next.
        driver_.schedule(turn() == 0 ? kTrickPacing.afterPlayerMs : kTrickPacing.computerMs);
    }
}

// Ends the show of a completed trick, either from tick when its pause is up or early from
// playHumanCard. Emptying shownTrick_ lets seatToMove name a seat again.
void TrickTableScreen::finishTrick() {
    shownTrick_.clear();
    const int w = pendingWinner_;
    // The winner is copied and then reset, so a trick is announced once.
    pendingWinner_ = -1;
    if (w >= 0)
        setMessage(w == 0 ? lookupText("ui.hearts.log.i_take")
                          : fillPlaceholders(lookupText("ui.hearts.log.opponent_takes"), seatName(w), "", "", ""),
                   kTrickPacing.messageMs);
    if (pendingHandOver_) {
        pendingHandOver_ = false;
        finishHand();
    } else {
        driver_.schedule(turn() != 0 ? kTrickPacing.computerMs : kTrickPacing.afterPlayerMs);
    }
}

// Shows the hand's points, in place of the trick message set just before, and settles the hand.
// The match-over question must come after settle, which is where the match record takes in the
// hand.
void TrickTableScreen::finishHand() {
    const std::array<int, 4> s = handPoints();
    setMessage(fillPlaceholders(lookupText("ui.bigtwo.log.round_row"), num(s[0]), num(s[1]), num(s[2]), num(s[3])),
               kTrickPacing.betweenDealsMs);
    settle();
    if (!engineMatchOver()) {
        // The next hand is not dealt here: tick does it when the delay is up, so the finished
        // table and the points stay visible for 2400 ms.
        waitingNextHand_ = true;
        driver_.schedule(kTrickPacing.betweenDealsMs);
        return;
    }
    // From here tick stands still and keyTable turns to the result panel, with again (0) focused.
    matchOver_ = true;
    playerWon_ = playerWonMatch();
    resultChoice_ = 0;
    playSound(context_, playerWon_ ? "winSoft" : "loseSoft");
}

// Plays the card at an index of seat 0's hand. Out of turn, while passing or with an index outside
// the hand nothing happens; a held card that is not legal only brings up a message and leaves the
// turn as it is.
void TrickTableScreen::playHumanCard(int index) {
    if (matchOver_ || rulesOpen_ || !hasGame() || passing() || turn() != 0 || handFinished()) return;
    const std::vector<int> cards = hand(0);
    if (index < 0 || index >= static_cast<int>(cards.size())) return;
    const int card = cards[static_cast<std::size_t>(index)];
    if (!contains(legal(0), card)) {
        setMessage(lookupText("ui.hearts.error.must_follow_suit"), kTrickPacing.messageMs);
        return;
    }
    // The player may lead while the trick they just took is still shown.
    if (!shownTrick_.empty()) finishTrick();
    // The card is still held even if finishTrick has just run: handFinished() was false above, so
    // that call had no hand to settle and dealt nothing.
    playSeatCard(0, card);
    cursor_ = 0;
}

// Index of the hand card under a point, or -1. It uses handLeft as drawHand does, so both agree on
// the columns; they span the hand area's full height, which makes a raised card respond like the
// others.
int TrickTableScreen::handCardAt(int x, int y) const {
    if (!hasGame()) return -1;
    const int w = context_.width;
    const int top = layout_.tableH + 102;
    if (x < 14 || x > w - 14) return -1;
    const int n = static_cast<int>(hand(0).size());
    // A card's column down the hand area, edges included.
    return cards::topmostCardAt(n, x, y, [this, w, n, top](int index) {
        return SDL_Rect{handLeft(layout_, w, n, index), top, layout_.cardW + 1, layout_.handAreaH + 1};
    });
}

// A trick on show does not count against the player, who may lead at once after taking it.
bool TrickTableScreen::playerToMove() const {
    return !matchOver_ && hasGame() && !passing() && turn() == 0 && !handFinished();
}

int TrickTableScreen::cursorCard() const {
    const std::vector<int> cards = hand(0);
    if (cards.empty()) return -1;
    // A cursor outside the hand falls back to the first card, the same rule as in playCursor, so
    // the card tested is the card played.
    const int i = cursor_ >= 0 && cursor_ < static_cast<int>(cards.size()) ? cursor_ : 0;
    return cards[static_cast<std::size_t>(i)];
}

// The rules and exit buttons are tested first and so work while passing as well as while playing.
void TrickTableScreen::tapTable(const input::Event& e) {
    const int w = context_.width;
    if (e.x >= 14 && e.x < 14 + rulesButtonW(layout_.buttonH) && e.y >= 8 && e.y < 8 + layout_.buttonH) {
        rulesOpen_ = true;
    } else if (onExitButton(w, e.x, e.y)) {
        quit_ = true;
    } else if (passing()) {
        passingTap(e.x, e.y);
    } else {
        const SDL_Rect passButton{w / 2 - 100, layout_.tableH + layout_.handAreaH - layout_.buttonH + 98, 200,
                                  layout_.buttonH};
        // Outside the passing phase a tap in the pass button's area is swallowed. The card columns
        // reach down behind it, so without this test such a tap would play a card.
        if (hasPassButton() && rectContains(passButton, e.x, e.y)) return;
        const int i = handCardAt(e.x, e.y);
        if (i >= 0) playHumanCard(i);
    }
}

// The areas have to match the buttons drawResult places at h / 2 + 44. On a 1280 by 720 canvas
// again covers x 410 to 619 and quit 660 to 869, both at y 404 to 457; the strip between them does
// nothing.
void TrickTableScreen::tapResult(const input::Event& e) {
    const int w = context_.width, top = context_.height / 2 + 44;
    if (e.y < top || e.y >= top + 54) return;
    if (e.x >= w / 2 - 230 && e.x < w / 2 - 20)
        startMatch();
    else if (e.x >= w / 2 + 20 && e.x < w / 2 + 230)
        quit_ = true;
}

// Fills one key table per state once, at construction. Actions and conditions are lambdas over
// this, so they see the cursor, hand and flags as they are when a key arrives.
void TrickTableScreen::buildKeys() {
    const auto quit = [this] { quit_ = true; };
    const auto openRules = [this] { rulesOpen_ = true; };
    // The cursor stops at both ends of the hand instead of wrapping round.
    const cards::EndStopCursor cursor{
        [this] { return cursor_; }, [this] { return hasGame() ? static_cast<int>(hand(0).size()) : 0; },
        [this](int step) {
            const int n = static_cast<int>(hand(0).size());
            cursor_ = std::clamp(cursor_ + step, 0, n - 1);
        },
        {}};
    // Passing: mark three cards, then pass them.
    passKeys_.on(input::Tap, "", [this](const input::Event& e) { tapTable(e); });
    cards::addEndStopCursorRows(passKeys_, "ui.hearts.key.choose_card", cursor, true);
    const auto ready = [this] { return passReady(); };
    const auto marking = [this] { return !passReady(); };
    // Both rows run passingConfirm; only the label differs. Their conditions are opposites, so the
    // key is named for passing once three cards are marked and for marking before that.
    for (std::int32_t kind : {input::Confirm, input::Enter})
        passKeys_.on(kind, "ui.hearts.key.pass_cards", [this] { passingConfirm(); }, ready)
            .on(kind, "ui.hearts.key.mark_pass", [this] { passingConfirm(); }, marking);
    passKeys_.on(input::Tab, "ui.common.action.rules", openRules)
        .on(input::Back, "ui.common.action.quit", quit)
        .on(input::Start, "", quit);
    // Playing: the cursor card is offered only while it may be played.
    const auto canPlay = [this] {
        const int card = cursorCard();
        const std::vector<int> allowed = playerToMove() ? legal(0) : std::vector<int>{};
        return card >= 0 && contains(allowed, card);
    };
    const auto playCursor = [this] {
        const int n = static_cast<int>(hand(0).size());
        if (cursor_ < 0 || cursor_ >= n) cursor_ = 0;
        playHumanCard(cursor_);
    };
    const auto tap = [this](const input::Event& e) { tapTable(e); };
    // Taps reach tapTable in either row, so the rules and exit buttons answer out of turn too; the
    // play label goes with the player's turn alone.
    playKeys_.on(input::Tap, "ui.hearts.key.play_card", tap, [this] { return playerToMove(); })
        .on(input::Tap, "", tap);
    cards::addEndStopCursorRows(playKeys_, "ui.hearts.key.choose_card", cursor, true);
    // A card that may not go is tried all the same on the player's turn, so
    // that the player hears why.
    const auto toMove = [this] { return playerToMove(); };
    playKeys_.on(input::Confirm, "ui.hearts.key.play_card", playCursor, canPlay)
        .orRefuse(playCursor, toMove)
        .on(input::Enter, "ui.hearts.key.play_card", playCursor, canPlay)
        .orRefuse(playCursor, toMove)
        .on(input::Tab, "ui.common.action.rules", openRules)
        .on(input::Back, "ui.common.action.quit", quit)
        .on(input::Start, "", quit);
    // The result panel: switch between again and quit, confirm the focused one.
    const auto onAgain = [this] { return resultChoice_ == 0; };
    const auto onQuit = [this] { return resultChoice_ == 1; };
    // Left is live only while quit is focused and right only while again is, so a switch is
    // offered just where it changes something.
    resultKeys_.on(input::Tap, "", [this](const input::Event& e) { tapResult(e); })
        .on(ui::KeyInput(input::Move, ui::MoveAxis::Left), "ui.hearts.key.switch", [this] { resultChoice_ = 0; },
            onQuit)
        .on(ui::KeyInput(input::Move, ui::MoveAxis::Right), "ui.hearts.key.switch", [this] { resultChoice_ = 1; },
            onAgain);
    for (std::int32_t kind : {input::Confirm, input::Enter})
        resultKeys_.on(kind, "ui.common.action.again", [this] { startMatch(); }, onAgain)
            .on(kind, "ui.common.action.quit", quit, onQuit);
    resultKeys_.on(input::Back, "ui.common.action.quit", quit).on(input::Start, "", quit);
    cards::addRulesCloseRows(rulesKeys_, [this] { rulesOpen_ = false; }, {input::Start, input::Tab});
}

// The open rules come before the result, and the result before passing and playing. Events and the
// drawn key hints both use this choice, so the hints name the keys that work at that moment.
const KeyTable* TrickTableScreen::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (matchOver_) return resultHeld() ? &heldKeys_ : &resultKeys_;
    return hasGame() && passing() ? &passKeys_ : &playKeys_;
}

void TrickTableScreen::onEvent(const input::Event& e) { keyTable()->dispatch(e); }

std::string TrickTableScreen::debugState() const {
    if (matchOver_) return lookupText(playerWon_ ? "ui.bigtwo.result.congrats" : "ui.bigtwo.status.round_end");
    return lookupText("ui.doudizhu.status.playing");
}

void TrickTableScreen::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    // Time moves on here, before any drawing, so the frame shows the state after a move that was
    // due.
    tick();
    fillRect(r, 0, 0, w, h, cards::kTableBackground);
    drawTitleBar(r, text, w, cards::gameTitle(context_, gameId()), "");
    drawHeader(r, text, w - 364);
    drawTable(r, text);
    drawHand(r, text);
    drawButton(r, text,
               buttonOn(SDL_Rect{14, 8, rulesButtonW(layout_.buttonH), layout_.buttonH},
                        lookupText("ui.common.action.rules")),
               layout_.buttonFont);
    if (hasGame() && passing()) drawPassButton(r, text);
    // The overlays come last so that they cover the table and the hand.
    if (rulesOpen_) {
        std::vector<RulesSection> sections;
        for (const char* key : ruleKeys()) sections.push_back(RulesSection{"", {lookupText(key)}});
        drawRulesOverlay(r, text, w, h, lookupText("ui.common.action.rules"), sections, rulesKeys_.hint());
    }
    if (matchOver_) drawResult(r, text, w, h);
}

void TrickTableScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    const int w = context_.width;
    const int t = layout_.tableH;
    const SDL_Rect table{14, 96, w - 28, t};
    fillSdlRect(r, table, cards::palette::kTableFill);
    strokeSdlRect(r, table, theme::border);
    const int bw = std::max(20, truncf(static_cast<float>(layout_.smallW) * 0.62f));
    const int bh = std::max(26, truncf(static_cast<float>(layout_.smallH) * 0.62f));
    // Card backs at the sides step down by two thirds of their height, so each covers a third of
    // the one before.
    const int step = 2 * bh / 3;
    // Seat 0 is left out because drawHand shows that hand open. At most five backs are drawn per
    // seat, while the label gives the true count.
    for (int seat : {2, 3, 1}) {
        const int n = hasGame() ? static_cast<int>(hand(seat).size()) : 0;
        const int k = std::min(n, 5);
        const std::string label =
            seatName(seat) + "  " + fillPlaceholders(lookupText("ui.bigtwo.label.remain_cards"), num(n), "", "", "");
        if (seat == 2) {
            // Five backs 39 wide with gaps of 3 make 5 * 39 + 4 * 3 = 207. The max keeps an empty
            // hand from counting a gap of -3.
            const int rowW = k * bw + 3 * std::max(0, k - 1);
            const int x = 14 + (w - 28) / 2 - rowW / 2;
            text.drawText(label, x, 102, theme::accent, 20);
            for (int i = 0; i < k; ++i) cards::drawCardBack(r, text, x + i * (bw + 3), 128, bw, bh);
        } else if (seat == 1) {
            drawTextRight(r, text, label, 14 + (w - 28) - 12, 192, theme::accent, 20);
            for (int i = 0; i < k; ++i) cards::drawCardBack(r, text, 14 + (w - 28) - bw - 12, 224 + i * step, bw, bh);
        } else {
            text.drawText(label, 26, 192, theme::accent, 20);
            for (int i = 0; i < k; ++i) cards::drawCardBack(r, text, 26, 224 + i * step, bw, bh);
        }
    }
    // The completed trick takes precedence, since the engine's own trick is already empty while it
    // is on show.
    const std::vector<SeatCard> onTable = !shownTrick_.empty() ? shownTrick_ : hasGame() ? currentTrick()
                                                                                          : std::vector<SeatCard>{};
    for (const SeatCard& p : onTable) {
        const SDL_Point at = trickCardPos(layout_, w, p.seat);
        cards::drawTextCard(r, text, p.card, at.x, at.y, layout_.smallW, layout_.smallH, 255);
    }
    if (!message_.empty() && clock_.reached(messageUntil_)) message_.clear();
    std::string status = message_;
    // With no message left, the line tells what the table waits for: the passing tip, the cards
    // still to come (one played gives 3), or the trick's number. After the last trick the count
    // would read 14, so it is capped at 13.
    if (status.empty() && hasGame()) {
        const int inTrick = static_cast<int>(currentTrick().size());
        if (passing()) status = passingTip();
        else if (shownTrick_.empty() && inTrick >= 1 && inTrick <= 3)
            status = fillPlaceholders(lookupText("ui.hearts.status.families_pending"), num(4 - inTrick), "", "", "");
        else if (shownTrick_.empty())
            status = fillPlaceholders(lookupText("ui.hearts.label.trick_of_total"), num(std::min(tricksPlayed() + 1, 13)),
                                      "13", "", "");
    }
    if (!status.empty()) drawTextCentered(r, text, status, 14 + (w - 28) / 2, 96 + truncf(static_cast<float>(t) * 0.61f) - 10, theme::highlight, 24);
}

void TrickTableScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    const int w = context_.width, h = context_.height;
    const int t = layout_.tableH;
    strokeSdlRect(r, SDL_Rect{14, t + 102, w - 28, std::max(60, h - t - 108)}, cards::kHandAreaFrame);
    // The keys, along the top of the hand area above the raised cards.
    if (!matchOver_ && !rulesOpen_)
        cards::drawKeyHint(r, text, *keyTable(), SDL_Rect{24, t + 104, w - 48, layout_.handY - 10 - (t + 104)},
                           theme::textDim, 18);
    if (!hasGame()) return;
    const std::vector<int> cards = hand(0);
    // Left empty when the player cannot play a card, which the alpha below takes as nothing to
    // dim.
    const std::vector<int> legalSet =
        passing() || turn() != 0 || handFinished() ? std::vector<int>{} : legal(0);
    const int n = static_cast<int>(cards.size());
    for (int i = 0; i < n; ++i) {
        const int id = cards[static_cast<std::size_t>(i)];
        const bool chosen = passChosen(id);
        const int x = handLeft(layout_, w, n, i);
        const int y = layout_.handY - (i == cursor_ || chosen ? 10 : 0);
        // A card is dimmed only on the player's turn and only if it may not be played; passing
        // shows the whole hand at full strength.
        const int alpha = passing() || legalSet.empty() || contains(legalSet, id) ? 255 : 110;
        cards::drawTextCard(r, text, id, x, y, layout_.cardW, layout_.cardH, alpha);
        if (chosen || i == cursor_) {
            const SDL_Rect frame{x - 3, y - 3, layout_.cardW + 6, layout_.cardH + 6};
            // A card that is both marked for passing and under the cursor gets the colour of the
            // mark.
            strokeSdlRect(r, frame, chosen ? theme::accent : theme::info);
        }
    }
}

// Dims the finished table and lays the panel over it. The buttons end at h / 2 + 98 and the key
// hints start at h / 2 + 118, so moving one means checking the other, and tapResult as well.
void TrickTableScreen::drawResult(SDL_Renderer* r, TextCache& text, int w, int h) {
    fillRect(r, 0, 0, w, h, cards::kResultDim);
    const SDL_Rect panel{w / 2 - 330, h / 2 - 170, 660, 336};
    fillSdlRect(r, panel, cards::kResultPanelFill);
    strokeSdlRect(r, panel, theme::border);
    const TextBox box(text, panel);
    drawTextCentered(r, text, lookupText(playerWon_ ? "ui.bigtwo.result.you_win" : "ui.bigtwo.result.you_lose"), w / 2,
                     h / 2 - 146, playerWon_ ? theme::good : theme::bad, 40);
    const std::array<int, 4> s = totals();
    drawTextCentered(r, text, fillPlaceholders(lookupText(totalRowKey()), num(s[0]), num(s[1]), num(s[2]), num(s[3])),
                     w / 2, panel.y + 84, theme::text, 24);
    cards::drawResultButtons(r, text, w / 2, h / 2 + 44, lookupText("ui.common.action.again"), resultChoice_);
    cards::drawKeyHint(r, text, *keyTable(), SDL_Rect{panel.x + 10, panel.y + 288, panel.w - 20, 30}, theme::textDim, 20);
}

}  // namespace ui
