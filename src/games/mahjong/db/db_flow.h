#pragma once
// Dongbei and Dalian hands on the shared flow (common/hand_flow.h): one
// engine body, two tables. Dongbei plays 112 tiles (the suits and four red
// dragons) on a 16/12/16/12 wall; Dalian 136 tiles on 21/13/21/13 with a
// live wall that stops 14 tiles short. Both hide a bao tile taken from the
// wall's end after the deal and replace it once three of its copies are in
// sight (the old one goes to the dealer's river); both let only a seat that
// has declared ting win, and a ting seat neither claims melds nor kongs and
// discards only tiles that keep its hand ready.
//
// The fields keep the shared core's names (see gd_rules.h for the map):
// lastDraw is lastDrawnTile, drawnThisTurn is selfDrawAllowed, robPending is
// robKongPending, the prompt fields are prompt's, noWinner is
// lastResult.washout. The fields below are this rule set's own.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_flow.h"
#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/db/db_rules.h"

namespace mahjong::db {

using mahjong::ClaimOptions;
using mahjong::KongOption;
using mahjong::PlayerPrompt;
using mahjong::WinContext;

enum class Variant { Dongbei, Dalian };

struct TableState : TableCore {
    Variant variant = Variant::Dongbei;
    std::array<bool, kSeats> tingDeclared{};
    // Declared in this turn: the discard must leave a form that meets the
    // requirements, not only a ready one.
    std::array<bool, kSeats> declaringTurn{};
    int baoTile = kNoTile;
    int baoSwapCount = 0;
    std::array<std::string, kSeats> lastKongKind{};  // "kong", "ankong" or "jiakong"
    bool dealerFirstTurn = true;
    std::vector<WinRecord> wins;  // one at most: one winner per discard
};

const TableDescription& tableDescription(Variant variant);
const HandRules& rules(Variant variant);
const HandRules& rulesOf(const TableState& state);
// After each shared step: seat 0's own-turn prompt again.
void afterSharedStep(TableState& state);

// ---- the hand ----------------------------------------------------------------

TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores = std::nullopt,
                     Variant variant = Variant::Dongbei);
// Copies of the bao tile's kind in the rivers and in the melds other than
// concealed kongs.
int visibleCount(const TableState& state, int tile);
// Replaces a dead bao tile from the wall's end, at most four times.
void swapBao(TableState& state);
bool canDeclareTing(const TableState& state, int seat);
// Declares ting for the seat (once a hand); false when it may not.
bool declareTing(TableState& state, int seat);
// Whether the seat may discard the tile now (the ting discipline).
bool discardAllowed(const TableState& state, int seat, int tile);
bool discardTile(TableState& state, int seat, int tile);
// Seat 0's own-turn options with this rule set's kongs and the ting hint.
PlayerPrompt preparePlayerTurn(const TableState& state);
// Seat 0 may declare ting now.
bool canTingNow(const TableState& state);
bool selfKongAllowed(const TableState& state, int tile);
WinCheck checkWin(const TableState& state, int seat, int tile, const WinContext& context);
TileHint winningTileHint(const TableState& state, int seat);

// ---- seat 0 ------------------------------------------------------------------

bool playerDeclareTing(TableState& state);
bool playerDiscard(TableState& state, int tile);
// Chow, pung, exposed kong and the answer to a robbed kong are the shared
// flow's (named_flow.h), each followed by afterSharedStep.
using named_flow::answerRobKong;
using named_flow::playerChow;
using named_flow::playerExposedKong;
using named_flow::playerPung;
bool playerRon(TableState& state);
bool playerPass(TableState& state);
bool playerSelfKong(TableState& state, int tile);
bool playerTsumo(TableState& state);

// ---- computer seats ----------------------------------------------------------

// The suited-shape distance (the red dragon never counts).
int shapeDistance(std::vector<int> counts, int declaredMelds);
int chooseAiDiscard(const TableState& state, int seat);
// Computer turns: a seat that can declare ting declares and discards at once.
void runAi(TableState& state, int maxSteps);

}  // namespace mahjong::db

namespace mahjong::dl {

// The Dalian hand is the Dongbei state with the Dalian table and rules.
using TableState = db::TableState;

TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores = std::nullopt);

}  // namespace mahjong::dl
