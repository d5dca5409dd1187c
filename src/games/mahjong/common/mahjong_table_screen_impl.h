/*
 * Runs a table of four seats, with the player at seat 0, for whatever rule set Engine names: it
 * deals, moves the automatic seats, turns taps and keys into calls on the rule set, settles hands
 * and draws the result. init opens a session and startHand fills state_; after that update moves
 * the table by aiStep, onEvent by handleClick, and render draws what they left. The buttons live
 * in regions_, which layoutRegions rebuilds from the state, so an index such as focus_ holds only
 * until the next rebuild. A hand's end shows first in state_.handOver; update answers with
 * finishHand, which sets the screen's own handOver_, and advanceHand leads to the next deal.
 * Optional members of Engine are looked for with requires at compile time, and a common text,
 * colour or rule stands in for a missing one.
 */
#pragma once
// The member definitions of MahjongTableScreen; a rule set's screen file
// includes this once and instantiates the template for its engine adapter.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include <string_view>

#include "app/app_services.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "data/game_rules.h"
#include "games/mahjong/common/mahjong_table_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

namespace mahjong_screen_detail {


// The right and bottom edges are outside: a rect with x 10 and w 5 takes 10 to 14. Two rects that
// touch therefore never both claim a pixel, and a rect of no width or height takes none.
inline bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// Both ways of passing, on a discard and on a kong that could be robbed, so that confirmTarget can
// find either one for Enter.
inline bool isPass(int kind) { return kind == MahjongHitRegion::Pass || kind == MahjongHitRegion::RobPass; }

// The result doubles as a flag: every colour listed has a full alpha byte, and 0 means the kind
// has no colour of its own. drawActionButtons tests that byte and picks a colour from the button's
// state when it is 0.
inline std::uint32_t kindFill(int kind) {
    switch (kind) {
        case MahjongHitRegion::Win:
        case MahjongHitRegion::RobKong: return 0xff2b39c0;
        case MahjongHitRegion::Chow: return 0xff2a6a8b;
        case MahjongHitRegion::Play: return 0xff3e78be;
        case MahjongHitRegion::Pass:
        case MahjongHitRegion::RobPass: return 0xff323e46;
        case MahjongHitRegion::ConcealedKong:
        case MahjongHitRegion::AddedKong:
        case MahjongHitRegion::Pung:
        case MahjongHitRegion::Kong: return 0xff4f7d2e;
        default: return 0;
    }
}

// A tile's name as the rule set writes it (its own names where it has them).
template <class Engine>
std::string shownTileName(int tile) {
    // Decided at compile time: where the rule set has no tileName, the first branch is never
    // instantiated, so the call in it need not compile.
    if constexpr (requires { Engine::tileName(tile); })
        return Engine::tileName(tile);
    else
        return mahjongTileName(tile);
}

}  // namespace mahjong_screen_detail
namespace mahjong_screen_detail {

inline constexpr std::uint32_t kScreenGold = 0xff4fd5ff;
inline constexpr const char* kIdeographicSpace = "\xE3\x80\x80";

// Up to three values go in; the fourth one fillPlaceholders takes is left empty here.
inline std::string fillText(const std::string& text, const std::string& p0, const std::string& p1 = "",
                     const std::string& p2 = "") {
    return fillPlaceholders(text, p0, p1, p2, "");
}

// Only a positive number needs its sign added: 5 gives "+5", 0 gives "0", and -3 keeps the minus
// that to_string writes.
inline std::string signedText(int v) { return (v > 0 ? "+" : "") + std::to_string(v); }

// The height of one line of text at the size (the tallest ink of Latin and
// Chinese).
inline int mahjongLineHeight(TextCache& text, int size) {
    int w = 0, h = 0;
    // The sample holds a capital, a letter that reaches below the baseline and the character 国, so
    // the height covers all three. The width is measured along with it and dropped.
    text.measureText("Ag\xE5\x9B\xBD", size, w, h);
    return h;
}


// A button whose label is fitted inside it: smaller, or on two lines, where
// the language needs the room.
inline void drawMahjongButton(SDL_Renderer* r, TextCache& text, Button b, int size, int minSize = 11) {
    // The button comes by value, so its label can be taken out here: drawButton then paints the
    // face alone and the fitted text goes on top. With the label left in, it would be drawn twice.
    const std::string label = std::move(b.label);
    b.label.clear();
    drawButton(r, text, b, size);
    // Named, not a temporary, so that it lasts until the label below has been drawn.
    const TextBox box(text, SDL_Rect{b.x, b.y, b.w, b.h});
    // The label keeps 4 pixels free at the left and right and 1 above and below. The smaller of
    // size and minSize is the lower limit, so a button asked for at size 9 with a minimum of 11 is
    // not given a minimum above its own size.
    drawTextInRectFitted(r, text, label, SDL_Rect{b.x + 4, b.y + 1, b.w - 8, b.h - 2}, theme::white, size,
                         std::min(size, minSize));
}

// A line that ends at `right`, shrunk down to minSize where it is wider than
// the room left of it; drawn in that room.
inline void drawTextRightFitted(SDL_Renderer* r, TextCache& text, const std::string& s, int right, int y, int room,
                                std::uint32_t color, int size, int minSize) {
    // Tries one size after the other: from 13 down to 11 it measures 13, 12 and 11 and stops at
    // the first that fits. At minSize it stops even if the text is still wider than the room. w
    // and h end up belonging to the size that is drawn.
    int n = size;
    int w = 0, h = 0;
    text.measureText(s, n, w, h);
    while (n > minSize && w > room) text.measureText(s, --n, w, h);
    // Spans the room itself with 1 pixel to spare at the sides and 2 above and below, and lives
    // until the text is drawn.
    const TextBox box(text, SDL_Rect{right - room - 1, y - 2, room + 2, h + 4});
    drawTextRight(r, text, s, right, y, color, n);
}

// A hint part without the gap its text keeps for following other text:
// leading spaces, ideographic spaces and middle dots.
inline std::string bareHintPart(std::string part) {
    // Each pass takes one mark off the front, by its length in UTF-8 bytes, and the loop ends when
    // none is left. " ·Ready" loses one byte, then two, and comes out as "Ready"; a part made of
    // such marks alone comes out empty.
    for (;;) {
        if (part.starts_with(" "))
            part.erase(0, 1);
        else if (part.starts_with("\xE3\x80\x80") || part.starts_with("\xE3\x83\xBB"))  // 　 ・
            part.erase(0, 3);
        else if (part.starts_with("\xC2\xB7"))  // ·
            part.erase(0, 2);
        else
            return part;
    }
}

// The parts that are not empty, joined by the language's separator.
inline std::string joinHintParts(const std::vector<std::string>& parts) {
    // Parts are stripped before they are tested, so one that holds nothing but a gap drops out as
    // well. The parts "", " · a" and "b" become "a", the separator, "b".
    std::string out;
    for (const std::string& part : parts) {
        const std::string bare = bareHintPart(part);
        if (bare.empty()) continue;
        // Asks whether something has been written, not whether this is the first part, so that
        // empty parts at the front leave no separator at the start.
        if (!out.empty()) out += lookupText("ui.key.separator");
        out += bare;
    }
    return out;
}

// A phrase about a seat in the person its verb takes: "self-draws" for
// another seat, "self-draw" after "You".
inline std::string seatPhrase(const char* key, int seat) { return lookupText(seatTemplateKey(key, seat == 0)); }

// Names in a list, joined by "、" as the rules pages write them in every
// language.
inline std::string joinList(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += "\xE3\x80\x81";  // 、
        out += names[i];
    }
    return out;
}

// The headline of a hand the seats won: "You win", "Right wins",
// "Left、Across win".
inline std::string winnersHeadline(const std::vector<int>& seats) {
    // One winner needs a verb that agrees with the seat, second person for seat 0; several share
    // one plural text. An empty list would reach the plural text with no names in it, so
    // winsHeadline sorts that case out beforehand.
    if (seats.size() == 1)
        return trFormat(seatTemplateKey("ui.mahjong.tpl.seat_wins", seats.front() == 0), mahjongSeatName(seats.front()));
    std::vector<std::string> names;
    for (const int seat : seats) names.push_back(mahjongSeatName(seat));
    return trFormat("ui.mahjong.tpl.seats_win", joinList(names));
}

// A button of the rule set's own (kind from FirstRuleSetKind) with the text
// of the key.
inline MahjongHitRegion ruleSetButton(int kind, const char* labelKey, std::uint32_t fill) {
    // The index and the rect keep their defaults: layoutRegions sets the rect, and handleClick
    // passes the region to the rule set if its kind is at least FirstRuleSetKind.
    MahjongHitRegion region;
    region.kind = kind;
    region.label = lookupText(labelKey);
    region.fill = fill;
    return region;
}

// The headline of a hand over its win records: the washout text without one,
// else every winner named.
template <class Wins>
std::string winsHeadline(const Wins& wins) {
    // A hand without records is a washout and has its own text. Otherwise the seats are named in
    // the order of their records.
    if (wins.empty()) return lookupText("ui.mahjong_sc.status.draw");
    std::vector<int> seats;
    for (const auto& w : wins) seats.push_back(w.seat);
    return winnersHeadline(seats);
}

// The result panel's lines over the win records: the washout line without
// one, else line(win) for every win.
template <class Wins, class Line>
std::vector<std::string> winLines(const Wins& wins, Line line) {
    // The list is never empty, as a washout puts its own line in. drawResultPanel relies on the
    // first entry as the main line and sets the others below it.
    std::vector<std::string> lines;
    if (wins.empty()) {
        lines.push_back(lookupText("ui.mahjong_sc.status.draw_this_round"));
        return lines;
    }
    for (const auto& w : wins) lines.push_back(line(w));
    return lines;
}

// How a seat won, in the person its verb takes: by self-draw or on a discard.
inline std::string winWay(bool selfDrawn, int seat) {
    return seatPhrase(selfDrawn ? "ui.mahjong_sc.fragment.tsumo_prefix" : "ui.mahjong_sc.fragment.ron_prefix", seat);
}

// A result row's win from the hand's win records: the seat's first one, its
// fan total read by fans(record).
template <class Wins, class Fans>
MahjongSeatWin seatWinFrom(const Wins& wins, int seat, Fans fans) {
    // A seat without a record gets the row as it is constructed. The break makes the earliest
    // record count when a seat has more than one.
    MahjongSeatWin row;
    for (const auto& w : wins) {
        if (w.seat != seat) continue;
        row.won = true;
        row.fanTotal = fans(w);
        row.tile = w.tile;
        row.selfDrawn = w.selfDrawn;
        break;
    }
    return row;
}

// A win line of fans and points: who, how, on what, the fan total, the points.
template <class Win>
std::string fanPointsLine(const Win& w) {
    // The order of the arguments is the order of the text's placeholders: name, way of winning,
    // tile, fan total, points. Moving one changes what the line says in every language.
    return trFormat("ui.mahjong.tpl.fan_suffix_points_suffix", mahjongSeatName(w.seat), winWay(w.selfDrawn, w.seat),
                    mahjongTileName(w.tile), std::to_string(w.fanTotal), std::to_string(w.points));
}

}  // namespace mahjong_screen_detail

using namespace mahjong_screen_detail;


// Reads the switches from the environment under the rule set's prefix and hands over to the
// constructor below, which does the actual setting up.
template <class Engine>
MahjongTableScreen<Engine>::MahjongTableScreen(const MiniGameContext& context)
    : MahjongTableScreen(context, MahjongSwitches::fromEnvironment(Engine::kSwitchPrefix)) {}

// Sets up the view and the key tables but deals nothing; until init has run there is no session
// and no hand. The handlers made by buildKeys hold this pointer, so the screen must stay at its
// address: a copy or a moved screen would still act on the old one.
template <class Engine>
MahjongTableScreen<Engine>::MahjongTableScreen(const MiniGameContext& context, const MahjongSwitches& switches)
    : context_(context), switches_(switches), clock_(contextTicks(context)) {
    Engine::configureView(view_);
    buildKeys();
}

// A rule set whose id depends on the context answers through a function, the others through a
// constant. The id also finds the game's display name in drawTitleBar.
template <class Engine>
std::string MahjongTableScreen<Engine>::gameId() const {
    if constexpr (requires { Engine::gameId(context_); })
        return Engine::gameId(context_);
    else
        return Engine::kGameId;
}

