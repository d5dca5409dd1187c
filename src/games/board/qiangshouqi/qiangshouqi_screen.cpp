/*
 * Turns the rules' instant state changes into a paced show and carries the player's input back
 * into the rules. state_ holds the real position and shown_ the tile where each token is drawn;
 * syncTokens() closes the gap by a walk, a jump or an ambulance flight. update() runs once a
 * frame, lets a card, walk or flight finish, and then calls step() when the turn driver is due.
 * step() takes a turn through roll, landing, card move and act phase, with moving_ and chainMove_
 * remembering what the next step owes. The player's keys and taps reach the same rules functions
 * through one key table per layer.
 */
#include "games/board/qiangshouqi/qiangshouqi_screen.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "games/board/board_screen_kit.h"
#include "games/board/qiangshouqi/qiangshouqi_ai.h"
#include "games/engine.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

using namespace qiangshouqi;

constexpr std::uint32_t kWalkStepMs = 90;
constexpr std::uint32_t kCardMs = 1500;
constexpr std::uint32_t kTipMs = 1500;
// The flight's three stages take about 1340 ms together: out past the right edge, a pause out of
// view, then in from the left edge to the jail tile.
constexpr std::uint32_t kFlightOutMs = 640;
constexpr std::uint32_t kFlightGapMs = 140;
constexpr std::uint32_t kFlightInMs = 560;
constexpr int kNoticeableWalk = 6;  // longer moves jump unless a hop or card moved the token

// A negative index turns into a huge one here, so fields that use -1 for "none" have to be checked
// before they index an array.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Slow at both ends and quick in the middle, for x from 0 to 1: 0.25 gives 0.125, 0.5 gives 0.5,
// 0.75 gives 0.875.
float ease(float x) { return x < 0.5f ? 2.0f * x * x : 1.0f - (2.0f - 2.0f * x) * (2.0f - 2.0f * x) / 2.0f; }

// Only the variable's existence counts, so a value of "0" still switches the option on.
bool presence(const char* name) { return std::getenv(name) != nullptr; }

// Indexed by ItemKind, so the order must follow that enum. Rob and grab share the range text,
// while pardon, equalize and spy share the target text.
const char* const kTipKeys[kItemKinds] = {
    "ui.qsq.tip.item_no_up1",   "ui.qsq.tip.item_no_up2",   "ui.qsq.tip.item_no_up3",
    "ui.qsq.tip.item_no_down1", "ui.qsq.tip.item_no_down2", "ui.qsq.tip.item_no_down3",
    "ui.qsq.tip.item_no_target", "ui.qsq.tip.item_no_target", "ui.qsq.tip.item_no_range",
    "ui.qsq.tip.item_no_range", "ui.qsq.tip.item_no_land",  "ui.qsq.tip.item_no_target"};

std::string itemText(int kind) { return lookupText("ui.qsq.item." + itemName(kind)); }

// The language's text for a key made from a name in the game's files; the
// name itself where no language lists the key.
std::string namedText(const std::string& prefix, const std::string& name) {
    const std::string key = prefix + name;
    std::string text = lookupText(key);
    // Getting the key itself back is the sign that there is no text for it.
    return text == key ? name : text;
}

}  // namespace

std::unique_ptr<MiniGameScreen> makeQiangShouQiScreen(const MiniGameContext& context) {
    return std::make_unique<QiangShouQiScreen>(context);
}

QiangShouQiScreen::QiangShouQiScreen(const MiniGameContext& context)
    : context_(context), ticks_(contextTicks(context)), clock_(ticks_), seeds_(&games::roundSeed) {
    layout_ = computeQsqLayout(context_.width, context_.height);
    // The tables' callbacks capture this, so the screen has to stay at one address for as long as
    // they are used.
    buildKeyTables();
}

QiangShouQiScreen::~QiangShouQiScreen() = default;

void QiangShouQiScreen::setClockSource(std::function<std::uint32_t()> source) {
    // Copied before the move on the next line; the other way round ticks_ could end up empty. Both
    // need the same source, as showTip() reads ticks_ directly while scheduling goes through
    // clock_.
    ticks_ = source;
    clock_.setSource(std::move(source));
}

// Stops at the first failure with the reason in error, if the caller passed one. The driver and
// the first game are set up only after the board has loaded, because the game state is built on
// board_.
bool QiangShouQiScreen::init(std::string* error) {
    if (!canvasReady(context_, "qiangshouqi", 0, 0, error)) return false;
    std::string why;
    if (!loadBoard(boardPath(), board_, &why)) {
        if (error) *error = why;
        return false;
    }
    // Automatic play lets step() act for seat 0 too, rush skips walks, flights and card waits, and
    // hold makes the result view ignore its again and exit keys.
    autoPlay_ = presence("OV_QSQ_AUTO");
    rush_ = presence("OV_QSQ_RUSH");
    holdResult_ = presence("OV_QSQ_HOLD");

    TurnDriver<std::string>::Rules rules;
    rules.seatToMove = [this] {
        // Outside the act phase no seat is to move as far as the driver knows: rolls and landings
        // are made by step() and performAction(), not by these hooks.
        return hasState_ && !state_.over && state_.phase == kPhaseAct ? static_cast<int>(state_.current) : -1;
    };
    rules.computerMove = [this](int) { return aiDecide(state_); };
    rules.apply = [this](int seat, const std::string& answer) {
        // An empty string means the answer was accepted, any other text says why it was refused.
        // The seat is compared with state_.current so that an answer for another seat cannot
        // change the state.
        if (state_.over || state_.phase != kPhaseAct || seat != state_.current) return std::string("not its act phase");
        if (answer == "buy") return buy(state_) ? std::string() : std::string("cannot buy");
        if (answer == "build") return build(state_) ? std::string() : std::string("cannot build");
        // Items (a failed use ends the turn) and everything else, "end" included.
        applyAnswer(state_, answer);
        return std::string();
    };
    // "end" is neither "buy" nor "build", so it takes the applyAnswer() path above.
    rules.fallbackMove = [](int) { return std::string("end"); };
    rules.over = [this] { return !hasState_ || state_.over; };
    driver_ = std::make_unique<TurnDriver<std::string>>("qsq", clock_, std::move(rules));
    driver_->playerSeat = 0;

    newGame();
    return true;
}

