/*
 * Runs the play flow of a card table: it turns keys, taps, scripts and computer moves into engine
 * calls, and turns the engine's answers into piles, sounds, toasts and panels. phase_ steers it
 * all: 0 is play, 1 the panel between rounds, 2 the end of the match. Every accepted play or pass
 * goes through seatPlay or seatPass into applyResult, which clears the finished trick, changes the
 * phase and arms the next computer move. The engine keeps the hands, the turn and the tributes,
 * while this side keeps its own piles, pass marks, selection and cursor, which have to be reset
 * together with each deal. The six-seat screen at the end supplies labels and messages to that
 * flow.
 */
#include "games/cards/guailuzi/daguailuzi_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/app_services.h"
#include "games/cards/card_screens.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
// Helpers of this file; named because the game libraries build in unity
// batches.
namespace guailuzi_flow {

// Used when AUTO_STEPS is missing or not positive. A step is one pass of the autoplay loop, so
// starting a round or returning a tribute counts as much as a play.
constexpr int kDefaultAutoSteps = 4000;

std::string number(int v) { return std::to_string(v); }

// (n + (focus + dx) rem n) rem n: both ends wrap.
int wrapFocus(int focus, int dx, int n) {
    // The guard keeps an empty hand from dividing by zero below.
    if (n <= 0 || dx == 0) return focus;
    // The remainder of a negative number is negative in C++, hence the added n. With n = 27, focus
    // 0 and dx -1, the inner remainder is -1, and 27 - 1 gives 26, the last card.
    return (n + (focus + dx) % n) % n;
}

std::string joinLabels(const GuailuziTableScreen& s, const std::vector<int>& seats) {
    std::string out;
    for (size_t i = 0; i < seats.size(); ++i) {
        if (i > 0) out += lookupText("ui.cards.punct.list");
        out += s.seatLabel(seats[i]);
    }
    return out;
}

std::string cardText(int id) { return lookupText(daguailuzi::cardLabel(id)); }

}  // namespace guailuzi_flow

// Counts other than 1 and 2, zero among them, read as no tribute.
std::string guailuziTributeKindLabel(int tributeCount) {
    return lookupText(tributeCount == 1   ? "ui.daguailuzi.label.single_tribute"
                      : tributeCount == 2 ? "ui.daguailuzi.label.double_tribute"
                                          : "ui.daguailuzi.action.no_tribute");
}

// names_ and clock_ are declared before driver_ and so are ready when it is built from them. The
// driver's rules and the key callbacks capture this and reach the engine through virtual calls, so
// none of them may run until the derived screen is complete.
GuailuziTableScreen::GuailuziTableScreen(const MiniGameContext& context, const Names& names)
    : ClimbingTableScreen(context),
      names_(names),
      clock_(contextTicks(context)),
      driver_(names.tag, clock_, driverRules()) {
    // A run without a seed draws a fresh one once; the engine keeps one
    // generator for the whole match, so a seeded match replays exactly.
    seed_ = contextSeed(context_);
    // A positive SEED variable overrides the context's seed; zero or an unset variable leaves it
    // alone.
    if (const int v = envInt((std::string(names_.envPrefix) + "SEED").c_str()).value_or(0); v > 0)
        seed_ = static_cast<std::uint32_t>(v);
    driver_.playerSeat = 0;
    driver_.retryMs = kAiDelayMs;
    rulesPageIgnoresTab();
    buildKeys();
}