// The order matters: startHand reads the session, its scores and the mode, so all three are set
// before it. When the canvas is not ready it returns false before a session exists, and error is
// canvasReady's to fill.
template <class Engine>
bool MahjongTableScreen<Engine>::init(std::string* error) {
    if (!canvasReady(context_, gameId(), 0, 0, error)) return false;
    const std::uint32_t seed = contextSeed(context_);
    if constexpr (requires { Engine::startMode(context_, mode_); }) mode_ = Engine::startMode(context_, mode_);
    // A target of 0 means playing without a goal; the rest of the screen tests target > 0 before
    // it speaks of passing or falling short. A rule set with matchTarget decides alone; for the
    // others sessionTarget weighs the context, the level and the switch.
    int target = 0;
    if constexpr (requires { Engine::matchTarget(context_, switches_); })
        target = Engine::matchTarget(context_, switches_);
    else
        target = mahjong::sessionTarget(context_.labList, context_.target, Engine::targetForLevel(context_.pos),
                                        switches_.target);
    session_ = mahjong::newSession(seed, target);
    // Filled before the first deal because startHand passes these scores on to the rule set's new
    // state.
    if constexpr (requires { Engine::kStartingScore; }) session_.scores.fill(Engine::kStartingScore);
    startHand();
    return true;
}

// The namespace has to be written out: a bare sessionOver here would find this member, not the
// function that takes a session.
template <class Engine>
bool MahjongTableScreen<Engine>::sessionOver() const { return mahjong::sessionOver(session_); }

// A challenge whose goal was reached or lost on the hand just settled: a new
// deal would play on a decided match (a lost one could still end won), so
// restart and the mode switch wait for Exit.
template <class Engine>
bool MahjongTableScreen<Engine>::matchDecided() const {
    return handOver_ && sessionOver();
}

template <class Engine>
bool MahjongTableScreen<Engine>::won() const {
    // Without a goal, a rule set that starts from a given score counts the match as won when seat
    // 0 stands above it. Starting from 100, 101 is a win and 100 is not.
    if constexpr (requires { Engine::kStartingScore; })
        if (session_.target <= 0) return session_.scores[0] > Engine::kStartingScore;
    return mahjong::sessionWon(session_, handOver_);
}

// Opening the page also stops the table, since update returns early while rulesOpen_ is set.
template <class Engine>
bool MahjongTableScreen<Engine>::showRules() {
    rulesOpen_ = true;
    return true;
}

// Deals the session's present hand and clears what the screen remembers of the one before. It
// changes nothing in session_, which is why restart and the mode switch can call it again for the
// same hand, while advanceHand moves the session on first.
template <class Engine>
void MahjongTableScreen<Engine>::startHand() {
    // Three forms of Engine::startHand are told apart. One with a Carry type receives what earlier
    // hands left and is tried first, so a rule set with both Carry and a mode is called without
    // the mode. Next comes the form that takes the mode, then the plain one.
    if constexpr (requires { typename Engine::Carry; })
        state_ = Engine::startHand(mahjong::handSeed(session_), session_.dealer, session_.prevailingWind, shownRound(),
                                   session_.scores, carry_);
    else if constexpr (requires { Engine::startHand(1u, 0, 0, 0, session_.scores, mode_); })
        state_ = Engine::startHand(mahjong::handSeed(session_), session_.dealer, session_.prevailingWind, shownRound(),
                                   session_.scores, mode_);
    else
        state_ = Engine::startHand(mahjong::handSeed(session_), session_.dealer, session_.prevailingWind, shownRound(),
                                   session_.scores);
    // When seat 0 opens the hand, the prompt has to be made here: buildRegions reads the win and
    // the kongs it may offer from state_.prompt.
    if (state_.currentSeat == 0) state_.prompt = Engine::preparePlayerTurn(state_);
    handOver_ = false;
    exitFocus_ = 0;
    selected_ = -1;
    focus_ = -1;
    // Back to zero tiles seen, so the first discard of the new hand counts as a river that grew. A
    // count left from the last hand would hide it from render.
    riverSeen_ = {};
    lastDiscardSeat_ = -1;
    lastDiscardTile_ = -1;
    apartTile_ = -1;
    // Neither a tile nor the -1 that stands for no drawn tile, so the next layoutRegions sees a
    // change whatever the new hand holds and sets apartTile_ afresh.
    lastSeenDrawn_ = -2;
    stallGuard_.reset();
    // With the switch on, the rules page opens again at each deal; otherwise a page left open is
    // closed.
    rulesOpen_ = switches_.rules;
    // Uses the random numbers of the new state, so it can only follow the assignment of state_.
    mahjong::startDealAnimation(deal_, state_.rng, clock_.now());
    // A first pause of 500 ticks. If the deal is animated, update replaces it with the animation's
    // own time when play begins.
    aiDeadline_ = clock_.after(500);
}

template <class Engine>
int MahjongTableScreen<Engine>::shownRound() const {
    // The outer test asks whether the rule set has the constant, the inner one what it says, so a
    // rule set may also declare it false. With it true, the number shown is the hands played plus
    // one: 0 played shows 1.
    if constexpr (requires { Engine::kRoundPerHand; })
        if (Engine::kRoundPerHand) return session_.handsPlayed + 1;
    return session_.roundNumber;
}

// Settles a finished hand exactly once: update calls it while handOver_ is still false, and the
// first line sets it. From then on the result panel and its keys take over.
template <class Engine>
void MahjongTableScreen<Engine>::finishHand() {
    handOver_ = true;
    exitFocus_ = 0;
    // A hand can end before its animation does: the result panel takes over.
    deal_.phase = mahjong::kCyclePhasePlay;
    const auto& result = state_.lastResult;
    // The common bookkeeping comes first. A rule set that picks the next dealer itself writes its
    // choice afterwards, so that its choice is the one advanceSession finds.
    mahjong::recordHandEnd(session_, Engine::sessionRules(), state_.scores, result.winner, result.washout);
    if constexpr (requires { Engine::nextDealer(state_, session_.dealer); })
        session_.nextDealer = Engine::nextDealer(state_, session_.dealer);
    // Replaces seat 0's score after it has been recorded, so the goal checks and the result panel
    // work with the given value.
    if (switches_.debugScore) session_.scores[0] = switches_.debugScoreValue;
    // Worked out once per hand and kept, because drawResultPanel reads these in every frame for
    // the seats that did not win.
    for (int seat = 0; seat < 4; ++seat) hints_[seat] = Engine::winningTileHint(state_, seat);
    bool anyWin = false;
    if constexpr (requires { Engine::kWinSoundOnAnyWin; }) anyWin = Engine::kWinSoundOnAnyWin;
    // A washout never sounds bright. A win by seat 0 does, and with kWinSoundOnAnyWin a win by
    // seat 2 does too.
    const bool bright = !result.washout && (result.winner == 0 || anyWin);
    if (context_.playSound) context_.playSound(bright ? "winSoft" : "loseSoft");
}

// Fills the row from the common result first, which suits hands with one winner. A rule set with
// seatWin then replaces the whole row; one with rowWin replaces only the win fields and keeps the
// others, such as nameMark, as constructed.
template <class Engine>
MahjongSeatWin MahjongTableScreen<Engine>::seatRow(int seat) const {
    const mahjong::HandResult& result = state_.lastResult;
    MahjongSeatWin row;
    row.won = !result.washout && result.winner == seat;
    row.fanTotal = result.fanTotal;
    row.tile = result.winTile;
    row.selfDrawn = result.selfDrawn;
    if constexpr (requires { Engine::seatWin(state_, seat); }) {
        row = Engine::seatWin(state_, seat);
    } else if constexpr (requires { Engine::rowWin(state_, seat); }) {
        // Cleared again because the common result may have marked this seat, while here the record
        // alone decides: a null record means the seat did not win.
        row.won = false;
        if (const mahjong::WinRecord* w = Engine::rowWin(state_, seat)) {
            row.won = true;
            row.fanTotal = w->fanTotal;
            row.tile = w->tile;
            row.selfDrawn = w->selfDrawn;
        }
    }
    return row;
}

template <class Engine>
bool MahjongTableScreen<Engine>::seatWon(int seat) const {
    return seatRow(seat).won;
}

// The three steps depend on each other: carryOver must read the finished state_ before startHand
// replaces it, and the session must have moved on before startHand reads its dealer and wind.
template <class Engine>
void MahjongTableScreen<Engine>::advanceHand() {
    if constexpr (requires { typename Engine::Carry; }) Engine::carryOver(carry_, state_);
    mahjong::advanceSession(session_, Engine::sessionRules());
    startHand();
}

// Boils the table down to a text that changes when a tile is drawn, discarded or melded, or when
// the seat, phase or prompt moves on. noteProgress compares these texts to notice a run that has
// stopped. A seat with 5 discards, 1 meld and 10 tiles adds "/5:1:10".
template <class Engine>
std::string MahjongTableScreen<Engine>::progressMark() const {
    std::string mark = std::to_string(state_.drawIndex) + '/' + std::to_string(state_.wall.size()) + '/' +
                       std::to_string(state_.currentSeat) + '/' + std::to_string(state_.phase) + '/' +
                       std::to_string(state_.prompt.kind) + '/' + (state_.robKongPending ? "r" : "-");
    // The separators keep neighbouring counts apart; without them 1 and 12 would read the same as
    // 11 and 2.
    for (int s = 0; s < mahjong::kSeats; ++s)
        mark += '/' + std::to_string(state_.rivers[s].size()) + ':' + std::to_string(state_.melds[s].size()) + ':' +
                std::to_string(state_.hands[s].size());
    return mark;
}

// An automatic run that leaves the table unchanged for the guard's limit of
// steps ends the hand as a washout, with one line on standard error, so it
// never spins.
template <class Engine>
void MahjongTableScreen<Engine>::noteProgress(bool& stalled) {
    // stalled is only ever set to true here, so the caller has to start it as false.
    if (!stallGuard_.stalled(progressMark())) return;
    std::fprintf(stderr, "[mj] autoplay stall: hand %d phase %d seat %d\n", session_.handsPlayed + 1, state_.phase,
                 state_.currentSeat);
    std::fflush(stderr);
    // The rule set closes the hand in its own way; handOver is then set in any case, since the
    // turbo loop stops on it and settling depends on it.
    Engine::endHand(state_);
    state_.handOver = true;
    stalled = true;
}

// One frame of the table. In order: the clock, the exit, a hand waiting to be settled, the halt
// for the result panel or the rules page, then turbo, the deal animation, or one timed step. An
// animation and an automatic step never share a frame.
template <class Engine>
void MahjongTableScreen<Engine>::update(std::uint32_t nowTicks) {
    clock_.frame(nowTicks);
    if (exitRequested_) return;
    // Catches a hand that ended between frames, for example by the player's own click. It stands
    // before the halt below, so such a hand is settled even with the rules page open.
    if (!handOver_ && state_.handOver) finishHand();
    if (handOver_ || rulesOpen_) return;
    // Turbo skips the animation and ignores aiDeadline_, playing up to turboSteps steps in one
    // frame. The limit gives the frame back to drawing and input.
    if (switches_.turbo) {
        deal_.phase = mahjong::kCyclePhasePlay;
        bool stalled = false;
        // Both flags are tested: aiStep ends a hand through state_.handOver, while handOver_
        // changes only in finishHand.
        for (int i = 0; i < switches_.turboSteps && !handOver_ && !state_.handOver && !stalled; ++i) {
            aiStep();
            noteProgress(stalled);
        }
        // Settled in the same frame, so render already finds the result and not a table with
        // nothing left to do.
        if (!handOver_ && state_.handOver) finishHand();
        return;
    }
    const std::uint32_t now = clock_.now();
    if (deal_.phase != mahjong::kCyclePhasePlay) {
        // The animation needs each hand's size as its goal, because state_ already holds the
        // complete hands while they are still being shown as dealt.
        std::array<int, mahjong::kSeats> sizes{};
        for (int seat = 0; seat < mahjong::kSeats; ++seat) sizes[seat] = static_cast<int>(state_.hands[seat].size());
        bool began = false;
        if constexpr (requires { Engine::kDealBlocks; })
            began = mahjong::stepBlockDealAnimation(deal_, state_.rng, state_.dealer, sizes, now, Engine::kDealBlocks);
        else
            began = mahjong::stepDealAnimation(deal_, state_.rng, state_.dealer, sizes, now);
        // The first automatic step waits for the animation's last pause instead of the 500 ticks
        // set by startHand, which may have run out during the deal.
        if (began) aiDeadline_ = deal_.nextTick;
        return;
    }
    if (ticksReached(now, aiDeadline_)) {
        aiStep();
        // Watched only under autoplay. With a person at seat 0 the table rightly stays unchanged
        // for as long as they think, and the guard would take that for a stall.
        if (switches_.autoplay) {
            bool stalled = false;
            noteProgress(stalled);
            if (stalled) finishHand();
        }
    }
}

