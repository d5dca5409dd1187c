// The Changsha rules as a filling of the shared hand flow, and the named
// operations of this rule set as calls into it.
#include <algorithm>

#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/cs/cs_rules.h"
#include "games/mahjong/gd/gd_rules.h"

namespace mahjong::cs {
namespace {

// The shared flow's context plus what the table says: the dealer's
// self-draw before its first discard is heavenly, a win on the dealer's
// first discard earthly.
WinContext fromCore(const TableState& s, int seat, const mahjong::WinContext& core) {
    WinContext context;
    // Assigning through the base reference fills only the flags shared with other rule sets; the
    // two Changsha flags are worked out below.
    static_cast<TableWinFlags&>(context) = tableWinFlags(core);
    context.heavenly = core.selfDrawn && seat == s.dealer && s.dealerYetToDiscard;
    // onDiscard counts the dealer's discards, so the value is 1 only between its first and second.
    // A robbed kong is ruled out because its tile is not a discard.
    context.earthly = !core.selfDrawn && !core.robbingKong && s.discardPending && s.lastDiscardSeat == s.dealer &&
                      s.dealerDiscards == 1;
    return context;
}

// Seat 0's own-turn context.
WinContext ownTurnContext(const TableState& s) {
    // Built from the table alone, because seat 0's own actions arrive without a context from the
    // flow. It must agree with what fromCore yields for a self-draw, or the offer and the flow
    // would judge the same hand differently.
    WinContext context;
    context.selfDrawn = true;
    context.lastTile = wallExhausted(rules(), s);
    context.kongDraw = s.drawWasReplacement;
    context.heavenly = s.dealer == 0 && s.dealerYetToDiscard;
    return context;
}

bool earthlyDiscard(const TableState& s, int discarder) { return discarder == s.dealer && s.dealerDiscards == 1; }

bool seatZeroActs(const TableState& s) { return !s.handOver && s.phase == kPhaseAct && s.currentSeat == 0; }

mahjong::WinCheck toCore(const WinCheck& check) {
    // The values are matched by position to the common struct's fields, so their order matters:
    // swapping kind and pair, for example, would still compile.
    return mahjong::WinCheck{check.ok, check.reason, check.fans, check.fanTotal, check.kind, check.pair, check.shapes};
}

// Adapter between the shared flow and this rule set: each override that needs Changsha fields
// turns the core back into the full state with own(). The object holds no hand data; everything
// that changes lives in the table passed in.
class CsRules final : public RuleSetRules<TableState> {
public:
    CsRules() : RuleSetRules(tableDescription()) {}

