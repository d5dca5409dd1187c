/*
 * Runs a poker table for a player at seat 0 against computer seats, leaving the betting engine to
 * virtual calls. init deals the first hand; then update lets the turn driver play computer moves,
 * while onEvent sends input to the key table that fits the current state, and from there to press
 * and humanAct. Both paths meet in afterAction, which paces the next move and, once the hand is
 * over, has finishHand store the stacks that the next hand is dealt from. Drawing reads the same
 * state, but drawActionBar also brings the raise target into range.
 */
#include "games/cards/poker/poker_table_screen.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "app/app_services.h"
#include "app/text_cache.h"
#include "data/numbers.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_screen_common.h"
#include "games/cards/poker/poker_hand.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
// This file's helpers; named because sources compile in unity batches.
namespace ptv {

constexpr std::uint32_t kGold = 0xff7ad9f5;
constexpr std::uint32_t kLine = 0xffb6ccd8;
constexpr std::uint32_t kBackdrop = 0xc3000000;
// The least time between two hands started by the auto-next switch; it is not a delay after the
// hand's end.
constexpr std::uint32_t kAutoNextGapMs = 120;
constexpr std::int32_t kMaxCarry = 1000000;

struct ActionColumn {
    int x;
    int w;
    int font;
    std::uint32_t fill;  // 0: the variant's neutral fill
};
// Entries stand in the order of the button enum, since the index links drawing, taps and press.
// Neighbours lie 14 apart (229 + 150 + 14 = 393), and the row from 229 to 1051 is centred on 640,
// like the texts of drawCenter.
constexpr ActionColumn kColumns[PokerTableScreen::kButtons] = {
    {229, 150, 20, 0xff2a3a8b}, {393, 150, 20, 0xff456b4c}, {557, 56, 22, 0},
    {627, 190, 20, 0xff3e78be}, {831, 56, 22, 0},           {901, 150, 20, 0xff8a4f7a},
};

}  // namespace ptv

// Each round reads one number and leaves p on the character after it, which must be a comma or,
// after the fourth, the end of the text. So "500,0,2500,1000" gives 500, 1000, 2500, 1000, while
// "1,2,3" and "1,2,3,4,5" give nothing.
std::optional<std::array<std::int32_t, 4>> parseCarry(const char* text) {
    if (!text) return std::nullopt;
    std::array<std::int32_t, 4> out{};
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (*p != ',') return std::nullopt;
            ++p;
        }
        // strtol skips leading blanks; a number must start right here.
        if (*p == ' ' || *p == '\t' || *p == '\0') return std::nullopt;
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it on success, so an older ERANGE would
        // otherwise reject a good number.
        errno = 0;
        const long v = std::strtol(p, &end, 10);
        // The lower bound matters where long is wider than int: such a number is rejected here,
        // while other values of 0 or less go on to become 1000.
        if (end == p || errno == ERANGE || v > ptv::kMaxCarry || v < INT_MIN) return std::nullopt;
        out[static_cast<size_t>(i)] = v <= 0 ? 1000 : static_cast<std::int32_t>(v);
        p = end;
    }
    if (*p != '\0') return std::nullopt;
    return out;
}

MatchOutcome matchOutcome(int code) {
    if (code == 1) return MatchOutcome::Won;
    if (code == 0) return MatchOutcome::GoesOn;
    return MatchOutcome::Lost;
}

std::uint32_t paceSwitchMs(const char* var, std::uint32_t fallback) {
    const char* text = std::getenv(var);
    // An unset variable counts as 0 and so takes the fallback, just like a value of 0 or below.
    const int v = text ? core::parseIntSaturating(text) : 0;
    return v > 0 ? static_cast<std::uint32_t>(v) : fallback;
}

// The left edges are what is centred, whatever w is: five cards at step 100 in a span of 1280
// start at (1280 - 400) / 2 = 440 and the last one starts at 840.
std::vector<SDL_Rect> pokerCardRow(int n, int span, int y, int step, int w, int h) {
    const int k = std::max(0, n - 1);
    std::vector<SDL_Rect> out;
    for (int i = 0; i < n; ++i) out.push_back({(span - step * k) / 2 + step * i, y, w, h});
    return out;
}

