#pragma once
// Sichuan mahjong scoring: the missing suit (que) every seat declares before
// play, the win check that refuses a hand still holding that suit, the fans
// of a winning hand, the capped points of a win in blood battle or blood
// river, kong payments and the summary of an ended hand. Pure functions over
// plain records; the hand flow fills a WinInput from its table and keeps a
// ScoreTable for the money of the hand.
#include <array>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_shapes.h"
#include "games/mahjong/common/table_core.h"
#include "games/mahjong/common/tiles.h"

namespace mahjong::sc {

inline constexpr int kSuitCount = 3;   // characters, bamboo, circles
inline constexpr int kSuitedKinds = 27;  // ids 0..26, the only tiles of this game
inline constexpr int kFanCap = 6;        // fans above this pay no more
inline constexpr int kPointCap = 32;     // 2^(kFanCap - 1)

// Reasons a win check gives besides the shared "notAShape".
inline constexpr const char* kReasonOut = "out";      // the seat has left the hand (blood battle)
inline constexpr const char* kReasonHasQue = "hasQue";  // missing suit undeclared or still held

// Everything the win check reads about one seat's win.
struct WinInput {
    int seat = 0;
    std::vector<int> concealed;  // held tiles; a self-drawn win holds its drawn tile here
    std::vector<Meld> melds;     // declared melds, concealed kongs included
    int winTile = kNoTile;       // the discard or robbed tile; -1 for a self-drawn win
    int drawnTile = kNoTile;     // the tile just drawn, recorded for a self-drawn win
    int queSuit = -1;            // 0 characters, 1 bamboo, 2 circles, -1 undeclared
    bool outOfHand = false;      // blood battle: the seat has already won
    WinContext ctx;              // settleWin sets selfDrawn, and kongDiscard from the table
};

// The money side of one hand, kept by the hand flow.
struct ScoreTable {
    bool riverMode = false;               // blood river: winners stay in and everybody pays
    std::array<bool, kSeats> seatWon{};   // blood battle: the seat has won and left the hand
    std::array<bool, kSeats> riverWon{};  // blood river: the seat has won at least once
    std::array<int, kSeats> scores{};
    std::array<int, kSeats> kongPoints{};  // kong payments of this hand (also in scores)
    int kongDiscardSeat = -1;              // the seat whose kong replacement was its last draw
};

// The result of an ended hand.
struct HandSummary {
    bool washout = true;  // no win in the hand
    bool endedEarly = false;
    std::vector<WinRecord> winners;
    std::array<int, kSeats> endKongPoints{};
    std::array<int, kSeats> winnerDeltas{};  // all wins added up
    std::array<int, kSeats> endScores{};
    int winnerSeat = -1;  // the first win's
    int winnerFanTotal = 0;
    std::vector<FanEntry> winnerFans;
    std::vector<std::string> log;  // "log.washout", or one "log.endWinHu <seat>" per win
};

// Every fan key an evaluation may write, in table order.
const std::vector<std::string>& fanKeys();

// 0..2 for ids 0..26, -1 for anything else.
int suitOf(int tile);
// The suit a dealt hand holds fewest of; ties go to the lower suit.
int chooseQueSuit(const std::vector<int>& hand);
// Declared, and the concealed hand still holds a tile of that suit.
bool queSuitPending(const std::vector<int>& concealed, int queSuit);
// Undeclared, or the concealed hand or a meld holds a tile of the missing suit.
bool holdsQueSuit(const std::vector<int>& concealed, const std::vector<Meld>& melds, int queSuit);
// The tiles the seat may discard: none while undeclared; only the drawn tile
// for a seat that has won in blood river and has one; the missing suit's
// tiles while any is held; else any held tile. Ascending, without repeats.
std::vector<int> allowedDiscards(const std::vector<int>& concealed, int queSuit, bool wonInRiver, int drawnTile);
// The kongs the seat may declare on its own turn: ids held four times, then
// declared pungs whose tile is held; never a tile of the missing suit.
std::vector<KongOption> selfKongOptions(const std::vector<int>& concealed, const std::vector<Meld>& melds,
                                        int queSuit);

// Standard readings (pair and four melds, declared melds last) then seven
// pairs, of the concealed tiles plus the win tile when it is not negative.
std::vector<Decomposition> decompose(const WinInput& input);
// Number of ids held four or more times in the histogram.
int genCount(const std::vector<int>& fullHistogram);
// The fans of one reading; `histogram` counts the concealed tiles plus the win tile.
std::vector<FanEntry> evaluateFans(const WinInput& input, const Decomposition& reading,
                                   const std::vector<int>& histogram);
// The win check: "out", "hasQue", "notAShape", or the best reading's fans
// (highest total, the first on equal totals).
WinCheck checkWin(const WinInput& input);
// The ids 0..26 the seat would win on with an all-false context, ascending.
std::vector<int> winningTiles(const WinInput& input);
// Nothing while the missing suit is held; else the highest-scoring of the
// hand as it stands and each tile 0..26 added (all-false context), the first
// on equal totals.
TileHint winningTileHint(const WinInput& input);

// 2^(min(total, 6) - 1), at least 1: 1, 2, 4, 8, 16, 32.
int pointsForFans(int total);
// Settles one win into the table and returns true; false with nothing
// changed when the check fails, the payer of a discard win is not another
// seat, or (blood battle) the winner or the payer has already won. Sets
// kongDiscard from the table, marks the winner and appends its record.
bool settleWin(ScoreTable& table, WinInput input, int payer, bool selfDrawn, std::vector<WinRecord>& wins);
// Kong payments, moved between scores and kongPoints: kConcealedKong 2 from
// each other seat, kAddedKong 1 from each, kExposedKong 2 from the payer
// (nothing when the payer is the kong seat or not a seat). In blood battle a
// seat that has won pays nothing.
void payKong(ScoreTable& table, int kongSeat, int kind, int payer);
// The result of the hand from its table and wins.
HandSummary summarizeHand(const ScoreTable& table, const std::vector<WinRecord>& wins, bool endedEarly);

}  // namespace mahjong::sc
