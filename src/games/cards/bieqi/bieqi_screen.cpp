/*
 * Runs a table of one player and two computer seats: taps and keys become engine moves, a timed
 * driver moves the computer seats, and the frame is drawn straight from game_. A successful play
 * or hand-over from either side ends in afterAction, which drops the selection and then either
 * shows the result or schedules the next move. Two fields act as modes: pendingGiveTo_ holds the
 * computer seat waiting for a card from the player, and slots_ holds the places offered for the
 * selected card. Key conditions, tap handling and drawing read these same fields, so a change to
 * one mode has to be followed through the three of them. The round is set up by startRound, which
 * needs the match seeded first by init.
 */
#include "games/cards/bieqi/bieqi_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/app_services.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_table_screen.h"
#include "games/cards/card_screens.h"
#include "games/cards/card_utils.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
// This file's helpers; named because sources compile in unity batches.
namespace bqv {

using namespace cards::palette;
constexpr std::uint32_t kBarFill = kPanelFill;
constexpr std::uint32_t kBarInner = kPanelInner;
constexpr std::uint32_t kRed = 0xff1f30a8;
constexpr std::uint32_t kCellIdle = 0xff303e4c;
constexpr std::uint32_t kCellLabel = 0xff606e78;
constexpr std::uint32_t kCyan = kCursor;
constexpr std::uint32_t kSlotFocus = 0xff226982;
constexpr std::uint32_t kSlotFill = 0xff1c4250;
constexpr std::uint32_t kHandCursor = 0xff309cff;
constexpr std::uint32_t kCoveredMark = 0xff2828b4;
// Paces the computer seats and also serves as the driver's retry delay.
constexpr std::uint32_t kAiDelayMs = 620;
constexpr std::uint32_t kMessageMs = 1800;
// Much longer than an ordinary toast because the player may think for a while; giveFromCursor
// clears the message as soon as a card is chosen.
constexpr std::uint32_t kGiveWaitMs = 60000;
constexpr int kFullStepCards = 18;  // the widest hand drawn at the full step
// Suit rows top to bottom: spades, hearts, clubs, diamonds.
constexpr int kRowSuits[4] = {2, 1, 3, 0};

// Suits are numbered 0 diamonds, 1 hearts, 2 spades, 3 clubs, which is not the top-to-bottom order
// of the board; kRowSuits maps between the two. A number outside 0 to 3 gives an empty text.
const char* suitSign(int suit) {
    static const char* const kSigns[] = {"\u2666", "\u2665", "\u2660", "\u2663"};
    return suit >= 0 && suit < 4 ? kSigns[suit] : "";
}

// "A", "2" ... "10", "J", "Q", "K" for a natural rank.
std::string naturalName(int natural) {
    if (natural == 1) return "A";
    if (natural == 11) return "J";
    if (natural == 12) return "Q";
    if (natural == 13) return "K";
    return std::to_string(natural);
}

}  // namespace bqv

BieQiLayout bieQiLayout() {
    BieQiLayout l;
    // The card takes the smallest of three limits: the cell it is laid in, 76 (75.56 rounded), and
    // one eighteenth of the hand area, so that a dealt hand fits side by side. It never drops
    // below 10.
    l.cardWidth = std::max(10, std::min({l.cellWidth, static_cast<int>(std::lround(75.55555555555556)),
                                         l.handAreaWidth / bqv::kFullStepCards}));
    // Height follows width, so a card 60 wide is 81 tall.
    l.cardHeight = static_cast<int>(std::lround(l.cardWidth * 1.35));
    l.buttonY = l.boardTop + 544;
    l.footerY = l.boardTop + 606;
    return l;
}

std::unique_ptr<MiniGameScreen> makeBieQiScreen(const MiniGameContext& context) {
    return std::make_unique<BieQiScreen>(context);
}

// The callbacks from turnRules only capture this and read the game when they are called, so they
// can be built here before any round has been dealt.
BieQiScreen::BieQiScreen(const MiniGameContext& context)
    : CardTableScreen(context), layout_(bieQiLayout()), driver_("bieqi", clock_, turnRules()) {
    driver_.retryMs = bqv::kAiDelayMs;
    rulesPageIgnoresTab();
    buildKeys();
}

