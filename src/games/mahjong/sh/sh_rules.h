#pragma once
// Shanghai mahjong: one hand of four seats, seat 0 the player and seats 1..3
// computer seats, 144 tiles with eight flowers replaced at once, chow, pung
// and kong claims and one winner per hand, in two modes:
// - "qm" (knockMode 1): the three dragons count as flowers too, and a seat
//   must knock (declare its ready hand) before it may win; from then on it
//   keeps its hand, discarding only what it draws and claiming nothing but a
//   win. A computer seat knocks as soon as some discard would leave it ready;
//   seat 0 presses knock and its next discard, which must keep a wait,
//   completes it.
// - "qhp" (knockMode 0): only one-suit, mixed one-suit and all-pung hands win.
// Seats that fed each other three claimed melds are contracted: they pay
// more of a win (sh_scoring.h, which also values every win).
//
// The hand flow is the shared one (common/hand_flow.h). Fields keep the
// shared core's names; in this rule set's vocabulary lastDraw is
// lastDrawnTile, promptKind/promptFrom are prompt.kind/prompt.seat, canWin on
// the own turn is prompt.canSelfDraw, tingTiles is prompt.waitingTiles,
// kongOptions is prompt.kongOptions, wins/resultWins are wins, and the result
// fields are lastResult's (resultTotal its fanTotal, resultWinDelta its
// deltas). canKnock is derived from the state (canKnock below) rather than
// stored, so it never goes stale.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_flow.h"
#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/sh/sh_scoring.h"

namespace mahjong::sh {

using mahjong::ClaimOptions;
using mahjong::KongOption;
using mahjong::PlayerPrompt;
using mahjong::WinContext;

struct TableState : TableCore {
    int knockMode = kModeQm;             // 1 "qm", 0 "qhp"
    std::array<bool, kSeats> knocked{};  // the seat has knocked and keeps its hand
    std::array<bool, kSeats> knockDeclared{};  // seat 0 pressed knock; its next discard completes it
    std::vector<WinRecord> wins;         // at most one
    int resultPoints = 0;                // the last win's payment unit
};

// What seat 0 may do on its own turn.
struct TurnOptions {
    bool canWin = false;
    bool canKnock = false;
    std::vector<KongOption> kongOptions;
    std::vector<int> tingTiles;
};

const TableDescription& tableDescription();
// The rules of a mode (any non-zero value is "qm").
const HandRules& rules(int knockMode);
const HandRules& rules(const TableState& state);
inline const HandRules& rulesOf(const TableState& state) { return rules(state); }

// The draws, claims, kongs, washout and seat 0's claims and wins are the
// shared flow's under the rules of the state's mode.
using namespace mahjong::named_flow;

// ---- the hand --------------------------------------------------------------

// Deals a hand under a mode; seat 0 as dealer has its options prepared.
TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores, int mode);
// Refused for a tile not in hand, a knocked seat's tile other than its draw,
// and a discard that would break seat 0's declared knock.
bool discardTile(TableState& state, int seat, int tile);
// The same test without discarding.
bool discardAccepted(const TableState& state, int seat, int tile);
TurnOptions turnOptions(const TableState& state);
bool canKnock(const TableState& state);
bool isFlowerTile(const TableState& state, int tile);

using mahjong::appendLog;
using mahjong::listChowPairs;

// ---- seat 0 ----------------------------------------------------------------

bool playerDiscard(TableState& state, int tile);
bool playerDeclareTing(TableState& state);

// ---- win check, settlement ---------------------------------------------------

// The seat's tiles as scoring reads them, with `tile` as the winning tile.
ScoreInput scoreInput(const TableState& state, int seat, int tile, const WinContext& context);
std::vector<Decomposition> decompose(const TableState& state, int seat, int tile);
// "badSeat", "notKnocked" ("qm": neither knocked nor declared; a robbed kong
// needs a completed knock), "notAShape", "notAllowedShape" ("qhp").
ScoredWin checkWin(const TableState& state, int seat, int tile, const WinContext& context);
// Shape-only waits: ids 0..33 that complete the seat's hand.
std::vector<int> waitingTiles(const TableState& state, int seat);
std::vector<int> waitingTilesOf(const std::vector<int>& concealed, int meldCount);
// Ids 0..33 a discard would win on now.
std::vector<int> winningTiles(const TableState& state, int seat);
// The first waiting tile a win is made on, with the points of that win.
TileHint winningTileHint(const TableState& state, int seat);
std::vector<int> bestTingTiles(const TableState& state, int seat);
std::vector<Contract> contracts(const TableState& state, int seat);
void contractsOf(const TableState& state, int seat, std::vector<int>& seats, std::vector<int>& directions);
bool settleWin(TableState& state, int winner, int from, int tile, bool selfDrawn, WinContext context);

// ---- computer seats --------------------------------------------------------

// A knocked "qm" seat gives up its draw; otherwise the regional chooser. The
// tile returned is always one discardTile accepts.
int chooseAiDiscard(const TableState& state, int seat);
int shapeDistance(std::vector<int> counts, int declaredMelds);
// The suit (0..2) a seat's hand leans to: the one its declared chows leave
// open with the most tiles; -1 when no suit is open.
int leaningSuit(const TableState& state, int seat);
// Computer discards while it is a computer seat's turn; a refused choice
// falls back to the first tile the rules accept.
void runAi(TableState& state, int steps);

}  // namespace mahjong::sh
