/*
 * Puts the hold'em table on the shared poker screen by supplying its text keys, layout, plates,
 * card positions and drawing. The hand lives in hand_, which deal replaces as a whole; the other
 * methods shown mostly turn its fields into texts, rectangles or totals. Rules and payouts come
 * from the texas functions, so nothing here moves chips. nextDealer_ is the one piece of state
 * added here, and it must be worked out from the old hand before the new one is dealt.
 */
#include "games/cards/poker/texas_screen.h"

#include <algorithm>
#include <numeric>

#include "games/cards/card_screens.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace txv {

// Entries are matched to the PokerKeys members by position, so a string inserted or swapped here
// shifts texts without a compile error.
const PokerKeys kKeys{
    "ui.texas.rules",
    "ui.texas.restart",
    "ui.texas.error",
    "ui.texas.action.fold",
    "ui.texas.action.check",
    "ui.texas.action.call",
    "ui.texas.action.raise",
    "ui.texas.action.allin",
    "ui.texas.action.next",
    "ui.texas.action.restart",
    "ui.texas.plate.stack",
    "ui.texas.plate.bet",
    "ui.texas.plate.folded",
    "ui.texas.plate.allin",
    "ui.texas.tip.your",
    "ui.texas.pot",
    "ui.texas.result.target",
    "ui.texas.tip.showdown",
    "ui.texas.tip.foldwin",
    "ui.texas.tip.turn",
    "ui.texas.log.fold",
    "ui.texas.log.check",
    "ui.texas.result.match_win",
    "ui.texas.result.match_lose",
    "ui.texas.result.win",
    "ui.texas.result.lose",
    {"ui.texas.rule.0", "ui.texas.rule.1", "ui.texas.rule.2", "ui.texas.rule.3", "ui.texas.rule.4",
     "ui.texas.rule.5", "ui.texas.rule.6", "ui.texas.rule.7", "ui.texas.rule.8", "ui.texas.rule.9"},
    "ui.texas.tip.showdown_split",
    "ui.texas.label.list_sep",
    "ui.texas.label.list_last",
};

PokerLayout makeLayout() {
    PokerLayout l;
    l.background = 0xff1f3014;
    l.neutralFill = 0xff3d5133;
    l.actionY = 448;
    l.potY = 188;
    l.tipY = 362;
    l.logY = 392;
    l.hintY = 690;
    l.targetColour = 0xff78848c;
    // Between the board and the player's cards, clear of every card on the
    // table and undimmed, so the winning hand can be checked against the
    // board: texts on the left, the buttons and their keys on the right.
    l.result.panel = {150, 348, 966, 150};
    l.result.dim = false;
    l.result.title = {166, 356, 478, 44};
    l.result.pot = {166, 402, 478, 30};
    l.result.stack = {166, 434, 478, 24};
    l.result.target = {166, 460, 478, 24};
    l.result.next = {660, 372, 210, 56};
    l.result.exit = {890, 372, 210, 56};
    l.result.hint = {660, 440, 440, 26};
    l.stepBase = texas::kBigBlind;
    return l;
}
const PokerLayout kLayout = makeLayout();

constexpr std::uint32_t kDefaultStepMs = 460;
// Red sits in the lowest byte: 0x2e is 46.
constexpr std::uint32_t kEmptySlot = 0xff446b2e;  // rgb(46, 107, 68)

}  // namespace txv

std::uint32_t texasStepMs() {
    static const std::uint32_t ms = paceSwitchMs("OV_TEXAS_STEP_MS", txv::kDefaultStepMs);
    return ms;
}

std::unique_ptr<MiniGameScreen> makeTexasScreen(const MiniGameContext& context) {
    return std::make_unique<TexasScreen>(context);
}

TexasScreen::TexasScreen(const MiniGameContext& context)
    : PokerScreenOf(context, txv::kKeys, txv::kLayout, "OV_TEXAS_AUTO", "OV_TEXAS_AUTONEXT", "OV_TEXAS_CARRY",
                       "texas") {
    setAiInterval(texasStepMs());
}

void TexasScreen::deal(bool newMatch, const std::int32_t* carried) {
    // A new match puts the button on seat 0; the next hand moves it one seat.
    nextDealer_ = newMatch ? 0 : (hand_.dealer + 1) % texas::kSeats;
    // This overwrites hand_, so the old dealer has to be read first. With four seats, dealer 3 is
    // followed by dealer 0.
    hand_ = texas::newMatch(rng(), carried, nextDealer_);
}

MatchOutcome TexasScreen::outcome() const { return matchOutcome(texas::matchStatus(hand_.stacks[0])); }

int TexasScreen::chipsInPlay() const {
    // Contributions stay recorded after the pot is paid out.
    return std::accumulate(hand_.stacks.begin(), hand_.stacks.end(), 0) + (hand_.over ? 0 : texas::pot(hand_));
}

// A share of a split pot counts as well, since winners lists every seat that was paid.
bool TexasScreen::playerWon() const {
    return std::find(hand_.winners.begin(), hand_.winners.end(), 0) != hand_.winners.end();
}

bool TexasScreen::leaveWins() const { return playerWon(); }