// The same button is bound several times and the conditions decide which binding applies. Giving
// and placing exclude each other through pendingGiveTo_, placing and choosing through slots_; a
// new mode needs the same care.
void BieQiScreen::buildKeys() {
    namespace act = cards::actions;
    auto giving = [this] { return !resultShown_ && pendingGiveTo_ >= 0; };
    auto placing = [this] { return !resultShown_ && pendingGiveTo_ < 0 && !slots_.empty(); };
    auto choosing = [this] { return myTurn() && slots_.empty(); };
    auto onHand = [this, giving, choosing] { return (giving() || choosing()) && !game_.hands[0].empty(); };
    // Both entries run onTap. The first carries a label for the times when a hand card can be
    // chosen; the unlabelled one keeps buttons, chips and slots reachable at other times.
    playKeys_.on(input::Tap, act::kChooseCards, [this](const input::Event& e) { onTap(e); }, onHand)
        .on(input::Tap, "", [this](const input::Event& e) { onTap(e); });
    playKeys_.on(
        KeyInput(input::Move, MoveAxis::Horizontal), "ui.cards.action.choose_place",
        [this](const input::Event& e) {
            const int n = static_cast<int>(slots_.size());
            // Wraps at both ends. With 3 slots, one step left from 0 gives (-1 % 3 + 3) % 3 = 2;
            // the added n is needed because % keeps the minus sign. The placing condition
            // guarantees that n is not zero.
            slotCursor_ = ((slotCursor_ + e.dx) % n + n) % n;
        },
        placing);
    playKeys_.on(
        KeyInput(input::Move, MoveAxis::Horizontal), act::kChooseCards,
        [this](const input::Event& e) { moveCursor(e.dx); }, onHand);
    // Up/Down (un)select the card at the cursor on the player's turn and
    // while a computer seat waits for a card.
    playKeys_.on(KeyInput(input::Move, MoveAxis::Vertical), act::kPickCard, [this] { toggleAtCursor(); }, onHand);
    // Confirm hands over the card under the cursor while a seat waits, fills the focused slot
    // while slots are offered, and otherwise plays the chosen card. For a joker that last case
    // only opens the slots, so a second Confirm is needed to lay it.
    playKeys_.on(input::Confirm, "ui.bieqi.action.give", [this] { giveFromCursor(); }, giving)
        .on(input::Confirm, "ui.bieqi.action.place", [this] { placeInSlot(slotCursor_); }, placing)
        .on(input::Confirm, act::kPlay, [this] { humanPlay(); }, choosing)
        .on(input::Enter, "ui.bieqi.action.request", [this] { requestCard(); },
            [this] { return myTurn() && bieqi::canRequest(game_, 0) && bieqi::nextSeatWithCards(game_, 1) > 0; })
        .orRefuse([this] { requestCard(); }, [this] { return myTurn(); });  // no one to ask: says so
    auto openRules = [this] { rulesOpen_ = true; };
    playKeys_.on(input::Help, act::kRules, openRules).on(input::Tab, "", openRules).on(input::PageNext, "", openRules);
    // Clears the slots together with the selection they were built from; one left without the
    // other would keep the keys in placing mode or show a stale choice.
    auto clear = [this] {
        slots_.clear();
        slotCursor_ = 0;
        selectedCard_ = -1;
    };
    auto hasChoice = [this] { return !slots_.empty() || selectedCard_ >= 0; };
    auto quit = [this] { quitRequested_ = true; };
    // Back and Start do not quit while a computer seat waits for a card. When a choice exists as
    // well, both conditions can hold, which is why the clear entries are listed ahead of the quit
    // ones.
    auto mayQuit = [this] { return pendingGiveTo_ < 0; };
    playKeys_.on(input::Back, act::kClear, clear, hasChoice)
        .on(input::Start, "", clear, hasChoice)
        .on(input::Back, act::kQuit, quit, mayQuit)
        .on(input::Start, "", quit, mayQuit);

    // The tap hook keeps the strength chips usable on the result page, where picking another
    // strength deals a new round at once.
    resultKeys_ = kitResultKeys({[this] { startRound(); }, 106, nullptr, {}, [this](const input::Event& e) {
                                     return tapChip(e);
                                 }});
}

// The rules page comes first, so while it is open neither the table nor the result behind it gets
// input. render uses the same precedence.
const KeyTable* BieQiScreen::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    return resultShown_ ? &resultKeys_ : &playKeys_;
}

// Gives the driver its whole view of the game as callbacks. The apply callback returns an empty
// string when the move was taken and a reason key when it was refused.
TurnDriver<bieqi::Move>::Rules BieQiScreen::turnRules() {
    TurnDriver<bieqi::Move>::Rules rules;
    // Nobody moves by the clock while the result shows or the player is asked for a card.
    rules.seatToMove = [this] { return resultShown_ || pendingGiveTo_ >= 0 || game_.over ? -1 : game_.turn; };
    rules.computerMove = [this](int seat) { return bieqi::aiChooseMove(game_, seat, aiTier_); };
    rules.apply = [this](int seat, const bieqi::Move& move) { return computerApply(seat, move); };
    rules.legalMoves = [this](int seat) { return seatMoves(seat); };
    rules.over = [this] { return game_.over; };
    return rules;
}

// --- Flow -------------------------------------------------------------------

bool BieQiScreen::init(std::string* error) {
    if (!fullTableReady("ui.bieqi.error", error)) return false;
    layout_ = bieQiLayout();
    // With this environment variable set, the reasoning behind computer hand-overs goes to stderr.
    // fputs adds no line break, so the text is written exactly as it comes.
    if (std::getenv("BIEQI_GIVE_LOG"))
        giveLog_ = [](const std::string& line) { std::fputs(line.c_str(), stderr); };
    // Must come before startRound, which draws its deal seed from seeds_.
    seeds_.startMatch(context_.seed);
    startRound();
    return true;
}

// Used for the first deal, for another round and for a change of strength, so it can run in the
// middle of a round and has to reset the leftovers of any mode.
void BieQiScreen::startRound() {
    game_ = bieqi::newGame(seeds_.nextDeal());
    // The strength picked on the chips applies in the lab list or when there is no positive level;
    // otherwise the level sets it. labTier_ is not reset here, so a pick lasts into later rounds.
    aiTier_ = context_.labList || context_.pos <= 0 ? labTier_ : cards::aiTierFromLevel(context_.pos);
    selectedCard_ = -1;
    handCursor_ = 0;
    resultShown_ = false;
    slots_.clear();
    slotCursor_ = 0;
    // A chip can be tapped while a seat waits for a card. Left set, this would make seatToMove
    // report -1 in the new deal and hold up the computer seats.
    pendingGiveTo_ = -1;
    lastActor_ = -1;
    quitRequested_ = false;
    won_ = false;
    resultFocus_ = 0;
    driver_.schedule(bqv::kAiDelayMs);
    playSound(context_, "ddzDeal");
}

