/*
 * Runs one card table from deal to redeal: it turns taps, keys and frame ticks into calls on the
 * `bluff` rules functions, and draws the resulting `game_`. `init` must fit the window and deal
 * before play begins. After that `onEvent` sends input through whichever key table suits the
 * phase, while `update` lets `driver_` move the computer seats. Both paths change the same
 * `game_`, and both end in `recordOutcome`, which starts the wait for the next deal. Drawing
 * changes none of this state; it asks the same `...Enabled` checks that the actions use, so a
 * button's look and its effect agree.
 */
#include "games/cards/poker/bluff_screen.h"

#include <algorithm>
#include <memory>

#include "app/app_services.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_screen_common.h"
#include "games/cards/table_style.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace bluff {

std::string seatName(int seat) {
    if (seat == 0) return ui::lookupText("seat.0");
    if (seat == 1) return ui::lookupText("ui.bluff.label.next_player");
    return ui::lookupText("ui.bluff.label.prev_player");
}

// Cards sit 54 pixels apart until the row would grow too wide, then they close up. With 21 cards
// 1116 / 20 is 55, so 54 holds; with 22 cards 1116 / 21 gives 53. The test for `n <= 1` also keeps
// the division away from zero.
int handSpacing(int n) { return n <= 1 ? 54 : std::min(54, 1116 / (n - 1)); }

// Centres the row on x 640 for cards 116 wide. One card starts at 1164 / 2 = 582 and ends at 698;
// 21 cards span 20 * 54 = 1080 between left edges, so the first starts at (1164 - 1080) / 2 = 42.
// An empty hand is laid out as one card.
int handLeft(int n) { return (1164 - (std::max(n, 1) - 1) * handSpacing(n)) / 2; }

int opponentBacks(int count) { return std::clamp(count, 0, 8); }

// The full count always comes first and the extra part only follows above eight: 11 cards add "
// (+3)", while 8 add nothing. The 8 here has to match the limit in `opponentBacks`, or the text
// and the drawn backs disagree.
std::string opponentCountText(int count) {
    std::string s = ui::trFormat("ui.bluff.tpl.cards_held", std::to_string(count));
    if (count > 8) s += " (+" + std::to_string(count - 8) + ")";
    return s;
}

}  // namespace bluff

