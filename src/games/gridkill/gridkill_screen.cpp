/*
 * Connects the player, who is seat 0, with the gridkill engine: taps and keys become engine calls,
 * and the engine's own steps are paced by a driver. An accepted action goes through acted() to
 * resumeBattle(), which sets stepping_; update() then lets aiStep() advance the battle, one step
 * per due time, until the engine wants an answer from the player or the battle is over. Everything
 * works on the single game_ object, and the selection fields keep what was tapped until an action
 * uses it. The later functions turn the same state into rectangles and texts.
 */
#include "games/gridkill/gridkill_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/app_services.h"
#include "games/engine.h"
#include "games/gridkill/gridkill_hooks.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

constexpr std::uint32_t kStepMs = 90;
constexpr std::uint32_t kToastMs = 1600;

constexpr SDL_Rect kRulesButton{22, 18, 118, 52};
constexpr SDL_Rect kNewBattleButton{148, 18, 118, 52};
constexpr SDL_Rect kAgainButton{470, 468, 160, 50};
constexpr SDL_Rect kResultExitButton{650, 468, 160, 50};
// Buttons A, B and C reach onActionButton as 0, 1 and 2; their meaning depends on the open prompt.
// They start at y 586, just under the hand cards, which end at 582.
constexpr SDL_Rect kButtonA{20, 586, 180, 50};
constexpr SDL_Rect kButtonB{210, 586, 150, 50};
constexpr SDL_Rect kButtonC{370, 586, 190, 50};

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

std::string num(int n) { return std::to_string(n); }

}  // namespace

GridKillGame::GridKillGame(const MiniGameContext& context)
    : context_(context),
      clock_(contextTicks(context)),
      driver_("gridkill", clock_, driverRules()),
      seeds_(games::roundSeed),
      game_(1) {
    driver_.playerSeat = -1;  // the screen pauses the steps itself while the player answers
    buildKeys();
}

void GridKillGame::buildKeys() {
    const auto tap = [this](const input::Event& e) { onTap(e.x, e.y); };
    const auto rules = [this] { rulesOpen_ = true; };
    const auto playPrompt = [this] { return humanMustAnswer() && game_.pending.kind == "play"; };
    // Back undoes one layer per press: spear mode first, then the selected card, and with neither
    // left it gives the battle up as not won.
    const auto back = [this] {
        if (zhangbaMode_) {
            leaveZhangba();
        } else if (selectedCard_ >= 0) {
            selectedCard_ = -1;
        } else if (!game_.over) {
            finished_ = true;
            victory_ = false;
        }
    };
    // Space and Enter are the OK of the prompt: they end the play phase,
    // answer with the spear's two cards, or discard the chosen cards.
    playKeys_.on(input::Tap, "", tap);
    // One key has three meanings, told apart by the conditions. In a play prompt with spear mode
    // on, none of them holds, so the play phase cannot be ended by key while two cards are being
    // chosen.
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        playKeys_
            .on(kind, "ui.gridkill.key.endPlay", [this] { finishPlay(); },
                [this, playPrompt] { return !zhangbaMode_ && playPrompt(); })
            .on(kind, "ui.gridkill.key.zhangbaAnswer", [this] { answerWithZhangba(); },
                [this] {
                    return zhangbaMode_ && humanMustAnswer() && game_.pending.kind != "play" &&
                           zhangbaSelection_.size() == 2;
                })
            .on(kind, "ui.gridkill.key.discard", [this] { confirmDiscard(); },
                [this] { return humanMustAnswer() && game_.pending.kind == "discard"; });
    }
    // The three rows share one handler and differ in the action they name; their order follows the
    // handler's branches, with the unconditional one last.
    playKeys_.on(input::Back, "ui.gridkill.key.leaveZhangba", back, [this] { return zhangbaMode_; })
        .on(input::Back, "ui.gridkill.key.deselect", back, [this] { return selectedCard_ >= 0; })
        .on(input::Back, "ui.gridkill.key.giveUp", back)
        .on(input::Help, "ui.gridkill.key.rules", rules);
    resultKeys_.on(input::Tap, "", tap)
        .on(input::Confirm, "ui.gridkill.key.leave", [this] { finishWithResult(); })
        .on(input::Enter, "ui.gridkill.key.leave", [this] { finishWithResult(); })
        .on(input::Help, "ui.gridkill.key.rules", rules);
    const auto close = [this] { rulesOpen_ = false; };
    for (const std::int32_t kind : {input::Tap, input::Confirm, input::Enter, input::Back})
        rulesKeys_.on(kind, "ui.gridkill.key.close", close);
    rulesKeys_.on(input::Start, "", close);
}