void QiangShouQiScreen::newGame() {
    // The match seed is taken for the first game only; a rematch on this screen just draws the
    // next deal from seeds_.
    if (!seeded_) seeds_.startMatch(context_.seed);
    seeded_ = true;
    state_ = qiangshouqi::newGame(board_, seeds_.nextDeal());
    hasState_ = true;
    done_ = won_ = resultShown_ = false;
    cardUntil_ = 0;
    resultFocus_ = 0;
    focusedAction_ = 0;
    selectedItem_ = -1;
    pickerItem_ = -1;
    targetCount_ = 0;
    moving_ = chainMove_ = longWalk_ = false;
    // scheduleAt() and the animations work from ticks, so now_ is refreshed before the first step
    // is set 400 ms ahead.
    now_ = clock_.now();
    scheduleAt(now_ + 400);
    walker_ = -1;
    stepsLeft_ = 0;
    transferSeat_ = transferFrom_ = flightStartTile_ = -1;
    flying_ = false;
    flyingSeat_ = -1;
    flightStage_ = 0;
    tip_.clear();
    tipUntil_ = 0;
    roundCounter_ = RoundCounter{};
    autoReported_ = false;
    // Both stay -1 on a board without such a tile; if a type occurs twice, the later tile counts.
    jailTile_ = goJailTile_ = -1;
    for (int k = 0; k < static_cast<int>(board_.tiles.size()); ++k) {
        if (board_.tiles[at(k)].type == kJail) jailTile_ = k;
        if (board_.tiles[at(k)].type == kGoJail) goJailTile_ = k;
    }
    // Drawing every token where it stands keeps the first syncTokens() from starting a walk.
    for (int s = 0; s < kSeats; ++s) shown_[at(s)] = state_.pos[at(s)];
}

void QiangShouQiScreen::setState(const GameState& state) {
    state_ = state;
    // The copied state may point at a board owned elsewhere; from here on it has to use this
    // screen's own.
    state_.board = &board_;
    hasState_ = true;
    // Tokens snap to the new positions, and the resets below drop any walk, flight or card that
    // belonged to the replaced state.
    for (int s = 0; s < kSeats; ++s) shown_[at(s)] = state_.pos[at(s)];
    walker_ = -1;
    stepsLeft_ = 0;
    moving_ = chainMove_ = longWalk_ = false;
    transferSeat_ = transferFrom_ = flightStartTile_ = flyingSeat_ = -1;
    flying_ = false;
    flightStage_ = 0;
    cardUntil_ = 0;
    resultShown_ = state_.over;
    pickerItem_ = -1;
    selectedItem_ = -1;
    roundCounter_ = RoundCounter{};
    // Round counting begins afresh from the seat now to move.
    roundCounter_.lastSeat = state_.current;
}

// ------------------------------------------------------------ texts

std::string QiangShouQiScreen::formatMoney(long long amount) {
    const bool negative = amount < 0;
    // Negating as unsigned also works for the lowest long long, which has no positive counterpart.
    unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(amount) : static_cast<unsigned long long>(amount);
    std::string digits = std::to_string(v);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 has
        // seven, so it breaks before index 1 (six left) and index 4 (three left), giving
        // 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[at(i)];
    }
    return negative ? "-" + out : out;
}

std::string QiangShouQiScreen::seatName(int seat) const {
    static const char* const kKeys[kSeats] = {"ui.qsq.seat.me", "ui.qsq.seat.ai1", "ui.qsq.seat.ai2",
                                              "ui.qsq.seat.ai3"};
    // Any number wraps into 0..3, so -1 reads as seat 3 and 5 as seat 1.
    const int s = ((seat % kSeats) + kSeats) % kSeats;
    const std::string& name = state_.names[at(s)];
    // The name from the game state comes first; a seat without one falls back to its fixed key
    // above.
    return name.empty() ? lookupText(kKeys[s]) : namedText("ui.qsq.name.", name);
}

std::string QiangShouQiScreen::tileName(int tile) const {
    if (tile < 0 || tile >= static_cast<int>(board_.tiles.size())) return std::string();
    const std::string& name = board_.tiles[at(tile)].name;
    return namedText("ui.qsq.tile.", name);
}

