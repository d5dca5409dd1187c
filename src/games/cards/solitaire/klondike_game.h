#pragma once
// Klondike rules: seven columns, a stock turned one card at a time onto a
// waste with unlimited recycles, four foundations built up by suit from the
// ace, and foundation cards may come back to the columns.
#include <array>
#include <cstdint>
#include <vector>

#include "games/cards/card_table.h"

namespace klondike {

using cards::CardId;

constexpr int kColumns = 7;
constexpr int kFoundations = 4;

// Pile kinds of a move's ends; the stock is none of them.
using PileKind = int;
namespace pile {
constexpr PileKind None = 0;
constexpr PileKind Column = 1;
constexpr PileKind Waste = 2;
constexpr PileKind Foundation = 3;
}  // namespace pile

struct Column {
    std::vector<CardId> cards;  // bottom first
    int faceDown = 0;           // face-down cards at the bottom
};

struct State {
    std::array<Column, kColumns> columns;
    std::vector<CardId> stock;  // top last: the next card turned
    std::vector<CardId> waste;  // top last: the playable card
    std::array<std::vector<CardId>, kFoundations> foundations;
    int selKind = pile::None;
    int selIndex = -1;
    int selPos = 0;
    int moves = 0;
    bool won = false;
    bool finished = false;
};

// Seed 0 deals as seed 1, so a seed always fixes the deal.
State newGame(std::uint32_t seed);
void deal(State& state, const std::vector<CardId>& deck);
bool drawFromStock(State& state);
std::vector<CardId> cardsOf(const State& state, int kind, int index, int pos);
bool canMove(const State& state, int fromKind, int fromIndex, int fromPos, int toKind, int toIndex);
bool move(State& state, int fromKind, int fromIndex, int fromPos, int toKind, int toIndex);
void clearSelection(State& state);
bool autoCollectStep(State& state);
bool canAutoFinish(const State& state);

// The automatic collection's choice: the lowest face value that fits a
// foundation, columns before the waste; found false when none fits.
struct CollectMove {
    bool found = false;
    int kind = pile::None;
    int index = 0;
    int pos = 0;
    int foundation = -1;
};
CollectMove chooseCollect(const State& state);

}  // namespace klondike