std::vector<SDL_Rect> pokerCardColumn(int n, int x, int y, int step, int w, int h) {
    std::vector<SDL_Rect> out;
    for (int i = 0; i < n; ++i) out.push_back({x, y + step * i, w, h});
    return out;
}

// The keys and layout are held by reference and carryVar as a bare pointer that startHand reads
// later, so the caller must keep them alive as long as the screen. driver_ is built from clock_,
// which therefore has to stay declared before it. The rules and key rows made here only store
// lambdas; these reach pure virtual functions and must not run until the variant is fully
// constructed, which is why dealing waits for init.
PokerTableScreen::PokerTableScreen(const MiniGameContext& context, const PokerKeys& keys, const PokerLayout& layout,
                                   const char* autoVar, const char* nextVar, const char* carryVar, const char* tag)
    : CardTableScreen(context),
      keys_(keys),
      layout_(layout),
      rng_(contextSeed(context)),
      clock_(contextTicks(context)),
      driver_(tag, clock_, driverRules()),
      carryVar_(carryVar) {
    // Being set is enough for both switches, even with an empty value or "0".
    autoPlay_ = std::getenv(autoVar) != nullptr;
    autoNext_ = std::getenv(nextVar) != nullptr;
    driver_.autoRun.on = autoPlay_;  // the driver then paces seat 0 too
    buildKeys();
}

TurnDriver<PokerMove>::Rules PokerTableScreen::driverRules() {
    TurnDriver<PokerMove>::Rules rules;
    // The condition covers both tests, so -1, meaning nobody moves, is returned after the hand and
    // also while the rules page is open.
    rules.seatToMove = [this] { return over() || rulesOpen_ ? -1 : turn(); };
    rules.computerMove = [this](int) {
        // Marks the next apply as the computer's own choice. A fallback move does not set the
        // mark, so a refusal of the fallback is not added to refusedSteps_.
        computerAsked_ = true;
        return decide();
    };
    rules.apply = [this](int seat, const PokerMove& move) {
        // The mark is read and cleared before act runs, so it cannot leak into a later move. An
        // empty string reports success, any other text the reason for failure.
        const bool fromComputer = computerAsked_;
        computerAsked_ = false;
        if (move.ok && act(seat, move.action, move.amount)) return std::string();
        if (fromComputer) ++refusedSteps_;
        return std::string(move.ok ? "refused" : "no decision");
    };
    // A seat whose own choice was refused checks when that is free, else folds.
    rules.fallbackMove = [this](int seat) {
        // l.ok is passed on as the move's ok, so a seat without a legal action gives a move that
        // apply turns down without calling act.
        const showhand::Legal l = legal(seat);
        return PokerMove{l.ok, l.canCheck ? showhand::kCheck : showhand::kFold, 0};
    };
    rules.over = [this] { return over(); };
    return rules;
}

bool PokerTableScreen::init(std::string* error) {
    // The order counts: the card table is checked only after the window was accepted, and the
    // first deal happens only when both succeeded.
    if (fitWindow(keys_.errorPrefix, false, error) == TableFit::Refused || !cardTableReady(error)) return false;
    startHand(true);
    return true;
}

// --- Flow -------------------------------------------------------------------

void PokerTableScreen::startHand(bool newMatch) {
    // A new match drops the carried stacks, so deal gets null and no stacks from the table. The
    // exception is the carry switch, which supplies them once: carryEnvUsed_ is set only after a
    // successful parse, so unreadable text is tried again at the next new match, and a restart
    // after a good one ignores the switch.
    if (newMatch) {
        carryValid_ = false;
        if (!carryEnvUsed_) {
            if (const auto stacks = parseCarry(std::getenv(carryVar_))) {
                carried_ = *stacks;
                carryValid_ = true;
                carryEnvUsed_ = true;
            }
        }
    }
    deal(newMatch, carryValid_ ? carried_.data() : nullptr);
    ++handsDealt_;
    resultShown_ = false;
    raiseTarget_ = 0;
    focus_ = 0;
    keyboardFocus_ = false;
    quitRequested_ = false;
    won_ = false;
    // Scheduled after the deal, so that a computer seat which opens the hand is paced too.
    driver_.schedule(aiIntervalMs_);
    playSound(context_, "ddzDeal");
}