void BieQiScreen::update(std::uint32_t now) {
    beginFrame(now);
    driver_.turn();
}

// Common end of a successful action on either side. It expects the engine to have changed game_
// already, since it reads the new hand size and the over flag.
void BieQiScreen::afterAction() {
    selectedCard_ = -1;
    slots_.clear();
    // Keeps the cursor on a card after the hand shrinks: at index 17 of 18 cards it moves to 16
    // once one is gone. The size is cast to int before subtracting, so an empty hand gives -1,
    // raised to 0, and not a huge unsigned value.
    handCursor_ = std::min(handCursor_, std::max(0, static_cast<int>(game_.hands[0].size()) - 1));
    // Returns before the scheduling below, so no further computer move is timed once the round has
    // ended.
    if (game_.over) {
        resultShown_ = true;
        won_ = game_.result.humanWon;
        playSound(context_, won_ ? "winSoft" : "loseSoft");
        return;
    }
    driver_.schedule(bqv::kAiDelayMs);
}

// Carries out what aiChooseMove picked. Kind 0 asks for a card, and who holds the next cards
// decides whether that completes at once or has to wait for the player.
std::string BieQiScreen::computerApply(int seat, const bieqi::Move& move) {
    if (move.kind != 0) {
        return acted(bieqi::playCard(game_, seat, move), seat, "ddzPlay");
    }
    // The search starts after the asking seat and comes back to it last: for seat 1 it goes 2, 0,
    // 1. Getting the seat itself back therefore means that nobody else holds cards.
    const int g = bieqi::nextSeatWithCards(game_, bieqi::nextSeat(seat));
    if (g < 0 || g == seat) return "noTarget";
    // Between two computer seats the card is chosen and handed over in the same call, with no
    // waiting state.
    if (g != 0) return handOver(seat, bieqi::aiChooseGive(game_, g, giveLog_));
    // The player holds the next cards: the seat waits for the one handed over.
    pendingGiveTo_ = seat;
    handCursor_ = 0;
    showToast(lookupText("ui.bieqi.tip.give_to_prev"), bqv::kGiveWaitMs);
    // Reports the move as taken although the game has not changed yet. Until giveFromCursor resets
    // pendingGiveTo_, seatToMove answers -1 and the driver leaves the seat alone.
    return "";
}

// Lists plain cards, then joker placements, then asking as a default Move of kind 0. The seven of
// hearts, for example, becomes kind 1, suit 1, rank 7, with the joker and covers fields left at
// -1.
std::vector<bieqi::Move> BieQiScreen::seatMoves(int seat) const {
    std::vector<bieqi::Move> moves;
    for (const int card : bieqi::legalMoves(game_, seat))
        moves.push_back(bieqi::Move{1, card, -1, bieqi::cardSuit(card), bieqi::naturalRank(card), -1});
    for (const bieqi::Move& m : bieqi::jokerMoves(game_, seat)) moves.push_back(m);
    if (bieqi::canRequest(game_, seat)) moves.push_back(bieqi::Move{});
    return moves;
}

// Serves hand-overs in both directions; the actor recorded is the seat that asked, not the one
// that gave.
std::string BieQiScreen::handOver(int requester, int card) {
    return acted(bieqi::giveCard(game_, requester, card), requester, "ddzPass");
}

// Turns an engine result into the driver's convention. On a refusal it returns before any screen
// state, sound or timer is touched.
std::string BieQiScreen::acted(const bieqi::MoveResult& result, int actor, const char* sound) {
    if (!result.ok) return result.reason;
    // Kept here because a Move does not say who made it; logText needs the seat to name the last
    // player.
    lastActor_ = actor;
    playSound(context_, sound);
    afterAction();
    return "";
}

void BieQiScreen::requestCard() {
    // Tested again because the button tap in onTap gets here without any condition of its own.
    if (!myTurn()) return;
    // Searches seats 1, 2, 0. If seat 1 is empty and seat 2 holds 5 cards the result is 2; a
    // result of 0 means only the player still has cards, hence the test for g above 0.
    const int g = bieqi::nextSeatWithCards(game_, 1);
    if (bieqi::canRequest(game_, 0) && g > 0) {
        handOver(0, bieqi::aiChooseGive(game_, g, giveLog_));
        return;
    }
    showToast(lookupText("ui.bieqi.status.no_next_player"), bqv::kMessageMs);
}

// Leaves the judgement to the engine: an illegal card is not filtered out beforehand but refused
// here, with a sound and a toast, and the turn stays with the player.
void BieQiScreen::playMove(const bieqi::Move& move) {
    if (bieqi::playCard(game_, 0, move).ok) {
        lastActor_ = 0;
        playSound(context_, "ddzPlay");
        afterAction();
        return;
    }
    playSound(context_, "illegal");
    showToast(lookupText("ui.bieqi.error.card_unplayable"), bqv::kMessageMs);
}

