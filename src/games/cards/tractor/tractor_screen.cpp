// The tractor screen's flow and input: the deal's pacing on the screen's
// clock, the computer seats through the turn driver, trick holds, the
// automatic runs, and the player's taps, keys and actions.
#include "games/cards/tractor/tractor_screen.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/draw.h"
#include "app/text_cache.h"
#include "data/paths.h"
#include "games/cards/card_table.h"
#include "games/cards/card_utils.h"
#include "games/cards/tractor/tractor_engine.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
// This file's helpers; named because sources compile in unity batches.
namespace tractor_flow {

// Delays and message durations, milliseconds.
constexpr std::uint32_t kFirstDrawDelay = 120;
// Given to the turn driver at the start of a deal, apart from kFirstDrawDelay, which times the
// dealing through nextDrawAt_.
constexpr std::uint32_t kFirstActionDelay = 600;
constexpr std::uint32_t kDrawStep = 80;
constexpr std::uint32_t kAiDeclareDelay = 420;
constexpr std::uint32_t kAfterAiDeclare = 700;
constexpr std::uint32_t kAfterPlayerDeclare = 650;
constexpr std::uint32_t kAfterPass = 80;
constexpr std::uint32_t kAfterAiBury = 600;
// Fifty milliseconds longer than kTrickHold, because updateHold starts its hold at an update after
// the play that closed the trick; the cards are thus gone before a computer seat leads.
constexpr std::uint32_t kAfterTrickClosed = 950;
constexpr std::uint32_t kAfterPlay = 560;
constexpr std::uint32_t kTrickHold = 900;
// The paced automatic run replaces the usual delay between plays with this one, so that a whole
// deal can be watched.
constexpr std::uint32_t kPacedStep = 1200;
constexpr std::uint32_t kPacedKitty = 600;
constexpr std::uint32_t kStatusDealt = 4000;
constexpr std::uint32_t kStatusDeclared = 2600;
constexpr std::uint32_t kStatusThrowFail = 2600;
constexpr std::uint32_t kStatusShort = 1900;
// Budgets for the driver's automatic run, used by the instant run and by the skip to the player's
// turn; they bound a run that makes no progress.
constexpr int kAutoPlayLimit = 800;
constexpr int kSkipPlayLimit = 400;

// Tests for presence and not for content: a variable set to 0 or to nothing switches its option on
// as well.
bool envSet(const char* name) { return std::getenv(name) != nullptr; }
std::string num(int v) { return std::to_string(v); }

}  // namespace tractor_flow

using tractor::Cards;

// A deck count other than 1 is taken as 2. The one-deck game also starts with twos as fixed
// trumps. The rules handed to driver_ capture this and read the members when they are called, not
// here.
TractorScreen::TractorScreen(const MiniGameContext& context, int decks)
    : CardTableScreen(context),
      deckCount_(decks == 1 ? 1 : 2),
      fixedTrumpTwo_(decks == 1),
      driver_("tractor", clock_, turnRules()) {
    rulesPageIgnoresTab();
    buildKeys();
}

// Fills the play and result tables once. The conditions are closures over round_, so the tables
// need no rebuilding when the phase or the turn changes.
void TractorScreen::buildKeys() {
    namespace act = cards::actions;
    auto burying = [this] { return round_.phase == tractor::Burying; };
    auto myPlay = [this] { return round_.phase == tractor::Playing && round_.turn == 0; };
    // An empty hand leaves nothing to choose, so the footer's wording for choosing cards goes away
    // with the last card.
    auto choosing = [this, burying, myPlay] { return (burying() || myPlay()) && !round_.hands[0].empty(); };
    playKeys_.on(input::Tap, act::kChooseCards, [this](const input::Event& e) { onTap(e); }, choosing)
        .on(input::Tap, "", [this](const input::Event& e) { onTap(e); });
    // The cursor keys work in every phase, a computer's turn included:
    // Left/Right stop at the hand's ends, Up/Down (un)select the card at the
    // cursor without a sound.
    // The footer names Left/Right only where the cursor shows (the kitty and
    // the player's turn).
    auto holding = [this] { return !round_.hands[0].empty(); };
    // The cursor is an index into the sorted hand, and moving it selects nothing by itself.
    const auto step = [this](const input::Event& e) {
        cards::moveHandCursor(e, static_cast<int>(round_.hands[0].size()), cursor_, cards::CursorEnds::Clamp, {});
    };
    playKeys_.on(KeyInput(input::Move, MoveAxis::Horizontal), act::kChooseCards, step,
                 [this, choosing] { return choosing() && round_.hands[0].size() > 1; })
        .on(KeyInput(input::Move, MoveAxis::Horizontal), "", step, holding);
    playKeys_.on(
        KeyInput(input::Move, MoveAxis::Vertical), act::kPickCard,
        [this] {
            // The cursor counts in the sorted hand, not in the engine's order. It is checked
            // against the size because playing cards shortens the hand without moving the cursor:
            // with the cursor at 24 and 24 cards left, the key does nothing.
            const Cards hand = sortedPlayerHand();
            if (cursor_ >= 0 && cursor_ < static_cast<int>(hand.size()))
                toggleSelected(hand[static_cast<std::size_t>(cursor_)]);
        },
        holding);
    // Confirm has two meanings, split by phase. The phase has one value at a time, so burying and
    // myPlay cannot both hold.
    playKeys_.on(input::Confirm, "ui.tractor.action.confirm_bottom", [this] { confirmKitty(); }, burying)
        .on(input::Confirm, act::kPlay, [this] { playSelected(); }, myPlay)
        .on(input::Enter, "ui.tractor.action.no_declare", [this] { skipDeclare(); },
            [this] { return round_.phase == tractor::Drawing; })
        .on(input::PagePrev, act::kHint, [this] { hint(); }, myPlay)
        .orRefuse([this] { hint(); });  // off the player's turn: says so
    cards::addTableExits(
        playKeys_, [this] { rulesOpen_ = true; }, [this] { return !selected_.empty(); }, [this] { selected_.clear(); },
        [this] { quitRequested_ = true; });

    // The result panel: its first button plays on, the second leaves.
    auto nextBig = [this] { return round_.hasResult && !requestMode_ && round_.result.matchOver; };
    // A new match is offered when free play has reached the end of one; in request mode a further
    // deal is simply played again.
    resultKeys_.on(input::Tap, "", [this](const input::Event& e) {
        // The button rectangles come from layout_, so it is computed afresh for the current canvas
        // size before the tap is tested.
        layout_ = layout(context_.width, context_.height);
        if (rectContains(resultRect(1), e.x, e.y))
            nextRound();
        else if (rectContains(resultRect(2), e.x, e.y))
            leaveMatch();
    });
    // The two conditions are exact opposites, so one label applies at a time. Both call nextRound,
    // which decides by itself whether the levels start over.
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        resultKeys_.on(kind, "ui.tractor.action.next_big_round", [this] { nextRound(); }, nextBig)
            .on(kind, "ui.common.action.again", [this] { nextRound(); }, [nextBig] { return !nextBig(); });
    }
    resultKeys_.on(input::Back, "ui.common.action.exit", [this] { leaveMatch(); })
        .on(input::Start, "", [this] { leaveMatch(); });
}

