#pragma once
// Pyramid rules: a pyramid (or three small ones side by side) and a stock.
// Exposed cards leave in pairs whose face values make 13, kings alone; the
// waste's top card may partner a pyramid card. The stock turns one or three
// cards at a time onto the waste, which turns back into the stock without
// limit or a fixed number of times. Seven modes vary the deal and the goal.
#include <array>
#include <cstdint>
#include <vector>

#include "games/cards/card_table.h"

namespace pyramid {

using cards::CardId;

constexpr int kMaxRows = 7;
constexpr int kModeCount = 7;

struct Mode {
    int rows = 7;
    int peaks = 1;
    int drawCount = 1;
    bool faceDownCovered = false;  // only how covered cards are drawn
    bool clearAll = false;         // the stock and waste must go too
    int redrawLimit = 0;           // 0: turn the waste back without limit
};

// classic, draw three, covered face down, three peaks, clear everything,
// six rows, two redraws.
inline constexpr std::array<Mode, kModeCount> kModes{{
    {7, 1, 1, false, false, 0},
    {7, 1, 3, false, false, 0},
    {7, 1, 1, true, false, 0},
    {4, 3, 1, false, false, 0},
    {7, 1, 1, false, true, 0},
    {6, 1, 1, false, false, 0},
    {7, 1, 1, false, false, 2},
}};

using PickKind = int;
namespace pick_kind {
constexpr PickKind None = 0;
constexpr PickKind Pyramid = 1;
constexpr PickKind Waste = 2;
}  // namespace pick_kind

enum class PickResult { Ignored = 0, Selected = 1, Deselected = 2, KingRemoved = 3, PairRemoved = 4 };
enum class DrawResult { Nothing = 0, Drawn = 1, Redrawn = 2, RedrawsUsed = 3 };

// A deal: the mode it was dealt in, and the table.
struct State : Mode {
    std::array<std::vector<int>, kMaxRows> pyramid;  // -1 where a card was removed
    std::vector<CardId> stock;                       // top last
    std::vector<CardId> waste;                       // top last, the only pickable waste card
    PickKind selKind = pick_kind::None;
    int selRow = -1;
    int selCol = -1;
    int moves = 0;
    int redraws = 0;
    bool won = false;
    bool finished = false;
    std::vector<CardId> removed;  // cards taken off, in the order they went
};

// Seed 0 deals as seed 1, so a seed always fixes the deal.
State newGame(std::uint32_t seed, int mode);
State deal(const std::vector<CardId>& deck, int mode);
PickResult pick(State& state, PickKind kind, int row, int col);
DrawResult draw(State& state);
void clearSelection(State& state);

bool isPresent(const State& state, int row, int col);
bool isExposed(const State& state, int row, int col);
int rowLength(const State& state, int row);
int peakOf(int row, int col);
int peakStart(int row, int peak);
int cardCount(const State& state);
int cardsLeft(const State& state);
int redrawsLeft(const State& state);
bool sumsTo13(int a, int b);
int takeCard(State& state, PickKind kind, int row, int col);
void finishRemoval(State& state);

}  // namespace pyramid
