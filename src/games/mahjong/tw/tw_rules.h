#pragma once
// Taiwan mahjong: one hand of four seats, seat 0 the player and seats 1..3
// computer seats, with 144 tiles (the eight flowers set aside and replaced
// from the wall's end at once), 16-tile hands (the dealer starts with 17),
// chow, pung and kong claims, one winner per hand, no minimum (every complete
// shape of five melds and a pair wins, even at 0 tai), and a payment of 30
// plus 10 per tai (the dealer's win counts one tai more). Kongs pay nothing.
//
// The hand flow is the shared one (common/hand_flow.h); this rule set fills
// it with its table (stacks 23/13/23/13, four blocks of four and the dealer's
// seventeenth tile, claim chances 0.9/0.6/0.45 with a sure claim after seat 0
// passes, the dealer kept on a washout or its own win), the tai scoring of
// tw_scoring.h and the regional computer player with five melds to make.
//
// The fields keep the shared core's names (see gd_rules.h for the other
// names they go by). The fields below are Taiwan's own: the wins of the hand
// and the figures of the last one, copied when the hand ends.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_flow.h"
#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/tw/tw_scoring.h"

namespace mahjong::tw {

using mahjong::AiClaim;
using mahjong::ClaimOptions;
using mahjong::KongOption;
using mahjong::PlayerPrompt;
using mahjong::WinContext;

struct TableState : TableCore {
    std::vector<WinRecord> resultWins;  // at most one under these rules
    int resultTotal = 0;                // the tai of the last win, the dealer's extra included
    int resultTai = 0;
    int resultBase = 0;
    int resultPerTai = 0;
    int resultAmount = 0;               // what each paying seat paid
};

const TableDescription& tableDescription();
const HandRules& rules();
const HandRules& rulesOf(const TableState& state);

// The draws, discards, claims, kongs, washout, seat 0's actions and the
// computer turns not declared below are the shared flow's (named_flow.h)
// under this rule set's rules.
using namespace mahjong::named_flow;

// ---- the hand --------------------------------------------------------------

// Deals a hand (dealer 17, others 16, dealt flowers replaced); seat 0 as
// dealer has its options prepared.
TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores = std::nullopt);
PlayerPrompt turnOptions(const TableState& state);
// The dealer stays after a washout or its own win, else the next seat deals.
int nextDealer(int dealer, int winner, bool noWinner);

using mahjong::appendLog;

// ---- win check, tai, settlement ---------------------------------------------

// Everything the scoring needs about the seat's win on `tile` (0..33; anything
// else: a self-drawn win with the tile already in hand).
ScoreInput scoreInput(const TableState& state, int seat, int tile, const WinContext& context);
// Readings of five melds and a pair, declared melds included.
std::vector<Decomposition> decompose(const TableState& state, int seat, int tile);
// "badSeat", "notAShape", or the best reading's tai (any shape wins).
WinCheck checkWin(const TableState& state, int seat, int tile, const WinContext& context);
// Tiles 0..33 that complete a concealed hand with `meldCount` declared melds.
std::vector<int> waitingTilesOf(const std::vector<int>& concealed, int meldCount);
std::vector<int> waitingTiles(const TableState& state, int seat);
// The waiting tiles on which a discard win passes the win check.
std::vector<int> winningTiles(const TableState& state, int seat);
// The tile with the highest tai among the winning tiles (the first on ties).
TileHint winningTileHint(const TableState& state, int seat);
// Seat 0's hint: the longest wait after any one discard.
std::vector<int> bestTingTiles(const TableState& state, int seat);
// Pays a win and ends the hand: 30 + 10 per tai from the discarder, or from
// each other seat on a self-drawn win. False (nothing changed) when it does
// not win.
bool settleWin(TableState& state, int winner, int from, int tile, bool selfDrawn, WinContext context);

// ---- computer seats --------------------------------------------------------

int chooseAiDiscard(const TableState& state, int seat);
// Steps from ready with 5 - declaredMelds melds still to make.
int shapeDistance(std::vector<int> counts, int declaredMelds);

}  // namespace mahjong::tw