// The open rules page comes before the result panel, and the panel before the play keys, so a key
// reaches the layer in front.
const KeyTable* TractorScreen::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    return resultShown_ ? &resultKeys_ : &playKeys_;
}

// Connects the turn driver to the engine. The driver asks whose turn it is, gets a move from the
// computer player, hands it to applyPlay, and has legalPlay as the fallback and seatStuck as the
// last resort.
TurnDriver<std::vector<int>>::Rules TractorScreen::turnRules() {
    TurnDriver<std::vector<int>>::Rules rules;
    // Gives -1 when nobody is to move: outside the play phase, after the last trick, or while the
    // result is shown. Seat 0 is reported like the others, which the automatic runs rely on.
    rules.seatToMove = [this] {
        return round_.phase == tractor::Playing && !round_.roundOver && !resultShown_ ? round_.turn : -1;
    };
    // The instant run plays every seat at the middle strength.
    rules.computerMove = [this](int seat) {
        // Both conditions are needed: the skip to the player's turn is quiet without being an
        // automatic run, and the paced run is automatic without being quiet. Those two keep the
        // tier of the match.
        return tractor::aiChoosePlay(round_, seat, quiet_ && driver_.autoRun.on ? 2 : aiTier_);
    };
    rules.apply = [this](int seat, const std::vector<int>& cards) { return applyPlay(seat, cards); };
    // The engine's own construction is accepted whenever any play is.
    rules.fallbackMove = [this](int seat) { return tractor::legalPlay(round_, seat); };
    rules.over = [this] { return round_.roundOver; };
    rules.stuck = [this](int seat, const std::string& reason) { return seatStuck(seat, reason); };
    return rules;
}

// Plays the cards for a seat and returns an empty string on success or the reason of the refusal,
// which is the form the driver's apply rule expects.
std::string TractorScreen::applyPlay(int seat, const std::vector<int>& cards) {
    if (cards.empty()) return "empty";
    const tractor::PlayResult r = tractor::playCards(round_, seat, cards);
    if (!r.ok) return r.reason.empty() ? std::string("refused") : r.reason;
    // A quiet run skips the message, the sound and afterPlay. Whoever started it must therefore
    // call roundFinished itself if the deal is to be closed, as autoPlayInstant does.
    if (quiet_) return "";
    // A failed throw is still an accepted play, with ok set, so it is handled after the refusals.
    // The message names the first seat in the blockers list.
    if (r.throwFailed && r.throwInfoValid && !r.throwInfo.blockers.empty()) {
        showToast(seatName(seat) + lookupText("ui.tractor.status.throw_fail") + lookupText("ui.cards.punct.colon") +
                      seatName(r.throwInfo.blockers.front().seat) + lookupText("ui.tractor.tip.can_beat_min"),
                  tractor_flow::kStatusThrowFail);
    }
    playSound(context_, "ddzPass");
    afterPlay();
    return "";
}

// No play of this seat is accepted: the deal cannot go on. A quiet run stops
// and says so; on screen the deal ends instead of the seat being asked again.
std::string TractorScreen::seatStuck(int seat, const std::string& reason) {
    // The seat and the reason are kept for playQuietly, which prints them once the run has
    // stopped.
    if (quiet_) {
        quietStallSeat_ = seat;
        quietStallReason_ = reason;
        return "the quick run stops";
    }
    stall();
    return "the deal is ended";
}