    mahjong::WinCheck checkWin(const TableCore& core, int seat, int tile,
                               const mahjong::WinContext& context) const override {
        const TableState& s = own(core);
        return toCore(cs::checkWin(s, seat, tile, fromCore(s, seat, context)));
    }
    bool settleWin(TableCore& core, int winner, int paying, int tile, bool selfDrawn,
                   mahjong::WinContext context) const override {
        TableState& s = own(core);
        // Must be set before fromCore runs, since both the heavenly and the earthly flag are
        // derived from it.
        context.selfDrawn = selfDrawn;
        return declareWin(s, winner, paying, tile, selfDrawn, fromCore(s, winner, context));
    }
    std::vector<int> readyTiles(const TableCore& core, int seat) const override {
        if (!isSeat(seat)) return {};
        const std::vector<Meld>& melds = core.melds[static_cast<std::size_t>(seat)];
        return bestTingTiles(core.hands[static_cast<std::size_t>(seat)], [&melds](const std::vector<int>& rest) {
            return cs::evaluateWinningTile(SeatTiles{rest, melds});
        });
    }
    void onHandStart(TableCore& core) const override { winsAtTheDeal(own(core)); }
    void restrictClaims(const TableCore& core, int seat, int, int tile, ClaimOptions& options) const override {
        // Blocks only a win on the very tile the seat passed up; a pung, kong or chow of it stays
        // possible, and so does a win on another tile.
        if (isSeat(seat) && own(core).missedWinTile[static_cast<std::size_t>(seat)] == tile)
            options.canWin = false;
    }
    void payKong(TableCore& core, int seat, int kind, int payer) const override {
        cs::payKong(own(core), seat, kind, payer);
    }
    bool settleDiscardWins(TableCore& core, int from, int tile) const override {
        TableState& s = own(core);
        // Seat 0 is never among these winners. With no winner the function returns false before
        // touching the table.
        const std::vector<ClaimWinner> winners = collectAiWinners(s, from, tile, earthlyDiscard(s, from));
        return !winners.empty() && settleMultiWin(s, winners, from, tile);
    }
    void tilesSetAside(const TableCore& core, std::vector<int>& out) const override {
        const TableState& s = own(core);
        out.insert(out.end(), s.setAside.begin(), s.setAside.end());
    }
    void onDraw(TableCore& core, int seat) const override {
        // The block lasts until the seat's next draw; -1 matches no real tile, so it stands for no
        // block.
        if (isSeat(seat)) own(core).missedWinTile[static_cast<std::size_t>(seat)] = -1;
    }
    void onDiscard(TableCore& core, int seat, int) const override {
        TableState& s = own(core);
        // Other seats' discards leave both fields alone, which keeps the heavenly and earthly
        // tests tied to the dealer's own first discard.
        if (seat != s.dealer) return;
        ++s.dealerDiscards;
        s.dealerYetToDiscard = false;
    }
};

// A claimed meld lifts the claimant's missed-win block.
bool liftBlockIf(TableState& s, bool claimed) {
    // A claim that failed keeps the block, and the result is handed back unchanged so the callers
    // can return it directly.
    if (claimed) s.missedWinTile[0] = -1;
    return claimed;
}

}  // namespace

const TableDescription& tableDescription() { return ruleSetTable("cs"); }

const HandRules& rules() { return onlyRules<CsRules>(); }

SeatTiles seatTiles(const TableState& state, int seat) {
    if (!isSeat(seat)) return {};
    const auto i = static_cast<std::size_t>(seat);
    return SeatTiles{state.hands[i], state.melds[i]};
}

// Wins at the deal: a computer dealer's heavenly hand, else the first
// computer seat from the dealer with opening small wins. Seat 0 holding
// some stops the scan: it may declare them on its own turn as the dealer.
void winsAtTheDeal(TableState& s) {
    // The "log.start" line the deal wrote stands only for a hand that is played.
    auto dropStartLine = [&s] {
        // Searching backwards from position 0 is a prefix test, so the last line goes only if it
        // begins with "log.start".
        if (!s.log.empty() && s.log.back().rfind("log.start", 0) == 0) s.log.pop_back();
    };
    // Seat 0 as dealer is left out because it declares its own win through playerTsumo.
    if (s.dealer != 0) {
        WinContext heavenly;
        heavenly.selfDrawn = true;
        heavenly.heavenly = true;
        // No separate win tile is passed: the dealer's extra tile is already in its hand, and the
        // dealer is recorded as its own payer.
        if (checkWin(s, s.dealer, kNoTile, heavenly).ok) {
            dropStartLine();
            if (declareWin(s, s.dealer, s.dealer, kNoTile, true, heavenly)) return;
        }
    }
    for (int k = 0; k < kSeats; ++k) {
        // With dealer 2 the order is 2, 3, 0, 1. If seat 0 is the first to hold opening wins, the
        // scan ends there and seat 1 is not looked at.
        const int seat = seatMod(s.dealer + k);
        std::vector<std::string> keys = openingSmallWins(s.hands[static_cast<std::size_t>(seat)]);
        if (keys.empty()) continue;
        if (seat == 0) return;
        WinContext opening;
        opening.selfDrawn = true;
        opening.openingKeys = std::move(keys);
        dropStartLine();
        if (declareWin(s, seat, seat, kNoTile, true, opening)) return;
    }
}

const HandRules& rulesOf(const TableState&) { return rules(); }

TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores) {
    return dealPreparedHand<TableState>(seed, dealer, scores);
}

ClaimOptions aiClaimDecision(const TableState& state, int seat, int discarder, int tile, bool earthly) {
    ClaimOptions o;
    // The range test also rejects kNoTile, so a self-draw cannot slip through as a claim.
    if (state.handOver || !isSeat(seat) || seat == discarder || tile < 0 || tile >= kSuitedKinds) return o;
    WinContext context;
    context.earthly = earthly;
    // The missed-tile test runs first and spares the full win check when the seat is blocked
    // anyway.
    o.canWin = state.missedWinTile[static_cast<std::size_t>(seat)] != tile && checkWin(state, seat, tile, context).ok;
    const int copies = heldCount(state, seat, tile);
    // Three held copies set both flags, leaving the choice between pung and kong to the caller.
    o.canPung = copies >= 2;
    o.canKong = copies >= 3;
    // Only the seat right after the discarder may chow: a discard from seat 3 can be chowed by
    // seat 0 alone.
    if (seat == nextSeat(discarder)) listChowPairs(state.hands[static_cast<std::size_t>(seat)], tile, o.chowPairs);
    return o;
}

std::vector<ClaimWinner> collectAiWinners(const TableState& state, int discarder, int tile, bool earthly) {
    std::vector<ClaimWinner> out;
    for (int k = 1; k < kSeats; ++k) {
        // Winners are listed in turn order from the discarder: after a discard by seat 2, seat 3
        // comes before seat 1. Seat 0 is skipped because its win waits for the player's own
        // answer, which playerRon handles.
        const int seat = seatMod(discarder + k);
        if (seat == 0 || !aiClaimDecision(state, seat, discarder, tile, earthly).canWin) continue;
        ClaimWinner winner;
        winner.seat = seat;
        winner.context.earthly = earthly;
        out.push_back(std::move(winner));
    }
    return out;
}

