#pragma once
// Two-seat double-six dominoes: the 28 tiles, one hand of play as a plain
// record, and the free functions that deal, list legal plays, play, draw,
// pass and end the game. The chain of played tiles is a path on an integer
// lattice (one unit edge per tile) that may turn at either end, so the table
// can bend it when it reaches the edge. Four variants: draw (a boneyard of 14
// tiles to draw from), block (no drawing; the 14 stay out of play), and the
// two scoring games, played like draw, where a play that makes the open ends
// add up to a multiple of 3 (or 5) scores that sum.
//
// The engine records i18n keys and numbers in its log and never translates,
// draws, reads clocks or prints; it does not know which seat is human.
// Calling order after a play: playTile, then checkDominoEnd, and only when
// that is false checkBlocked. After a pass: pass, then checkBlocked. A draw
// does not end the turn.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rules/records.h"

namespace domino {

constexpr int kTileCount = 28;
constexpr int kHandSize = 7;
constexpr int kLatticeLimit = 32;  // every chain point lies within -32..32
constexpr int kLogLimit = 8;

enum Variant : std::int32_t { kDraw = 0, kBlock = 1, kThrees = 2, kFives = 3 };

// (lo, hi) of a tile id 0..27 (id 0 is 0-0, 1 is 0-1, ..., 7 is 1-1, ...,
// 27 is 6-6); an id outside the range reads as id 0.
std::pair<int, int> tilePips(int id);
// The id of the tile with pips a and b (either order); -1 outside 0..6.
int tileId(int a, int b);
// The pips left open when the tile is joined by its half v.
int otherHalf(int id, int v);
// "2-5": the tile's pips for log lines.
std::string tileText(int id);
bool isDouble(int id);

bool isScoringVariant(int variant);
// 3 for threes, 5 for fives, 0 otherwise.
int scoringMultiple(int variant);
// draw, block, threes, fives, draw, ...
int nextVariant(int variant);
// "draw", "block", "threes" or "fives" (draw for any unknown value).
const char* variantName(int variant);
// The variant a name stands for, or -1 when it names none.
int variantFromName(const std::string& name);

// One played tile: the half with pips a lies at (x1, y1), the half with b at
// (x2, y2), one unit step further.
struct ChainTile {
    std::int32_t tile = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t x1 = 0, y1 = 0;
    std::int32_t x2 = 0, y2 = 0;
    bool operator==(const ChainTile&) const = default;
};

// One event: an i18n key and two numbers whose meaning the key decides
// (deal: boneyard size; play: seat, tile; score: seat, points; draw and pass:
// seat).
struct LogEntry {
    std::string key;
    std::int32_t a = 0;
    std::int32_t b = 0;
    bool operator==(const LogEntry&) const = default;
};

struct GameState {
    std::int32_t variant = kDraw;
    std::array<std::vector<std::int32_t>, 2> hands;  // ascending after a deal or a draw
    std::vector<std::int32_t> boneyard;              // front is drawn first
    std::vector<ChainTile> chain;                    // head first
    std::int32_t headValue = -1;
    std::int32_t tailValue = -1;
    std::int32_t turn = 0;
    std::int32_t passes = 0;  // consecutive passes since the last play
    bool over = false;
    std::int32_t winner = -1;  // -1: a drawn game
    std::string reason;        // "domino", "blocked" or "draw"
    std::array<std::int32_t, 2> pips{};    // filled when the game ends
    std::array<std::int32_t, 2> scores{};  // scoring variants
    std::vector<LogEntry> log;             // newest last, at most kLogLimit
};

// An open end of a non-empty chain, with its outward unit direction.
struct ChainEnd {
    std::int32_t end = 0;  // 0 head, 1 tail
    std::int32_t value = 0;
    std::int32_t x = 0, y = 0;
    std::int32_t dx = 0, dy = 0;
};

// One legal play. end -1 is the first tile of an empty chain; (dx, dy) is the
// step from the end's point to the tile's new outer point.
struct Move {
    std::int32_t tile = 0;
    std::int32_t end = -1;
    std::int32_t dx = 1, dy = 0;
    std::int32_t value = 0;
    bool operator==(const Move&) const = default;
};

GameState newGame(core::CountedRng& rng, int variant);
// The seat that opens: the holder of the highest double (seat 0 first);
// without doubles the holder of the heaviest tile, the higher high pip
// breaking a tie in sum (6-3 beats 5-4).
int startingSeat(const std::array<std::vector<std::int32_t>, 2>& hands);
// Head end then tail end; empty for an empty chain.
std::vector<ChainEnd> chainEnds(const GameState& state);
bool canPlace(const GameState& state, const ChainEnd& end, int dx, int dy);
// Every play of the seat's hand (the turn plays no part), in hand order, the
// head before the tail, straight on before the two turns.
std::vector<Move> legalMoves(const GameState& state, int seat);
bool hasLegalMove(const GameState& state, int seat);
// Plays one tile for the seat to move; false and no change when refused.
bool playTile(GameState& state, int seat, int tile, int end, int dx, int dy);
// Draws until the seat can play or the boneyard is empty; the drawn ids in
// draw order (none when the seat could already play).
std::vector<std::int32_t> drawTile(GameState& state, int seat);
void pass(GameState& state, int seat);
// Ends the game when a hand is empty; true then.
bool checkDominoEnd(GameState& state);
// Ends the turn; ends the game when both seats passed in a row with nothing
// left to draw.
void checkBlocked(GameState& state);
// Ends the game as a blocked one: the smaller pip total wins, equal totals
// draw.
void endBlocked(GameState& state);
void finishGame(GameState& state, int winner, const char* reason);
int pipTotal(const GameState& state, int seat);
void addLog(GameState& state, const char* key, int a, int b);
const char* variantKey(int variant);
const char* seatKey(int seat);

// The computer's decision for the seat to move.
struct AiChoice {
    enum Kind : std::int32_t { kNothing = 0, kPlay = 1, kDrawTiles = 2, kPass = 3 };
    std::int32_t kind = kNothing;
    std::int32_t tile = 0;
    std::int32_t end = -1;
    std::int32_t dx = 1, dy = 0;
};

// One play ahead: heavy tiles, doubles, and open ends its own remaining
// tiles can follow. Draws rather than passes while the boneyard has tiles.
AiChoice aiChooseMove(const GameState& state);
// What the computer thinks of one of its legal moves: the tile's pips, 2 more
// for a double, and 12 for every other tile of the hand that could follow
// one of the open ends the move leaves.
int aiMoveScore(const GameState& state, const Move& move);

}  // namespace domino