// Builds one log line by choosing the text from the event's kind and then deciding what a, b and c
// mean for that kind. A kind without a text gives an empty line. For example, "rent" with a=0,
// b=2, c=1500 and count 3 fills in two seat names and "1,500".
std::string QiangShouQiScreen::logLine(const Event& e) const {
    const std::string key = "ui.qsq.log." + e.kind;
    const std::string tmpl = lookupText(key);
    if (tmpl == key) return "";
    // Position 0, 1 or 2 stands for a, b or c. A field beyond count carries nothing, so the
    // helpers below return empty text instead of treating its default 0 as seat 0 or an amount.
    const auto has = [&e](int position) { return position < e.count; };
    const auto seat = [&](int position, std::int32_t v) { return has(position) ? seatName(v) : std::string(); };
    const auto money = [&](int position, std::int32_t v) { return has(position) ? formatMoney(v) : std::string(); };
    const auto number = [&](int position, std::int32_t v) { return has(position) ? std::to_string(v) : std::string(); };
    const auto tile = [&](int position, std::int32_t v) { return has(position) ? tileName(v) : std::string(); };
    const auto item = [&](int position, std::int32_t v) {
        return has(position) && v >= 0 && v < kItemKinds ? itemText(v) : std::string();
    };
    const auto is = [&e](std::initializer_list<const char*> kinds) {
        for (const char* k : kinds)
            if (e.kind == k) return true;
        return false;
    };
    std::string p0, p1, p2;
    if (is({"start"})) {
        p0 = money(0, e.a);
    } else if (is({"roll"})) {
        p0 = seat(0, e.a), p1 = number(1, e.b);
    } else if (is({"passstart"})) {
        p0 = seat(0, e.a), p1 = money(1, e.b);
    } else if (is({"buy", "build"})) {
        p0 = seat(0, e.a), p1 = tile(1, e.b), p2 = money(2, e.c);
    } else if (is({"hotel"})) {
        p0 = seat(0, e.a), p1 = tile(1, e.b);
    } else if (is({"rent", "spyrent", "itemRob"})) {
        p0 = seat(0, e.a), p1 = seat(1, e.b), p2 = money(2, e.c);
    } else if (is({"tax", "loss", "repair"})) {
        // The amount of these kinds sits in c, so it fills the third placeholder and the second
        // stays empty; the group after this one has its amount in b.
        p0 = seat(0, e.a), p2 = money(2, e.c);
    } else if (is({"gain", "birthday", "itemEqual"})) {
        p0 = seat(0, e.a), p1 = money(1, e.b);
    } else if (is({"jail", "pardon", "skip", "bankrupt", "gameover", "chance", "luck", "itemSpy", "spyend"})) {
        p0 = seat(0, e.a);
    } else if (is({"item"})) {
        p0 = seat(0, e.a), p1 = item(1, e.b);
    } else if (is({"itemUp", "itemDown"})) {
        p0 = seat(0, e.a), p1 = tile(1, e.b), p2 = number(2, e.c);
    } else if (is({"itemGrab"})) {
        p0 = seat(0, e.a), p1 = seat(1, e.b), p2 = item(2, e.c);
    } else if (is({"itemSeize"})) {
        p0 = seat(0, e.a), p1 = seat(1, e.b), p2 = tile(2, e.c);
    } else if (is({"stationHop"})) {
        p0 = seat(0, e.a), p1 = tile(1, e.b), p2 = tile(2, e.c);
    }
    return fillPlaceholders(tmpl, p0, p1, p2, "");
}

std::string QiangShouQiScreen::debugState() const {
    if (!hasState_) return "";
    // won_ is set by finishGame(), so it has to have run before this tells a win from a loss.
    if (state_.over) return won_ ? "win" : "lose";
    return "playing seat " + std::to_string(state_.current);
}

// ------------------------------------------------------------ state helpers

bool QiangShouQiScreen::cardUp() const { return cardUntil_ != 0 && !ticksReached(now_, cardUntil_); }

// True only in seat 0's own turn, with no card or result in the way. It does not look at walks or
// flights; performAction() tests those itself before a roll.
bool QiangShouQiScreen::inputAllowed() const {
    return hasState_ && !state_.over && state_.current == 0 && !resultShown_ && !cardUp();
}

// Looks at seat 0's items only. A kind of -1 answers false, so selectedItem_ can be passed in
// without a check.
bool QiangShouQiScreen::holds(int kind) const {
    return hasState_ && kind >= 0 && kind < kItemKinds && state_.items[0][at(kind)] > 0;
}

// The driver wants a delay, not a tick. The signed difference still works when the tick counter
// wraps, and a tick already past becomes 0: with the clock at 1000, 1120 gives 120 and 940 gives
// 0.
void QiangShouQiScreen::scheduleAt(std::uint32_t tick) {
    const auto delay = static_cast<std::int32_t>(tick - clock_.now());
    driver_->schedule(delay > 0 ? static_cast<std::uint32_t>(delay) : 0u);
}

// Leaves one step interval after the last tile, plus extra. A 4-tile walk begun at time 0 moves at
// 90, 180, 270 and 360, and with extra 40 this returns 490.
std::uint32_t QiangShouQiScreen::walkEnd(std::uint32_t extra) const {
    return nextStepTime_ + static_cast<std::uint32_t>(stepsLeft_) * kWalkStepMs + extra;
}

