// Sichuan's win check on the table: the seat's hand, melds and missing suit
// handed to the scoring (sc_scoring.h).
#include "games/mahjong/sc/sc_rules.h"

namespace mahjong::sc {

// Snapshots one seat into the scoring's input, copying hand and melds. For an invalid seat the
// rest stays at its defaults, and checkWin then answers with the "out" reason.
WinInput winInput(const TableState& s, int seat, int tile, const WinContext& context) {
    WinInput in;
    in.seat = seat;
    in.winTile = tile >= 0 ? tile : kNoTile;
    in.ctx = context;
    if (!isSeat(seat)) return in;
    const auto i = static_cast<std::size_t>(seat);
    in.concealed = s.hands[i];
    in.melds = s.melds[i];
    // The table keeps a single last drawn tile, not one per seat; it matters when a self-drawn win
    // is recorded.
    in.drawnTile = s.lastDrawnTile;
    in.queSuit = s.queSuit[i];
    in.outOfHand = !s.riverMode && s.seatWon[i];
    return in;
}

std::vector<Decomposition> decompose(const TableState& s, int seat, int tile) {
    if (!isSeat(seat)) return {};
    return decompose(winInput(s, seat, tile, WinContext{}));
}

WinCheck checkWin(const TableState& s, int seat, int tile, const WinContext& context) {
    return checkWin(winInput(s, seat, tile, context));
}

std::vector<int> evaluateWinningTile(const TableState& s, int seat) {
    if (!isSeat(seat)) return {};
    // No win tile is passed because the search fills in each candidate itself.
    return winningTiles(winInput(s, seat, kNoTile, WinContext{}));
}

TileHint winningTileHint(const TableState& s, int seat) {
    if (!isSeat(seat)) return {};
    return winningTileHint(winInput(s, seat, kNoTile, WinContext{}));
}

}  // namespace mahjong::sc
