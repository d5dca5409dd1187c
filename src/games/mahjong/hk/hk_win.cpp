// Hong Kong's win check and settlement on the table: the seat's tiles,
// melds, flowers and circumstances handed to the scoring of hk_scoring.h, the
// payments written back, the hand ended.
#include "games/mahjong/common/seat_win.h"
#include "games/mahjong/hk/hk_rules.h"

namespace mahjong::hk {
namespace {

// Either the caller's context or the table's own state can mark the discard as following a kong.
WinFlags flagsOf(const TableState& state, const WinContext& context) {
    WinFlags f;
    takeTableFlags(f, context);
    // A discard made in the turn of a kong replacement (it scores nothing here).
    f.discardAfterKong = context.kongDiscard || onKongDiscard(state, context);
    return f;
}

}  // namespace

// Seat-indexed data is read for a valid seat alone; for any other, the concealed tiles, melds and
// flowers stay empty.
ScoreInput scoreInput(const TableState& state, int seat, int tile, const WinContext& context) {
    ScoreInput in;
    takeSeatAndWinds(in, state, seat, tile);
    if (isSeat(seat)) {
        const auto i = static_cast<std::size_t>(seat);
        in.concealed = concealedWithoutFlowers(state, seat);
        in.melds = state.melds[i];
        in.flowers = state.flowers[i];
    }
    in.flags = flagsOf(state, context);
    return in;
}

std::vector<Decomposition> decompose(const TableState& state, int seat, int tile) {
    if (!isSeat(seat)) return {};
    // Splitting the hand does not look at the flags, so a default context is enough.
    return decompose(scoreInput(state, seat, tile, WinContext{}));
}

FanResult evaluateFans(const TableState& state, int seat, const Decomposition& reading,
                       const std::vector<int>& counts, const WinContext& context) {
    // No win tile is passed because `counts` must already include it.
    return evaluateFans(scoreInput(state, seat, kNoTile, context), reading, counts);
}

mahjong::WinCheck checkWin(const TableState& state, int seat, int tile, const WinContext& context) {
    const hk::WinCheck c = checkWin(scoreInput(state, seat, tile, context));
    return mahjong::WinCheck{c.ok, c.reason, c.fans, c.total, c.readingKind, c.pairTile, c.melds};
}

// All checks run on copies before the table is touched, so each false return leaves the state as
// it was. The selfDrawn argument overrides the value in the context, keeping the flags in step
// with the payment.
bool settleWin(TableState& state, int winner, int from, int tile, bool selfDrawn, WinContext context) {
    if (state.handOver || !isSeat(winner)) return false;
    context.selfDrawn = selfDrawn;
    const ScoreInput input = scoreInput(state, winner, selfDrawn ? kNoTile : tile, context);
    if (!selfDrawn && !isKind(input.winTile)) return false;
    // A self-drawn win records the table's last drawn tile; the `tile` argument is ignored in that
    // case.
    const int drawn = state.lastDrawnTile;
    std::array<int, kSeats> scores = state.scores;
    const std::optional<WinRecord> record = hk::settleWin(scores, input, from, drawn);
    if (!record) return false;
    // The record has no reading kind, pair or melds, so the check is run again to obtain them for
    // the hand result, still on the unchanged table.
    const mahjong::WinCheck check = checkWin(state, winner, input.winTile, context);

    state.scores = scores;
    state.wins.push_back(*record);
    appendLog(state, "log.winFanUnit", winner, record->total, record->unit);

    HandResult& r = closeHandOnWin(state, winner, record->from, selfDrawn, record->tile, record->delta);
    r.fanTotal = record->total;
    r.fans = record->fans;
    r.readingKind = check.readingKind;
    r.pairTile = check.pairTile;
    r.melds = check.melds;
    appendLog(state, "log.endWinHu", winner);
    return true;
}

// Tries each kind as the missing tile and keeps those that complete a shape. Thirteen held tiles
// with no melds are tested as fourteen, hence the + 1 in the tile count.
std::vector<int> waitingTilesOf(const std::vector<int>& concealed, int meldCount) {
    std::vector<int> out;
    std::vector<int> held;
    for (int t : concealed)
        if (isKind(t)) held.push_back(t);
    std::vector<int> counts = tileHistogram(held);
    const int tileCount = static_cast<int>(held.size()) + 1;
    for (int t = 0; t < kKinds; ++t) {
        auto& n = counts[static_cast<std::size_t>(t)];
        // A fifth copy would be a tile from nowhere.
        if (n >= 4) continue;
        // `n` refers into `counts`, so the added copy must be taken back before the next kind is
        // tried.
        ++n;
        if (hasAnySplit(counts, 4 - meldCount) || isThirteenOrphans(counts, meldCount, tileCount)) out.push_back(t);
        --n;
    }
    return out;
}

std::vector<int> waitingTiles(const TableState& state, int seat) {
    if (!isSeat(seat)) return {};
    return waitingTilesOf(concealedWithoutFlowers(state, seat),
                          static_cast<int>(state.melds[static_cast<std::size_t>(seat)].size()));
}

// Fans are checked under a default context, so a tile listed by waitingTiles is dropped when it
// stays below 3 fan there.
std::vector<int> winningTiles(const TableState& state, int seat) {
    std::vector<int> out;
    if (!isSeat(seat)) return out;
    // Only a tile that completes the shape can win: test those alone.
    for (int t : waitingTiles(state, seat))
        if (checkWin(state, seat, t, WinContext{}).ok) out.push_back(t);
    return out;
}

TileHint winningTileHint(const TableState& state, int seat) {
    // Every tile here wins.
    return firstWinningHint(winningTiles(state, seat), [&](int t) {
        // The list of winning tiles carries no values, so the check is repeated for the total and
        // fans of the hinted tile.
        mahjong::WinCheck check = checkWin(state, seat, t, WinContext{});
        return TileHint{true, check.total, std::move(check.fans)};
    });
}

}  // namespace mahjong::hk