// Compares each drawn tile with the real position and picks how to close the gap. Returns true
// only when a walk was started, which tells the caller to schedule by walkEnd(); jumps and
// ambulance rides return false.
bool QiangShouQiScreen::syncTokens() {
    bool started = false;
    for (int s = 0; s < kSeats; ++s) {
        const int pos = state_.pos[at(s)];
        // A seat waiting for (or riding) the ambulance keeps its drawn tile
        // until the flight lands it.
        if (shown_[at(s)] == pos || s == transferSeat_ || s == flyingSeat_) continue;
        // A seat newly in jail does not walk there. It is only noted here together with the tile
        // it was drawn on, and update() starts the flight once nobody is walking.
        if (!rush_ && state_.jailTurns[at(s)] > 0 && pos == jailTile_) {
            transferSeat_ = s;
            transferFrom_ = shown_[at(s)];
            flightStartTile_ = -1;
            continue;
        }
        // Counted forwards round the ring: from two tiles before tile 0 to tile 3 is 5. A move
        // back by 3 therefore counts as kTileCount - 3 and jumps, unless longWalk_ is set.
        const int distance = ((pos - shown_[at(s)]) % kTileCount + kTileCount) % kTileCount;
        if (rush_ || (distance > kNoticeableWalk && !longWalk_)) {
            shown_[at(s)] = pos;
            // The jump already reached the goal, so a walk this seat had under way must stop or
            // the token would step past it.
            if (walker_ == s) {
                walker_ = -1;
                stepsLeft_ = 0;
            }
            continue;
        }
        // One walker at a time: another seat still walking lands at once.
        if (walker_ >= 0 && walker_ != s) shown_[at(walker_)] = state_.pos[at(walker_)];
        // A seat already walking passes here again as well: its remaining steps are counted afresh
        // from the drawn tile and its step timer restarts.
        walker_ = s;
        stepsLeft_ = distance;
        nextStepTime_ = now_ + kWalkStepMs;
        started = true;
    }
    return started;
}

// In the player's own turn the timer alone must do nothing, as the buttons decide. Steps are still
// needed there to finish a move that has begun, or when automatic play is on.
bool QiangShouQiScreen::stepWanted() const {
    return state_.current != 0 || autoPlay_ || moving_ || chainMove_ || state_.pendingLanding;
}

void QiangShouQiScreen::showTip(const std::string& text, std::uint32_t ms) {
    tip_ = text;
    const std::uint32_t base = ticks_ ? ticks_() : now_;
    // Counts from the later of the live clock and the frame time, so a tip shown by input between
    // two frames keeps its full time.
    tipUntil_ = (ticksReached(base, now_) ? base : now_) + ms;
}

void QiangShouQiScreen::itemTip(int kind) {
    if (kind < 0 || kind >= kItemKinds) return;
    showTip(fillPlaceholders(lookupText(kTipKeys[kind]), itemText(kind), "", "", ""), kTipMs);
}

void QiangShouQiScreen::refreshSelection(int tried) {
    // The selection moves on only when the kind just tried is used up.
    if (holds(tried)) return;
    selectedItem_ = -1;
    // Goes round the other kinds, starting after the one tried: with tried 10 and kinds 2 and 11
    // held, 11 is chosen. With nothing held the selection stays -1.
    for (int k = 1; k < kItemKinds; ++k) {
        const int kind = (tried + k) % kItemKinds;
        if (holds(kind)) {
            selectedItem_ = kind;
            return;
        }
    }
}

// Shared ending of the grid and picker paths, run whether or not the item worked. The selection
// comes first, since it depends on what is still held, then the tokens catch up with the state.
void QiangShouQiScreen::afterItemAttempt(int kind) {
    refreshSelection(kind);
    syncTokens();
    scheduleAt(now_ + 200);
    roundCounter_.observe(state_);
}

// ------------------------------------------------------------ player actions

void QiangShouQiScreen::performAction(int id) {
    if (!hasState_ || state_.over || state_.current != 0) return;
    switch (id) {
        case 0: {
            // A roll has to wait until the last move is wholly finished, including a landing still
            // to be resolved and an ambulance ride waiting or in the air.
            const bool still = !moving_ && !chainMove_ && walker_ < 0 && !state_.pendingLanding &&
                               transferSeat_ < 0 && !flying_;
            if (state_.phase != kPhaseRoll || !still) return;
            const RollResult r = roll(state_);
            if (!r.ok) return;
            const bool walked = syncTokens();
            // A jail turn sat out has no landing, so moving_ stays false and only the next step is
            // scheduled.
            if (r.skipped) {
                scheduleAt(now_ + 300);
            } else {
                // The landing is not resolved here. This flag makes step() call resolveMove()
                // after the token has arrived.
                moving_ = true;
                scheduleAt(walked ? walkEnd(40) : now_ + 80);
            }
            break;
        }
        case 1: buy(state_); break;
        case 2: build(state_); break;
        case 3:
            // A refused end of turn schedules nothing and leaves the turn with the player.
            if (endTurn(state_)) scheduleAt(now_ + 120);
            break;
        default: return;
    }
    roundCounter_.observe(state_);
}

