#pragma once
// Guizhou mahjong scoring: the one fan a win is worth, the "noDou" rule for
// small hands, kong (dou) payments made the moment a kong stands, the chicken
// turned from the live wall after a win, and the settlement of one or several
// winners on one discard. Pure functions over a plain record of the parts of
// a table the scoring reads; the hand flow keeps that record up to date.
#include <array>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_shapes.h"
#include "games/mahjong/common/seat_win.h"
#include "games/mahjong/common/tiles.h"

namespace mahjong::gz {

inline constexpr int kSuitedKinds = 27;   // ids 0..26: characters, bamboo, circles
inline constexpr int kBigHand = 50;       // a hand worth this much wins on any discard
inline constexpr int kNineBamboo = 17;    // flipped, it makes the 1 of bamboo a double chicken
inline constexpr int kChickenUnit = 10;
inline constexpr int kDoubleChickenUnit = 20;
inline constexpr int kChickenKongPay = 60;  // from each other seat, for a concealed kong of the chicken

// Dou paid for a kong: concealed 20 from each other seat, added 10 from each
// other seat, claimed on a discard 10 from the discarder.
inline constexpr int kDouConcealed = 20;
inline constexpr int kDouAdded = 10;
inline constexpr int kDouExposed = 10;

// Kinds of payDou.
enum DouKind : int {
    kDouKindConcealed = 0,
    kDouKindExposed = 1,
    kDouKindAdded = 2,
};

// lastKongKind values.
inline constexpr const char* kKongConcealed = "ankong";
inline constexpr const char* kKongAdded = "jiakong";
inline constexpr const char* kKongExposed = "kong";

// The circumstances of one win.
struct WinContext {
    bool selfDrawn = false;
    bool lastTile = false;          // the live wall is exhausted
    bool robKong = false;           // the tile is robbed from an added kong
    bool afterKong = false;         // the winning tile replaced the winner's kong
    bool discardAfterKong = false;  // the discard followed the discarder's own kong replacement
    bool discarderInTing = false;   // the discarder had declared ting

    bool operator==(const WinContext&) const = default;
};

// The value of one reading: exactly one fan after evaluation.
struct FanResult {
    std::vector<FanEntry> fans;
    int total = 0;
    std::string grade = "small";
    std::string mainFan = "fan.gz.pingHu";

    bool operator==(const FanResult&) const = default;
};

// A win check: ok, or why not ("badSeat", "notAShape", "noDou").
struct WinCheck {
    bool ok = false;
    std::string reason = "notAShape";
    std::vector<FanEntry> fans;
    int total = 0;
    std::string grade = "small";
    std::string mainFan = "fan.gz.pingHu";
    Decomposition reading;
};

// The chicken of one won hand.
struct ChickenDraw {
    int flippedTile = kNoTile;   // turned from the live wall; -1 when it was empty
    int chickenTile = kNoTile;   // next rank of the flipped tile's suit, 9 wrapping to 1
    bool flippedNineBamboo = false;
    std::array<int, kSeats> chickenCount{};  // copies in each concealed hand
    std::array<bool, kSeats> chickenKong{};  // a concealed kong of the chicken
    int unit = kChickenUnit;