// Builds the line of key hints from the table now in force, keeping only items with a Confirm,
// Enter or Back input that have a key name on the last used device. The separator is added once
// something has been written, so skipped items leave no gap.
std::string GridKillGame::sideKeysLine() const {
    std::string items;
    for (const KeyTable::HintItem& item : keyTable()->hintItems()) {
        bool answer = false;
        for (const KeyInput& in : item.inputs)
            answer = answer || in.kind == input::Confirm || in.kind == input::Enter || in.kind == input::Back;
        const std::string names = KeyTable::keyNames(item, lastInputDevice());
        if (!answer || names.empty()) continue;
        if (!items.empty()) items += lookupText("ui.key.separator");
        items += trFormat("ui.key.tpl.item", names, translate(item.action));
    }
    return trFormat("ui.gridkill.side.keys", items);
}

const KeyTable* GridKillGame::keyTable() const {
    // The rules go first: they can be opened over a running or a finished battle, and their keys
    // must then close them without reaching the table below.
    if (rulesOpen_) return &rulesKeys_;
    return game_.over ? &resultKeys_ : &playKeys_;
}

GridKillGame::~GridKillGame() = default;

// One battle step is the computer's "move": whoever acts, advance decides.
// It never refuses; what it answered (0 a step made, 1 the player must
// answer, 2 over) is kept for aiStep.
TurnDriver<int>::Rules GridKillGame::driverRules() {
    // The lambdas capture this and read game_ when called, so the screen object has to stay at its
    // address for as long as the driver holds them.
    TurnDriver<int>::Rules rules;
    rules.seatToMove = [this] {
        if (!stepping_) return -1;
        // A pending prompt may belong to a seat other than the one whose turn it is, so its actor
        // is asked first. A negative seat is raised to 0, since -1 is the answer for a battle that
        // is not stepping.
        return std::max(0, game_.hasPending ? game_.pending.actor : game_.turn);
    };
    rules.computerMove = [](int) { return 0; };
    rules.apply = [this](int, const int&) {
        lastStep_ = gridkill::advance(game_);
        return std::string();
    };
    rules.over = [this] { return game_.over; };
    return rules;
}

bool GridKillGame::init(std::string* error) {
    if (!canvasReady(context_, "gridKill", 1248, 700, error)) return false;
    finished_ = false;
    victory_ = false;
    // The deal must exist before the hooks move its cards; newGame would replace whatever they had
    // arranged. A later restart() from a button does not run them again.
    restart();
    runHooks();
    return true;
}

void GridKillGame::runHooks() {
    // The hand is filled before the gifts are made, so cards given to the hand of seat 0 come on
    // top of the n cards. The dump comes last and shows the result of both.
    if (const std::optional<int> n = envInt("OV_GK_DEBUG_HAND")) gridkill::fillHandFromPile(game_, *n);
    if (const char* list = std::getenv("OV_GK_DEBUG_GIVE")) {
        int seat = 0;
        if (const std::optional<int> s = envInt("OV_GK_DEBUG_GIVE_SEAT"); s && gridkill::isSeat(*s)) seat = *s;
        gridkill::giveListFromPile(game_, list, seat);
    }
    if (std::getenv("OV_GK_DEBUG_DUMP")) {
        for (const gridkill::Card& c : game_.players[0].hand)
            std::printf("[gk-hand] id=%d kind=%s suit=%d num=%d\n", c.id, c.kind.c_str(), c.suit, c.num);
        std::fflush(stdout);
    }
}

void GridKillGame::restart() {
    // The match is started from the context's seed for the first battle alone; later battles take
    // the next deal from the same seeds_.
    if (battles_ == 0) seeds_.startMatch(context_.seed);
    const std::uint32_t seed = seeds_.nextDeal();
    ++battles_;
    game_ = gridkill::newGame(seed);
    // Selections hold card ids and options of the old deal, which must not be carried over to the
    // new one.
    selectedCard_ = -1;
    discardSelection_.clear();
    zhangbaMode_ = false;
    zhangbaSelection_.clear();
    closePick();
    toastText_.clear();
    toastTime_ = 0;
    started_ = true;
    resumeBattle();
    // Lets the end of the new battle play its sound again.
    resultAnnounced_ = false;
}

std::string GridKillGame::debugState() const {
    if (!started_) return "gridkill: init";
    std::string out = "gridkill: turn " + num(game_.turnNo);
    if (game_.over) out += " winner=" + game_.winner;
    return out;
}

bool GridKillGame::showRules() {
    rulesOpen_ = true;
    return true;
}