void QiangShouQiScreen::useItemFromGrid(int kind) {
    if (!inputAllowed() || !holds(kind)) return;
    bool used = false;
    if (kind == kRob || kind == kGrab) {
        int candidates[4];
        const int n = robGrabTargets(state_, 0, kind, candidates);
        // With several candidates nothing is used yet: the picker takes over and pickerChoice()
        // finishes the job. A single candidate is taken at once, and with none the item is tried
        // with target -1.
        if (n > 1) {
            pickerItem_ = kind;
            targetCount_ = n;
            for (int i = 0; i < 4; ++i) targets_[at(i)] = i < n ? candidates[i] : -1;
            pickerFocus_ = 0;
            syncTokens();
            return;
        }
        used = useItem(state_, 0, kind, n == 1 ? candidates[0] : -1);
    } else {
        used = useItem(state_, 0, kind, -1);
    }
    if (!used) itemTip(kind);
    afterItemAttempt(kind);
    // update() and step() do nothing once the game is over, so the result view has to be opened
    // from here.
    if (state_.over) finishGame();
}

void QiangShouQiScreen::pickerChoice(int row) {
    // Kept in a local because closing the picker clears pickerItem_. The row after the last target
    // is "cancel", which returns below without using the item.
    const int kind = pickerItem_;
    pickerItem_ = -1;
    if (row < 0 || row >= targetCount_ || kind < 0) return;
    if (!useItem(state_, 0, kind, targets_[at(row)]))
        showTip(fillPlaceholders(lookupText("ui.qsq.tip.item_no_target"), itemText(kind), "", "", ""), kTipMs);
    afterItemAttempt(kind);
    if (state_.over) finishGame();
}

// ------------------------------------------------------------ driver

void QiangShouQiScreen::finishGame() {
    resultShown_ = true;
    won_ = state_.winner == 0;
    resultFocus_ = 0;
    // Two buttons 190 wide with a gap of 40, centred together: at width 1280 they cover 430 to 620
    // and 660 to 850. The result keys hold pointers to both rectangles.
    againRect_ = SDL_Rect{layout_.width / 2 - 210, 372, 190, 50};
    resultExitRect_ = SDL_Rect{layout_.width / 2 + 20, 372, 190, 50};
    if (autoPlay_ && !autoReported_) {
        // Set back only by newGame(), so a game gets at most one report, whether it ends here or
        // runs out of its round budget in afterStep().
        autoReported_ = true;
        turnReport("[qsq-auto] winner=" + std::to_string(state_.winner) +
                   " rounds=" + std::to_string(roundCounter_.rounds));
    }
}

void QiangShouQiScreen::afterStep() {
    roundCounter_.observe(state_);
    // An automatic game that never ends would run for ever: past the budget it
    // says so once and hands seat 0 back to the player.
    if (autoPlay_ && !state_.over && roundCounter_.rounds >= kAutoRoundBudget) {
        autoPlay_ = false;
        if (!autoReported_) {
            autoReported_ = true;
            turnReport("[qsq-auto] budget=" + std::to_string(kAutoRoundBudget) + " exhausted");
        }
    }
}

// Does one piece of the turn and schedules the next. The order of the branches matters: a walk
// owed by a card comes first, then a landing, then the act phase, and a new roll only when none of
// these is left.
void QiangShouQiScreen::step(std::uint32_t now) {
    if (!hasState_ || state_.over) return;
    now_ = now;
    if (chainMove_) {
        chainMove_ = false;
        // The card has already changed the position in state_, and the token follows only now.
        // longWalk_ lifts the six-tile limit for this one sync and is dropped right after.
        longWalk_ = true;
        const bool walked = syncTokens();
        longWalk_ = false;
        // The tile the card led to may need resolving too, so the landing branch runs again once
        // the token is there.
        if (state_.pendingLanding) moving_ = true;
        scheduleAt(walked || walker_ >= 0 ? walkEnd(40) : now + 80);
        afterStep();
        return;
    }
    if (moving_) {
        moving_ = false;
        // Remembered so that a card drawn by this landing can be told from one left over from
        // before.
        const std::int32_t cardBefore = state_.cardId;
        resolveMove(state_);
        if (state_.cardId != 0 && state_.cardId != cardBefore) {
            // When the card also moved the token, the walk is put off to the next step so that the
            // card is read first. moveKind is cleared at once, or a later landing would take it
            // for a move of its own.
            chainMove_ = state_.moveKind != 0;
            state_.moveKind = 0;
            cardUntil_ = now + kCardMs;
            cardSeat_ = state_.current;
            cardShownId_ = state_.cardId;
            cardShownText_ = state_.cardText;
            // Comes 60 ms after the card's time runs out, as update() makes no step while it is
            // up. Closing the card early does not by itself bring this step forward.
            scheduleAt(now + kCardMs + 60);
            afterStep();
            if (state_.over) finishGame();
            return;
        }
        const int kind = state_.moveKind;
        state_.moveKind = 0;
        // A move without a new card, such as a station hop, walks its whole distance now instead
        // of jumping when it is longer than six tiles.
        longWalk_ = kind != 0;
        const bool walked = syncTokens();
        longWalk_ = false;
        const std::uint32_t f = walked ? walkEnd(40) : now;
        // A hop can end on a tile that still has to be resolved: the token walks there first, then
        // this branch runs again.
        if (state_.pendingLanding) {
            moving_ = true;
            scheduleAt(f);
            afterStep();
            return;
        }
        const std::uint32_t base = ticksReached(f, now) ? f : now;
        // Computer seats pause 560 ms before acting so their turn can be followed; the player's
        // seat waits only 120 ms.
        scheduleAt(base + (state_.current == 0 ? 120 : 560));
        afterStep();
        if (state_.over) finishGame();
        return;
    }
    // In the player's own roll phase this branch plays nothing and only reschedules, because that
    // roll comes from performAction().
    if (state_.phase == kPhaseAct || (state_.phase == kPhaseRoll && state_.current == 0 && !autoPlay_)) {
        if (state_.phase == kPhaseAct) driver_->play(state_.current);
        const bool walked = syncTokens();
        scheduleAt(walked ? walkEnd(80) : now + (state_.current == 0 ? 120 : 560));
        afterStep();
        if (state_.over) finishGame();
        return;
    }
    // Reached for the rolls the player does not press: those of computer seats, and seat 0's under
    // automatic play.
    const RollResult r = roll(state_);
    const bool walked = syncTokens();
    if (r.ok && r.skipped) {
        scheduleAt(now + 200);
        afterStep();
        return;
    }
    // A landing left pending is resolved by the next step.
    if (r.ok || state_.pendingLanding) moving_ = true;
    scheduleAt(walked || walker_ >= 0 ? walkEnd(40) : now + 80);
    afterStep();
}

