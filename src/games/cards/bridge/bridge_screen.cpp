/*
 * Runs the bridge table on screen: it holds the match and the current deal, turns taps and keys
 * into calls and cards, and lets a turn driver move the computer's seats. Human and computer moves
 * meet in callForSeat and playForSeat, which change the deal through the rules functions and
 * schedule the next step. A completed trick stays on show until update() collects it, and the last
 * one leads on to scoring and the result panel. That panel starts the next deal or quits. Three
 * key tables cover play, result and rules, and keyTable() picks the one in force.
 */
#include "games/cards/bridge/bridge_screen.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/app_services.h"
#include "games/cards/card_screen_common.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

// Sizes follow from the width so that thirteen cards fit side by side. A width of 800 gives cards
// of 53 by 73, trick cards of 38 by 52 and small ones of 23 by 32. The hand row is centred in the
// 104 pixels below y 424, here starting at 439.
BridgeCardSizes bridgeCardSizes(int width) {
    BridgeCardSizes s;
    s.cardW = std::clamp((width - 100) / 13, 24, 69);
    s.cardH = std::max(16, static_cast<int>(s.cardW / 0.72));
    s.trickW = static_cast<int>(s.cardW * 0.72);
    s.trickH = static_cast<int>(s.cardH * 0.72);
    s.smallW = std::max(20, static_cast<int>(s.trickW * 0.62));
    s.smallH = std::max(26, static_cast<int>(s.trickH * 0.62));
    s.rowTop = 424 + std::max(0, (104 - s.cardH) / 2);
    return s;
}

std::string bridgeCallText(int type, int level, int strain) {
    if (type == bridge::kPassCall) return lookupText("ui.bridge.bid.pass");
    if (type == bridge::kDouble) return "X";
    if (type == bridge::kRedouble) return "XX";
    static const char* const kStrains[] = {"C", "D", "H", "S", "NT"};
    // The clamp keeps the index inside the five names even for a strain out of range.
    return std::to_string(level) + kStrains[std::clamp(strain, 0, 4)];
}

BridgeScreen::BridgeScreen(const MiniGameContext& context)
    : CardTableScreen(context),
      driver_("bridge", clock_, driverRules()),
      seed_(contextSeed(context)) {
    // The variable's presence switches this on, whatever its value. It hands South's calls to the
    // computer, but not the cards South plays as declarer.
    autoplay_ = std::getenv("OV_BRIDGE_AUTOPLAY") != nullptr;
    // A positive value lets the computer move without delays until that many actions are done on a
    // board; a negative one drops the computer's wait without such a limit, and 0 keeps the normal
    // pace.
    if (const std::optional<int> steps = envInt("OV_BRIDGE_TURBO_STEPS")) turbo_ = *steps;
    driver_.playerSeat = -1;  // the screen decides when South is the computer's
    buildKeys();
}

std::unique_ptr<MiniGameScreen> makeBridgeScreen(const MiniGameContext& context) {
    return std::make_unique<BridgeScreen>(context);
}

// The callbacks capture the screen and read deal_ when they run, so they can be built in the
// constructor before a deal exists.
TurnDriver<BridgeMove>::Rules BridgeScreen::driverRules() {
    TurnDriver<BridgeMove>::Rules rules;
    rules.seatToMove = [this] { return computerSeat(); };
    rules.computerMove = [this](int seat) {
        BridgeMove m;
        if (deal_->phase == bridge::kAuction) {
            m.bid = bridge::aiBid(*deal_, seat);
            // A default Bid is a pass, which is legal at any time in the auction, so a refused
            // suggestion still gives a valid call.
            if (!bridge::isLegalBid(*deal_, seat, m.bid)) m.bid = bridge::Bid{};
        } else {
            m.call = false;
            m.card = bridge::aiChooseCard(*deal_, seat);
        }
        return m;
    };
    rules.fallbackMove = [this](int seat) {
        BridgeMove m;
        if (deal_->phase != bridge::kAuction) {
            m.call = false;
            const std::vector<int> legal = bridge::legalCards(*deal_, seat);
            // Without a legal card the move carries -1, which no hand holds, so playForSeat
            // reports it as refused.
            m.card = legal.empty() ? -1 : legal.front();
        }
        return m;
    };
    rules.apply = [this](int seat, const BridgeMove& m) -> std::string {
        const bool ok = m.call ? callForSeat(seat, m.bid) : playForSeat(seat, m.card);
        // The driver's apply rule returns text: empty for success, otherwise the reason.
        return ok ? std::string() : std::string(m.call ? "call refused" : "card refused");
    };
    // Relies on the enum order, where both finished phases, played and passed out, come after
    // kPlay.
    rules.over = [this] { return !deal_ || deal_->phase >= bridge::kPlayed; };
    return rules;
}