// ---------------------------------------------------------------- flow ----

bool TractorScreen::init(std::string* error) {
    // Sets up the match and its first deal. The order counts: the mode, the levels and the run
    // switches are read by startRound, the seeds must be started before it takes one, and the skip
    // to the player's turn needs a finished round_.
    if (!canvasReady(context_, "tractor", 320, 240, error,
                     {"ui.tractor.error.no_renderer_res320", "ui.tractor.error.res_320"}))
        return false;
    if (!cardTableReady(error)) return false;
    requestMode_ = context_.campaign || !context_.labList;
    // A negative position counts as level 0.
    requestLevel_ = std::max(context_.pos, 0);
    teamLevel_ = {tractor::firstLevelIndex(fixedTrumpTwo_), tractor::firstLevelIndex(fixedTrumpTwo_)};
    aiTier_ = requestMode_ ? cards::aiTierFromLevel(requestLevel_) : 2;
    // Set before the first deal, since offerDeclare must not stop an automatic run with a question
    // to the player.
    driver_.autoRun.on = tractor_flow::envSet("OV_TRACTOR_AUTO");
    driver_.autoRun.budget = tractor_flow::kAutoPlayLimit;
    autoPaced_ = tractor_flow::envSet("OV_TRACTOR_AUTO_PACED");
    rulesOpen_ = tractor_flow::envSet("OV_TRACTOR_RULES");
    seeds_.startMatch(context_.seed);
    startRound();
    if (tractor_flow::envSet("OV_TRACTOR_PLAY")) skipToPlayerTurn();
    return true;
}

// Deals a new round from what the last one left behind: the dealer, the team levels and the fixed
// trump option. It then clears the state that belongs to a single deal.
void TractorScreen::startRound() {
    // The dealer's team decides the level rank of the deal. With teamLevel_ at {3, 5} and a dealer
    // of team 1, index 5 is used. Before a dealer is known, or if teamOf gives a negative number,
    // team 0 counts.
    const int dealerTeam = dealerKnown_ ? std::max(tractor::teamOf(dealerSeat_), 0) : 0;
    const int levelRank = requestMode_ ? tractor::startLevelRank(requestLevel_, deckCount_)
                                       : tractor::levelRankAt(teamLevel_[static_cast<std::size_t>(dealerTeam)]);
    tractor::RoundOptions o;
    o.mode = deckCount_;
    o.hasLevelRank = true;
    o.levelRank = levelRank;
    o.fixedLevel = requestMode_;
    o.requestLevel = requestLevel_;
    if (!requestMode_) {
        o.hasTeamLevels = true;
        o.teamLevel = teamLevel_;
    }
    // While no dealer is known, noDealer tells the engine so, and the 0 in dealer is a mere
    // filler.
    o.noDealer = !dealerKnown_;
    o.dealer = dealerKnown_ ? dealerSeat_ : 0;
    o.startPhase = -1;
    o.twosTrump = fixedTrumpTwo_;
    round_ = tractor::newRound(seeds_.nextDeal(), o);
    aiTier_ = requestMode_ ? cards::aiTierFromLevel(requestLevel_) : 2;
    selected_.clear();
    cursor_ = 0;
    resultShown_ = resultSoundPlayed_ = won_ = declarePrompt_ = aiDeclarePending_ = quitRequested_ = false;
    stalled_ = false;
    // Zero means that nothing has been declined in this deal, so the first option with a positive
    // strength opens the prompt.
    declinedStrength_ = 0;
    // A new deal starts its trick count again: forget the last deal's hold.
    heldTrick_.clear();
    heldWinner_ = -1;
    heldTrickNo_ = -1;
    holding_ = false;
    nextDrawAt_ = clock_.after(tractor_flow::kFirstDrawDelay);
    driver_.schedule(tractor_flow::kFirstActionDelay);
    playSound(context_, "ddzDeal");
}

// One step of the screen. The hold is updated first because the branches below return early. After
// that comes the automatic run, then the dealing, then the computer seats, and last the steps that
// the paced run takes in the player's place.
void TractorScreen::update(std::uint32_t t) {
    beginFrame(t);
    updateHold(t);
    if (driver_.autoRun.on) {
        // The instant run plays the whole deal within the first update, and later updates stop at
        // the branch below. The paced run sets the flag too but goes on through the normal flow.
        if (!autoStarted_) {
            autoStarted_ = true;
            if (!autoPaced_) {
                autoPlayInstant();
                return;
            }
        } else if (!autoPaced_) {
            return;
        }
    }
    if (resultShown_) return;
    if (round_.phase == tractor::Drawing) {
        updateDrawing(t);
        return;
    }
    // Without pacing, the next delay has already been set by afterPlay, so the update ends here.
    // The paced run overwrites that delay with its longer step.
    if (round_.phase == tractor::Playing && round_.turn != 0 && driver_.due()) {
        computerPlay(round_.turn);
        if (!autoPaced_) return;
        driver_.schedule(tractor_flow::kPacedStep);
    }
    if (!autoPaced_) return;
    // The paced run buries for seat 0 as well. A computer dealer's kitty was already buried in
    // finishDealing, so on this path the phase remains for a dealer at seat 0.
    if (round_.phase == tractor::Burying && clock_.reached(autoKittyAt_)) {
        buryForComputer();
        driver_.schedule(tractor_flow::kPacedKitty);
        autoKittyAt_ = driver_.dueAt();
    }
    // If a computer seat has just played above, the new schedule keeps due from holding here, so
    // one update does not play for two seats.
    if (round_.phase == tractor::Playing && round_.turn == 0 && driver_.due()) {
        computerPlay(0);
        driver_.schedule(tractor_flow::kPacedStep);
    }
}