// Makes at most one move for whoever is due and returns whether something was done. It also sets
// the time of the next step in aiDeadline_. Seat 0 is played here only under autoplay or turbo;
// otherwise its turn and its claims wait for handleClick or clickDiscard.
template <class Engine>
bool MahjongTableScreen<Engine>::aiStep() {
    const std::uint32_t now = clock_.now();
    const bool autoplay = switches_.autoplay || switches_.turbo;
    if (state_.handOver) return false;
    if constexpr (requires { Engine::ruleSetStep(state_, autoplay); }) {
        // The rule set's own phases come first. A positive answer means it acted, 0 means the
        // moment is its own but nothing was done, and a negative one leaves the step to the common
        // flow below.
        const int step = Engine::ruleSetStep(state_, autoplay);
        if (step > 0) aiDeadline_ = now + 220;
        if (step >= 0) return step > 0;
    }
    if (state_.phase == mahjong::kPhaseClaim) {
        // Robbing a kong is asked before ordinary claims. Autoplay answers false, which is the
        // same answer the pass button gives.
        if (state_.robKongPending && state_.prompt.kind == mahjong::kPromptRobKong) {
            if (!autoplay) return false;
            const bool acted = Engine::answerRobKong(state_, false);
            aiDeadline_ = now + 220;
            return acted;
        }
        // No claim is being asked of the player yet, so this looks again after a short 60 ticks.
        if (state_.prompt.kind != mahjong::kPromptClaim) {
            aiDeadline_ = now + 60;
            return false;
        }
        if (!autoplay) return false;
        // Reads as (canWin and playerRon succeeded) ? true : playerPass. A win that is refused
        // therefore still ends in a pass, and autoplay never takes a pung, kong or chow on this
        // path.
        const bool acted = state_.prompt.canWin && Engine::playerRon(state_) ? true
                                                                                 : Engine::playerPass(state_);
        aiDeadline_ = now + 220;
        return acted;
    }
    // The longer pause of 380 ticks lets a person follow the other seats; a run without one uses
    // 120.
    if (state_.currentSeat != 0) {
        Engine::runAi(state_, 1);
        aiDeadline_ = now + (autoplay ? 120 : 380);
        return true;
    }
    // Returns without moving aiDeadline_, so update comes back here each frame and does nothing
    // until the player has acted.
    if (!autoplay) return false;
    aiDeadline_ = now + 220;
    // Declarations come before the win, and the win before the discard, because a discard gives up
    // the turn and with it the other two.
    if constexpr (requires { Engine::autoDeclare(state_); })
        if (Engine::autoDeclare(state_)) return true;
    if (state_.prompt.canSelfDraw && Engine::playerTsumo(state_)) return true;
    const int tile = Engine::chooseAiDiscard(state_, 0);
    // The loop after this walks a copy of the hand: a discard that is accepted changes
    // state_.hands[0], which would break a loop running over it.
    if (tile >= 0 && Engine::playerDiscard(state_, tile)) return true;
    // The choice was refused: any tile the hand may give up instead.
    for (int held : std::vector<int>(state_.hands[0]))
        if (Engine::playerDiscard(state_, held)) return true;
    // No tile was accepted, so the table stays as it was. Under autoplay or turbo, noteProgress
    // sees the same mark again and can end the hand.
    return false;
}

// ---- input -------------------------------------------------------------------

template <class Engine>
bool MahjongTableScreen<Engine>::ownTurn() const {
    // The animation phase has to be ruled out as well, because state_ may already name seat 0 as
    // the one to act while its tiles are still being dealt on screen.
    return deal_.phase == mahjong::kCyclePhasePlay && !handOver_ && !state_.handOver && state_.phase == mahjong::kPhaseAct &&
           state_.currentSeat == 0;
}

template <class Engine>
bool MahjongTableScreen<Engine>::choosing() const {
    // Neither state_.handOver nor the phase is tested here: the rule set decides when its own
    // choice is open. Rule sets without such a choice always give false.
    if constexpr (requires { Engine::choosing(state_); })
        return deal_.phase == mahjong::kCyclePhasePlay && !handOver_ && Engine::choosing(state_);
    return false;
}

template <class Engine>
bool MahjongTableScreen<Engine>::claimWindow() const {
    // Tells the phase only, not whether seat 0 has anything to answer. Callers that need a button
    // look at focusCandidates as well.
    return deal_.phase == mahjong::kCyclePhasePlay && !handOver_ && !state_.handOver && state_.phase == mahjong::kPhaseClaim;
}

template <class Engine>
std::string MahjongTableScreen<Engine>::rankNumeral(int rank) {
    // Looked up every time, so a language switch shows at once.
    if (rank < 1 || rank > 9) return std::string();
    return lookupText("ui.mahjong.label.rank." + std::to_string(rank));
}

// The pair holds the two tiles that would complete the chow. They are shown in rising order
// whichever way they are stored, so ranks 5 and 4 read as 4 and 5, and the first tile's suit
// stands for both.
template <class Engine>
std::string MahjongTableScreen<Engine>::chowOptionLabel(const std::pair<int, int>& option) const {
    const int r1 = mahjong::tileRank(option.first);
    const int r2 = mahjong::tileRank(option.second);
    std::string suit;
    if (mahjong::isSuited(option.first)) {
        const int tileSuit = mahjong::tileSuit(option.first);
        const char* bamboo = "ui.mahjong.label.tiao";
        const char* circles = "ui.mahjong.label.tong";
        if constexpr (requires { Engine::kBambooSuitKey; }) bamboo = Engine::kBambooSuitKey;
        if constexpr (requires { Engine::kCircleSuitKey; }) circles = Engine::kCircleSuitKey;
        // Suit 0 has one text everywhere; suits 1 and 2 may be named differently by the rule set
        // through the keys above.
        suit = lookupText(tileSuit == 0 ? "ui.mahjong.label.wan" : tileSuit == 1 ? bamboo : circles);
    }
    return trFormat("ui.mahjong.tpl.chow_option", rankNumeral(std::min(r1, r2)), rankNumeral(std::max(r1, r2)), suit);
}

// Lists what can be pressed now, without places on screen. The order carries meaning:
// layoutRegions stacks the action buttons upwards in this order, and on a claim Space without a
// focus presses the first usable one. At most one of the blocks for result, robbed kong, claim or
// own turn contributes.
template <class Engine>
std::vector<MahjongHitRegion> MahjongTableScreen<Engine>::buildRegions() const {
    std::vector<MahjongHitRegion> out;
    auto add = [&out](int kind, int index, std::string label) {
        MahjongHitRegion region;
        region.kind = kind;
        region.index = index;
        region.label = std::move(label);
        region.fill = kindFill(kind);
        out.push_back(std::move(region));
    };
    // No buttons during the dice and the deal, as they would reveal what the full hand in state_
    // already allows.
    if (deal_.phase != mahjong::kCyclePhasePlay) return out;
    if (handOver_) {
        // A match that is over leaves a single button. Its colour then tells how it ended:
        // reaching the target exactly counts as passed.
        if (sessionOver()) {
            // The button names what it does, as the key hint does; the
            // headline and the standing line say how the session ended, and
            // the fill shows it.
            const bool passed = session_.scores[0] >= session_.target;
            add(MahjongHitRegion::Exit, 0, lookupText("ui.fishing.status.ended"));
            out.back().fill = passed ? 0xff3e7b3e : 0xff2a3a8b;
        } else {
            add(MahjongHitRegion::NextHand, 0,
                lookupText(session_.target > 0 ? "ui.fivetenk.action.next_round" : "ui.common.action.again"));
            add(MahjongHitRegion::Exit, 0, lookupText("ui.fishing.status.ended"));
        }
        return out;
    }
    // Between the end of the hand and finishHand there is nothing to press.
    if (state_.handOver) return out;
    const auto& prompt = state_.prompt;
    if (state_.phase == mahjong::kPhaseClaim && state_.robKongPending && prompt.kind == mahjong::kPromptRobKong) {
        add(MahjongHitRegion::RobKong, 0, lookupText("ui.mahjong.action.rob_kan"));
        add(MahjongHitRegion::RobPass, 0, lookupText("ui.mahjong.action.pass"));
        return out;
    }
    if (state_.phase == mahjong::kPhaseClaim && prompt.kind == mahjong::kPromptClaim) {
        const char* winKey = "ui.mahjong.action.hu";
        if constexpr (requires { Engine::kClaimWinKey; }) winKey = Engine::kClaimWinKey;
        // Win, kong, pung, chow, pass: since the first entry is what Space presses, an offered win
        // comes before the lesser claims and the pass stays last.
        if (prompt.canWin) add(MahjongHitRegion::Win, 0, lookupText(winKey));
        if (prompt.canKong) add(MahjongHitRegion::Kong, 0, lookupText("ui.mahjong.action.kan"));
        if (prompt.canPung) add(MahjongHitRegion::Pung, 0, lookupText("ui.mahjong.action.peng"));
        // One button per way to complete the chow. The index is the position in chowOptions, which
        // handleClick hands on to playerChow.
        for (std::size_t i = 0; i < prompt.chowOptions.size(); ++i)
            add(MahjongHitRegion::Chow, static_cast<int>(i), chowOptionLabel(prompt.chowOptions[i]));
        add(MahjongHitRegion::Pass, 0, lookupText("ui.mahjong.action.pass"));
        return out;
    }
    // Two ways to show the discard button: normally it appears once a tile is selected, but a rule
    // set may ask for it at all times, and then it is added last.
    bool playLast = false;
    if constexpr (requires { Engine::kPlayAlwaysShown; }) playLast = Engine::kPlayAlwaysShown;
    const bool own = state_.phase == mahjong::kPhaseAct && state_.currentSeat == 0;
    if (own) {
        if (prompt.canSelfDraw) {
            const char* winKey = "ui.mahjong.action.tsumo_win";
            if constexpr (requires { Engine::kSelfDrawWinKey; }) winKey = Engine::kSelfDrawWinKey;
            add(MahjongHitRegion::Win, 0, lookupText(winKey));
        }
        // For kongs the index holds the tile itself, not a position in kongOptions, because
        // playerSelfKong is called with a tile.
        for (const auto& kong : prompt.kongOptions) {
            if constexpr (requires { Engine::kongLabel(state_, kong); }) {
                add(kong.added ? MahjongHitRegion::AddedKong : MahjongHitRegion::ConcealedKong, kong.tile,
                    Engine::kongLabel(state_, kong));
            } else if (kong.added)
                add(MahjongHitRegion::AddedKong, kong.tile,
                    lookupText("ui.mahjong.action.add_kan") + shownTileName<Engine>(kong.tile));
            else
                add(MahjongHitRegion::ConcealedKong, kong.tile,
                    lookupText("ui.mahjong.action.concealed_kan") + shownTileName<Engine>(kong.tile));
        }
        // The index is the selected position in the hand. A selection beyond the hand, left from
        // before it shrank, gives no button.
        if (!playLast && selected_ >= 0 && selected_ < handTileCount())
            add(MahjongHitRegion::Play, selected_, lookupText("ui.common.action.play"));
    }
    // Called outside the test for seat 0's turn, so the rule set must judge for itself whether its
    // buttons belong to this moment.
    if constexpr (requires { Engine::extraRegions(state_, out); }) Engine::extraRegions(state_, out);
    if (own && playLast) {
        add(MahjongHitRegion::Play, selected_, lookupText("ui.common.action.play"));
        // Kept visible but dead while no tile is selected; its index is then -1. The fill is
        // emptied because a fill with colour would win over the grey of a disabled button in
        // drawActionButtons.
        if (selected_ < 0) {
            out.back().disabled = true;
            out.back().fill = 0;  // drawn grey
        }
    }
    return out;
}

