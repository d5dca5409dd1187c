#pragma once
// FreeCell rules: eight columns, four free cells, four foundations. A correctly
// built run of any length moves as one unit, and foundations are not bound to
// suits (an ace opens whichever empty foundation it is put on).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "games/cards/card_table.h"

namespace freecell {

using cards::CardId;

constexpr int kColumns = 8;
constexpr int kCells = 4;
constexpr int kFoundations = 4;

// One end of a move: kind "col", "free" or "foundation".
struct PileRef {
    std::string kind;
    int index = -1;
    int start = 0;  // for "col": position of the first moving card (0 = bottom)
    bool valid = false;

    bool operator==(const PileRef&) const = default;
    static PileRef col(int i, int start) { return {"col", i, start, true}; }
    static PileRef cell(int i) { return {"free", i, 0, true}; }
    static PileRef foundation(int i) { return {"foundation", i, 0, true}; }
};

struct State {
    std::array<std::vector<CardId>, kColumns> columns;  // bottom first
    std::array<int, kCells> freeCells{-1, -1, -1, -1};
    std::array<std::vector<CardId>, kFoundations> foundations;  // ace first
    PileRef selection;  // the screen's current pick; the engine only clears it
    int moves = 0;
    bool won = false;
    bool over = false;
};

// Seed 0 deals as seed 1, so a seed always fixes the deal.
State newGame(std::uint32_t seed);
// deck[i] goes to column i mod 8.
State layout(const std::vector<CardId>& deck);
std::vector<CardId> cardsOf(const State& state, const PileRef& ref);
bool canPlaceOnFoundation(CardId card, const std::vector<CardId>& pile);
int foundationFor(const State& state, CardId card);
bool canMove(const State& state, const PileRef& from, const PileRef& to);
bool move(State& state, const PileRef& from, const PileRef& to, bool countMove);
bool isSafeToAutoMove(const State& state, CardId card);
bool autoToFoundation(State& state, bool safeOnly);
bool canAutoComplete(const State& state);
void clearSelection(State& state);
// Cards in the columns plus occupied free cells.
int cardsOnTable(const State& state);

// Four foundations built up by suit from the ace, as FreeCell and Klondike keep them.
using Foundations = std::array<std::vector<CardId>, kFoundations>;
// The cards on the foundations.
long long homeCount(const Foundations& foundations);
// "" when every foundation is built in order and, with `rest` (the cards
// elsewhere), the 52 cards are there once each; else what is wrong.
std::string foundationsAndDeckBroken(const Foundations& foundations, std::vector<CardId> rest);

}  // namespace freecell
