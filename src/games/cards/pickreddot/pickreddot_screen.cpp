/*
 * Shows a pick-red-dot game and lets seat 0 play it while a timer moves the other seats. Keys,
 * taps and the pad script change focus_, selHand_ and selSea_; confirm and playOrKeep turn that
 * selection into a rule call through playTraced or flipTraced. After a move, syncAfterHumanMove or
 * aiStep repairs selection and focus, then either finishes the round or sets aiDueAt_, which
 * update waits for. Card ids, not positions, are stored, so they have to be checked again when
 * cards leave the hand or the sea. Drawing and tapping share the same rectangle functions.
 */
#include "games/cards/pickreddot/pickreddot_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "app/app_services.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_screens.h"
#include "games/cards/card_table.h"
#include "games/cards/card_utils.h"
#include "games/cards/fishing/capture_table_draw.h"
#include "games/cards/fishing/fishing_game.h"
#include "games/cards/index_of.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
// This file's helpers; named because sources compile in unity batches.
namespace prdv {

using namespace cards::palette;
constexpr std::uint32_t kAiDelayMs = 1300;
constexpr std::uint32_t kAiAfterFlipMs = 2200;
constexpr std::uint32_t kMessageMs = 1800;
constexpr std::uint32_t kPendingMessageMs = 2600;
// A deal has at most 48 moves, 24 plays and a flip decision after each, so one frame can finish a
// whole round before this cap is met.
constexpr int kAutoMovesPerFrame = 4000;
// Also above the 48 moves of a deal; it bounds the loop that plays the computers until seat 0 is
// to move again.
constexpr int kDemoAiMoves = 64;
constexpr std::uint32_t kDim = 0x6e141a1e;
constexpr std::uint32_t kTagOutline = 0xff185278;
constexpr std::uint32_t kTagText = 0xff0a1b26;

std::string label(int card) { return cards::cardLabel52(card); }
std::string num(int v) { return std::to_string(v); }

bool has(const std::vector<int>& list, int card) { return std::find(list.begin(), list.end(), card) != list.end(); }

// The separator goes in front of every label but the first, so an empty list gives an empty string
// and one card gives its label alone.
std::string joinedLabels(const std::vector<int>& cardsList) {
    std::string out;
    for (std::size_t i = 0; i < cardsList.size(); ++i) {
        if (i) out += lookupText("ui.cards.punct.list");
        out += label(cardsList[i]);
    }
    return out;
}

}  // namespace prdv

std::unique_ptr<MiniGameScreen> makePickRedDotScreen(const MiniGameContext& context) {
    return std::make_unique<PickRedDotScreen>(context);
}

PickRedDotScreen::PickRedDotScreen(const MiniGameContext& context) : CaptureTableScreen(context, "OV_PRD_SEED") {
    // These conditions are lambdas because they must be evaluated when a key is handled, not when
    // the table is built.
    auto mayAct = [this] { return humansTurn(); };
    auto flip = [this] { return humansTurn() && game_.pending; };
    auto play = [this] { return humansTurn() && !game_.pending; };
    addChoosingKeys(mayAct);
    // Confirm and Enter are each entered twice with opposite conditions on game_.pending, so one
    // key carries the wording that fits the moment while confirm() and playOrKeep() sort out the
    // two cases themselves.
    playKeys_.on(input::Confirm, "ui.pickreddot.action.eat_this", [this] { confirm(); }, flip)
        .on(input::Confirm, "ui.fishing.action.collect", [this] { confirm(); }, play)
        .on(input::Enter, "ui.pickreddot.action.not_eat", [this] { playOrKeep(); }, flip)
        .on(input::Enter, "ui.common.action.play", [this] { playOrKeep(); }, play);
    addActionExits(mayAct);
}

// --- Flow -------------------------------------------------------------------

bool PickRedDotScreen::init(std::string* error) {
    if (!fullTableReady("ui.pickreddot.error", error)) return false;
    // The switches are read before the deal because the demo and the pad script below already make
    // moves, and trace_ has to be set by then for those moves to be logged.
    autoPlay_ = std::getenv("OV_PRD_AUTO") != nullptr;
    if (std::getenv("OV_PRD_RULES")) rulesOpen_ = true;
    trace_ = std::getenv("OV_PRD_TRACE") != nullptr;
    if (!startRound(error)) return false;
    // The order matters: the demo brings the table to some position, the pad script acts on that
    // position, and the single computer step comes last.
    if (const std::optional<int> demo = envInt("OV_PRD_DEMO")) runDemo(*demo);
    if (const char* script = std::getenv("OV_PRD_PAD_SCRIPT")) runPadScript(script);
    if (std::getenv("OV_PRD_AI_ONCE") && aiToMove()) aiStep();
    return true;
}

bool PickRedDotScreen::startRound(std::string* error) {
    // A dealer_ that has been set replaces the normal deal, which makes seat 0 start.
    const auto deal = [this](std::uint32_t seed) { return dealer_ ? dealer_(seed) : pickreddot::newGame(seed, 0); };
    if (!dealRound(game_, deal, error)) return false;
    // Selection and focus hold card ids of the previous deal, so they are dropped before
    // clampFocus picks the first card of the new hand. A failed deal returns above without
    // touching them.
    selHand_ = selSea_ = focus_ = lastFlipped_ = lastFlipSeat_ = -1;
    aiDueAt_ = 0;
    clampFocus();
    // redeals counts the deals rejected for an illegal sea, so any value above 0 tells the player
    // that the cards were shuffled again.
    if (game_.redeals == 0)
        showMessage(lookupText("ui.pickreddot.toast.round_start"), 2200);
    else
        showMessage(lookupText("ui.pickreddot.toast.reshuffle"), 2400);
    playSound(context_, "ddzDeal");
    if (aiToMove()) aiDueAt_ = now() + prdv::kAiDelayMs;
    return true;
}