// A closed trick stays on the table for a while before the next lead.
void TractorScreen::updateHold(std::uint32_t t) {
    // A card on the table or the end of the deal ends the hold at once, so a closed trick is not
    // shown over a new one.
    if (round_.roundOver || !round_.trick.empty()) {
        holding_ = false;
        return;
    }
    const bool log = tractor_flow::envSet("OV_TRACTOR_HOLD_LOG");
    // The trick count tells a newly closed trick from one that was already held; without it the
    // same trick would be held again at each update until the next lead.
    if (round_.hasLastTrick && round_.tricksPlayed != heldTrickNo_) {
        heldTrickNo_ = round_.tricksPlayed;
        heldTrick_ = round_.lastTrick;
        heldWinner_ = round_.lastTrickWinner;
        // A trick noticed at 5000 is held until 5900.
        holdUntil_ = t + tractor_flow::kTrickHold;
        holding_ = true;
        if (log) {
            std::printf("[hold] trick=%d winner=%d last=%d start=%u until=%u\n", round_.tricksPlayed, heldWinner_,
                        heldTrick_.empty() ? -1 : heldTrick_.back().seat, t, holdUntil_);
            std::fflush(stdout);
        }
    }
    if (holding_ && cards::tickDue(t, holdUntil_)) {
        holding_ = false;
        if (log) {
            // The start of the hold is not stored, so the elapsed time is worked back from its
            // end: held until 5900 and cleared at 5912, it is 5912 - 5900 + 900 = 912.
            std::printf("[hold] trick=%d winner=%d cleared=%u elapsed=%u\n", heldTrickNo_, heldWinner_, t,
                        t - holdUntil_ + tractor_flow::kTrickHold);
            std::fflush(stdout);
        }
    }
}

// Takes at most one step of the dealing per call. A computer's pending declaration comes first,
// then the player's prompt, then the end of the cards, and last the next draw.
void TractorScreen::updateDrawing(std::uint32_t t) {
    if (aiDeclarePending_) {
        if (!cards::tickDue(t, aiDeclareAt_)) return;
        // The declaration was chosen before the delay, and the round may have changed since, so
        // the engine has the last word. If it refuses, the dealing simply goes on.
        const tractor::DeclareResult r = tractor::declareTrump(round_, aiDeclareSeat_, aiDeclareCards_);
        if (r.ok) {
            // What the player passed on was weighed against the earlier declaration. A new one
            // opens the question again.
            declinedStrength_ = 0;
            showToast(declarationMessage(r.declaration), tractor_flow::kStatusDeclared);
            playSound(context_, "cardClick");
        }
        aiDeclarePending_ = false;
        nextDrawAt_ = t + tractor_flow::kAfterAiDeclare;
        return;
    }
    // The dealing stands still until declareOption or skipDeclare clears the prompt.
    if (declarePrompt_) return;
    // Comes before the test for the last card, so the player can still answer a declaration that a
    // computer made on that card.
    if (offerDeclare()) return;
    if (round_.drawnCount >= round_.dealCount) {
        finishDealing();
        return;
    }
    if (!cards::tickDue(t, nextDrawAt_)) return;
    const tractor::DrawResult d = tractor::drawCard(round_);
    if (!d.ok) {
        finishDealing();
        return;
    }
    if (offerDeclare()) return;
    tractor::Declaration choice;
    // The seat that has just drawn is the one asked, and its choice is kept with a short delay so
    // that the declaration can be followed on screen.
    if (d.seat != 0 && tractor::aiChooseDeclaration(round_, d.seat, choice)) {
        aiDeclarePending_ = true;
        aiDeclareSeat_ = d.seat;
        aiDeclareCards_ = choice.cards;
        aiDeclareAt_ = t + tractor_flow::kAiDeclareDelay;
        return;
    }
    // After the last card the dealing is closed in the same update instead of waiting another
    // step.
    if (round_.drawnCount < round_.dealCount)
        nextDrawAt_ = t + tractor_flow::kDrawStep;
    else
        finishDealing();
}

// Opens the prompt when the player's best option is stronger than what was already declined. After
// passing at strength 2, another option of 2 stays silent and one of 3 asks again. With no options
// the best is 0, which does not ask.
bool TractorScreen::offerDeclare() {
    if (round_.phase != tractor::Drawing || driver_.autoRun.on || bestDeclareStrength() <= declinedStrength_)
        return false;
    declarePrompt_ = true;
    return true;
}

int TractorScreen::bestDeclareStrength() const {
    int best = 0;
    for (const tractor::Declaration& d : tractor::declarationOptions(round_, 0)) best = std::max(best, d.strength);
    return best;
}