// Brings selection, focus, buttons and their places into line with the state. It runs before input
// is dispatched and in each render, and its own order counts: the drawn tile decides the default
// selection, the selection decides whether there is a play button, and the buttons decide whether
// the focus is still good.
template <class Engine>
void MahjongTableScreen<Engine>::layoutRegions() {
    const bool own = ownTurn();
    // A selected tile means something only in seat 0's own turn. The button focus may also live on
    // through a claim or a choice of the rule set's own, where buttons are all there is.
    if (!own) {
        selected_ = -1;
        if (state_.phase != mahjong::kPhaseClaim && !choosing()) focus_ = -1;
    }
    // Counts as no tile while the deal is shown, so the tile that stands apart appears when play
    // begins and not before.
    const int drawn = (deal_.phase == mahjong::kCyclePhasePlay && state_.currentSeat == 0) ? state_.lastDrawnTile : -1;
    // Acts on the change only. When the turn passes on the value falls to -1, so drawing the same
    // tile in the next turn is noticed again.
    if (drawn != lastSeenDrawn_) {
        lastSeenDrawn_ = drawn;
        apartTile_ = drawn < 0 ? -1 : drawn;
    }
    // At the start of the turn the tile shown face up in the layout is selected by itself, so that
    // Space can discard it at once. A selection the player made is left alone.
    if (own && selected_ < 0 && apartTile_ >= 0) {
        const auto rects =
            view_.handTileRects(state_.hands[0], state_.melds[0], state_.flowers[0], apartTile_, -1);
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (rects[i].faceUp) {
                selected_ = static_cast<int>(i);
                break;
            }
    }
    regions_ = buildRegions();
    // The list may have become shorter or different since the focus was set: a focus of 3 in a
    // list of two buttons is dropped. The play button never holds the focus, as the arrows choose
    // its tile instead.
    if (focus_ >= static_cast<int>(regions_.size()) ||
        (focus_ >= 0 && (regions_[focus_].disabled || regions_[focus_].kind == MahjongHitRegion::Play)))
        focus_ = -1;
    // Action buttons grow upwards from the bottom: the first stands at 661, the next at 617, then
    // 573, which leaves 10 units between buttons 34 high. The result panel's two buttons have
    // fixed places and use up no step.
    int stackY = 661;
    for (auto& region : regions_) {
        if (region.kind == MahjongHitRegion::NextHand) {
            region.rect = toScreenRect(828, 592, 180, 36);
        } else if (region.kind == MahjongHitRegion::Exit) {
            // At the panel's right edge, alone or beside the next-hand button.
            region.rect = toScreenRect(1028, 592, 180, 36);
        } else {
            region.rect = toScreenRect(1084, stackY, 112, 34);
            stackY -= 44;
        }
    }
    // Set only where the rule set has modes; tapAt asks modeSwitchable before it looks at this
    // rect. The title buttons are 104 wide and stand 114 apart.
    if constexpr (requires { Engine::nextMode(mode_); }) modeRect_ = toScreenRect(810, 10, 104, 36);
    rulesRect_ = toScreenRect(924, 10, 104, 36);
    restartRect_ = toScreenRect(1038, 10, 104, 36);
    exitRect_ = toScreenRect(1152, 10, 104, 36);
}

// Carries out one button, whether tapped or pressed by key. The region is a reference into
// regions_, so nothing called from here may rebuild that list while the region is still being
// read.
template <class Engine>
void MahjongTableScreen<Engine>::handleClick(const MahjongHitRegion& region) {
    switch (region.kind) {
        case MahjongHitRegion::Win:
            // One kind serves both wins; the phase tells a win on another seat's discard from a
            // win on the own draw.
            if (state_.phase == mahjong::kPhaseClaim)
                Engine::playerRon(state_);
            else
                Engine::playerTsumo(state_);
            break;
        case MahjongHitRegion::ConcealedKong:
        case MahjongHitRegion::AddedKong: Engine::playerSelfKong(state_, region.index); break;
        case MahjongHitRegion::Pung: Engine::playerPung(state_); break;
        case MahjongHitRegion::Kong: Engine::playerExposedKong(state_); break;
        case MahjongHitRegion::Chow: Engine::playerChow(state_, region.index); break;
        case MahjongHitRegion::Pass: Engine::playerPass(state_); break;
        case MahjongHitRegion::Play: {
            const auto rects =
                view_.handTileRects(state_.hands[0], state_.melds[0], state_.flowers[0], state_.lastDrawnTile, -1);
            // Turns the position back into a tile. The check covers the -1 of a play button
            // without a selection and a position the hand no longer has.
            if (region.index >= 0 && region.index < static_cast<int>(rects.size())) {
                Engine::playerDiscard(state_, rects[region.index].tile);
                selected_ = -1;
            }
            break;
        }
        case MahjongHitRegion::RobKong: Engine::answerRobKong(state_, true); break;
        case MahjongHitRegion::RobPass: Engine::answerRobKong(state_, false); break;
        case MahjongHitRegion::NextHand: advanceHand(); break;
        case MahjongHitRegion::Exit: exitRequested_ = true; break;
        default:
            // Kinds from FirstRuleSetKind upwards belong to the rule set. A lower kind that no
            // case names does nothing.
            if constexpr (requires { Engine::handleRegion(state_, region); })
                if (region.kind >= MahjongHitRegion::FirstRuleSetKind) Engine::handleRegion(state_, region);
            break;
    }
    playSound(context_, "cardClick");
    // Whatever was pressed, the next automatic step waits 260 ticks, so that the player sees the
    // result of the press first.
    aiDeadline_ = clock_.after(260);
}

// The first tap on a tile selects it and a second tap on the same tile discards it; a tap on
// another tile moves the selection there.
template <class Engine>
void MahjongTableScreen<Engine>::clickDiscard(int x, int y) {
    const auto rects =
        view_.handTileRects(state_.hands[0], state_.melds[0], state_.flowers[0], state_.lastDrawnTile, -1);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const SDL_Rect box{rects[i].x, rects[i].y, rects[i].w, rects[i].h};
        if (!inside(box, x, y)) continue;
        if (static_cast<int>(i) == selected_) {
            // Cleared first, because after the discard the position would point at a different
            // tile.
            selected_ = -1;
            Engine::playerDiscard(state_, rects[i].tile);
            aiDeadline_ = clock_.after(300);
        } else {
            selected_ = static_cast<int>(i);
            playSound(context_, "cardClick");
        }
        // The buttons follow the new selection at once. The return is needed as well, since rects
        // describes the hand before the discard.
        layoutRegions();
        return;
    }
}

// Needs both a way to the next mode and a rule for when the mode is locked; a rule set with only
// one of the two cannot be switched from the title bar.
template <class Engine>
bool MahjongTableScreen<Engine>::modeSwitchable() const {
    if constexpr (requires { Engine::nextMode(0); Engine::modeLocked(context_); })
        return !Engine::modeLocked(context_);
    return false;
}

// Fills three key tables: one for the hand in play, one for the result panel and one for the rules
// page. A row holds an input, the text for the hint, what to do and when it applies; rows with an
// empty text answer without being named. Conditions are asked at the time of the input or the
// hint, so the tables need building only once.
template <class Engine>
void MahjongTableScreen<Engine>::buildKeys() {
    const auto tap = [this](const input::Event& ev) { tapAt(ev.x, ev.y); };
    const auto onTable = [this](const input::Event& ev) { moveOnTable(ev.dx, ev.dy); };
    const auto exit = [this] { exitRequested_ = true; };
    const auto openRules = [this] { rulesOpen_ = true; };
    const auto closeRules = [this] { rulesOpen_ = false; };

    // The hand in play: seat 0 picks tiles and presses buttons.
    playKeys_.on(input::Tap, "ui.mahjong.key.pick_tile", tap, [this] { return ownTurn(); })
        .on(input::Tap, "", tap)
        .on(KeyInput(input::Move, MoveAxis::Horizontal), "ui.mahjong.key.choose_tile", onTable,
            [this] { return focus_ < 0 && handSelectable(); })
        .on(KeyInput(input::Move, MoveAxis::Horizontal), "ui.mahjong.key.choose_button", onTable,
            [this] { return ownTurn() && focus_ >= 0 && focusCandidates().size() >= 2; })
        .on(KeyInput(input::Move, MoveAxis::Vertical), "ui.mahjong.key.to_buttons", onTable,
            [this] { return ownTurn() && focus_ < 0 && !focusCandidates().empty(); })
        .on(KeyInput(input::Move, MoveAxis::Vertical), "ui.mahjong.key.to_hand", onTable,
            [this] { return ownTurn() && focus_ >= 0; })
        .on(input::Move, "ui.mahjong.key.choose_button", onTable,
            [this] { return (claimWindow() || choosing()) && focusCandidates().size() >= 2; })
        // The hint names only moves that change something; the rest still
        // answer (a lone focused button clicks), unnamed.
        .on(input::Move, "", onTable, [this] { return ownTurn() || claimWindow() || choosing(); });
    // Space presses the focused button, else the discard (own turn) or the
    // first button (claim); Enter passes first where passing is offered. One
    // row per thing the press may do, so the hint names what it does now.
    const char* claimWin = "ui.mahjong.action.hu";
    const char* selfDrawWin = "ui.mahjong.action.tsumo_win";
    // These two must follow the same choice as regionWordsKey. If the texts differed, no row would
    // match the win button and Space would not press it.
    if constexpr (requires { Engine::kClaimWinKey; }) claimWin = Engine::kClaimWinKey;
    if constexpr (requires { Engine::kSelfDrawWinKey; }) selfDrawWin = Engine::kSelfDrawWinKey;
    // Every text regionWordsKey can return has to stand in this list. A button whose text is
    // missing here would get no row, and neither Space nor Enter would reach it.
    std::vector<const char*> words{claimWin,
                                   selfDrawWin,
                                   "ui.mahjong.action.kan",
                                   "ui.mahjong.action.peng",
                                   "ui.mahjong.key.chow",
                                   "ui.common.action.play",
                                   "ui.mahjong.action.pass",
                                   "ui.mahjong.action.rob_kan",
                                   "ui.mahjong.key.press"};
    if constexpr (requires { Engine::regionKey(0); }) {
        // Asks for the first four kinds of the rule set's own; a null key means that kind has no
        // words and falls back to the general press text.
        for (int kind = MahjongHitRegion::FirstRuleSetKind; kind < MahjongHitRegion::FirstRuleSetKind + 4; ++kind)
            if (const char* key = Engine::regionKey(kind)) words.push_back(key);
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        bool again = false;
        // Compares the texts and not the pointers, since equal keys may come from different
        // places. A rule set that uses one key for both wins would otherwise get the same row
        // twice.
        for (std::size_t j = 0; j < i; ++j) again = again || std::string_view(words[j]) == words[i];
        if (again) continue;
        const char* key = words[i];
        // Space and Enter need separate rows because confirmTarget may send them to different
        // buttons. The key is kept as a pointer, so it must point at text that outlives the
        // screen.
        for (const bool enter : {false, true}) {
            playKeys_.on(enter ? input::Enter : input::Confirm, key, [this, enter] { pressTarget(enter); },
                         [this, enter, key] {
                             // The row applies only while the button the press would reach carries
                             // these words. As the words are unique in the list, at most one of
                             // these rows applies to a key at a time, and the hint names just that
                             // one.
                             const int t = confirmTarget(enter);
                             return t >= 0 && std::string_view(regionWordsKey(regions_[static_cast<std::size_t>(t)])) == key;
                         });
        }
    }
    playKeys_.on(input::Help, "ui.common.action.rules", openRules)
        .on(input::Tab, "", openRules)
        .on(input::Back, "ui.common.action.exit", exit)
        .on(input::Start, "", exit);

    // The result panel: play on or leave.
    const auto onResult = [this](const input::Event& ev) { moveOnResult(ev.dx, ev.dy); };
    // When the match is over Confirm leaves it whatever the focus says; otherwise the focus
    // chooses between leaving and the next hand.
    const auto confirmResult = [this] {
        if (sessionOver() || exitFocus_ == 1)
            exitRequested_ = true;
        else
            advanceHand();
    };
    // A decided match offers its exit alone: the arrows still light it or
    // not, but the hint names no switch.
    resultKeys_.on(input::Tap, "", tap)
        .on(input::Move, "ui.mahjong.key.switch_button", onResult, [this] { return !sessionOver(); })
        .on(input::Move, "", onResult);
    // The three conditions exclude each other and cover every case: going on with a goal, going on
    // without one, or leaving. exitFocus_ is only ever 0 or 1.
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        resultKeys_
            .on(kind, "ui.fivetenk.action.next_round", confirmResult,
                [this] { return !sessionOver() && exitFocus_ == 0 && session_.target > 0; })
            .on(kind, "ui.common.action.again", confirmResult,
                [this] { return !sessionOver() && exitFocus_ == 0 && session_.target <= 0; })
            .on(kind, "ui.fishing.status.ended", confirmResult, [this] { return sessionOver() || exitFocus_ == 1; });
    }
    resultKeys_.on(input::Help, "ui.common.action.rules", openRules)
        .on(input::Tab, "", openRules)
        .on(input::Back, "ui.common.action.exit", exit)
        .on(input::Start, "", exit);

    // The rules page: every key that is not a direction closes it.
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Help, input::Tap})
        rulesKeys_.on(kind, "ui.common.action.close", closeRules);
    // Start and Tab close the page too, but without a text, so the footer does not list them.
    rulesKeys_.on(input::Start, "", closeRules).on(input::Tab, "", closeRules);
}

