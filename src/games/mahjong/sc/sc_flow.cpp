// The Sichuan rules as a filling of the shared hand flow, and the named
// operations of this rule set as calls into it.
#include <algorithm>

#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/common/seat_win.h"
#include "games/mahjong/sc/sc_rules.h"

namespace mahjong::sc {
namespace {

std::size_t at(int seat) { return static_cast<std::size_t>(seat); }

// In blood river a winner stays in the hand, so this is true only for blood-battle winners.
bool outOfHand(const TableState& s, int seat) { return !s.riverMode && s.seatWon[at(seat)]; }

// Copies the scoring part of the table into the form the settlement functions work on. Changes to
// the copy reach the table only through takeScoreTable.
ScoreTable scoreTableOf(const TableState& s) {
    ScoreTable t;
    t.riverMode = s.riverMode;
    t.seatWon = s.seatWon;
    t.riverWon = s.riverWon;
    t.scores = s.scores;
    t.kongPoints = s.kongPoints;
    t.kongDiscardSeat = s.kongDiscardSeat;
    return t;
}

// Writes back seat marks, scores and kong payments; the mode and the kong discard seat are inputs
// and stay as the table has them. A new field that settlement changes must be added to both
// copies.
void takeScoreTable(TableState& s, const ScoreTable& t) {
    s.seatWon = t.seatWon;
    s.riverWon = t.riverWon;
    s.scores = t.scores;
    s.kongPoints = t.kongPoints;
}

// The result fields of an ended hand; `logLines` adds its end lines (the
// shared flow has already written the washout line when it ended the hand).
void takeResult(TableState& s, bool early, bool logLines) {
    const HandSummary summary = summarizeHand(scoreTableOf(s), s.wins, early);
    // finish tests this flag, so a result that endHand has already taken is not computed or logged
    // a second time.
    s.resultTaken = true;
    s.washout = summary.washout;
    s.endedEarly = summary.endedEarly;
    s.winners = summary.winners;
    s.endKongPoints = summary.endKongPoints;
    s.winnerDeltas = summary.winnerDeltas;
    s.endScores = summary.endScores;
    s.winnerSeat = summary.winnerSeat;
    s.winnerFanTotal = summary.winnerFanTotal;
    s.winnerFans = summary.winnerFans;
    if (logLines) {
        if (s.wins.empty()) appendLog(s, "log.washout");
        for (const WinRecord& w : s.wins) appendLog(s, "log.endWinHu", w.seat);
    }
    HandResult& r = s.lastResult;
    // Starts from an empty result so that nothing of an earlier hand survives when this one ends
    // without a win.
    r = HandResult{};
    r.washout = summary.washout;
    r.deltas = summary.winnerDeltas;
    r.scoresAfter = s.scores;
    if (!s.wins.empty()) {
        // HandResult has room for one winner, so the first win fills its winner fields, while the
        // deltas cover the whole hand. Further wins are found in s.wins.
        const WinRecord& first = s.wins.front();
        r.winner = first.seat;
        r.fromSeat = first.fromSeat;
        r.selfDrawn = first.selfDrawn;
        r.winTile = first.tile;
        r.fanTotal = first.fanTotal;
        r.fans = first.fans;
        r.winnerDelta = summary.winnerDeltas[at(first.seat)];
    }
}

// Every operation ends here: a hand the shared flow ended (the wall ran out,
// nobody left to draw) gets this rule set's result, and seat 0's own-turn
// kongs never include its missing suit.
void finish(TableState& s) {
    if (s.handOver) {
        // endHand takes the result itself before control gets here; only a hand ended by the
        // shared flow still lacks one.
        if (s.resultTaken) return;
        if (!s.wins.empty()) {
            // The shared flow's end line says washout; the wins say otherwise.
            if (!s.log.empty() && s.log.back() == "log.washout") s.log.pop_back();
            // With the washout line removed, the end lines are written anew, one for each win.
            // Without wins the shared line stands and no more are added.
            takeResult(s, false, true);
        } else {
            takeResult(s, false, false);
        }
        return;
    }
    if (s.phase == kPhaseAct && s.currentSeat == 0) {
        // The shared flow may have prepared this prompt without going through tingList, so the
        // same filter is applied again here.
        std::erase_if(s.prompt.kongOptions, [&](const KongOption& k) { return suitOf(k.tile) == s.queSuit[0]; });
    }
}

class ScRules final : public ScoredRuleSetRules<TableState> {
public:
    ScRules() : ScoredRuleSetRules(tableDescription()) {}