namespace ui {
namespace {

constexpr std::uint32_t kPanelFill = 0xff242b30;
constexpr std::uint32_t kPanelOutline = 0xff3a6a8b;
constexpr std::uint32_t kDisabledFill = 0xff21272c;
constexpr std::uint32_t kChallengeOn = 0xff2a3a8b;
constexpr std::uint32_t kChallengeOff = 0xff262c3a;

constexpr cards::TablePacing kBluffPacing{.computerMs = 420, .messageMs = 1400, .betweenDealsMs = 2200};

// `kCardW` is also assumed by `handLeft`, whose 1164 is 1280 less this width, and `drawHand` sizes
// its focus ring from the same card size. Change them together.
constexpr int kCardW = 116, kCardH = 161, kHandY = 406, kLift = 18;
// The focus order places the buttons right after the ranks with literal offsets 13 to 16, and the
// wrap in `buildKeys` uses 17. A different count here needs all of those changed too.
constexpr int kRankCount = 13;
// `tapTable` tests this button and the restart button with its own literal bounds, so moving
// either rectangle means editing both places.
constexpr SDL_Rect kRulesButton{804, 20, 144, 52};
constexpr SDL_Rect kRestartButton{958, 20, 144, 52};
constexpr SDL_Rect kPlayButton{460, 620, 168, 44};
constexpr SDL_Rect kChallengeButton{652, 620, 168, 44};
constexpr SDL_Rect kAgainButton{380, 376, 240, 56};
constexpr SDL_Rect kEndButton{660, 376, 240, 56};

// Boxes 78 wide at a step of 86 leave gaps of 8, so the inclusive edges in `within` cannot make
// two neighbours claim one tap. Box 0 starts at 85 and box 12 ends at 1117 + 78 = 1195, which
// centres the row on 640.
SDL_Rect rankRect(int i) { return SDL_Rect{85 + 86 * i, 574, 78, 36}; }

// Inclusive of the far edge, as the table's hit areas are.
bool within(const SDL_Rect& r, int x, int y) { return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h; }

std::string fill1(const char* key, const std::string& p0) { return trFormat(key, p0); }

// A sentence about a seat, in the player's own form when it is the player's.
std::string aboutSeat(const char* key, int seat) {
    return trFormat(seatTemplateKey(key, seat == 0), bluff::seatName(seat));
}

void drawBox(SDL_Renderer* r, const SDL_Rect& rect, std::uint32_t fill, std::uint32_t outline) {
    fillSdlRect(r, rect, fill);
    strokeSdlRect(r, rect, outline);
}

void drawRing(SDL_Renderer* r, int x, int y, int w, int h) { fillBorder(r, x, y, w, h, 2, theme::info); }

}  // namespace

// `clock_` is declared before `driver_` and so exists when the driver receives it. `driverRules`
// also runs at this point, before `game_` and `dealt_` are constructed, so it may only capture
// `this` in its callbacks and must not read those members itself.
BluffScreen::BluffScreen(const MiniGameContext& context)
    : CardTableScreen(context),
      rng_(contextSeed(context)),
      clock_(contextTicks(context)),
      driver_("bluff", clock_, driverRules()) {
    buildKeys();
}

// Connects the turn driver to this game. The moves handed over are only markers, `kOwnChoice` or
// `kFallback`; the real decision is made inside `apply`, which changes `game_` directly. `apply`
// returns an empty string when a move was made and a reason when it was not.
TurnDriver<int>::Rules BluffScreen::driverRules() {
    TurnDriver<int>::Rules rules;
    // Gives -1 when no computer seat is to move: before the first deal, after the game ends, and
    // on the player's own turn.
    rules.seatToMove = [this] { return dealt_ && !game_.over && game_.turn != 0 ? game_.turn : -1; };
    rules.computerMove = [](int) { return static_cast<int>(kOwnChoice); };
    rules.fallbackMove = [](int) { return static_cast<int>(kFallback); };
    rules.apply = [this](int seat, const int& move) -> std::string {
        if (move == kOwnChoice) {
            // The result is kept because `update` picks the sound from it. Zero means nothing was
            // decided and is reported as a failure; the fallback below stores 1 for a challenge, 2
            // for a claim and 3 for accepting a win.
            lastAiResult_ = bluff::aiTurn(game_, seat, rng_);
            return lastAiResult_ != 0 ? std::string() : std::string("no decision");
        }
        // The fallback: challenge when allowed, let a pending win stand, else
        // one card declared at the lowest rank that may be named.
        if (bluff::canChallenge(game_, seat) && bluff::challenge(game_, seat, nullptr, nullptr)) {
            lastAiResult_ = 1;
            return "";
        }
        // Tried after the challenge and before a claim, so a waiting win is settled before this
        // seat would try to put down another card.
        if (game_.pendingWinner >= 0 && bluff::acceptPendingWin(game_)) {
            lastAiResult_ = 3;
            return "";
        }
        const std::vector<int> ranks = bluff::claimableRanks(game_);
        const auto& hand = game_.hands[static_cast<size_t>(seat)];
        // Both emptiness checks must come before the `front()` calls, which are undefined on an
        // empty vector.
        if (!ranks.empty() && !hand.empty() && bluff::claim(game_, seat, {hand.front()}, ranks.front())) {
            lastAiResult_ = 2;
            return "";
        }
        return "refused";
    };
    rules.over = [this] { return game_.over; };
    return rules;
}

std::unique_ptr<MiniGameScreen> makeBluffScreen(const MiniGameContext& context) {
    return std::make_unique<BluffScreen>(context);
}

bool BluffScreen::init(std::string* error) {
    // A refused window returns before any deal, so `dealt_` stays false and `keyTable` keeps
    // offering `idleKeys_`.
    if (fitWindow("ui.bluff.error", false, error) == TableFit::Refused) return false;
    deal();
    return true;
}

// Starts a new game from any phase; the restart button, the result panel and the timer in `update`
// all come here. Everything tied to the old hand is cleared, since `selection_` holds card ids
// that need not be in the new one. `won_` is left alone, so restarting in mid-game keeps the last
// recorded result.
void BluffScreen::deal() {
    game_ = bluff::newGame(rng_);
    dealt_ = true;
    outcomeRecorded_ = false;
    selection_.clear();
    selectedRank_ = -1;
    focus_ = 0;
    focusRing_ = false;
    endTime_ = 0;
    messageTime_ = 0;
    message_.clear();
    driver_.schedule(kBluffPacing.computerMs);
    playSound(context_, "ddzDeal");
}

bool BluffScreen::myTurn() const { return dealt_ && !game_.over && game_.turn == 0; }

// Selection is kept by card id, not by position, and in the order picked. A card already chosen is
// looked for first, so it can be taken back even when the limit is reached; only adding one more
// is refused with a message.
void BluffScreen::toggleCard(int card) {
    if (!myTurn() || game_.pendingWinner >= 0) return;
    auto it = std::find(selection_.begin(), selection_.end(), card);
    if (it != selection_.end()) {
        selection_.erase(it);
    } else {
        if (static_cast<int>(selection_.size()) >= bluff::kMaxClaimCards) {
            showMessage(lookupText("ui.bluff.rule.max_four_per_play"));
            return;
        }
        selection_.push_back(card);
    }
    playSound(context_, "click");
}

// A rank counts as enabled only while the player may declare, so a pending win turns the whole row
// off. The list is asked for afresh on each call, which keeps it in step with the standing
// declaration.
bool BluffScreen::rankEnabled(int rank) const {
    if (!myTurn() || game_.pendingWinner >= 0) return false;
    const std::vector<int> ranks = bluff::claimableRanks(game_);
    return std::find(ranks.begin(), ranks.end(), rank) != ranks.end();
}

// `index` is the position in the rank row, with 0 standing for `bluff::kLowestRank`. Choosing the
// selected rank again resets it to -1, meaning none.
void BluffScreen::selectRank(int index) {
    const int rank = index + bluff::kLowestRank;
    if (!rankEnabled(rank)) return;
    selectedRank_ = selectedRank_ == rank ? -1 : rank;
    playSound(context_, "click");
}

// The strict comparison shuts out two cases at once: -1, when no win is waiting, and 0, when the
// waiting win is the player's own.
bool BluffScreen::acceptAllowed() const { return myTurn() && game_.pendingWinner > 0; }

// One button serves two actions. While a win is pending it means accept, and the chosen cards and
// rank are ignored; otherwise it needs the turn, a rank and at least one card.
bool BluffScreen::playEnabled() const {
    if (game_.pendingWinner >= 0) return acceptAllowed();
    return myTurn() && selectedRank_ > 0 && !selection_.empty();
}

bool BluffScreen::challengeEnabled() const { return myTurn() && bluff::canChallenge(game_, 0); }

// Picks the action by `pendingWinner`, the same test that decides the button's label in
// `drawButtons`. Unlike the button state, the play path is entered without a full choice, so that
// a press with cards or rank missing explains itself.
void BluffScreen::playOrAccept() {
    if (!dealt_ || game_.over) return;
    if (game_.pendingWinner >= 0) {
        // Only the seat whose turn it is may let another seat's win stand;
        // the player never accepts its own claim before anyone could doubt it.
        if (!acceptAllowed()) return;
        bluff::acceptPendingWin(game_);
    } else {
        if (!myTurn()) return;
        if (selectedRank_ < 0 || selection_.empty()) {
            showMessage(lookupText("ui.bluff.tip.select_then_declare"));
            return;
        }
        // A refused claim leaves the cards and rank selected, so the player can adjust them
        // instead of starting over.
        if (!bluff::claim(game_, 0, selection_, selectedRank_)) {
            showMessage(lookupText("ui.bluff.error.illegal_hand"));
        } else {
            playSound(context_, "cardClick");
            selection_.clear();
            selectedRank_ = -1;
            // Focus positions are counted from the size of the hand, which a play changes; an old
            // number could then point at a different item.
            focus_ = 0;
            // Restarts the computer's delay from the player's own action, so the next seat does
            // not answer at once.
            driver_.schedule(kBluffPacing.computerMs);
        }
    }
    if (game_.over) recordOutcome();
}

// `challenge` fills in `truthful`, which chooses the message. If it returns false the method stops
// before touching the selection or the schedule. On success cards and rank are dropped, because
// they were chosen against a declaration that has now been resolved.
void BluffScreen::challengeByHuman() {
    if (!challengeEnabled()) return;
    bool truthful = false;
    int count = 0;
    if (!bluff::challenge(game_, 0, &truthful, &count)) return;
    playSound(context_, "cardClick");
    showMessage(lookupText(truthful ? "ui.bluff.log.declaration_true" : "ui.bluff.log.challenge_caught"));
    selection_.clear();
    selectedRank_ = -1;
    driver_.schedule(kBluffPacing.computerMs);
    if (game_.over) recordOutcome();
}

// Runs once per deal: the flag blocks repeats until `deal` clears it. A second pass would stamp
// `endTime_` anew, pushing the next deal back, and play the sound again.
void BluffScreen::recordOutcome() {
    if (outcomeRecorded_) return;
    outcomeRecorded_ = true;
    won_ = game_.winner == 0;
    endTime_ = clock_.now();
    playSound(context_, won_ ? "winSoft" : "click");
}

void BluffScreen::showMessage(const std::string& text) {
    message_ = text;
    messageTime_ = clock_.now();
}

// Advances the clock, then either gives the computer a chance to move or waits for the next deal.
// An open rules page stops both, since the method returns before reaching `driver_` or the redeal
// test.
void BluffScreen::update(std::uint32_t nowTicks) {
    clock_.frame(nowTicks);
    if (rulesOpen_ || !dealt_) return;
    if (!game_.over) {
        if (driver_.turn()) {
            // Scheduled after each computer move, whoever is next. If that is the player,
            // `seatToMove` answers -1 and no computer seat is due.
            driver_.schedule(kBluffPacing.computerMs);
            if (lastAiResult_ == 1 || lastAiResult_ == 2) playSound(context_, "cardClick");
            if (game_.over) recordOutcome();
        }
        return;
    }
    // won_ stays as recorded: the new deal does not undo a finished win.
    if (!quitRequested_ && ticksReached(nowTicks, endTime_ + kBluffPacing.betweenDealsMs)) deal();
}

void BluffScreen::leave() {
    // Leaving reports the last finished game; a game in progress is not won.
    quitRequested_ = true;
}

// Maps a focus position to its action: the cards first, then 13 ranks, play, challenge, rules and
// restart. With 18 cards, 0 to 17 are cards, 18 to 30 ranks, 31 play, 32 challenge, 33 rules and
// 34 restart. `focusActs`, `tapTable` and the drawing methods rely on the same order.
void BluffScreen::activate(int index) {
    const int n = static_cast<int>(game_.hands[0].size());
    if (index < n) {
        toggleCard(game_.hands[0][static_cast<size_t>(index)]);
    } else if (index < n + kRankCount) {
        selectRank(index - n);
    } else if (index == n + 13) {
        playOrAccept();
    } else if (index == n + 14) {
        challengeByHuman();
    } else if (index == n + 15) {
        rulesOpen_ = true;
    } else if (index == n + 16) {
        deal();
    }
}

// Used for both drawing and hit testing, so a raised card is tapped where it is seen, 18 pixels
// higher at y 388. `index` must lie within the current hand; it is not checked here.
SDL_Rect BluffScreen::cardRect(int index) const {
    const auto& hand = game_.hands[0];
    const int n = static_cast<int>(hand.size());
    const int id = hand[static_cast<size_t>(index)];
    const bool lifted = std::find(selection_.begin(), selection_.end(), id) != selection_.end();
    return SDL_Rect{bluff::handLeft(n) + index * bluff::handSpacing(n), lifted ? kHandY - kLift : kHandY, kCardW,
                    kCardH};
}

// Mirrors the conditions of `activate` without changing anything, so that the hint for Confirm
// appears only where it has an effect. A new rule in an action method needs its counterpart here.
bool BluffScreen::focusActs() const {
    if (!dealt_ || game_.over) return false;
    const int n = static_cast<int>(game_.hands[0].size());
    if (focus_ < n) {
        // A card toggles on the player's turn; a fifth one is only refused.
        if (!myTurn() || game_.pendingWinner >= 0) return false;
        const int card = game_.hands[0][static_cast<size_t>(focus_)];
        const bool chosen = std::find(selection_.begin(), selection_.end(), card) != selection_.end();
        return chosen || static_cast<int>(selection_.size()) < bluff::kMaxClaimCards;
    }
    if (focus_ < n + kRankCount) return rankEnabled(focus_ - n + bluff::kLowestRank);
    if (focus_ == n + 13) return playEnabled();
    if (focus_ == n + 14) return challengeEnabled();
    return true;  // the rules and restart buttons
}

// Tests the top buttons first, then cards, ranks and the two action buttons, stopping at the first
// hit. Focus follows a tapped card, rank or action button, so a later key press continues from
// there.
void BluffScreen::tapTable(const input::Event& e) {
    const int n = static_cast<int>(game_.hands[0].size());
    // These bounds name the last pixel inside: a button at y 20 with height 52 covers 20 to 71,
    // and x 804 with width 144 reaches 947.
    if (e.y >= 20 && e.y <= 71) {
        if (e.x >= 804 && e.x <= 947) {
            rulesOpen_ = true;
            return;
        }
        if (e.x >= 958 && e.x <= 1101) {
            deal();
            return;
        }
        // Placed from the right edge of the window, unlike the two fixed buttons: at a width of
        // 1280 it covers x 1112 to 1255.
        if (e.x >= context_.width - 168 && e.x <= context_.width - 25) {
            leave();
            return;
        }
    }
    // Tapping hides the keyboard's focus ring. The top buttons have returned by now, so they leave
    // it as it was.
    focusRing_ = false;
    // Edges included, as within has them.
    const int card = cards::topmostCardAt(n, e.x, e.y, [this](int index) {
        const SDL_Rect r = cardRect(index);
        return SDL_Rect{r.x, r.y, r.w + 1, r.h + 1};
    });
    if (card >= 0) {
        focus_ = card;
        toggleCard(game_.hands[0][static_cast<size_t>(card)]);
        return;
    }
    for (int i = 0; i < kRankCount; ++i) {
        if (within(rankRect(i), e.x, e.y)) {
            focus_ = n + i;
            selectRank(i);
            return;
        }
    }
    if (within(kPlayButton, e.x, e.y)) {
        focus_ = n + 13;
        playOrAccept();
    } else if (within(kChallengeButton, e.x, e.y)) {
        focus_ = n + 14;
        challengeByHuman();
    }
}

// Fills the tables for play, for the finished game and for the rules page. Called once from the
// constructor; the callbacks capture `this` and read the state when a key is pressed, so the
// tables need no rebuilding between deals.
void BluffScreen::buildKeys() {
    const auto chosen = [this] { return !selection_.empty() || selectedRank_ >= 0; };
    const auto clearChoice = [this] {
        // Cards and rank together; a rank alone goes by itself.
        if (!selection_.empty()) selection_.clear();
        selectedRank_ = -1;
    };
    // Start does in one row what Back does in two: it clears a choice if there is one and
    // otherwise leaves. Back is split so that each meaning can show its own label, with opposite
    // conditions that leave exactly one of them active.
    const auto backOut = [this, chosen, clearChoice] {
        if (chosen())
            clearChoice();
        else
            leave();
    };
    const auto useFocused = [this] {
        focusRing_ = true;
        activate(focus_);
    };
    playKeys_.on(input::Tap, "", [this](const input::Event& e) { tapTable(e); })
        .on(KeyInput(input::Move, MoveAxis::Horizontal), "ui.bluff.key.choose",
            [this](const input::Event& e) {
                const int positions = static_cast<int>(game_.hands[0].size()) + 17;
                // The second `%` is needed because C++ keeps the sign of the left operand. With 35
                // positions, moving left from 0 gives -1 % 35 = -1, then 34 after adding 35, the
                // last item. It also brings a focus left too high by a shorter hand back into
                // range.
                focus_ = ((focus_ + e.dx) % positions + positions) % positions;
                focusRing_ = true;
                playSound(context_, "cardClick");
            })
        .on(input::Confirm, "ui.bluff.key.use", useFocused, [this] { return focusActs(); })
        // Named only where the focused item acts; elsewhere Confirm still
        // shows the focus ring and says why a fifth card or a play is refused.
        .orRefuse(useFocused)
        .on(input::Back, "ui.bluff.key.clear", clearChoice, chosen)
        .on(input::Back, "ui.common.action.quit", [this] { leave(); }, [chosen] { return !chosen(); })
        .on(input::Start, "", backOut)
        .on(input::Help, "ui.common.action.rules", [this] { rulesOpen_ = true; })
        .on(input::PageNext, "", [this] { rulesOpen_ = true; });
    overKeys_
        .on(input::Tap, "",
            [this](const input::Event& e) {
                if (within(kAgainButton, e.x, e.y))
                    deal();
                else if (within(kEndButton, e.x, e.y))
                    leave();
            })
        .on(input::Confirm, "ui.common.action.again", [this] { deal(); })
        .on(input::Back, "ui.fishing.status.ended", [this] { leave(); })
        .on(input::Start, "", [this] { leave(); });
    cards::addRulesCloseRows(rulesKeys_, [this] { rulesOpen_ = false; }, {input::Start});
}

// The rules page comes first because it covers the table in any phase. A table is returned in
// every case, which is why `onEvent` uses the pointer without a check.
const KeyTable* BluffScreen::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (!dealt_) return &idleKeys_;
    return game_.over ? &overKeys_ : &playKeys_;
}