void PokerTableScreen::continueMatch() {
    // Only a finished hand in an undecided match leads to a next hand with carried stacks; in any
    // other state this starts a new match.
    startHand(!over() || outcome() != MatchOutcome::GoesOn);
}

void PokerTableScreen::finishHand() {
    // Both afterAction and update can get here for the same hand; the flag makes the stacks, won_
    // and the sound be handled once, until startHand clears it.
    if (resultShown_) return;
    resultShown_ = true;
    const std::array<int, 4> s = stacks();
    for (size_t i = 0; i < 4; ++i) carried_[i] = s[i];
    carryValid_ = true;
    // Reflects the match and not the hand: a pot won while the match goes on leaves this false.
    won_ = outcome() == MatchOutcome::Won;
    playSound(context_, won_ ? "winSoft" : "click");
}

void PokerTableScreen::afterAction() {
    // Player and computer actions both restart the delay here, so the next computer seat waits a
    // full interval after either.
    driver_.schedule(aiIntervalMs_);
    if (over()) finishHand();
}

void PokerTableScreen::update(std::uint32_t now) {
    // The clock advances before any early return, so it keeps up with frame time while the rules
    // page or the result panel is up.
    clock_.frame(now);
    if (rulesOpen_) return;
    if (over()) {
        // Catches a hand that is over without having gone through afterAction, for example one
        // already over when dealt.
        if (!resultShown_) finishHand();
        // The unsigned difference stays right when the tick counter wraps. A decided match is not
        // continued, so auto-next stops there with the result on show.
        if (autoNext_ && outcome() == MatchOutcome::GoesOn && now - lastAutoNextTick_ > ptv::kAutoNextGapMs) {
            lastAutoNextTick_ = now;
            continueMatch();
        }
        return;
    }
    // A true result is taken as one applied move. With autoplay on, seat 0's moves come this way
    // as well and are counted too.
    if (driver_.turn()) {
        ++computerActions_;
        playSound(context_, "cardClick");
        afterAction();
    }
}

void PokerTableScreen::humanAct(int action, int amount) {
    // act comes last in the chain, so the engine is asked only during the player's turn, and a
    // refused action changes nothing in the screen's own state.
    if (over() || turn() != 0 || !act(0, action, amount)) return;
    playSound(context_, "cardClick");
    // Zero means no target chosen, so the next raise starts from that turn's minimum.
    raiseTarget_ = 0;
    afterAction();
}

void PokerTableScreen::adjustRaise(int direction) {
    const showhand::Legal l = legal(0);
    if (!l.ok) return;
    const int from = raiseTarget_ > 0 ? raiseTarget_ : l.raiseTo;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, when the player's all-in total is under the minimum raise. With a minimum of 100,
    // a step of 20 and an all-in total of 130, a target of 120 goes up to 130, and one press down
    // then gives 110.
    raiseTarget_ = std::clamp(from + direction * raiseStep(l), l.raiseTo, std::max(l.raiseTo, l.allInTotal));
    playSound(context_, "click");
}

int PokerTableScreen::shownRaiseTarget() {
    const showhand::Legal l = legal(0);
    const int lo = l.ok ? l.raiseTo : layout_.stepBase;
    const int hi = l.ok ? l.allInTotal : layout_.stepBase;
    // An out-of-range target is reset to the minimum, not clamped to the nearer end. The result is
    // stored, so merely showing the amount changes raiseTarget_; actionLabel relies on that.
    if (raiseTarget_ < lo || raiseTarget_ > hi) raiseTarget_ = lo;
    return raiseTarget_;
}

void PokerTableScreen::press(int index) {
    const showhand::Legal l = legal(0);
    switch (index) {
        case kFoldButton: humanAct(showhand::kFold, 0); break;
        // One button serves both actions: it checks when that is free and calls otherwise.
        case kCallButton: humanAct(l.canCheck ? showhand::kCheck : showhand::kCall, 0); break;
        case kLessButton: adjustRaise(-1); break;
        // Goes through shownRaiseTarget, so the amount sent is brought into the current range even
        // if no frame was drawn since it changed.
        case kRaiseButton: humanAct(showhand::kRaise, shownRaiseTarget()); break;
        case kMoreButton: adjustRaise(+1); break;
        case kAllInButton: humanAct(showhand::kAllIn, 0); break;
        default: break;
    }
}

