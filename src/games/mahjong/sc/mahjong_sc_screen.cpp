/*
 * Feeds the shared mahjong table screen with what is particular to Sichuan play: rule texts, mode
 * and target choice, the missing-suit buttons, seat marks and the result panel. The functions keep
 * no hand state; they read the table state handed to them and build text or marks from it. Seat
 * 0's missing suit is the one thing they change, through declareQue, either from a pressed button
 * in handleRegion or from autoplay in ruleSetStep. Result texts are rebuilt from the list of wins,
 * which may hold several records for one hand.
 */
#include "games/mahjong/sc/mahjong_sc_screen.h"

#include <algorithm>

#include "games/mahjong/common/mahjong_table_screen_impl.h"
#include "data/game_rules.h"
#include "rules/minigame_rules.h"

namespace ui {
namespace {

// Serves templates with at most two values; the remaining two arguments of fillPlaceholders are
// passed as empty strings.
std::string fill4(const std::string& text, const std::string& p0, const std::string& p1 = "") {
    return fillPlaceholders(text, p0, p1, "", "");
}

int suitCount(const std::vector<int>& hand, int suit) {
    return static_cast<int>(
        std::count_if(hand.begin(), hand.end(), [suit](int t) { return mahjong::sc::suitOf(t) == suit; }));
}

// One win as the result panel tells it: who, how, on what, fans and payment.
std::string winText(const mahjong::WinRecord& w) {
    std::string points;
    if (w.selfDrawn) {
        // The points, times the seats that paid them.
        const auto payers = std::count_if(w.deltas.begin(), w.deltas.end(), [](int d) { return d < 0; });
        // Payers are counted from the negative deltas, so a seat that paid nothing is left out:
        // w.points of 4 with deltas 8, -4, -4, 0 passes 4 and 2.
        points = trFormat("ui.mahjong_sc.tpl.points_each", std::to_string(w.points), std::to_string(payers));
    } else {
        points = trFormat("ui.mahjong_sc.tpl.points", std::to_string(w.points));
    }
    std::string text = trFormat("ui.mahjong.tpl.fan_suffix", mahjongSeatName(w.seat), winWay(w.selfDrawn, w.seat),
                                mahjongTileName(w.tile), std::to_string(w.fanTotal), points);
    // Only a win on another seat's tile names the seat it came from, after a middle dot written as
    // UTF-8 bytes.
    if (!w.selfDrawn)
        text += " \xC2\xB7 " + fill4(lookupText("ui.mahjong.log.discarder"), mahjongSeatName(w.fromSeat));
    return text;
}

}  // namespace

const std::vector<const char*>& ScMahjongEngine::rulesKeys() {
    static const std::vector<const char*> battle{
        "ui.mahjong_sc.rule.deck_108",       "ui.mahjong_sc.rule.setup",
        "ui.mahjong_sc.rule.deficiency_opening", "ui.mahjong_sc.rule.deficiency_restriction",
        "ui.mahjong_sc.rule.actions",        "ui.mahjong_sc.rule.rob_kan",
        "ui.mahjong_sc.rule.blood_battle",   "ui.mahjong_sc.rule.continue_until",
        "ui.mahjong_sc.rule.scoring",        "ui.mahjong_sc.rule.payment",
        "ui.mahjong_sc.rule.fan_types",      "ui.mahjong_sc.rule.fan_more",
        "ui.mahjong_sc.rule.root_bonus",
    };
    return battle;
}

// The river list differs from the battle list in two entries, blood_river and hand_locked in place
// of blood_battle and continue_until. A change to a shared rule has to be made in both lists.
const std::vector<const char*>& ScMahjongEngine::rulesKeysFor(const State& s) {
    static const std::vector<const char*> river{
        "ui.mahjong_sc.rule.deck_108",       "ui.mahjong_sc.rule.setup",
        "ui.mahjong_sc.rule.deficiency_opening", "ui.mahjong_sc.rule.deficiency_restriction",
        "ui.mahjong_sc.rule.actions",        "ui.mahjong_sc.rule.rob_kan",
        "ui.mahjong_sc.rule.blood_river",    "ui.mahjong_sc.rule.hand_locked",
        "ui.mahjong_sc.rule.scoring",        "ui.mahjong_sc.rule.payment",
        "ui.mahjong_sc.rule.fan_types",      "ui.mahjong_sc.rule.fan_more",
        "ui.mahjong_sc.rule.root_bonus",
    };
    return s.riverMode ? river : rulesKeys();
}

int ScMahjongEngine::startMode(const MiniGameContext& context, int current) {
    if (context.variant.empty()) return current;
    return context.variant == "river" ? kRiver : kBattle;
}

int ScMahjongEngine::matchTarget(const MiniGameContext& context, const MahjongSwitches& switches) {
    if (context.target > 0) return context.target;
    if (context.campaign && context.rules) {
        // Passing kBattle as the current mode makes a campaign without a variant use the battle
        // row of the scoring table.
        const bool river = startMode(context, kBattle) == kRiver;
        const int fromTable = core::miniGameScoringMode(context.rules->minigame_rules,
                                                        river ? "mahjong_sc_river" : "mahjong_sc_battle",
                                                        std::max(0, context.pos), 0);
        // A table value of zero or less does not count as a target and falls through to the switch
        // below, where a negative value becomes 0.
        if (fromTable > 0) return fromTable;
    }
    return switches.target > 0 ? switches.target : 0;
}

// Returns -1 outside the declaration, 0 while it waits for the player, and 1 when autoplay has
// just declared for seat 0. The other seats chose at the deal, so that one declaration also opens
// play.
int ScMahjongEngine::ruleSetStep(State& s, bool autoplay) {
    if (!mahjong::sc::declaring(s)) return -1;
    if (!autoplay || s.queSuit[0] >= 0) return 0;
    return mahjong::sc::declareQue(s, 0, mahjong::sc::autoQueSuit(s, 0)) ? 1 : 0;
}

// During the declaration the current seat is the dealer, because startHand sets it so; the line
// therefore names the dealer, with a separate template when that is seat 0.
std::string ScMahjongEngine::statusLine(const State& s) {
    if (!mahjong::sc::declaring(s)) return {};
    return trFormat(seatTemplateKey("ui.mahjong_sc.log.round_deficiency", s.currentSeat == 0),
                    mahjongSeatName(s.currentSeat));
}

std::string ScMahjongEngine::hintLine(const State& s) {
    if (mahjong::sc::declaring(s)) return lookupText("ui.mahjong_sc.tip.choose_deficiency");
    // Once play has begun, the hint appears only on seat 0's own turn and only while
    // queSuitPending still reports tiles of its missing suit to shed.
    if (mahjong::sc::ownTurn(s) && mahjong::sc::queSuitPending(s, 0))
        return lookupText("ui.mahjong_sc.fragment.lead_short_suit");
    return {};
}

std::string ScMahjongEngine::debugLine(const State& s) {
    if (!mahjong::sc::declaring(s)) return {};
    return fillPlaceholders(lookupText("ui.mahjong_sc.status.deficiency_waiting"), "", "", "", "");
}

std::string ScMahjongEngine::infoLine(const State& s) {
    const std::string mode =
        lookupText(s.riverMode ? "ui.mahjong_sc.label.blood_river_short" : "ui.mahjong_sc.label.blood_battle_short");
    // A negative suit means seat 0 has not declared yet, so it must be tested before the value is
    // turned into a suit name.
    const std::string que = s.queSuit[0] < 0 ? lookupText("ui.mahjong_sc.status.deficiency_pending")
                                             : trFormat("ui.mahjong_sc.tpl.void_suit", suitLabelText(s.queSuit[0]));
    return fill4(lookupText("ui.mahjong_sc.log.position"), mode, que);
}

std::string ScMahjongEngine::seatMark(const State& s, int seat) {
    // Claim phase 0 is the declaration. The computer seats already hold their choice by then, so
    // marking them would show it to the player before seat 0 has chosen.
    if (seat < 0 || seat >= 4 || mahjong::sc::claimPhase(s) == 0) return {};
    const int que = s.queSuit[static_cast<std::size_t>(seat)];
    return que >= 0 ? trFormat("ui.mahjong.tpl.deficiency_suffix", suitLabelText(que)) : std::string();
}

void ScMahjongEngine::seatMarks(const State& s, MahjongSeatMarks& marks) {
    marks.queSuits = s.queSuit;
    marks.won = s.seatWon;
    marks.revealed = s.winBadge;
    // Seats without a win keep -1. Later records overwrite earlier ones, so a seat that wins twice
    // in blood river shows the tile of its latest win.
    marks.wonTiles = {-1, -1, -1, -1};
    for (const mahjong::WinRecord& w : s.wins)
        if (w.seat >= 0 && w.seat < 4) marks.wonTiles[static_cast<std::size_t>(w.seat)] = w.tile;
}

// Gives the seat's latest win, or null if it has none. The pointer refers into s.wins and must not
// be kept once that list can grow.
const mahjong::WinRecord* ScMahjongEngine::rowWin(const State& s, int seat) {
    const mahjong::WinRecord* last = nullptr;
    for (const mahjong::WinRecord& w : s.wins)
        if (w.seat == seat) last = &w;
    return last;
}

std::string ScMahjongEngine::suitLabelText(int suit) { return mahjongSuitName(suit); }

void ScMahjongEngine::extraRegions(const State& s, std::vector<MahjongHitRegion>& out) {
    // The buttons disappear as soon as seat 0 has a suit, under the same condition that choosing
    // tests.
    if (!mahjong::sc::declaring(s) || s.queSuit[0] >= 0) return;
    // Listed from the last suit, so the column shows characters on top.
    for (int suit = 2; suit >= 0; --suit) {
        MahjongHitRegion region;
        region.kind = kDeclareSuit;
        region.index = suit;
        // The label carries the number of tiles seat 0 holds in that suit, so the player can
        // compare the three choices; the index set above is what handleRegion later declares.
        region.label =
            trFormat("ui.mahjong_sc.tpl.void_button", suitLabelText(suit), std::to_string(suitCount(s.hands[0], suit)));
        region.fill = 0xff2a3a8b;
        out.push_back(std::move(region));
    }
}

// The result of declareQue can be ignored: a second press, or one after the hand has ended, is
// refused there and leaves the state as it was.
void ScMahjongEngine::handleRegion(State& s, const MahjongHitRegion& region) {
    if (region.kind == kDeclareSuit) mahjong::sc::declareQue(s, 0, region.index);
}

std::string ScMahjongEngine::resultHeadline(const State& s) { return winsHeadline(s.wins); }

// Only a hand without wins gets a line here; wins are told by resultParagraph instead.
std::vector<std::string> ScMahjongEngine::resultLines(const State& s) {
    if (s.wins.empty()) return {lookupText("ui.mahjong_sc.status.draw_this_round")};
    return {};
}

std::string ScMahjongEngine::resultParagraph(const State& s) {
    std::string out;
    for (const mahjong::WinRecord& w : s.wins) {
        // The joiner goes in front of each record but the first, so the paragraph does not end
        // with one.
        if (!out.empty()) out += kParagraphJoiner;
        out += winText(w);
    }
    return out;
}

// Matches the extern template declaration in the header: the template's members are compiled here
// once, which is why the implementation header is included in this file.
template class MahjongTableScreen<ScMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongScScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongScScreen>(context);
}

}  // namespace ui