bool claimMeld(TableState& state, int seat, int type, int tile, int from, std::pair<int, int> chowPair) {
    const bool claimed = mahjong::claimMeld(rules(), state, seat, type, tile, from, chowPair);
    // Only a successful claim lifts the block. Seat 0's chow, pung and exposed kong call the
    // common functions directly and clear theirs through liftBlockIf.
    if (claimed && isSeat(seat)) state.missedWinTile[static_cast<std::size_t>(seat)] = -1;
    return claimed;
}

int robKongWinner(const TableState& state, int seat, int tile) {
    WinContext rob;
    rob.robKong = true;
    // At most one seat is named, the first in turn order after the one adding the kong, and seat 0
    // is tested like the others.
    for (int k = 1; k < kSeats; ++k) {
        const int other = seatMod(seat + k);
        if (checkWin(state, other, tile, rob).ok) return other;
    }
    return -1;
}

void payKong(TableState& state, int seat, int kind, int payer) {
    // The payment rule is borrowed from gd; kongPoints is passed along as the running ledger,
    // whose four entries the engine's invariant expects to sum to zero.
    gd::payKong(state, state.kongPoints, seat, kind, payer);
}

PlayerPrompt preparePlayerTurn(const TableState& state) {
    PlayerPrompt p = mahjong::preparePlayerTurn(rules(), state);
    // This step can only add the offer, never withdraw one the common prompt already made. It
    // brings in the dealer's opening small wins.
    if (!p.canSelfDraw && tsumoAllowed(state)) p.canSelfDraw = true;
    return p;
}

PlayerPrompt tingList(const TableState& state) { return preparePlayerTurn(state); }

bool tsumoAllowed(const TableState& state) {
    if (!seatZeroActs(state) || !state.selfDrawAllowed) return false;
    // playerTsumo makes the same two tests in the same order, so what is offered here and what is
    // accepted there have to be changed together.
    if (checkWin(state, 0, kNoTile, ownTurnContext(state)).ok) return true;
    return state.dealerYetToDiscard && !openingSmallWins(state.hands[0]).empty();
}

// ---- seat 0 ----------------------------------------------------------------

bool playerChow(TableState& state, int option) { return liftBlockIf(state, mahjong::playerChow(rules(), state, option)); }
bool playerPung(TableState& state) { return liftBlockIf(state, mahjong::playerPung(rules(), state)); }
bool playerExposedKong(TableState& state) { return liftBlockIf(state, mahjong::playerExposedKong(rules(), state)); }
bool playerSelfKong(TableState& state, int tile) {
    if (!mahjong::playerSelfKong(rules(), state, tile)) return false;
    // The replacement draw prepared the common prompt; the dealer's opening
    // small wins stay on offer until its first discard.
    if (seatZeroActs(state)) state.prompt = preparePlayerTurn(state);
    return true;
}

bool playerRon(TableState& state) {
    if (state.handOver || state.prompt.kind != kPromptClaim || !state.prompt.canWin) return false;
    const int from = state.prompt.seat;
    const int tile = state.prompt.tile;
    const bool earthly = earthlyDiscard(state, from);
    // Seat 0's own win decides: when it fails nothing happens at all.
    ClaimWinner seatZero;
    seatZero.context.earthly = earthly;
    if (!checkWin(state, 0, tile, seatZero.context).ok) return false;
    // Seat 0 heads the list whatever its place in turn order: after a discard by seat 1 that seats
    // 0, 2 and 3 can all win, the list is 0, 2, 3. collectAiWinners leaves seat 0 out, so it
    // cannot appear twice.
    std::vector<ClaimWinner> winners{seatZero};
    for (ClaimWinner& w : collectAiWinners(state, from, tile, earthly)) winners.push_back(std::move(w));
    return settleMultiWin(state, winners, from, tile);
}

bool playerPass(TableState& state) {
    // A prompt to rob a kong is refused here, as only a discard claim can be passed this way.
    if (state.handOver || state.prompt.kind != kPromptClaim) return false;
    // Recorded before the common pass runs: if play then reaches seat 0's next draw, onDraw clears
    // the block. Setting it afterwards could leave a block that had already expired.
    if (state.prompt.canWin) state.missedWinTile[0] = state.prompt.tile;
    return mahjong::playerPass(rules(), state);
}

bool playerTsumo(TableState& state) {
    if (!seatZeroActs(state) || !state.selfDrawAllowed) return false;
    const WinContext context = ownTurnContext(state);
    // A complete hand takes precedence over opening small wins, and once it checks out the result
    // of declareWin is final; the opening wins are not tried as a second chance.
    if (checkWin(state, 0, kNoTile, context).ok) return declareWin(state, 0, 0, kNoTile, true, context);
    if (!state.dealerYetToDiscard) return false;
    WinContext opening;
    opening.selfDrawn = true;
    opening.openingKeys = openingSmallWins(state.hands[0]);
    // Without any opening key nothing is declared and the table stays as it was.
    return !opening.openingKeys.empty() && declareWin(state, 0, 0, kNoTile, true, opening);
}

}  // namespace mahjong::cs