// The two conditions exclude each other, because one needs a pending tribute and the other needs
// none. Returning a tribute and playing cards are therefore never both open.
void GuailuziTableScreen::buildKeys() {
    auto pending = [this] { return phase_ == 0 && tributePending(); };
    auto mine = [this] { return phase_ == 0 && turn() == 0 && !tributePending(); };
    playKeys_.on(input::Confirm, "ui.daguailuzi.action.return_tribute", [this] { returnTribute(); }, pending);
    PlayKeys keys;
    // Choosing cards has to stay open in both states, since a return is made from the selection
    // just as a play is.
    keys.choosing = [mine, pending] { return mine() || pending(); };
    keys.handSize = [this] { return handSize(); };
    // The cursor keys act at every turn of the play: Left/Right wrap round
    // the hand, Up adds the card at the cursor and Down drops it.
    keys.moving = [] { return true; };
    keys.move = [this](const input::Event& e) {
        if (e.dy != 0)
            selectFocused(e.dy < 0);
        else
            moveFocus(e.dx);
    };
    keys.canPlay = mine;
    // A pass needs a standing combination; the leader of a trick has nothing to pass on.
    keys.canPass = [this, mine] { return mine() && tableCombo().kind != guailuzi::kNone; };
    keys.canHint = mine;
    keys.tap = [this](const input::Event& e) { onTableTap(e); };
    addPlayKeys(playKeys_, keys);
    cards::ResultPanelKeys panel;
    panel.focus = &resultFocus_;
    panel.againKey = cards::keys::kFinish;
    panel.nextKey = "ui.fivetenk.action.next_round";
    panel.next = [this] { return phase_ == 1; };
    // One callback serves both panels: pickOverlay(0) starts the next round in phase 1 and quits
    // in phase 2.
    panel.again = [this] { pickOverlay(0); };
    panel.quit = [this] { quitRequested_ = true; };
    panel.tap = [this](const input::Event& e) { onOverlayTap(e); };
    overlayKeys_ = cards::resultPanelKeys(panel);
}

// The rules page is tested first, so while it is open its keys replace those of the table and of
// the panels in every phase.
const KeyTable* GuailuziTableScreen::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    return phase_ == 0 ? &playKeys_ : &overlayKeys_;
}

// An empty card list stands for a pass throughout these rules. apply answers with an empty string
// on success and with a reason key on refusal, the convention of seatPlay and seatPass.
TurnDriver<std::vector<int>>::Rules GuailuziTableScreen::driverRules() {
    TurnDriver<std::vector<int>>::Rules rules;
    rules.seatToMove = [this] { return computerSeatToAct(); };
    rules.computerMove = [this](int seat) { return engineChoose(seat, aiLevel_); };
    rules.apply = [this](int seat, const std::vector<int>& cards) {
        return cards.empty() ? seatPass(seat) : seatPlay(seat, cards);
    };
    // A move that is always legal: a pass while a play stands, else the
    // seat's weakest single.
    rules.fallbackMove = [this](int seat) {
        const auto& hand = seatAt(seat).hand;
        if (tableCombo().kind != guailuzi::kNone || hand.empty()) return std::vector<int>{};
        return std::vector<int>{daguailuzi::sortedHand(hand, level()).back()};
    };
    // The pause between rounds does not count as over; there computerSeatToAct answers -1 and no
    // seat moves until the next deal.
    rules.over = [this] { return phase_ == 2; };
    return rules;
}

const char* GuailuziTableScreen::env(const char* name) const {
    // Returns null for an unset variable. Callers that treat the result as a switch test just for
    // null, so even the value 0 turns the switch on.
    return std::getenv((std::string(names_.envPrefix) + name).c_str());
}

bool GuailuziTableScreen::init(std::string* error) {
    // Both checks come before startMatch, so a refused window or missing table resources end the
    // call before anything is dealt.
    if (fitWindow(names_.errorPrefix, false, error) == TableFit::Refused) return false;
    if (!cardTableReady(error)) return false;
    autoPlay_ = env("AUTO") != nullptr;
    if (env("RULES")) rulesOpen_ = true;
    // Integer division raises the tier every 12 positions: 0 to 11 give 2, 12 to 23 give 3, and
    // from 24 on the clamp holds it at 4. The lab list stays at 2.
    aiLevel_ = context_.labList ? 2 : std::clamp(context_.pos / 12 + 2, 2, 4);
    startMatch();
    if (env("SHOT")) {
        // Computer seats act at once until the player's turn, a pending return or the round's end.
        // The bound of 40 also ends the loop if a step changes nothing.
        for (int i = 0; i < 40 && phase_ == 0 && !tributePending() && turn() != 0; ++i) aiStep();
    }
    // The script needs the dealt hand, so it follows startMatch. The probe comes last and puts the
    // cursor back on the first card, whatever the script left.
    if (const char* script = env("PAD_SCRIPT")) runPadScript(script);
    if (env("FOCUS_PROBE")) printFocusProbe();
    return true;
}