bool BridgeScreen::init(std::string* error) {
    if (!canvasReady(context_, "bridge", 0, 0, error)) return false;
    startMatch();
    return true;
}

// Clears what belongs to one board and leaves the match score alone. As actions_ goes back to 0,
// the turbo budget applies per board; the two report flags restart with it, so their messages can
// appear once again.
void BridgeScreen::resetDealState() {
    resultShown_ = false;
    message_.clear();
    shownTrick_.clear();
    shownWinner_ = -1;
    dealOverPending_ = false;
    bidFocus_ = 0;
    resultFocus_ = 0;
    handFocus_ = 0;
    actions_ = 0;
    budgetReported_ = false;
    waitReported_ = false;
    driver_.schedule(420);
    sizes_ = bridgeCardSizes(context_.width);
}

void BridgeScreen::startMatch() {
    match_ = bridge::newMatchScore(static_cast<int>(seed_));
    deal_ = bridge::newDeal(match_, static_cast<int>(seed_));
    resetDealState();
}

void BridgeScreen::nextDeal() {
    // The new board number comes from match_.boardsPlayed, which scoring raised in finishDeal().
    // Without that step the same board would be dealt again.
    if (!deal_) return;
    // The engine varies the shuffle by board number itself: every board
    // takes the one match seed.
    deal_ = bridge::newDeal(match_, static_cast<int>(seed_));
    dealWon_ = false;
    rulesOpen_ = false;
    resetDealState();
}

std::string BridgeScreen::seatName(int seat) const {
    static const char* const kKeys[] = {"ui.bridge.seat.south", "ui.bridge.seat.west", "ui.bridge.seat.north",
                                        "ui.bridge.seat.east"};
    return lookupText(kKeys[std::clamp(seat, 0, 3)]);
}

bool BridgeScreen::humanMayCall() const {
    return deal_ && deal_->phase == bridge::kAuction && deal_->bidTurn == 0 && !resultShown_;
}

// The player may lead while the last trick is still on the table: only the
// computer seats wait for it to be collected.
bool BridgeScreen::humanPlays() const {
    // South plays both hands as declarer. In the other cases, with North declaring or the
    // opponents, computerSeat() gives South's cards to the computer.
    return deal_ && deal_->phase == bridge::kPlay && deal_->declarer == 0 &&
           (deal_->toPlay == 0 || deal_->toPlay == 2);
}

// Gives the seat the computer should move now, or -1 when it has to wait: for the human, for a
// trick still on show, or because the board is over. It must agree with humanMayCall() and
// humanPlays(), or a seat could end up with nobody to move it.
int BridgeScreen::computerSeat() const {
    if (!deal_ || resultShown_) return -1;
    if (deal_->phase == bridge::kAuction) return deal_->bidTurn == 0 && !autoplay_ ? -1 : deal_->bidTurn;
    if (deal_->phase != bridge::kPlay || !shownTrick_.empty()) return -1;
    if (deal_->declarer == 0 && (deal_->toPlay == 0 || deal_->toPlay == 2)) return -1;
    return deal_->toPlay;
}

// A passed-out board has no trick to show, so it is scored at once; otherwise the next move is
// scheduled, with a fixed pause when play is about to begin.
bool BridgeScreen::callForSeat(int seat, const bridge::Bid& bid) {
    const bridge::BidResult r = bridge::makeBid(*deal_, seat, bid);
    playSound(context_, "click");
    ++actions_;
    if (r.auctionOver && r.passedOut) {
        finishDeal();
    } else if (r.auctionOver) {
        driver_.schedule(520);
    } else {
        driver_.schedule(stepMs(420));
    }
    return !r.rejected;
}