std::uint32_t GridKillGame::nextAiStep() const {
    // 0 is the answer for "no step planned", so a step whose due time is itself 0 is reported as 1
    // to keep the two apart.
    if (!stepping_) return 0;
    return driver_.dueAt() == 0 ? 1 : driver_.dueAt();
}

bool GridKillGame::toastShown() const {
    // A toast set at 5000 is shown up to and including 6600. The test for empty text is needed
    // after restart(), which sets the time to 0: an early clock value would otherwise count as
    // within the span.
    return !toastText_.empty() && clock_.now() - toastTime_ <= kToastMs;
}

void GridKillGame::update(std::uint32_t ticks) {
    // The clock moves on even while the rules are open, so a toast keeps ageing; the battle's
    // steps wait behind the return below.
    clock_.frame(ticks);
    if (rulesOpen_ || finished_) return;
    if (stepping_ && driver_.due()) aiStep();
    if (std::getenv("OV_GK_DEBUG_STATE")) printState(ticks);
}

void GridKillGame::printState(std::uint32_t ticks) const {
    const gridkill::Player& p = game_.players[0];
    std::printf("[gk-state] t=%d turn=%d phase=%s pend=%d kind=%s actor=%d ops=%u hand=%u j=%u over=%d pick=%d\n",
                static_cast<int>(ticks), game_.turn, game_.phase.c_str(), game_.hasPending ? 1 : 0,
                game_.pending.kind.c_str(), game_.pending.actor, static_cast<unsigned>(game_.ops.size()),
                static_cast<unsigned>(p.hand.size()), static_cast<unsigned>(p.judge.size()), game_.over ? 1 : 0,
                pickOpen_ ? 1 : 0);
    std::fflush(stdout);
}

// turn() reaches rules.apply, which stores the engine's answer in lastStep_. On 0 the next step is
// planned 90 ms later; on 1 or 2 stepping stops until an action of the player or a new battle
// calls resumeBattle().
void GridKillGame::aiStep() {
    if (!driver_.turn()) return;
    if (lastStep_ == 0) {
        driver_.schedule(kStepMs);
        return;
    }
    stepping_ = false;
    // Spear mode makes sense only while seat 0 has a prompt to answer, so it is dropped when the
    // battle stops without one.
    if (!game_.hasPending || game_.pending.actor != 0) leaveZhangba();
    if (game_.over && !resultAnnounced_) {
        resultAnnounced_ = true;
        sound(game_.winner == "lord" ? "win" : "lose");
    }
}

void GridKillGame::resumeBattle() {
    // Both parts are needed: stepping_ lets seatToMove name a seat and update() call aiStep(), and
    // the schedule of 0 asks for the first step without the usual 90 ms gap.
    stepping_ = true;
    driver_.schedule(0);
}

// Also plays the "illegal" sound, so it suits refusals and not neutral messages.
void GridKillGame::showToast(const std::string& text) {
    toastText_ = text;
    toastTime_ = clock_.now();
    sound("illegal");
}

void GridKillGame::toastIllegal() { showToast(tr("ui.gridkill.toast.illegal")); }

void GridKillGame::finishWithResult() {
    finished_ = true;
    // The result is read from the battle's winner and not from the way the screen was left: a tap
    // on the exit button comes through here too, even in mid-battle.
    victory_ = game_.winner == "lord";
}

void GridKillGame::leaveZhangba() {
    zhangbaMode_ = false;
    zhangbaSelection_.clear();
}

void GridKillGame::enterZhangba() {
    zhangbaMode_ = true;
    zhangbaSelection_.clear();
    sound("select");
}

void GridKillGame::closePick() {
    pickOpen_ = false;
    pickOptions_.clear();
}

bool GridKillGame::humanMustAnswer() const { return game_.hasPending && game_.pending.actor == 0; }

// ---- input ----

void GridKillGame::onEvent(const input::Event& event) {
    // Once finished_ is set, later input is dropped, so it cannot alter the result.
    if (event.kind == input::Quit || finished_) return;
    keyTable()->dispatch(event);
}

