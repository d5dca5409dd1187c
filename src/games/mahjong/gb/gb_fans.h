#pragma once
// National-standard fan evaluation: every reading of a winning hand is scored
// by the fan list (82 kinds with fixed values), the fans that higher fans
// imply are removed, a hand with nothing else is a no-fan hand of 8, and the
// reading with the highest total is kept (the earliest on ties).
#include <array>
#include <string>
#include <vector>

#include "games/mahjong/gb/gb_rules.h"

namespace mahjong::gb {

// Everything the detection reads about one reading of one seat's hand.
struct FanInput {
    std::vector<int> handCounts = std::vector<int>(kKinds, 0);  // concealed tiles plus the winning tile
    std::vector<int> handTiles;  // concealed tiles in hand order, then the winning tile
    int readingKind = kStandardReading;
    int pairTile = -1;
    std::vector<MeldShape> melds;  // concealed melds first, then the declared ones
    int winTile = -1;              // -1: the hand is complete as held (self-draws)
    int seat = 0;
    int dealer = 0;
    int prevailingWind = kEast;
    int seatWind = kEast;
    WinContext context;
    int wallRemaining = 0;
    int flowerCount = 0;
    const std::vector<Meld>* declaredMelds = nullptr;
    std::vector<int> visibleCounts = std::vector<int>(kKinds, 0);  // melds and rivers of all seats
};

struct FanTally {
    std::vector<FanEntry> fans;
    int total = 0;
};

struct FanEvaluation {
    bool ok = false;
    std::vector<FanEntry> fans;
    int total = 0;
    int readingKind = 0;
    int pairTile = -1;
    std::vector<MeldShape> melds;
};

// Scores every reading of the seat's hand plus winTile (-1: as held).
FanEvaluation evaluateFans(const TableState& state, int seat, int winTile, const WinContext& context);
// Scores one reading.
FanTally evaluateGuobiaoFans(const FanInput& input);
// The list without the fans that others in it imply, in the order it had.
std::vector<FanEntry> removeImpliedFans(const std::vector<FanEntry>& fans);
// Appends {key, value x count}; nothing when either is 0 or less.
void addFanTimes(std::vector<FanEntry>& fans, const std::string& key, int value, int count);

// Every fan key of this rule set with its value, in detection order (the
// no-fan hand last); for the rules page and the texts.
struct FanKind {
    const char* key;
    int value;
};
const std::vector<FanKind>& fanKinds();

}  // namespace mahjong::gb
