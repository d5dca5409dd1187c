#pragma once
// Japanese riichi mahjong: one hand of four seats, seat 0 the player and
// seats 1..3 computer seats, with 136 tiles and no flowers, a 14-tile dead
// wall cut off the wall's end at the deal (never drawn from; it holds the
// dora and ura indicators, and every exposed kong turns its last tile into a
// kan-dora indicator), riichi for seat 0, furiten, ippatsu, the yaku table
// with han and fu (jp_scoring.h) and points carried from hand to hand with
// the repeat counter and the riichi deposits.
//
// The hand flow is the shared one (common/hand_flow.h); this rule set fills
// it with its table (stacks 22/12/22/12, four-tile blocks, claim chances
// 0.9/0.6/0.45 with a sure claim after seat 0 passes, the dealer kept on a
// washout), its win check over the scoring, the furiten and riichi limits on
// claims, the dead wall and the regional computer player.
//
// The fields keep the shared core's names (see gd_rules.h for the other
// names of the same fields); what the prompt calls tingTiles is
// prompt.waitingTiles and the own-turn canWin is prompt.canSelfDraw. The
// fields below are this rule set's own.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_flow.h"
#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/jp/jp_scoring.h"

namespace mahjong::jp {

using mahjong::ClaimOptions;
using mahjong::PlayerPrompt;
using mahjong::WinContext;

inline constexpr int kDeadWallTiles = ruleSetTable("jp").deadWall;
inline constexpr int kUraIndicatorAt = 7;  // the ura indicator's place in the dead wall

struct TableState : TableCore {
    int repeatCount = 0;  // each count adds 300 to a win on a discard
    std::array<bool, kSeats> riichi{};
    int riichiSticks = 0;  // deposits of 1000 on the table, taken by the next win
    std::array<bool, kSeats> passFuriten{};     // passed a discard it could win on (seat 0)
    std::array<bool, kSeats> discardFuriten{};  // its latest discard is one of its waits
    std::array<bool, kSeats> ippatsu{};         // set by riichi; cleared by any claimed meld
    std::vector<int> doraIndicators;
    std::vector<int> uraIndicators;
    std::vector<int> deadWall;
    std::vector<int> kanDoraIndicators;
    bool canRiichi = false;  // seat 0 may declare riichi now
    int resultFu = 0;        // fu of the last win; lastResult.fanTotal holds its han
    std::vector<WinRecord> wins;
};

const TableDescription& tableDescription();
const HandRules& rules();
const HandRules& rulesOf(const TableState& state);
// After each shared step: the prompt's riichi flag follows the table.
void afterSharedStep(TableState& state);

// The draws, discards, kongs, claim options, seat 0's claims and wins and the
// computer turns are the shared flow's (named_flow.h) under these rules, each
// followed by afterSharedStep.
using namespace mahjong::named_flow;

// ---- the hand --------------------------------------------------------------

// Deals a hand: the dead wall cut, indicators shown, points given (25000 each
// without any), seat 0 as dealer has its options prepared.
TableState startHand(std::uint32_t seed, int dealer, int prevailingWind, int roundNumber, int repeatCount,
                     std::optional<std::array<int, kSeats>> scores, int riichiSticks);
// May the seat win on this discard or robbed kong (furiten).
bool furitenAllows(const TableState& state, int seat, int tile);
// The computer answer after seat 0 passes.
void resolveAiClaims(TableState& state, int discarder, int tile);
void endHand(TableState& state);
// Seat 0 may declare riichi: its own turn, not yet declared, no meld at all
// (a concealed kong counts), a discard that leaves it waiting, 1000 points.
bool riichiAllowed(const TableState& state);
// The wind after `roundNumber` hands: it moves on when the number is a
// multiple of 4 (east, south, west, north, east; anything else gives south).
int nextPrevailingWind(int wind, int roundNumber);
// The dealer stays after a washout or a dealer win.
int nextDealer(int dealer, int winner, bool washout);
int seatWind(const TableState& state, int seat);

using mahjong::appendLog;
using mahjong::listChowPairs;

// ---- seat 0 ----------------------------------------------------------------

bool playerRiichi(TableState& state);
bool playerPass(TableState& state);

// ---- win check, settlement ---------------------------------------------------

// The seat's scoring input for a win on `tile` (outside 0..33: self-drawn).
ScoreInput scoreInput(const TableState& state, int seat, int tile, const WinContext& context);
// The best reading with a yaku, or why there is none ("badSeat",
// "notAShape", "noYaku"). The ippatsu flag is the seat's on a self-draw.
ScoredWin checkWin(const TableState& state, int seat, int tile, const WinContext& context);
// Tiles 0..33 that complete the seat's shape, yaku or not.
std::vector<int> waitingTiles(const TableState& state, int seat);
// The first waiting tile, with the han of its best reading (0 without a yaku).
TileHint winningTileHint(const TableState& state, int seat);
// Pays one win, records it and ends the hand; false (nothing changed) when
// the hand does not win.
bool settleWin(TableState& state, int winner, int from, int tile, bool selfDrawn, WinContext context);

// ---- computer seats --------------------------------------------------------

int chooseAiDiscard(const TableState& state, int seat);

}  // namespace mahjong::jp