void PokerTableScreen::leave() {
    quitRequested_ = true;
    // Overwrites won_ with the variant's verdict on leaving, unlike the result panel's exit, which
    // only asks to quit.
    won_ = leaveWins();
}

std::string PokerTableScreen::potLine() const {
    const int paid = paidOut();
    // A finished hand with nothing reported as paid out still shows the current pot.
    return trFormat(keys_.pot, std::to_string(over() && paid > 0 ? paid : potNow()));
}

std::string PokerTableScreen::tipText() const {
    if (over()) {
        const std::vector<int> winners = handWinners();
        // A split needs several winners, a showdown and a variant that supplies tipSplit; a null
        // there falls through to the general texts below.
        if (winners.size() > 1 && showdown() && keys_.tipSplit) {
            const bool withYou = std::find(winners.begin(), winners.end(), 0) != winners.end();
            const std::string key = seatTemplateKey(keys_.tipSplit, withYou);
            // Compares text: if the template for the player has no key of its own, seat 0 stays in
            // the list of names. With winners 0, 2 and 3 the player's form lists seats 2 and 3,
            // the plain form all three.
            const bool youApart = key != keys_.tipSplit;  // the player's form names only the others
            std::vector<std::string> names;
            for (int w : winners)
                if (!(youApart && w == 0)) names.push_back(seatName(w));
            std::string list;
            for (size_t i = 0; i < names.size(); ++i) {
                // The last name is joined with listLast and earlier ones with listSep, so two
                // names use only listLast.
                if (i > 0) list += lookupText(i + 1 == names.size() ? keys_.listLast : keys_.listSep);
                list += names[i];
            }
            return trFormat(key, list);
        }
        std::string names;
        for (int w : winners) names += (names.empty() ? "" : "\u3001") + seatName(w);
        // The player's own form is used only when seat 0 is the sole winner; with others it is
        // named in the list.
        const bool youAlone = winners.size() == 1 && winners[0] == 0;
        return trFormat(seatTemplateKey(showdown() ? keys_.tipShowdown : keys_.tipFoldWin, youAlone), names);
    }
    if (turn() != 0) return trFormat(keys_.tipTurn, seatName(turn()));
    return lookupText(keys_.tipYour);
}

std::string PokerTableScreen::resultTitle() const {
    switch (outcome()) {
        case MatchOutcome::Won: return lookupText(keys_.matchWin);
        case MatchOutcome::Lost: return lookupText(keys_.matchLose);
        default: break;
    }
    // Reached only while the match goes on. Sharing a pot counts as winning the hand, and an empty
    // winner list asks seatName for seat -1.
    const std::vector<int> winners = handWinners();
    if (std::find(winners.begin(), winners.end(), 0) != winners.end()) return lookupText(keys_.handWin);
    return trFormat(keys_.handLose, seatName(winners.empty() ? -1 : winners[0]));
}

std::string PokerTableScreen::seatLogLine(const showhand::LogEntry& e) const {
    const std::string key = seatTemplateKey(e.key, e.a == 0);
    // The tests use the entry's original key, because the player's form in key may differ from
    // logFold and logCheck.
    if (e.key == keys_.logFold || e.key == keys_.logCheck) return trFormat(key, seatName(e.a));
    return trFormat(key, seatName(e.a), std::to_string(e.b));
}

std::string PokerTableScreen::debugState() const { return over() ? resultTitle() : lookupText(keys_.tipYour); }

// --- Input ------------------------------------------------------------------

void PokerTableScreen::tapTable(const input::Event& e) {
    // These bounds are inclusive and mirror the rectangles in drawTopButtons: y 20 with height 52
    // ends at 71, and x 804 with width 144 ends at 947. Move both together. The buttons work at
    // any time during play, and restart abandons the current hand at once.
    if (e.y >= 20 && e.y <= 71) {
        if (e.x >= 804 && e.x <= 947) {
            rulesOpen_ = true;
            return;
        }
        if (e.x >= 958 && e.x <= 1101) {
            startHand(true);
            return;
        }
        if (onExitButton(context_.width, e.x, e.y)) {
            leave();
            return;
        }
    }
    // A tap hides the keyboard's focus ring, yet focus_ still follows the tapped button, so later
    // key moves start from there.
    keyboardFocus_ = false;
    if (over() || turn() != 0 || !legal(0).ok) return;
    for (int i = 0; i < kButtons; ++i) {
        if (rectContains(actionRect(i), e.x, e.y)) {
            focus_ = i;
            press(i);
            return;
        }
    }
}