// Walks the cursor over both ends without moving the real one until the reset. A hand of 27
// reports 26, 0, 1 and 0; an empty hand reports zeros.
void GuailuziTableScreen::printFocusProbe() {
    const int n = handSize();
    int leftFromFirst = 0, rightFromLast = 0, rightFromNext = 0, leftFromSecond = 0;
    if (n > 0) {
        leftFromFirst = guailuzi_flow::wrapFocus(0, -1, n);
        rightFromLast = guailuzi_flow::wrapFocus(leftFromFirst, 1, n);
        rightFromNext = guailuzi_flow::wrapFocus(rightFromLast, 1, n);
        leftFromSecond = guailuzi_flow::wrapFocus(rightFromNext, -1, n);
    }
    char line[160];
    std::snprintf(line, sizeof line, "[%s-focus] n=%d leftFromFirst=%d rightFromLast=%d rightFromNext=%d leftFromSecond=%d",
                  names_.tag, n, leftFromFirst, rightFromLast, rightFromNext, leftFromSecond);
    turnReport(line);
    cursor_ = 0;
}

// Empties the screen's own record of the trick. The engine's table combination is separate and is
// not touched here.
void GuailuziTableScreen::clearTrick() {
    for (auto& p : piles_) p.clear();
    passed_.fill(false);
}

// The engine has to deal first, because the toast reads the new level, starter and tributes, and
// armAiTimer reads the phase and the turn.
void GuailuziTableScreen::startMatch() {
    engineNewGame(seed_);
    phase_ = 0;
    selection_.clear();
    cursor_ = 0;
    quitRequested_ = won_ = false;
    autoReported_ = false;
    clearTrick();
    toast(roundStartText());
    playSound(context_, "ddzDeal");
    armAiTimer();
}

void GuailuziTableScreen::startNextRound() {
    // The phase is tested first, so the engine is not asked for a deal outside the pause between
    // rounds. If it refuses, the panel stays up and nothing on the screen changes.
    if (phase_ != 1 || !engineNextRound()) return;
    phase_ = 0;
    selection_.clear();
    cursor_ = 0;
    clearTrick();
    toast(roundStartText());
    playSound(context_, "ddzDeal");
    armAiTimer();
}

void GuailuziTableScreen::armAiTimer() {
    // Nothing is scheduled on the player's turn or while a return is awaited, so whatever ends
    // such a wait has to call this again.
    if (phase_ == 0 && !tributePending() && turn() != 0) driver_.schedule(autoPlay_ ? kAutoDelayMs : kAiDelayMs);
}

// Seat 0 belongs to the player and gives -1 like a finished or out-of-range seat, so a positive
// answer always names a computer seat still in the round.
int GuailuziTableScreen::computerSeatToAct() const {
    if (phase_ != 0 || tributePending()) return -1;
    const int s = turn();
    if (s <= 0 || s >= names_.seats || seatAt(s).finished) return -1;
    return s;
}

void GuailuziTableScreen::toast(const std::string& text) {
    // With NO_TOAST set, the message already held and its end time are left as they are.
    if (env("NO_TOAST")) return;
    message_ = text;
    messageUntil_ = clock_.after(kToastMs);
}

void GuailuziTableScreen::refuseWith(const char* key) {
    playSound(context_, "illegal");
    toastKey(key);
}

// The clock takes the frame's time first, as the message and the driver are timed by it. Autoplay
// skips the pacing: one call runs on until the match ends, a stop switch applies or the step limit
// is reached.
void GuailuziTableScreen::update(std::uint32_t nowTicks) {
    clock_.frame(nowTicks);
    expireMessage(nowTicks);
    if (autoPlay_) {
        runAutoPlay();
        return;
    }
    driver_.turn();
}