int TexasScreen::raiseStep(const showhand::Legal& l) const {
    // raiseTo may be held down by a short stack or be 0 for a seat that may not act, so the
    // difference can be small or negative; the step then stays at the big blind. With a bet of 60
    // and a target of 100 the step is 40.
    return std::max(texas::kBigBlind, l.raiseTo - hand_.currentBet);
}

// --- Texts ------------------------------------------------------------------

std::string TexasScreen::seatName(int seat) const { return lookupText(texas::seatKey(seat)); }

std::string TexasScreen::statusText() const {
    return trFormat("ui.texas.status", lookupText(texas::streetKey(hand_.street)), std::to_string(texas::kSmallBlind),
                    std::to_string(texas::kBigBlind));
}

std::vector<int> TexasScreen::handWinners() const {
    std::vector<int> out;
    // Unused places in the fixed-size winners array hold -1 and are dropped.
    for (int w : hand_.winners)
        if (w >= 0) out.push_back(w);
    return out;
}

std::string TexasScreen::logLineText(const texas::LogEntry& e) const {
    // In the blind and board entries a is a chip amount or a street, not a seat, so both must be
    // handled before seatLogLine.
    if (e.key == "ui.texas.log.blind") return trFormat(e.key, std::to_string(e.a), std::to_string(e.b));
    if (e.key == "ui.texas.log.board") return trFormat(e.key, lookupText(texas::streetKey(e.a)));
    return seatLogLine(e);
}

PokerPlate TexasScreen::plate(int seat) const {
    const size_t s = static_cast<size_t>(seat);
    PokerPlate p = seatPlate(seat, seatName(seat));
    if (seat == hand_.smallBlindSeat) p.name += " " + lookupText("ui.texas.badge.sb");
    if (seat == hand_.bigBlindSeat) p.name += " " + lookupText("ui.texas.badge.bb");
    if (seat == hand_.dealer) p.name += " " + lookupText("ui.texas.badge.btn");
    // Hands are named only once the hand is over, and never for a folded seat.
    if (hand_.over && !p.folded) {
        std::vector<int> cards = hand_.hole[s];
        cards.insert(cards.end(), hand_.board.begin(), hand_.board.end());
        // A hand won by folds before the first board cards has just two cards per seat, so no name
        // is set.
        if (cards.size() >= 5) p.handName = lookupText(texas::handNameKey(cards));
        // When the pot is shared, each paid seat's name turns gold, but only if the player is
        // among them.
        p.handNameGold = playerWon() && hand_.payouts[s] > 0;
    }
    return p;
}

// --- Drawing ----------------------------------------------------------------

std::vector<SDL_Rect> TexasScreen::cardRects(int seat) const {
    // The first number of a row is the 1280 width less one card: 1192 is 1280 - 88 and 1222 is
    // 1280 - 58.
    const int n = static_cast<int>(hand_.hole[static_cast<size_t>(seat)].size());
    switch (seat) {
        case 0: return pokerCardRow(n, 1192, 520, 100, 88, 124);
        case 2: return pokerCardRow(n, 1222, 104, 70, 58, 82);
        case 3: return pokerCardColumn(n, 44, 296, 34, 58, 82);
        default: return pokerCardColumn(n, 1120, 296, 34, 58, 82);
    }
}

// Five slots 76 wide at a step of 86 span 430 to 850, centred on 640.
SDL_Rect TexasScreen::boardSlot(int index) { return SDL_Rect{430 + 86 * index, 236, 76, 104}; }

void TexasScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    // Gaps between a seat's cards, kept at 0 for an empty hand so the plate positions stay
    // defined.
    const auto k = [this](int seat) { return std::max(0, static_cast<int>(hand_.hole[static_cast<size_t>(seat)].size()) - 1); };
    // Follows the left edge of the centred card row, 14 further left: two cards give (1192 - 100)
    // / 2 - 14 = 532.
    drawPlate(r, text, 0, (1192 - 100 * k(0)) / 2 - 14, 540, true);
    // e is the width of seat 2's row, and the plate starts 16 past its right end: for two cards e
    // is 128, giving 128 + 576 + 16 = 720.
    const int e = 70 * k(2) + 58;
    drawPlate(r, text, 2, e + (1280 - e) / 2 + 16, 112, false);
    drawPlate(r, text, 3, 44, 196, false);
    drawPlate(r, text, 1, 1178, 196, true);
    for (int i = 0; i < 5; ++i) {
        const SDL_Rect slot = boardSlot(i);
        if (i < static_cast<int>(hand_.board.size()))
            drawCard(r, text, hand_.board[static_cast<size_t>(i)], slot, true);
        else
            strokeSdlRect(r, slot, txv::kEmptySlot);
    }
    for (int seat = 0; seat < texas::kSeats; ++seat) {
        const std::vector<SDL_Rect> rects = cardRects(seat);
        // Other seats' cards turn face up as soon as the hand is over, folded seats and hands won
        // by folds included.
        for (size_t i = 0; i < rects.size(); ++i)
            drawCard(r, text, hand_.hole[static_cast<size_t>(seat)][i], rects[i], seat == 0 || hand_.over);
    }
}

}  // namespace ui