bool BridgeScreen::playForSeat(int seat, int card) {
    // playCard returns the same default result for a refused card and for one that leaves the
    // trick open. The hand getting shorter is the sign that the card was taken.
    const size_t before = deal_->hands[static_cast<size_t>(seat)].size();
    const bridge::PlayResult r = bridge::playCard(*deal_, seat, card);
    if (deal_->hands[static_cast<size_t>(seat)].size() == before) return false;  // refused, nothing changed
    playSound(context_, "cardClick");
    ++actions_;
    if (r.trickDone) {
        // The engine's winner rides with the shown trick.
        shownTrick_ = r.trick;
        shownWinner_ = r.winner;
        shownUntil_ = clock_.after(850);
        // Scoring waits until collectTrick(), so that the last trick can be seen before the result
        // panel covers the table.
        dealOverPending_ = r.dealDone;
        driver_.schedule(850);
    } else {
        driver_.schedule(stepMs(380));
    }
    return true;
}

void BridgeScreen::humanCall(const bridge::Bid& bid) {
    if (!humanMayCall()) return;
    callForSeat(0, bid);
    // Back to the first button of the bidding box, the pass.
    bidFocus_ = 0;
}

void BridgeScreen::humanPlay(int row, int index) {
    // The row must be the hand whose turn it is, so a tap on the dummy does nothing while South is
    // to play, and the other way round.
    if (resultShown_ || rulesOpen_ || !humanPlays() || row != deal_->toPlay) return;
    const auto& hand = deal_->hands[static_cast<size_t>(row)];
    if (index < 0 || index >= static_cast<int>(hand.size())) return;
    const int card = hand[static_cast<size_t>(index)];
    const std::vector<int> legal = bridge::legalCards(*deal_, row);
    // The check comes first so that the player learns why the card is refused; playForSeat would
    // just return false.
    if (std::find(legal.begin(), legal.end(), card) == legal.end()) {
        showToast(lookupText("ui.bridge.error.must_follow"), 1200);
        return;
    }
    playForSeat(row, card);
    handFocus_ = 0;
}

// Takes the shown trick off the table, which lets computerSeat() name a seat again. After the
// thirteenth trick it goes on to scoring instead of scheduling another move.
void BridgeScreen::collectTrick() {
    const int winner = shownWinner_;
    if (winner == 0 || winner == 2)
        showToast(lookupText("ui.bridge.log.i_take"), 1100);
    else
        showToast(replaceAll(lookupText("ui.bridge.log.opponent_takes"), "{p0}", seatName(winner)), 1100);
    shownTrick_.clear();
    shownWinner_ = -1;
    if (dealOverPending_) {
        dealOverPending_ = false;
        finishDeal();
    } else {
        driver_.schedule(stepMs(420));
    }
}

void BridgeScreen::finishDeal() {
    if (!deal_) return;
    bridge::DealResult out;
    if (!bridge::scoreDeal(*deal_, &match_, out)) return;  // scored once per deal
    result_ = out;
    resultShown_ = true;
    resultFocus_ = 0;
    // True when South or North declared and made the contract. A passed-out board, a failed
    // contract or one declared by the opponents leaves it false.
    dealWon_ = out.declarer >= 0 && out.made && bridge::sideOf(out.declarer) == 0;
    playSound(context_, dealWon_ ? "winSoft" : "loseSoft");
}

// Called with the current time to advance the table by at most one step. The checks are in order:
// an open panel stops everything, then a shown trick has to be collected, and after that a
// computer seat may move.
void BridgeScreen::update(std::uint32_t nowTicks) {
    beginFrame(nowTicks);
    if (resultShown_ || rulesOpen_ || !deal_) return;
    if (!shownTrick_.empty()) {
        if (turbo_ > 0 || ticksReached(nowTicks, shownUntil_)) collectTrick();
        return;
    }
    // Autoplay does not play South's hand as declarer, so the wait is reported once per board
    // instead of on each update.
    if (autoplay_ && !waitReported_ && deal_->phase == bridge::kPlay && humanPlays()) {
        waitReported_ = true;
        turnReport("[bridge-auto] waiting for South (declarer) board=" + std::to_string(deal_->board));
    }
    const int seat = computerSeat();
    if (seat < 0) return;
    if (turbo_ > 0) {
        // With the budget used up the computer stops moving on this board. The flag keeps the
        // message from repeating on later updates.
        if (actions_ >= turbo_) {
            if (!budgetReported_) {
                budgetReported_ = true;
                turnReport("[bridge-auto] budget " + std::to_string(turbo_) +
                           " reached board=" + std::to_string(deal_->board));
            }
            return;
        }
        driver_.play(seat);
    } else if (turbo_ < 0 || driver_.due()) {
        driver_.play(seat);
    }
}