void GuailuziTableScreen::aiStep() {
    const int s = computerSeatToAct();
    if (s > 0) driver_.play(s);
}

// Returns an empty string on success, else the reason. The screen's state changes after the engine
// has accepted the cards, so a refusal leaves piles and selection intact.
std::string GuailuziTableScreen::seatPlay(int seat, const std::vector<int>& cards) {
    const daguailuzi::PlayResult r = enginePlay(seat, cards);
    if (!r.ok) return r.reason.empty() ? std::string("refused") : r.reason;
    // The pile is stored before applyResult runs, because a play that clears the trick must have
    // its own pile emptied with the others.
    piles_[static_cast<size_t>(seat)] = cards;
    passed_[static_cast<size_t>(seat)] = false;
    if (seat == 0) selection_.clear();
    playSound(context_, "ddzPlay");
    applyResult(seat, r);
    return {};
}

std::string GuailuziTableScreen::seatPass(int seat) {
    const daguailuzi::PlayResult r = enginePass(seat);
    if (r.ok) {
        piles_[static_cast<size_t>(seat)].clear();
        passed_[static_cast<size_t>(seat)] = true;
        playSound(context_, "ddzPass");
        applyResult(seat, r);
        return {};
    }
    const auto& hand = seatAt(seat).hand;
    // A seat that has to lead cannot pass, so its weakest single is played instead and the result
    // of that play is returned. This keeps a computer seat that chose to pass from stalling the
    // trick.
    if (r.reason == "leadRequired" && !hand.empty()) return seatPlay(seat, {daguailuzi::sortedHand(hand, level()).back()});
    return r.reason.empty() ? std::string("refused") : r.reason;
}

// Shared end of every accepted play and pass. The trick is cleared first, and the finish message
// is set before the early return, so it also appears when the round has just ended.
void GuailuziTableScreen::applyResult(int seat, const daguailuzi::PlayResult& r) {
    if (r.trickCleared) clearTrick();
    if (const std::string text = teamFinishText(seat, r); !text.empty()) toast(text);
    if (r.roundOver) {
        selection_.clear();
        // The end of a match arrives together with the end of a round, so it is tested inside that
        // branch and takes precedence over the next-round panel.
        if (matchOver()) {
            phase_ = 2;
            won_ = engineResultKey() == "win";
            playSound(context_, won_ ? "winSoft" : "loseSoft");
        } else {
            phase_ = 1;
            resultFocus_ = 0;
            playSound(context_, "winSoft");
        }
        // Leaving here skips the timer, so no computer move is scheduled behind a panel.
        return;
    }
    // A play shortens the hand. With the cursor at 26 and 24 cards left it moves to 23; with none
    // left it becomes 0, which focusOnHand still rejects.
    cursor_ = std::max(0, std::min(cursor_, handSize() - 1));
    armAiTimer();
}

void GuailuziTableScreen::humanPlay() {
    if (phase_ != 0 || turn() != 0) return;
    const auto& hand = seatAt(0).hand;
    // With nothing selected, the card at the cursor is played. It joins the selection first and
    // stays selected if the play is refused.
    if (selection_.empty()) {
        if (!focusOnHand()) {
            toastKey("ui.doudizhu.toast.select_first");
            return;
        }
        selection_.insert(hand[static_cast<size_t>(cursor_)]);
    }
    const std::vector<int> cards(selection_.begin(), selection_.end());
    // These two checks exist to give a precise message. The engine judges the cards again in
    // seatPlay, and whatever it still refuses gets the general one.
    const guailuzi::Combo c = engineAnalyze(cards);
    if (c.kind == guailuzi::kNone) return refuseWith("ui.doudizhu.error.illegal_combo");
    if (tableCombo().kind != guailuzi::kNone && !daguailuzi::comboBeats(c, tableCombo()))
        return refuseWith("ui.doudizhu.error.cannot_beat");
    if (!seatPlay(0, cards).empty()) refuseWith("ui.fivetenk.error.illegal_play");
}

