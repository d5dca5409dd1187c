/*
 * Turns the player's input and the computer seats' timed turns into 510K engine moves, and carries
 * the screen from round to round until the match ends. Taps, keys and the driver's rules lead to
 * humanPlay, seatPlay or seatPass, which change game_ through the engine, record the move in
 * trick_ and hand the result to afterMove. There phase_ goes from 0 to 1 when a round ends or to 2
 * when the match does; startNextRound brings 1 back to 0. init has to succeed before play, because
 * it reads the settings and deals. The layout functions are pure arithmetic, and the tap tests use
 * the same rectangles.
 */
#include "games/cards/fivetenk/fivetenk_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/app_services.h"
#include "games/cards/card_screens.h"
#include "games/cards/card_utils.h"
#include "games/cards/fivetenk/fivetenk_ai.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
// Helpers of this file; a named namespace because the game libraries are
// compiled in unity batches.
namespace fivetenk_flow {

constexpr cards::TablePacing kPacing{.firstMoveMs = 0, .computerMs = 700, .autoplayMs = 220, .messageMs = 1600};
constexpr int kDefaultAutoSteps = 4000;
constexpr int kCompactMinTableH = 96;
// Bar, band margins, gap and button row below the table: C + 106 units.
constexpr int kCompactRowsBesideCards = 106;

// lround takes halves away from zero. A compact table 340 high gives 0.04 * 340 = 13.6, so the
// opponents' played cards start at 14.
int nearest(double v) { return static_cast<int>(std::lround(v)); }

std::string number(int v) { return std::to_string(v); }

}  // namespace fivetenk_flow

FiveTenKLayout fiveTenKFullLayout() {
    // The buttons sit closer under the divider, below the round line.
    return cards::wideLayout<FiveTenKLayout>({false, 46});
}

FiveTenKLayout fiveTenKCompactLayout(int width, int height) {
    // The floor of 240 serves the card limit alone, which therefore never drops below 240 - 106 -
    // 96 = 38 units; takeCompact still gets the height as passed.
    const int H = std::max(height, 240);
    // Below about 258 units the 56-unit minimum card would push the button
    // row off the canvas: the cards give way instead.
    const int C = std::max(std::min(cards::TableGeometry::compactCardHeight(height),
                                    H - fivetenk_flow::kCompactRowsBesideCards - fivetenk_flow::kCompactMinTableH),
                           1);
    FiveTenKLayout l;
    // Has to come before the lines below, which read the table and card sizes from the layout.
    l.takeCompact(width, height, C);
    l.barH = l.tableY;
    l.playedW = l.cardW;
    l.playedH = C;
    l.playedStep = l.cardW + 4;
    const cards::BackSize backs = cards::compactBacks(C);
    l.backW = backs.w;
    l.backH = backs.h;
    l.backStep = backs.step;
    l.buttonTop = l.compactButtonY();
    // Five buttons and four gaps of 8 share the table's width. At 640, (640 - 48) / 5 gives 118
    // each, so the row is 5 * 118 + 32 = 622 wide and starts at 9. Below a table width of 268 the
    // minimum of 44 takes over.
    l.buttonW = std::max(std::max(l.tableW - 48, 1) / 5, 44);
    l.buttonX = (l.tableW - 32 - 5 * l.buttonW) / 2;
    // The 8 is the same gap as the 32 above (four gaps) and the 8 in fiveTenKButtonRect; they have
    // to change together, or the row is no longer centred.
    l.buttonPitch = l.buttonW + 8;
    l.fanW = cards::compactSideColumn(l.tableW);
    l.opponentPlayedInset = l.fanW + 26;
    l.opponentPlayedY = std::max(fivetenk_flow::nearest(0.04 * l.tableH), 0);
    // The player's cards end 8 units above the table's bottom; on a table too short for that the
    // offset stops at 0 instead of going negative.
    l.ownPlayedY = std::max(l.tableH - C - 8, 0);
    return l;
}

SDL_Rect fiveTenKButtonRect(const FiveTenKLayout& l, int i) {
    return l.buttonAt(i, 5, l.buttonTop, 8);
}

int fiveTenKHandStep(const FiveTenKLayout& l, int n) { return l.handStep(n, l.cardW + 4); }