void BieQiScreen::humanPlay() {
    if (!myTurn()) return;
    // An explicit selection wins over the cursor. Without one the card under the cursor is used,
    // so a card can be played without selecting it first.
    int card = selectedCard_;
    const std::vector<int> hand = sortedMine();
    if (card < 0 && handCursor_ >= 0 && handCursor_ < static_cast<int>(hand.size()))
        card = hand[static_cast<size_t>(handCursor_)];
    if (card < 0) {
        showToast(lookupText("ui.bieqi.tip.select_card"), bqv::kMessageMs);
        return;
    }
    // A joker cannot be laid straight away because it may have several places. It becomes the
    // selection, and the filled slots_ switches keys and taps to placing mode.
    if (bieqi::isJoker(card)) {
        selectedCard_ = card;
        rebuildSlots();
        if (slots_.empty()) {
            playSound(context_, "illegal");
            showToast(lookupText("ui.bieqi.error.no_joker_slot"), bqv::kMessageMs);
        } else {
            showToast(lookupText("ui.bieqi.tip.place_joker"), bqv::kMessageMs);
        }
        return;
    }
    bieqi::Move move;
    move.kind = 1;
    move.card = card;
    playMove(move);
}

// Must follow each change of selectedCard_ by the player, since the slots decide what Confirm and
// a tap on the board do next.
void BieQiScreen::rebuildSlots() {
    slots_.clear();
    slotCursor_ = 0;
    // While the player is only choosing a card to hand over it is not their turn, so a selection
    // then offers no slots.
    if (selectedCard_ < 0 || !myTurn()) return;
    if (bieqi::isJoker(selectedCard_)) {
        // jokerMoves lists a place once for each joker held. With two jokers and two free ends it
        // returns four moves, and the filter keeps the two that belong to the selected joker.
        for (const bieqi::Move& m : bieqi::jokerMoves(game_, 0))
            if (m.joker == selectedCard_) slots_.push_back(m);
        return;
    }
    // A plain card fits only its own rank in its own suit, so it gets one slot, or none when it
    // cannot be laid now.
    const std::vector<int> legal = bieqi::legalMoves(game_, 0);
    if (std::find(legal.begin(), legal.end(), selectedCard_) != legal.end())
        slots_.push_back(bieqi::Move{1, selectedCard_, -1, bieqi::cardSuit(selectedCard_),
                                     bieqi::naturalRank(selectedCard_), -1});
}

// Builds a fresh move from the slot, passing only suit and rank for a joker; covers stays at its
// default of -1.
void BieQiScreen::placeInSlot(int index) {
    if (selectedCard_ < 0 || index < 0 || index >= static_cast<int>(slots_.size())) return;
    bieqi::Move move;
    if (bieqi::isJoker(selectedCard_)) {
        move.kind = 2;
        move.joker = selectedCard_;
        move.suit = slots_[static_cast<size_t>(index)].suit;
        move.rank = slots_[static_cast<size_t>(index)].rank;
    } else {
        move.kind = 1;
        move.card = selectedCard_;
    }
    // Done only after suit and rank were copied out of the slot, and before the move is tried, so
    // placing mode ends even if the engine refuses.
    slots_.clear();
    playMove(move);
}

void BieQiScreen::toggleAtCursor() {
    const std::vector<int> hand = sortedMine();
    if (handCursor_ < 0 || handCursor_ >= static_cast<int>(hand.size())) return;
    const int card = hand[static_cast<size_t>(handCursor_)];
    // Picking the selected card again drops the selection; rebuildSlots then sees -1 and leaves
    // the slots empty.
    selectedCard_ = selectedCard_ == card ? -1 : card;
    rebuildSlots();
    playSound(context_, "cardClick");
}

// Stops at the ends of the hand, unlike the slot cursor, which wraps. The test on n also keeps the
// clamp range valid for an empty hand.
void BieQiScreen::moveCursor(int step) {
    const int n = static_cast<int>(game_.hands[0].size());
    if (n > 0) handCursor_ = std::clamp(handCursor_ + step, 0, n - 1);
}

// Hands over the card under the cursor, not the selected one, which is why a tap has to move the
// cursor first.
void BieQiScreen::giveFromCursor() {
    const std::vector<int> hand = sortedMine();
    if (handCursor_ < 0 || handCursor_ >= static_cast<int>(hand.size())) return;
    // The waiting seat is copied and the field reset before the hand-over, so that the move
    // scheduled by afterAction is not blocked by a wait that is already over.
    const int to = pendingGiveTo_;
    pendingGiveTo_ = -1;
    message_.clear();
    handOver(to, hand[static_cast<size_t>(handCursor_)]);
}

std::string BieQiScreen::debugState() const {
    return lookupText(resultShown_ ? cards::keys::kRoundOver : cards::keys::kPlaying);
}

// --- Texts ------------------------------------------------------------------

std::string BieQiScreen::seatLabel(int seat) const {
    if (seat == 0) return lookupText("seat.0");
    return lookupText(seat == 1 ? cards::keys::kNextPlayer : cards::keys::kPrevPlayer);
}

std::string BieQiScreen::statusText() const {
    // The order of these tests matters: the result hides everything else, then the opening text
    // applies, and only after that does a waiting seat decide between the turn text and the prompt
    // to give.
    if (resultShown_) return lookupText(cards::keys::kRoundOver);
    if (game_.phase == "opening")
        return game_.turn != 0 ? seatLabel(game_.turn) + lookupText("ui.bieqi.status.playing_spade7")
                               : lookupText("ui.bieqi.tip.play_spade7");
    if (pendingGiveTo_ < 0)
        return game_.turn == 0 ? lookupText("ui.bieqi.status.your_turn")
                               : seatLabel(game_.turn) + lookupText("ui.bieqi.status.playing");
    return lookupText("ui.bieqi.tip.click_hand_to_give");
}