void PokerTableScreen::buildKeys() {
    const auto leaveTable = [this] { leave(); };
    const auto pressFocused = [this] {
        // Set before the legality test, so Confirm brings up the focus ring even when the player
        // cannot act.
        keyboardFocus_ = true;
        if (legal(0).ok) press(focus_);
    };
    playKeys_.on(input::Tap, "", [this](const input::Event& e) { tapTable(e); })
        .on(KeyInput(input::Move, MoveAxis::Horizontal), "ui.poker.key.choose_button",
            [this](const input::Event& e) {
                keyboardFocus_ = true;
                // Wraps in both directions: from button 0 a step of -1 gives -1 + 6 = 5, the last
                // button.
                focus_ = ((focus_ + e.dx) % kButtons + kButtons) % kButtons;
                playSound(context_, "cardClick");
            })
        .on(input::Confirm, "ui.poker.key.press_button", pressFocused, [this] { return pressActs(focus_); })
        // Named only where the focused button acts; elsewhere Confirm still
        // shows the focus ring, and "−"/"+" at their limit still click.
        .orRefuse(pressFocused)
        .on(input::Back, "ui.common.action.exit", leaveTable)
        .on(input::Start, "", leaveTable)
        .on(input::Help, "ui.common.action.rules", [this] { rulesOpen_ = true; })
        .on(input::PageNext, "", [this] { rulesOpen_ = true; });
    // The two conditions exclude each other, so just one of the Confirm rows applies at a time.
    // Both call continueMatch; they differ in the label shown.
    const auto goesOn = [this] { return outcome() == MatchOutcome::GoesOn; };
    const auto decided = [this] { return outcome() != MatchOutcome::GoesOn; };
    const auto exitTable = [this] { quitRequested_ = true; };  // won() keeps what finishHand gave it
    resultKeys_
        .on(input::Tap, "",
            [this](const input::Event& e) {
                const PokerResultLayout& panel = layout_.result;
                if (rectContains(panel.next, e.x, e.y))
                    continueMatch();
                else if (rectContains(panel.exit, e.x, e.y))
                    quitRequested_ = true;
            })
        .on(input::Confirm, keys_.next, [this] { continueMatch(); }, goesOn)
        .on(input::Confirm, keys_.restart, [this] { continueMatch(); }, decided)
        .on(input::Back, "ui.common.action.exit", exitTable)
        .on(input::Start, "", exitTable);
    cards::addRulesCloseRows(rulesKeys_, [this] { rulesOpen_ = false; }, {input::Start, input::Help});
}

const KeyTable* PokerTableScreen::keyTable() const {
    // The rules page comes first so that it takes the input even above a result. A hand that is
    // over but not yet finished keeps the play keys. The result is never null, which onEvent
    // depends on.
    if (rulesOpen_) return &rulesKeys_;
    return over() && resultShown_ ? &resultKeys_ : &playKeys_;
}

void PokerTableScreen::onEvent(const input::Event& e) { keyTable()->dispatch(e); }

// --- Action bar -------------------------------------------------------------

SDL_Rect PokerTableScreen::actionRect(int index) const {
    // An index outside the bar is clamped to its first or last button, so the table is not read
    // out of bounds.
    const ptv::ActionColumn& c = ptv::kColumns[std::clamp(index, 0, kButtons - 1)];
    return SDL_Rect{c.x, layout_.actionY, c.w, 48};
}