bool PickRedDotScreen::inSeatZeroHand(int card) const { return card >= 0 && prdv::has(game_.seats[0].hand, card); }
bool PickRedDotScreen::inSea(int card) const { return card >= 0 && prdv::has(game_.sea, card); }
bool PickRedDotScreen::isPendingOption(int card) const {
    return game_.pending && card >= 0 && prdv::has(game_.pendingOptions, card);
}

// The order of this list is the path of the focus: through the hand from left to right, then on
// into the sea. While a turned card waits only its partners can be reached. It is empty once the
// round is over.
std::vector<int> PickRedDotScreen::focusableCards() const {
    if (phase_ != 0 || game_.over) return {};
    if (game_.pending) return game_.pendingOptions;
    std::vector<int> out = game_.seats[0].hand;
    out.insert(out.end(), game_.sea.begin(), game_.sea.end());
    return out;
}

// Keeps the focus where it is as long as that card can still be focused; otherwise it jumps to the
// first one, or to -1 when there is none.
void PickRedDotScreen::clampFocus() {
    const std::vector<int> focusable = focusableCards();
    if (focusable.empty())
        focus_ = -1;
    else if (!prdv::has(focusable, focus_))
        focus_ = focusable.front();
}

int PickRedDotScreen::handSize(int seat) const {
    return seat >= 0 && seat < pickreddot::kSeats ? static_cast<int>(game_.seats[static_cast<size_t>(seat)].hand.size())
                                                  : 0;
}

// All plays of this screen, by the player, the computer, the demo or the automatic mode, go
// through here so that the counters and the flipped-card marker stay in step with game_. A refused
// play returns before any of them changes.
pickreddot::PlayResult PickRedDotScreen::playTraced(int seat, int card, int target) {
    // Sizes are taken before the call because playCard changes game_ in place.
    const int handBefore = handSize(seat);
    const int seaBefore = static_cast<int>(game_.sea.size());
    const int deckBefore = static_cast<int>(game_.deck.size());
    const pickreddot::PlayResult r = pickreddot::playCard(game_, seat, card, target);
    if (!r.ok) return r;
    ++turnCount_;
    if (deckBefore > 0) ++flipCount_;
    // With an empty stock r.flipped is -1, which also clears the marker left by the turn before.
    lastFlipped_ = r.flipped;
    lastFlipSeat_ = r.flipped >= 0 ? seat : -1;
    if (trace_) {
        const int handAfter = handSize(seat);
        const int seaAfter = static_cast<int>(game_.sea.size());
        const int deckAfter = static_cast<int>(game_.deck.size());
        std::printf("[prd-turn] turn=%d seat=%d act=play hand=%d->%d table=%d->%d deck=%d->%d gather=%d flip=%d "
                    "pending=%d over=%d\n",
                    turnCount_, seat, handBefore, handAfter, seaBefore, seaAfter, deckBefore, deckAfter,
                    r.target >= 0 ? 1 : 0, r.flipped, r.pending ? 1 : 0, r.over ? 1 : 0);
        // A play takes one card from a stock that has any: 24 becomes 23, and 0 stays 0. The hand
        // must shrink by one, and a card is turned exactly when the stock was not empty. Breaches
        // are counted and printed, and play goes on.
        const int wantDeck = std::max(deckBefore - 1, 0);
        if (deckAfter != wantDeck || handAfter != handBefore - 1 || (r.flipped >= 0) != (deckBefore > 0)) {
            ++assertFails_;
            std::printf("[prd-turn][ASSERT] turn=%d seat=%d deck %d->%d want %d, hand %d->%d, flip=%d\n", turnCount_,
                        seat, deckBefore, deckAfter, wantDeck, handBefore, handAfter, r.flipped);
        }
        std::fflush(stdout);
    }
    return r;
}

// Settling a turned card belongs to the turn that turned it, so turnCount_ and flipCount_ stay as
// they are. lastFlipped_ is kept too, which lets a card left in the sea go on wearing its tag
// until the next play.
pickreddot::FlipResult PickRedDotScreen::flipTraced(int seat, int target) {
    const int hand = handSize(seat);
    const int seaBefore = static_cast<int>(game_.sea.size());
    const int deckBefore = static_cast<int>(game_.deck.size());
    const pickreddot::FlipResult r = pickreddot::flip(game_, seat, target);
    if (r.ok && trace_) {
        std::printf("[prd-turn] turn=%d seat=%d act=flip hand=%d table=%d->%d deck=%d eat=%d gain=%d over=%d\n",
                    turnCount_, seat, hand, seaBefore, static_cast<int>(game_.sea.size()), deckBefore, r.target,
                    r.points, r.over ? 1 : 0);
        // The stock card was already taken out by playCard, so a flip must leave the stock at the
        // same size.
        if (static_cast<int>(game_.deck.size()) != deckBefore) {
            ++assertFails_;
            std::printf("[prd-turn][ASSERT] flip changed deck %d->%d\n", deckBefore,
                        static_cast<int>(game_.deck.size()));
        }
        std::fflush(stdout);
    }
    return r;
}