template <class Engine>
const KeyTable* MahjongTableScreen<Engine>::keyTable() const {
    return &keys();
}

// The numbers are positions in regions_ and are good only until the next layoutRegions. Disabled
// buttons are left out, and so is the play button, which the arrows reach through the tiles.
template <class Engine>
std::vector<int> MahjongTableScreen<Engine>::focusCandidates() const {
    std::vector<int> list;
    for (std::size_t i = 0; i < regions_.size(); ++i)
        if (!regions_[i].disabled && regions_[i].kind != MahjongHitRegion::Play) list.push_back(static_cast<int>(i));
    return list;
}

// At least two tiles are asked for, because with a single one left and right change nothing and
// the hint should not offer them.
template <class Engine>
bool MahjongTableScreen<Engine>::handSelectable() const {
    if (!ownTurn()) return false;
    if constexpr (requires { Engine::selectionLocked(state_); })
        if (Engine::selectionLocked(state_)) return false;
    return view_.handTileRects(state_.hands[0], state_.melds[0], state_.flowers[0], apartTile_, -1).size() >= 2;
}

// Finds the button a press would reach, or -1 for none. With Win, Pung and Pass on offer and no
// focus, Space reaches 0 and Enter 2; with the focus on Pung, Space reaches 1 and Enter still 2.
// The key hints and pressTarget both ask here, so what is named is what happens.
template <class Engine>
int MahjongTableScreen<Engine>::confirmTarget(bool enter) const {
    // The result panel and the rules page have key tables of their own, and a leftover table
    // button must not be pressed beneath them.
    if (handOver_ || rulesOpen_) return -1;
    const int n = static_cast<int>(regions_.size());
    const auto usable = [this](int i) { return !regions_[static_cast<std::size_t>(i)].disabled; };
    if (enter)
        for (int i = 0; i < n; ++i)
            if (usable(i) && isPass(regions_[static_cast<std::size_t>(i)].kind)) return i;
    if (focus_ >= 0 && focus_ < n && usable(focus_)) return focus_;
    // In the own turn the press means the discard alone. A win or a kong has to be given the focus
    // first, so that Space never declares one unasked.
    if (state_.phase == mahjong::kPhaseAct && state_.currentSeat == 0) {
        for (int i = 0; i < n; ++i)
            if (usable(i) && regions_[static_cast<std::size_t>(i)].kind == MahjongHitRegion::Play) return i;
    } else if (state_.phase == mahjong::kPhaseClaim) {
        // In a claim the first usable button counts, which is the win if there is one.
        for (int i = 0; i < n; ++i)
            if (usable(i)) return i;
    }
    return -1;
}

// The words for a button in the hint, without the tile its label may carry: all kinds of kong
// share one text. What is returned here must also stand in the word list of buildKeys.
template <class Engine>
const char* MahjongTableScreen<Engine>::regionWordsKey(const MahjongHitRegion& region) const {
    switch (region.kind) {
        case MahjongHitRegion::Win:
            if (state_.phase == mahjong::kPhaseClaim) {
                if constexpr (requires { Engine::kClaimWinKey; }) return Engine::kClaimWinKey;
                return "ui.mahjong.action.hu";
            }
            if constexpr (requires { Engine::kSelfDrawWinKey; }) return Engine::kSelfDrawWinKey;
            return "ui.mahjong.action.tsumo_win";
        case MahjongHitRegion::ConcealedKong:
        case MahjongHitRegion::AddedKong:
        case MahjongHitRegion::Kong: return "ui.mahjong.action.kan";
        case MahjongHitRegion::Pung: return "ui.mahjong.action.peng";
        case MahjongHitRegion::Chow: return "ui.mahjong.key.chow";
        case MahjongHitRegion::Play: return "ui.common.action.play";
        case MahjongHitRegion::Pass:
        case MahjongHitRegion::RobPass: return "ui.mahjong.action.pass";
        case MahjongHitRegion::RobKong: return "ui.mahjong.action.rob_kan";
        default: break;
    }
    // The rule set's own kinds come last. Without words from it the general press text is used,
    // which is in the list as well.
    if constexpr (requires { Engine::regionKey(0); })
        if (const char* key = Engine::regionKey(region.kind)) return key;
    return "ui.mahjong.key.press";
}

// Looks the target up anew instead of keeping the one the key's condition found; no target means
// the press does nothing.
template <class Engine>
void MahjongTableScreen<Engine>::pressTarget(bool enter) {
    const int t = confirmTarget(enter);
    if (t >= 0) handleClick(regions_[static_cast<std::size_t>(t)]);
}

// The places are tried from the top layer down: title buttons, then the regions, then the tiles of
// the hand. Title buttons therefore work in other seats' turns and over the result panel too.
template <class Engine>
void MahjongTableScreen<Engine>::tapAt(int x, int y) {
    if (inside(exitRect_, x, y)) {
        exitRequested_ = true;
    } else if (inside(rulesRect_, x, y)) {
        rulesOpen_ = true;
    } else if (modeSwitchable() && inside(modeRect_, x, y)) {
        // Like restart: the same hand number again, in the other mode.
        if constexpr (requires { Engine::nextMode(mode_); }) {
            // The mode changes before the deal, because startHand passes mode_ to the rule set.
            if (!matchDecided()) {
                mode_ = Engine::nextMode(mode_);
                startHand();
            }
        }
    } else if (inside(restartRect_, x, y)) {
        // The same hand number, dealer and match scores dealt again, also
        // over a settled hand.
        if (!matchDecided()) startHand();
    } else {
        for (const auto& region : regions_) {
            // A disabled button does not catch the tap, which goes on to the tiles. After a hit
            // the loop must end, as handleClick may have changed what the regions stand for.
            if (!region.disabled && inside(region.rect, x, y)) {
                handleClick(region);
                return;
            }
        }
        if (ownTurn()) clickDiscard(x, y);
    }
}

// Up counts as left and down as right. A move without a direction leaves the choice as it is.
template <class Engine>
void MahjongTableScreen<Engine>::moveOnResult(int dx, int dy) {
    // Two buttons, next hand then exit: the direction picks one, so Left
    // then Confirm always plays on.
    if (dx < 0 || dy < 0)
        exitFocus_ = 0;
    else if (dx > 0 || dy > 0)
        exitFocus_ = 1;
}

// Up and down go between the tiles and the buttons; left and right move along whichever of the two
// is active. Outside the own turn, a claim or a choice the arrows do nothing.
template <class Engine>
void MahjongTableScreen<Engine>::moveOnTable(int dx, int dy) {
    const bool own = ownTurn();
    if (!own && !claimWindow() && !choosing()) return;
    const std::vector<int> list = focusCandidates();
    if (dy != 0) {
        // With a focus, either direction leads back to the hand. Without one, up takes the last
        // button, which stands highest in the stack, and down the first, which stands lowest.
        if (focus_ >= 0 || list.empty())
            focus_ = -1;
        else
            focus_ = dy < 0 ? list.back() : list.front();
    } else if (dx != 0) {
        if (focus_ >= 0) {
            auto it = std::find(list.begin(), list.end(), focus_);
            const int n = static_cast<int>(list.size());
            // A focus that is not in the list counts as the first place.
            const int at = it == list.end() ? 0 : static_cast<int>(it - list.begin());
            // Adding n before the second remainder makes the step wrap at both ends: with 3
            // buttons, left from the first gives (-1 % 3 + 3) % 3 = 2, the last.
            if (n > 0) focus_ = list[static_cast<std::size_t>(((at + (dx > 0 ? 1 : -1)) % n + n) % n)];
            playSound(context_, "cardClick");
        } else if (own) {
            // A rule set can hold the selection where it is; buttons can still be reached by up
            // and down.
            if constexpr (requires { Engine::selectionLocked(state_); })
                if (Engine::selectionLocked(state_)) return;
            const int n = static_cast<int>(
                view_.handTileRects(state_.hands[0], state_.melds[0], state_.flowers[0], apartTile_, -1).size());
            if (n == 0) return;
            // Wraps like the buttons: in a hand of 14, right from 13 gives 0. Without a selection,
            // right starts at the first tile and left at the last.
            if (selected_ >= 0 && selected_ < n)
                selected_ = ((selected_ + (dx > 0 ? 1 : -1)) % n + n) % n;
            else
                selected_ = dx > 0 ? 0 : n - 1;
            playSound(context_, "cardClick");
        } else if (!list.empty()) {
            // In a claim or a choice the first press of left or right only lands on the first
            // button; the next one moves.
            focus_ = list.front();
        }
    }
}

// Every input goes through the key table of the moment; the regions are
// rebuilt first, so the table's conditions read the buttons as they are now.
template <class Engine>
int MahjongTableScreen<Engine>::titleButtonsLeft() const {
    // 924 is the left edge of the rules button. When a mode or the title extras stand left of it,
    // the free space ends at 810, and the title and the hint line must stop earlier.
    bool extra = titleExtrasRect().w > 0;
    if constexpr (requires { Engine::modeKey(mode_); }) extra = true;
    return extra ? 810 : 924;
}

template <class Engine>
void MahjongTableScreen<Engine>::onEvent(const input::Event& event) {
    if (event.kind == input::Quit) return;
    // The default selection is applied here as well, so a key pressed before the next frame
    // already acts on the drawn tile. Under the rules page the buttons are left as they were.
    if (!rulesOpen_) layoutRegions();
    keys().dispatch(event);
}


// The position of a side's first tile, counting two tiles for each stack on the sides before it.
// With 17 stacks a side the sides start at 0, 34, 68 and 102. A side outside 0 to 3 is moved to
// the nearest one.
template <class Engine>
int MahjongTableScreen<Engine>::wallSideStart(int side) const {
    int start = 0;
    for (int i = 0; i < std::clamp(side, 0, 3); ++i) start += 2 * std::max(0, view_.wallStacks[i]);
    return start;
}

// Finds the side a wall position lies on. Positions wrap around the deck, negative ones too: in a
// deck of 136, -1 becomes 135. The search runs from the last side down, so the first start that is
// not beyond the position is the right one.
template <class Engine>
int MahjongTableScreen<Engine>::wallSideOf(int position) const {
    const int deck = std::max(1, view_.deckSize);
    const int p = ((position % deck) + deck) % deck;
    for (int side = 3; side > 0; --side)
        if (p >= wallSideStart(side)) return side;
    return 0;
}

// The state of the table in one line; statusText shows it too once a hand is over. The end of a
// match is named before the end of the hand, so a washout that leaves seat 0 at its goal still
// reads as passed.
template <class Engine>
std::string MahjongTableScreen<Engine>::debugState() const {
    if (handOver_) {
        if (session_.target > 0 && session_.scores[0] >= session_.target) return lookupText("ui.mahjong.status.passed");
        if (session_.target > 0 && session_.scores[0] < 0) return lookupText("ui.mahjong.result.lose_short");
        const char* drawKey = "ui.mahjong.status.draw";
        if constexpr (requires { Engine::kDrawKey; }) drawKey = Engine::kDrawKey;
        if (state_.lastResult.washout) return lookupText(drawKey);
        if (seatWon(0)) return lookupText("ui.mahjong.log.you_win");
        return lookupText("ui.qiwang523.status.this_round_over");
    }
    if constexpr (requires { Engine::debugLine(state_); }) {
        std::string line = Engine::debugLine(state_);
        // An empty line means the rule set has nothing to say at the moment, and the common text
        // follows. statusText and hintText treat such lines in the same way.
        if (!line.empty()) return line;
    }
    const int left = static_cast<int>(state_.wall.size()) - state_.drawIndex;
    return trFormat("ui.mahjong.label.round_wall", std::to_string(shownRound()), std::to_string(left));
}