    std::vector<int> readyTiles(const TableCore& core, int seat) const override {
        const TableState& s = own(core);
        if (!isSeat(seat)) return {};
        WinInput probe = winInput(s, seat, kNoTile, WinContext{});
        // The probe is built once and only its concealed tiles are swapped for each candidate
        // hand, so the rest of the seat's input stays the same throughout.
        return bestTingTiles(s.hands[at(seat)], [&probe](const std::vector<int>& rest) {
            probe.concealed = rest;
            return winningTiles(probe);
        });
    }

    void restrictClaims(const TableCore& core, int seat, int from, int tile, ClaimOptions& o) const override {
        const TableState& s = own(core);
        // Sichuan has no chow, so these options are dropped before any other test.
        o.chowPairs.clear();
        // In blood battle a seat that has won neither claims nor has its tiles claimed; clearing
        // the whole set removes the win option as well.
        if (outOfHand(s, seat) || outOfHand(s, from)) {
            o = ClaimOptions{};
            return;
        }
        // A seat that has won in blood river keeps its hand: it may only win again.
        const bool locked = s.riverMode && s.riverWon[at(seat)];
        const int que = s.queSuit[at(seat)];
        // Pung and kong are barred for a locked hand, an undeclared seat and a tile of the seat's
        // own missing suit. The win option is left untouched, so a blood-river winner can win
        // again.
        if (locked || que < 0 || suitOf(tile) == que) {
            o.canPung = false;
            o.canKong = false;
        }
    }
    AiClaim claimDecision(TableCore&, int, const ClaimOptions& options) const override {
        return surestClaim(options);
    }
    KongChoice kongChoice(const TableCore& core, int seat) const override {
        const TableState& s = own(core);
        KongChoice choice;
        if (!isSeat(seat)) return choice;
        // Counts the hand's tiles alone, without the melds, and takes the lowest tile id held four
        // times outside the missing suit. With four each of ids 3 and 12, both allowed, it picks
        // 3.
        const std::vector<int> counts = tileHistogram(s.hands[at(seat)]);
        for (int t = 0; t < kSuitedKinds; ++t)
            if (counts[static_cast<std::size_t>(t)] >= 4 && suitOf(t) != s.queSuit[at(seat)])
                return KongChoice{true, t, false};
        return choice;
    }
    void payKong(TableCore& s, int seat, int kind, int payer) const override {
        // The qualifier is needed: inside the class the plain name would find this member before
        // the namespace function.
        sc::payKong(own(s), seat, kind, payer);
    }
    // Blood river passes to the next seat. Blood battle skips winners: after seat 1, with seats 2
    // and 3 out, seat 0 draws. The loop runs a full circle, so if it comes back to the discarder
    // nobody else is left and the answer is -1.
    int nextDrawer(const TableCore& core, int discarder) const override {
        const TableState& s = own(core);
        if (s.riverMode) return nextSeat(discarder);
        for (int k = 1; k <= kSeats; ++k) {
            const int seat = seatMod(discarder + k);
            if (s.seatWon[at(seat)]) continue;
            return seat == seatMod(discarder) ? -1 : seat;
        }
        return -1;
    }
};

int liveLeft(const TableState& s) { return liveTilesLeft(rules(), s); }

}  // namespace

const TableDescription& tableDescription() { return ruleSetTable("sc"); }

const HandRules& rules() { return onlyRules<ScRules>(); }

const HandRules& rulesOf(const TableState&) { return rules(); }
// Gives code that runs the shared flow directly the same closing step as the named operations
// below.
void afterSharedStep(TableState& state) { finish(state); }

// ---- phases ------------------------------------------------------------------

bool declaring(const TableState& s) { return !s.handOver && s.phase == kPhaseDeclare; }
bool ownTurn(const TableState& s) { return !s.handOver && s.phase == kPhaseAct && s.currentSeat == 0; }
bool claimWindow(const TableState& s) { return !s.handOver && s.phase == kPhaseClaim; }
bool handOver(const TableState& s) { return s.handOver; }

// Gives 0 for the declaration, 1 for a turn, 2 for the claim window and 3 for an ended hand. The
// end is tested first, so it wins over whatever phase is still set.
int claimPhase(const TableState& s) {
    if (s.handOver) return 3;
    if (s.phase == kPhaseDeclare) return 0;
    return s.phase == kPhaseClaim ? 2 : 1;
}

// ---- the hand ----------------------------------------------------------------

TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores,
                     bool riverMode) {
    TableState s;
    s.riverMode = riverMode;
    // Deals through the shared flow with east as the prevailing wind and round one; absent scores
    // are passed as a null pointer.
    mahjong::startHand(rules(), s, seed, dealer, kEast, 1, scores ? &*scores : nullptr);
    // Computer seats pick from the hand they were dealt. Seat 0 is left out, and its missing
    // choice is what holds the hand in the declaration.
    for (int seat = 1; seat < kSeats; ++seat) s.queSuit[at(seat)] = chooseQueSuit(s.hands[at(seat)]);
    s.currentSeat = s.dealer;
    // Play must not begin yet, so the phase is set after the shared deal and the prompt is
    // emptied; declareQue opens the first turn.
    s.phase = kPhaseDeclare;
    s.selfDrawAllowed = true;
    s.prompt = PlayerPrompt{};
    return s;
}