// Call this after each accepted move of seat 0. A round that is over is closed first; a turned
// card waiting for seat 0 keeps the turn there, so no computer move is scheduled.
void PickRedDotScreen::syncAfterHumanMove() {
    selHand_ = selSea_ = -1;
    if (game_.over) {
        finishRound();
        return;
    }
    if (game_.pending && game_.pendingSeat == 0) {
        // Lands the focus on a legal partner, so confirming at once captures that card.
        focus_ = game_.pendingOptions.empty() ? -1 : game_.pendingOptions.front();
        return;
    }
    // Dropping the focus first makes clampFocus start again at the first hand card instead of
    // staying on a sea card that is still there.
    focus_ = -1;
    clampFocus();
    // When the play turned a stock card the computer waits 2200 ms instead of 1300, leaving time
    // to see it. After a flip decision lastFlipped_ is still set, so the longer wait applies there
    // as well.
    if (aiToMove()) aiDueAt_ = now() + (lastFlipped_ < 0 ? prdv::kAiDelayMs : prdv::kAiAfterFlipMs);
}

// Adds nothing when the stock was empty; otherwise it names the turned card, and its partners too
// if the seat still has to decide.
std::string PickRedDotScreen::aiFlipSuffix(int seat, const pickreddot::PlayResult& r) const {
    if (r.flipped < 0) return "";
    if (r.pending)
        return trFormat("ui.pickreddot.log.suffix_flip_can_eat", cards::seatName(seat), prdv::label(r.flipped),
                        prdv::joinedLabels(r.flipOptions));
    return trFormat("ui.pickreddot.log.suffix_flip_stay", cards::seatName(seat), prdv::label(r.flipped));
}

std::string PickRedDotScreen::humanFlipSuffix(const pickreddot::PlayResult& r) const {
    if (r.flipped < 0) return "";
    if (r.pending)
        return trFormat("ui.pickreddot.log.suffix_you_flip_choose", prdv::label(r.flipped),
                        prdv::joinedLabels(r.flipOptions));
    return trFormatP0("ui.pickreddot.log.suffix_you_flip_stay", prdv::label(r.flipped));
}

// Makes one computer move per call. A play that turns up a card with partners leaves the game
// pending with the same seat to move, so the next call takes the flip branch; play and decision
// are thus shown as two timed steps.
void PickRedDotScreen::aiStep() {
    if (!aiToMove()) return;
    const int seat = game_.turn;
    std::uint32_t delay = prdv::kAiDelayMs;
    if (game_.pending) {
        const pickreddot::FlipResult f = flipTraced(seat, pickreddot::bestPendingCapture(game_, seat));
        if (!f.ok) {
            // A refused move is tried again after the normal delay; leaving aiDueAt_ in the past
            // would repeat it on every update.
            aiDueAt_ = now() + prdv::kAiDelayMs;
            return;
        }
        if (f.collected) {
            showMessage(trFormat("ui.pickreddot.log.flip_eat", cards::seatName(seat), prdv::label(f.card),
                                 prdv::label(f.target), prdv::num(f.points)),
                        1100);
            playSound(context_, "ddzPlay");
        } else {
            showMessage(trFormat("ui.pickreddot.log.flip_stay", cards::seatName(seat), prdv::label(f.card)), 1100);
            playSound(context_, "cardClick");
        }
    } else {
        const pickreddot::AiMove move = pickreddot::aiChooseMove(game_, seat);
        const pickreddot::PlayResult r = playTraced(seat, move.card, move.target);
        if (!r.ok) {
            aiDueAt_ = now() + prdv::kAiDelayMs;
            return;
        }
        const std::string suffix = aiFlipSuffix(seat, r);
        if (r.target < 0) {
            // The message stays longer when the seat still has to decide, because the suffix then
            // also lists the possible partners.
            showMessage(trFormat("ui.fishing.log.play", cards::seatName(seat), prdv::label(r.card)) + suffix,
                        r.pending ? prdv::kPendingMessageMs : 900);
            playSound(context_, "cardClick");
        } else {
            showMessage(trFormat("ui.pickreddot.log.collect", cards::seatName(seat), prdv::label(r.card),
                                 prdv::label(r.target), prdv::num(r.points)) +
                            suffix,
                        r.pending ? prdv::kPendingMessageMs : 1100);
            playSound(context_, "ddzPlay");
        }
        if (r.flipped >= 0) delay = prdv::kAiAfterFlipMs;
    }
    // Cards may have moved since they were selected: a capture can take the chosen sea card away,
    // and an id that is no longer there must not be left selected.
    if (selHand_ >= 0 && !inSeatZeroHand(selHand_)) selHand_ = -1;
    if (selSea_ >= 0 && !inSea(selSea_)) selSea_ = -1;
    clampFocus();
    if (game_.over) {
        finishRound();
        return;
    }
    // Schedules the following step, which may be this seat's own flip decision or the next
    // computer's play. When the turn reaches seat 0 nothing is scheduled.
    if (aiToMove()) aiDueAt_ = now() + delay;
}

void PickRedDotScreen::confirmFlip() {
    // The target is the selected sea card if it is a partner, else the focused card if that is
    // one, else the sole option. With two partners and neither selected nor focused, the player is
    // asked to choose.
    int target = selSea_;
    if (!isPendingOption(target)) {
        if (isPendingOption(focus_))
            target = focus_;
        else if (game_.pendingOptions.size() == 1)
            target = game_.pendingOptions.front();
    }
    // This has to stop -1 here, since flip would read it as keeping the card. A selected card that
    // is no partner does go on to flip, which refuses it.
    if (target < 0) {
        showMessage(lookupText("ui.pickreddot.tip.select_eatable"), prdv::kMessageMs);
        return;
    }
    const pickreddot::FlipResult f = flipTraced(0, target);
    if (f.ok) {
        showMessage(trFormat("ui.pickreddot.log.you_flip_eat", prdv::label(f.card), prdv::label(f.target),
                             prdv::num(f.points)),
                    prdv::kMessageMs);
        playSound(context_, "ddzPlay");
        syncAfterHumanMove();
        return;
    }
    playSound(context_, "buzz");
    showMessage(lookupText("ui.pickreddot.error.card_not_eatable"), prdv::kMessageMs);
}