// The status for the title bar: dice, deal and settled hand each have their own text, and during
// play it tells who is to act and where the wall was opened.
template <class Engine>
std::string MahjongTableScreen<Engine>::statusText() const {
    if (deal_.phase == mahjong::kCyclePhaseDice) return lookupText("ui.mahjong.rule.dice_flow");
    if (deal_.phase == mahjong::kCyclePhaseDeal) {
        if constexpr (requires { Engine::kDealKey; }) return lookupText(Engine::kDealKey);
        return lookupText("ui.mahjong.rule.deal");
    }
    if (handOver_) return debugState();
    if constexpr (requires { Engine::statusLine(state_); }) {
        std::string line = Engine::statusLine(state_);
        if (!line.empty()) return line;
    }
    const int deck = std::max(1, view_.deckSize);
    // The break is brought into the deck's range and then turned into a side and a stack on it.
    // With 17 stacks a side, 40 lies on side 1, which starts at 34, so it is stack (40 - 34) / 2 +
    // 1 = 4.
    const int b = ((state_.breakOffset % deck) + deck) % deck;
    const int side = wallSideOf(b);
    const int stack = (b - wallSideStart(side)) / 2 + 1;
    // "in front of you" when the break is at the player's side.
    std::string out = fillText(lookupText(seatTemplateKey("ui.mahjong.log.round_open", side == 0)),
                               mahjongSeatName(state_.currentSeat), mahjongSeatName(side), std::to_string(stack));
    if (session_.dealer == 0) out += lookupText("ui.mahjong.fragment.dealer_suffix");
    if constexpr (requires { Engine::statusSuffix(state_); }) out += Engine::statusSuffix(state_);
    return out;
}

// The table's part of the hint line, without the keys. It is empty during the deal and on the
// result panel, where other texts do the telling.
template <class Engine>
std::string MahjongTableScreen<Engine>::hintText() const {
    if (handOver_ || deal_.phase != mahjong::kCyclePhasePlay) return std::string();
    if constexpr (requires { Engine::hintLine(state_); }) {
        std::string line = Engine::hintLine(state_);
        if (!line.empty()) return line;
    }
    // Tells whether seat 0 is being asked something. A claim phase without a question falls
    // through to the waiting text, even when seat 0 discarded the tile.
    const bool asked = state_.prompt.kind == mahjong::kPromptClaim ||
                       (state_.robKongPending && state_.prompt.kind == mahjong::kPromptRobKong);
    if (state_.phase == mahjong::kPhaseClaim && asked) {
        std::string suffix;
        if constexpr (requires { Engine::hintSuffix(state_); }) suffix = Engine::hintSuffix(state_);
        // Run through joinHintParts for a single part because that takes off the gap the suffix
        // keeps for following other text.
        return joinHintParts({suffix});
    }
    // Seat 0's own turn: its note stands by its hand (seatNote).
    if (state_.phase != mahjong::kPhaseClaim && state_.currentSeat == 0) return std::string();
    return lookupText(switches_.autoplay ? "ui.mahjong.status.demo" : "ui.mahjong.status.waiting_players");
}

// What seat 0 should know in its own turn: the rule set's remark and the tiles it waits for.
// Either may be missing, and joinHintParts then leaves out the separator.
template <class Engine>
std::string MahjongTableScreen<Engine>::seatNote() const {
    if (!ownTurn()) return std::string();
    std::string suffix;
    if constexpr (requires { Engine::hintSuffix(state_); }) suffix = Engine::hintSuffix(state_);
    std::string ready;
    if (!state_.prompt.waitingTiles.empty()) {
        std::vector<std::string> names;
        for (const int tile : state_.prompt.waitingTiles) names.push_back(shownTileName<Engine>(tile));
        const char* tingKey = "ui.mahjong.tpl.tenpai";
        if constexpr (requires { Engine::kTingKey; }) tingKey = Engine::kTingKey;
        ready = trFormat(tingKey, joinList(names));
    }
    return joinHintParts({suffix, ready});
}

template <class Engine>
std::string MahjongTableScreen<Engine>::hintLine() const {
    return joinHintParts({hintText(), keys().hint()});
}

// A score of 0 is not shown, so where hands start from nothing the labels begin as bare names.
// withMark false leaves out the rule set's mark, for the place that shows this mark separately.
template <class Engine>
std::string MahjongTableScreen<Engine>::seatLabel(int seat, bool withMark) const {
    std::string out = mahjongSeatName(seat);
    if (seat == session_.dealer) out += lookupText("ui.mahjong.label.dealer_mark");
    if constexpr (requires { Engine::seatMark(state_, seat); })
        if (withMark) out += Engine::seatMark(state_, seat);
    const int score = state_.scores[seat];
    if (score != 0) out += trFormat("ui.mahjong_table.tpl.seat_points", std::to_string(score));
    return out;
}

template <class Engine>
int MahjongTableScreen<Engine>::tilesLeftShown() const {
    // During the deal the count falls along with the tiles shown. For 136 tiles with 53 drawn, 20
    // dealt on screen leave 116; the smaller of the two numbers keeps it from falling below 83.
    // Tiles that never stood on the wall are taken off as well.
    if (deal_.phase != mahjong::kCyclePhasePlay) {
        const int shown = deal_.dealt[0] + deal_.dealt[1] + deal_.dealt[2] + deal_.dealt[3];
        int offWall = 0;
        if constexpr (requires { Engine::kTilesOffWall; }) offWall = Engine::kTilesOffWall;
        return view_.deckSize - offWall - std::min(state_.drawIndex, shown);
    }
    if constexpr (requires { Engine::wallLeft(state_); }) return Engine::wallLeft(state_);
    // Where the wall holds fewer tiles than the deck, the difference counts as taken from the
    // tail. With a deck of 136, a wall of 122 and 60 drawn, 136 - 60 - 14 leaves 62.
    const int tail = std::max(0, view_.deckSize - static_cast<int>(state_.wall.size()));
    return view_.deckSize - state_.drawIndex - tail;
}

// Draws from the back to the front: background, title bar, felt, wall, rivers, seats, info panel,
// then either the action buttons or the result panel, and the rules page on top. It also updates
// the layout and notes the last discard, so it does more than paint.
template <class Engine>
void MahjongTableScreen<Engine>::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    // Comes first because toScreenRect, scaleLength and the regions all measure by the scale set
    // here.
    view_.fitTo(w, h);
    // Every pixel of the background and the felt is painted once: the
    // background around the felt, the felt's frames as rings round its
    // innermost panel. Filled whole, one over another, they cost most of a
    // frame on the software renderer.
    const SDL_Rect felt = toScreenRect(24, 64, 1232, 648);
    // At a tiny scale the table is not drawn at all, so the whole area is filled rather than only
    // the part around the felt.
    if (view_.scale > 0.1f)
        dimAround(r, w, h, 0xff141516, felt);
    else
        fillRect(r, 0, 0, w, h, 0xff141516);
    // The switch picks a tile before layoutRegions runs. Afterwards it would be too late: the
    // drawn tile could already be selected, and the play button would be missing from this frame.
    if (switches_.select >= 0 && selected_ < 0 && ownTurn() && switches_.select < handTileCount())
        selected_ = switches_.select;
    layoutRegions();
    TextCache& own = ownText(text);
    drawTitleBar(r, own, w);
    if (view_.scale > 0.1f) {
        std::array<std::string, 4> labels;
        for (int s = 0; s < 4; ++s) labels[s] = seatLabel(s);
        std::array<int, 2> dice{state_.die1, state_.die2};
        // How many tiles are gone from the front of the wall and from its tail. During the deal
        // the front follows the tiles shown, so that the wall shrinks along with the animation.
        int front = state_.drawIndex;
        int tail = 0;
        const bool playing = deal_.phase == mahjong::kCyclePhasePlay;
        if (playing) {
            tail = std::max(0, view_.deckSize - static_cast<int>(state_.wall.size()));
            if constexpr (requires { Engine::wallTail(state_); }) tail = Engine::wallTail(state_);
        } else {
            front = std::min(state_.drawIndex, deal_.dealt[0] + deal_.dealt[1] + deal_.dealt[2] + deal_.dealt[3]);
            if (deal_.phase == mahjong::kCyclePhaseDice) dice = deal_.shownDice;
        }
        MahjongTableView::SeatPanel panel;
        for (int s = 0; s < 4; ++s) {
            // Flowers are left out of the copied hands, since the panel receives them in a list of
            // their own.
            for (int t : state_.hands[s])
                if (!mahjong::isFlower(t)) panel.hands[s].push_back(t);
            panel.melds[s] = state_.melds[s];
            panel.flowers[s] = state_.flowers[s];
            panel.names[s] = labels[s];
            // The missing suit a seat's mark names is on its information
            // line too: the line may go without it where space is short.
            if constexpr (requires { Engine::seatMarks(state_, std::declval<MahjongSeatMarks&>()); })
                panel.plainNames[s] = seatLabel(s, false);
        }
        // Pairs of distance from the felt's edge and colour, from the outside in. Each colour is a
        // ring reaching to the next distance: the one at 4 is 12 wide because the next begins at
        // 16.
        const std::pair<int, std::uint32_t> insets[] = {{0, 0xff19212a}, {2, theme::border},  {4, 0xff1c240e},
                                                        {16, 0xff212b11}, {44, 0xff273214},    {84, 0xff2c3a18},
                                                        {130, 0xff32421c}};
        // A ring needs room on both sides: 130 fits only where the felt is more than 260 wide and
        // high. Distance 0 always passes, so at least one colour is drawn.
        const auto fits = [&felt](int k) { return k == 0 || (felt.w > 2 * k && felt.h > 2 * k); };
        for (std::size_t i = 0; i < std::size(insets) && fits(insets[i].first); ++i) {
            const auto [k, colour] = insets[i];
            const SDL_Rect inset{felt.x + k, felt.y + k, felt.w - 2 * k, felt.h - 2 * k};
            // The innermost colour that fits has no ring inside it and is filled whole; otherwise
            // a small window would leave a hole in the felt.
            if (i + 1 < std::size(insets) && fits(insets[i + 1].first))
                fillBorder(r, inset.x, inset.y, inset.w, inset.h, insets[i + 1].first - k, colour);
            else
                fillSdlRect(r, inset, colour);
        }
        view_.drawWall(r, text, front, state_.breakOffset, tail);
        if (playing) {
            for (int s = 0; s < 4; ++s) {
                const int size = static_cast<int>(state_.rivers[s].size());
                // A river that has grown since the last frame names the last discard. The count
                // also follows a river that became shorter: after 5, 4 and 5 again the last step
                // is once more a new discard.
                if (size > riverSeen_[s] && size > 0) {
                    lastDiscardSeat_ = s;
                    lastDiscardTile_ = state_.rivers[s].back();
                }
                riverSeen_[s] = size;
            }
        }
        view_.drawRivers(r, text, state_.rivers, lastDiscardSeat_, lastDiscardTile_);
        // While dealing, the panel shows only as many tiles as the animation has given out. In
        // play the pointer stays unset and the hands show in full.
        if (!playing) panel.visibleCounts = &deal_.dealt;
        panel.showFlowerTag = true;
        if constexpr (requires { Engine::kNoFlowers; }) panel.showFlowerTag = !Engine::kNoFlowers;
        // Declared outside the branch because the panel keeps pointers into it, which
        // drawSeatPanel still reads after the branch has closed.
        MahjongSeatMarks marks;
        if constexpr (requires { Engine::seatMarks(state_, marks); }) {
            Engine::seatMarks(state_, marks);
            panel.queSuits = &marks.queSuits;
            panel.wonFlags = &marks.won;
            panel.revealed = &marks.revealed;
            panel.wonTiles = &marks.wonTiles;
        }
        view_.drawSeatPanel(r, text, panel);
        // During the deal seat 0's hand is laid out without melds, flowers or a tile set apart, up
        // to the number dealt so far.
        const MahjongHandLayout layout =
            playing ? view_.layoutHand(panel.hands[0], state_.melds[0], state_.flowers[0], apartTile_, -1)
                    : view_.layoutHand(panel.hands[0], emptyMelds_, emptyFlowers_, -1, deal_.dealt[0]);
        int suitMark = -1;
        int badgeMode = 0;
        std::string badgeText;
        if constexpr (requires { Engine::suitMark(state_); }) suitMark = Engine::suitMark(state_);
        if constexpr (requires { Engine::badgeMode(state_); }) {
            badgeMode = Engine::badgeMode(state_);
            badgeText = Engine::badgeText(state_);
        }
        view_.drawTingBadge(r, text, layout, selected_, suitMark, badgeMode, badgeText);
        // Seat 0's label, with what its turn allows: above the bottom wall,
        // below the seat's river.
        drawTextInRectFitted(r, text, joinHintParts({labels[0], seatNote()}), toScreenRect(206, 546, 854, 24),
                             kScreenGold, fontSize(14), fontSize(11), false);
        drawInfoPanel(r, text, dice, tilesLeftShown());
    }
    // Once the hand is over the same regions_ hold the result panel's buttons, which
    // drawResultPanel draws itself.
    if (!handOver_) drawActionButtons(r, own);
    // The rules page opened over the result panel is drawn above it.
    if (handOver_) drawResultPanel(r, own, w, h);
    if (rulesOpen_) drawRules(r, own, w, h);
}