std::string BieQiScreen::logText() const {
    // A hand-over takes precedence over the last move, so a move shows only while the engine's
    // hasLastGive flag is off.
    if (game_.hasLastGive)
        return cards::seatFillText("ui.bieqi.log.give_card", game_.requester == 0, seatLabel(game_.requester),
                                   seatLabel(game_.giver));
    if (game_.hasLastMove && lastActor_ >= 0) {
        // A joker move keeps its card in the joker field, while card stays at -1 there.
        const int card = game_.lastMove.kind == 2 ? game_.lastMove.joker : game_.lastMove.card;
        return cards::fillText("ui.bieqi.log.play_card", seatLabel(lastActor_), bieqi::cardLabel(card));
    }
    return "";
}

// --- Geometry ---------------------------------------------------------------

SDL_Rect BieQiScreen::cellRect(int suitRow, int natural) const {
    const BieQiLayout& l = layout_;
    // Ranks count from 1 and rows from 0, with 6 pixels between cells, so the seven stands six
    // cell steps from the left edge.
    return SDL_Rect{l.boardLeft + (l.cellWidth + 6) * (natural - 1), l.boardTop + (l.rowHeight + 6) * suitRow,
                    l.cellWidth, l.rowHeight};
}

// Up to 18 cards share one fixed spacing; a hand grown past that by hand-overs is squeezed into
// the same width. With an area of 1224 and cards 68 wide the full step is 1156 / 17 = 68, and 20
// cards get 1156 / 19 = 60.
int BieQiScreen::handStep(int count) const {
    const BieQiLayout& l = layout_;
    const int full = (l.handAreaWidth - l.cardWidth) / (bqv::kFullStepCards - 1);
    if (count <= bqv::kFullStepCards) return full;
    return std::max(1, (l.handAreaWidth - l.cardWidth) / (count - 1));
}

// Centres the hand in its area. With an area of 1224 and both card and step at 68, three cards are
// 204 wide, so the first starts 510 from the left edge and the third at 646.
int BieQiScreen::handCardXAt(int index, int count) const {
    const BieQiLayout& l = layout_;
    const int step = handStep(count);
    const int width = count > 0 ? l.cardWidth + step * (count - 1) : 0;
    return l.boardLeft + (l.handAreaWidth - width) / 2 + step * index;
}

int BieQiScreen::handY() const {
    const BieQiLayout& l = layout_;
    // The hand sits in a fifth row below the four suit rows; 24 is the sum of their four gaps of
    // 6.
    return l.boardTop + 4 * l.rowHeight + 24 + (l.rowHeight - l.cardHeight) / 2;
}

SDL_Rect BieQiScreen::cursorRect(int index, int count) const {
    return SDL_Rect{handCardXAt(index, count), handY(), layout_.cardWidth, layout_.cardHeight};
}

// A hit also moves the hand cursor, and onTap relies on that before it calls giveFromCursor. A
// miss returns -1 and leaves the cursor where it was.
int BieQiScreen::handCardAt(int x, int y) {
    const std::vector<int> hand = sortedMine();
    const int n = static_cast<int>(hand.size());
    const int top = handY();
    // A card's column reaches from a lifted card's top to a lowered one's foot.
    const int i = cards::topmostCardAt(n, x, y, [&](int index) {
        return SDL_Rect{handCardXAt(index, n), top - 14, layout_.cardWidth, layout_.cardHeight + 14};
    });
    if (i < 0) return -1;
    handCursor_ = i;
    return hand[static_cast<size_t>(i)];
}

// Buttons repeat every 216 pixels and are 200 wide, so index 0 starts at 216 and index 3 at 864,
// with 16 between neighbours.
SDL_Rect BieQiScreen::buttonRect(int index) const { return SDL_Rect{216 * (index + 1), layout_.buttonY, 200, 56}; }

// Measures the strength label with its placeholder emptied, as drawHeader draws it, so that the
// chips can start clear of a long translation.
SDL_Rect BieQiScreen::chipLabelRect() const {
    const std::string label = replaceAll(lookupText(cards::keys::kStrength), "{p0}", "");
    int right = 0;
    if (TextCache* text = context_.textCache) {
        int x = 0, y = 0, w = 0, h = 0;
        if (text->inkBounds(label.c_str(), 15, x, y, w, h)) right = x + w;
    }
    return SDL_Rect{128, 43, std::max(1, right + 2), 24};
}

// Used for drawing as well as hit testing, so the two stay aligned. The chips share the width of
// the widest name, at least 58; at the minimum sizes tier 3 starts at 200 + 64 * 2 = 328.
SDL_Rect BieQiScreen::chipRect(int tier) const {
    int left = 200, width = 58;
    if (TextCache* text = context_.textCache) {
        const SDL_Rect label = chipLabelRect();
        left = std::max(left, label.x + label.w + 2);
        for (int k = 1; k <= 4; ++k) width = std::max(width, cards::textWidth(*text, cards::strengthName(k), 15) + 6);
    }
    return SDL_Rect{left + (width + 6) * (tier - 1), 28, width, 26};
}

// --- Input ------------------------------------------------------------------

