#pragma once
// Changsha mahjong scoring: the readings of a hand (four sets and a pair, or
// seven pairs), the win check with its 2-5-8 pair rule for plain wins, the
// big hus and the opening small wins, the bird, the payments, the settlement
// of one or several winners of one declaration, the hand's result fields and
// the next dealer. Pure functions over plain records; the hand flow fills a
// WinClaim from its table for every seat that wins and takes the records and
// scores back.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_shapes.h"
#include "games/mahjong/common/tiles.h"
#include "games/mahjong/regional/regional_fans.h"

namespace mahjong::cs {

inline constexpr int kSuitedKinds = 27;  // Changsha plays ids 0..26 only

// The circumstances of a win.
struct WinContext : TableWinFlags {
    bool heavenly = false;     // the dealer wins by self-draw before its first discard
    bool earthly = false;      // the win is on the dealer's first discard
    std::vector<std::string> openingKeys;  // opening small wins being declared; empty for any other win

    bool operator==(const WinContext&) const = default;
};

// One seat's tiles as the table holds them: the concealed hand (a
// self-drawn winner holds its drawn tile here) and its declared melds.
struct SeatTiles {
    std::vector<int> concealed;
    std::vector<Meld> melds;
};

struct WinCheck {
    bool ok = false;
    std::string reason;  // "badSeat", "notAShape", "pairRoot", "noInitial"; empty on success
    std::vector<FanEntry> fans;
    int fanTotal = 0;  // hu units of the chosen reading
    std::string category;  // "big" or "small"
    int bigCount = 0;
    int smallCount = 0;
    int kind = kStandardReading;
    int pair = kNoTile;
    std::vector<MeldShape> shapes;
};

// The value of one reading.
struct FanResult {
    std::vector<FanEntry> fans;
    int units = 0;
    std::string category = kSmallHand;
    int bigCount = 0;
    int smallCount = 0;
};

struct Payment {
    int payer = 0;
    int amount = 0;

    bool operator==(const Payment&) const = default;
};

// The tile taken off the live wall's end for a declaration and the seat it
// points to; {-1, -1} when the live wall was used up.
struct Bird {
    int tile = kNoTile;
    int seat = -1;

    bool operator==(const Bird&) const = default;
};

// One seat winning (the drawn tile is -1 at the deal). The settlement keeps
// the context whole: it runs the check that made the offer.
using WinClaim = SeatWinClaim<WinContext, SeatTiles>;

// One settled win.
struct WinRecord {
    int seat = 0;
    int fromSeat = 0;
    bool selfDrawn = false;
    int tile = kNoTile;
    int fanTotal = 0;
    int points = 0;  // the first payment before the bird's doubling
    std::string category;
    int bigCount = 0;
    int smallCount = 0;
    int birdTile = kNoTile;
    int birdSeat = -1;
    std::array<bool, kSeats> birdHits{};
    std::array<int, kSeats> deltas{};
    std::vector<FanEntry> fans;
    std::array<int, kSeats> scoresAfter{};
};

// The result of one declaration (one winner, or every winner on one discard).
struct Declaration {
    bool settled = false;  // false: nothing changed, no bird was taken
    Bird bird;
    std::vector<WinRecord> records;
    bool multiWin = false;
};

// The result fields of an ended hand, from all its win records.
struct HandOutcome {
    bool washout = true;
    bool multiWin = false;
    int winnerSeat = -1;
    int winnerSource = -1;
    bool winnerSelfDrawn = false;
    int winnerTile = kNoTile;
    int winnerFanTotal = 0;
    std::string winnerCategory;
    int winnerBigCount = 0;
    int winnerSmallCount = 0;
    int winnerBirdTile = kNoTile;
    int winnerBirdSeat = -1;
    std::vector<FanEntry> winnerFans;
    std::array<int, kSeats> winnerDeltas{};  // summed over every record
    std::array<bool, kSeats> birdHits{};     // any record doubled the seat's payment
};

// Every key the evaluation may write: the big hus in evaluation order, the
// opening small wins, the plain win.
const std::vector<std::string>& fanKeys();

// The opening small wins of a dealt hand, in declaration order: four of a
// kind, no 2/5/8 at all, a suit missing, two triplets.
std::vector<std::string> openingSmallWins(const std::vector<int>& hand);

// Every reading of the seat's tiles plus `tile` (-1 none): four sets and a
// pair (found sets first, declared melds after), then seven pairs.
std::vector<Decomposition> decompose(const SeatTiles& seat, int tile);
// Tile ids 0..26 that complete a shape (no pair rule, no count of unseen copies).
std::vector<int> waitingTiles(const SeatTiles& seat);

// The big hus and opening small wins of one reading; `histogram` counts the
// concealed tiles plus the winning tile.
FanResult evaluateFans(const SeatTiles& seat, const Decomposition& reading, const std::vector<int>& histogram,
                       const WinContext& context, int tile);
// The best reading of the seat's tiles plus `tile` (-1: the hand holds it):
// most big hus, ties to the earlier reading; a plain win needs a 2-5-8 pair.
WinCheck checkWin(const SeatTiles& seat, int seatIndex, int tile, const WinContext& context);
// An opening small-win declaration; empty keys are taken from the hand.
WinCheck checkOpeningWin(const SeatTiles& seat, int seatIndex, std::vector<std::string> keys);
// Tiles 0..26 on which checkWin succeeds with no flag set.
std::vector<int> evaluateWinningTile(const SeatTiles& seat);

// The ready-hand hint: the first winning tile and what the win would be.
TileHint winningTileHint(const SeatTiles& seat);

// The check a settlement of this claim runs.
WinCheck claimCheck(const WinClaim& claim);

// The seat a bird tile points to: ranks 1, 5, 9 the dealer, 2 and 6 the next
// seat, and so on round the table; -1 for no tile.
int birdSeat(int dealer, int tile);
// Takes the live wall's last tile as the bird; no bird once drawIndex has
// reached the end.
Bird catchBird(std::vector<int>& wall, int drawIndex, int dealer);

// Who pays the winner how much, before the bird: self-drawn wins are paid by
// every other seat in seat order, other wins by fromSeat alone.
std::vector<Payment> winPayments(int dealer, int winner, int fromSeat, bool selfDrawn, bool big, int bigCount,
                                 int smallCount);

// Settles one claim with the declaration's bird: nothing when its check
// fails, else the record, with `scores` updated.
std::optional<WinRecord> settleWin(const WinClaim& claim, int dealer, const Bird& bird,
                                   std::array<int, kSeats>& scores);
// Settles every claim of one declaration in order. The claims are checked
// first: when none wins, nothing changes and the wall keeps its bird.
// Otherwise one bird is caught for all of them and each winning claim is
// paid separately.
Declaration declareWins(const std::vector<WinClaim>& claims, int dealer, std::vector<int>& wall, int drawIndex,
                        std::array<int, kSeats>& scores);

// The hand's result fields from its records (the last record names the winner).
HandOutcome handOutcome(const std::vector<WinRecord>& wins, bool multiWin);

// The next hand's dealer: kept on `keep` (a washout), the source seat after
// several winners on one discard, kept when the dealer won, else the next seat.
int nextDealer(int dealer, int winner, bool keep, bool multiWin, int source);

}  // namespace mahjong::cs