void PickRedDotScreen::confirm() {
    if (!humansTurn()) return;
    if (game_.pending) {
        confirmFlip();
        return;
    }
    if (selHand_ < 0) {
        showMessage(lookupText("ui.fishing.tip.select_hand"), prdv::kMessageMs);
        return;
    }
    // An unselected sea card is -1, which playCard takes as laying the hand card, so a capture
    // must not get past here without a target.
    if (selSea_ < 0) {
        showMessage(lookupText("ui.pickreddot.tip.select_sea_card"), prdv::kMessageMs);
        return;
    }
    // playCard would refuse this pair as well; testing it first allows a message that names both
    // cards.
    if (!pickreddot::canPair(selHand_, selSea_)) {
        playSound(context_, "buzz");
        showMessage(trFormat("ui.pickreddot.tip.cannot_eat", prdv::label(selHand_), prdv::label(selSea_)),
                    prdv::kMessageMs);
        return;
    }
    const pickreddot::PlayResult r = playTraced(0, selHand_, selSea_);
    if (!r.ok) {
        playSound(context_, "buzz");
        showMessage(lookupText("ui.fishing.error.pair_uncollectable"), prdv::kMessageMs);
        return;
    }
    showMessage(trFormat("ui.pickreddot.log.collect_points", prdv::label(r.card), prdv::label(r.target),
                         prdv::num(r.points)) +
                    humanFlipSuffix(r),
                r.pending ? prdv::kPendingMessageMs : prdv::kMessageMs);
    playSound(context_, "ddzPlay");
    // Runs after the message and sound because finishRound clears message_: on the last move of a
    // round the result takes the place of the capture text.
    syncAfterHumanMove();
}

void PickRedDotScreen::playOrKeep() {
    if (!humansTurn()) return;
    if (game_.pending) {
        // Target -1 leaves the turned card in the sea, whatever sea card is selected.
        const pickreddot::FlipResult f = flipTraced(0, -1);
        if (!f.ok) return;
        showMessage(trFormatP0("ui.pickreddot.log.you_flip_stay", prdv::label(f.card)), prdv::kMessageMs);
        playSound(context_, "ddzPass");
        syncAfterHumanMove();
        return;
    }
    if (selHand_ < 0) {
        showMessage(lookupText("ui.fishing.tip.select_hand"), prdv::kMessageMs);
        return;
    }
    const int seaChoice = selSea_;
    // Lays the hand card even when a sea card is selected, for a player may decline a capture. The
    // text then says which pair was passed up.
    const pickreddot::PlayResult r = playTraced(0, selHand_, -1);
    if (!r.ok) {
        playSound(context_, "buzz");
        showMessage(lookupText("ui.fishing.error.card_unplayable"), prdv::kMessageMs);
        return;
    }
    std::string text = trFormatP0("ui.fishing.log.play_cards", prdv::label(r.card));
    // r.card is used because the card has left the hand by now, and the sea choice is mentioned
    // only if the two could have been paired.
    if (seaChoice >= 0 && pickreddot::canPair(r.card, seaChoice))
        text += trFormatP0("ui.pickreddot.log.suffix_no_collect", prdv::label(seaChoice));
    showMessage(text + humanFlipSuffix(r), r.pending ? prdv::kPendingMessageMs : prdv::kMessageMs);
    playSound(context_, "ddzPass");
    syncAfterHumanMove();
}

// Selects cards and explains the choice but makes no move; the player still has to confirm, lay or
// keep.
void PickRedDotScreen::hint() {
    if (!humansTurn()) return;
    if (game_.pending) {
        if (game_.pendingOptions.empty()) return;
        // Unlike bestPendingCapture this keeps the best option even when it gains nothing, so that
        // there is a card to point at. For a black four with a black six in the sea, the six is
        // selected and the advice is not to take it.
        int best = -1;
        int bestGain = 0;
        for (int option : game_.pendingOptions) {
            const int gain = pickreddot::cardPoints(game_.pendingCard) + pickreddot::cardPoints(option);
            if (best < 0 || gain > bestGain) {
                best = option;
                bestGain = gain;
            }
        }
        selSea_ = focus_ = best;
        if (bestGain <= 0)
            showMessage(trFormatP0("ui.pickreddot.tip.suggest_not_eat", prdv::label(game_.pendingCard)),
                        prdv::kMessageMs);
        else
            showMessage(trFormat("ui.pickreddot.tip.suggest_eat", prdv::label(game_.pendingCard), prdv::label(best),
                                 prdv::num(bestGain)),
                        prdv::kMessageMs);
        playSound(context_, "cardClick");
        return;
    }
    const std::vector<pickreddot::CaptureOption> options = pickreddot::captureOptions(game_, 0);
    if (!options.empty()) {
        // The list is sorted best first and aiChooseMove takes the same front entry, so the hint
        // matches what the computer would play from this hand.
        const pickreddot::CaptureOption& o = options.front();
        selHand_ = focus_ = o.handCard;
        selSea_ = o.seaCard;
        showMessage(trFormat("ui.pickreddot.tip.selected_pair", prdv::label(o.handCard), prdv::label(o.seaCard),
                             prdv::num(o.points)),
                    prdv::kMessageMs);
        playSound(context_, "cardClick");
        return;
    }
    const pickreddot::AiMove move = pickreddot::aiChooseMove(game_, 0);
    if (move.card < 0) return;
    selHand_ = focus_ = move.card;
    // There is nothing to capture on this path, so an earlier sea choice is cleared and Enter will
    // lay the suggested card.
    selSea_ = -1;
    showMessage(trFormatP0("ui.pickreddot.tip.no_eatable", prdv::label(move.card)), prdv::kMessageMs);
    playSound(context_, "cardClick");
}