void BluffScreen::onEvent(const input::Event& e) { keyTable()->dispatch(e); }

std::string BluffScreen::debugState() const {
    if (!game_.over) return lookupText("ui.doudizhu.status.playing");
    return lookupText(game_.winner == 0 ? "ui.bluff.label.win" : "ui.bluff.label.lose");
}

// The first matching case wins: a recent message, the end of the game, a waiting win, another
// seat's turn, then the player's own choices. A message hides the rest only while it is less than
// 1400 ms old.
std::string BluffScreen::statusText() const {
    if (!message_.empty() && clock_.now() - messageTime_ < kBluffPacing.messageMs) return message_;
    if (game_.over) {
        if (game_.winner == 0) return lookupText("ui.bluff.status.you_finished_exclaim");
        return fill1("ui.bluff.tpl.finished_tail", bluff::seatName(game_.winner));
    }
    if (game_.pendingWinner >= 0) return aboutSeat("ui.bluff.tpl.finished_choice", game_.pendingWinner);
    if (game_.turn != 0) return lookupText("ui.bluff.status.waiting_opponent");
    // A rank of 0 means no declaration stands, so the player leads freely; otherwise the hint
    // names the rank to beat.
    if (game_.claimRank == 0) return lookupText("ui.bluff.tip.lead_instruction");
    return fill1("ui.bluff.tpl.declare_gt_prefix_declare_or_challenge", bluff::rankLabel(game_.claimRank));
}