void GuailuziTableScreen::humanPass() {
    if (phase_ != 0 || turn() != 0 || tributePending()) return;
    // This test must come before seatPass, which would answer a refused pass on the lead by
    // playing the player's weakest card.
    if (tableCombo().kind == guailuzi::kNone) {
        toastKey("ui.doudizhu.toast.lead_cannot_pass");
        return;
    }
    selection_.clear();
    seatPass(0);
}

void GuailuziTableScreen::showHint() {
    if (phase_ != 0 || turn() != 0 || tributePending()) return;
    const std::vector<int> h = engineHint();
    if (h.empty()) return refuseWith("ui.doudizhu.toast.no_playable");
    // The hint replaces the whole selection but plays nothing; the player still has to confirm.
    selection_ = std::set<int>(h.begin(), h.end());
    playSound(context_, "cardClick");
}

void GuailuziTableScreen::returnTribute() {
    if (phase_ != 0 || !tributePending()) return;
    // Unlike a play, a return does not fall back on the card at the cursor: exactly one card has
    // to be selected. A refusal leaves it selected.
    if (selection_.size() != 1) return refuseWith("ui.daguailuzi.error.choose_one_return");
    const int card = *selection_.begin();
    const daguailuzi::ReturnResult r = engineReturn(card);
    if (!r.ok) {
        if (r.reason == "joker") return refuseWith("ui.daguailuzi.error.return_no_wild");
        if (r.reason == "given") return refuseWith("ui.daguailuzi.error.cannot_return_new");
        return refuseWith("ui.daguailuzi.error.card_cannot_return");
    }
    selection_.clear();
    toast(replaceAll(lookupText("ui.daguailuzi.log.you_returned"), "{p0}", guailuzi_flow::cardText(card)));
    playSound(context_, "cardClick");
    // No computer move was scheduled while the return was pending, so play would stand still here
    // if a computer seat is to act.
    armAiTimer();
}

void GuailuziTableScreen::moveFocus(int dx) { cursor_ = guailuzi_flow::wrapFocus(cursor_, dx, handSize()); }

void GuailuziTableScreen::selectFocused(bool up) {
    if (!focusOnHand()) return;
    const int card = seatAt(0).hand[static_cast<size_t>(cursor_)];
    // Insert and erase report whether the set really changed, so pressing Up twice on the same
    // card clicks once.
    const bool changed = up ? selection_.insert(card).second : selection_.erase(card) > 0;
    if (changed) playSound(context_, "cardClick");
}

int GuailuziTableScreen::hitHandCard(int x, int y) {
    const auto& hand = seatAt(0).hand;
    const int n = static_cast<int>(hand.size());
    const int i = cards::topmostCardAt(n, x, y, [&](int index) {
        // Each card is tested where it is drawn. A selected card in the second row starts at 546 +
        // 79 - 14 = 611 and overlaps the first row, which ends at 621; topmostCardAt settles such
        // points.
        const bool lifted = selection_.count(hand[static_cast<size_t>(index)]) != 0;
        return SDL_Rect{guailuziHandLeft(index, n), guailuziHandTop(index, lifted), 56, 75};
    });
    if (i < 0) return -1;
    // A hit also moves the cursor, so the keys go on from the tapped card.
    cursor_ = i;
    return hand[static_cast<size_t>(i)];
}