std::string PokerTableScreen::actionLabel(int index) const {
    const showhand::Legal l = legal(0);
    switch (index) {
        case kFoldButton: return lookupText(keys_.fold);
        case kCallButton:
            // Without a legal action the button reads as check, since there is no call amount to
            // show.
            return l.canCheck || !l.ok ? lookupText(keys_.check)
                                       : trFormat(keys_.call, std::to_string(l.callAmount));
        case kLessButton: return "\u2212";
        // Prints the stored target as it is; drawActionBar calls shownRaiseTarget first so that it
        // is in range.
        case kRaiseButton: return trFormat(keys_.raise, std::to_string(raiseTarget_));
        case kMoreButton: return "+";
        case kAllInButton: return lookupText(keys_.allIn);
        default: return "";
    }
}

bool PokerTableScreen::pressActs(int index) const {
    if (over() || turn() != 0 || !actionEnabled(index)) return false;
    const showhand::Legal l = legal(0);
    // Repeats the range rule of shownRaiseTarget without storing the result, as this is a const
    // query. The max below matches adjustRaise: if the all-in total is under the minimum raise,
    // neither - nor + can move the target.
    const int target = raiseTarget_ >= l.raiseTo && raiseTarget_ <= l.allInTotal ? raiseTarget_ : l.raiseTo;
    if (index == kLessButton) return target > l.raiseTo;
    if (index == kMoreButton) return target < std::max(l.raiseTo, l.allInTotal);
    return true;
}

bool PokerTableScreen::actionEnabled(int index) const {
    const showhand::Legal l = legal(0);
    if (!l.ok) return false;
    if (index == kFoldButton) return true;
    if (index == kCallButton) return l.canCheck || l.canCall;
    // The two step buttons, raise and all-in share this condition, so all-in is drawn disabled
    // whenever raising is not allowed.
    return l.canRaise;
}

std::string PokerTableScreen::nextButtonLabel() const {
    return lookupText(outcome() == MatchOutcome::GoesOn ? keys_.next : keys_.restart);
}

// --- Drawing ----------------------------------------------------------------

void PokerTableScreen::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    // Painted back to front: the table first, then at most one overlay, with the rules page taking
    // precedence over the result panel.
    fillRect(r, 0, 0, width, height, layout_.background);
    drawTitleBar(r, text, width, cards::gameTitle(context_, gameId()), statusText());
    drawTopButtons(r, text);
    drawTable(r, text);
    drawCenter(r, text);
    drawActionBar(r, text);
    // The rules page lists its own keys.
    if (!over() && !rulesOpen_)
        cards::drawKeyHint(r, text, playKeys_, SDL_Rect{40, layout_.hintY - 4, width - 80, 26}, theme::textDim, 16);
    if (rulesOpen_)
        drawRules(r, text, width, height);
    else if (over() && resultShown_)
        drawResult(r, text, width, height);
}

void PokerTableScreen::drawTopButtons(SDL_Renderer* r, TextCache& text) {
    // tapTable tests these rectangles with its own numbers, so a change here must be made there
    // too.
    drawButton(r, text, buttonOn(SDL_Rect{804, 20, 144, 52}, lookupText(keys_.rulesButton), layout_.neutralFill), 20);
    drawButton(r, text, buttonOn(SDL_Rect{958, 20, 144, 52}, lookupText(keys_.restartButton), layout_.neutralFill), 20);
}

void PokerTableScreen::drawCenter(SDL_Renderer* r, TextCache& text) {
    drawTextCentered(r, text, potLine(), 640, layout_.potY, ptv::kGold, 26);
    drawTextCentered(r, text, tipText(), 640, layout_.tipY, theme::textDim, 18);
    int y = layout_.logY;
    for (const std::string& line : logLines()) {
        drawTextCentered(r, text, line, 640, y, theme::textDim, 17);
        y += 26;
    }
}

void PokerTableScreen::drawActionBar(SDL_Renderer* r, TextCache& text) {
    // Called for its side effect: it fixes raiseTarget_ before actionLabel prints it in the loop.
    shownRaiseTarget();
    for (int i = 0; i < kButtons; ++i) {
        const SDL_Rect rect = actionRect(i);
        Button b = buttonOn(rect, actionLabel(i), ptv::kColumns[i].fill ? ptv::kColumns[i].fill : layout_.neutralFill);
        b.disabled = !actionEnabled(i);
        b.hovered = keyboardFocus_ && focus_ == i;
        drawButton(r, text, b, ptv::kColumns[i].font);
        // The keys' focus shows on a disabled button too.
        if (keyboardFocus_ && focus_ == i) fillBorder(r, rect.x - 3, rect.y - 3, rect.w + 6, rect.h + 6, 2, theme::info);
    }
}