void GridKillGame::onTap(int x, int y) {
    // Exit, rules and new battle are tested before anything else, so they work in every state of
    // the battle, even with the pick list open.
    if (onExitButton(context_.width, x, y)) {
        finishWithResult();
        return;
    }
    if (rectContains(kRulesButton, x, y)) {
        rulesOpen_ = true;
        return;
    }
    if (rectContains(kNewBattleButton, x, y)) {
        restart();
        return;
    }
    if (game_.over) {
        if (rectContains(kAgainButton, x, y))
            restart();
        else if (rectContains(kResultExitButton, x, y))
            finishWithResult();
        return;
    }
    // An open pick list takes the tap whole: an option is chosen, and a tap elsewhere just closes
    // the list. Without the return it would also hit the seat or card at that point. selectedCard_
    // is kept, so the target can be tapped again.
    if (pickOpen_) {
        const std::vector<SDL_Rect> rects = pickOptionRects(static_cast<int>(pickOptions_.size()));
        for (std::size_t j = 0; j < rects.size(); ++j) {
            if (rectContains(rects[j], x, y)) {
                choosePickOption(static_cast<int>(j));
                return;
            }
        }
        closePick();
        return;
    }
    // Badges must come before seats because each lies inside its seat's rectangle: for seat 1 the
    // badge spans x 222 to 310 and the seat 20 to 320. Tested later, the tap would choose the
    // seat.
    for (int s = 1; s < gridkill::kSeats; ++s) {
        if (rectContains(badgeRect(s), x, y)) {
            gridkill::cycleMark(game_, s);
            sound("select");
            return;
        }
    }
    for (int s = 0; s < gridkill::kSeats; ++s) {
        if (rectContains(seatRect(s), x, y)) {
            clickSeat(s);
            return;
        }
    }
    const std::vector<SDL_Rect> cards = handCardRects(static_cast<int>(game_.players[0].hand.size()));
    // From 12 cards on the rectangles overlap, being 46 wide and at most 34 apart, so a point can
    // lie in two of them. Going backwards gives it to the card further right.
    for (std::size_t i = cards.size(); i-- > 0;) {
        if (rectContains(cards[i], x, y)) {
            clickHandCard(static_cast<int>(i));
            return;
        }
    }
    // Marks can be cycled at any time during the battle, but the buttons need a prompt for seat 0,
    // since onActionButton reads game_.pending.
    if (!humanMustAnswer()) return;
    if (rectContains(kButtonA, x, y))
        onActionButton(0);
    else if (rectContains(kButtonB, x, y))
        onActionButton(1);
    else if (rectContains(kButtonC, x, y))
        onActionButton(2);
}

void GridKillGame::onActionButton(int button) {
    const gridkill::Prompt& q = game_.pending;
    if (q.kind == "play") {
        if (button == 0)
            finishPlay();
        else if (zhangbaMode_ && button == 1)
            leaveZhangba();
        else if (!zhangbaMode_ && button == 2 && gridkill::canUseZhangba(game_, 0)) {
            // A card left selected would make seatIsTarget() report that card's targets, while
            // clickSeat() in spear mode goes by the targets of virtualSha().
            selectedCard_ = -1;
            enterZhangba();
        }
        return;
    }
    if (q.kind == "discard") {
        if (button == 2) confirmDiscard();
        return;
    }
    // In spear mode the answer to a prompt needs exactly two chosen cards; with fewer, button 2
    // does nothing and button 1 goes back to the ordinary answers.
    if (zhangbaMode_) {
        if (button == 1)
            leaveZhangba();
        else if (button == 2 && zhangbaSelection_.size() == 2)
            answerWithZhangba();
        return;
    }
    if (button == 1) {
        // -1 is the answer without a card.
        answerWithCard(-1);
    } else if (button == 2) {
        if (q.kind == "shan" && q.canBagua)
            tryBagua();
        else if (q.kind == "sha" && q.canZhangba && gridkill::hasZhangba(game_, 0))
            enterZhangba();
    }
}

// ---- actions ----

bool GridKillGame::acted(bool ok, const char* soundName) {
    // Common end of the player's actions; the engine call has already run as the argument. A
    // refusal shows the toast and leaves the battle waiting at the same prompt. Success restarts
    // the steps, and callers that clear their selection on true keep it after a refusal.
    if (!ok) {
        toastIllegal();
        return false;
    }
    sound(soundName);
    resumeBattle();
    return true;
}

void GridKillGame::choosePickOption(int index) {
    if (index < 0 || index >= static_cast<int>(pickOptions_.size())) return;
    // Taken out before closePick(), which empties pickOptions_. pickCard_ and pickTarget_ are not
    // touched there and can still be used below.
    const gridkill::Pick pick = pickOptions_[static_cast<std::size_t>(index)].pick();
    closePick();
    selectedCard_ = -1;
    acted(gridkill::playCard(game_, pickCard_, pickTarget_, pick, false));
}

void GridKillGame::answerWithCard(int id) {
    if (acted(gridkill::respondCard(game_, id, false))) selectedCard_ = -1;
}

void GridKillGame::tryBagua() {
    if (acted(gridkill::useBagua(game_, false))) selectedCard_ = -1;
}