// Builds 38 buttons in a fixed order: pass, double, redouble, then five strains for each of seven
// levels. bidBoxStep() and bidFocus_ count on that order; 3 hearts, for example, is index 3 + 5 *
// 2 + 2 = 15.
std::vector<BridgeScreen::BidButton> BridgeScreen::bidBox() const {
    std::vector<BidButton> box;
    if (!deal_ || deal_->phase != bridge::kAuction) return box;
    const bool may = humanMayCall();
    // When it is not South's turn the legal list stays empty, so the box is still complete but its
    // buttons are disabled.
    const std::vector<bridge::Bid> legal = may ? bridge::legalBids(*deal_, 0) : std::vector<bridge::Bid>{};
    auto add = [&](const SDL_Rect& rect, const bridge::Bid& bid) {
        BidButton b;
        b.rect = rect;
        b.bid = bid;
        // Compares whole bids, so the three special calls need the same zero level and strain that
        // legalBids gives them.
        b.enabled = std::find(legal.begin(), legal.end(), bid) != legal.end();
        b.label = bridgeCallText(bid.type, bid.level, bid.strain);
        box.push_back(b);
    };
    const int specials[] = {bridge::kPassCall, bridge::kDouble, bridge::kRedouble};
    for (int i = 0; i < 3; ++i) add(SDL_Rect{24, 548 + 36 * i, 110, 30}, bridge::Bid{specials[i], 0, 0});
    // One column per level and one row per strain, from x 150, y 548 for 1 club to x 654, y 660
    // for 7 no trump.
    for (int level = 1; level <= 7; ++level)
        for (int strain = 0; strain <= 4; ++strain)
            add(SDL_Rect{66 + 84 * level, 548 + 28 * strain, 80, 24},
                bridge::Bid{bridge::kContractBid, level, strain});
    return box;
}

// Moves a focus index by one column or row and stops at the edges, where it returns the index
// unchanged. From 3 hearts (15), a step right gives 3 + 5 * 3 + 2 = 20, which is 4 hearts.
int bidBoxStep(int index, int dx, int dy) {
    // Column 0 holds pass, double and redouble; column c >= 1 the five bids
    // of level c, clubs at the top.
    const int col = index < 3 ? 0 : (index - 3) / 5 + 1;
    const int row = index < 3 ? index : (index - 3) % 5;
    const int toCol = std::clamp(col + dx, 0, 7);
    const int rows = toCol == 0 ? 3 : 5;
    // The first column has three rows, so the row is limited again after a change of column: left
    // from 1 no trump (row 4) lands on redouble (row 2).
    const int toRow = std::clamp(row + dy, 0, rows - 1);
    return toCol == 0 ? toRow : 3 + 5 * (toCol - 1) + toRow;
}

int BridgeScreen::handCardX(int i, int n) const {
    // Centres n cards with gaps of 4; the leading 4 makes up for the gap that does not follow the
    // last card. With width 800 and 13 cards of 53 the row starts at 31 and ends at 768.
    return (4 + context_.width - n * (4 + sizes_.cardW)) / 2 + i * (4 + sizes_.cardW);
}

