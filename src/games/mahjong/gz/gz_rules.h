#pragma once
// Guizhou mahjong: one hand of four seats, seat 0 the player and seats 1..3
// computer seats, with the 108 suited tiles, no chow, pung and kong claims,
// kongs (dou) paid the moment they stand, one fan a win (gz_scoring.h), the
// chicken turned after the win(s), the baoting (ready-hand) declaration and
// several winners on one discard.
//
// The hand flow is the shared one (common/hand_flow.h); this rule set fills
// it with its table (108 tiles, stacks 14/13/14/13, four-tile blocks, claim
// chances 0.9/0.6 with a sure claim after seat 0 passes), its win check and
// settlement from gz_scoring.h, the dou payments, the ting seats' limits and
// the regional computer player (common/regional_ai.h).
//
// The fields keep the shared core's names. Other names for them in this rule
// set's vocabulary: turnSeat is currentSeat, claimPhase is phase,
// drawnThisTurn is selfDrawAllowed, drawnTile/lastDraw is lastDrawnTile,
// hasLastDiscard is discardPending, breakPos is breakOffset, dice are
// die1/die2, kongPending is replacementPending, afterKongDraw is
// drawWasReplacement, kongDrawSeat is replacementSeat, options is prompt
// (promptKind is prompt.kind, promptFrom is prompt.seat, tingTiles is
// prompt.waitingTiles, canWin on the own turn is prompt.canSelfDraw),
// baoTing is tingDeclared, handEnded is handOver, robPending/robSeat/robTile
// are robKongPending/robKongSeat/robKongTile; the result fields are
// lastResult's (winner and fan of the last win record, deltas summed over
// every record) and summarizeHand's. The fields below are Guizhou's own.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_flow.h"
#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/gz/gz_scoring.h"

namespace mahjong::gz {

using mahjong::ClaimOptions;
using mahjong::KongOption;
using mahjong::PlayerPrompt;

struct TableState : TableCore {
    std::array<bool, kSeats> tingDeclared{};  // never cleared within a hand
    bool openingRound = true;  // until the dealer's first discard
    // Seat 0 may still declare ting: from the deal until its own first
    // discard; claiming a meld closes it too.
    bool tingWindow = true;
    std::array<std::string, kSeats> lastKongKind;  // "ankong", "jiakong", "kong" or ""
    std::array<int, kSeats> handDelta{};  // dou of this hand (already in scores)
    std::vector<WinRecord> wins;          // one per settled win, in settlement order
    bool multiWin = false;                // a discard was won by more than one seat
    bool canDeclareTing = false;          // seat 0 may declare now
    bool promptInTing = false;            // copy of tingDeclared[0]
};

const TableDescription& tableDescription();
const HandRules& rules();
const HandRules& rulesOf(const TableState& state);
// After each shared step: brings seat 0's prompt and the ting offer up to date.
void afterSharedStep(TableState& state);

// The draws, discards, claims, kongs, washout, seat 0's actions and the
// computer turns not declared below are the shared flow's (named_flow.h)
// under this rule set's rules, each followed by afterSharedStep.
using namespace mahjong::named_flow;

// ---- the hand --------------------------------------------------------------

// Deals a hand; computer seats already waiting declare ting; seat 0 as
// dealer has its options prepared.
TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores = std::nullopt);
// The computer seats (seat 0 left out) that can win on the discard, in turn
// order after the discarder.
std::vector<WinClaim> collectWinClaims(const TableState& state, int discarder, int tile);
// Every claim that stands wins, with one chicken; the hand ends. False and
// nothing changed when none stands.
bool settleDiscardWins(TableState& state, const std::vector<WinClaim>& claims, int discarder, int tile);
// One winner (self-drawn, on a discard or robbing a kong); the hand ends.
bool settleSingleWin(TableState& state, int winner, int from, int tile, bool selfDrawn, const WinContext& context);
// Claim types kPung and kExposedKong.
bool claimMeld(TableState& state, int seat, int type, int tile, int discarder);
bool declareKong(TableState& state, int seat, int tile, bool concealed);
// Kinds kDouKindConcealed, kDouKindExposed, kDouKindAdded (gz_scoring.h).
bool payDou(TableState& state, int seat, int kind, int otherSeat);
// Ends the hand: a washout when nothing was won, else the win records' result.
void endHand(TableState& state);
// Seat 0's own-turn options: no kongs once in ting; the ready-hand hint.
PlayerPrompt preparePlayerTurn(const TableState& state);
// Whether seat 0 may declare ting now: on its own turn, window open, not yet
// in ting, and some discard leaves a waiting hand.
bool declareTingAllowed(const TableState& state);

using mahjong::appendLog;

// ---- seat 0 ----------------------------------------------------------------

bool playerSelfKong(TableState& state, int tile);
bool playerDeclareTing(TableState& state);
bool playerPung(TableState& state);
bool playerExposedKong(TableState& state);
// True only when at least one win was settled (seat 0's and every computer
// seat's that can win on the same discard).
bool playerRon(TableState& state);
// Whether seat 0 may declare a kong of this tile now.
bool selfKongAllowed(const TableState& state, int tile);

// ---- win check -----------------------------------------------------------------

// The seat's hand plus `tile` (-1 none); a discard that followed the
// discarder's own kong replacement sets discardAfterKong.
WinCheck checkWin(const TableState& state, int seat, int tile, WinContext context);
// Ids 0..26, in order, that win for the seat with no flag set.
std::vector<int> winningTiles(const TableState& state, int seat);
TileHint winningTileHint(const TableState& state, int seat);
// Tiles 0..26 that complete the seat's shape, with its declared melds.
std::vector<int> waitsOf(const std::vector<int>& concealed, const std::vector<Meld>& melds);
// The summary of the hand's wins (or of its washout).
HandSummary summarizeHand(const TableState& state);
// The seats that won this hand, in settlement order.
std::vector<int> winnerSeats(const TableState& state);

// ---- computer seats --------------------------------------------------------

// A seat in ting gives up its drawn tile while the rest still waits.
int chooseAiDiscard(const TableState& state, int seat);
int shapeDistance(std::vector<int> counts, int declaredMelds);

// The next hand's dealer from an ended hand.
int nextDealer(const TableState& state);

}  // namespace mahjong::gz