void QiangShouQiScreen::startFlight() {
    // transferSeat_ stays set during the flight as well, which keeps the roll button locked until
    // landing.
    flyingSeat_ = transferSeat_;
    flying_ = true;
    flightStage_ = 1;
    stageStart_ = now_;
    flightGlyphSize_ = std::max(18, static_cast<int>(layout_.unit * 0.62));
    // Without a remembered tile the ride starts at the go-to-jail tile.
    flightStartTile_ = transferFrom_ >= 0 ? transferFrom_ : goJailTile_;
    const SDL_FPoint p = tileCentre(flightStartTile_);
    flightX_ = p.x;
    flightY_ = p.y;
}

void QiangShouQiScreen::advanceFlight() {
    // Taken through a signed value, so a start slightly ahead of now_ gives a small negative
    // number, which the stages clamp to 0, not a huge one.
    const float elapsed = static_cast<float>(static_cast<std::int32_t>(now_ - stageStart_));
    const float glyph = static_cast<float>(flightGlyphSize_);
    switch (flightStage_) {
        case 1: {
            const float u = std::min(std::max(elapsed, 0.0f) / static_cast<float>(kFlightOutMs), 1.0f);
            const SDL_FPoint start = tileCentre(flightStartTile_);
            // One glyph width past the right edge, so the ambulance has left the view before the
            // pause begins.
            const float end = static_cast<float>(layout_.width) + glyph;
            flightX_ = start.x + ease(u) * (end - start.x);
            flightY_ = start.y;
            if (u >= 1.0f) {
                flightStage_ = 2;
                stageStart_ = now_;
            }
            break;
        }
        case 2:
            if (elapsed > static_cast<float>(kFlightGapMs)) {
                flightX_ = -glyph;
                flightY_ = tileCentre(jailTile_).y;
                flightStage_ = 3;
                stageStart_ = now_;
            }
            break;
        case 3: {
            const float u = std::min(std::max(elapsed, 0.0f) / static_cast<float>(kFlightInMs), 1.0f);
            const SDL_FPoint jail = tileCentre(jailTile_);
            // Runs from one glyph left of the screen to the jail's centre: with the jail at x 100
            // and a glyph of 20, halfway is -20 + 0.5 * 120 = 40.
            flightX_ = -glyph + ease(u) * (jail.x + glyph);
            flightY_ = jail.y;
            if (u >= 1.0f) {
                // The token reaches its jail tile only now. This has to come before the resets
                // below, as flyingSeat_ is the index.
                shown_[at(flyingSeat_)] = jailTile_ >= 0 ? jailTile_ : state_.pos[at(flyingSeat_)];
                flying_ = false;
                // No steps are made during a flight, so the game goes on 160 ms after the landing.
                scheduleAt(now_ + 160);
                flightStage_ = 0;
                flyingSeat_ = transferSeat_ = flightStartTile_ = transferFrom_ = -1;
            }
            break;
        }
        default: flying_ = false; break;
    }
}

SDL_FPoint QiangShouQiScreen::tileCentre(int tile) const {
    const SDL_Rect r = layout_.tileRect(tile < 0 ? 0 : tile);
    return SDL_FPoint{static_cast<float>(r.x + r.w / 2), static_cast<float>(r.y + r.h / 2)};
}

