// Changsha wins on the table: the scoring's checks over a seat's tiles, and
// the declarations that catch the bird, pay every winner and end the hand.
#include <utility>

#include "games/mahjong/cs/cs_rules.h"

namespace mahjong::cs {
namespace {

WinClaim makeClaim(const TableState& s, int seat, int fromSeat, int tile, bool selfDrawn, const WinContext& context) {
    return seatWinClaim<WinClaim>(s, seat, fromSeat, tile, selfDrawn, tableContext(s, context), seatTiles(s, seat));
}

// The hand ends with its win records: the result fields, the shared
// result (first record, deltas summed over all) and the log.
void endWithWins(TableState& s) {
    s.outcome = handOutcome(s.wins, s.multiWin);
    const WinRecord& first = s.wins.front();
    HandResult& r = closeHandOnWin(s, first.seat, first.fromSeat, first.selfDrawn, first.tile, s.outcome.winnerDeltas);
    r.fanTotal = first.fanTotal;
    r.fans = first.fans;
    appendLog(s, "log.endWinHu", s.wins.back().seat);
}

// One declaration: checked before the bird leaves the wall, so a refusal
// changes nothing.
bool settleClaims(TableState& s, const std::vector<WinClaim>& claims) {
    if (s.handOver || claims.empty()) return false;
    Declaration declared = declareWins(claims, s.dealer, s.wall, s.drawIndex, s.scores);
    if (!declared.settled) return false;
    if (declared.bird.tile >= 0) s.setAside.push_back(declared.bird.tile);
    for (WinRecord& record : declared.records) {
        appendLog(s, "log.winFanUnit", record.seat, record.category == kBigHand ? record.bigCount : 0,
                  record.selfDrawn ? 1 : 0);
        s.wins.push_back(std::move(record));
    }
    s.multiWin = s.wins.size() > 1;
    endWithWins(s);
    return true;
}

}  // namespace

WinContext tableContext(const TableState& state, WinContext context) {
    if (!context.selfDrawn && state.kongDiscardSeat >= 0 && state.kongDiscardSeat == state.lastDiscardSeat)
        context.kongDiscard = true;
    return context;
}

std::vector<Decomposition> decompose(const TableState& state, int seat, int tile) {
    return decompose(seatTiles(state, seat), tile);
}

std::vector<int> waitingTiles(const TableState& state, int seat) { return waitingTiles(seatTiles(state, seat)); }

WinCheck checkWin(const TableState& state, int seat, int tile, const WinContext& context) {
    return checkWin(seatTiles(state, seat), seat, tile, tableContext(state, context));
}

WinCheck checkOpeningWin(const TableState& state, int seat, const std::vector<std::string>& keys) {
    return checkOpeningWin(seatTiles(state, seat), seat, keys);
}

std::vector<int> evaluateWinningTile(const TableState& state, int seat) {
    return evaluateWinningTile(seatTiles(state, seat));
}

TileHint winningTileHint(const TableState& state, int seat) { return winningTileHint(seatTiles(state, seat)); }

bool declareWin(TableState& state, int winner, int fromSeat, int tile, bool selfDrawn, const WinContext& context) {
    if (!isSeat(winner)) return false;
    return settleClaims(state, {makeClaim(state, winner, fromSeat, tile, selfDrawn, context)});
}

bool settleMultiWin(TableState& state, const std::vector<ClaimWinner>& winners, int discarder, int tile) {
    std::vector<WinClaim> claims;
    for (const ClaimWinner& w : winners)
        if (w.seat >= 0 && w.seat < kSeats) claims.push_back(makeClaim(state, w.seat, discarder, tile, false, w.context));
    return settleClaims(state, claims);
}

}  // namespace mahjong::cs