void PickRedDotScreen::moveFocus(int step) {
    if (!humansTurn() || step == 0) return;
    const std::vector<int> focusable = focusableCards();
    if (focusable.empty()) return;
    // Makes sure focus_ is in the list, so that indexOf below finds it and does not return -1.
    clampFocus();
    const int n = static_cast<int>(focusable.size());
    const int at = cards::indexOf(focusable, focus_);
    // The second + n is needed because % keeps the sign in C++: with 12 cards, one step left from
    // 0 gives -1, then 11.
    focus_ = focusable[static_cast<size_t>(((at + step) % n + n) % n)];
    playSound(context_, "cardClick");
}

// The place of the focused card decides which selection changes. An id is in the hand or in the
// sea, not in both, so no separate zone has to be stored. Deselecting affects the selection only
// if it is the focused card.
void PickRedDotScreen::selectByZone(bool select) {
    if (!humansTurn() || focus_ < 0) return;
    if (game_.pending) {
        if (select && isPendingOption(focus_)) selSea_ = focus_;
        if (!select && selSea_ == focus_) selSea_ = -1;
    } else if (inSeatZeroHand(focus_)) {
        if (select) selHand_ = focus_;
        if (!select && selHand_ == focus_) selHand_ = -1;
    } else if (inSea(focus_)) {
        if (select) selSea_ = focus_;
        if (!select && selSea_ == focus_) selSea_ = -1;
    }
    playSound(context_, "cardClick");
}

void PickRedDotScreen::finishRound() {
    // Nothing happens before the end of the game, since the ranking read below is filled in by
    // finishGame.
    if (!game_.over) return;
    phase_ = 1;
    won_ = fishing::resultKey(game_.over, fishing::seatRanks(game_.ranking)) == "win";
    selHand_ = selSea_ = -1;
    message_.clear();
    if (trace_ && !summaryPrinted_) {
        // Printed once per screen at most here; turns without a stock card are the plays minus the
        // plays that turned one.
        summaryPrinted_ = true;
        std::printf("[prd-turn] summary turns=%d flips=%d noDeckTurns=%d assertFails=%d\n", turnCount_, flipCount_,
                    turnCount_ - flipCount_, assertFails_);
        std::fflush(stdout);
    }
    playSound(context_, won_ ? "winSoft" : "loseSoft");
}

// Moves whichever seat is to play, seat 0 included, with no sound, message or timer. The automatic
// mode and the demo use it; false means the rules refused the move.
bool PickRedDotScreen::silentAiMove() {
    const int seat = game_.turn;
    if (game_.pending) return flipTraced(seat, pickreddot::bestPendingCapture(game_, seat)).ok;
    const pickreddot::AiMove move = pickreddot::aiChooseMove(game_, seat);
    return playTraced(seat, move.card, move.target).ok;
}

std::string PickRedDotScreen::seatStatsText(const pickreddot::Standing& standing) {
    return fillNumbered(lookupText("ui.pickreddot.log.seat_stats"),
                        {prdv::num(standing.seat), prdv::num(standing.points), prdv::num(standing.redAces),
                         prdv::num(standing.cards), prdv::num(standing.rank)});
}

void PickRedDotScreen::runAutomatic() {
    // finishRound sets phase_ to 1, which ends this loop, so a whole round is normally played
    // within one update.
    for (int moves = 0; phase_ == 0 && moves < prdv::kAutoMovesPerFrame; ++moves) {
        if (game_.over) {
            finishRound();
            break;
        }
        if (!silentAiMove()) {
            // Say so once and hand the table back rather than retry every frame.
            reportStall("[pickreddot-auto]", game_.turn);
            return;
        }
        if (game_.over) finishRound();
    }
    // The cap may end the loop with the round still running; the report needs the finished
    // ranking.
    if (phase_ != 1) return;
    std::vector<std::string> entries;
    for (const pickreddot::Standing& s : game_.ranking) entries.push_back(seatStatsText(s));
    reportRanking("[pickreddot-auto] over ranking:", entries,
                  " deck=" + prdv::num(static_cast<int>(game_.deck.size())) +
                      " table=" + prdv::num(static_cast<int>(game_.sea.size())) +
                      " redeals=" + prdv::num(game_.redeals) + "\n",
                  "OV_PRD_AUTO_HOLD");
}

void PickRedDotScreen::update(std::uint32_t now) {
    expireMessage(now);
    // Automatic play ignores aiDueAt_ and returns, so no timed computer step can follow in the
    // same update.
    if (autoPlay_) {
        runAutomatic();
        return;
    }
    if (aiToMove() && cards::tickDue(now, aiDueAt_)) aiStep();
}