// The checks run in order of precedence: an ended game or open rules page stops everything, a card
// holds up walks and steps, a walk holds up the flight, and step() gets its turn last.
void QiangShouQiScreen::update(std::uint32_t nowTicks) {
    clock_.frame(nowTicks);
    now_ = nowTicks;
    if (!hasState_ || state_.over || rulesOpen_) return;
    if (!rush_ && cardUp()) return;
    // Zero means no card. An expired time must be cleared, or after a long wait the wrapping ticks
    // could make it look as if it lay ahead again.
    if (cardUntil_ != 0 && ticksReached(now_, cardUntil_)) cardUntil_ = 0;
    if (!rush_ && walker_ >= 0) {
        if (!ticksReached(now_, nextStepTime_)) return;
        shown_[at(walker_)] = (shown_[at(walker_)] + 1) % kTileCount;
        --stepsLeft_;
        // Timed from this frame, not from the missed deadline, so after a pause the token goes on
        // tile by tile instead of racing to catch up.
        nextStepTime_ = now_ + kWalkStepMs;
        if (stepsLeft_ > 0) return;
        // The last tile falls through, so a waiting flight or a due step can start in this same
        // frame.
        walker_ = -1;
    }
    if (!flying_) {
        if (transferSeat_ < 0 || walker_ >= 0) {
            if ((rush_ || driver_->due()) && stepWanted()) step(now_);
            return;
        }
        startFlight();
    }
    advanceFlight();
}

// ------------------------------------------------------------ input

// The keyboard's stops: roll before rolling; buy, build, end and the held
// items in the act phase (actions 0..3, items 100 + kind).
std::vector<int> QiangShouQiScreen::focusStops() const {
    std::vector<int> stops;
    const bool still = !moving_ && !chainMove_ && walker_ < 0 && !state_.pendingLanding;
    if (state_.phase == kPhaseRoll && still) {
        stops.push_back(0);
    } else if (state_.phase == kPhaseAct) {
        if (canBuy(state_)) stops.push_back(1);
        if (canBuild(state_)) stops.push_back(2);
        stops.push_back(3);
        for (int k = 0; k < kItemKinds; ++k)
            if (holds(k)) stops.push_back(100 + k);
    }
    return stops;
}

bool QiangShouQiScreen::focusMoves() const {
    // One stop still takes the focus back from an item chosen by a tap (the
    // roll phase lists only "roll").
    const std::vector<int> stops = focusStops();
    if (stops.size() != 1) return stops.size() > 1;
    return selectedItem_ >= 0 || focusedAction_ != stops.front();
}

void QiangShouQiScreen::moveFocus(int direction) {
    const std::vector<int> stops = focusStops();
    if (stops.empty()) return;
    const int n = static_cast<int>(stops.size());
    const int key = selectedItem_ >= 0 ? 100 + selectedItem_ : focusedAction_;
    const auto found = std::find(stops.begin(), stops.end(), key);
    // When the focus is on none of the stops, forward must land on the first and backward on the
    // last. With stops 1, 3 and 102, -1 + 1 gives index 0 and 0 - 1 wraps to index 2, which
    // selects item 2.
    const int current = found == stops.end() ? (direction < 0 ? 0 : -1) : static_cast<int>(found - stops.begin());
    const int next = ((current + (direction < 0 ? -1 : 1)) % n + n) % n;
    const int stop = stops[at(next)];
    if (stop >= 100) {
        selectedItem_ = stop - 100;
    } else {
        selectedItem_ = -1;
        focusedAction_ = stop;
    }
}

SDL_Rect QiangShouQiScreen::pickerRow(int row) const {
    const QsqLayout& l = layout_;
    const int rowH = std::clamp(static_cast<int>(l.unit * 0.52), 26, 40);
    const int pw = std::min(l.width - 80, 360);
    // One row per target and one for "cancel". With unit 60 a row is 31 high, so two targets need
    // 3 * 39 + 58 = 175; on a height of 720 the rows start at y 316, 355 and 394.
    const int ph = (targetCount_ + 1) * (rowH + 8) + 58;
    const int px = (l.width - pw) / 2;
    const int py = (l.height - ph) / 2;
    return SDL_Rect{px + 14, py + 44 + row * (rowH + 8), pw - 28, rowH};
}