// The title bar: the score and the status on the left of the first line,
// the game's name in the middle, the buttons on the right; the hint line
// below runs from the left edge to the buttons. Every text is fitted to its
// place, so no language runs into the next.
template <class Engine>
void MahjongTableScreen<Engine>::drawTitleBar(SDL_Renderer* r, TextCache& text, int w) {
    fillRect(r, 0, 0, w, 56, 0xff161a1e);
    drawLine(r, 0, 55, w, 55, theme::border);
    const int buttonsLeft = titleButtonsLeft();
    // Half the room for the title, which is centred at 640. With the buttons starting at 810 it is
    // 810 - 10 - 640 = 160, so 10 units stay free before them; with more room it still stops at
    // 160.
    const int titleHalf = std::min(160, buttonsLeft - 10 - 640);
    const std::string title = context_.rules ? gameDisplayName(context_.rules->minigame_rules, gameId()) : gameId();
    drawTextFitted(r, text, title, view_.mapX(640), view_.mapY(4), theme::accent, fontSize(22), fontSize(16),
                   scaleLength(2 * titleHalf));
    // The status runs up to the title as drawn: a short title leaves it more.
    int titleW = 0, titleH = 0;
    text.measureText(title, fontSize(22), titleW, titleH);
    // The width counts as drawn: a title that had to be shrunk is taken at its limit, not at the
    // width first measured. 12 units stay free beside it.
    const int leftEnd = view_.mapX(640) - std::min(titleW, scaleLength(2 * titleHalf)) / 2 - scaleLength(12);
    const std::string score =
        session_.target > 0
            ? fillText(lookupText("ui.mahjong.label.your_score_target"), std::to_string(shownScore()),
                               std::to_string(session_.target))
            : fillText(lookupText("ui.mahjong.result.your_score"), std::to_string(shownScore()), "");
    // The status follows the score, further right when a wider face needs it.
    int scoreW = 0, scoreH = 0;
    text.measureText(score, fontSize(15), scoreW, scoreH);
    // The status normally starts at a fixed place, 236 with a goal and 150 without, so it does not
    // jump as the score changes. Only a score too wide for that pushes it on.
    const int statusX =
        std::max(view_.mapX(session_.target > 0 ? 236 : 150), view_.mapX(24) + scoreW + scaleLength(12));
    const int rowY = view_.mapY(2);
    const int rowH = scaleLength(32);
    drawTextInRectFitted(r, text, score, SDL_Rect{view_.mapX(24), rowY, statusX - view_.mapX(24), rowH}, kScreenGold,
                         fontSize(15), fontSize(11), false);
    // Where the title leaves no room the width is kept at 1, as a negative one would be no valid
    // rect.
    drawTextInRectFitted(r, text, statusText(), SDL_Rect{statusX, rowY, std::max(1, leftEnd - statusX), rowH},
                         theme::textDim, fontSize(15), fontSize(11), false);
    // The result panel and the rules page name their keys in their own
    // footers; the line here would lie dimmed under them.
    if (!handOver_ && !rulesOpen_) {
        const int hintLeft = view_.mapX(24);
        drawTextInRectFitted(r, text, hintLine(),
                             SDL_Rect{hintLeft, view_.mapY(35), view_.mapX(buttonsLeft - 10) - hintLeft, scaleLength(19)},
                             theme::textDim, fontSize(13), fontSize(11), false);
    }
    drawTitleExtras(r, text);
    if constexpr (requires { Engine::modeKey(mode_); Engine::nextMode(mode_); }) {
        // A mode that can be changed is drawn as a button. A locked one is still named in the same
        // place, but as plain text that does not invite a tap.
        if (modeSwitchable()) {
            drawMahjongButton(r, text, buttonOn(modeRect_, lookupText(Engine::modeKey(mode_)), 0xff5a4a3a),
                              fontSize(18));
        } else {
            drawTextInRectFitted(r, text, lookupText(Engine::modeKey(mode_)), modeRect_, theme::accent, fontSize(18),
                                 fontSize(11));
        }
    }
    const std::pair<SDL_Rect, std::pair<const char*, std::uint32_t>> buttons[] = {
        {rulesRect_, {"ui.mahjong.label.rules", 0xff323e46}},
        {restartRect_, {"ui.bluff.action.restart", 0xff323e46}},
        {exitRect_, {"ui.common.action.exit", 0xff2a3a8b}}};
    for (const auto& [rect, what] : buttons)
        drawMahjongButton(r, text, buttonOn(rect, lookupText(what.first), what.second), fontSize(18));
}

template <class Engine>
void MahjongTableScreen<Engine>::drawInfoPanel(SDL_Renderer* r, TextCache& text, std::array<int, 2> dice, int wallLeft) {
    std::string subtitle;
    // The rule set's line about the hand goes first, then its fixed text for the session, and last
    // the prevailing wind. The first two are optional members of the engine.
    if constexpr (requires { Engine::infoLine(state_); })
        subtitle = Engine::infoLine(state_);
    else if constexpr (requires { Engine::infoSubtitle(session_); })
        subtitle = Engine::infoSubtitle(session_);
    else
        subtitle = trFormat("ui.mahjong_table.tpl.circle", mahjongTileName(session_.prevailingWind));
    view_.drawInfoPanel(r, text, dice, wallLeft, state_.dealer, state_.roundNumber, subtitle);
}

template <class Engine>
void MahjongTableScreen<Engine>::drawActionButtons(SDL_Renderer* r, TextCache& text) {
    for (std::size_t i = 0; i < regions_.size(); ++i) {
        const auto& region = regions_[i];
        const bool focused = static_cast<int>(i) == focus_;
        // A fill with colour always wins. Without one, the order is grey for a disabled button,
        // the highlight for the focused one and a neutral tone for the rest. On a button with its
        // own colour the focus shows through hovered alone.
        Button b = buttonOn(region.rect, region.label,
                              (region.fill >> 24) != 0 ? region.fill
                              : region.disabled        ? 0xff404a50
                              : focused                ? theme::highlight
                                                       : 0xff405c78);
        b.hovered = focused;
        drawMahjongButton(r, text, b, fontSize(20));
    }
}