void GridKillGame::confirmDiscard() {
    if (!game_.hasPending || game_.pending.kind != "discard") return;
    // clickHandCard() lets any number of cards be marked, so the count is enforced here. With a
    // count of 2, one or three marked cards bring the toast and stay marked for correction.
    if (static_cast<int>(discardSelection_.size()) != game_.pending.count) {
        toastIllegal();
        return;
    }
    if (acted(gridkill::discardCards(game_, discardSelection_, false))) discardSelection_.clear();
}

void GridKillGame::finishPlay() {
    if (acted(gridkill::endPlay(game_, false), "select")) selectedCard_ = -1;
}

void GridKillGame::answerWithZhangba() {
    if (zhangbaSelection_.size() != 2) {
        toastIllegal();
        return;
    }
    if (acted(gridkill::respondZhangba(game_, zhangbaSelection_, false))) {
        leaveZhangba();
        selectedCard_ = -1;
    }
}

// Reads seat 0's cards without looking at whose prompt is pending, so a caller has to check
// humanMustAnswer() itself. A discard prompt accepts the whole hand, and prompts other than play
// and discard accept cards of the kind that wantedKind() names.
std::vector<int> GridKillGame::playableIds() const {
    std::vector<int> ids;
    if (!game_.hasPending) return ids;
    const std::string& kind = game_.pending.kind;
    if (kind == "play") return gridkill::playableCards(game_, 0);
    if (kind == "discard") {
        for (const gridkill::Card& c : game_.players[0].hand) ids.push_back(c.id);
        return ids;
    }
    for (const gridkill::Card& c : gridkill::cardsOfKind(game_, 0, gridkill::wantedKind(kind))) ids.push_back(c.id);
    return ids;
}

void GridKillGame::playAtOnce(int id, int target) {
    if (acted(gridkill::playCard(game_, id, target, std::nullopt, false))) selectedCard_ = -1;
}

void GridKillGame::clickHandCard(int index) {
    const std::vector<gridkill::Card>& hand = game_.players[0].hand;
    if (!humanMustAnswer() || game_.over || index < 0 || index >= static_cast<int>(hand.size())) return;
    // A copy, because playing the card can change the hand vector that a reference would point
    // into.
    const gridkill::Card c = hand[static_cast<std::size_t>(index)];
    // A tap toggles the card. A third card is refused until one of the two is tapped off, so the
    // selection never exceeds the pair that the spear calls need.
    if (zhangbaMode_) {
        const auto it = std::find(zhangbaSelection_.begin(), zhangbaSelection_.end(), c.id);
        if (it != zhangbaSelection_.end()) {
            zhangbaSelection_.erase(it);
        } else if (zhangbaSelection_.size() < 2) {
            zhangbaSelection_.push_back(c.id);
        } else {
            toastIllegal();
            return;
        }
        sound("select");
        return;
    }
    const std::string& kind = game_.pending.kind;
    if (kind == "play") {
        if (!contains(gridkill::playableCards(game_, 0), c.id)) {
            const gridkill::Player& me = game_.players[0];
            // Gives the more exact reason for a "sha" that is not playable: one was already used
            // and no weapon with the effect "unlimitedSha" is in the slot. Other cases get the
            // general toast.
            if (c.kind == "sha" && me.shaUsed >= 1 && !(me.weapon.id >= 0 && me.weapon.effect == "unlimitedSha"))
                showToast(tr("ui.gridkill.toast.shaUsed"));
            else
                toastIllegal();
            return;
        }
        const std::vector<int> targets = gridkill::validTargets(game_, 0, c);
        if (targets.empty()) {
            // A "sha" cannot go without a target, so an empty list is a refusal. Other cards with
            // no targets need no seat and are played straight away with -1.
            if (c.kind == "sha")
                showToast(tr("ui.gridkill.toast.noTarget"));
            else
                playAtOnce(c.id, -1);
            return;
        }
        // When the player is the sole target there is nothing to choose, so the card does not wait
        // for a tap on a seat.
        if (targets.size() == 1 && targets.front() == 0) {
            playAtOnce(c.id, -1);
            return;
        }
        // Tapping the selected card again lets it go; tapping another one moves the selection. The
        // play itself follows in clickSeat().
        selectedCard_ = selectedCard_ == c.id ? -1 : c.id;
        sound("select");
        return;
    }
    if (kind == "discard") {
        const auto it = std::find(discardSelection_.begin(), discardSelection_.end(), c.id);
        if (it != discardSelection_.end())
            discardSelection_.erase(it);
        else
            discardSelection_.push_back(c.id);
        sound("select");
        return;
    }
    if (contains(playableIds(), c.id))
        answerWithCard(c.id);
    else
        toastIllegal();
}