std::string BluffScreen::subtitle() const {
    std::string s = fill1("ui.bluff.tpl.round_prefix_round_sep", std::to_string(game_.roundNumber));
    if (game_.over) {
        s += game_.winner == 0 ? lookupText("ui.bluff.log.you_finished")
                               : fill1("ui.bluff.tpl.finished_tail", bluff::seatName(game_.winner));
        return s;
    }
    s += game_.turn != 0 ? fill1("ui.bluff.tpl.turn_of", bluff::seatName(game_.turn))
                         : lookupText("ui.bluff.status.your_turn");
    if (game_.pendingWinner >= 0) s += " · " + aboutSeat("ui.bluff.tpl.out_of_cards", game_.pendingWinner);
    return s;
}

// Returns at most the four newest events, oldest first. With 7 events `first` is 3 and entries 3
// to 6 are used; the size is compared before subtracting because `size_t` would wrap below zero.
std::vector<std::string> BluffScreen::logLines() const {
    std::vector<std::string> lines;
    const auto& h = game_.history;
    const size_t first = h.size() > 4 ? h.size() - 4 : 0;
    for (size_t i = first; i < h.size(); ++i) {
        const bluff::Event& ev = h[i];
        // Each line is about the seat that acted or took the pile.
        const int seat = ev.kind == 0 || ev.truthful ? ev.seat : ev.taker;
        // Kind 0 is a play. Any other event is a challenge, and `truthful` tells whether it failed
        // or caught the claimant. Only a play passes its rank to the template; the others pass an
        // empty string.
        const char* key = ev.kind == 0 ? "poker.bluff.log.play"
                          : ev.truthful ? "poker.bluff.log.challengeFail"
                                        : "poker.bluff.log.caught";
        lines.push_back(trFormat(seatTemplateKey(key, seat == 0), lookupText(bluff::seatKey(seat)),
                                 std::to_string(ev.count), ev.kind == 0 ? bluff::rankLabel(ev.rank) : std::string()));
    }
    return lines;
}

