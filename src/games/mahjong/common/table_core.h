#pragma once
// The table state every mahjong rule set shares: the wall and its break, the
// four seats' hands, melds, rivers and flowers, scores, whose turn it is, the
// pending discard and draw, the kong flags, what seat 0 may do now, the
// result of the hand and the game log. Each rule set's TableState derives
// from TableCore and adds its own fields; the hand flow (hand_flow.h) works
// on the core.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "games/mahjong/common/hand_shapes.h"
#include "games/mahjong/common/mulberry32.h"
#include "games/mahjong/common/tiles.h"

namespace mahjong {

// Values of TableCore::phase.
inline constexpr int kPhaseAct = 0;          // the current seat acts
inline constexpr int kPhaseClaim = 1;        // a claim window is open or seat 0's answer is awaited
inline constexpr int kPhaseHandOver = 2;

// Values of PlayerPrompt::kind.
inline constexpr int kPromptNone = 0;        // nothing offered, or seat 0's own turn
inline constexpr int kPromptClaim = 1;       // another seat's discard may be claimed
inline constexpr int kPromptRobKong = 2;     // another seat's added kong may be robbed

inline constexpr std::size_t kMaxLogLines = 60;

// The circumstances of a win, passed to the win check and the scoring.
struct WinContext {
    bool selfDrawn = false;
    bool lastTileFlag = false;  // the draw emptied the live wall
    bool robbingKong = false;   // the tile is taken from an added kong
    bool afterKong = false;     // the winning draw was a kong replacement
    bool kongDiscard = false;   // the discard won on followed its discarder's kong replacement draw
};

// The table's flags as a regional scoring reads them.
inline TableWinFlags tableWinFlags(const WinContext& c) {
    return {c.selfDrawn, c.lastTileFlag, c.robbingKong, c.afterKong, c.kongDiscard};
}

// The answer of a rule set's win check.
struct WinCheck {
    bool ok = false;
    std::string reason = "notAShape";  // or the rule set's own reason ("lowFan", ...)
    std::vector<FanEntry> fans;
    int total = 0;
    int readingKind = 0;
    int pairTile = -1;
    std::vector<MeldShape> melds;
};

// The check of a win a rule set scored by its best reading: the reading's
// fans and its reading, with `total` the figure the rule set reports.
template <class Value>
WinCheck scoredCheck(const ScoredReading<Value>& win, int total) {
    WinCheck out;
    out.ok = win.ok;
    out.reason = win.reason;
    if (!win.ok) return out;
    out.fans = win.value.fans;
    out.total = total;
    out.readingKind = win.reading.readingKind;
    out.pairTile = win.reading.pairTile;
    out.melds = win.reading.melds;
    return out;
}

struct KongOption {
    int tile = -1;
    bool added = false;  // true: completes a declared pung; false: four held tiles

    bool operator==(const KongOption&) const = default;
};

// What one seat may do with one discard.
struct ClaimOptions {
    bool canWin = false;
    bool canPung = false;
    bool canKong = false;
    std::vector<std::pair<int, int>> chowPairs;  // held pairs, lower tile first

    bool anyMeld() const { return canPung || canKong || !chowPairs.empty(); }
    bool any() const { return canWin || anyMeld(); }
};

// What seat 0 may do now.
struct PlayerPrompt {
    int kind = kPromptNone;
    int seat = -1;  // claim: the discarder; rob: the seat adding the kong
    int tile = -1;
    bool canWin = false;
    bool canPung = false;
    bool canKong = false;
    std::vector<std::pair<int, int>> chowOptions;
    bool canSelfDraw = false;               // own turn
    std::vector<KongOption> kongOptions;    // own turn
    std::vector<int> waitingTiles;          // own turn

    bool operator==(const PlayerPrompt&) const = default;
};

// The record of an ended hand.
struct HandResult {
    bool washout = false;
    int winner = -1;
    int fromSeat = -1;  // the paying discarder (or robbed seat); the winner on a self-draw
    bool selfDrawn = false;
    int winTile = -1;
    int fanTotal = 0;
    std::vector<FanEntry> fans;
    int winnerDelta = 0;
    std::array<int, kSeats> deltas{};
    std::array<int, kSeats> scoresAfter{};
    int readingKind = 0;
    int pairTile = -1;
    std::vector<MeldShape> melds;
};

// One settled win of a regional rule set; a hand may hold several where the
// rules let more than one seat win.
struct WinRecord {
    int seat = -1;
    int fromSeat = -1;  // the discarder or robbed seat; the winner itself when self-drawn
    bool selfDrawn = false;
    int tile = -1;      // the discard, or the tile just drawn
    int fanTotal = 0;
    int points = 0;     // the unit paid
    std::array<int, kSeats> deltas{};
    std::vector<FanEntry> fans;
    std::array<int, kSeats> scoresAfter{};