// Finds the target entry that belongs to a tapped seat. An entry is either the seat itself or,
// from kSeats up, a number whose quotient by kSeats is the seat: with five seats, 13 belongs to
// seat 2. The first match is returned whole, so the remainder, 3, reaches the engine too. entry
// stays unchanged when nothing matches.
bool GridKillGame::entryFor(const std::vector<int>& targets, int seat, int& entry) {
    for (int e : targets) {
        if (e == seat || (e >= gridkill::kSeats && e / gridkill::kSeats == seat)) {
            entry = e;
            return true;
        }
    }
    return false;
}

void GridKillGame::clickSeat(int seat) {
    if (!humanMustAnswer() || game_.pending.kind != "play") return;
    if (zhangbaMode_) {
        int entry = -1;
        // The pair is not a card in the hand, so its reach is asked for with virtualSha(). Both
        // the two cards and a valid seat are required before the engine is called.
        if (zhangbaSelection_.size() != 2 ||
            !entryFor(gridkill::validTargets(game_, 0, gridkill::virtualSha()), seat, entry)) {
            toastIllegal();
            return;
        }
        if (acted(gridkill::playTwoAsSha(game_, zhangbaSelection_, entry, false))) leaveZhangba();
        return;
    }
    const gridkill::Card* card = nullptr;
    for (const gridkill::Card& c : game_.players[0].hand)
        if (selectedCard_ >= 0 && c.id == selectedCard_) card = &c;
    // With nothing selected, or an id that is no longer in the hand, a tap on a seat is ignored
    // without a toast.
    if (!card) return;
    const gridkill::Card c = *card;
    int entry = -1;
    if (!entryFor(gridkill::validTargets(game_, 0, c), seat, entry)) {
        if (c.kind == "sha")
            showToast(tr("ui.gridkill.toast.outOfRange"));
        else
            toastIllegal();
        return;
    }
    if (c.kind == "guohe" || c.kind == "shunshou") {
        std::vector<gridkill::PickOption> options = gridkill::pickList(game_, seat);
        // The list opens only if there is a real choice. With no option or a single one, the card
        // is played directly without a pick.
        if (options.size() >= 2) {
            pickOpen_ = true;
            pickCard_ = c.id;
            pickTarget_ = seat;
            pickOptions_ = std::move(options);
            sound("select");
            return;
        }
    }
    playAtOnce(c.id, entry);
}

bool GridKillGame::seatIsTarget(int seat) const {
    if (!humanMustAnswer() || game_.pending.kind != "play") return false;
    int entry = -1;
    // Uses the same target lists as clickSeat(), so the seats reported here agree with those a tap
    // accepts. The two must be changed together.
    if (selectedCard_ != -1) {
        for (const gridkill::Card& c : game_.players[0].hand)
            if (c.id == selectedCard_ && entryFor(gridkill::validTargets(game_, 0, c), seat, entry)) return true;
    }
    return zhangbaMode_ && zhangbaSelection_.size() == 2 &&
           entryFor(gridkill::validTargets(game_, 0, gridkill::virtualSha()), seat, entry);
}

// ---- geometry ----

std::vector<SDL_Rect> GridKillGame::handCardRects(int n) {
    std::vector<SDL_Rect> out;
    if (n <= 0) return out;
    if (n < 12) {
        // Up to 8 cards keep the full width of 104; with 11 it is (940 - 66) / 11 = 79, and the
        // last card ends at x 949.
        const int w = std::min(104, (940 - 6 * n) / n);
        for (int i = 0; i < n; ++i) out.push_back(SDL_Rect{20 + i * (w + 6), 436, w, 146});
        return out;
    }
    // n is at least 12 here, so the divisor cannot be 0. For 12 cards 888 / 11 = 80 is cut to 34,
    // and the row, 374 from first to last card, starts at 20 + 257 = 277 to be centred.
    const int step = std::clamp(888 / (n - 1), 20, 34);
    // From 46 cards on the step stays at 20 and the row outgrows 888; max() then keeps it starting
    // at x 20 instead of sliding off to the left.
    const int x0 = 20 + std::max(0, (888 - step * (n - 1)) / 2);
    for (int i = 0; i < n; ++i) out.push_back(SDL_Rect{x0 + i * step, 436, 46, 146});
    return out;
}

std::vector<SDL_Rect> GridKillGame::pickOptionRects(int n) {
    std::vector<SDL_Rect> out;
    // Centres the list while it is short: 3 options give 234, so top is 194 and the first row is
    // at y 246. With 7 the value is 126, and the fixed top of 90 puts the first row at 142.
    int top = (630 - 54 * n) / 2;
    top = top <= 130 ? 90 : top - 40;
    for (int i = 0; i < n; ++i) out.push_back(SDL_Rect{346, top + 52 + 54 * i, 588, 46});
    return out;
}