    bool operator==(const ChickenDraw&) const = default;
};

// One settled win.
struct WinRecord {
    int seat = 0;
    int from = 0;  // the discarder or robbed seat; the winner when self-drawn
    bool selfDrawn = false;
    int tile = kNoTile;  // the discard, or the drawn tile of a self-drawn win
    int total = 0;
    int unit = 0;
    std::string grade;
    std::string mainFan;
    int kongDiscardSurcharge = 0;
    std::array<int, kSeats> delta{};  // this win's changes, chickens included
    ChickenDraw chicken;
    std::vector<FanEntry> fans;
    std::array<int, kSeats> scoresAfter{};
};

// The parts of a Guizhou table the scoring reads and writes. The hand flow
// fills it (or embeds it) and keeps it current as tiles move.
struct ScoreTable {
    std::array<std::vector<int>, kSeats> hands;   // concealed tiles; a self-drawn win holds its drawn tile
    std::array<std::vector<Meld>, kSeats> melds;
    std::vector<int> wall;
    int drawIndex = 0;  // next live draw; replacement draws take the wall's back
    int lastDraw = kNoTile;
    int lastDiscardSeat = -1;
    int kongDiscardSeat = -1;  // the seat whose discard followed its own kong replacement
    std::array<bool, kSeats> tingDeclared{};
    std::array<std::string, kSeats> lastKongKind;  // "ankong", "jiakong", "kong" or ""
    std::array<int, kSeats> scores{};
    std::array<int, kSeats> handDelta{};  // dou of this hand only
    std::vector<WinRecord> wins;
    bool multiWin = false;
};

// One claimant of a discard win.
struct WinClaim {
    int seat = 0;
    WinContext context;
};

// What the end of a hand shows: the last win record supplies winner, from and
// chicken; winDelta sums every record.
struct HandSummary {
    bool noWinner = true;
    bool multiWin = false;
    int winner = -1;
    int from = -1;
    bool selfDrawn = false;
    int tile = kNoTile;
    int total = 0;
    std::string grade;
    std::string mainFan;
    ChickenDraw chicken;
    std::vector<FanEntry> fans;
    std::array<int, kSeats> winDelta{};
    std::array<int, kSeats> handDelta{};
    std::array<int, kSeats> scores{};
};

// The nine fan keys, highest first.
const std::vector<std::string>& fanKeys();

// Standard and seven-pairs readings of the concealed tiles plus `tile` (when
// 0..33) with the declared melds counted as sets.
std::vector<Decomposition> handReadings(const std::vector<int>& concealed, const std::vector<Meld>& melds, int tile);

// The one fan of a reading. `tiles` are the concealed tiles plus the tested
// tile; the melds' tiles are added here. A win on the discard of a seat in
// ting is always a 100-point flush.
FanResult evaluateFans(const Decomposition& reading, const std::vector<int>& tiles, const std::vector<Meld>& melds,
                       const WinContext& context);

// The best reading of a seat's hand plus `tile` (-1 for a self-drawn win);
// a small hand won neither self-drawn nor from a seat in ting needs a kong.
WinCheck checkWinHand(const std::vector<int>& concealed, const std::vector<Meld>& melds, int tile,
                      const WinContext& context);
// The same for a seat of a table (the score table or the hand's state); a
// discard that followed the discarder's own kong replacement sets
// discardAfterKong.
template <class Table>
WinCheck checkSeatWin(const Table& table, int seat, int tile, WinContext context) {
    if (!isSeat(seat)) return refusedAnswer<WinCheck>("badSeat");
    if (onKongDiscard(table, context)) context.discardAfterKong = true;
    const auto i = static_cast<std::size_t>(seat);
    return checkWinHand(table.hands[i], table.melds[i], tile, context);
}
WinCheck checkWin(const ScoreTable& table, int seat, int tile, WinContext context);

// Pays the dou of a kong at once into handDelta and scores. Refused for a
// seat outside 0..3 or an unknown kind; an exposed kong with no other seat
// (otherSeat < 0, outside 0..3 or the seat itself) pays nothing.
bool payDou(ScoreTable& table, int seat, int kind, int otherSeat);

// The chicken a flipped tile makes (the next rank, 9 to 1); -1 for a tile
// outside 0..26.
int chickenTileOf(int flipped);
// Turns the tile at drawIndex (drawIndex moves on); no chicken on an empty
// live wall or a tile outside 0..26.
ChickenDraw turnChicken(ScoreTable& table);
// Fills the chicken's counts from the hands and returns what every seat is
// paid or pays; all zero when there is no chicken.
std::array<int, kSeats> payChickens(const ScoreTable& table, ChickenDraw& chicken);

// What a discarder adds to a discard win made on the tile it discarded right
// after its own kong replacement: by its last kong kind 60, 30 or 10.
int kongDiscardSurcharge(const std::string& lastKongKind);

// Checks the win again (self-drawn as given, lastTile cleared, tile -1 when
// self-drawn) and, when it stands, pays it with the chicken, adds the record
// and returns true; otherwise changes nothing.
bool settleWin(ScoreTable& table, int winner, int from, int tile, bool selfDrawn, WinContext context,
               ChickenDraw chicken);
// The computer seats (seat 0 left out) that can win on a discard, in turn
// order after the discarder, each with a context holding only whether the
// discarder is in ting.
std::vector<WinClaim> collectWinClaims(const ScoreTable& table, int discarder, int tile, bool discarderInTing);
// One winner: the chicken is turned only once the win is known to stand.
bool settleSingleWin(ScoreTable& table, int winner, int from, int tile, bool selfDrawn, const WinContext& context);
// Every claimant of one discard that can win is settled in list order with
// one chicken, which is turned only when at least one win stands; multiWin
// when more than one record results. False and nothing changed when none can.
bool settleDiscardWins(ScoreTable& table, const std::vector<WinClaim>& claims, int discarder, int tile);

// The end-of-hand summary of the table's wins.
HandSummary summarizeHand(const ScoreTable& table);

}  // namespace mahjong::gz
