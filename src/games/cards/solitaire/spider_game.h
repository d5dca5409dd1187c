#pragma once
// Spider rules: two decks in ten columns and a stock of five packets of ten.
// A run of one suit falling by one rank moves as a unit onto any card one
// rank higher or into an empty column; a packet deals one card face up on
// every column, which needs no column empty; a complete king-to-ace run of one
// suit leaves the table, and eight of them win.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace spider {

constexpr int kColumns = 10;
constexpr int kDeckSize = 104;
constexpr int kRunsToWin = 8;

// A card is an id 0..103: rank index id % 13 (0 the ace .. 12 the king).
struct Card {
    int id = 0;
    bool faceUp = false;

    bool operator==(const Card&) const = default;
};

struct Selection {
    bool valid = false;
    int column = -1;
    int start = 0;

    bool operator==(const Selection&) const = default;
};

struct State {
    std::array<std::vector<Card>, kColumns> columns;  // bottom first
    std::vector<std::vector<int>> stock;              // packets, the first dealt first
    std::vector<std::vector<int>> completed;          // removed runs, king first
    int suits = 4;
    Selection selection;  // the screen's current pick; the engine only clears it
    int moves = 0;
    bool won = false;
    bool over = false;
};

// 1 or less plays one suit, 2 two, anything else four.
int normalisedSuits(int suits);
int rankIndex(int id);
// The card-table suit index of a card in a game of `suits` suits.
int suitOf(int id, int suits);
bool isRed(int id, int suits);
std::string cardGlyph(int id, int suits);

// The ids 0..103 shuffled by the single-deck shuffle's pass; seed 0 shuffles
// as seed 1, so a seed always fixes the deal.
std::vector<int> shuffledDoubleDeck(std::uint32_t seed);
State newGame(std::uint32_t seed, int suits);
// Six cards in columns 0..3, five in 4..9, the top one face up; the other 50
// cards make five packets of ten in deck order.
void layout(State& state, const std::vector<int>& deck);

std::vector<int> movableRun(const State& state, int column, int start);
bool canPickUp(const State& state, int column, int start);
// Whether `from`/`start` may go onto column `to` (0..9).
bool canMoveRun(const State& state, int from, int start, int to);
bool moveRun(State& state, int from, int start, int to, int* completedCount = nullptr);
bool canDealRow(const State& state);
bool dealRow(State& state, int* completedCount = nullptr);
// Turns every top card up and removes complete runs from the column ends;
// returns how many went.
int collectCompleted(State& state);
int cardsLeft(const State& state);
bool isCompleteRun(const std::vector<int>& run, int suits);
void clearSelection(State& state);

}  // namespace spider
