#pragma once
// Taiwan mahjong scoring: the tai of one reading of a 17-tile winning hand
// (five melds and a pair), the choice of the best reading, and the payment of
// 30 base points plus 10 per tai. Pure functions over plain records; the hand
// flow fills a ScoreInput from its table and copies the record back.
#include <array>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_shapes.h"
#include "games/mahjong/common/table_core.h"
#include "games/mahjong/common/tiles.h"

namespace mahjong::tw {

inline constexpr int kBasePoints = 30;
inline constexpr int kPointsPerTai = 10;
inline constexpr int kTaiCap = 30;     // the evaluated total and the paid tai stop here
inline constexpr int kLimitTai = 16;   // a limit hand replaces every other entry
inline constexpr int kWinMelds = 5;    // melds of a complete hand, declared ones included

// Everything scoring needs to know about one seat's win.
struct ScoreInput {
    int seat = 0;
    int dealer = 0;
    std::vector<int> concealed;  // held tiles; a self-drawn win holds its drawn tile here
    std::vector<Meld> melds;     // declared melds, concealed kongs included
    std::vector<int> flowers;    // flowers set aside
    int winTile = kNoTile;       // the discard or robbed tile; outside 0..33 for a self-drawn win
    WinContext flags;
};

// The tai of one reading.
struct FanResult {
    std::vector<FanEntry> fans;
    int total = 0;

    bool operator==(const FanResult&) const = default;
};

// The best reading of a win, or why there is none ("badSeat", "notAShape").
using ScoredWin = ScoredReading<FanResult>;

// One settled win. total and tai both hold the tai with the dealer's extra,
// before the clamp that sets the amount.
struct WinRecord {
    int seat = 0;
    int from = 0;  // the discarder or robbed seat; the winner for a self-drawn win
    bool selfDrawn = false;
    int tile = kNoTile;
    int total = 0;
    int tai = 0;
    int base = kBasePoints;
    int perTai = kPointsPerTai;
    int amount = 0;  // what each paying seat pays
    std::array<int, kSeats> delta{};
    std::vector<FanEntry> fans;
    std::array<int, kSeats> scoresAfter{};
};

// Every key an evaluation may write, in table order (limit hands first).
const std::vector<std::string>& fanKeys();

// Replaces the entries by the single limit entry {key, 16}; total 16.
void setLimitHand(FanResult& result, const std::string& key);

// Every reading of the concealed non-flower tiles plus the winning tile as a
// pair and 5 - (declared melds) melds, followed by the declared melds. No
// seven pairs, no thirteen orphans.
std::vector<Decomposition> handReadings(const ScoreInput& input);

// The tai of one reading; `histogram` counts the concealed non-flower tiles
// plus the winning tile. Capped at 30.
FanResult evaluateFans(const ScoreInput& input, const Decomposition& reading, const std::vector<int>& histogram);

// The first reading, replaced only by a later one with strictly more tai.
// Any complete shape wins, even at 0 tai.
ScoredWin scoreWin(const ScoreInput& input);

// The tai paid for a win: its total, plus one when the winner deals.
int paidTai(int total, bool winnerDeals);
// 30 + 10 per tai, the tai clamped to 0..30 first.
int paymentAmount(int tai);

// Pays a scored win: a discard (or robbed kong) is paid by `from` alone, a
// self-drawn win by each other seat; the deltas are added to `scores`.
// Refused (false, nothing changed) for a win that is not ok, a seat outside
// 0..3, or a discard win whose payer is the winner.
bool settleWin(std::array<int, kSeats>& scores, int winner, int dealer, int from, int tile, bool selfDrawn,
               const ScoredWin& win, WinRecord& record);

}  // namespace mahjong::tw
