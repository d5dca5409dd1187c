#pragma once
// National-standard mahjong: one hand of four seats, seat 0 the player and
// seats 1..3 computer seats, with the 144-tile wall, flowers held until they
// are discarded, chows, pungs and kongs, robbing an added kong, and wins of at
// least 8 fans not counting flowers. The hand flow is the shared one
// (common/hand_flow.h) filled with these rules; every operation here is a free
// function over the table state, which the caller holds by value.
//
// Each operation runs to the next decision: a seat's discard, or an answer of
// seat 0. A computer seat's discard is made only by runAi; everything it sets
// off (claims, the next draw, kongs, wins and their settlement) happens within
// the call. Calls out of turn return false and change nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_flow.h"
#include "games/mahjong/common/named_flow.h"

namespace mahjong::gb {

using mahjong::AiClaim;
using mahjong::ClaimOptions;
using mahjong::HandResult;
using mahjong::KongChoice;
using mahjong::KongOption;
using mahjong::PlayerPrompt;
using mahjong::WinContext;

struct TableState : TableCore {};

// Reading kinds of this rule set beyond the shared three.
enum GbReadingKind : int {
    kQuanBuKaoReading = 3,    // knitted tiles with five honours
    kQiXingBuKaoReading = 4,  // knitted tiles with all seven honours
    kZuHeLongReading = 5,     // knitted straight with a pair and one meld
};

inline constexpr int kMinimumFans = 8;  // without flower fans

// The table facts of this rule set, and its rules object for the shared flow.
const TableDescription& tableDescription();
const HandRules& rules();
const HandRules& rulesOf(const TableState& state);

// The draws, discards, claims, kongs, washout, seat 0's actions and the
// computer turns not declared below are the shared flow's (named_flow.h)
// under this rule set's rules.
using namespace mahjong::named_flow;

// ---- the hand --------------------------------------------------------------

TableState startHand(std::uint32_t seed, int dealer, int prevailingWind, int roundNumber,
                     std::optional<std::array<int, kSeats>> scores = std::nullopt);
bool tryDeclareKong(TableState& state, int seat, int tile, bool concealed);
void completeAddedKong(TableState& state, int seat, int tile);
int nextDealer(int dealer, int winner, bool washout);
int nextPrevailingWind(int wind, int rotation);

using mahjong::appendLog;
using mahjong::concealedWithoutFlowers;

// ---- win check, settlement, hints and target -------------------------------

// Every reading of the seat's hand plus the tile (-1 none): standard readings
// first, then seven pairs, thirteen orphans and the three knitted shapes.
std::vector<Decomposition> decompose(const TableState& state, int seat, int tile);
// The same for a bare set of concealed tiles (flowers left out) and declared melds.
std::vector<Decomposition> decomposeTiles(const std::vector<int>& concealed, const std::vector<Meld>& declared);
// Whether decomposeTiles would find any reading, without listing them.
bool hasAnyReading(const std::vector<int>& concealed, const std::vector<Meld>& declared);
// The same over the counts of the concealed tiles (kinds 0..33); and only the
// special shapes (seven pairs, thirteen orphans, the knitted ones).
bool hasAnyReadingIn(const std::vector<int>& counts, int tileCount, int meldCount);
bool hasSpecialReading(const std::vector<int>& counts, int tileCount, int meldCount);
bool isQuanBuKao(const std::vector<int>& counts, int meldCount, int tileCount);
bool isQiXingBuKao(const std::vector<int>& counts, int meldCount, int tileCount);
bool isZuHeLong(const std::vector<int>& counts, int meldCount, int tileCount);

WinCheck checkWin(const TableState& state, int seat, int tile, const WinContext& context);
bool settleWin(TableState& state, int winner, int paying, int tile, bool selfDrawn, WinContext context);
std::vector<int> tingList(const TableState& state, int seat);
TileHint winningTileHint(const TableState& state, int seat);
int targetForLevel(int level);

// ---- computer seats --------------------------------------------------------

int chooseAiDiscard(const TableState& state, int seat);
std::vector<int> shapeWaits(const TableState& state, int seat);
AiClaim aiClaimDecision(TableState& state, int seat, const ClaimOptions& options);
KongChoice aiKongChoice(const TableState& state, int seat);

}  // namespace mahjong::gb
