// Taiwan's win check and settlement on the table: the seat's tiles go to the
// tai scoring (tw_scoring.h), whose best reading decides; a settled win pays
// 30 + 10 per tai and ends the hand.
#include <utility>

#include "games/mahjong/common/seat_win.h"
#include "games/mahjong/tw/tw_rules.h"

namespace mahjong::tw {

ScoreInput scoreInput(const TableState& state, int seat, int tile, const WinContext& context) {
    ScoreInput in;
    in.dealer = state.dealer;
    takeSeatTiles(in, state, seat, tile, context);
    return in;
}

// The readings depend only on the tiles, so a default context is enough here.
std::vector<Decomposition> decompose(const TableState& state, int seat, int tile) {
    if (!isSeat(seat)) return {};
    return handReadings(scoreInput(state, seat, tile, WinContext{}));
}

// The total handed on is the evaluated one; the dealer's extra tai enters only at settlement.
WinCheck checkWin(const TableState& state, int seat, int tile, const WinContext& context) {
    const ScoredWin win = scoreWin(scoreInput(state, seat, tile, context));
    return scoredCheck(win, win.value.total);
}

// Each declared meld, a kong too, takes one of the five: with meldCount 2 the concealed tiles
// still owe three melds.
std::vector<int> waitingTilesOf(const std::vector<int>& concealed, int meldCount) {
    return splitWaits(concealed, kWinMelds - meldCount);
}

std::vector<int> waitingTiles(const TableState& state, int seat) {
    if (!isSeat(seat)) return {};
    const auto i = static_cast<std::size_t>(seat);
    return waitingTilesOf(state.hands[i], static_cast<int>(state.melds[i].size()));
}

std::vector<int> winningTiles(const TableState& state, int seat) { return checkedWaits(state, seat); }

TileHint winningTileHint(const TableState& state, int seat) {
    // Every tile here wins; the total is the evaluation alone, without the dealer's extra tai.
    return bestWinningHint(winningTiles(state, seat), [&](int t) {
        WinCheck check = checkWin(state, seat, t, WinContext{});
        return TileHint{true, check.total, std::move(check.fans)};
    });
}

// waitingTilesOf is passed as a function pointer, so its parameters, concealed tiles and then meld
// count, must keep matching what seatBestTingTiles accepts.
std::vector<int> bestTingTiles(const TableState& state, int seat) {
    return seatBestTingTiles(state, seat, &waitingTilesOf);
}

bool settleWin(TableState& state, int winner, int from, int tile, bool selfDrawn, WinContext context) {
    // handOver stops a second settlement of the same hand. The selfDrawn argument then overwrites
    // the flag in context, so scoring and payment cannot disagree about how the win came.
    if (state.handOver || !winSeatsFit(winner, from, selfDrawn)) return false;
    context.selfDrawn = selfDrawn;
    // A self-drawn tile already lies in the hand, so passing it again would count it twice.
    const ScoredWin win = scoreWin(scoreInput(state, winner, selfDrawn ? kNoTile : tile, context));
    if (!win.ok) return false;
    const int winTile = selfDrawn ? state.lastDrawnTile : tile;
    WinRecord record;
    if (!tw::settleWin(state.scores, winner, state.dealer, from, winTile, selfDrawn, win, record)) return false;
    appendLog(state, "log.winTai", winner, record.tai, record.amount);

    closeHandOnWin(state, winner, record.from, selfDrawn, winTile, record.delta, record.total, record.fans, win.reading);

    state.resultTotal = record.total;
    state.resultTai = record.tai;
    state.resultBase = record.base;
    state.resultPerTai = record.perTai;
    state.resultAmount = record.amount;
    // Moved last: the hand end and the result fields above read the record, and its fans cannot be
    // relied on after the move.
    state.resultWins.push_back(std::move(record));
    return true;
}

}  // namespace mahjong::tw
