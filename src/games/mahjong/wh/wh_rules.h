#pragma once
// Wuhan mahjong: one hand of four seats, seat 0 the player, on the Guangdong
// table (136 tiles, stacks 22/12/22/12, four-tile blocks, chow, pung and kong
// claims, one winner, kongs paid at once, the regional computer player).
// What Wuhan adds:
// - the first wall tile is flipped: its kind is the pi zi, the next kind the
//   lai zi (wildcard); with the red dragon they are the three special tiles;
// - a special tile is never claimed; its holder may declare a special kan of
//   every copy held (one to four), paid 4 by each other seat, replaced tile
//   for tile from the wall's end so the hand keeps its size;
// - a seat wins only after opening its hand (a claimed chow, pung or exposed
//   kong, or a completed added kong), and never while it holds a red dragon
//   or a pi zi;
// - the win check, fans and koukoufan points are wh_scoring.h.
//
// The fields keep the shared core's names (see gd_rules.h for the Guangdong
// vocabulary: drawnTile is lastDrawnTile, lastDiscarder is lastDiscardSeat,
// tingTiles is prompt.waitingTiles, ...). A seat's openings (kouCount) are
// counted from its melds, so no way of making a meld can miss one.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_flow.h"
#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/wh/wh_scoring.h"

namespace mahjong::wh {

using mahjong::ClaimOptions;
using mahjong::KongOption;
using mahjong::PlayerPrompt;

// Kinds of declareKongOfKind.
inline constexpr int kKongConcealed = 0;
inline constexpr int kKongAdded = 1;
inline constexpr int kKongSpecial = 2;

// What each other seat pays for a special kan.
inline constexpr int kSpecialKanPayment = 4;

struct TableState : TableCore {
    int flipTile = kNoTile;                // the flipped tile: the pi zi
    int laiZi = kNoTile;                   // the kind after it: the wildcard
    std::array<int, kSeats> kongPoints{};  // kong payments of this hand (already in scores)
    std::vector<WinRecord> wins;           // at most one under these rules
    std::string winnerSizeClass;           // of the win, once there is one
    int winnerBigFanCount = 0;
    bool winnerLaiZiHeld = false;

    SpecialTiles special() const { return SpecialTiles{flipTile, laiZi}; }
};

const TableDescription& tableDescription();
const HandRules& rules();
const HandRules& rulesOf(const TableState& state);

// The draws, discards, claims, kongs, washout, seat 0's actions and the
// computer turns not declared below are the shared flow's (named_flow.h)
// under this rule set's rules.
using namespace mahjong::named_flow;

bool isLaiZi(const TableState& state, int tile);
bool isPiZi(const TableState& state, int tile);
bool isHongZhong(int tile);

// Openings of the seat this hand: each claimed chow, pung or exposed kong,
// and each added kong completed (its pung was one opening, the kong another).
int kouCount(const TableState& state, int seat);
// The seat's melds other than special kans: the sets its hand does not need.
int setMeldCount(const TableState& state, int seat);
// The seat's tiles as the scoring reads them.
SeatTiles seatTiles(const TableState& state, int seat);

// ---- the hand --------------------------------------------------------------

// Deals a hand and flips the first wall tile (it stays the dealer's first
// tile); "log.start" carries the dealer, the flipped tile and the lai zi.
TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores = std::nullopt);
// The claim chances of one seat on a discard; none on a special tile.
ClaimOptions aiClaimDecision(const TableState& state, int seat, int discarder, int tile);
// Claim types kPung, kExposedKong, kChow (with the held pair).
bool claimMeld(TableState& state, int seat, int type, int tile, int from, std::pair<int, int> chowPair = {-1, -1});
// kKongConcealed needs four held copies of a plain tile, kKongAdded a pung of
// the tile and the fourth in hand, kKongSpecial a special tile held and a live
// wall tile for every copy. False, with nothing changed, otherwise or when it
// is not the seat's turn.
bool declareKongOfKind(TableState& state, int seat, int tile, int kind);
// Kinds kConcealedKong (each other seat pays 2), kAddedKong (each pays 1),
// kExposedKong (the payer pays 2).
void payKong(TableState& state, int seat, int kind, int payer);
// Seat 0's turn options: the special kans first (red dragon, pi zi, lai zi),
// then tiles held four times, then added kongs.
PlayerPrompt tingList(const TableState& state);
// The Guangdong rule: the dealer stays on a washout or a dealer win.
int nextDealer(int dealer, int winner, bool keep);

// ---- seat 0 ----------------------------------------------------------------

// A special tile makes a special kan; others a concealed or added kong.
bool playerSelfKong(TableState& state, int tile);

// ---- win check, settlement --------------------------------------------------

// The scoring's check over the seat's tiles; a win on a discard gets its
// after-kong flag from the table.
WinCheck checkWin(const TableState& state, int seat, int tile, const WinContext& context);
std::vector<int> evaluateWinningTile(const TableState& state, int seat);
TileHint winningTileHint(const TableState& state, int seat);
// Pays a win and ends the hand with the very check that offered it; false,
// changing nothing, when it does not win.
bool settleWin(TableState& state, int winner, int fromSeat, int tile, bool selfDrawn, WinContext context);

// ---- computer seats --------------------------------------------------------

// The regional discard with special tiles scored 6 per copy + 100 (they go
// first), Wuhan waits and the distance below.
int chooseAiDiscard(const TableState& state, int seat);
// Guangdong's distance: lai zi count as the plain tiles they are.
int shapeDistance(std::vector<int> counts, int declaredMelds);

}  // namespace mahjong::wh