SDL_Rect GridKillGame::seatRect(int seat) {
    if (seat == 0) return SDL_Rect{966, 436, 294, 146};
    // Seats 1 to 4 start at x 20, 330, 640 and 950 in the top row; seat 0 has its own place to the
    // right of the hand.
    return SDL_Rect{310 * seat - 290, 86, 300, 140};
}

// Meant for seats 1 and up: seat 0 would give a negative x, and onTap() starts its badge loop at
// 1.
SDL_Rect GridKillGame::badgeRect(int seat) { return SDL_Rect{310 * seat - 88, 92, 88, 28}; }

// ---- texts ----

std::string GridKillGame::seatLabel(int seat) const {
    if (seat == 0) return tr("ui.gridkill.you");
    return trFormat("ui.gridkill.seat", num(seat));
}

std::string GridKillGame::roleText(int seat) const {
    const std::string role = gridkill::shownIdentity(game_, seat);
    // An empty answer means the role is not to be shown yet.
    if (role.empty()) return tr("ui.gridkill.role.unknown");
    return lookupText("ui.gridkill.role." + role);
}

std::string GridKillGame::cardName(const std::string& kind) { return lookupText("ui.gridkill.card." + kind); }

std::string GridKillGame::cardNameById(int id) const {
    const gridkill::Card* c = gridkill::findCard(game_, id);
    return c ? cardName(c->kind) : std::string("?");
}

std::string GridKillGame::faceText(int suit, int n) { return gridkill::suitSymbol(suit) + gridkill::numberText(n); }

std::string GridKillGame::subtitle() const {
    return trFormat("ui.gridkill.turnInfo", num(game_.turnNo), seatLabel(game_.turn)) + "   " +
           trFormat("ui.gridkill.piles", num(static_cast<int>(game_.drawPile.size())),
                    num(static_cast<int>(game_.discardPile.size())));
}

std::string GridKillGame::promptText() const {
    if (game_.over) return tr("ui.gridkill.prompt.over");
    if (!game_.hasPending) return trFormat("ui.gridkill.prompt.wait", seatLabel(game_.turn));
    const gridkill::Prompt& q = game_.pending;
    if (q.actor != 0) return trFormat("ui.gridkill.prompt.wait", seatLabel(q.actor));
    const std::string chosen = num(static_cast<int>(zhangbaSelection_.size()));
    // Spear mode is tested before the kinds of prompt; otherwise the ordinary play or answer text
    // would hide the count of cards chosen so far.
    if (zhangbaMode_ && q.kind == "play") return trFormat("ui.gridkill.prompt.zbSelect", chosen);
    if (zhangbaMode_) return trFormat("ui.gridkill.prompt.zbAnswer", chosen);
    if (q.kind == "play") return tr(selectedCard_ == -1 ? "ui.gridkill.prompt.play" : "ui.gridkill.prompt.target");
    if (q.kind == "shan") return tr("ui.gridkill.prompt.shan");
    if (q.kind == "sha") return tr("ui.gridkill.prompt.sha");
    if (q.kind == "tao") return trFormat("ui.gridkill.prompt.tao", seatLabel(q.dyingSeat));
    if (q.kind == "wuxie") return tr("ui.gridkill.prompt.wuxie");
    if (q.kind == "discard") return trFormat("ui.gridkill.prompt.discard", num(q.count));
    return "";
}