void GuailuziTableScreen::runAutoPlay() {
    const int asked = envInt((std::string(names_.envPrefix) + "AUTO_STEPS").c_str()).value_or(0);
    const int limit = asked > 0 ? asked : guailuzi_flow::kDefaultAutoSteps;
    int steps = 0;
    char line[200];
    while (phase_ != 2) {
        if (phase_ == 1) {
            // Stopping also switches autoplay off, so the next update goes to the normal driver
            // and the panel stays up.
            if (env("AUTO_STOP_ROUND")) {
                autoPlay_ = false;
                return;
            }
            startNextRound();
        } else if (tributePending()) {
            if (env("AUTO_STOP_TRIBUTE")) {
                std::snprintf(line, sizeof line, "[%s-auto] stopped at tribute payer=%d receiver=%d give=%d",
                              names_.tag, pendingGiver(), pendingReceiver(), pendingCard());
                turnReport(line);
                autoPlay_ = false;
                return;
            }
            // The test path returns the first card that may go back.
            for (int id : seatAt(pendingReceiver() < 0 ? 0 : pendingReceiver()).hand) {
                // The engine refuses jokers and the card just received, so both are skipped before
                // asking.
                if (daguailuzi::isJoker(id) || id == pendingCard()) continue;
                engineReturn(id);
                break;
            }
            armAiTimer();
        } else if (turn() != 0) {
            aiStep();
        } else {
            // The player's seat follows the hint. If there is none and no combination stands, this
            // pass does nothing but still counts as a step, so the limit ends the loop.
            const std::vector<int> h = engineHint();
            if (!h.empty())
                seatPlay(0, h);
            else if (tableCombo().kind != guailuzi::kNone)
                seatPass(0);
        }
        if (++steps >= limit) {
            // The last permitted step may itself have ended the match; then the result line below
            // is printed instead of this one.
            if (phase_ != 2) {
                // Say so once: a harness waiting for the end line would
                // otherwise wait for ever.
                std::snprintf(line, sizeof line, "[%s-auto] step limit %d reached phase=%d round=%d level=%d",
                              names_.tag, limit, phase_, roundNumber(), level());
                turnReport(line);
                autoPlay_ = false;
            }
            break;
        }
    }
    // Autoplay stays on after the match, so each later update comes back here. The flag keeps the
    // result to one line until startMatch resets it.
    if (phase_ == 2 && !autoReported_) {
        std::snprintf(line, sizeof line, "[%s-auto] winnerTeam=%d level=%d rounds=%d", names_.tag, winnerTeam(),
                      level(), roundNumber());
        turnReport(line);
        autoReported_ = true;
    }
}

// Each known letter calls the action behind the matching control at once and then logs the state
// it left.
void GuailuziTableScreen::runPadScript(const std::string& script) {
    char line[120];
    for (const char letter : script) {
        switch (letter) {
        case 'C':
            if (tributePending())
                returnTribute();
            else
                humanPlay();
            break;
        case 'D':
            if (phase_ == 0) selectFocused(false);
            break;
        case 'U':
            if (phase_ == 0) selectFocused(true);
            break;
        case 'H': showHint(); break;
        case 'L': moveFocus(-1); break;
        case 'R': moveFocus(1); break;
        case 'P': humanPass(); break;
        // This continues the loop over the letters, so an unknown letter is passed over without a
        // log line.
        default: continue;
        }
        std::snprintf(line, sizeof line, "[%s-pad] %c focus=%d selected=%d turn=%d pending=%d", names_.tag, letter,
                      cursor_, static_cast<int>(selection_.size()), turn(), tributePending() ? 1 : 0);
        turnReport(line);
    }
    armAiTimer();
}

void GuailuziTableScreen::onEvent(const input::Event& e) {
    if (const KeyTable* keys = keyTable()) keys->dispatch(e);
}

void GuailuziTableScreen::onTableTap(const input::Event& e) {
    // Five buttons, 56 high and 68 apart, so the last ends at 170 + 4 * 68 + 56 = 498. At y = 240
    // the offset 70 gives row 1 and remainder 2, a pass; at y = 230 the remainder is 60, which
    // falls in the gap.
    if (e.x >= 927 && e.x < 1227 && e.y >= 170 && e.y < 498 && (e.y - 170) % 68 < 56) {
        switch ((e.y - 170) / 68) {
        case 0:
            if (tributePending())
                returnTribute();
            else
                humanPlay();
            break;
        case 1: humanPass(); break;
        case 2: showHint(); break;
        case 3: rulesOpen_ = true; break;
        default: quitRequested_ = true; break;
        }
        return;
    }
    // Cards can also be tapped while a return is awaited, whoever has the turn, since the return
    // is picked from the hand.
    if (turn() == 0 || tributePending()) {
        const int card = hitHandCard(e.x, e.y);
        if (card >= 0) toggleCard(card);
    }
}

