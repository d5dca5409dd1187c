/*
 * Puts a ShowHand hand on the shared poker screen: it supplies the text keys, the geometry and the
 * status and log texts, and draws the four seats round the table. deal replaces hand_, and the
 * other methods here read it, so plates, cards and totals follow the table state. cardRects and
 * drawTable repeat some of the same coordinates, which have to change together.
 */
#include "games/cards/poker/showhand_screen.h"

#include <algorithm>
#include <numeric>

#include "games/cards/card_screens.h"
#include "games/cards/table_style.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace shv {

// Matched to the fields of PokerKeys by position alone, so two swapped strings still compile and
// show the wrong text.
const PokerKeys kKeys{
    "ui.showhand.rules",
    "ui.showhand.restart",
    "ui.showhand.error",
    "ui.showhand.action.fold",
    "ui.showhand.action.check",
    "ui.showhand.action.call",
    "ui.showhand.action.raise",
    "ui.showhand.action.allin",
    "ui.showhand.action.next",
    "ui.showhand.action.restart",
    "ui.showhand.plate.stack",
    "ui.showhand.plate.bet",
    "ui.showhand.plate.folded",
    "ui.showhand.plate.allin",
    "ui.showhand.tip.your",
    "ui.showhand.pot",
    "ui.showhand.result.target",
    "ui.showhand.tip.showdown",
    "ui.showhand.tip.foldwin",
    "ui.showhand.tip.turn",
    "ui.showhand.log.fold",
    "ui.showhand.log.check",
    "ui.showhand.result.match_win",
    "ui.showhand.result.match_lose",
    "ui.showhand.result.win",
    "ui.showhand.result.lose",
    {"ui.showhand.rule.0", "ui.showhand.rule.1", "ui.showhand.rule.2", "ui.showhand.rule.3", "ui.showhand.rule.4",
     "ui.showhand.rule.5", "ui.showhand.rule.6", "ui.showhand.rule.7", "ui.showhand.rule.8", "ui.showhand.rule.9"},
    nullptr,  // a tie goes to the lowest seat: no shared pots
    nullptr,
    nullptr,
};

PokerLayout makeLayout() {
    PokerLayout l;
    l.background = 0xff161a1e;
    l.neutralFill = cards::kPlainButtonFill;
    l.actionY = 636;
    l.potY = 258;
    l.tipY = 302;
    l.logY = 350;
    l.hintY = 692;
    l.targetColour = 0xff9eacb4;
    // Centred over the dimmed table.
    l.result.panel = {360, 200, 560, 280};
    // The panel spans x 360 to 920, centre 640. The two buttons, 380 to 620 and 660 to 900, lie
    // evenly about that centre, and the hint ends at y 478, just inside the panel's bottom edge at
    // 480.
    l.result.title = {370, 228, 540, 48};
    l.result.pot = {370, 292, 540, 32};
    l.result.stack = {370, 332, 540, 26};
    l.result.target = {370, 364, 540, 24};
    l.result.next = {380, 396, 240, 56};
    l.result.exit = {660, 396, 240, 56};
    l.result.hint = {370, 454, 540, 24};
    l.stepBase = showhand::kAnte;
    return l;
}
const PokerLayout kLayout = makeLayout();

constexpr std::uint32_t kDefaultAiMs = 420;

}  // namespace shv

std::unique_ptr<MiniGameScreen> makeShowHandScreen(const MiniGameContext& context) {
    return std::make_unique<ShowHandScreen>(context);
}

ShowHandScreen::ShowHandScreen(const MiniGameContext& context)
    : PokerScreenOf(context, shv::kKeys, shv::kLayout, "OV_SH_AUTO", "OV_SH_AUTONEXT", "OV_SH_CARRY", "showhand") {
    setAiInterval(paceSwitchMs("OV_SH_AI_MS", shv::kDefaultAiMs));
}

