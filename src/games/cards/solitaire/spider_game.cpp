/*
 * Keeps the rules of Spider as functions over a State, where a card is a plain id whose rank is
 * fixed and whose suit depends on the number of suits in play. newGame shuffles, lays out and
 * settles a table. From then on moveRun and dealRow take the same path: check, shift the cards,
 * count the move, drop the selection, then let collectCompleted take off finished runs and set won
 * and over.
 */
#include "games/cards/solitaire/spider_game.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "games/cards/card_table.h"
#include "games/cards/card_utils.h"

namespace spider {
namespace {

// Suit numbers by block of 13 ids. isRed counts 0 and 1 as red, so a two-suit game has one red
// suit and one that is not.
constexpr std::array<int, 2> kTwoSuits{2, 1};
constexpr std::array<int, 4> kFourSuits{2, 1, 0, 3};

bool validColumn(int c) { return c >= 0 && c < kColumns; }

std::vector<Card>& col(State& s, int c) { return s.columns[static_cast<std::size_t>(c)]; }
const std::vector<Card>& col(const State& s, int c) { return s.columns[static_cast<std::size_t>(c)]; }

}  // namespace

// Any number is accepted: 0 and below become 1, while 3 and everything above 2 become 4.
int normalisedSuits(int suits) {
    if (suits <= 1) return 1;
    return suits == 2 ? 2 : 4;
}

int rankIndex(int id) { return id % 13; }

// Id 40 lies in block 3: suit 2 with one suit, kTwoSuits[1] = 1 with two, kFourSuits[3] = 3 with
// four. Compare suits through this function, as equal cards of the two decks have different ids.
int suitOf(int id, int suits) {
    switch (normalisedSuits(suits)) {
    case 1:
        return 2;
    case 2:
        return kTwoSuits[static_cast<std::size_t>((id / 13) % 2)];
    default:
        return kFourSuits[static_cast<std::size_t>((id / 13) % 4)];
    }
}

bool isRed(int id, int suits) {
    const int suit = suitOf(id, suits);
    return suit == 0 || suit == 1;
}

std::string cardGlyph(int id, int suits) {
    const int r = rankIndex(id);
    // The glyph lookup gets ace as 14 and two as 15, above the king's 13; the three (r = 2) stays
    // 3.
    const int value = r == 0 ? 14 : r == 1 ? 15 : r + 1;
    return cards::codePointToUtf8(cards::suitGlyphBase(suitOf(id, suits)) +
                                  static_cast<std::uint32_t>(cards::rankGlyphOffset(value)));
}

std::vector<int> shuffledDoubleDeck(std::uint32_t seed) {
    std::vector<int> deck(kDeckSize);
    std::iota(deck.begin(), deck.end(), 0);
    // Seed 0 is replaced by 1, so both give the same deck.
    std::mt19937 gen(seed == 0 ? 1u : seed);
    cards::shuffleFromEnd(deck, gen);
    return deck;
}

State newGame(std::uint32_t seed, int suits) {
    State s;
    s.suits = normalisedSuits(suits);
    layout(s, shuffledDoubleDeck(seed));
    collectCompleted(s);
    return s;
}

// Replaces only columns and stock; removed runs, move count and selection stay as the caller had
// them. A double deck of 104 puts 4 x 6 + 6 x 5 = 54 cards on the table and leaves five packets of
// ten.
void layout(State& state, const std::vector<int>& deck) {
    std::size_t next = 0;
    for (int c = 0; c < kColumns; ++c) {
        auto& column = col(state, c);
        column.clear();
        const int n = c < 4 ? 6 : 5;
        for (int j = 0; j < n && next < deck.size(); ++j) column.push_back({deck[next++], j == n - 1});
        // A deck that runs out early never reaches j == n - 1, so the last card is turned up here.
        if (!column.empty()) column.back().faceUp = true;
    }
    state.stock.clear();
    while (next < deck.size()) {
        std::vector<int> packet;
        for (int j = 0; j < kColumns && next < deck.size(); ++j) packet.push_back(deck[next++]);
        state.stock.push_back(std::move(packet));
    }
}

// Returns the ids from start to the column's end, or nothing when they cannot move as one: a bad
// index, a face-down card, a change of suit or a step other than one rank down.
std::vector<int> movableRun(const State& state, int column, int start) {
    if (!validColumn(column)) return {};
    const auto& cards = col(state, column);
    if (start < 0 || start >= static_cast<int>(cards.size())) return {};
    std::vector<int> run;
    for (int j = start; j < static_cast<int>(cards.size()); ++j) {
        const Card& c = cards[static_cast<std::size_t>(j)];
        if (!c.faceUp) return {};
        if (!run.empty()) {
            const int below = run.back();
            if (suitOf(c.id, state.suits) != suitOf(below, state.suits) || rankIndex(c.id) != rankIndex(below) - 1)
                return {};
        }
        run.push_back(c.id);
    }
    return run;
}

bool canPickUp(const State& state, int column, int start) { return !movableRun(state, column, start).empty(); }

bool canMoveRun(const State& state, int from, int start, int to) {
    if (from == to || !validColumn(to)) return false;
    const std::vector<int> run = movableRun(state, from, start);
    if (run.empty()) return false;
    const auto& target = col(state, to);
    // Only the rank counts on the target, not the suit: a run headed by a six (index 5) needs a
    // seven (6). A king would need index 13, so it can only go to an empty column.
    return target.empty() || rankIndex(target.back().id) == rankIndex(run.front()) + 1;
}

bool moveRun(State& state, int from, int start, int to, int* completedCount) {
    // Set before the check, so a refused move reports 0 rather than an old value.
    if (completedCount) *completedCount = 0;
    if (!canMoveRun(state, from, start, to)) return false;
    // The ids are copied first because the resize below drops those cards from the source column.
    const std::vector<int> run = movableRun(state, from, start);
    col(state, from).resize(static_cast<std::size_t>(start));
    for (int id : run) col(state, to).push_back({id, true});
    ++state.moves;
    // The pick names a column and a start that may no longer exist after the move.
    clearSelection(state);
    const int n = collectCompleted(state);
    if (completedCount) *completedCount = n;
    return true;
}

bool canDealRow(const State& state) {
    if (state.stock.empty()) return false;
    // One empty column is enough to block the deal, even with packets left.
    return std::none_of(state.columns.begin(), state.columns.end(), [](const auto& c) { return c.empty(); });
}

bool dealRow(State& state, int* completedCount) {
    if (completedCount) *completedCount = 0;
    if (!canDealRow(state)) return false;
    const std::vector<int> packet = state.stock.front();
    state.stock.erase(state.stock.begin());
    const std::size_t n = std::min<std::size_t>(packet.size(), kColumns);
    for (std::size_t i = 0; i < n; ++i) state.columns[i].push_back({packet[i], true});
    ++state.moves;
    clearSelection(state);
    const int done = collectCompleted(state);
    if (completedCount) *completedCount = done;
    return true;
}

int collectCompleted(State& state) {
    int count = 0;
    for (auto& cards : state.columns) {
        if (!cards.empty()) cards.back().faceUp = true;
        // Taking off a run exposes the cards beneath, so the column's new last 13 are tested
        // again.
        while (cards.size() >= 13) {
            std::vector<int> run;
            for (auto it = cards.end() - 13; it != cards.end(); ++it) run.push_back(it->id);
            if (!isCompleteRun(run, state.suits)) break;
            state.completed.push_back(run);
            cards.resize(cards.size() - 13);
            if (!cards.empty()) cards.back().faceUp = true;
            ++count;
        }
    }
    // Both flags are assigned on every call, so they also go back to false while runs are missing.
    state.won = state.over = state.completed.size() == kRunsToWin;
    return count;
}

int cardsLeft(const State& state) {
    int n = 0;
    for (const auto& c : state.columns) n += static_cast<int>(c.size());
    for (const auto& p : state.stock) n += static_cast<int>(p.size());
    return n;
}

bool isCompleteRun(const std::vector<int>& run, int suits) {
    // The size is tested first, so front and back are never read on an empty list.
    if (run.size() != 13 || rankIndex(run.front()) != 12 || rankIndex(run.back()) != 0) return false;
    for (std::size_t i = 1; i < run.size(); ++i)
        if (suitOf(run[i], suits) != suitOf(run[i - 1], suits) || rankIndex(run[i]) != rankIndex(run[i - 1]) - 1)
            return false;
    return true;
}

void clearSelection(State& state) { state.selection = Selection{}; }

}  // namespace spider