bool BieQiScreen::tapChip(const input::Event& e) {
    if (!chipsShown()) return false;
    for (int k = 1; k <= 4; ++k) {
        if (!rectContains(chipRect(k), e.x, e.y)) continue;
        // Tapping the current strength changes nothing but still counts as handled. For another
        // one labTier_ is set before startRound, which reads it to choose aiTier_.
        if (k != aiTier_) {
            labTier_ = k;
            startRound();
            showToast(lookupText(cards::keys::kStrengthChanged), bqv::kMessageMs);
        }
        return true;
    }
    return false;
}

// Chips and buttons are tested first, whatever mode the table is in; only a tap that misses them
// is read as giving, placing or choosing.
void BieQiScreen::onTap(const input::Event& e) {
    if (tapChip(e)) return;
    if (rectContains(buttonRect(0), e.x, e.y)) {
        humanPlay();
        return;
    }
    if (rectContains(buttonRect(1), e.x, e.y)) {
        requestCard();
        return;
    }
    if (rectContains(buttonRect(2), e.x, e.y)) {
        rulesOpen_ = true;
        return;
    }
    if (rectContains(buttonRect(3), e.x, e.y)) {
        quitRequested_ = true;
        return;
    }
    if (pendingGiveTo_ >= 0) {
        // One tap is enough to give: handCardAt puts the cursor on the tapped card and
        // giveFromCursor hands that card over.
        if (handCardAt(e.x, e.y) >= 0) giveFromCursor();
        return;
    }
    if (!slots_.empty()) {
        for (size_t i = 0; i < slots_.size(); ++i) {
            // Looks up the board row for the slot's suit by searching kRowSuits, for example row 3
            // for diamonds, which are suit 0.
            int row = 0;
            while (row < 4 && bqv::kRowSuits[row] != slots_[i].suit) ++row;
            if (row < 4 && rectContains(cellRect(row, slots_[i].rank), e.x, e.y)) {
                slotCursor_ = static_cast<int>(i);
                placeInSlot(static_cast<int>(i));
                return;
            }
        }
        // While slots are offered, a tap beside them is ignored and the hand does not react; Back
        // or Start clears the choice.
        return;
    }
    if (myTurn()) {
        const int card = handCardAt(e.x, e.y);
        if (card >= 0) {
            selectedCard_ = selectedCard_ == card ? -1 : card;
            rebuildSlots();
            playSound(context_, "cardClick");
        }
    }
}

void BieQiScreen::onEvent(const input::Event& e) {
    if (const KeyTable* keys = keyTable()) keys->dispatch(e);
}

// --- Drawing ----------------------------------------------------------------

void BieQiScreen::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    const BieQiLayout& l = layout_;
    drawHeader(r, text);
    // Five rows, the four suits and the hand, plus the four gaps of 6 between them.
    const int tableH = 5 * l.rowHeight + 24;
    fillRect(r, 12, l.boardTop, 1256, tableH, bqv::kTableFill);
    strokeRect(r, 12, l.boardTop, 1256, tableH, bqv::kOutline);
    strokeRect(r, 14, l.boardTop + 2, 1252, tableH - 4, bqv::kTableInner);
    drawBoard(r, text);
    drawHand(r, text);
    drawButtons(r, text);
    drawFooter(r, text);
    if (rulesOpen_)
        drawRules(r, text, width, height);
    else if (resultShown_)
        drawResult(r, text, width, height);
}

// The strip between the strength display and the right edge of the bar. If the chips end at 450 it
// starts at 462 and is 794 wide, ending at 1256.
SDL_Rect BieQiScreen::statusArea() const {
    int labelEnd = chipRect(4).x + chipRect(4).w;
    if (!chipsShown()) {
        const std::string label = replaceAll(lookupText(cards::keys::kStrength), "{p0}", cards::strengthName(aiTier_));
        labelEnd = 128 + (context_.textCache ? cards::textWidth(*context_.textCache, label, 16) : 160);
    }
    // Above the seat counts on the bar's lower line.
    return SDL_Rect{labelEnd + 12, 14, 1256 - labelEnd - 12, 28};
}

void BieQiScreen::drawHeader(SDL_Renderer* r, TextCache& text) {
    cards::drawFramedArea(r, 12, 12, 1256, 58, bqv::kBarFill, bqv::kBarInner);
    text.drawText(gameName("bieQi"), 26, 26, bqv::kTitle, 26);
    const std::string label = lookupText(cards::keys::kStrength);
    if (chipsShown()) {
        {
            // The inner block ends this TextBox before the chips below create their own.
            const TextBox box(text, chipLabelRect());
            text.drawText(replaceAll(label, "{p0}", ""), 128, 45, bqv::kMuted, 15);
        }
        for (int k = 1; k <= 4; ++k) {
            const SDL_Rect c = chipRect(k);
            const bool on = k == aiTier_;
            fillSdlRect(r, c, on ? bqv::kTitle : bqv::kBarInner);
            strokeSdlRect(r, c, on ? bqv::kTitle : bqv::kOutline);
            const TextBox box(text, c);
            drawTextCentered(r, text, cards::strengthName(k), c.x + c.w / 2, 30, on ? bqv::kOnTitle : bqv::kText, 15);
        }
    } else {
        text.drawText(replaceAll(label, "{p0}", cards::strengthName(aiTier_)), 128, 44, bqv::kMuted, 16);
    }
    const bool pending = pendingGiveTo_ >= 0;
    const std::string status = statusText();
    const std::string event = logText();
    // The status (with the last event after it) stays right of the difficulty
    // chips or label and inside the bar: long texts shrink, then wrap.
    const SDL_Rect area = statusArea();
    // The last event gets at most a third of the strip. In a strip of 794, an event text 300 wide
    // is cut to 264, which leaves 794 - 278 = 516 for the status.
    const int eventW = event.empty() ? 0 : std::min(cards::textWidth(text, event, 15), area.w / 3);
    const SDL_Rect statusRect{area.x, area.y, area.w - (event.empty() ? 0 : eventW + 14), area.h};
    const std::uint32_t statusColour = pending ? bqv::kGold : (!resultShown_ && game_.turn == 0) ? bqv::kCyan : bqv::kText;
    drawTextInRectFitted(r, text, status, statusRect, statusColour, pending ? 25 : 22, 12);
    if (!event.empty())
        drawTextInRectFitted(r, text, event, SDL_Rect{statusRect.x + statusRect.w + 14, area.y + 6, eventW, area.h - 6},
                             bqv::kMuted, 15, 10, false);
    std::string counts;
    for (int s = 0; s < bieqi::kSeats; ++s) {
        if (s > 0) counts += " \u00b7 ";
        counts += seatLabel(s) + " " + std::to_string(game_.hands[s].size());
    }
    drawTextRight(r, text, counts, 1254, 42, bqv::kMuted, 18);
}