// Each layer's keys: the rules page, the result view, the target picker,
// then the board. On the board Space presses the focused button or uses the
// focused item, and Esc closes a card that is up; the exit button leaves.
void QiangShouQiScreen::buildKeyTables() {
    const auto leave = [this] { done_ = true; };
    const auto rules = [this] { rulesOpen_ = true; };
    const auto onBoard = [this] { return hasState_ && context_.renderer != nullptr; };
    playKeys_.on(input::Tap, "", [this](const input::Event& e) { tapPlaying(e.x, e.y); }, onBoard);
    static const char* const kActionWords[4] = {"ui.qsq.action.roll", "ui.qsq.action.buy", "ui.qsq.action.build",
                                                "ui.qsq.action.end"};
    for (int id = 0; id < 4; ++id) {
        // id is captured by value because the callback outlives the loop.
        const auto focused = [this, id] {
            return inputAllowed() && selectedItem_ < 0 && focusedAction_ == id && actionEnabled(id);
        };
        // The roll button reads "rest" while the player sits in jail.
        if (id == 0) {
            playKeys_.on(input::Confirm, "ui.qsq.action.rest", [this] { performAction(0); },
                         [this, focused] { return focused() && state_.jailTurns[0] > 0; });
            playKeys_.on(input::Confirm, kActionWords[0], [this] { performAction(0); },
                         [this, focused] { return focused() && state_.jailTurns[0] <= 0; });
            continue;
        }
        playKeys_.on(input::Confirm, kActionWords[id], [this, id] { performAction(id); }, focused);
    }
    playKeys_
        .on(input::Confirm, "ui.qsq.key.use_item", [this] { useItemFromGrid(selectedItem_); },
            [this] { return inputAllowed() && selectedItem_ >= 0 && holds(selectedItem_); })
        .on(input::Move, "ui.qsq.key.choose", [this](const input::Event& e) { moveFocus(e.dx != 0 ? e.dx : e.dy); },
            [this] { return inputAllowed() && focusMoves(); })
        .on(input::Back, "ui.qsq.key.close_card", [this] { cardUntil_ = 0; }, [this] { return cardUp(); })
        .on(input::Start, "", [this] { cardUntil_ = 0; }, [this] { return cardUp(); })
        .on(input::Help, "ui.common.action.rules", rules);

    const auto pick = [this] { pickerChoice(pickerFocus_); };
    pickerKeys_
        .on(input::Tap, "",
            [this](const input::Event& e) {
                // Runs up to targetCount_ inclusive, so a tap on the cancel row counts too;
                // pickerChoice() treats that row as no choice.
                for (int row = 0; row <= targetCount_; ++row)
                    if (rectContains(pickerRow(row), e.x, e.y)) {
                        pickerChoice(row);
                        return;
                    }
            })
        .on(input::Move, "ui.qsq.key.choose",
            [this](const input::Event& e) {
                const int dir = e.dx != 0 ? e.dx : e.dy;
                const int rows = targetCount_ + 1;
                // Wraps over the targets and the cancel row: with two targets, going back from row
                // 0 lands on row 2, "cancel".
                pickerFocus_ = ((pickerFocus_ + (dir < 0 ? -1 : 1)) % rows + rows) % rows;
            })
        .on(input::Confirm, "ui.qsq.key.pick", pick, [this] { return pickerFocus_ < targetCount_; })
        .on(input::Confirm, "ui.qsq.tip.pick_cancel", pick, [this] { return pickerFocus_ >= targetCount_; })
        .on(input::Back, "ui.qsq.tip.pick_cancel", [this] { pickerItem_ = -1; })
        .on(input::Start, "", [this] { pickerItem_ = -1; })
        .on(input::Help, "ui.common.action.rules", rules);

    // A result held back for a moment takes no keys.
    resultKeys_ = AgainExitKeys{"ui.qsq.key.choose", "ui.qsq.action.again", "ui.qsq.action.exit", &againRect_,
                                &resultExitRect_, &resultFocus_, [this] { newGame(); }, leave, rules,
                                [this] { return !holdResult_; }}
                      .table();

    rulesKeys_ = rulesPageKeys([this] { rulesOpen_ = false; });
    // Every other key closes the page too; the arrows do nothing there.
    addCloseOnOtherInputs(rulesKeys_, [this] { rulesOpen_ = false; }, false);
}

// The topmost open layer gets the input. The rules page leaves the other flags alone, so closing
// it returns to whichever layer was open below.
const KeyTable* QiangShouQiScreen::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (resultShown_) return &resultKeys_;
    if (pickerItem_ >= 0) return &pickerKeys_;
    return &playKeys_;
}

void QiangShouQiScreen::tapPlaying(int x, int y) {
    layout_ = computeQsqLayout(context_.width, context_.height);
    // Drops a selection that can no longer be used before the tap is judged.
    if (!inputAllowed() || (selectedItem_ >= 0 && !holds(selectedItem_))) selectedItem_ = -1;
    // Exit and rules are tested before inputAllowed(), so they also answer during other seats'
    // turns and while a card is up.
    if (rectContains(layout_.exitButton, x, y)) {
        done_ = true;
        return;
    }
    if (rectContains(layout_.rulesButton, x, y)) {
        rulesOpen_ = true;
        return;
    }
    if (!inputAllowed()) return;
    // Has to come before the loop, which reads actionEnabled_ to pass over buttons that cannot be
    // pressed now.
    buildActionButtons();
    for (int id = 0; id < 4; ++id) {
        if (!actionEnabled_[at(id)] || !rectContains(layout_.actionRect(id), x, y)) continue;
        focusedAction_ = id;
        selectedItem_ = -1;
        performAction(id);
        return;
    }
    for (int kind = 0; kind < kItemKinds; ++kind) {
        if (!holds(kind) || !rectContains(layout_.itemCell(kind), x, y)) continue;
        // Selected before use, so that afterItemAttempt() can keep it while copies remain or move
        // on to the next held kind.
        selectedItem_ = kind;
        useItemFromGrid(kind);
        return;
    }
}

void QiangShouQiScreen::onEvent(const input::Event& e) {
    if (e.kind == input::Quit) return;
    // A selection the board no longer allows is dropped before any key acts.
    if (!rulesOpen_ && !resultShown_ && pickerItem_ < 0 && hasState_ &&
        (!inputAllowed() || (selectedItem_ >= 0 && !holds(selectedItem_))))
        selectedItem_ = -1;
    // The table is looked up for each event, so a layer opened by one event already receives the
    // next.
    keyTable()->dispatch(e);
}

}  // namespace ui