void BluffScreen::drawOpponent(SDL_Renderer* r, TextCache& text, int seat, int cx) {
    std::string name = bluff::seatName(seat);
    if (!game_.over && game_.turn == seat) name += " ←";
    if (!game_.over && game_.pendingWinner == seat) name += " ★";
    const TextBox box(text, SDL_Rect{cx - 260, 90, 520, 104});
    drawTextCentered(r, text, name, cx, 96, cards::palette::kGold, 24);
    const int count = static_cast<int>(game_.hands[static_cast<size_t>(seat)].size());
    const int k = bluff::opponentBacks(count);
    // Each back is 24 wide with a gap of 3, so k backs take k * 27 - 3 pixels. Eight take 213, and
    // the row starts 106 left of `cx`.
    const int x0 = cx - (k * 27 - 3) / 2;
    for (int i = 0; i < k; ++i) cards::drawCardBack(r, text, x0 + 27 * i, 128, 24, 34);
    drawTextCentered(r, text, bluff::opponentCountText(count), cx, 168, theme::textDim, 20);
}

// Draws from left to right so that each card overlaps the one before it, leaving a strip of the
// earlier card in view. The ring is 2 pixels larger on every side, which is where 120 by 165 comes
// from.
void BluffScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    const auto& hand = game_.hands[0];
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        const int id = hand[static_cast<size_t>(i)];
        const SDL_Rect rc = cardRect(i);
        const bool selected = std::find(selection_.begin(), selection_.end(), id) != selection_.end();
        cards::drawCardBase(r, rc.x, rc.y, rc.w, rc.h);
        const std::uint32_t ink = cards::cardInk(id);
        cards::drawFittedGlyph(r, text, bluff::cardGlyph(id), ink, rc.x, rc.y, rc.w, rc.h, selected, cards::palette::kGold);
        if (selected) strokeRect(r, rc.x + 2, rc.y + 2, rc.w - 4, rc.h - 4, cards::kCardSelected);
        if (focusRing_ && focus_ == i) drawRing(r, rc.x - 2, rc.y - 2, 120, 165);
    }
}