// Button 1 quits in either phase. Button 0 goes on to the next round, or quits once the match is
// over.
void GuailuziTableScreen::pickOverlay(int button) {
    if (button == 1 || phase_ == 2)
        quitRequested_ = true;
    else
        startNextRound();
}

void GuailuziTableScreen::onOverlayTap(const input::Event& e) {
    const int cx = context_.width / 2;
    const int cy = context_.height / 2;
    // Two buttons, 220 by 56, stand 20 either side of the centre. At 1280 by 720 they span y 466
    // to 521, with x 400 to 619 on the left and 660 to 879 on the right.
    if (e.y < cy + 106 || e.y >= cy + 162) return;
    if (e.x >= cx - 240 && e.x < cx - 20) pickOverlay(0);
    if (e.x >= cx + 20 && e.x < cx + 240) pickOverlay(1);
}

std::string GuailuziTableScreen::debugState() const {
    if (phase_ == 2) return lookupText(won_ ? "ui.doudizhu.result.win" : "ui.doudizhu.result.lose");
    if (phase_ == 1) return replaceAll(lookupText("ui.fivetenk.status.round_end"), "{p0}", guailuzi_flow::number(roundNumber()));
    return lookupText("ui.doudizhu.status.playing");
}

std::string GuailuziTableScreen::statusText() const {
    if (phase_ == 2) return lookupText(won_ ? "ui.doudizhu.result.win" : "ui.doudizhu.result.lose");
    if (phase_ == 1) return replaceAll(lookupText("ui.fivetenk.status.round_end"), "{p0}", guailuzi_flow::number(roundNumber()));
    // The awaited return is tested before the turn, so the player is told of it whichever seat the
    // turn names.
    if (tributePending()) return lookupText("ui.daguailuzi.status.waiting_return");
    if (turn() != 0) return replaceAll(lookupText("ui.qiwang523.status.waiting"), "{p0}", seatLabel(turn()));
    return lookupText(tableCombo().kind != guailuzi::kNone ? "ui.qiwang523.tip.you_follow" : "ui.qiwang523.tip.you_lead");
}

// Call this after the deal, as it reads the engine's current round. Each tribute adds one part: a
// resisted one names the giver alone, a pending one has no return card to name yet, and a settled
// one names both seats and both cards.
std::string GuailuziTableScreen::roundStartText() const {
    std::string text = lookupText("ui.daguailuzi.log.round_start");
    text = replaceAll(text, "{p0}", guailuzi_flow::number(roundNumber()));
    text = replaceAll(text, "{p1}", guailuzi_flow::number(level()));
    text = replaceAll(text, "{p2}", seatLabel(roundStarter()));
    for (const auto& t : tributes()) {
        std::string part;
        if (t.resisted) {
            part = replaceAll(lookupText(seatTemplateKey("ui.daguailuzi.log.exempt_tribute", t.giver == 0)), "{p0}",
                              seatLabel(t.giver));
        } else if (t.pending) {
            part = replaceAll(lookupText("ui.daguailuzi.log.tribute_to_you"), "{p0}", seatLabel(t.giver));
            part = replaceAll(part, "{p1}", guailuzi_flow::cardText(t.tributeCard));
        } else {
            // "to you; you returned" where the player received it.
            part = replaceAll(lookupText(seatTemplateKey("ui.daguailuzi.log.tribute_return", t.receiver == 0)), "{p0}",
                              seatLabel(t.giver));
            part = replaceAll(part, "{p1}", guailuzi_flow::cardText(t.tributeCard));
            part = replaceAll(part, "{p2}", seatLabel(t.receiver));
            part = replaceAll(part, "{p3}", guailuzi_flow::cardText(t.returnCard));
        }
        text += tr("ui.common.punct.gap") + part;
    }
    return text;
}