// Plays up to the given number of turns for seat 0 with the computer's choices, each followed by
// the other seats' moves. It stops early when seat 0 turns up a card with partners, leaving that
// decision open on the table.
void PickRedDotScreen::runDemo(int turns) {
    for (int t = 0; t < turns && phase_ == 0 && !game_.over && !game_.pending && game_.turn == 0; ++t) {
        const pickreddot::AiMove move = pickreddot::aiChooseMove(game_, 0);
        const pickreddot::PlayResult r = playTraced(0, move.card, move.target);
        if (!r.ok || r.pending) break;
        // Computer seats may need two moves each, a play and a flip decision, so the loop runs
        // until the turn is back at seat 0 and not for a fixed two steps.
        for (int k = 0; k < prdv::kDemoAiMoves && !game_.over && game_.turn != 0; ++k)
            if (!silentAiMove()) break;
        if (game_.over || (game_.pending && game_.turn != 0)) break;
    }
    if (game_.over) {
        finishRound();
    } else {
        selHand_ = selSea_ = -1;
        if (!(game_.pending && game_.pendingSeat == 0)) {
            clampFocus();
            std::printf("[prd-demo] turn=%d focus=%d table=%d hand=%d\n", game_.turn, focus_,
                        static_cast<int>(game_.sea.size()), static_cast<int>(game_.seats[0].hand.size()));
        } else {
            // A pending game has at least one option, so front() is valid here.
            focus_ = game_.pendingOptions.front();
            std::printf("[prd-demo] pending flip=%d options=%d table=%d hand=%d\n", game_.pendingCard,
                        static_cast<int>(game_.pendingOptions.size()), static_cast<int>(game_.sea.size()),
                        static_cast<int>(game_.seats[0].hand.size()));
        }
    }
    std::fflush(stdout);
    // Clears the message left by the deal, so that the table starts quiet at the position reached.
    message_.clear();
    if (aiToMove()) aiDueAt_ = now() + prdv::kAiDelayMs;
}

void PickRedDotScreen::runPadScript(const std::string& script) {
    // Each known letter calls the same handler as the matching control and then prints the state
    // it led to. Other characters continue with the next letter and print nothing.
    for (const char c : script) {
        switch (c) {
        case 'L': moveFocus(-1); break;
        case 'R': moveFocus(1); break;
        case 'U': selectByZone(true); break;
        case 'D': selectByZone(false); break;
        case 'C': confirm(); break;
        case 'P': playOrKeep(); break;
        case 'H': hint(); break;
        default: continue;
        }
        // A partner of a turned card lies in the sea, so its zone prints as table even while a
        // flip is pending; flip is left for a focus outside both places.
        const char* zone = inSeatZeroHand(focus_) ? "hand" : inSea(focus_) ? "table" : game_.pending ? "flip" : "none";
        std::printf("[prd-pad] %c zone=%s focus=%d hand=%d table=%d selH=%d selT=%d\n", c, zone, focus_,
                    static_cast<int>(game_.seats[0].hand.size()), static_cast<int>(game_.sea.size()), selHand_,
                    selSea_);
    }
    std::fflush(stdout);
}

// --- Input ------------------------------------------------------------------

bool PickRedDotScreen::clearSelection() {
    if (selHand_ < 0 && selSea_ < 0) return false;
    selHand_ = selSea_ = -1;
    return true;
}

void PickRedDotScreen::tapBoard(int x, int y) {
    // Hand cards react only while a card may be played; during a flip decision a tap goes on to
    // the sea cells.
    if (!game_.over && game_.turn == 0 && !game_.pending) {
        const std::vector<int>& hand = game_.seats[0].hand;
        const int n = static_cast<int>(hand.size());
        // The hand's band (530 to 673) whether a card is lifted or not.
        const int i = cards::topmostCardAt(n, x, y, [&](int index) {
            const SDL_Rect card = handCardRect(index, n, false);
            // A lifted card covers y 530 to 659 and a resting one 544 to 673. Testing the union
            // keeps the target still, so a second tap on the same spot puts the card down again.
            return SDL_Rect{card.x, 530, card.w, 144};
        });
        if (i >= 0) {
            const int id = hand[static_cast<size_t>(i)];
            selHand_ = selHand_ == id ? -1 : id;
            focus_ = id;
            playSound(context_, "cardClick");
            return;
        }
    }
    if (game_.over || game_.turn != 0) return;
    // The waiting card takes a cell of its own in drawSea, so it has to be counted here too;
    // otherwise rows and sizes would differ from the picture and taps would hit the wrong card.
    // Its own cell is not tested, so tapping it does nothing.
    const int cells = static_cast<int>(game_.sea.size()) + (game_.pending ? 1 : 0);
    for (int i = 0; i < static_cast<int>(game_.sea.size()); ++i) {
        if (!rectContains(seaCellRect(i, cells), x, y)) continue;
        const int id = game_.sea[static_cast<size_t>(i)];
        if (game_.pending && !isPendingOption(id)) {
            playSound(context_, "buzz");
            showMessage(lookupText("ui.pickreddot.error.card_not_eatable"), prdv::kMessageMs);
            return;
        }
        // A second tap on the same card cancels the choice, while the focus stays on the tapped
        // card either way.
        selSea_ = selSea_ == id ? -1 : id;
        focus_ = id;
        playSound(context_, "cardClick");
        return;
    }
}

std::string PickRedDotScreen::debugState() const {
    if (phase_ != 1) return lookupText("ui.doudizhu.status.playing");
    return playerRankText(fishing::seatRanks(game_.ranking), "ui.pickreddot.label.rank");
}

// --- Texts ------------------------------------------------------------------

std::string PickRedDotScreen::statusText() const {
    // The checks go from general to particular: result, waiting for another seat, a turned card to
    // decide, and last a tip for whichever of the two selections is still missing.
    if (phase_ == 1) return playerRankText(fishing::seatRanks(game_.ranking), "ui.fishing.result.rank");
    if (!humansTurn()) return trFormatP0("ui.fishing.status.waiting", cards::seatName(game_.turn));
    if (game_.pending) return trFormatP0("ui.pickreddot.tip.you_flip_choose", prdv::label(game_.pendingCard));
    std::string tip;
    if (selHand_ < 0 && selSea_ < 0)
        tip = lookupText("ui.pickreddot.tip.your_turn");
    else if (selHand_ < 0)
        tip = trFormatP0("ui.pickreddot.tip.selected_sea", prdv::label(selSea_));
    else if (selSea_ < 0)
        tip = trFormatP0("ui.pickreddot.tip.selected_hand", prdv::label(selHand_));
    else
        tip = trFormat(pickreddot::canPair(selHand_, selSea_) ? "ui.pickreddot.tip.can_eat"
                                                              : "ui.pickreddot.tip.cannot_eat",
                       prdv::label(selHand_), prdv::label(selSea_));
    return focus_ >= 0 ? prdv::label(focus_) + " \u00b7 " + tip : tip;
}