void BieQiScreen::drawBoard(SDL_Renderer* r, TextCache& text) {
    const BieQiLayout& l = layout_;
    for (int row = 0; row < 4; ++row) {
        const int suit = bqv::kRowSuits[row];
        const bool red = suit == 0 || suit == 1;
        drawTextCentered(r, text, bqv::suitSign(suit), 28, l.boardTop + (l.rowHeight + 6) * row + (l.rowHeight - 26) / 2,
                         red ? bqv::kRed : bqv::kText, 26);
        const bool open = game_.suitOpen[suit];
        for (int i = 1; i <= 13; ++i) {
            const SDL_Rect cell = cellRect(row, i);
            // The chain bounds alone decide what counts as laid, so a rank taken by a joker is
            // included; the joker itself is found further down.
            const bool laid = open && game_.chainLow[suit] <= i && i <= game_.chainHigh[suit];
            // The free ends lie just outside the chain: 4 and 10 for a chain from 5 to 9. At an
            // ace or king the end falls on 0 or 14, which the loop never reaches.
            const bool freeEnd = open && (i == game_.chainLow[suit] - 1 || i == game_.chainHigh[suit] + 1);
            // Holds the index of the slot in this cell and not just a flag, so that it can be
            // compared with slotCursor_ to highlight the focused one.
            int offered = -1;
            for (size_t k = 0; k < slots_.size(); ++k)
                if (slots_[k].suit == suit && slots_[k].rank == i) offered = static_cast<int>(k);
            strokeSdlRect(r, cell, offered >= 0 ? bqv::kCyan : freeEnd ? bqv::kGold : bqv::kCellIdle);
            if (offered >= 0) {
                const bool focus = offered == slotCursor_;
                strokeRect(r, cell.x + 2, cell.y + 2, cell.w - 4, cell.h - 4, bqv::kGold);
                fillRect(r, cell.x + 3, cell.y + 3, cell.w - 6, cell.h - 6, focus ? bqv::kSlotFocus : bqv::kSlotFill);
                if (focus) strokeRect(r, cell.x + 4, cell.y + 4, cell.w - 8, cell.h - 8, bqv::kGold);
            }
            if (laid) {
                // Starts from the natural card of the cell and swaps in the joker if a placement
                // is recorded for this suit and rank.
                int shown = bieqi::cardAt(suit, i);
                bool joker = false;
                for (const bieqi::JokerPlacement& p : game_.jokerPlacements) {
                    if (p.suit == suit && p.rank == i) {
                        shown = p.joker;
                        joker = true;
                    }
                }
                cards::drawCardFace(r, text, cards::cardGlyph(shown), cards::cardInk(shown),
                                    cell.x + (l.cellWidth - l.cardWidth) / 2, cell.y + (l.rowHeight - l.cardHeight) / 2,
                                    l.cardWidth, l.cardHeight, false, false);
                // The joker's face does not tell which rank it fills, so the rank is written in
                // the corner.
                if (joker) drawTextRight(r, text, bqv::naturalName(i), cell.x + cell.w - 4, cell.y + cell.h - 20, bqv::kGold, 15);
            } else {
                drawTextCentered(r, text, bqv::naturalName(i), cell.x + cell.w / 2, cell.y + (l.rowHeight - 20) / 2,
                                 bqv::kCellLabel, 20);
            }
        }
    }
}

void BieQiScreen::drawCard(SDL_Renderer* r, TextCache& text, int card, int x, int y, bool selected) {
    cards::drawCardFace(r, text, cards::cardGlyph(card), cards::cardInk(card), x, y, layout_.cardWidth,
                        layout_.cardHeight, selected, false);
}

void BieQiScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    const BieQiLayout& l = layout_;
    const bool pending = pendingGiveTo_ >= 0;
    const bool mine = !resultShown_ && game_.turn == 0;
    if (pending || mine) {
        const std::uint32_t frame = pending ? bqv::kGold : bqv::kCyan;
        const int y = l.boardTop + 4 * l.rowHeight + 25;
        strokeRect(r, l.boardLeft + 1, y, l.handAreaWidth - 2, l.rowHeight - 2, frame);
        strokeRect(r, l.boardLeft + 3, y + 2, l.handAreaWidth - 6, l.rowHeight - 6, frame);
    }
    const std::vector<int> hand = sortedMine();
    const int n = static_cast<int>(hand.size());
    const int top = handY();
    for (int i = 0; i < n; ++i) {
        const int card = hand[static_cast<size_t>(i)];
        // A selected card is drawn 14 higher. The same 14 appears in the cursor frame below and in
        // the hit area of handCardAt, and the three have to change together.
        const bool selected = card == selectedCard_;
        const int x = handCardXAt(i, n);
        const int y = top - (selected ? 14 : 0);
        drawCard(r, text, card, x, y, selected);
        // Marks a card whose place a joker has taken: it stays in the hand and counts at the end,
        // but can no longer be laid. The range test guards the array index.
        if (card >= 0 && card < bieqi::kDeckSize && game_.covered[static_cast<size_t>(card)])
            drawTextRight(r, text, "\u2715", x + l.cardWidth - 6, y + 2, bqv::kCoveredMark, 24);
    }
    if ((pending || mine) && handCursor_ >= 0 && handCursor_ < n) {
        SDL_Rect c = cursorRect(handCursor_, n);
        if (hand[static_cast<size_t>(handCursor_)] == selectedCard_) c.y -= 14;
        strokeRect(r, c.x - 1, c.y - 1, c.w + 2, c.h + 2, bqv::kHandCursor);
        strokeRect(r, c.x - 2, c.y - 2, c.w + 4, c.h + 4, bqv::kHandCursor);
    }
}

void BieQiScreen::drawButtons(SDL_Renderer* r, TextCache& text) {
    if (!resultShown_) {
        // Play and request are shown as enabled only on the player's own turn, not while a card is
        // being handed to another seat.
        const bool mine = game_.turn == 0 && pendingGiveTo_ < 0;
        drawButton(r, text, cards::tableButton(buttonRect(0), lookupText("ui.common.action.play"), mine), 26);
        drawButton(r, text,
                   cards::tableButton(buttonRect(1), lookupText("ui.bieqi.action.request"), mine && bieqi::canRequest(game_, 0)),
                   26);
    }
    drawButton(r, text, cards::tableButton(buttonRect(2), lookupText("ui.common.action.rules"), true), 26);
    drawButton(r, text, cards::tableButton(buttonRect(3), lookupText("ui.common.action.quit"), true), 26);
}

void BieQiScreen::drawFooter(SDL_Renderer* r, TextCache& text) {
    // A toast takes the place of the key hints, since both use the same footer line.
    if (!message_.empty()) {
        drawTextCentered(r, text, message_, 640, layout_.footerY, bqv::kGold, 18);
        return;
    }
    cards::drawKeyHints(r, text, playKeys_, SDL_Rect{20, layout_.footerY - 2, 1240, 24}, bqv::kMuted, 17);
}

void BieQiScreen::drawResult(SDL_Renderer* r, TextCache& text, int w, int h) {
    const int cx = w / 2;
    const int py = h / 2 - 190;
    cards::drawResultFrame(r, w, h, SDL_Rect{cx - 310, py, 620, 380}, bqv::kResultPanel);
    drawTextCentered(r, text, lookupText(won_ ? "ui.bieqi.result.win" : "ui.bieqi.result.lose"), cx, py + 30,
                     won_ ? bqv::kWin : bqv::kLose, 32);
    const bieqi::RoundResult& res = game_.result;
    const std::string colon = lookupText("ui.cards.punct.colon");
    const std::string listSep = lookupText("ui.cards.punct.list");
    std::string counts = lookupText("ui.bieqi.label.remaining_counts") + colon;
    std::string winners;
    std::string losers;
    // Several seats can tie at either end, so the names are joined into lists. With counts of 3, 3
    // and 9, two seats are listed as winners and sharedWin selects the heading for a tie.
    for (int s = 0; s < bieqi::kSeats; ++s) {
        counts += (s > 0 ? " / " : "") + std::to_string(res.handCounts[s]);
        if (res.winner[s]) winners += (winners.empty() ? "" : listSep) + seatLabel(s);
        if (res.loser[s]) losers += (losers.empty() ? "" : listSep) + seatLabel(s);
    }
    drawTextCentered(r, text, counts, cx, py + 92, bqv::kText, 22);
    drawTextCentered(r, text,
                     lookupText(res.sharedWin ? "ui.bieqi.label.tie_min" : "ui.bieqi.label.min") + colon + winners,
                     cx, py + 130, bqv::kGold, 22);
    drawTextCentered(r, text, lookupText("ui.bieqi.label.max") + colon + losers, cx, py + 166, bqv::kMuted, 20);
    cards::drawResultButtons(r, text, cx, py + 296, lookupText("ui.common.action.again"), resultFocus_);
}

void BieQiScreen::drawRules(SDL_Renderer* r, TextCache& text, int w, int h) {
    cards::drawRulesPage(r, text, w, h, playKeys_, rulesKeys_, {
        "ui.bieqi.rule.controls",   "ui.bieqi.rule.setup",          "ui.bieqi.rule.chain",
        "ui.bieqi.rule.request_rule", "ui.bieqi.rule.joker_wild",   "ui.bieqi.rule.joker_optional",
        "ui.bieqi.rule.waste_cards", "ui.bieqi.rule.end_condition",
    });
}

}  // namespace ui
