#pragma once
// Shanghai mahjong scoring in its two modes: "qhp" values a win by its suit
// pattern (a base fan plus flower and exposure bonuses), "qm" counts flowers,
// multiplies the count by doubling fans and caps the points at 500. Then the
// payment, which contracts between seats that fed each other three melds
// shift. Pure functions over plain records; the hand flow fills a ScoreInput
// from its table and copies the record back.
#include <array>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_shapes.h"
#include "games/mahjong/common/table_core.h"
#include "games/mahjong/common/tiles.h"

namespace mahjong::sh {

inline constexpr int kModeQhp = 0;   // suit-pattern hands with base fans
inline constexpr int kModeQm = 1;    // knock first; dragons are flowers
inline constexpr int kPointsCap = 500;
inline constexpr int kNoFlowerCount = 10;  // what a seat without flowers counts
inline constexpr int kContractClaims = 3;  // claimed melds between two seats that form a contract

// Contract kinds of a settled win.
inline constexpr int kNoContract = 0;
inline constexpr int kContractSelfDrawn = 1;
inline constexpr int kContractDiscarder = 2;   // the discarder is contracted
inline constexpr int kContractThirdSeat = 3;   // the discarder is not contracted

// Flower tiles of a mode: the eight flowers, and in "qm" the three dragons.
bool isFlowerTile(int tile, int knockMode);

// Everything scoring needs to know about one seat's win.
struct ScoreInput {
    int seat = 0;
    int knockMode = kModeQm;     // any non-zero value is "qm"
    bool knocked = false;        // "qm": the seat has knocked or declared its knock
    std::vector<int> concealed;  // held tiles; a self-drawn win holds its drawn tile here
    std::vector<Meld> melds;     // declared melds, concealed kongs included
    std::vector<int> flowers;    // flower tiles set aside
    int winTile = kNoTile;       // the discard or robbed tile; outside 0..33 for a self-drawn win
    WinContext flags;
};

// What the evaluations read of one reading (flower tiles left out).
struct Features {
    bool suited = false;       // some tile of 0..26
    bool honours = false;      // some tile of 27..33
    bool oneSuit = false;      // suited, and every suited tile of one suit
    bool honoursOnly = false;  // honours and not suited
    bool allPungs = false;     // four sets, none a chow

    bool operator==(const Features&) const = default;
};

// The value of one reading. Every entry carries its tag in `text`: "base",
// "flowerBonus", "extra", "total" ("qhp"); "flowerCount", "mult", "points",
// "capped" ("qm").
struct FanResult {
    std::vector<FanEntry> fans;
    int total = 0;        // "qhp": base fan, -1 when the shape is not allowed; "qm": the multiplier
    int flowerTiles = 0;
    int flowerCount = 0;  // "qm" only
    int multiplier = 1;
    int points = 0;
    bool capped = false;

    bool operator==(const FanResult&) const = default;
};

// The best reading of a win, or why there is none ("badSeat", "notKnocked",
// "notAShape", "notAllowedShape").
using ScoredWin = ScoredReading<FanResult>;

// One entry of a seat's contract list: the other seat, and 0 when it fed the
// seat three or more claimed melds, 1 when it claimed three or more from it.
struct Contract {
    int seat = -1;
    int direction = 0;

    bool operator==(const Contract&) const = default;
};

// One settled win.
struct WinRecord {
    int seat = 0;
    int from = 0;  // the discarder or robbed seat; the winner for a self-drawn win
    bool selfDrawn = false;
    int tile = kNoTile;
    int total = 0;   // "qhp": base fan; "qm": multiplier
    int points = 0;  // the payment unit
    int flowerTiles = 0;
    int flowerCount = 0;
    int multiplier = 1;
    bool capped = false;
    std::array<int, kSeats> delta{};
    int firstContractSeat = -1;
    int contractKind = kNoContract;
    std::vector<int> contractSeats;
    std::vector<int> contractDirections;
    std::vector<FanEntry> fans;
    std::array<int, kSeats> scoresAfter{};
};

// Every fan key the evaluations may write.
const std::vector<std::string>& fanKeys();

// Every reading of the concealed non-flower tiles plus the winning tile as a
// pair and sets, the declared melds counted as sets (no seven pairs).
std::vector<Decomposition> handReadings(const ScoreInput& input);
// The seat's flower tiles: those set aside and any still in hand.
int flowerTileCount(const ScoreInput& input);

Features readingFeatures(const ScoreInput& input, const Decomposition& reading);
// "qhp": base fan, flower bonus, the single-tile extra and the sum.
FanResult evaluateFans(const ScoreInput& input, const Features& features);
// "qm": flower count (with the declared wind pungs and kongs) times the
// doubling fans times 10, capped at 500.
FanResult evaluateFlowerPoints(const ScoreInput& input, const Features& features);

// The reading with the most points (ties to the earlier); in "qhp" only
// allowed shapes take part, in "qm" only a knocked seat may win.
ScoredWin scoreWin(const ScoreInput& input);

// The contract list of `seat` from every seat's declared melds: claimed melds
// (pungs, exposed and added kongs, chows) counted by their source.
std::vector<Contract> contracts(const std::array<std::vector<Meld>, kSeats>& melds, int seat);

// Pays a scored win with b = its points: no contract, the discarder (or robbed
// seat) pays b, or each other seat pays b on a self-drawn win; contracts, a
// contracted discarder pays 2b alone, another discarder pays b and so does
// every contracted seat; a self-drawn win is paid 5b by every contracted seat
// and nobody else. Refused (false, nothing changed) for a win that is not ok,
// a seat outside 0..3, or a discard win whose payer is the winner.
bool settleWin(std::array<int, kSeats>& scores, int winner, int from, int tile, bool selfDrawn,
               const ScoredWin& win, const std::vector<Contract>& contractList, WinRecord& record);

}  // namespace mahjong::sh