// Quit and rules are tested before the table, so they respond in any phase. A tap on a card goes
// to humanPlay(), which decides whether that hand may play.
void BridgeScreen::tapTable(const input::Event& e) {
    const int W = context_.width;
    if (e.y >= 20 && e.y <= 71 && e.x >= W - 168 && e.x <= W - 25) {
        quitRequested_ = true;
        return;
    }
    if (e.x >= W - 184 && e.x <= W - 33 && e.y >= 664 && e.y <= 703) {
        rulesOpen_ = true;
        return;
    }
    if (!deal_) return;
    if (deal_->phase == bridge::kAuction) {
        for (const BidButton& b : bidBox())
            if (b.enabled && e.x >= b.rect.x && e.x <= b.rect.x + b.rect.w && e.y >= b.rect.y &&
                e.y <= b.rect.y + b.rect.h) {
                humanCall(b.bid);
                return;
            }
        return;
    }
    if (deal_->phase != bridge::kPlay) return;
    if (e.x >= 14 && e.x <= W - 14 && e.y >= 424 && e.y <= 528) {
        const int n = static_cast<int>(deal_->hands[0].size());
        // Edges included.
        const int i = cards::topmostCardAt(
            n, e.x, e.y, [&](int index) { return SDL_Rect{handCardX(index, n), 424, sizes_.cardW + 1, 105}; });
        if (i >= 0) {
            humanPlay(0, i);
            return;
        }
    }
    // North is dummy exactly when South declares, which is the one case where South plays from
    // that hand.
    if (deal_->dummy == 2 && e.y >= 150 && e.y <= 206) {
        // Overlapping dummy cards: the topmost (rightmost) under the tap.
        const int n = static_cast<int>(deal_->hands[2].size());
        // Cards are 26 apart and the last one shows in full, so 13 of them span 13 * 26 + 14 = 352
        // pixels around the middle.
        const int x0 = W / 2 - (n * 26 + 14) / 2;
        const int i = cards::topmostCardAt(n, e.x, e.y, [x0](int index) { return SDL_Rect{x0 + 26 * index, 152, 41, 57}; });
        if (i >= 0) {
            humanPlay(2, i);
            return;
        }
    }
}

void BridgeScreen::tapResult(const input::Event& e) {
    const int W = context_.width, H = context_.height;
    // Both buttons share this band and sit either side of the middle of the screen; a tap in the
    // gap between them does nothing.
    if (e.y < H / 2 + 52 || e.y > H / 2 + 105) return;
    if (e.x >= W / 2 - 230 && e.x <= W / 2 - 21)
        nextDeal();
    else if (e.x >= W / 2 + 20 && e.x <= W / 2 + 229)
        quitRequested_ = true;
}

bool BridgeScreen::focusedCardPlayable() const {
    if (resultShown_ || !humanPlays()) return false;
    const int seat = deal_->toPlay;
    const auto& hand = deal_->hands[static_cast<size_t>(seat)];
    if (hand.empty()) return false;
    // One cursor serves both South's hand and the dummy's, which can differ in length, so it may
    // point past the end. It then counts as the first card, just as playFocused treats it.
    const int i = handFocus_ < static_cast<int>(hand.size()) ? handFocus_ : 0;
    const std::vector<int> legal = bridge::legalCards(*deal_, seat);
    return std::find(legal.begin(), legal.end(), hand[static_cast<size_t>(i)]) != legal.end();
}

bool BridgeScreen::focusedCallEnabled() const {
    if (!humanMayCall()) return false;
    const std::vector<BidButton> box = bidBox();
    // The range check also covers callFocused in buildKeys(), which indexes the box without a test
    // of its own and relies on this condition.
    return bidFocus_ >= 0 && bidFocus_ < static_cast<int>(box.size()) && box[static_cast<size_t>(bidFocus_)].enabled;
}

