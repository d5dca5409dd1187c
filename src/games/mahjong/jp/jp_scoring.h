#pragma once
// Japanese riichi scoring: the yaku of one reading of a winning hand with
// their han, the dora, the fu, the choice of the best reading, and the points
// a win moves between the four seats (repeat counter and riichi deposits
// included). Pure functions over plain records; the hand flow fills a
// ScoreInput from its table and copies the points back.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_shapes.h"
#include "games/mahjong/common/tiles.h"

namespace mahjong::jp {

inline constexpr int kStartingPoints = 25000;
inline constexpr int kRiichiCost = 1000;       // one deposit on the table
inline constexpr int kRepeatBonus = 300;       // per repeat count, on a win on a discard
inline constexpr int kBaseCap = 8000;          // base points of a limit hand
inline constexpr int kYakumanHan = 13;         // an entry above 12 han is a limit hand

// Wait shapes of a reading, as the fu see them.
inline constexpr const char* kWaitTanki = "tanki";
inline constexpr const char* kWaitKanchan = "kanchan";
inline constexpr const char* kWaitPenchan = "penchan";
inline constexpr const char* kWaitRyanmen = "ryanmen";
inline constexpr const char* kWaitNone = "none";

// Entry keys of the dora and of the three value-tile yaku (the latter are
// shown as they are).
inline constexpr const char* kDoraKey = "fan.jp.baoPai";
inline constexpr const char* kDragonPungKey = "役牌·中发白";
inline constexpr const char* kRoundWindKey = "役牌·场风";
inline constexpr const char* kSeatWindKey = "役牌·自风";

// The circumstances of a win that the yaku read.
struct WinFlags {
    bool selfDrawn = false;
    bool lastTile = false;   // the live wall is exhausted
    bool robKong = false;    // the tile is robbed from an added kong
    bool afterKong = false;  // the winning draw replaced a kong
    bool ippatsu = false;    // the winner's ippatsu flag (self-drawn wins only)
};

// Everything scoring needs to know about one seat's win.
struct ScoreInput {
    int seat = 0;
    int dealer = 0;
    int prevailingWind = kEast;
    std::vector<int> concealed;  // held tiles; a self-drawn win holds its drawn tile here
    std::vector<Meld> melds;     // declared melds, a concealed kong included
    int winTile = kNoTile;       // the discard or robbed tile won on; outside 0..33 for a self-drawn win
    bool riichi = false;         // the seat has declared riichi this hand
    WinFlags flags;
    std::vector<int> doraIndicators;
    std::vector<int> uraIndicators;  // count only for a seat in riichi
    std::vector<int> kanDoraIndicators;
};

// The value of one reading. yakuHan leaves out the dora entry; han adds it.
struct FanResult {
    std::vector<FanEntry> fans;
    int han = 0;
    int fu = 0;
    int yakuHan = 0;
    int dora = 0;
    bool yakuman = false;

    bool operator==(const FanResult&) const = default;
};

// The best reading of a win, or why there is none ("notAShape", "noYaku").
struct ScoredWin {
    bool ok = false;
    std::string reason = "notAShape";
    FanResult value;
    int readingKind = kStandardReading;
    int pairTile = kNoTile;
    std::vector<MeldShape> sets;
    std::string waitShape = kWaitNone;
};

// The counters a payment reads and changes.
struct PointsTable {
    int dealer = 0;
    int repeatCount = 0;
    int riichiSticks = 0;
    std::array<int, kSeats> scores{kStartingPoints, kStartingPoints, kStartingPoints, kStartingPoints};
};

// One settled win.
struct WinRecord {
    int seat = 0;
    int from = 0;  // the discarder, or the winner for a self-drawn win
    bool selfDrawn = false;
    int tile = kNoTile;
    int han = 0;
    int fu = 0;
    int basePoints = 0;
    std::array<int, kSeats> delta{};
    std::vector<FanEntry> fans;
    std::array<int, kSeats> scoresAfter{};
};

// Every key an evaluation may write, in the order of the yaku table, the dora
// last.
const std::vector<std::string>& fanKeys();

// The seat's wind tile: the dealer is east (27), the next seat south, ...
int seatWind(int dealer, int seat);
// The tile an indicator makes dora: the next rank of its suit (9 to 1), the
// next wind (north to east), the next dragon (white to red); kNoTile for
// anything else.
int indicatedTile(int indicator);
// 34 counts: for every tile id the number of indicators pointing at it. The
// ura indicators count only when the seat declared riichi.
std::vector<int> doraCounts(const ScoreInput& input);

// Every reading of the seat's concealed tiles plus the winning tile, with its
// declared melds: pair and four sets (the concealed sets first, then the
// declared melds), then seven pairs, then thirteen orphans.
std::vector<Decomposition> handReadings(const ScoreInput& input);
// The wait shape of a reading for the winning tile (none for a self-drawn
// win); `declaredSets` trailing sets are declared melds, which no wait uses.
std::string waitShapeOf(const Decomposition& reading, int winTile, std::size_t declaredSets);

// The yaku, dora and fu of one reading; `histogram` counts the concealed
// tiles plus the winning tile.
FanResult evaluateFans(const ScoreInput& input, const Decomposition& reading, const std::vector<int>& histogram,
                       const std::vector<int>& doraCounts, const std::string& waitShape);
// The best of the readings: only readings with a yaku compete; higher han,
// then higher fu, ties to the earlier one.
ScoredWin chooseReading(const ScoreInput& input, const std::vector<Decomposition>& readings);
// chooseReading over handReadings.
ScoredWin scoreWin(const ScoreInput& input);

// fu x 2^(han + 2), capped at 8000; 8000 for a limit hand. Never overflows.
int basePoints(int han, int fu, bool yakuman);
// The point change of every seat for one win, applied to the scores; the
// riichi deposits go to the winner and leave the table.
std::array<int, kSeats> payPoints(PointsTable& table, int winner, int from, bool selfDrawn, const FanResult& value);
// payPoints plus the record of the win; `tile` is the winning tile (the drawn
// one for a self-drawn win).
WinRecord settlePoints(PointsTable& table, int winner, int from, int tile, bool selfDrawn, const ScoredWin& win);

}  // namespace mahjong::jp