    bool operator==(const WinRecord&) const = default;
};

// A computer seat's answer to a discard it cannot win on.
struct AiClaim {
    int action = 0;  // 0 pass, 1 exposed kong, 2 pung, 3 chow
    int chowLow = 0;
    int chowHigh = 0;
};

// A kong a computer seat declares after its draw.
struct KongChoice {
    bool found = false;
    int tile = -1;
    bool added = false;
};

// What seat 0 may do on its own turn, before it becomes the prompt: a
// self-drawn win, its kongs, and the waits of its best discard.
struct TurnOptions {
    bool canTsumo = false;
    std::vector<KongOption> kongs;
    std::vector<int> tingTiles;

    bool operator==(const TurnOptions&) const = default;
};

// The fields are named as the national-standard rules name them. Other rule
// sets call some of them differently: dice[2] are die1/die2, lastDraw is
// lastDrawnTile, hasLastDiscard is discardPending, kongPending is
// replacementPending, afterKongDraw is drawWasReplacement, drawnThisTurn is
// selfDrawAllowed, promptKind/promptFrom/promptTile and the option flags are
// the fields of prompt, robPending/robSeat/robTile are robKongPending/
// robKongSeat/robKongTile, and the result fields are those of lastResult.
//
// The regional rule sets of Hong Kong, Taiwan, Shanghai, Guizhou, Dongbei,
// Dalian and Japan use one more vocabulary for the same table:
// - kongDrawSeat is replacementSeat; kongDiscardSeat keeps its name;
// - promptKind is prompt.kind (1 claim, 2 rob; 0 the own turn or nothing),
//   promptFrom is prompt.seat, promptTile is prompt.tile, canWin on the own
//   turn is prompt.canSelfDraw (on a claim prompt.canWin), canPung/canKong/
//   chowOptions are prompt's, kongOptions and tingTiles are
//   prompt.kongOptions and prompt.waitingTiles;
// - WinContext's lastTile is lastTileFlag, robKong is robbingKong and
//   discardAfterKong is kongDiscard; ClaimOptions' chows are chowPairs;
// - handOver keeps its name; noWinner and wallExhausted are
//   lastResult.washout; resultWinner/resultFrom/resultSelfDrawn/resultTile/
//   resultTotal/resultFans/resultWinDelta/resultScores are lastResult's
//   winner/fromSeat/selfDrawn/winTile/fanTotal/fans/deltas/scoresAfter, and
//   resultWins is the rule set's own wins list (kept whole after the hand);
// - a rule set's per-variant constants (deck, wall sides, tiles dealt,
//   flowers, chows, claim chances, next dealer) are its TableDescription
//   (hand_flow.h), listed side by side in rule_set_table.h.
struct TableCore {
    // Shared prefix of every rule set's state.
    std::uint32_t seed = 1;  // as passed to the hand start (0 stays 0)
    Mulberry32 rng{1};
    std::vector<int> wall;   // drawing order; live tiles are wall[drawIndex..], replacements come off the end
    int drawIndex = 0;
    int breakOffset = 0;
    int die1 = 1;
    int die2 = 1;
    int dealer = 0;
    int prevailingWind = kEast;
    int roundNumber = 1;
    std::array<std::vector<int>, kSeats> hands;  // sorted ascending
    std::array<std::vector<Meld>, kSeats> melds;
    std::array<std::vector<int>, kSeats> rivers;
    std::array<std::vector<int>, kSeats> flowers;
    std::array<int, kSeats> scores{};

    // The hand in play.
    int currentSeat = 0;
    int phase = kPhaseAct;
    bool discardPending = false;
    int lastDiscardSeat = -1;
    int lastDiscardTile = -1;
    int lastDrawnTile = -1;
    bool replacementPending = false;  // the draw under way is a kong replacement
    bool drawWasReplacement = false;  // the current seat's last draw was one
    bool selfDrawAllowed = true;      // the current seat holds a fresh draw
    int replacementSeat = -1;         // drew a kong replacement and has not discarded since
    int kongDiscardSeat = -1;         // its last discard directly followed its own replacement draw
    PlayerPrompt prompt;
    bool handOver = false;
    HandResult lastResult;
    std::vector<std::string> log;
    bool robKongPending = false;
    int robKongSeat = -1;
    int robKongTile = -1;
};

// A deterministic text of the whole state: equal texts, equal positions.
std::string describeTable(const TableCore& state);

// Appends "key a b c" (values below 0 left out); keeps the last 60 lines.
void appendLog(TableCore& state, const std::string& key, int a = -1, int b = -1, int c = -1);

// The seat's hand without flowers, in hand order.
std::vector<int> concealedWithoutFlowers(const TableCore& state, int seat);
// Copies of a tile in the seat's hand.
int heldCount(const TableCore& state, int seat, int tile);
// Removes one copy; false when not held. The hand stays sorted.
bool removeOneTile(std::vector<int>& hand, int tile);
void addTileSorted(std::vector<int>& hand, int tile);
// The first declared pung (kind 0) of the tile, or -1.
int pungIndex(const TableCore& state, int seat, int tile);

}  // namespace mahjong
