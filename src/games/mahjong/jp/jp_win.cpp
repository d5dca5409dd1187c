// The riichi win check over the table (readings, waits and dora through the
// scoring), the waiting tiles and the settlement of one win.
#include "games/mahjong/gd/gd_rules.h"
#include "games/mahjong/common/seat_win.h"
#include "games/mahjong/jp/jp_rules.h"

namespace mahjong::jp {
namespace {

std::size_t winSlot(int seat) { return static_cast<std::size_t>(seat); }

}  // namespace

ScoreInput scoreInput(const TableState& state, int seat, int tile, const WinContext& context) {
    ScoreInput in;
    takeSeatAndWinds(in, state, seat, tile);
    if (isSeat(seat)) {
        in.concealed = state.hands[winSlot(seat)];
        in.melds = state.melds[winSlot(seat)];
        in.riichi = state.riichi[winSlot(seat)];
        in.flags.ippatsu = context.selfDrawn && state.ippatsu[winSlot(seat)];
    }
    takeTableFlags(in.flags, context);
    in.doraIndicators = state.doraIndicators;
    in.uraIndicators = state.uraIndicators;
    in.kanDoraIndicators = state.kanDoraIndicators;
    return in;
}

ScoredWin checkWin(const TableState& state, int seat, int tile, const WinContext& context) {
    if (!isSeat(seat)) return refusedAnswer<ScoredWin>("badSeat");
    return scoreWin(scoreInput(state, seat, tile, context));
}

std::vector<int> waitingTiles(const TableState& state, int seat) {
    if (!isSeat(seat)) return {};
    return gd::waitingTilesOf(state.hands[winSlot(seat)], static_cast<int>(state.melds[winSlot(seat)].size()));
}

TileHint winningTileHint(const TableState& state, int seat) {
    // A wait counts whether a yaku makes it a win or not.
    return firstWinningHint(waitingTiles(state, seat), [&](int t) {
        const ScoredWin win = checkWin(state, seat, t, WinContext{});
        return TileHint{true, win.ok ? win.value.han : 0};
    });
}

bool settleWin(TableState& state, int winner, int from, int tile, bool selfDrawn, WinContext context) {
    if (state.handOver || !winSeatsFit(winner, from, selfDrawn)) return false;
    context.selfDrawn = selfDrawn;
    // A win on a discard made with the live wall empty is the last discard's.
    if (!selfDrawn && !context.robbingKong) context.lastTileFlag = wallExhausted(rules(), state);
    const ScoredWin win = checkWin(state, winner, selfDrawn ? kNoTile : tile, context);
    if (!win.ok) return false;

    PointsTable points;
    points.dealer = state.dealer;
    points.repeatCount = state.repeatCount;
    points.riichiSticks = state.riichiSticks;
    points.scores = state.scores;
    const int winTile = selfDrawn ? state.lastDrawnTile : tile;
    WinRecord record = settlePoints(points, winner, selfDrawn ? winner : from, winTile, selfDrawn, win);
    const int deposits = state.riichiSticks * kRiichiCost;
    state.scores = points.scores;
    state.riichiSticks = points.riichiSticks;
    state.wins.push_back(record);
    appendLog(state, "log.winHanFu", winner, record.han, record.fu);

    state.canRiichi = false;
    state.resultFu = record.fu;
    HandResult& r = closeHandOnWin(state, winner, record.from, selfDrawn, winTile, record.delta);
    r.fanTotal = record.han;
    r.fans = record.fans;
    // The hand's payments between the seats; the deposits the winner takes
    // off the table come on top of them.
    r.deltas[winSlot(winner)] -= deposits;
    r.readingKind = win.readingKind;
    r.pairTile = win.pairTile;
    r.melds = win.sets;
    appendLog(state, "log.endWinHu", winner);
    return true;
}

}  // namespace mahjong::jp