int autoQueSuit(const TableState& s, int seat) {
    return isSeat(seat) ? chooseQueSuit(s.hands[at(seat)]) : 0;
}

bool declareQue(TableState& s, int seat, int suit) {
    // A suit can be declared once per seat: any value from 0 up blocks a second call, so a
    // repeated press or autoplay step has no effect.
    if (s.handOver || !isSeat(seat) || s.queSuit[at(seat)] >= 0 || suit < 0 || suit >= kSuitCount) return false;
    s.queSuit[at(seat)] = suit;
    appendLog(s, "log.declareQue", seat, suit);
    // Play opens when the last seat has declared. As startHand has filled seats 1 to 3, this is
    // normally seat 0's call.
    if (std::all_of(s.queSuit.begin(), s.queSuit.end(), [](int q) { return q >= 0; })) {
        s.phase = kPhaseAct;
        // The phase has to change first, because tingList returns an empty prompt outside
        // kPhaseAct. If another seat deals, no prompt is needed yet.
        if (s.currentSeat == 0) s.prompt = tingList(s);
    }
    return true;
}

bool queSuitPending(const TableState& s, int seat) {
    return isSeat(seat) && sc::queSuitPending(s.hands[at(seat)], s.queSuit[at(seat)]);
}

bool holdsQueSuit(const TableState& s, int seat) {
    // An invalid seat counts as holding its missing suit, the opposite of queSuitPending, which
    // answers false for it.
    return !isSeat(seat) || sc::holdsQueSuit(s.hands[at(seat)], s.melds[at(seat)], s.queSuit[at(seat)]);
}