// --- Geometry ---------------------------------------------------------------

PickRedDotScreen::SeaLayout PickRedDotScreen::seaLayout(int cells) {
    const int n = std::max(cells, 0);
    for (int w = 78; w >= 34; w -= 2) {
        SeaLayout l;
        l.w = w;
        // 835 is the width 827 plus one gap of 8, since n cards need only n - 1 gaps. The height
        // test below takes the last gap off in the same way.
        l.columns = std::max(835 / (w + 8), 1);
        l.rows = std::max((n + l.columns - 1) / l.columns, 1);
        // Keeps the 78 to 105 card shape in whole numbers; the 39, half of 78, rounds to the
        // nearest pixel.
        l.h = (105 * w + 39) / 78;
        if (l.rows * (l.h + 8) - 8 <= 288) return l;
    }
    // At width 34 five rows of 19 already hold 95 cells, more than a deck, so this smallest grid
    // serves only larger counts, which run past the height.
    SeaLayout l;
    l.w = 34;
    l.h = 46;
    l.columns = 19;
    l.rows = std::max((n + 18) / 19, 1);
    return l;
}

SDL_Rect PickRedDotScreen::seaCellRect(int index, int cells) {
    const SeaLayout l = seaLayout(cells);
    const int row = index / l.columns;
    const int column = index % l.columns;
    // The last row may be short, and it is centred by its own card count. Four cells of 78 take
    // 336 pixels, so the first starts at 26 + 245 = 271.
    const int inRow = std::min(l.columns, cells - l.columns * row);
    return SDL_Rect{26 + (827 - 8 * (inRow - 1) - l.w * inRow) / 2 + column * (l.w + 8),
                    164 + (288 - 8 * (l.rows - 1) - l.h * l.rows) / 2 + row * (l.h + 8), l.w, l.h};
}

SDL_Rect PickRedDotScreen::handCardRect(int index, int count, bool selected) {
    // Cards are 96 wide on a pitch of 104, so eight start at x 27 and end at 851. A selected card
    // sits 14 pixels higher.
    return SDL_Rect{(863 - 104 * count) / 2 + 12 + 104 * index, selected ? 530 : 544, 96, 130};
}

// --- Drawing ----------------------------------------------------------------

void PickRedDotScreen::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    drawBoard(r, text);
    const bool pending = game_.pending;
    drawPanel(r, text, gameName("pickRedDot"), statusText(), 2, static_cast<int>(game_.deck.size()),
              {lookupText(pending ? "ui.pickreddot.action.eat_this" : "ui.fishing.action.collect"),
               lookupText(pending ? "ui.pickreddot.action.not_eat" : "ui.common.action.play"),
               lookupText("ui.common.action.hint")},
              humansTurn(), focusNote());
    // The rules sheet replaces the message box, so the two are not drawn over each other.
    if (rulesOpen_)
        drawRules(r, text, width, height);
    else
        capture::drawMessageBox(r, text, message_, 640, 540, 458);
}

std::string PickRedDotScreen::focusNote() const {
    return phase_ == 0 ? lookupText("ui.pickreddot.tip.focus_hint") : std::string();
}

void PickRedDotScreen::drawBoard(SDL_Renderer* r, TextCache& text) {
    capture::drawBoardFrame(r);
    std::array<capture::SeatBox, 3> boxes;
    for (int seat = 0; seat < pickreddot::kSeats; ++seat) {
        capture::SeatBox& box = boxes[static_cast<size_t>(seat)];
        box.name = cards::seatName(seat) + (seat == 0 ? " \u00b7 " + lookupText("ui.pickreddot.label.first") : "");
        box.score = trFormatP0("ui.qiwang523.label.points", prdv::num(pickreddot::seatPoints(game_, seat)));
        box.stats = trFormat("ui.pickreddot.label.red_a_collect", prdv::num(pickreddot::redAceCount(game_, seat)),
                             prdv::num(fishing::capturedCount(game_.seats[static_cast<size_t>(seat)])));
    }
    capture::drawSeatBoxes(r, text, boxes, phase_ == 0 ? game_.turn : -1);
    // The result table takes the place of the sea and the hand, so neither is drawn once the round
    // is over.
    if (phase_ == 1) {
        drawResults(r, text);
        return;
    }
    const std::string sea = lookupText("ui.pickreddot.label.sea");
    text.drawText(sea, 30, 124, prdv::kMuted, 15);
    if (humansTurn()) {
        const char* where = game_.pending                ? "ui.pickreddot.status.flip_pending"
                            : inSeatZeroHand(focus_) ? "ui.fishing.label.hand_row"
                                                     : "ui.pickreddot.label.sea_row";
        // Starts where the sea label ends, measured at the same size 15, so the two read as one
        // line in any language.
        text.drawText(" \u00b7 " + trFormatP0("ui.fishing.label.focus", lookupText(where)),
                      30 + cards::textWidth(text, sea, 15), 124, prdv::kCursor, 15);
    }
    if (game_.pending)
        drawTextCentered(r, text,
                         trFormat("ui.pickreddot.log.flip", cards::seatName(game_.pendingSeat),
                                  prdv::label(game_.pendingCard)),
                         capture::kBoardCentreX, 124, prdv::kGold, 15);
    drawTextRight(r, text, trFormatP0("ui.qiwang523.label.deck_count", prdv::num(static_cast<int>(game_.deck.size()))),
                  853, 124, prdv::kMuted, 15);
    drawSea(r, text);
    drawHand(r, text);
}