// Colours come from the same checks that guard the actions. A disabled rank is dimmed even if it
// is still selected, though its gold outline stays.
void BluffScreen::drawButtons(SDL_Renderer* r, TextCache& text) {
    const int n = static_cast<int>(game_.hands[0].size());
    for (int i = 0; i < kRankCount; ++i) {
        const int rank = i + bluff::kLowestRank;
        const SDL_Rect rc = rankRect(i);
        const bool enabled = rankEnabled(rank);
        const bool selected = selectedRank_ == rank;
        const std::uint32_t fill = !enabled ? kDisabledFill : selected ? theme::highlightDeep : cards::kPlainButtonFill;
        drawBox(r, rc, fill, selected ? cards::palette::kGold : kPanelOutline);
        const TextBox box(text, rc);
        drawTextCentered(r, text, bluff::rankLabel(rank), rc.x + 39, 580, enabled ? theme::white : theme::textDim, 22);
        if (focusRing_ && focus_ == n + i) drawRing(r, rc.x - 2, 572, 82, 40);
    }
    // A pending win relabels the play button as accept for any seat's win, but it lights up only
    // when `playEnabled` allows it, so the player's own waiting win shows it dimmed.
    const bool pending = game_.pendingWinner >= 0;
    const bool play = playEnabled();
    drawBox(r, kPlayButton, pending && play ? cards::kPlainButtonFill : play ? theme::highlightDeep : kDisabledFill, kPanelOutline);
    drawTextInRectFitted(r, text, lookupText(pending ? "ui.bluff.action.accept_win" : "ui.common.action.play"),
                         SDL_Rect{kPlayButton.x + 6, kPlayButton.y, kPlayButton.w - 12, kPlayButton.h},
                         play ? theme::white : theme::textDim, 24, 14);
    const bool call = challengeEnabled();
    drawBox(r, kChallengeButton, call ? kChallengeOn : kChallengeOff, kPanelOutline);
    drawTextInRectFitted(r, text, lookupText("ui.bluff.action.challenge"),
                         SDL_Rect{kChallengeButton.x + 6, kChallengeButton.y, kChallengeButton.w - 12, kChallengeButton.h},
                         call ? theme::white : theme::textDim, 24, 14);
    if (focusRing_ && focus_ == n + 13) drawRing(r, 458, 618, 172, 48);
    if (focusRing_ && focus_ == n + 14) drawRing(r, 650, 618, 172, 48);
}