std::vector<int> allowedDiscards(const TableState& s, int seat) {
    if (!isSeat(seat) || s.phase == kPhaseDeclare) return {};
    const bool locked = s.riverMode && s.riverWon[at(seat)];
    // lastDrawnTile belongs to the seat whose turn it is; for another seat it would name a tile
    // that seat did not draw, so kNoTile is passed instead.
    const int drawn = seat == s.currentSeat ? s.lastDrawnTile : kNoTile;
    return sc::allowedDiscards(s.hands[at(seat)], s.queSuit[at(seat)], locked, drawn);
}

bool discardTile(TableState& s, int seat, int tile) {
    if (s.handOver || s.phase != kPhaseAct || seat != s.currentSeat) return false;
    // The rule set's own limits are checked before the shared flow runs, so a refused tile leaves
    // the table unchanged.
    const std::vector<int> allowed = allowedDiscards(s, seat);
    if (std::find(allowed.begin(), allowed.end(), tile) == allowed.end()) return false;
    const bool done = mahjong::discardTile(rules(), s, seat, tile);
    // A discard can end the hand inside the shared flow, for example when nobody is left to draw,
    // so the result has to be taken before returning.
    finish(s);
    return done;
}

ClaimOptions aiClaimDecision(const TableState& s, int seat, int discarder, int tile) {
    return mahjong::claimOptions(rules(), s, seat, discarder, tile);
}

bool claimMeld(TableState& s, int seat, int type, int tile, int from) {
    // Refuses chow and other meld types before the shared flow can touch the table.
    if (type != kPung && type != kExposedKong) return false;
    const bool done = mahjong::claimMeld(rules(), s, seat, type, tile, from);
    finish(s);
    return done;
}

bool declareKong(TableState& s, int seat, int tile, bool concealed) {
    // The missing suit and tiles of no suit are refused here, for computer seats as for seat 0.
    if (!isSeat(seat) || suitOf(tile) < 0 || suitOf(tile) == s.queSuit[at(seat)]) return false;
    const bool done = mahjong::declareKong(rules(), s, seat, tile, concealed);
    finish(s);
    return done;
}

// Asks the three other seats in turn order from the konger: for konger 2 these are 3, 0 and 1. The
// first that can win is returned, even if a later one could as well; -1 means none can.
int firstRobber(const TableState& s, int konger, int tile) {
    if (!isSeat(konger)) return -1;
    WinContext rob;
    // The flag goes into checkWin so that the hand is judged as a win on a robbed kong.
    rob.robbingKong = true;
    for (int k = 1; k < kSeats; ++k) {
        const int seat = seatMod(konger + k);
        if (outOfHand(s, seat)) continue;
        if (checkWin(s, seat, tile, rob).ok) return seat;
    }
    return -1;
}

void payKong(TableState& s, int seat, int kind, int payer) {
    // Settlement works on a copy of the score fields, which is then written back in one step.
    ScoreTable table = scoreTableOf(s);
    sc::payKong(table, seat, kind, payer);
    takeScoreTable(s, table);
}

void endHand(TableState& s, bool endedEarly) {
    // A second call does nothing, so the result and its log lines are made once.
    if (s.handOver) return;
    s.handOver = true;
    s.phase = kPhaseHandOver;
    s.prompt = PlayerPrompt{};
    // A robbery still waiting for an answer is dropped, so no later step can act on it in an ended
    // hand.
    s.robKongPending = false;
    s.robKongSeat = -1;
    s.robKongTile = -1;
    // The shared flow has not written any end line on this path, so takeResult must log them,
    // washout included.
    takeResult(s, endedEarly, true);
}

// Builds seat 0's turn prompt without changing the table; the caller stores it. Outside its own
// turn, or once it has left a blood battle, the prompt is empty. Kongs of the missing suit are
// taken out because declareKong and playerSelfKong would refuse them.
PlayerPrompt tingList(const TableState& s) {
    if (s.handOver || s.phase != kPhaseAct || s.currentSeat != 0 || outOfHand(s, 0)) return PlayerPrompt{};
    PlayerPrompt p = mahjong::preparePlayerTurn(rules(), s);
    std::erase_if(p.kongOptions, [&](const KongOption& k) { return suitOf(k.tile) == s.queSuit[0]; });
    return p;
}