// The row spans one full card plus a step for each further one. With cards 90 wide, a step of 40
// and a table of 800, three cards span 170 and start at 315, 355 and 395 from the table's left
// edge.
int fiveTenKHandCardX(const FiveTenKLayout& l, int i, int n) {
    const int step = fiveTenKHandStep(l, n);
    const int span = n <= 1 ? l.cardW : l.cardW + (n - 1) * step;
    return l.tableX + (l.tableW - span) / 2 + i * step;
}

FiveTenKPanelLayout fiveTenKPanelLayout(int width, int height) {
    const int cx = width / 2;
    const int cy = height / 2;
    FiveTenKPanelLayout p;
    // Both sides must fit, else the shrunk panel is used. At 1280 x 720 the panel is 310..970 by
    // 170..550, with the buttons at y 466 and 40 units between them.
    if (width >= 660 && height >= 380) {
        p.panel = SDL_Rect{cx - 330, cy - 190, 660, 380};
        p.titleY = cy - 156;
        p.lineY = cy - 106;
        p.rowsY = cy - 58;
        p.left = SDL_Rect{cx - 240, cy + 106, 220, 56};
        p.right = SDL_Rect{cx + 20, cy + 106, 220, 56};
        return p;
    }
    // The full panel would put its buttons out of reach on this canvas.
    p.fitted = true;
    // Leaves at least 4 units around the panel. At 320 x 240 it is 312 x 232 at (4, 4), and each
    // button gets 312 / 2 - 20 = 136 units: 10 to the panel's edge and 10 to the centre.
    const int pw = std::min(660, std::max(width - 8, 1));
    const int ph = std::min(380, std::max(height - 8, 1));
    p.panel = SDL_Rect{cx - pw / 2, cy - ph / 2, pw, ph};
    const int bw = std::max(std::min(220, pw / 2 - 20), 1);
    const int bh = std::clamp(ph / 6, 30, 56);
    const int by = p.panel.y + ph - bh - 10;
    p.left = SDL_Rect{cx - 10 - bw, by, bw, bh};
    p.right = SDL_Rect{cx + 10, by, bw, bh};
    p.titleY = p.panel.y + 10;
    p.lineY = p.titleY + 36;
    p.rowsY = p.lineY + 28;
    // Three score rows share what lies between rowsY and the buttons, less 20 units. At 320 x 240
    // the buttons start at 188 and the rows at 78, so the step is (188 - 78 - 20) / 3 = 30.
    p.rowStep = std::clamp((by - p.rowsY - 20) / 3, 20, 34);
    return p;
}

// The driver's rules and the key handlers capture this, so the screen must stay at one address
// while they live. They read game_ and phase_ when called, not here, where no match has been dealt
// yet.
FiveTenKScreen::FiveTenKScreen(const MiniGameContext& context)
    : SideTableScreen(context), layout_(fiveTenKFullLayout()), driver_("510k", clock_, turnRules()) {
    // A run without a seed draws a fresh one, so no two such matches repeat.
    seed_ = contextSeed(context_);
    driver_.retryMs = fivetenk_flow::kPacing.computerMs;
    rulesPageIgnoresTab();
    buildKeys();
}

void FiveTenKScreen::buildKeys() {
    // Evaluated at each call, so a key that was valid a moment ago is judged against the present
    // turn and phase.
    auto mine = [this] { return phase_ == 0 && game_.turn == 0 && !game_.seats[0].finished; };
    PlayKeys keys;
    keys.choosing = mine;
    keys.handSize = [this] { return static_cast<int>(game_.seats[0].hand.size()); };
    // Indexes the stored hand without a range check and relies on the index being below handSize.
    // toggleCard gets the card's id, not its position.
    keys.pickAt = [this](int index) { toggleCard(game_.seats[0].hand[static_cast<size_t>(index)]); };
    keys.vertical = Vertical::Pick;
    keys.canPlay = mine;
    keys.canPass = [this, mine] { return mine() && game_.current.type != fivetenk::None; };
    keys.canHint = mine;
    keys.tap = [this](const input::Event& e) { onTableTap(e); };
    addPlayKeys(playKeys_, keys);
    resultKeys_ = roundEndKeys([this] { return phase_ == 1; }, [this] { primaryPanelAction(); },
                               [this](const input::Event& e) { onPanelTap(e); });
}

