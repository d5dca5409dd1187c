#pragma once
// Sichuan mahjong: one hand of four seats, seat 0 the player and seats 1..3
// computer seats, with the 108 suited tiles only. Every seat first declares a
// missing suit (the computer seats at the deal, seat 0 by its own choice) and
// must give up every tile of it before it can win; there are no chows and no
// minimum fan. A win does not end the hand: in blood battle the winner leaves
// and the others play on until at most one seat is left or the wall runs out;
// in blood river the winners stay in with a locked hand (they discard what
// they draw) and may win again until the wall runs out. Fans are paid at
// 2^(min(fans, 6) - 1) a seat and kongs are paid at once.
//
// The hand flow is the shared one (common/hand_flow.h) filled with this rule
// set's table, checks and payments; the scoring is sc_scoring.h. The fields
// keep the shared core's names (see gd_rules.h for the other vocabulary);
// the core's phase holds kPhaseDeclare while missing suits are declared. Ask
// the phase through declaring / ownTurn / claimWindow / handOver, or
// claimPhase for this rule set's own numbering (0 declaration, 1 the turn
// seat acts, 2 a discard or added kong is resolved, 3 over).
//
// Every operation below is complete when it returns: a hand that ended
// inside it carries its result (wins, deltas, log).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_flow.h"
#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/sc/sc_scoring.h"

namespace mahjong::sc {

using mahjong::ClaimOptions;
using mahjong::KongOption;
using mahjong::PlayerPrompt;
using mahjong::WinContext;
using mahjong::WinRecord;

// The core phase while missing suits are still being declared.
inline constexpr int kPhaseDeclare = 3;

struct TableState : TableCore {
    std::array<int, kSeats> kongPoints{};  // kong payments of this hand (already in scores)
    std::vector<WinRecord> wins;           // every win of the hand, in order
    std::array<int, kSeats> queSuit{-1, -1, -1, -1};
    std::array<bool, kSeats> seatWon{};    // blood battle: won and out of the hand
    bool riverMode = false;
    std::array<bool, kSeats> riverWon{};   // blood river: won at least once
    std::array<bool, kSeats> winBadge{};   // set with riverWon; the screen shows the hand

    // The result, filled when the hand ends.
    bool washout = true;
    bool endedEarly = false;
    bool resultTaken = false;  // the fields below hold this hand's result
    std::vector<WinRecord> winners;
    std::array<int, kSeats> endKongPoints{};
    std::array<int, kSeats> winnerDeltas{};  // all wins added up, kongs left out
    std::array<int, kSeats> endScores{};
    int winnerSeat = -1;  // the first win's
    int winnerFanTotal = 0;
    std::vector<FanEntry> winnerFans;
};

const TableDescription& tableDescription();
const HandRules& rules();
const HandRules& rulesOf(const TableState& state);
// After each shared step: brings the result once the hand is over, seat 0's prompt up to date.
void afterSharedStep(TableState& state);

// The draws, discards, claims, kongs, washout, seat 0's actions and the
// computer turns not declared below are the shared flow's (named_flow.h)
// under this rule set's rules, each followed by afterSharedStep.
using namespace mahjong::named_flow;

// ---- phases ------------------------------------------------------------------

bool declaring(const TableState& state);
bool ownTurn(const TableState& state);      // seat 0 acts (declaration over)
bool claimWindow(const TableState& state);  // a discard or added kong waits for seat 0
bool handOver(const TableState& state);
int claimPhase(const TableState& state);

// ---- the hand ----------------------------------------------------------------

// Deals a hand; the computer seats take their missing suits at once and the
// hand waits for seat 0's declaration.
TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores,
                     bool riverMode);
bool declareQue(TableState& state, int seat, int suit);
// The suit a hand holds fewest of, ties to the lower suit.
int autoQueSuit(const TableState& state, int seat);
bool queSuitPending(const TableState& state, int seat);
bool holdsQueSuit(const TableState& state, int seat);
std::vector<int> allowedDiscards(const TableState& state, int seat);

// Any seat's discard, refused unless the tile is among its allowed discards.
bool discardTile(TableState& state, int seat, int tile);
ClaimOptions aiClaimDecision(const TableState& state, int seat, int discarder, int tile);
// Claim types 0 pung, 1 exposed kong.
bool claimMeld(TableState& state, int seat, int type, int tile, int from);
bool declareKong(TableState& state, int seat, int tile, bool concealed);
// The first seat after the konger, in turn order, that wins on the tile of
// its added kong; -1 when none.
int firstRobber(const TableState& state, int konger, int tile);
void payKong(TableState& state, int seat, int kind, int payer);
// Ends the hand (once): the result of every win, or a washout.
void endHand(TableState& state, bool endedEarly = false);
// Seat 0's own-turn options: self-drawn win, kongs outside the missing suit,
// the ready-hand tiles.
PlayerPrompt tingList(const TableState& state);
PlayerPrompt preparePlayerTurn(const TableState& state);
// The deal always passes to the next seat.
int nextDealer(int dealer, int winner, bool washout);

// ---- seat 0 ------------------------------------------------------------------

bool playerDiscard(TableState& state, int tile);
bool playerSelfKong(TableState& state, int tile);
bool playerTsumo(TableState& state);

// ---- win check, settlement -----------------------------------------------------

WinInput winInput(const TableState& state, int seat, int tile, const WinContext& context);
std::vector<Decomposition> decompose(const TableState& state, int seat, int tile);
WinCheck checkWin(const TableState& state, int seat, int tile, const WinContext& context);
std::vector<int> evaluateWinningTile(const TableState& state, int seat);
TileHint winningTileHint(const TableState& state, int seat);
// Pays one win and plays on as the mode says; false (nothing changed) when
// the hand does not win or the payer may not pay.
bool settleWin(TableState& state, int winner, int payer, int tile, bool selfDrawn, WinContext context);

// "" when sound: the shared table check, where a blood-battle winner that
// won on its own draw keeps that fourteenth tile; what this rule set's own
// fields promise.
std::string tableInvariant(const TableState& state);

// ---- computer seats ------------------------------------------------------------

int chooseAiDiscard(const TableState& state, int seat);

}  // namespace mahjong::sc