PlayerPrompt preparePlayerTurn(const TableState& s) { return tingList(s); }

// The deal passes to the next seat whatever the result, so the other two arguments are ignored.
int nextDealer(int dealer, int, bool) { return nextSeat(dealer); }

// ---- seat 0 ------------------------------------------------------------------

bool playerDiscard(TableState& s, int tile) {
    if (!ownTurn(s)) return false;
    return discardTile(s, 0, tile);
}

bool playerSelfKong(TableState& s, int tile) {
    // A kong of the missing suit would keep the seat from ever winning.
    if (!ownTurn(s) || suitOf(tile) < 0 || suitOf(tile) == s.queSuit[0]) return false;
    const bool done = mahjong::playerSelfKong(rules(), s, tile);
    finish(s);
    return done;
}

bool playerTsumo(TableState& s) {
    // A blood-battle winner is out of the hand and cannot win it again; a blood-river winner may
    // go on.
    if (outOfHand(s, 0)) return false;
    const bool done = mahjong::playerTsumo(rules(), s);
    finish(s);
    return done;
}

// ---- settlement ----------------------------------------------------------------

bool settleWin(TableState& s, int winner, int payer, int tile, bool selfDrawn, WinContext context) {
    if (s.handOver || !isSeat(winner)) return false;
    // The parameter overrides the flag in the context, so scoring and the flow below cannot
    // disagree on how the hand was won.
    context.selfDrawn = selfDrawn;
    // A self-drawn tile is already in the winner's hand; passing it again would count it twice.
    WinInput input = winInput(s, winner, selfDrawn ? kNoTile : tile, context);
    ScoreTable table = scoreTableOf(s);
    // On refusal the changed copy is dropped and the table's scores and marks stay as they were.
    // On success the new record is the last in s.wins, which the log line below relies on.
    if (!sc::settleWin(table, std::move(input), payer, selfDrawn, s.wins)) return false;
    takeScoreTable(s, table);
    // tableInvariant expects this badge on exactly the seats that have won in blood river, and
    // does not compare it in blood battle.
    if (s.riverMode) s.winBadge[at(winner)] = true;
    const WinRecord& record = s.wins.back();
    appendLog(s, "log.winFanUnit", winner, record.fanTotal, record.points);
    // A robbed kong's tile leaves the konger's hand as if discarded: the hand
    // plays on, and every tile stays on the table.
    if (!selfDrawn && context.robbingKong && removeOneTile(s.hands[at(payer)], tile))
        s.rivers[at(payer)].push_back(tile);
    s.prompt = PlayerPrompt{};
    s.robKongPending = false;
    s.robKongSeat = -1;
    s.robKongTile = -1;
    s.phase = kPhaseClaim;

    if (s.riverMode) {
        if (liveLeft(s) <= 0) {
            endHand(s, true);
        } else if (!selfDrawn) {
            // Play goes on from the seat that gave the tile, not from the winner, so the seat
            // after the payer draws next.
            mahjong::drawNext(rules(), s, payer);
        } else {
            // The winner keeps the turn and discards the tile it drew.
            s.currentSeat = winner;
            // The earlier discard is cleared so that it no longer counts as open to a claim while
            // the winner is on turn.
            s.discardPending = false;
            s.lastDiscardSeat = -1;
            s.lastDiscardTile = -1;
            // The winning tile is still in the hand, so without this the same draw could be
            // claimed as a win again.
            s.selfDrawAllowed = false;
            s.phase = kPhaseAct;
            // Built last, since tingList reads the current seat and phase set just above.
            if (winner == 0) s.prompt = tingList(s);
        }
        return true;
    }
    // In blood battle the hand stops once at most one seat has not won, which is after the third
    // win. Until then the next seat still in draws, counted from the winner; if the wall is empty
    // the hand ends without being marked early.
    const auto stillIn = std::count(s.seatWon.begin(), s.seatWon.end(), false);
    if (stillIn <= 1)
        endHand(s, true);
    else if (liveLeft(s) > 0)
        mahjong::drawNext(rules(), s, winner);
    else
        endHand(s, false);
    return true;
}