// Connects the turn driver to the engine. A move is a list of card ids, -1 from seatToMove means
// that nobody can move, and an empty string from apply means that the move was accepted.
TurnDriver<std::vector<int>>::Rules FiveTenKScreen::turnRules() {
    TurnDriver<std::vector<int>>::Rules rules;
    rules.seatToMove = [this] {
        const int seat = game_.turn;
        return phase_ == 0 && seat >= 0 && seat < fivetenk::kSeats && !game_.seats[seat].finished ? seat : -1;
    };
    // The player's seat plays the hint in the automatic run.
    rules.computerMove = [this](int seat) {
        // The computer seats see the whole game and play at aiTier_, while the hint gets only seat
        // 0's hand and the play to beat, with a null pointer for a lead.
        if (seat != 0) return fivetenk::aiChoosePlay(game_, seat, aiTier_);
        return fivetenk::hintPlay(game_.seats[0].hand, game_.current.type == fivetenk::None ? nullptr : &game_.current);
    };
    rules.apply = [this](int seat, const std::vector<int>& cards) {
        return cards.empty() ? seatPass(seat) : seatPlay(seat, cards);
    };
    // The move that always is legal: a pass over a standing play, else the
    // seat's lowest single.
    rules.fallbackMove = [this](int seat) {
        // The last card of sortedHand is taken as the lowest. An empty hand gives an empty list,
        // which apply treats as a pass.
        const std::vector<int>& hand = game_.seats[seat].hand;
        if (game_.current.type != fivetenk::None || hand.empty()) return std::vector<int>{};
        return std::vector<int>{fivetenk::sortedHand(hand).back()};
    };
    // A finished round (phase 1) is not the end here; only the finished match is.
    rules.over = [this] { return phase_ == 2; };
    return rules;
}

void FiveTenKScreen::applyCompactLayout(int width, int height) { layout_ = fiveTenKCompactLayout(width, height); }

// The automatic-run switch, target and tier are set before startMatch, because the deal uses the
// target and scheduling the first computer turn uses the switch.
bool FiveTenKScreen::init(std::string* error) {
    if (!openTable("ui.fivetenk.error", error)) return false;
    driver_.autoRun.on = std::getenv("OV_5TK_AUTO") != nullptr;
    const int asked = envInt("OV_5TK_AUTO_STEPS").value_or(0);
    driver_.autoRun.budget = asked > 0 ? asked : fivetenk_flow::kDefaultAutoSteps;
    rulesOpen_ = std::getenv("OV_5TK_RULES") != nullptr;
    targetScore_ = context_.target > 0 ? context_.target : fivetenk::kDefaultTarget;
    // With labList set the tier is 2 whatever the position; otherwise the tier derived from the
    // position is held within 1..4.
    aiTier_ = context_.labList ? 2 : std::clamp(cards::aiTierFromLevel(context_.pos), 1, 4);
    startMatch();
    return true;
}

void FiveTenKScreen::scheduleComputer() {
    if (phase_ == 0 && game_.turn != 0)
        driver_.schedule(fivetenk_flow::kPacing.computerDelay(driver_.autoRun.on));
}

// The hands are stored sorted because cursor, keys and taps address cards by their position in
// them. The selection holds card ids, and the same ids come back in a new deal, so it has to be
// emptied.
void FiveTenKScreen::startMatch() {
    game_ = fivetenk::newGameSeeded(seed_, targetScore_);
    for (auto& seat : game_.seats) seat.hand = fivetenk::sortedHand(seat.hand);
    phase_ = 0;
    selection_.clear();
    cursor_ = 0;
    resultFocus_ = 0;
    quitRequested_ = won_ = false;
    trick_.clear();
    playSound(context_, "ddzDeal");
    showMessage(roundOpeningText());
    scheduleComputer();
}

void FiveTenKScreen::startNextRound() {
    // The phase test comes first, so nextRound cannot touch a round in progress. If nextRound
    // returns false, the screen stays on the result panel.
    if (phase_ != 1 || !fivetenk::nextRound(game_)) return;
    for (auto& seat : game_.seats) seat.hand = fivetenk::sortedHand(seat.hand);
    phase_ = 0;
    selection_.clear();
    cursor_ = 0;
    trick_.clear();
    playSound(context_, "ddzDeal");
    showMessage(roundOpeningText());
    scheduleComputer();
}

// A negative firstCard means that no turned-up card chose the leader, so the text names the
// previous winner as leading. Otherwise it fills in the card, the count and the leader.
std::string FiveTenKScreen::roundOpeningText() const {
    if (game_.firstCard < 0) {
        return replaceAll(trString("ui.fivetenk.log.prev_winner_first"), "{p0}", cards::seatName(game_.leader));
    }
    std::string text = trString("ui.fivetenk.log.deal_count");
    text = replaceAll(text, "{p0}", fivetenk::cardLabel(game_.firstCard));
    text = replaceAll(text, "{p1}", fivetenk_flow::number(game_.countValue));
    return replaceAll(text, "{p2}", cards::seatName(game_.leader));
}

