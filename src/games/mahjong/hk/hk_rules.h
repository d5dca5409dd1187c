#pragma once
// Hong Kong mahjong: one hand of four seats, seat 0 the player and seats 1..3
// computer seats, with 144 tiles. The eight flowers and seasons are set aside
// and replaced from the wall's end as soon as they are dealt or drawn; own
// flowers score. Chow, pung and kong claims, one winner per hand, a 3-fan
// minimum, limit hands worth 10 and payments by the unit table 8..128 (a
// discarder pays 4 units alone, a self-drawn win 2 units from each).
//
// The hand flow is the shared one (common/hand_flow.h); this rule set fills
// it with its table (144 tiles with flowers replaced at once, stacks
// 23/13/23/13, four-tile blocks, claim chances 0.9/0.6/0.45 with a sure claim
// after seat 0 passes, kongs also in a turn begun with a claim, the dealer
// kept on a washout or its own win), the scoring of hk_scoring.h and the
// regional computer player (common/regional_ai.h).
//
// The fields keep the shared core's names (see table_core.h for the map of
// the usual regional names onto them). The Hong Kong win record names its
// fields total (fans), unit (points of the win), delta and from.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_flow.h"
#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/hk/hk_scoring.h"

namespace mahjong::hk {

using mahjong::ClaimOptions;
using mahjong::KongOption;
using mahjong::PlayerPrompt;
using mahjong::TileHint;
using mahjong::TurnOptions;
using mahjong::WinContext;

struct TableState : TableCore {
    std::vector<WinRecord> wins;  // at most one under these rules
};

const TableDescription& tableDescription();
const HandRules& rules();
const HandRules& rulesOf(const TableState& state);

// The draws, discards, claims, kongs, washout, seat 0's actions and the
// computer turns not declared below are the shared flow's (named_flow.h)
// under this rule set's rules.
using namespace mahjong::named_flow;

// ---- the hand --------------------------------------------------------------

// Deals a hand; seat 0 as dealer has its options prepared.
TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores = std::nullopt);
// The dealer keeps the deal after a washout or its own win.
int nextDealer(int dealer, int winner, bool washout);

using mahjong::appendLog;

// ---- win check, fans, settlement --------------------------------------------

// What scoring reads about the seat: its held tiles, melds and flowers, the
// dealer and wind, the tile (0..33, else none) and the circumstances.
ScoreInput scoreInput(const TableState& state, int seat, int tile, const WinContext& context);
std::vector<Decomposition> decompose(const TableState& state, int seat, int tile);
FanResult evaluateFans(const TableState& state, int seat, const Decomposition& reading,
                       const std::vector<int>& counts, const WinContext& context);
// The best reading; "badSeat", "notAShape" or "belowMinFan" when it cannot win.
mahjong::WinCheck checkWin(const TableState& state, int seat, int tile, const WinContext& context);
// Pays the win, records it and ends the hand; false (nothing changed) when
// the check fails again.
bool settleWin(TableState& state, int winner, int from, int tile, bool selfDrawn, WinContext context);
// Tiles 0..33 that complete the seat's shape (no fan minimum).
std::vector<int> waitingTiles(const TableState& state, int seat);
std::vector<int> waitingTilesOf(const std::vector<int>& concealed, int meldCount);
// Tiles 0..33 the seat would win on (minimum included).
std::vector<int> winningTiles(const TableState& state, int seat);
// The first winning tile with its total and fans.
TileHint winningTileHint(const TableState& state, int seat);

// ---- computer seats --------------------------------------------------------

int chooseAiDiscard(const TableState& state, int seat);
int shapeDistance(std::vector<int> counts, int declaredMelds);

}  // namespace mahjong::hk