void PickRedDotScreen::drawSea(SDL_Renderer* r, TextCache& text) {
    const int n = static_cast<int>(game_.sea.size());
    const int cells = n + (game_.pending ? 1 : 0);
    if (cells == 0) {
        drawTextCentered(r, text, lookupText("ui.pickreddot.status.sea_empty"), capture::kBoardCentreX, 296,
                         prdv::kMuted, 20);
        return;
    }
    // A width of 0 means the last turned card is not on the table, for instance after it was
    // captured, and then no tag is drawn.
    SDL_Rect tagCell{0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        const int id = game_.sea[static_cast<size_t>(i)];
        const SDL_Rect cell = seaCellRect(i, cells);
        // The gold frame goes down before the card face and the cursor frame after it, so the
        // cursor stays visible on a card that has both.
        if (isPendingOption(id)) capture::drawDoubleOutline(r, cell, 2, 3, prdv::kGold);
        if (id == lastFlipped_) {
            capture::drawDoubleOutline(r, cell, 1, 2, prdv::kGold);
            tagCell = cell;
        }
        cards::drawCardFace(r, text, cards::cardGlyph52(id), cards::cardInk(id), cell.x, cell.y, cell.w, cell.h,
                            id == selSea_, id == selSea_);
        if (humansTurn() && id == focus_) capture::drawDoubleOutline(r, cell, 1, 3, prdv::kCursor);
    }
    if (game_.pending) {
        // The waiting card is drawn in the cell after the last sea card, which is why cells is one
        // more than n.
        const SDL_Rect cell = seaCellRect(n, cells);
        capture::drawCard52(r, text, game_.pendingCard, cell, false);
        capture::drawDoubleOutline(r, cell, 2, 4, prdv::kGold);
        if (game_.pendingCard == lastFlipped_) tagCell = cell;
    }
    if (lastFlipSeat_ >= 0 && lastFlipSeat_ < pickreddot::kSeats && tagCell.w > 0) {
        const std::string tag = cards::seatName(lastFlipSeat_) + lookupText("ui.pickreddot.action.flip");
        const int bw = cards::textWidth(text, tag, 14) + 14;
        // Centres the tag on the card but keeps it between x 28 and 851, so a long seat name at
        // the edge of the sea stays on the board. Vertically it overlaps the card's top by 6
        // pixels and never rises above y 148.
        const int bx = std::max(28, std::min(851 - bw, tagCell.x + (tagCell.w - bw) / 2));
        const int by = std::max(tagCell.y - 15, 148);
        fillRect(r, bx, by, bw, 21, prdv::kGold);
        strokeRect(r, bx, by, bw, 21, prdv::kTagOutline);
        drawTextCentered(r, text, tag, bx + bw / 2, by + 2, prdv::kTagText, 14);
    }
}

void PickRedDotScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    const std::vector<int>& hand = game_.seats[0].hand;
    const int n = static_cast<int>(hand.size());
    for (int i = 0; i < n; ++i) {
        const int id = hand[static_cast<size_t>(i)];
        const SDL_Rect rect = handCardRect(i, n, id == selHand_);
        capture::drawCard52(r, text, id, rect, id == selHand_);
        // No hand card can be played until the turned card is settled, so the hand is dimmed.
        // Blending is switched on for this fill alone and off again for what is drawn next.
        if (game_.pending) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            fillSdlRect(r, rect, prdv::kDim);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        }
        if (humansTurn() && !game_.pending && id == focus_) capture::drawDoubleOutline(r, rect, 1, 3, prdv::kCursor);
    }
}

void PickRedDotScreen::drawResults(SDL_Renderer* r, TextCache& text) {
    std::vector<capture::ResultRow> rows;
    // Rows follow the order of the ranking; seat 0 is flagged so that the table can mark the
    // player's own row.
    for (const pickreddot::Standing& s : game_.ranking)
        rows.push_back({s.seat == 0,
                        trFormat("ui.fishing.label.rank_with_score", prdv::num(s.rank), cards::seatName(s.seat)),
                        trFormatP0("ui.qiwang523.label.points", prdv::num(s.points)),
                        trFormat("ui.pickreddot.label.red_a_collect", prdv::num(s.redAces), prdv::num(s.cards))});
    capture::drawResultTable(r, text, 146, 290, lookupText("ui.pickreddot.label.total"),
                             lookupText("ui.pickreddot.label.red_a_collect_short"), rows);
}

void PickRedDotScreen::drawRules(SDL_Renderer* r, TextCache& text, int w, int h) {
    std::vector<std::string> lines;
    for (const char* key :
         {"ui.pickreddot.rule.setup", "ui.pickreddot.rule.deal", "ui.pickreddot.rule.opening_check",
          "ui.pickreddot.rule.turn_play", "ui.pickreddot.rule.make_ten", "ui.pickreddot.rule.same_point",
          "ui.pickreddot.rule.collect_flow", "ui.pickreddot.rule.flip_flow", "ui.pickreddot.rule.max_two_collects",
          "ui.pickreddot.rule.scoring", "ui.pickreddot.rule.win_condition"})
        lines.push_back(lookupText(key));
    // The last line is built from playKeys_, so the help follows the key table when a binding
    // changes.
    lines.push_back(cards::keyRulesLine(playKeys_));
    capture::drawRulesLines(r, text, w, h, lines);
}

}  // namespace ui