std::string FiveTenKScreen::seatPass(int seat) {
    const fivetenk::MoveResult result = fivetenk::pass(game_, seat);
    if (result.ok) {
        // Recorded before afterMove, which clears the display when this pass ends the trick; the
        // other way round, the pass would remain on the emptied table.
        trick_.pass(seat);
        playSound(context_, "ddzPass");
        afterMove(result);
        return "";
    }
    const auto& hand = game_.seats[seat].hand;
    if (hand.empty()) return result.reason;
    // Cannot loop, since seatPlay never falls back to a pass: if the single is refused too, that
    // refusal goes to the caller.
    return seatPlay(seat, {fivetenk::sortedHand(hand).back()});
}

std::string FiveTenKScreen::seatPlay(int seat, const std::vector<int>& cards) {
    const fivetenk::MoveResult result = fivetenk::playCards(game_, seat, cards);
    if (!result.ok) return result.reason;
    trick_.play(seat, cards);
    selection_.clear();
    // bombClass is above 0 for mixed and pure 5-10-Ks as well as bombs, so all three get the bomb
    // sound.
    playSound(context_, fivetenk::bombClass(fivetenk::analyzeCombo(cards).type) > 0 ? "ddzBomb" : "ddzPlay");
    afterMove(result);
    return "";
}

// Shared end of every accepted move. The trick is settled first, since the move that takes it may
// also end the round; then either the next computer turn is scheduled or the phase changes.
void FiveTenKScreen::afterMove(const fivetenk::MoveResult& result) {
    if (result.trickTaken) {
        trick_.clear();
        if (result.trickPoints > 0) {
            showMessage(cards::seatFillText("ui.fivetenk.log.takes_points", result.trickWinner == 0,
                                            cards::seatName(result.trickWinner), fivetenk_flow::number(result.trickPoints)));
        }
    }
    if (!result.roundEnded) {
        const int n = static_cast<int>(game_.seats[0].hand.size());
        // The hand may have shrunk under the cursor: with the cursor at 12 and 10 cards left it
        // moves to 9, and with none left the outer max lifts -1 to 0.
        cursor_ = std::max(std::min(cursor_, n - 1), 0);
        scheduleComputer();
        return;
    }
    selection_.clear();
    if (!game_.matchOver) {
        phase_ = 1;
        resultFocus_ = 0;
        playSound(context_, "winSoft");
    } else {
        phase_ = 2;
        won_ = fivetenk::resultKey(game_) == "win";
        playSound(context_, won_ ? "winSoft" : "loseSoft");
    }
}

// Checks run from general to specific, so that each refusal gets its own message: no combination,
// one that does not beat the table, then the engine's own rules.
void FiveTenKScreen::humanPlay() {
    if (phase_ != 0 || game_.turn != 0) return;
    if (!takeCursorCard(game_.seats[0].hand, fivetenk_flow::kPacing.messageMs, false)) return;
    const std::vector<int> cards(selection_.begin(), selection_.end());
    const fivetenk::ComboInfo combo = fivetenk::analyzeCombo(cards);
    // The local vector is also called cards, but a name before :: is looked up among namespaces
    // and types only, so cards::keys still means the namespace.
    if (combo.type == fivetenk::None) return refuse(cards::keys::kIllegalCombo, fivetenk_flow::kPacing.messageMs);
    if (game_.current.type != fivetenk::None && !fivetenk::beats(combo, game_.current)) {
        return refuse(cards::keys::kCannotBeat, fivetenk_flow::kPacing.messageMs);
    }
    const fivetenk::MoveResult result = fivetenk::playCards(game_, 0, cards);
    if (!result.ok) {
        // The engine's reasons are compared as exact strings. Such finishing rules depend on what
        // stays in the hand, which neither analyzeCombo nor beats is given.
        if (result.reason == "tripleOneFinish")
            return refuse("ui.fivetenk.rule.three_with_one_last", fivetenk_flow::kPacing.messageMs);
        if (result.reason == "thinFinish")
            return refuse("ui.fivetenk.rule.three_with_one_only_last", fivetenk_flow::kPacing.messageMs);
        return refuse("ui.fivetenk.error.illegal_play", fivetenk_flow::kPacing.messageMs);
    }
    trick_.play(0, cards);
    selection_.clear();
    playSound(context_, fivetenk::bombClass(combo.type) > 0 ? "ddzBomb" : "ddzPlay");
    afterMove(result);
}