// "you, the partner" where the player is the partner of the first seat out.
std::string GuailuziTableScreen::roundOverPartnerLine() const {
    // Meaningful once a round has finished; before that the seats are -1 and their labels come out
    // empty.
    const GuailuziRoundView last = lastRound();
    std::string line = replaceAll(lookupText(seatTemplateKey("ui.daguailuzi.log.first_with_partner", last.partnerSeat == 0)),
                                  "{p0}", seatLabel(last.firstSeat));
    line = replaceAll(line, "{p1}", seatLabel(last.partnerSeat));
    return replaceAll(line, "{p2}", placeLabel(last.partnerPlace));
}

// --- The six-seat table -------------------------------------------------------

DaGuaiLuZiScreen::DaGuaiLuZiScreen(const MiniGameContext& context)
    : GuailuziScreenOf(context, Names{"dgl", "OV_DGL_", "ui.daguailuzi.error", "daGuaiLuZi", 6,
                                      {"ui.daguailuzi.rule.setup", "ui.daguailuzi.rule.round_end_ranking",
                                       "ui.daguailuzi.rule.ranking_tribute"}}) {}

std::string DaGuaiLuZiScreen::seatLabel(int seat) const {
    // Looked up at each use, so a change of language shows at once.
    static constexpr const char* kKeys[6] = {"seat.0",
                                             "ui.bluff.label.next_player",
                                             "ui.daguailuzi.label.lower_opponent",
                                             "ui.bigtwo.label.opponent",
                                             "ui.daguailuzi.label.upper_opponent",
                                             "ui.bluff.label.prev_player"};
    // Seats outside 0 to 5, such as the -1 of an unset record, give an empty label instead of
    // reading past the table.
    return seat >= 0 && seat < 6 ? lookupText(kKeys[seat]) : std::string();
}

std::string DaGuaiLuZiScreen::placeLabel(int place) const {
    static constexpr const char* kKeys[6] = {"ui.fivetenk.label.first",   "ui.fivetenk.label.second",
                                             "ui.daguailuzi.label.third", "ui.daguailuzi.label.fourth",
                                             "ui.daguailuzi.label.fifth", "ui.fivetenk.label.last"};
    // Places count from 1, hence the shift. Place 0, a seat still playing, gives an empty string,
    // and seatStatusLine relies on that to leave the place out.
    return place >= 1 && place <= 6 ? lookupText(kKeys[place - 1]) : std::string();
}

std::string DaGuaiLuZiScreen::seatStatusLine(int seat) const {
    std::string line = seatLabel(seat) + " · " +
                       replaceAll(lookupText("ui.doudizhu.label.remaining"), "{p0}",
                                  guailuzi_flow::number(static_cast<int>(seatAt(seat).hand.size())));
    if (const std::string place = placeLabel(seatAt(seat).place); !place.empty()) line += " · " + place;
    return line;
}

std::string DaGuaiLuZiScreen::teamFinishText(int, const daguailuzi::PlayResult& r) const {
    // A round whose last seat went out ranks nobody: no message then.
    if (!r.wentOut || !r.autoRanked || r.autoRankedSeats.empty()) return {};
    return replaceAll(lookupText("ui.daguailuzi.log.team_finished"), "{p0}",
                      guailuzi_flow::joinLabels(*this, r.autoRankedSeats));
}

std::string DaGuaiLuZiScreen::roundOverRankLine() const {
    const GuailuziRoundView r = lastRound();
    // Takes its seats from the stored round result, not from a play's result, so the line can be
    // rebuilt for as long as the panel is shown.
    if (!r.autoRanked || r.autoRankedSeats.empty()) return {};
    return replaceAll(lookupText("ui.daguailuzi.log.discard"), "{p0}", guailuzi_flow::joinLabels(*this, r.autoRankedSeats));
}

std::unique_ptr<MiniGameScreen> makeDaGuaiLuZiScreen(const MiniGameContext& context) {
    return std::make_unique<DaGuaiLuZiScreen>(context);
}

}  // namespace ui