void BluffScreen::drawResult(SDL_Renderer* r, TextCache& text, int w) {
    // Blending is on only for the veil, whose high byte is 0xc3 where the solid fills have 0xff,
    // so the table shows through. It is switched off again before the panel is drawn.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, w, context_.height, 0xc3000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // The panel is centred from `w`, while its two buttons have fixed places that fit a width of
    // 1280: the panel then spans x 360 to 920 and the buttons 380 to 900.
    const SDL_Rect panel{(w - 560) / 2, 200, 560, 260};
    drawBox(r, panel, 0xff1c2226, 0xff13458b);
    const TextBox box(text, panel);
    const std::string title = game_.winner == 0 ? lookupText("ui.bluff.result.you_win_exclaim")
                                                : fill1("ui.bluff.tpl.winner", bluff::seatName(game_.winner));
    drawTextCentered(r, text, title, w / 2, 240, cards::palette::kGold, 32);
    drawTextCentered(r, text, fill1("ui.bluff.tpl.round_prefix_round_unit", std::to_string(game_.roundNumber)), w / 2,
                     300, theme::text, 20);
    drawTextCentered(r, text, lookupText("ui.bluff.toast.redeal_soon"), w / 2, 340, theme::textDim, 16);
    drawButton(r, text, buttonOn(kAgainButton, lookupText("ui.common.action.again")), 24);
    drawButton(r, text, buttonOn(kEndButton, lookupText("ui.fishing.status.ended")), 24);
    cards::drawKeyHint(r, text, overKeys_, SDL_Rect{panel.x, 436, panel.w, 22}, theme::textDim, 16);
}

