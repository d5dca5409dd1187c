#pragma once
// Mahjong tiles as plain ints, shared by every rule set:
//   0..8 characters 1-9, 9..17 bamboo 1-9, 18..26 circles 1-9,
//   27..30 east, south, west, north wind, 31..33 red, green, white dragon,
//   34..41 flowers plum, orchid, bamboo, chrysanthemum, then the seasons.
// -1 means no tile. Kinds 0..33 are what hand analysis counts; flowers never
// take part in a hand's shape. Seats are 0..3, seat 0 the player, and the seat
// after s is (s + 1) mod 4. Every helper accepts any int.
#include <string>
#include <vector>

namespace mahjong {

inline constexpr int kNoTile = -1;
inline constexpr int kKinds = 34;       // tile kinds a hand is counted in
inline constexpr int kTileIds = 42;     // kinds plus the eight flowers
inline constexpr int kSeats = 4;
inline constexpr int kEast = 27;        // winds 27..30 in seat order
inline constexpr int kRedDragon = 31;
inline constexpr int kGreenDragon = 32;
inline constexpr int kWhiteDragon = 33;
inline constexpr int kFirstFlower = 34;

// A tile kind a hand is counted in (0..33), a seat at the table (0..3).
inline bool isKind(int tile) { return tile >= 0 && tile < kKinds; }
inline bool isSeat(int seat) { return seat >= 0 && seat < kSeats; }

bool isSuited(int tile);
bool isWind(int tile);
bool isDragon(int tile);
bool isHonor(int tile);
bool isFlower(int tile);
bool isTerminal(int tile);
bool isTerminalOrHonor(int tile);

// Rank 1-9 for suited tiles, 1-4 for winds, 1-3 for dragons, 0 otherwise.
int tileRank(int tile);
// 0 characters, 1 bamboo, 2 circles, 3 winds, 4 dragons, 5 flowers and anything else.
int tileSuit(int tile);

// "tile.<id>" for 0..41, "tile.invalid" otherwise.
std::string tileKey(int tile);
// "seat.<0..3>", the seat reduced modulo 4 (so -1 is "seat.3").
std::string seatKey(int seat);
// The tile's character from the Unicode mahjong block as UTF-8, "" outside 0..41.
std::string tileGlyph(int tile);
// "#RRGGBB": the suit colour, dragons sharing their suit's colour.
std::string tileColor(int tile);

// The seat after `seat` in turn order, and any int reduced into 0..3.
int seatMod(int seat);
inline int nextSeat(int seat) { return seatMod(seat + 1); }

// Counts of kinds 0..33; flowers and ids outside 0..33 are skipped.
std::vector<int> tileHistogram(const std::vector<int>& tiles);

}  // namespace mahjong