std::string GridKillGame::logLine(const gridkill::LogEvent& e) const {
    // The arguments of each line: seat, number, card name or role of a or b.
    enum Arg { kNone, kSeatA, kSeatB, kNumB, kNameB, kRoleA };
    struct Row {
        const char* key;
        Arg p0;
        Arg p1;
    };
    // The columns follow the order of the placeholders in the text, not of the event's fields:
    // "turn" passes the number b first and then seat a, and "le" names seat b alone.
    static constexpr Row kRows[] = {
        {"start", kNone, kNone},         {"reshuffle", kNone, kNone},     {"turn", kNumB, kSeatA},
        {"draw", kSeatA, kNumB},         {"sha", kSeatA, kSeatB},         {"shaDone", kSeatA, kNone},
        {"shanDone", kSeatA, kNone},     {"noShan", kSeatA, kNone},       {"noSha", kSeatA, kNone},
        {"damage", kSeatA, kNumB},       {"heal", kSeatA, kNumB},         {"dying", kSeatA, kNone},
        {"death", kSeatA, kRoleA},       {"equip", kSeatA, kNameB},       {"trick", kSeatA, kNameB},
        {"judge", kSeatA, kNameB},       {"le", kSeatB, kNone},           {"leHit", kSeatA, kNone},
        {"shandian", kSeatB, kNone},     {"shandianHit", kSeatA, kNone},  {"shandianMove", kSeatA, kNone},
        {"wuxie", kSeatA, kNone},        {"wuxieDone", kNone, kNone},     {"renwang", kSeatA, kNone},
        {"bagua", kSeatA, kNone},        {"zhangba", kSeatA, kSeatB},     {"qilin", kSeatA, kNone},
        {"guohe", kSeatA, kSeatB},       {"shunshou", kSeatA, kSeatB},    {"jiedaoTake", kSeatA, kSeatB},
        {"punish", kNone, kNone},        {"reward", kSeatA, kNumB},       {"discard", kSeatA, kNumB},
        {"skipPlay", kSeatA, kNone},     {"win", kNone, kNone},
    };
    const auto arg = [&](Arg a) -> std::string {
        switch (a) {
            case kSeatA: return seatLabel(e.a);
            case kSeatB: return seatLabel(e.b);
            case kNumB: return num(e.b);
            case kNameB: return cardNameById(e.b);
            case kRoleA: return roleText(e.a);
            case kNone: break;
        }
        return "";
    };
    // An event whose key has no row is shown as the bare key, so a new kind of event needs a row
    // here as well as its text.
    for (const Row& row : kRows)
        if (e.key == row.key) return trFormat("ui.gridkill.log." + e.key, arg(row.p0), arg(row.p1));
    return e.key;
}

std::string GridKillGame::pickOptionLabel(const gridkill::PickOption& o) const {
    if (o.area == "judge")
        return trFormat("ui.gridkill.pick.judge", faceText(o.card.suit, o.card.num), cardName(o.card.kind));
    if (o.area == "equip") {
        const std::string slot = lookupText("ui.gridkill.slot." + o.slot);
        // Horses are named by their slot alone, without the card.
        if (o.slot == "horsePlus" || o.slot == "horseMinus") return slot;
        return trFormat("ui.gridkill.pick.equip", slot, cardName(o.card.kind));
    }
    // An option from the hand tells how many cards there are and not which one would be taken.
    return trFormat("ui.gridkill.pick.hand", num(o.handCount));
}

std::string GridKillGame::equipmentLine(int seat) const {
    const gridkill::Player& p = game_.players[static_cast<std::size_t>(seat)];
    std::string out = tr("ui.gridkill.slot.weapon");
    // Weapon and armour always have a place, with "-" when the slot is empty (id below 0); horses
    // appear only when present.
    out += p.weapon.id >= 0 ? cardName(p.weapon.kind) : "-";
    out += "  ";
    out += tr("ui.gridkill.slot.armor");
    out += p.armor.id >= 0 ? cardName(p.armor.kind) : "-";
    // The horses' marks: full-width signs in Chinese, ASCII in English.
    if (p.horsePlus.id >= 0) out += std::string("  ") + tr("ui.gridkill.slot.plus_mark");
    if (p.horseMinus.id >= 0) out += std::string("  ") + tr("ui.gridkill.slot.minus_mark");
    return out;
}

std::string GridKillGame::judgeLine(int seat) const {
    std::string out;
    for (const gridkill::Card& c : game_.players[static_cast<std::size_t>(seat)].judge)
        out += trFormat("ui.gridkill.slot.judge_card", cardName(c.kind));  // 【name】, [name] in English
    return out;
}

std::string GridKillGame::distanceLine() const {
    std::string out;
    // A fallen player measures from nowhere: the engine's distance is then
    // its 99 for a dead seat.
    if (game_.players[0].dead) return out;
    for (int s = 1; s < gridkill::kSeats; ++s) {
        if (game_.players[static_cast<std::size_t>(s)].dead) continue;
        // Tests the text and not the seat number, because fallen seats are skipped: if seat 1 is
        // dead, seat 2 opens the line without a gap.
        if (!out.empty()) out += "   ";
        out += seatLabel(s) + " " + num(gridkill::distance(game_, 0, s));
    }
    return out;
}

std::string GridKillGame::resultIdentityLine() const {
    std::string out;
    for (int s = 0; s < gridkill::kSeats; ++s) {
        if (s) out += "   ";
        // Uses identityOf() where roleText() uses shownIdentity(), so no role is replaced by the
        // "unknown" text in the result.
        out += seatLabel(s) + " " + lookupText("ui.gridkill.role." + gridkill::identityOf(game_, s));
    }
    return out;
}

}  // namespace ui