void BridgeScreen::buildKeys() {
    using ui::KeyInput;
    using ui::MoveAxis;
    const auto quit = [this] { quitRequested_ = true; };
    const auto openRules = [this] { rulesOpen_ = true; };
    const auto tap = [this](const input::Event& e) { tapTable(e); };
    const auto playing = [this] { return !resultShown_ && humanPlays(); };
    // Two rows share one action. The labelled one applies while South may play a card; the other
    // has no label or condition, so taps on bids, quit and rules still work at other times.
    playKeys_.on(input::Tap, "ui.hearts.key.play_card", tap, playing).on(input::Tap, "", tap);
    // The card cursor, all through the play: over the hand that is to play
    // when South declares (South's or the dummy's), else over South's.
    const auto cursorSeat = [this] { return deal_->declarer == 0 ? deal_->toPlay : 0; };
    const auto cursorCount = [this, cursorSeat] {
        return static_cast<int>(deal_->hands[static_cast<size_t>(cursorSeat())].size());
    };
    // The inner max keeps the upper bound at 0 for an empty hand, because std::clamp requires that
    // it is not below the lower one.
    const cards::EndStopCursor hand{
        [this] { return handFocus_; }, cursorCount,
        [this, cursorCount](int step) { handFocus_ = std::clamp(handFocus_ + step, 0, std::max(0, cursorCount() - 1)); },
        [this] { return !resultShown_ && deal_ && deal_->phase == bridge::kPlay; }};
    cards::addEndStopCursorRows(playKeys_, "ui.hearts.key.choose_card", hand, true);
    // The bidding box as drawn: the focus moves across its columns (pass,
    // double and redouble, then one column a level) and along a column.
    const auto calling = [this] { return humanMayCall(); };
    // A step that leads back to the same index means the focus is at the edge, so the move is not
    // offered.
    const auto canStep = [this, calling](int dx, int dy) {
        return calling() && bidBoxStep(bidFocus_, dx, dy) != bidFocus_;
    };
    const std::pair<MoveAxis, SDL_Point> steps[] = {
        {MoveAxis::Left, {-1, 0}}, {MoveAxis::Right, {1, 0}}, {MoveAxis::Up, {0, -1}}, {MoveAxis::Down, {0, 1}}};
    // The handlers outlive this function, so the step is captured by value and not by reference to
    // the local array.
    for (const auto& [axis, d] : steps)
        playKeys_.on(KeyInput(input::Move, axis), "ui.bridge.key.choose_call",
                     [this, d] { bidFocus_ = bidBoxStep(bidFocus_, d.x, d.y); },
                     [canStep, d] { return canStep(d.x, d.y); });
    const auto playFocused = [this] {
        const int seat = deal_->toPlay;
        if (handFocus_ >= static_cast<int>(deal_->hands[static_cast<size_t>(seat)].size())) handFocus_ = 0;
        humanPlay(seat, handFocus_);
    };
    const auto callFocused = [this] { humanCall(bidBox()[static_cast<size_t>(bidFocus_)].bid); };
    // Playing and calling can share the same keys because their conditions belong to different
    // phases and cannot hold together.
    for (std::int32_t kind : {input::Confirm, input::Enter})
        playKeys_.on(kind, "ui.hearts.key.play_card", playFocused, [this] { return focusedCardPlayable(); })
            .orRefuse(playFocused, playing)  // a card that does not follow: the reason shows
            .on(kind, "ui.bridge.key.call", callFocused, [this] { return focusedCallEnabled(); });
    // The rules button's keys: Tab, and H as on every other table.
    playKeys_.on(input::Tab, "ui.common.action.rules", openRules)
        .on(input::Help, "ui.common.action.rules", openRules)
        .on(input::Back, "ui.common.action.quit", quit)
        .on(input::Start, "", quit);
    // The result panel: the next deal or quit, switched with left and right.
    const auto onNext = [this] { return resultFocus_ == 0; };
    const auto onQuit = [this] { return resultFocus_ == 1; };
    resultKeys_.on(input::Tap, "", [this](const input::Event& e) { tapResult(e); })
        .on(KeyInput(input::Move, MoveAxis::Left), "ui.hearts.key.switch", [this] { resultFocus_ = 0; }, onQuit)
        .on(KeyInput(input::Move, MoveAxis::Right), "ui.hearts.key.switch", [this] { resultFocus_ = 1; }, onNext);
    // A fresh result has declarer -1 and a passed-out board leaves it so. The action is the same
    // in both cases; just the label changes from next to redeal.
    const auto passedOut = [this] { return result_.declarer < 0; };
    for (std::int32_t kind : {input::Confirm, input::Enter})
        resultKeys_
            .on(kind, "ui.bridge.result.next", [this] { nextDeal(); },
                [onNext, passedOut] { return onNext() && !passedOut(); })
            .on(kind, "ui.bridge.result.redeal", [this] { nextDeal(); },
                [onNext, passedOut] { return onNext() && passedOut(); })
            .on(kind, "ui.common.action.quit", quit, onQuit);
    resultKeys_.on(input::Back, "ui.common.action.quit", quit).on(input::Start, "", quit);
    // Bridge's rules page closes on its own keys, not the tables' usual set.
    rulesKeys_ = KeyTable();
    cards::addRulesCloseRows(rulesKeys_, [this] { rulesOpen_ = false; }, {input::Start, input::Help, input::Tab});
}

const KeyTable* BridgeScreen::keyTable() const {
    // Rules come first, so while they are open their keys win over those of the screen beneath.
    if (rulesOpen_) return &rulesKeys_;
    return resultShown_ ? &resultKeys_ : &playKeys_;
}

}  // namespace ui
