#pragma once
// Hong Kong mahjong scoring: the readings of a winning hand (pair and four
// melds, or thirteen orphans; seven pairs never wins), the fan table with its
// limit hands worth 10, the 3-fan minimum, and the payments by the unit table
// 8..128. Pure functions over plain records; the hand flow fills a ScoreInput
// from its table and copies the score changes back.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_shapes.h"
#include "games/mahjong/common/tiles.h"

namespace mahjong::hk {

inline constexpr int kMinFan = 3;     // a hand below this cannot be won
inline constexpr int kLimitFan = 10;  // a limit hand, and the cap of every total

// Reading kinds of this rule set: thirteen orphans is the only special hand.
inline constexpr int kHkStandardReading = 0;
inline constexpr int kHkThirteenOrphansReading = 1;

// Reasons a win check gives.
inline constexpr const char* kBadSeat = "badSeat";
inline constexpr const char* kNotAShape = "notAShape";
inline constexpr const char* kBelowMinFan = "belowMinFan";

// The circumstances of a win.
struct WinFlags {
    bool selfDrawn = false;
    bool lastTile = false;          // the wall is exhausted: the last tile of the wall
    bool robKong = false;           // the tile is taken from an added kong
    bool afterKong = false;         // self-drawn on a kong replacement
    bool discardAfterKong = false;  // a discard made right after a kong replacement; no fan here
};

// Everything scoring reads about one seat's win.
struct ScoreInput {
    int seat = 0;
    int dealer = 0;
    int prevailingWind = kEast;  // east in every hand of this rule set
    std::vector<int> concealed;  // held tiles; a self-drawn win holds its drawn tile here; flowers are skipped
    std::vector<Meld> melds;     // declared melds, concealed kongs included
    std::vector<int> flowers;    // flowers and seasons set aside (34..41)
    int winTile = kNoTile;       // the discard or robbed tile; outside 0..33 for none (a self-drawn win)
    WinFlags flags;
};

// The value of one reading.
struct FanResult {
    std::vector<FanEntry> fans;
    int total = 0;

    bool operator==(const FanResult&) const = default;
};

// The best reading of a hand, or why it cannot win ("badSeat", "notAShape",
// "belowMinFan"). fans and total are the best reading's also when it falls
// below the minimum.
struct WinCheck {
    bool ok = false;
    std::string reason;
    std::vector<FanEntry> fans;
    int total = 0;
    int readingKind = -1;
    int pairTile = kNoTile;
    std::vector<MeldShape> melds;
};

// One settled win.
struct WinRecord {
    int seat = 0;
    int from = 0;  // the discarder (or robbed seat), the winner itself for a self-drawn win
    bool selfDrawn = false;
    int tile = kNoTile;
    int total = 0;
    int unit = 0;
    std::array<int, kSeats> delta{};
    std::vector<FanEntry> fans;
    std::array<int, kSeats> scoresAfter{};
};

// Every key an evaluation may write: the limit hands, then the fan table, in
// table order.
const std::vector<std::string>& fanKeys();

// The seat's wind: the dealer is east (27), the next seat south, ...
int seatWind(int dealer, int seat);

// Every reading of the concealed tiles plus the win tile: each pair-and-melds
// split (the concealed melds found, then the declared melds), then thirteen
// orphans. Empty when the hand is no shape, or holds five of a kind.
std::vector<Decomposition> decompose(const ScoreInput& input);

// The fan entries and total of one reading; `histogram` counts the concealed
// tiles with the win tile (the declared melds are added here).
FanResult evaluateFans(const ScoreInput& input, const Decomposition& reading, const std::vector<int>& histogram);

// Replaces the entries by the single limit entry {key, 10}.
void setLimitHand(FanResult& result, const std::string& key);

// The best reading (ties keep the earlier one) and the minimum.
WinCheck checkWin(const ScoreInput& input);

// The payment unit of a total: 8, 16, 24, 32, 48, 64, 96, 128 for 3..10 fan
// (a total outside is clamped into 3..10 first).
int unitForFan(int total);

// The score change of every seat: a discarder (or robbed seat) pays 4 units
// alone; on a self-drawn win each other seat pays 2 units. All zero when the
// seats do not make a win (bad seat, or a discard won by its own discarder).
std::array<int, kSeats> payments(int winner, int from, bool selfDrawn, int unit);

// Checks the win again and, when it holds, adds the payments to `scores` and
// returns the record; nothing changes otherwise. flags.selfDrawn tells the
// kind of win: a self-drawn win is checked without a win tile and records
// `drawnTile`; any other records the input's win tile, paid by `from` (the
// discarder or robbed seat). Scores saturate instead of overflowing.
std::optional<WinRecord> settleWin(std::array<int, kSeats>& scores, const ScoreInput& input, int from,
                                   int drawnTile);

}  // namespace mahjong::hk