// Buries the kitty for whoever is the dealer, seat 0 included, and notes the dealer for the next
// deal. It serves the automatic runs and the skip to the player's turn.
void TractorScreen::buryForComputer() {
    dealerKnown_ = true;
    dealerSeat_ = round_.dealer;
    tractor::buryKitty(round_, tractor::aiChooseKitty(round_));
}

// Closes the drawing phase and fixes the dealer. The phase test makes a second call harmless, and
// a refusal by the engine leaves the phase and the prompt as they are.
void TractorScreen::finishDealing() {
    if (round_.phase != tractor::Drawing) return;
    const tractor::FinishDrawingResult r = tractor::finishDrawing(round_);
    if (!r.ok) {
        showToast(lookupText("ui.tractor.status.declare_fail"), tractor_flow::kStatusShort);
        return;
    }
    showToast(declarationMessage(r.declaration), tractor_flow::kStatusDealt);
    playSound(context_, "ddzPlay");
    declarePrompt_ = aiDeclarePending_ = false;
    selected_.clear();
    dealerKnown_ = true;
    dealerSeat_ = round_.dealer;
    // A computer dealer buries at once, and the delay is for the first lead. With the player as
    // dealer the round stays in the burying phase until confirmKitty.
    if (round_.dealer != 0) {
        tractor::buryKitty(round_, tractor::aiChooseKitty(round_));
        driver_.schedule(tractor_flow::kAfterAiBury);
    }
}

void TractorScreen::computerPlay(int seat) {
    if (round_.phase != tractor::Playing) return;
    driver_.play(seat);
}

// The deal ends on screen with its own message.
void TractorScreen::stall() {
    stalled_ = true;
    showToast(lookupText("ui.tractor.status.stalled"), tractor_flow::kStatusDealt);
    playSound(context_, "buzz");
    roundFinished();
}

// Runs after an accepted play on screen. Nothing is scheduled when the turn comes to seat 0,
// because the player's own input moves the game on.
void TractorScreen::afterPlay() {
    if (round_.roundOver) {
        roundFinished();
        return;
    }
    if (round_.turn != 0)
        driver_.schedule(round_.hasLastTrick ? tractor_flow::kAfterTrickClosed : tractor_flow::kAfterPlay);
}

// Shows the result and carries the next dealer and the levels over. It returns if the panel is
// already up, so the result is taken over once per deal.
void TractorScreen::roundFinished() {
    if (resultShown_) return;
    resultShown_ = true;
    dealerKnown_ = true;
    if (round_.hasResult) {
        dealerSeat_ = round_.result.nextDealer;
        // In request mode the level comes from requestLevel_, so the team levels and the end of a
        // match are left out.
        if (!requestMode_) {
            teamLevel_ = round_.result.teamLevelAfter;
            matchOver_ = round_.result.matchOver;
        }
    }
    if (!resultSoundPlayed_) {
        resultSoundPlayed_ = true;
        bool wonRound = false;
        // Without a finished phase and a result, wonRound stays false. Where the match counts,
        // team 0 winning it decides; otherwise the single deal does.
        if (round_.phase == tractor::Over && round_.hasResult)
            wonRound = matchResultCounts() ? round_.result.matchWinnerTeam == 0 : round_.result.playerTeamWon;
        playSound(context_, wonRound ? "win" : "lose");
    }
}

// Starts the next deal; in free play after a finished match, both teams first go back to the
// starting level.
void TractorScreen::nextRound() {
    if (!requestMode_ && matchOver_) {
        teamLevel_ = {tractor::firstLevelIndex(fixedTrumpTwo_), tractor::firstLevelIndex(fixedTrumpTwo_)};
        matchOver_ = false;
    }
    // The option can be switched on in the middle of a match, when a team may still stand at index
    // 0. That becomes 1, while a level of 4 stays 4.
    if (!requestMode_ && fixedTrumpTwo_)
        for (int& l : teamLevel_) l = std::max(l, 1);
    startRound();
}

void TractorScreen::leaveMatch() {
    // Without a result won_ keeps its value, which startRound set to false.
    if (round_.hasResult)
        won_ = matchResultCounts() ? round_.result.matchWinnerTeam == 0 : round_.result.playerTeamWon;
    quitRequested_ = true;
}

// Deals the rest of the cards in one go, without delays or prompts. Computer seats declare as soon
// as they draw, seat 0 does not declare, and burying the kitty is left to the caller.
void TractorScreen::drawAllWithComputerDeclarations() {
    while (round_.phase == tractor::Drawing && round_.drawnCount < round_.dealCount) {
        const tractor::DrawResult d = tractor::drawCard(round_);
        if (!d.ok) break;
        tractor::Declaration choice;
        if (d.seat != 0 && tractor::aiChooseDeclaration(round_, d.seat, choice))
            tractor::declareTrump(round_, d.seat, choice.cards);
    }
    tractor::finishDrawing(round_);
}

