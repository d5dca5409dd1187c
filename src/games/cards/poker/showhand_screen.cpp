#include "games/cards/poker/showhand_screen.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "games/cards/card_screens.h"
#include "games/cards/table_style.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace shv {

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
    {"ui.showhand.rule.0", "ui.showhand.rule.1", "ui.showhand.rule.2", "ui.showhand.rule.3", "ui.showhand.rule.4",
     "ui.showhand.rule.5", "ui.showhand.rule.6", "ui.showhand.rule.7", "ui.showhand.rule.8", "ui.showhand.rule.9"},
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

MatchOutcome showHandOutcome(int code) {
    if (code == 1) return MatchOutcome::Won;
    if (code == 0) return MatchOutcome::GoesOn;
    return MatchOutcome::Lost;
}

std::unique_ptr<MiniGameScreen> makeShowHandScreen(const MiniGameContext& context) {
    return std::make_unique<ShowHandScreen>(context);
}

ShowHandScreen::ShowHandScreen(const MiniGameContext& context)
    : PokerScreenOf(context, shv::kKeys, shv::kLayout, "OV_SH_AUTO", "OV_SH_AUTONEXT", "OV_SH_CARRY", "showhand") {
    const char* ms = std::getenv("OV_SH_AI_MS");
    const int v = ms ? std::atoi(ms) : 0;
    setAiInterval(v > 0 ? static_cast<std::uint32_t>(v) : shv::kDefaultAiMs);
}

void ShowHandScreen::deal(bool, const std::int32_t* carried) { hand_ = showhand::newMatch(rng(), carried); }

MatchOutcome ShowHandScreen::outcome() const { return showHandOutcome(showhand::matchStatus(hand_.stacks[0])); }

int ShowHandScreen::chipsInPlay() const {
    return std::accumulate(hand_.stacks.begin(), hand_.stacks.end(), 0) + hand_.pot;
}

// --- Texts ------------------------------------------------------------------

std::string ShowHandScreen::seatName(int seat) const { return lookupText(showhand::seatKey(seat)); }

std::string ShowHandScreen::statusText() const {
    return trFormat("ui.showhand.status", std::to_string(hand_.street), "4", std::to_string(showhand::kAnte));
}

std::string ShowHandScreen::potLine() const {
    const int amount = hand_.over && hand_.lastPot > 0 ? hand_.lastPot : hand_.pot;
    return trFormat("ui.showhand.pot", std::to_string(amount));
}

std::string ShowHandScreen::tipText() const {
    if (hand_.over)
        return trFormat(seatTemplateKey(hand_.showdown ? "ui.showhand.tip.showdown" : "ui.showhand.tip.foldwin",
                                        hand_.winner == 0),
                        seatName(hand_.winner));
    if (hand_.turn != 0) return trFormat("ui.showhand.tip.turn", seatName(hand_.turn));
    return lookupText("ui.showhand.tip.your");
}

std::string ShowHandScreen::logLineText(const showhand::LogEntry& e) const {
    if (e.key == "ui.showhand.log.deal") return trFormat(e.key, std::to_string(e.a));
    // Every other line is about a seat, with the player's own form.
    const std::string key = seatTemplateKey(e.key, e.a == 0);
    if (e.key == "ui.showhand.log.fold" || e.key == "ui.showhand.log.check") return trFormat(key, seatName(e.a));
    return trFormat(key, seatName(e.a), std::to_string(e.b));
}

std::string ShowHandScreen::resultTitle() const {
    switch (outcome()) {
        case MatchOutcome::Won: return lookupText("ui.showhand.result.match_win");
        case MatchOutcome::Lost: return lookupText("ui.showhand.result.match_lose");
        default: break;
    }
    if (hand_.winner != 0) return trFormat("ui.showhand.result.lose", seatName(hand_.winner));
    return lookupText("ui.showhand.result.win");
}

PokerPlate ShowHandScreen::plate(int seat) const {
    PokerPlate p = seatPlate(seat, seatName(seat));
    if (hand_.over && !p.folded) {
        p.handName = lookupText(showhand::handNameKey(hand_.hands[static_cast<size_t>(seat)]));
        p.handNameGold = seat == hand_.winner;
    }
    return p;
}

// --- Drawing ----------------------------------------------------------------

std::vector<SDL_Rect> ShowHandScreen::cardRects(int seat) const {
    const int n = static_cast<int>(hand_.hands[static_cast<size_t>(seat)].size());
    const int k = std::max(0, n - 1);
    std::vector<SDL_Rect> out;
    for (int i = 0; i < n; ++i) {
        switch (seat) {
            case 0: out.push_back({(1192 - 96 * k) / 2 + 96 * i, 504, 88, 124}); break;
            case 2: out.push_back({(1222 - 64 * k) / 2 + 64 * i, 96, 58, 82}); break;
            case 3: out.push_back({56, 268 + 44 * i, 58, 82}); break;
            default: out.push_back({1108, 268 + 44 * i, 58, 82}); break;
        }
    }
    return out;
}

bool ShowHandScreen::faceUp(int seat, int index) const {
    return seat == 0 || hand_.over || !hand_.hidden[static_cast<size_t>(seat)][static_cast<size_t>(index)];
}

void ShowHandScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    const auto k = [this](int seat) { return std::max(0, static_cast<int>(hand_.hands[static_cast<size_t>(seat)].size()) - 1); };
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