void FiveTenKScreen::humanPass() {
    if (phase_ != 0 || game_.turn != 0) return;
    // With nothing to beat, the player has to lead. The message leaves the selected cards as they
    // are, whereas a real pass drops them first.
    if (game_.current.type == fivetenk::None) {
        showMessage(trString(cards::keys::kLeadCannotPass));
        return;
    }
    selection_.clear();
    seatPass(0);
}

void FiveTenKScreen::hint() {
    if (phase_ != 0 || game_.turn != 0) return;
    const fivetenk::ComboInfo* current = game_.current.type == fivetenk::None ? nullptr : &game_.current;
    offerHint(fivetenk::hintPlay(game_.seats[0].hand, current), fivetenk_flow::kPacing.messageMs);
}

void FiveTenKScreen::showMessage(const std::string& text) { showToast(text, fivetenk_flow::kPacing.messageMs); }

void FiveTenKScreen::update(std::uint32_t now) {
    beginFrame(now);
    if (driver_.autoRun.on) {
        driver_.runAuto(
            [this](bool finished) {
                if (!finished) return "round=" + std::to_string(game_.roundNumber);
                return "winner=" + std::to_string(game_.matchWinner) + " me=" + std::to_string(game_.seats[0].score) +
                       " over=" + (game_.matchOver ? "1" : "0");
            },
            [this] {
                // Between rounds seatToMove gives -1 and no seat could move, so the automatic run
                // deals the next round as a step of its own.
                if (phase_ != 1) return driver_.autoStep();
                startNextRound();
                return true;
            });
        return;
    }
    driver_.turn();
}

void FiveTenKScreen::primaryPanelAction() {
    if (phase_ == 2) {
        quitRequested_ = true;
    } else {
        startNextRound();
    }
}

// Works out the panel from the canvas size on each tap, so no stored rectangle can go stale. The
// right button quits in either result phase; the left one depends on the phase.
void FiveTenKScreen::onPanelTap(const input::Event& e) {
    const FiveTenKPanelLayout p = fiveTenKPanelLayout(context_.width, context_.height);
    if (rectContains(p.left, e.x, e.y))
        primaryPanelAction();
    else if (rectContains(p.right, e.x, e.y))
        quitRequested_ = true;
}

void FiveTenKScreen::onTableTap(const input::Event& e) {
    const auto& hand = game_.seats[0].hand;
    const int n = static_cast<int>(hand.size());
    // Buttons are tested before the turn, so a tap on one is handled even while a computer seat is
    // to move.
    if (tapActions(e.x, e.y, true, 3, [this](int slot) { return fiveTenKButtonRect(layout_, slot); })) return;
    if (game_.turn != 0 || game_.seats[0].finished || n <= 0) return;
    // The unlifted row decides: a lifted card is hit where it lay.
    if (e.y < layout_.handTop || e.y > layout_.handTop + layout_.cardH) return;
    const int step = fiveTenKHandStep(layout_, n);
    // A lone card has step 0, so the division is skipped. With the first card at 315, step 40 and
    // three cards, a tap at 450 gives 135 / 40 = 3, clamped to 2, the last card.
    int i = step > 0 ? (e.x - fiveTenKHandCardX(layout_, 0, n)) / step : 0;
    i = std::clamp(i, 0, n - 1);
    const int left = fiveTenKHandCardX(layout_, i, n);
    // The clamp also catches taps beside the row, and this drops them: in that example the last
    // card covers 395..485, so a tap at 490 also clamps to 2 but selects nothing. Gaps between
    // spread cards miss the same way.
    if (e.x < left || e.x > left + layout_.cardW) return;
    cursor_ = i;
    toggleCard(hand[i]);
}

std::string FiveTenKScreen::debugState() const {
    if (phase_ == 2) return trString(won_ ? cards::keys::kWin : cards::keys::kLose);
    if (phase_ == 1) return replaceAll(trString("ui.fivetenk.status.round_end"), "{p0}", fivetenk_flow::number(game_.roundNumber));
    return trString(cards::keys::kPlaying);
}

std::unique_ptr<MiniGameScreen> makeFiveTenKScreen(const MiniGameContext& context) {
    return std::make_unique<FiveTenKScreen>(context);
}

}  // namespace ui