// Paints from back to front: table, opponents, pile, claim and log, then the hand and buttons, and
// last the rules page or the result panel, so that these cover the rest.
void BluffScreen::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    fillRect(r, 0, 0, width, height, cards::palette::kTableFill);
    drawTitleBar(r, text, width, cards::gameTitle(context_, "bluff"), subtitle());
    const int n = static_cast<int>(game_.hands[0].size());
    Button rules = buttonOn(kRulesButton, lookupText("ui.common.action.rules"));
    rules.hovered = focusRing_ && focus_ == n + 15;
    drawButton(r, text, rules, 20);
    Button restart = buttonOn(kRestartButton, lookupText("ui.bluff.action.restart"));
    restart.hovered = focusRing_ && focus_ == n + 16;
    drawButton(r, text, restart, 20);

    drawOpponent(r, text, 2, 280);
    drawOpponent(r, text, 1, 1000);

    drawBox(r, SDL_Rect{560, 190, 160, 214}, kPanelFill, kPanelOutline);
    drawTextCentered(r, text, lookupText("ui.bluff.label.table"), 640, 198, kPanelOutline, 17);
    const int pile = static_cast<int>(game_.pile.size());
    // At most nine backs are drawn, each shifted 7 right and 4 down. The ninth ends at x 678 and y
    // 322, inside the box and above the count line at y 362, which gives the true number.
    for (int i = 0; i < std::min(pile, 9); ++i) cards::drawCardBack(r, text, 578 + 7 * i, 230 + 4 * i, 44, 60);
    drawTextInRectFitted(r, text,
                         pile > 0 ? fill1("ui.bluff.tpl.total_prefix_card_unit", std::to_string(pile))
                                  : lookupText("ui.bluff.status.no_play_yet"),
                         // Clear of a raised card's top edge (y 388).
                         SDL_Rect{564, 362, 152, 28}, theme::textDim, 18, 12);

    drawBox(r, SDL_Rect{740, 292, 420, 96}, cards::kPlainButtonFill, kPanelOutline);
    {
        const TextBox claimBox(text, SDL_Rect{740, 292, 420, 96});
        // Three cases share this box: a standing declaration with its seat, an empty pile that
        // invites a new lead, and a dash when cards lie there but no declaration stands.
        if (game_.claimRank > 0 && game_.lastClaimer >= 0) {
            drawTextCentered(r, text,
                             trFormat("ui.bluff.tpl.card_unit_space", std::to_string(game_.lastClaimCards.size()),
                                   bluff::rankLabel(game_.claimRank)),
                             950, 310, cards::palette::kGold, 34);
            drawTextCentered(r, text, aboutSeat("ui.bluff.tpl.declaration_of", game_.lastClaimer), 950, 354, theme::textDim, 18);
        } else if (pile == 0) {
            drawTextCentered(r, text, lookupText("ui.bluff.status.waiting_lead"), 950, 310, cards::palette::kGold, 34);
            drawTextCentered(r, text, lookupText("ui.bluff.tip.new_round_any"), 950, 354, theme::textDim, 18);
        } else {
            drawTextCentered(r, text, "—", 950, 310, cards::palette::kGold, 34);
        }
    }

    const std::vector<std::string> lines = logLines();
    const TextBox logBox(text, SDL_Rect{140, 206, 416, 116});
    // A long line (English names a seat and a count) shrinks to the log box
    // rather than running under the pile's box beside it.
    for (size_t k = 0; k < lines.size(); ++k)
        drawTextInRectFitted(r, text, lines[k], SDL_Rect{150, 214 + 26 * static_cast<int>(k), 400, 26}, theme::textDim, 17,
                             11, false);

    drawHand(r, text);
    drawButtons(r, text);
    // The status line, and under it the keys.
    drawTextInRectFitted(r, text, statusText(), SDL_Rect{40, 668, width - 80, 24}, theme::textDim, 18, 12);
    // The rules page lists its own keys.
    if (!game_.over && !rulesOpen_)
        cards::drawKeyHint(r, text, playKeys_, SDL_Rect{40, 694, width - 80, 22}, theme::textDim, 16);

    if (rulesOpen_) {
        RulesSection section;
        for (const char* key : {"ui.bluff.rule.setup", "ui.bluff.rule.play_flow", "ui.bluff.rule.declare_increasing",
                                "ui.bluff.rule.jokers", "ui.bluff.rule.turn_choice", "ui.bluff.rule.challenge_rule",
                                "ui.bluff.rule.win_condition"})
            section.lines.push_back(lookupText(key));
        drawRulesOverlay(r, text, width, height, cards::gameTitle(context_, "bluff"), {section}, rulesKeys_.hint());
    }
    if (game_.over && !rulesOpen_) drawResult(r, text, width);
}

}  // namespace ui