void PokerTableScreen::drawPlate(SDL_Renderer* r, TextCache& text, int seat, int x, int y, bool rightAligned) const {
    const PokerPlate p = plate(seat);
    // Lines are collected first and then drawn 22 apart, so an absent bet or hand name leaves no
    // gap.
    std::vector<std::pair<std::string, std::uint32_t>> lines;
    const bool toAct = !over() && turn() == seat;
    // Folded outranks being on turn for the name's colour, and further down it also hides the
    // all-in line.
    lines.emplace_back(p.name, p.folded ? theme::textDim : toAct ? ptv::kGold : theme::accent);
    lines.emplace_back(trFormat(keys_.plateStack, std::to_string(p.stack)), ptv::kLine);
    if (p.bet > 0) lines.emplace_back(trFormat(keys_.plateBet, std::to_string(p.bet)), ptv::kGold);
    if (p.folded)
        lines.emplace_back(lookupText(keys_.plateFolded), ptv::kLine);
    else if (p.allIn)
        lines.emplace_back(lookupText(keys_.plateAllIn), ptv::kLine);
    if (!p.handName.empty()) lines.emplace_back(p.handName, p.handNameGold ? ptv::kGold : theme::textDim);
    for (const auto& [line, colour] : lines) {
        if (rightAligned)
            drawTextRight(r, text, line, x, y, colour, 18);
        else
            text.drawText(line, x, y, colour, 18);
        y += 22;
    }
}

void PokerTableScreen::drawCard(SDL_Renderer* r, TextCache& text, int card, const SDL_Rect& rect, bool faceUp) const {
    // Returns before the card id is used, so a hidden card draws the same whatever it is.
    if (!faceUp) {
        cards::drawCardBack(r, text, rect.x, rect.y, rect.w, rect.h);
        return;
    }
    cards::drawCardBase(r, rect.x, rect.y, rect.w, rect.h);
    // Suit indices 0 and 1, diamonds and hearts, are the red ones.
    const std::uint32_t ink = poker::suitIndex(card) <= 1 ? cards::kCardRed : cards::kCardBlack;
    cards::drawFittedGlyph(r, text, poker::cardGlyph(card), ink, rect.x, rect.y, rect.w, rect.h, false, 0);
}

void PokerTableScreen::drawRules(SDL_Renderer* r, TextCache& text, int w, int h) {
    RulesSection section;
    for (const char* key : keys_.rules) section.lines.push_back(lookupText(key));
    drawRulesOverlay(r, text, w, h, cards::gameTitle(context_, gameId()), {section}, rulesKeys_.hint());
}

void PokerTableScreen::drawResult(SDL_Renderer* r, TextCache& text, int w, int h) {
    const PokerResultLayout& p = layout_.result;
    if (p.dim) {
        fillRect(r, 0, 0, w, h, ptv::kBackdrop);
        // SDL keeps a renderer's draw blend mode until it is changed, so it is set back to none
        // after the backdrop.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    }
    fillSdlRect(r, p.panel, theme::panel);
    strokeSdlRect(r, p.panel, theme::border);
    const TextBox box(text, p.panel);
    drawTextInRectFitted(r, text, resultTitle(), p.title, ptv::kGold, 32, 16);
    drawTextInRectFitted(r, text, trFormat(keys_.pot, std::to_string(paidOut())), p.pot, theme::text, 22, 12);
    drawTextInRectFitted(r, text, trFormat(keys_.plateStack, std::to_string(stacks()[0])), p.stack, theme::textDim, 18, 12);
    // The target is literal text and is not read from the engine, so a different winning mark has
    // to be changed here as well.
    drawTextInRectFitted(r, text, trFormat(keys_.resultTarget, "2000"), p.target, layout_.targetColour, 16, 12);
    drawButton(r, text, buttonOn(p.next, nextButtonLabel()), 24);
    drawButton(r, text, buttonOn(p.exit, lookupText("ui.common.action.exit")), 24);
    cards::drawKeyHint(r, text, resultKeys_, p.hint, theme::textDim, 16);
}

}  // namespace ui
