#pragma once
// Guangdong mahjong: one hand of four seats, seat 0 the player and seats 1..3
// computer seats, with 136 tiles and no flowers, chow, pung and kong claims,
// one winner per hand, no minimum fan (every complete shape wins, at least
// the chicken hand), twelve hand rows and six situational fans, a payment of
// 2^(min(fans, 8) - 1) per paying seat and kongs paid at once.
//
// The hand flow is the shared one (common/hand_flow.h); this rule set fills
// it with its table (136 tiles, stacks 22/12/22/12, four-tile blocks, claim
// chances 0.9/0.6/0.45 with a sure claim after seat 0 passes, the dealer
// kept on a washout), its win check, fans and settlement, its kong payments
// and the regional computer player (common/regional_ai.h).
//
// The fields keep the shared core's names. Other names for them in this rule
// set's vocabulary: turnSeat is currentSeat, claimPhase is phase, hasDrawn is
// selfDrawAllowed, drawnTile is lastDrawnTile, lastDiscarder/lastDiscard are
// lastDiscardSeat/lastDiscardTile, discardOpen is discardPending, breakPos is
// breakOffset, dice are die1/die2, replacementDue is replacementPending,
// kongDraw is drawWasReplacement, options is prompt (open is prompt.kind,
// fromSeat is prompt.seat, tingTiles is prompt.waitingTiles, canWin on the
// own turn is prompt.canSelfDraw), handEnded is handOver, and the winner
// fields are lastResult's. The fields below are Guangdong's own.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_flow.h"
#include "games/mahjong/common/named_flow.h"

namespace mahjong::gd {

using mahjong::AiClaim;
using mahjong::ClaimOptions;
using mahjong::KongOption;
using mahjong::PlayerPrompt;
using mahjong::WinContext;
using mahjong::WinRecord;

struct TableState : TableCore {
    std::array<int, kSeats> kongPoints{};  // kong payments of this hand (already in scores)
    std::vector<WinRecord> wins;           // at most one under these rules
};

inline constexpr int kMaxPaidFans = 8;

const TableDescription& tableDescription();
const HandRules& rules();
const HandRules& rulesOf(const TableState& state);

// ---- the hand --------------------------------------------------------------

// The draws, discards, claims, kongs, washout, seat 0's actions and the
// computer turns not declared below are the shared flow's (named_flow.h)
// under this rule set's rules.
using namespace mahjong::named_flow;

// Deals a hand; seat 0 as dealer has its options prepared.
TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores = std::nullopt);
// The claim chances of one seat on a discard (win, pung, kong, chow pairs).
ClaimOptions aiClaimDecision(const TableState& state, int seat, int discarder, int tile);
// Kinds kConcealedKong (each other seat pays 2), kAddedKong (each pays 1),
// kExposedKong (the payer pays 2; nothing when the payer is the seat or < 0).
void payKong(TableState& state, int seat, int kind, int payer);
// The same payments on any table that keeps its kong payments in `kongPoints`.
void payKong(TableCore& state, std::array<int, kSeats>& kongPoints, int seat, int kind, int payer);
PlayerPrompt tingList(const TableState& state);
// The dealer stays on a washout, when `keep` is set or when the dealer won.
int nextDealer(int dealer, int winner, bool keep);

using mahjong::appendLog;
using mahjong::listChowPairs;

// ---- win check, fans, settlement --------------------------------------------

// Readings of the seat's hand plus the tile (0..33; anything else adds none):
// standard readings in the splitter's order, then seven pairs, then thirteen orphans.
std::vector<Decomposition> decompose(const TableState& state, int seat, int tile);
WinCheck checkWin(const TableState& state, int seat, int tile, const WinContext& context);
// The main fan and the situational ones of one reading; `counts` holds the
// concealed tiles and the winning tile.
std::vector<FanEntry> evaluateFans(const TableState& state, int seat, const Decomposition& reading,
                                   const std::vector<int>& counts, const WinContext& context, int& total);
// Tiles 0..33 that complete the seat's shape; the same for a bare hand.
std::vector<int> waitingTiles(const TableState& state, int seat);
std::vector<int> waitingTilesOf(const std::vector<int>& concealed, int meldCount);
std::vector<int> evaluateWinningTile(const TableState& state, int seat);
TileHint winningTileHint(const TableState& state, int seat);
// The unit one paying seat pays: 1, 2, 4 ... 128.
int unitForFans(int fans);
bool settleWin(TableState& state, int winner, int paying, int tile, bool selfDrawn, WinContext context);

// ---- computer seats --------------------------------------------------------

int chooseAiDiscard(const TableState& state, int seat);
int shapeDistance(std::vector<int> counts, int declaredMelds);

}  // namespace mahjong::gd