// ---- computer seats ------------------------------------------------------------

}  // namespace mahjong::sc

namespace mahjong::sc {

// Returns the first broken rule as text, or an empty string if all hold. The shared check runs on
// an adjusted copy, while the Sichuan checks after it read the real table.
std::string tableInvariant(const TableState& s) {
    // A blood-battle winner that drew its winning tile keeps all fourteen;
    // the shared check counts its extra tile as given up.
    TableState copy = s;
    const int meldsPerHand = 4;
    for (int seat = 0; seat < kSeats; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        // Each meld takes three tiles from the full hand: a winner with one meld has three sets
        // open, so 3 * 3 + 2 = 11 tiles means its drawn tile is still there.
        const int open = meldsPerHand - static_cast<int>(copy.melds[i].size());
        const bool acting = seat == copy.currentSeat;
        // The acting seat is skipped because it may hold an extra tile in normal play; a winner on
        // a discard does not have the extra tile and is left alone too.
        if (copy.riverMode || !copy.seatWon[i] || acting || static_cast<int>(copy.hands[i].size()) != 3 * open + 2)
            continue;
        // The tile is moved to the copy's river, not removed, so the total number of tiles stays
        // the same.
        copy.rivers[i].push_back(copy.hands[i].back());
        copy.hands[i].pop_back();
    }
    std::string broken = mahjong::tableInvariant(rules(), copy);
    if (!broken.empty()) return broken;
    if (!balanced(s.kongPoints)) return "kong payments do not balance";
    for (int seat = 1; seat < kSeats; ++seat)
        if (s.queSuit[static_cast<std::size_t>(seat)] < 0) return "a computer seat without a missing suit";
    // Seat 0 may be without a suit only during the declaration or in an ended hand.
    if (s.phase != kPhaseDeclare && !s.handOver && s.queSuit[0] < 0) return "play before seat 0 declared";
    // Rebuilds the win marks from the records, to be compared below with the marks the table
    // keeps.
    std::array<bool, kSeats> won{};
    for (const WinRecord& w : s.wins) {
        if (w.seat < 0 || w.seat >= kSeats) return "a win of no seat";
        if (w.points != pointsForFans(w.fanTotal)) return "points do not follow the fans";
        if (!balanced(w.deltas)) return "win deltas do not balance";
        // Must be tested before the mark is set on the next line, or the first win of a seat would
        // count as its second.
        if (!s.riverMode && won[static_cast<std::size_t>(w.seat)]) return "a seat won twice in blood battle";
        won[static_cast<std::size_t>(w.seat)] = true;
    }
    // Blood river keeps its marks in riverWon and winBadge, and both must agree with the records;
    // blood battle uses seatWon.
    if (s.riverMode ? (won != s.riverWon || won != s.winBadge) : won != s.seatWon)
        return "win marks disagree with the wins";
    // The third win leaves one seat and ends the hand, so a fourth record means that play went on
    // too long.
    if (!s.riverMode && s.wins.size() > 3) return "more than three wins in blood battle";
    if (s.handOver) {
        if (!s.resultTaken) return "ended hand without its result";
        // Washout must be set exactly when there are no wins, so a mismatch either way is
        // reported.
        if (s.washout != s.wins.empty()) return "washout and wins disagree";
        if (!balanced(s.winnerDeltas)) return "win deltas do not balance";
    }
    return {};
}

}  // namespace mahjong::sc