// Runs the driver without sounds or messages until more returns false, a seat is stuck or the
// limit is used up. quiet_ and the driver's budget are changed for the run and put back after it,
// so the normal flow finds them as before.
void TractorScreen::playQuietly(int limit, const std::function<bool()>& more, const std::function<void()>& afterEach) {
    quiet_ = true;
    quietStallSeat_ = -1;
    const int budget = driver_.autoRun.budget;
    driver_.autoRun.budget = limit;
    driver_.runAuto(
        [this](bool finished) {
            if (!finished) return "tricks=" + tractor_flow::num(round_.tricksPlayed);
            const tractor::RoundResult& res = round_.result;
            return "dealer=" + tractor_flow::num(res.dealer) + " win=" + (res.playerTeamWon ? "1" : "0") +
                   " attacker=" + tractor_flow::num(res.attackerPoints) + " kitty=" +
                   tractor_flow::num(res.kittyBonus) + " toAttacker=" + (round_.attackersWonLastTrick ? "1" : "0");
        },
        [&] {
            // Asked before the phase is tested, so a skip that ends because its goal is reached is
            // not reported as a stall.
            if (!more()) return false;
            if (round_.phase != tractor::Playing) {
                quietStallSeat_ = round_.turn;
                quietStallReason_ = "phase";
                return false;
            }
            // On failure seatStuck has already stored the seat and the reason, so stopping is
            // enough here.
            if (!driver_.play(round_.turn)) return false;
            if (afterEach) afterEach();
            return true;
        });
    driver_.autoRun.budget = budget;
    quiet_ = false;
    if (quietStallSeat_ >= 0) {
        std::printf("[tractor-auto] stalled seat=%d reason=%s tricks=%d\n", quietStallSeat_, quietStallReason_.c_str(),
                    round_.tricksPlayed);
        std::fflush(stdout);
    }
}

// Brings a fresh deal to the player's first turn. The kitty is buried even when seat 0 is the
// dealer, and the computer seats play until the turn is 0.
void TractorScreen::skipToPlayerTurn() {
    if (round_.phase == tractor::Drawing) drawAllWithComputerDeclarations();
    if (round_.phase == tractor::Burying) buryForComputer();
    playQuietly(tractor_flow::kSkipPlayLimit, [this] { return round_.phase == tractor::Playing && round_.turn != 0; },
                {});
    cursor_ = 0;
}

void TractorScreen::printLayouts() const {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        const TractorLayout L = layout(w, h);
        const SDL_Rect t = L.tableRect();
        const SDL_Rect& s0 = L.seatRects[0];
        const SDL_Rect& s2 = L.seatRects[2];
        std::printf(
            "[tractor-layout] %dx%d land=%d handH=%d btnH=%d ratio=%.3f rows=%d cols=%d table=(%d,%d %dx%d) handY=%d "
            "btnY=%d seat0=(%d,%d %dx%d) seat2=(%d,%d %dx%d)\n",
            w, h, L.landscape ? 1 : 0, L.cardH, L.buttonH,
            L.cardH == 0 ? 0.0 : static_cast<double>(L.buttonH) / L.cardH, L.handRows, L.handPerRow, t.x, t.y, t.w,
            t.h, L.handTop, L.buttonTop, s0.x, s0.y, s0.w, s0.h, s2.x, s2.y, s2.w, s2.h);
    }
    std::fflush(stdout);
}

// Plays a complete deal in one call and asks to leave. The layout pictures are taken at fixed
// points: before the draw, after the kitty, after the sixth accepted play and with the result
// panel open.
void TractorScreen::autoPlayInstant() {
    if (tractor_flow::envSet("OV_TRACTOR_LAYOUT")) printLayouts();
    writeLayoutShots("draw");
    if (round_.phase == tractor::Drawing) drawAllWithComputerDeclarations();
    if (round_.phase == tractor::Burying) buryForComputer();
    writeLayoutShots("play");
    int good = 0;
    // The counter goes up after an accepted play, and the test for exactly 6 takes the picture
    // once.
    playQuietly(tractor_flow::kAutoPlayLimit, [] { return true; }, [&] {
        if (++good == 6) writeLayoutShots("mid");
    });
    // The quiet run skipped afterPlay, so the result has to be opened here before its picture is
    // taken.
    roundFinished();
    writeLayoutShots("result");
    if (round_.hasResult)
        won_ = matchResultCounts() ? round_.result.matchWinnerTeam == 0 : round_.result.playerTeamWon;
    quitRequested_ = true;
}

void TractorScreen::writeLayoutShots(const std::string& stage) {
    const char* dir = std::getenv("OV_TRACTOR_SHOT_DIR");
    if (!dir) return;
    // The error code overload keeps a failed directory from throwing; the trouble then shows when
    // the files are saved.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    renderShot(dir, stage + "_land.png", 1280, 720);
    renderShot(dir, stage + "_port.png", 720, 1280);
}