// Lays out the settled hand from top to bottom: headline, win lines or paragraph, fans, four seat
// rows, the standing against the goal, the buttons and the key strip. It reads what finishHand has
// prepared and changes nothing in the match.
template <class Engine>
void MahjongTableScreen<Engine>::drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h) {
    const auto& result = state_.lastResult;
    const double s = view_.scale;
    // Blending is switched on only for the veil over the table, whose alpha of 0xbe lets about a
    // quarter of it show through. The panel's own fills are opaque and need none.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, w, h, 0xbe000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const SDL_Rect P = toScreenRect(48, 26, 1184, 604);
    fillRect(r, P.x, P.y, P.w, P.h, 0xff1b2126);
    strokeSdlRect(r, P, theme::border);
    const TextBox panel(text, P);
    const bool passed = session_.target > 0 && session_.scores[0] >= session_.target;
    // Only a score below zero is a loss; exactly 0 plays on.
    const bool fell = session_.target > 0 && session_.scores[0] < 0;
    // The end of the match goes before the hand's result, whatever the rule set would say about
    // the hand. After that its own headline is asked for, then the common ones.
    std::string headline;
    if (passed)
        headline = lookupText("ui.mahjong.status.passed");
    else if (fell)
        headline = lookupText("ui.mahjong.result.lose_short");
    else if constexpr (requires { Engine::resultHeadline(state_); })
        headline = Engine::resultHeadline(state_);
    else if (result.washout)
        headline = lookupText("ui.mahjong.status.draw");
    else if (result.winner == 0)
        headline = lookupText("ui.mahjong.log.you_win");
    else
        headline = winnersHeadline({result.winner});
    // Bright when the hand paid seat 0, or the target is reached.
    const bool bright = result.deltas[0] > 0 || passed;
    const int cx = P.x + P.w / 2;
    const int textLeft = P.x + scaleLength(30);
    const int textWidth = P.w - scaleLength(60);
    drawTextFitted(r, text, headline, cx, P.y + scaleLength(14), bright ? theme::good : theme::accent, fontSize(32),
                   fontSize(20), textWidth);
    // One line of the panel, shrunk where the language needs the room.
    const auto line = [&](const std::string& str, int y, int size, std::uint32_t colour) {
        drawTextInRectFitted(r, text, str, SDL_Rect{textLeft, y, textWidth, mahjongLineHeight(text, size)}, colour,
                             size, fontSize(11));
    };
    std::vector<std::string> winLines;
    // An empty list leads to the common line further down, built from lastResult.
    if constexpr (requires { Engine::resultLines(state_); }) winLines = Engine::resultLines(state_);
    // A rule set that tells its wins as one paragraph: wrapped to the panel,
    // every line of it shown.
    int records = result.washout ? 0 : 1;
    // The number of win records sets the size of the paragraph and decides whether fans are shown.
    // Without a count from the rule set it is 1, or 0 on a washout.
    if constexpr (requires { Engine::resultRecords(state_); }) records = Engine::resultRecords(state_);
    std::string paragraph;
    if constexpr (requires { Engine::resultParagraph(state_); }) paragraph = Engine::resultParagraph(state_);
    int linesBelow = 1;  // win lines from P.y + 56, 22 apart
    if (!paragraph.empty()) {
        const int size = fontSize(records > 1 ? 16 : 17);
        const int step = records > 1 ? 19 : 20;
        const auto lines = wrapText(text, paragraph, size, textWidth);
        // The records' joiner is the rule set's own mark in every language.
        std::vector<std::string> joiner;
        if constexpr (requires { Engine::kParagraphJoiner; }) joiner.push_back(Engine::kParagraphJoiner);
        // Has to stay alive until the last line of the paragraph is drawn, hence a named object in
        // this block.
        const TextRoleScope kept(std::move(joiner));
        const TextBox box(text, SDL_Rect{textLeft, P.y + scaleLength(54), textWidth,
                                         scaleLength(step * static_cast<int>(lines.size()) + 6)});
        for (std::size_t i = 0; i < lines.size(); ++i)
            drawTextCentered(r, text, lines[i], textLeft + textWidth / 2,
                             P.y + scaleLength(56 + step * static_cast<int>(i)), theme::text, size);
        // Passed on so that the fan line below starts under the paragraph, however many lines it
        // took.
        linesBelow = static_cast<int>(lines.size());
    } else {
        std::string winLine;
        if (!winLines.empty()) {
            // Starts at the second line: the first is set apart as winLine and drawn after the
            // branches in a larger size.
            for (std::size_t i = 1; i < winLines.size(); ++i)
                line(winLines[i], P.y + scaleLength(56 + 22 * static_cast<int>(i)), fontSize(17), theme::text);
            winLine = winLines.front();
            linesBelow = static_cast<int>(winLines.size());
        } else if (result.washout) {
            winLine = lookupText("ui.mahjong.status.draw_end");
        } else {
            winLine = trFormat(result.selfDrawn ? "ui.mahjong.log.tsumo_fan" : "ui.mahjong.log.ron_fan",
                               mahjongTileName(result.winTile), std::to_string(result.fanTotal));
            // Only a win on a discard has a seat that gave the tile; a self-drawn win ends after
            // the fan total.
            if (!result.selfDrawn)
                winLine += lookupText("ui.mahjong.fragment.clause_sep") +
                           fillText(lookupText("ui.mahjong.log.discarder"), mahjongSeatName(result.fromSeat), "");
        }
        line(winLine, P.y + scaleLength(56), fontSize(18), theme::text);
    }
    // The first record's fans whenever there is a winner record, unless the
    // rule set draws them only for a single record.
    bool fanLineShown = records > 0;
    if constexpr (requires { Engine::fanLineShown(state_); }) fanLineShown = Engine::fanLineShown(state_);
    if (fanLineShown) {
        std::string fanLine;
        if constexpr (requires { Engine::resultFanLine(state_); })
            fanLine = Engine::resultFanLine(state_);
        else
            fanLine = mahjongFanNames(result.fans);
        // Below the last win line when there are several, so they never
        // overlap; one line only when the rows are close below.
        const int fanTop = std::max(84, 56 + 22 * linesBelow + 6);
        // One win line puts the fans at 56 + 22 + 6 = 84 with a height of 52. Three lines move
        // them down to 128, and beyond 110 the height drops to 20.
        drawTextInRectFitted(r, text, fanLine,
                             SDL_Rect{textLeft, P.y + scaleLength(fanTop), textWidth, scaleLength(fanTop > 110 ? 20 : 52)},
                             theme::highlight, fontSize(14), fontSize(11));
    }
    for (int seat = 0; seat < 4; ++seat) {
        // Rows pack closer when the rule set asks (several winners).
        bool compact = false;
        if constexpr (requires { Engine::compactRows(state_); }) compact = Engine::compactRows(state_);
        const int pitch = compact ? 88 : 104;
        // The rows start 146 below the panel's top and stand 104 apart, or 88 when packed: seat 2
        // begins at 146 + 208 = 354.
        const int top = P.y + scaleLength(146) + seat * scaleLength(pitch);
        const MahjongSeatWin row = seatRow(seat);
        const bool winnerRow = row.won;
        if (winnerRow) {
            // The band is given in table units and not relative to the panel, whose top is at 26;
            // 26 + 146 is the 172 used here. Moving the rows means changing both numbers.
            const SDL_Rect band = toScreenRect(52, 172 + pitch * seat, 1176, pitch - 4);
            fillRect(r, band.x, band.y, band.w, band.h, 0xff222f3c);
        }
        std::string fanText;
        if constexpr (requires { Engine::resultRowScore(state_, seat, hints_[seat]); })
            fanText = Engine::resultRowScore(state_, seat, hints_[seat]);
        else if (winnerRow) {
            fanText = lookupText("ui.mahjong.fragment.fan_prefix") + std::to_string(row.fanTotal);
        } else {
            // A seat that did not win shows the best total its hand could still have reached, or
            // that it was not ready to win.
            const auto& hint = hints_[seat];
            fanText = hint.found ? lookupText("ui.mahjong.fragment.fan_prefix") + std::to_string(hint.bestTotal)
                                 : lookupText("ui.mahjong.status.not_formed");
        }
        drawTextRightFitted(r, text, fanText, P.x + P.w - scaleLength(24), top + scaleLength(14), scaleLength(420),
                            winnerRow ? theme::highlight : theme::textDim, fontSize(13), fontSize(11));
        // Where the name, the points and the tiles stand in the row.
        std::array<int, 3> rowText{14, 42, 28};
        // The offsets of the name, the points and the tiles from the top of the row, in this
        // order.
        if constexpr (requires { Engine::kResultRowText; }) rowText = Engine::kResultRowText;
        std::string name = mahjongSeatName(seat);
        if (seat == state_.dealer) name += lookupText("ui.mahjong.label.dealer_mark");
        std::string marks;
        if constexpr (requires { Engine::resultNameMarks(state_, seat); }) {
            marks = Engine::resultNameMarks(state_, seat);
        } else {
            // Three sources, the later one stronger: the row's own wish for a mark, a rule set
            // that wants none at all, and a rule set that decides seat by seat.
            bool wonMark = winnerRow && row.nameMark;
            if constexpr (requires { Engine::kNoWonMark; }) wonMark = wonMark && !Engine::kNoWonMark;
            if constexpr (requires { Engine::rowWonTag(state_, seat); }) wonMark = Engine::rowWonTag(state_, seat);
            if (wonMark) marks = lookupText("ui.mahjong.fragment.won_mark");
        }
        const std::uint32_t nameColour = winnerRow ? theme::accent : theme::text;
        // The name column ends where the tiles begin. The marks follow the
        // name while the line fits there; else they take a line of their own
        // below the points.
        const int nameLeft = P.x + scaleLength(24);
        const int nameWidth = scaleLength(148);
        int nameW = 0, nameH = 0;
        text.measureText(name + marks, fontSize(19), nameW, nameH);
        // Name and marks are measured together at full size. If they do not fit in 148 units the
        // marks move to their own line, which is better than shrinking the name.
        const bool marksApart = !marks.empty() && nameW > nameWidth;
        const auto column = [&](const std::string& str, int y, int size, std::uint32_t colour) {
            drawTextInRectFitted(r, text, str, SDL_Rect{nameLeft, y, nameWidth, mahjongLineHeight(text, size)}, colour,
                                 size, fontSize(11), false);
        };
        column(marksApart ? name : name + marks, top + scaleLength(rowText[0]), fontSize(19), nameColour);
        // Stands 20 units below the points. The leading gap is taken off, as no name goes before
        // it here.
        if (marksApart) column(bareHintPart(marks), top + scaleLength(rowText[1] + 20), fontSize(15), nameColour);
        std::string points = trFormat("ui.mahjong.tpl.points_prefix", std::to_string(session_.scores[seat]));
        if (result.deltas[seat] != 0) points += trFormat("ui.mahjong.tpl.points_delta", signedText(result.deltas[seat]));
        column(points, top + scaleLength(rowText[1]), fontSize(13), theme::textDim);
        // A rule set that lays out its own strips replaces the common row of tiles; the continue
        // skips the rest for this seat.
        if constexpr (requires { Engine::resultStrips(state_, seat); }) {
            for (const MahjongResultStrip& strip : Engine::resultStrips(state_, seat))
                drawResultStrip(r, text, strip, P.x + scaleLength(176), top + scaleLength(strip.top),
                                Engine::kResultStripWidth);
            continue;
        }
        // The tiles: hand, the tile won on a discard, melds, flowers.
        std::vector<int> tiles = state_.hands[seat];
        int markedHand = -1;
        int markedExtra = -1;
        if (winnerRow) {
            auto it = std::find(tiles.begin(), tiles.end(), row.tile);
            if (it != tiles.end()) markedHand = static_cast<int>(it - tiles.begin());
            if (!row.selfDrawn) {
                // The position is noted before the tile is added: after 13 tiles in hand it is 13,
                // which is exactly where push_back puts the new one.
                markedExtra = static_cast<int>(tiles.size());
                tiles.push_back(row.tile);
            }
        }
        for (const auto& meld : state_.melds[seat]) tiles.insert(tiles.end(), meld.tiles.begin(), meld.tiles.end());
        bool stripFlowers = true;
        if constexpr (requires { Engine::kResultWithoutFlowers; }) stripFlowers = !Engine::kResultWithoutFlowers;
        if (stripFlowers) tiles.insert(tiles.end(), state_.flowers[seat].begin(), state_.flowers[seat].end());
        const int n = static_cast<int>(tiles.size());
        const int tileW = compact ? 34 : 38;
        const int baseStep = compact ? 36 : 40;
        int step = baseStep;
        // Rows wider than 976 move closer together. 26 tiles at a step of 40 need 25 * 40 + 38 =
        // 1038, so the step becomes (976 - 38) / 25 = 37. It stops at 30, or 28 when packed.
        // Asking for more than one tile keeps the division away from zero.
        if (n > 1 && (n - 1) * baseStep + tileW > 976) step = std::max(compact ? 28 : 30, (976 - tileW) / (n - 1));
        const int tw = scaleLength(tileW);
        const int th = scaleLength(compact ? 44 : 48);
        for (int k = 0; k < n; ++k) {
            // The whole distance is scaled and then rounded. Rounding the step first would add up
            // its error over the row.
            const int x = P.x + scaleLength(176) + static_cast<int>(std::lround(k * step * s));
            const int y = top + scaleLength(rowText[2]);
            view_.drawFace(r, text, tiles[k], SDL_Rect{x, y, tw, th});
            if (k == markedHand || k == markedExtra)
                strokeRect(r, x - scaleLength(3), y - scaleLength(3), tw + scaleLength(6), th + scaleLength(6),
                           theme::accent);
        }
    }
    int buttonsLeft = P.x + P.w;
    // The leftmost button limits the standing line, whether one button or two are shown; without
    // buttons it is the panel's edge.
    for (const auto& region : regions_) buttonsLeft = std::min(buttonsLeft, region.rect.x);
    if (session_.target > 0) {
        // The standing against the target, left of the buttons.
        const std::string standing =
            fillText(lookupText("ui.mahjong.label.level_score_target"), std::to_string(session_.scores[0]),
                     std::to_string(session_.target)) +
            lookupText("ui.mahjong.fragment.clause_sep") +
            lookupText(passed ? "ui.mahjong.status.passed"
                       : fell ? "ui.mahjong.result.lose_short"
                              : "ui.mahjong.status.not_passed");
        const int left = P.x + scaleLength(24);
        drawTextInRectFitted(r, text, standing,
                             SDL_Rect{left, P.y + P.h - scaleLength(40), std::max(1, buttonsLeft - scaleLength(12) - left),
                                      mahjongLineHeight(text, fontSize(17))},
                             passed ? theme::good : fell ? theme::bad : theme::highlight, fontSize(17), fontSize(11),
                             false);
    }
    for (const auto& region : regions_) {
        Button b = buttonOn(region.rect, region.label, region.fill);
        // The button the arrows chose is lit (Left the next hand, Right the
        // exit), the lone exit of a decided match too.
        b.hovered = (region.kind == MahjongHitRegion::NextHand && exitFocus_ == 0) ||
                    (region.kind == MahjongHitRegion::Exit && exitFocus_ == 1);
        drawMahjongButton(r, text, b, fontSize(22), fontSize(12));
    }
    // What the keys do here, in a strip below the panel (the title bar's
    // hint line lies under the dimming).
    const SDL_Rect footer = toScreenRect(48, 638, 1184, 28);
    fillRect(r, footer.x, footer.y, footer.w, footer.h, 0xff1b2126);
    strokeSdlRect(r, footer, theme::border);
    drawTextInRectFitted(r, text, resultKeys_.hint(),
                         SDL_Rect{footer.x + scaleLength(12), footer.y, footer.w - scaleLength(24), footer.h},
                         theme::textDim, fontSize(15), fontSize(11));
}

// Draws one row of tiles from the rule set, spaced by mahjongStripStep for the given width. A
// number outside the known tiles leaves its place empty, so it can serve as a gap. marks may be
// shorter than tiles; the missing ones count as unmarked.
template <class Engine>
void MahjongTableScreen<Engine>::drawResultStrip(SDL_Renderer* r, TextCache& text, const MahjongResultStrip& strip,
                                                 int left, int y, int width) {
    const int n = static_cast<int>(strip.tiles.size());
    const int step = mahjongStripStep(n, width);
    const int tw = scaleLength(38);
    const int th = scaleLength(48);
    for (int k = 0; k < n; ++k) {
        const int x = left + scaleLength(k * step);
        const int tile = strip.tiles[static_cast<std::size_t>(k)];
        if (tile >= 0 && tile < mahjong::kTileIds) view_.drawFace(r, text, tile, SDL_Rect{x, y, tw, th});
        if (static_cast<std::size_t>(k) < strip.marks.size() && strip.marks[static_cast<std::size_t>(k)])
            strokeRect(r, x - scaleLength(3), y - scaleLength(3), tw + scaleLength(6), th + scaleLength(6),
                       theme::accent);
    }
}

// Each text key becomes a section without a heading. rulesKeysFor may choose the pages by the
// present state, while rulesKeys gives one fixed list. The footer names the keys of the rules
// table, which are the ones that answer while the page is open.
template <class Engine>
void MahjongTableScreen<Engine>::drawRules(SDL_Renderer* r, TextCache& text, int w, int h) {
    std::vector<RulesSection> sections;
    std::vector<const char*> keys;
    if constexpr (requires { Engine::rulesKeysFor(state_); })
        keys = Engine::rulesKeysFor(state_);
    else
        keys = Engine::rulesKeys();
    for (const char* key : keys) sections.push_back(RulesSection{std::string(), {lookupText(key)}});
    drawRulesOverlay(r, text, w, h, lookupText("ui.common.action.rules"), sections, rulesKeys_.hint());
}

}  // namespace ui
