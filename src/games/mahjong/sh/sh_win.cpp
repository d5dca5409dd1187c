// Shanghai's win check over the table, and the settlement of a win: the
// values and payments themselves are sh_scoring's.
#include <algorithm>

#include "games/mahjong/common/seat_win.h"
#include "games/mahjong/sh/sh_rules.h"

namespace mahjong::sh {
// A knock that is only declared counts as knocked here. If takeSeatTiles returns false, knocked
// stays false and scoreWin finds no win in "qm".
ScoreInput scoreInput(const TableState& state, int seat, int tile, const WinContext& context) {
    ScoreInput in;
    in.knockMode = state.knockMode;
    if (takeSeatTiles(in, state, seat, tile, context)) {
        const auto i = static_cast<std::size_t>(seat);
        in.knocked = state.knocked[i] || state.knockDeclared[i];
    }
    return in;
}

// handReadings looks at neither the knock nor the allowed shapes, so a hand can have readings here
// that checkWin still refuses.
std::vector<Decomposition> decompose(const TableState& state, int seat, int tile) {
    if (!isSeat(seat)) return {};
    return handReadings(scoreInput(state, seat, tile, WinContext{}));
}

ScoredWin checkWin(const TableState& state, int seat, int tile, const WinContext& context) {
    // Tested before scoreWin does it, because the seat indexes state.knocked below.
    if (!isSeat(seat)) return refusedAnswer<ScoredWin>("badSeat");
    // Robbing a kong needs a completed knock: a knock only pressed is no
    // ready hand yet, and the player is never asked for nothing.
    if (state.knockMode != kModeQhp && context.robbingKong && !state.knocked[static_cast<std::size_t>(seat)])
        return refusedAnswer<ScoredWin>("notKnocked");
    return scoreWin(scoreInput(state, seat, tile, context));
}

// A hand needs four sets and a pair, and each declared meld leaves one set fewer to find: with 2
// melds, the concealed tiles must make 2 sets and the pair.
std::vector<int> waitingTilesOf(const std::vector<int>& concealed, int meldCount) {
    return splitWaits(concealed, 4 - meldCount);
}

std::vector<int> waitingTiles(const TableState& state, int seat) {
    if (!isSeat(seat)) return {};
    const auto i = static_cast<std::size_t>(seat);
    std::vector<int> hand;
    for (int t : state.hands[i])
        if (!isFlowerTile(state, t)) hand.push_back(t);
    return waitingTilesOf(hand, static_cast<int>(state.melds[i].size()));
}

std::vector<int> winningTiles(const TableState& state, int seat) { return checkedWaits(state, seat); }

// The waits come from the shape alone, so each goes through checkWin as a discard win. The hint
// carries the points, not the fan total.
TileHint winningTileHint(const TableState& state, int seat) {
    return firstWinningHint(waitingTiles(state, seat), [&](int t) {
        const ScoredWin win = checkWin(state, seat, t, WinContext{});
        return TileHint{win.ok, win.value.points};
    });
}

bool settleWin(TableState& state, int winner, int from, int tile, bool selfDrawn, WinContext context) {
    if (state.handOver || !winSeatsFit(winner, from, selfDrawn)) return false;
    context.selfDrawn = selfDrawn;
    // A self-drawn tile is already in the hand, so the check gets kNoTile; the real tile is taken
    // from lastDrawnTile for the record and the log.
    const ScoredWin win = checkWin(state, winner, selfDrawn ? kNoTile : tile, context);
    if (!win.ok) return false;
    const int winTile = selfDrawn ? state.lastDrawnTile : tile;
    WinRecord record;
    if (!settleWin(state.scores, winner, from, winTile, selfDrawn, win, contracts(state, winner), record))
        return false;
    state.wins.push_back(record);
    // The first figure logged is the flower count in "qm" and the base fan in "qhp".
    appendLog(state, "log.winFanUnit", winner, state.knockMode != kModeQhp ? record.flowerCount : record.total,
              record.points);

    state.resultPoints = record.points;
    closeHandOnWin(state, winner, record.from, selfDrawn, winTile, record.delta, record.total, record.fans, win.reading);
    appendLog(state, "log.endWinHu", winner);
    return true;
}

}  // namespace mahjong::sh