// Draws the screen into a picture of its own, without the window. The software renderer draws into
// the surface, so the surface must outlive it.
void TractorScreen::renderShot(const std::string& dir, const std::string& file, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        std::fprintf(stderr, "[tractor-shot] %s: no surface: %s\n", file.c_str(), SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (r) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        auto text = std::make_unique<TextCache>(r);
        const std::string font = core::joinPath(core::findDataDir(), "fonts/System.ttf");
        if (text->loadFont(font, 24))
            render(r, *text, w, h);
        else
            std::fprintf(stderr, "[tractor-shot] %s: font not loaded: %s\n", file.c_str(), font.c_str());
        // Finishes the drawing queued in the renderer, so that the surface is complete before it
        // is saved.
        SDL_RenderPresent(r);
        // The text cache was built on this renderer, so it is emptied and destroyed while the
        // renderer still exists.
        text->clear();
        text.reset();
    } else {
        std::fprintf(stderr, "[tractor-shot] %s: no renderer: %s\n", file.c_str(), SDL_GetError());
    }
    const std::string path = dir + "/" + file;
    if (IMG_SavePNG(surface, path.c_str()) != 0)
        std::fprintf(stderr, "[tractor-shot] %s: not saved: %s\n", path.c_str(), IMG_GetError());
    if (r) destroyRenderer(r);
    SDL_FreeSurface(surface);
}

std::string TractorScreen::debugState() const {
    return lookupText(resultShown_ ? cards::keys::kRoundEnded : cards::keys::kPlaying);
}

// ------------------------------------------------------ player actions ----

void TractorScreen::onTap(const input::Event& e) {
    // Taps are tested against rectangles taken from layout_, which must match the canvas as it is
    // now.
    layout_ = layout(context_.width, context_.height);
    const int phase = round_.phase;
    // The first hit wins: action buttons, then declarations while drawing, then the hand. Cards
    // react to taps while burying and on the player's turn, whereas the cursor keys select in
    // other phases too.
    bool hit = tapAction(e.x, e.y);
    if (!hit && phase == tractor::Drawing) hit = tapDeclareOption(e.x, e.y);
    if (!hit && (phase == tractor::Burying || (phase == tractor::Playing && round_.turn == 0))) tapHand(e.x, e.y);
}

bool TractorScreen::tapHand(int x, int y) {
    const Cards hand = sortedPlayerHand();
    const std::vector<SDL_Rect> slots = handCardRects(hand);
    // The cards may overlap, so the topmost one under the point is taken. The slots are built from
    // the same sorted hand, which lets one index serve both.
    const int i = cards::topmostCardAt(static_cast<int>(slots.size()), x, y,
                                       [&slots](int index) { return slots[static_cast<std::size_t>(index)]; });
    if (i < 0) return false;
    toggleSelected(hand[static_cast<std::size_t>(i)]);
    cursor_ = i;
    playSound(context_, "cardClick");
    return true;
}

bool TractorScreen::tapAction(int x, int y) {
    const std::vector<TractorActionButton> buttons = actionButtons();
    const std::vector<SDL_Rect> rects = actionButtonRects(static_cast<int>(buttons.size()));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!rectContains(rects[i], x, y)) continue;
        // A disabled button still takes the tap, so nothing lying beneath it reacts.
        if (!buttons[i].disabled) runAction(buttons[i].id);
        return true;
    }
    return false;
}

// The numbers are the ids carried by the buttons from actionButtons and have to stay in step with
// them; an unknown id does nothing.
void TractorScreen::runAction(int id) {
    switch (id) {
        case 1:
            skipDeclare();
            break;
        case 2:
            confirmKitty();
            break;
        case 3:
            playSelected();
            break;
        case 4:
            hint();
            break;
        case 5:
            // Switching the option gives up the current deal and starts another under the new
            // setting. The message comes last and names the value after the change.
            fixedTrumpTwo_ = !fixedTrumpTwo_;
            nextRound();
            showToast(lookupText("ui.tractor.label.fixed_trump2") +
                          lookupText(fixedTrumpTwo_ ? cards::keys::kOn : cards::keys::kOff),
                      2200);
            break;
        case 6:
            rulesOpen_ = true;
            break;
        case 7:
            quitRequested_ = true;
            break;
        default:
            break;
    }
}

bool TractorScreen::tapDeclareOption(int x, int y) {
    const std::vector<tractor::Declaration> options = playerDeclareOptions();
    const std::vector<SDL_Rect> rects = declareButtonRects(options);
    for (std::size_t i = 0; i < options.size() && i < rects.size(); ++i) {
        if (rectContains(rects[i], x, y)) {
            declareOption(options[i]);
            return true;
        }
    }
    return false;
}

// An accepted declaration closes the prompt and lets the dealing go on after a delay. A refused
// one leaves the prompt open, so the player can choose again or pass.
void TractorScreen::declareOption(const tractor::Declaration& option) {
    if (round_.phase != tractor::Drawing) return;
    const tractor::DeclareResult r = tractor::declareTrump(round_, 0, option.cards);
    if (r.ok) {
        declinedStrength_ = 0;
        declarePrompt_ = false;
        dealerSeat_ = round_.dealer;
        // A negative seat means that the engine has no dealer yet, so it must not be carried into
        // the next deal as known.
        dealerKnown_ = round_.dealer >= 0;
        playSound(context_, "cardClick");
        showToast(declarationMessage(r.declaration), tractor_flow::kStatusDeclared);
        nextDrawAt_ = clock_.after(tractor_flow::kAfterPlayerDeclare);
    } else {
        playSound(context_, "buzz");
        showToast(declareErrorText(r.reason), tractor_flow::kStatusShort);
    }
}