// The new-match flag is ignored: `carried` alone decides the stacks, and null or an entry of zero
// or less gives that seat the starting chips.
void ShowHandScreen::deal(bool, const std::int32_t* carried) { hand_ = showhand::newMatch(rng(), carried); }

MatchOutcome ShowHandScreen::outcome() const { return matchOutcome(showhand::matchStatus(hand_.stacks[0])); }

int ShowHandScreen::chipsInPlay() const {
    return std::accumulate(hand_.stacks.begin(), hand_.stacks.end(), 0) + hand_.pot;
}

// --- Texts ------------------------------------------------------------------

std::string ShowHandScreen::seatName(int seat) const { return lookupText(showhand::seatKey(seat)); }

std::string ShowHandScreen::statusText() const {
    return trFormat("ui.showhand.status", std::to_string(hand_.street), "4", std::to_string(showhand::kAnte));
}

std::vector<int> ShowHandScreen::handWinners() const {
    return hand_.winner >= 0 ? std::vector<int>{hand_.winner} : std::vector<int>{};
}

std::string ShowHandScreen::logLineText(const showhand::LogEntry& e) const {
    // A deal entry holds the street in `a`, not a seat, so it is formatted here instead of as a
    // seat's line.
    if (e.key == "ui.showhand.log.deal") return trFormat(e.key, std::to_string(e.a));
    return seatLogLine(e);
}

PokerPlate ShowHandScreen::plate(int seat) const {
    PokerPlate p = seatPlate(seat, seatName(seat));
    // Names wait for the end of the hand, since earlier they would give away hidden cards. A hand
    // won by folds can hold fewer than five cards, which handNameKey allows for.
    if (hand_.over && !p.folded) {
        p.handName = lookupText(showhand::handNameKey(hand_.hands[static_cast<size_t>(seat)]));
        p.handNameGold = seat == hand_.winner;
    }
    return p;
}

// --- Drawing ----------------------------------------------------------------

std::vector<SDL_Rect> ShowHandScreen::cardRects(int seat) const {
    const int n = static_cast<int>(hand_.hands[static_cast<size_t>(seat)].size());
    switch (seat) {
        case 0: return pokerCardRow(n, 1192, 504, 96, 88, 124);
        case 2: return pokerCardRow(n, 1222, 96, 64, 58, 82);
        case 3: return pokerCardColumn(n, 56, 268, 44, 58, 82);
        default: return pokerCardColumn(n, 1108, 268, 44, 58, 82);
    }
}

bool ShowHandScreen::faceUp(int seat, int index) const {
    // The hidden flags are read only for other seats in a running hand, so the end of a hand
    // uncovers the cards of folded seats too.
    return seat == 0 || hand_.over || !hand_.hidden[static_cast<size_t>(seat)][static_cast<size_t>(index)];
}

void ShowHandScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    const auto k = [this](int seat) { return std::max(0, static_cast<int>(hand_.hands[static_cast<size_t>(seat)].size()) - 1); };
    // 1192 is 1280 less the card width of 88, so half of 1192 - 96 * k is the left edge of a row
    // centred on x 640. Five cards start at 404 and the plate at 382; two cards start at 548 and
    // the plate at 526.
    drawPlate(r, text, 0, (1192 - 96 * k(0)) / 2 - 22, 522, true);
    drawPlate(r, text, 2, (1222 - 64 * k(2)) / 2 - 22, 114, true);
    drawPlate(r, text, 3, 56, 172, false);
    drawPlate(r, text, 1, 1166, 172, true);
    for (int seat = 0; seat < showhand::kSeats; ++seat) {
        const std::vector<SDL_Rect> rects = cardRects(seat);
        for (size_t i = 0; i < rects.size(); ++i)
            drawCard(r, text, hand_.hands[static_cast<size_t>(seat)][i], rects[i], faceUp(seat, static_cast<int>(i)));
    }
}

}  // namespace ui
