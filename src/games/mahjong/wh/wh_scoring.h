#pragma once
// Wuhan mahjong scoring: the flipped tile and the special tiles it fixes
// (pi zi, lai zi, and the red dragon), wildcard readings of a hand with its
// lai zi, the win check (the hand must be opened, no red dragon or pi zi
// held, the small-hand gate), the big fans, and the koukoufan settlement.
// Pure functions over plain records; the hand flow fills a WinClaim from its
// table and takes the record and scores back.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_shapes.h"
#include "games/mahjong/common/tiles.h"
#include "games/mahjong/regional/regional_fans.h"

namespace mahjong::wh {

// The next tile after the flipped one: the next rank of its suit (9 wraps to
// 1), the next honour in the cycle east ... north, red, green, white, east.
// kNoTile for anything else.
int laiZiFor(int flipTile);

// The hand's special tiles.
struct SpecialTiles {
    int flipTile = kNoTile;  // the pi zi
    int laiZi = kNoTile;     // the wildcard

    static SpecialTiles fromFlip(int flipTile) { return SpecialTiles{flipTile, laiZiFor(flipTile)}; }
    bool isLaiZi(int tile) const { return tile >= 0 && tile == laiZi; }
    bool isPiZi(int tile) const { return tile >= 0 && tile == flipTile; }
    static bool isHongZhong(int tile) { return tile == kRedDragon; }
    bool isSpecial(int tile) const { return isHongZhong(tile) || isPiZi(tile) || isLaiZi(tile); }
};

// A special kan: the exposed-kong meld holding every copy (one to four) of a
// special tile. It pays, but it is no set and no opening.
bool isSpecialKan(const SpecialTiles& special, const Meld& meld);

// The circumstances of a win.
// No fan reads kongDiscard here.
struct WinContext : TableWinFlags {
    bool operator==(const WinContext&) const = default;
};

// One seat's tiles as the table holds them (a self-drawn winner holds its
// drawn tile in `concealed`) and its openings this hand.
struct SeatTiles {
    std::vector<int> concealed;
    std::vector<Meld> melds;
    int kouCount = 0;  // claimed chows, pungs, exposed kongs and completed added kongs
};

// One way to read a hand with wildcards: the pair, the sets found (in the
// order formed, whatever wildcards stand in them) followed by the declared
// melds other than special kans, and the wildcards used.
struct Reading {
    int pair = kNoTile;
    std::vector<MeldShape> shapes;
    int laiZiCount = 0;

    bool operator==(const Reading&) const = default;
};

struct FanEvaluation {
    std::vector<FanEntry> fans;
    int fanTotal = 0;
    std::string sizeClass = kSmallHand;
    int bigFanCount = 0;
    bool laiZiHeld = false;
};

struct WinCheck {
    bool ok = false;
    std::string reason;  // "badSeat", "notOpen", "notAShape", "gate"; empty on success
    std::vector<FanEntry> fans;
    int fanTotal = 0;  // 1 for a small hand, else the number of big fans
    std::string sizeClass;
    int bigFanCount = 0;
    bool laiZiHeld = false;
    Reading reading;
};

// One seat winning.
using WinClaim = SeatWinClaim<WinContext, SeatTiles>;

// One settled win.
struct WinRecord {
    int seat = 0;
    int fromSeat = 0;
    bool selfDrawn = false;
    int tile = kNoTile;
    int fanTotal = 0;
    int points = 0;  // what each paying seat pays
    std::string sizeClass;
    int bigFanCount = 0;
    bool laiZiHeld = false;
    int kouCount = 0;
    std::array<int, kSeats> deltas{};
    std::vector<FanEntry> fans;
    std::array<int, kSeats> scoresAfter{};
};

// Every key the evaluation may write, big fans in test order, the small hand last.
const std::vector<std::string>& fanKeys();

// Every reading of a histogram (the lai zi taken out) with `wildcards` lai
// zi as `setsNeeded` sets and a pair. Every tile and every wildcard is used.
// Pairs by tile ascending; for one pair, pungs before chows; a wildcard
// stands for the middle or top tile of a chow, never its lowest.
std::vector<Reading> wildcardReadings(std::vector<int> histogram, int wildcards, int setsNeeded);
// The readings of the seat's tiles plus `tile` (-1 none); none while a red
// dragon or a pi zi is among them.
std::vector<Reading> decompose(const SpecialTiles& special, const SeatTiles& seat, int tile);
// Whether the seat's tiles plus `tile` have a reading; stops at the first.
bool hasReading(const SpecialTiles& special, const SeatTiles& seat, int tile);
// Tile ids 0..33 that give the seat's tiles at least one reading.
std::vector<int> waitingTiles(const SpecialTiles& special, const SeatTiles& seat);

// The big fans of one reading (the small hand when there is none).
FanEvaluation evaluateFans(const SpecialTiles& special, const SeatTiles& seat, const Reading& reading,
                           const WinContext& context, int tile, bool laiZiHeld);
// The best reading of the seat's tiles plus `tile` (-1: the hand holds it).
WinCheck checkWin(const SpecialTiles& special, const SeatTiles& seat, int seatIndex, int tile,
                  const WinContext& context);
// Tiles 0..33 on which checkWin succeeds with no flag set.
std::vector<int> evaluateWinningTile(const SpecialTiles& special, const SeatTiles& seat);

// The ready-hand hint: the first winning tile and what the win would be.
TileHint winningTileHint(const SpecialTiles& special, const SeatTiles& seat);

// 10 per big fan (1 for a small hand), doubled per opening, doubled again
// without a lai zi; saturates instead of overflowing.
int winPoints(const WinCheck& check, int kouCount);
// Settles one win: nothing when the check fails (or nobody could pay), else
// the record, with `scores` updated. A self-drawn win is paid by the three
// other seats, any other by fromSeat alone.
std::optional<WinRecord> settleWin(const SpecialTiles& special, const WinClaim& claim,
                                   std::array<int, kSeats>& scores);

}  // namespace mahjong::wh
