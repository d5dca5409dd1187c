#pragma once
// Changsha mahjong at the table: 108 suited tiles (ids 0..26), four seats,
// seat 0 the player, chow, pung and kong claims. On top of the shared hand
// flow (common/hand_flow.h) it adds opening small wins and the heavenly hand
// at the deal, the earthly hand on the dealer's first discard, a bird caught
// for every win, every computer winner on one discard winning together, and
// the missed-win block: seat 0 passing a win on a tile gets no win on that
// tile again until its next draw or claim. The scoring (readings, the 2-5-8
// pair rule, big hus, payments, birds) is cs_scoring.h; this file settles it
// on the table.
//
// The fields keep the shared core's names (see gd_rules.h for the mapping:
// turnSeat is currentSeat, hasDrawn is selfDrawAllowed, drawnTile is
// lastDrawnTile, options is prompt, handEnded is handOver ...). The result
// fields of an ended hand are `outcome` (winnerSeat, winnerSource,
// winnerCategory, birds, winnerDeltas summed over every record); `winners`
// is `wins`, since the hand ends at its first declaration. lastResult
// describes the first record, with the summed deltas, for the shared screen.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_flow.h"
#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/cs/cs_scoring.h"

namespace mahjong::cs {

using mahjong::ClaimOptions;
using mahjong::PlayerPrompt;

struct TableState : TableCore {
    std::array<int, kSeats> kongPoints{};  // kong payments of this hand (already in scores)
    std::vector<WinRecord> wins;           // several after one discard when several seats won on it
    bool dealerYetToDiscard = true;
    int dealerDiscards = 0;
    // Per seat: the discarded tile on which it passed a win; -1 none.
    std::array<int, kSeats> missedWinTile{-1, -1, -1, -1};
    bool multiWin = false;
    HandOutcome outcome;  // filled when the hand ends (a washout keeps the fresh record)
    // Tiles taken off the wall and out of play (the bird), still counted when
    // tiles are checked.
    std::vector<int> setAside;
};

// One winner of a discard and the circumstances of its win.
struct ClaimWinner {
    int seat = 0;
    WinContext context;
};

const TableDescription& tableDescription();
const HandRules& rules();
const HandRules& rulesOf(const TableState& state);

// The draws, discards, claims, kongs, washout, seat 0's actions and the
// computer turns not declared below are the shared flow's (named_flow.h)
// under this rule set's rules.
using namespace mahjong::named_flow;

// One seat's tiles as the scoring reads them.
SeatTiles seatTiles(const TableState& state, int seat);

// ---- the hand --------------------------------------------------------------

// Deals a hand. A computer dealer's heavenly hand, or the first computer
// seat (from the dealer) with opening small wins, ends it at once; seat 0
// holding opening small wins stops that scan. Seat 0 as dealer has its
// options prepared.
TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores = std::nullopt);
// The deal's wins (run by startHand): a computer dealer's heavenly hand,
// else the first computer seat from the dealer with opening small wins; seat
// 0 holding some stops the scan. A hand ended here keeps no "log.start" line.
void winsAtTheDeal(TableState& state);
// A seat's chances on a discard: the win (none on its missed-win tile),
// pung, kong and chow pairs.
ClaimOptions aiClaimDecision(const TableState& state, int seat, int discarder, int tile, bool earthly);
// The computer seats after the discarder, in turn order, that can win on it.
std::vector<ClaimWinner> collectAiWinners(const TableState& state, int discarder, int tile, bool earthly);
bool claimMeld(TableState& state, int seat, int type, int tile, int from, std::pair<int, int> chowPair = {-1, -1});
// The first seat after the konging one that can rob its added kong, or -1.
int robKongWinner(const TableState& state, int seat, int tile);
PlayerPrompt preparePlayerTurn(const TableState& state);
PlayerPrompt tingList(const TableState& state);

// Whether seat 0 may declare a win on its own turn now (an opening small
// win included while the dealer has not discarded).
bool tsumoAllowed(const TableState& state);

using mahjong::appendLog;

// ---- seat 0 ----------------------------------------------------------------

bool playerChow(TableState& state, int option);
bool playerPung(TableState& state);
bool playerExposedKong(TableState& state);
// Seat 0 wins on the discard together with every computer seat that can.
bool playerRon(TableState& state);
// Passing a win blocks wins on that tile until seat 0 draws or claims.
bool playerPass(TableState& state);
bool playerSelfKong(TableState& state, int tile);
// A self-drawn win, else (before the dealer's first discard) the opening
// small wins of the hand.
bool playerTsumo(TableState& state);

// ---- win check and settlement over the table --------------------------------

// The table's own flags added to a context: a win on the discard that
// followed its discarder's kong replacement draw.
WinContext tableContext(const TableState& state, WinContext context);
std::vector<Decomposition> decompose(const TableState& state, int seat, int tile);
std::vector<int> waitingTiles(const TableState& state, int seat);
WinCheck checkWin(const TableState& state, int seat, int tile, const WinContext& context);
WinCheck checkOpeningWin(const TableState& state, int seat, const std::vector<std::string>& keys);
std::vector<int> evaluateWinningTile(const TableState& state, int seat);
TileHint winningTileHint(const TableState& state, int seat);
// One winner: the bird, the settlement and the end of the hand. False, with
// nothing changed and no bird taken, when the win does not check.
bool declareWin(TableState& state, int winner, int fromSeat, int tile, bool selfDrawn, const WinContext& context);
// Every winner on one discard, paid separately by the discarder with one
// bird; false, with nothing changed, when none of them wins.
bool settleMultiWin(TableState& state, const std::vector<ClaimWinner>& winners, int discarder, int tile);
// Kong payments as Guangdong's: concealed 2 and added 1 from each other
// seat, exposed 2 from the discarder.
void payKong(TableState& state, int seat, int kind, int payer);

// ---- computer seats --------------------------------------------------------

// Steps from a ready hand of a histogram with `declaredMelds` melds declared
// (-1 complete): the regional search over the suited tiles.
int shapeSearch(std::vector<int> counts, int declaredMelds);
int chooseAiDiscard(const TableState& state, int seat);

}  // namespace mahjong::cs