void TractorScreen::skipDeclare() {
    if (round_.phase != tractor::Drawing) return;
    // Read before the pass is passed on to the engine. The larger value is kept, so a weaker
    // option later on does not lower the bar: 3 declined before and 2 now leaves 3.
    declinedStrength_ = std::max(declinedStrength_, bestDeclareStrength());
    tractor::passDeclare(round_, 0);
    declarePrompt_ = false;
    playSound(context_, "ddzPass");
    nextDrawAt_ = clock_.after(tractor_flow::kAfterPass);
}

void TractorScreen::hint() {
    if (round_.phase != tractor::Playing || round_.turn != 0) {
        showToast(lookupText("ui.tractor.error.not_your_turn"), tractor_flow::kStatusShort);
        return;
    }
    // Asks at tier 2 whatever the computer seats' own tier is, so the advice does not get weaker
    // on easy levels.
    const Cards cardsChosen = tractor::aiChoosePlay(round_, 0, 2);
    if (cardsChosen.empty()) {
        playSound(context_, "buzz");
        showToast(lookupText("ui.tractor.error.no_playable"), tractor_flow::kStatusShort);
        return;
    }
    // The hint replaces the player's selection instead of adding to it, and plays nothing; the
    // cursor then goes to the first chosen card in the sorted hand.
    selected_ = std::set<int>(cardsChosen.begin(), cardsChosen.end());
    const Cards hand = sortedPlayerHand();
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (selected_.count(hand[i])) {
            cursor_ = static_cast<int>(i);
            break;
        }
    playSound(context_, "cardClick");
    showToast(lookupText("ui.tractor.toast.hint_selected"), tractor_flow::kStatusShort);
}

// Buries the selected cards when their number is exactly the kitty size. If the engine refuses,
// the selection stays for the player to change. With a kitty of 8 and 5 cards selected, the
// message is filled with 8 and 5.
void TractorScreen::confirmKitty() {
    if (round_.phase != tractor::Burying) return;
    if (static_cast<int>(selected_.size()) == round_.kittySize) {
        if (tractor::buryKitty(round_, Cards(selected_.begin(), selected_.end()))) {
            selected_.clear();
            playSound(context_, "ddzPass");
            if (round_.turn != 0) driver_.schedule(tractor_flow::kAfterAiBury);
        } else {
            playSound(context_, "buzz");
            showToast(lookupText("ui.tractor.status.deduct_fail"), tractor_flow::kStatusShort);
        }
        return;
    }
    std::string text = replaceAll(lookupText("ui.tractor.tip.select_bottom_count_selected"), "{p0}",
                                  tractor_flow::num(round_.kittySize));
    showToast(replaceAll(text, "{p1}", tractor_flow::num(static_cast<int>(selected_.size()))),
              tractor_flow::kStatusShort);
}

void TractorScreen::playSelected() {
    if (round_.phase != tractor::Playing || round_.turn != 0) return;
    // With nothing selected, the card at the cursor is played, so a single needs one key press. If
    // the play is then refused, the card stays selected.
    if (selected_.empty()) {
        const Cards hand = sortedPlayerHand();
        if (cursor_ >= 0 && cursor_ < static_cast<int>(hand.size())) {
            selected_.insert(hand[static_cast<std::size_t>(cursor_)]);
        } else {
            showToast(lookupText(cards::keys::kSelectFirst), tractor_flow::kStatusShort);
            return;
        }
    }
    // Gives the player a specific message before the engine is asked. playCards checks the play
    // again, and its answer decides.
    const SelectionCheck check = checkSelection();
    if (!check.ok) {
        playSound(context_, "buzz");
        showToast(check.text, tractor_flow::kStatusShort);
        return;
    }
    const Cards chosen(selected_.begin(), selected_.end());
    // Has to be worked out before playCards changes the trick: a lead that forms no single pattern
    // counts as a throw.
    const bool throwAttempt = round_.trick.empty() && tractor::analyzePlay(round_, chosen).kind == tractor::None;
    const tractor::PlayResult r = tractor::playCards(round_, 0, chosen);
    if (!r.ok) {
        playSound(context_, "buzz");
        showToast(lookupText("ui.tractor.error.hand_cannot_play"), tractor_flow::kStatusShort);
        return;
    }
    selected_.clear();
    playSound(context_, "ddzPlay");
    // Tested before throwAttempt, which is also true for a throw that failed.
    if (r.throwFailed && r.throwInfoValid && !r.throwInfo.blockers.empty()) {
        showToast(lookupText("seat.0") + lookupText("ui.tractor.status.throw_fail") + lookupText("ui.cards.punct.colon") +
                      seatName(r.throwInfo.blockers.front().seat) + lookupText("ui.tractor.tip.can_beat_min"),
                  3000);
    } else if (throwAttempt) {
        showToast(lookupText("ui.tractor.status.throw_ok"), 2200);
    }
    afterPlay();
}

// ------------------------------------------------------------- factory ----

std::unique_ptr<MiniGameScreen> makeTractorScreen(const MiniGameContext& context) {
    return std::make_unique<TractorScreen>(context, 2);
}

std::unique_ptr<MiniGameScreen> makeShengjiScreen(const MiniGameContext& context) {
    return std::make_unique<TractorScreen>(context, 1);
}

}  // namespace ui
