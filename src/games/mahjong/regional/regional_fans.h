#pragma once
// What the counted (not valued) regional rule sets share: fan lines that
// carry only their key, the small and big hand classes, the gate a small
// hand must pass with its pair, and the tiles a win check reads.
#include <string>
#include <utility>
#include <vector>

#include "games/mahjong/common/hand_shapes.h"
#include "games/mahjong/common/tiles.h"

namespace mahjong {

inline constexpr const char* kSmallHand = "small";
inline constexpr const char* kBigHand = "big";

// Appends {key, 0, ""}: these rule sets name their fans and count them.
void addFanKey(std::vector<FanEntry>& fans, const std::string& key);

// A suited tile of rank 2, 5 or 8: the pair a small hand needs.
bool isPairOf258(int tile);

// The tiles a win check reads: the concealed hand plus the extra tile when
// it is a tile kind (a discard or robbed tile; -1 adds nothing).
std::vector<int> withExtraTile(const std::vector<int>& concealed, int tile);

// One seat winning: who, from whom (the discarder or robbed konger; the
// winner itself when self-drawn), on what (the discard or kong tile; when
// self-drawn the drawn tile), how, and its tiles as the rule set holds them.
template <class Context, class Tiles>
struct SeatWinClaim {
    int seat = 0;
    int fromSeat = 0;
    int tile = kNoTile;
    bool selfDrawn = false;
    Context context;
    Tiles hand;
};

// The claim of `seat` on the table `s`; a self-drawn one is the seat's own,
// on its last draw.
template <class Claim, class State>
Claim seatWinClaim(const State& s, int seat, int fromSeat, int tile, bool selfDrawn,
                   decltype(Claim::context) context, decltype(Claim::hand) hand) {
    Claim claim{seat, selfDrawn ? seat : fromSeat, selfDrawn ? s.lastDrawnTile : tile, selfDrawn, std::move(context),
                std::move(hand)};
    claim.context.selfDrawn = selfDrawn;
    return claim;
}

}  // namespace mahjong
