#pragma once
// Pieces of a win check and its settlement that rule sets with records and
// inputs of their own types share: which seats a win may name, the head of a
// win record, payments that balance, a refused answer, a discard made after
// a kong, and the seat's tiles, winds and circumstances handed to the
// scoring.
#include <array>
#include <cstddef>
#include <numeric>
#include <utility>

#include "games/mahjong/common/tiles.h"

namespace mahjong {

// A win names a seat at the table, and a win on a discard (or a robbed
// kong) another seat at the table to pay it.
inline bool winSeatsFit(int winner, int from, bool selfDrawn) {
    return isSeat(winner) && (selfDrawn || (isSeat(from) && from != winner));
}

// A rule set's win record with its seat, paying seat (the winner itself on a
// self-draw), manner and tile filled in.
template <class Record>
Record winRecordHead(int winner, int from, int tile, bool selfDrawn) {
    Record r;
    r.seat = winner;
    r.from = selfDrawn ? winner : from;
    r.selfDrawn = selfDrawn;
    r.tile = tile;
    return r;
}

// Payments between the seats that sum to nothing.
template <class Payments>
bool balanced(const Payments& payments) {
    return std::accumulate(payments.begin(), payments.end(), 0) == 0;
}

// Adds a settled win's payments (its delta) to the scores, keeps its fans
// and the scores after it on the win's record and hands the record over.
template <class Record, class Fans>
bool bookWin(std::array<int, kSeats>& scores, Record r, const Fans& fans, Record& record) {
    for (int s = 0; s < kSeats; ++s) scores[static_cast<std::size_t>(s)] += r.delta[static_cast<std::size_t>(s)];
    r.fans = fans;
    r.scoresAfter = scores;
    record = std::move(r);
    return true;
}

// A check or scoring answer refused for `reason`.
template <class Answer>
Answer refusedAnswer(const char* reason) {
    Answer out;
    out.reason = reason;
    return out;
}

// The win is on the discard that directly followed its discarder's kong
// replacement draw.
template <class Table, class Context>
bool onKongDiscard(const Table& table, const Context& context) {
    return !context.selfDrawn && table.kongDiscardSeat >= 0 && table.kongDiscardSeat == table.lastDiscardSeat;
}

// Copies the table's circumstances of a win into a rule set's own flags.
template <class Flags, class Context>
void takeTableFlags(Flags& flags, const Context& context) {
    flags.selfDrawn = context.selfDrawn;
    flags.lastTile = context.lastTileFlag;
    flags.robKong = context.robbingKong;
    flags.afterKong = context.afterKong;
}

// Sets the scoring input's seat, the dealer, the prevailing wind and the win
// tile (none on a self-draw), for the rule sets that score by the winds.
template <class Input, class State>
void takeSeatAndWinds(Input& in, const State& state, int seat, int tile) {
    in.seat = seat;
    in.dealer = state.dealer;
    in.prevailingWind = state.prevailingWind;
    in.winTile = isKind(tile) ? tile : kNoTile;
}

// Sets the scoring input's seat and, for a seat at the table, its held tiles,
// declared melds and flowers, the win tile (none on a self-draw, where the
// drawn tile is among the held ones) and the circumstances. False, with only
// the seat set, for a seat off the table.
template <class Input, class State, class Context>
bool takeSeatTiles(Input& in, const State& state, int seat, int tile, const Context& context) {
    in.seat = seat;
    if (!isSeat(seat)) return false;
    const auto i = static_cast<std::size_t>(seat);
    in.concealed = state.hands[i];
    in.melds = state.melds[i];
    in.flowers = state.flowers[i];
    in.winTile = isKind(tile) ? tile : kNoTile;
    in.flags = context;
    return true;
}

}  // namespace mahjong
