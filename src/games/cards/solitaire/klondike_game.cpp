/*
 * Applies the Klondike rules to a State through free functions that keep no data of their own.
 * canMove judges a move from the cards that cardsOf would lift, and move repeats that test before
 * changing the piles, so callers may try a move without asking first. A successful draw or move
 * counts one step and clears the selection, which could otherwise point at cards that have gone.
 * The automatic collection is built from the same move, one card at a time, and canAutoFinish
 * rehearses it on a copy.
 */
#include "games/cards/solitaire/klondike_game.h"

#include <algorithm>

#include "games/cards/card_utils.h"
#include "games/cards/solitaire/freecell_game.h"

namespace klondike {
namespace {

// Only sizes are compared; suit and order rest on canPlaceOnFoundation having approved each card
// that move put there.
bool allFull(const State& s) {
    for (const auto& f : s.foundations)
        if (f.size() != 13) return false;
    return true;
}

// "lower" is the card lying beneath, so it has the higher value: a black 8 as upper follows a red
// 9 as lower.
bool followsInRun(CardId lower, CardId upper) {
    return cards::isRedSuit(upper) != cards::isRedSuit(lower) &&
           cards::faceValue52(upper) == cards::faceValue52(lower) - 1;
}

// With several foundations empty, an ace takes the one with the smallest index.
int firstAccepting(const State& s, CardId card) {
    for (int k = 0; k < kFoundations; ++k)
        if (freecell::canPlaceOnFoundation(card, s.foundations[static_cast<std::size_t>(k)])) return k;
    return -1;
}

}  // namespace

State newGame(std::uint32_t seed) {
    State s;
    deal(s, cards::shuffledDeck52(seed == 0 ? 1u : seed));
    return s;
}

// Column j receives j + 1 cards, 28 in all, and a deck of 52 leaves 24 for the stock. A shorter
// deck leaves later columns short or empty; the cap then keeps the top card face up, and an empty
// column gets max(0, -1) = 0.
void deal(State& state, const std::vector<CardId>& deck) {
    state = State{};
    std::size_t next = 0;
    for (int j = 0; j < kColumns; ++j) {
        Column& col = state.columns[static_cast<std::size_t>(j)];
        for (int n = 0; n <= j && next < deck.size(); ++n) col.cards.push_back(deck[next++]);
        col.faceDown = std::max(0, std::min(j, static_cast<int>(col.cards.size()) - 1));
    }
    for (; next < deck.size(); ++next) state.stock.push_back(deck[next]);
}

void clearSelection(State& state) {
    state.selKind = pile::None;
    state.selIndex = -1;
    state.selPos = 0;
}

bool drawFromStock(State& state) {
    // A completed deal turns nothing, and the refusal keeps its win.
    if (allFull(state)) return false;
    if (state.stock.empty() && state.waste.empty()) return false;
    if (state.stock.empty()) {
        // Reversing the waste restores the first order. A stock of 1, 2, 3 turns 3, 2, 1 onto the
        // waste, and the reversal puts 3 back on top. Recycling turns no card itself but still
        // counts as a move.
        state.stock.assign(state.waste.rbegin(), state.waste.rend());
        state.waste.clear();
    } else {
        state.waste.push_back(state.stock.back());
        state.stock.pop_back();
    }
    ++state.moves;
    clearSelection(state);
    return true;
}

// An empty result means there is nothing to lift, whether the pile is empty, the index is out of
// range or the card is face down. Only a column reads pos, and it gives the whole tail from there.
std::vector<CardId> cardsOf(const State& state, int kind, int index, int pos) {
    if (kind == pile::Waste) {
        if (state.waste.empty()) return {};
        return {state.waste.back()};
    }
    if (kind == pile::Foundation) {
        if (index < 0 || index >= kFoundations) return {};
        const auto& pile = state.foundations[static_cast<std::size_t>(index)];
        if (pile.empty()) return {};
        return {pile.back()};
    }
    if (kind == pile::Column) {
        if (index < 0 || index >= kColumns) return {};
        const Column& col = state.columns[static_cast<std::size_t>(index)];
        if (pos < col.faceDown || pos >= static_cast<int>(col.cards.size())) return {};
        return {col.cards.begin() + pos, col.cards.end()};
    }
    return {};
}

bool canMove(const State& state, int fromKind, int fromIndex, int fromPos, int toKind, int toIndex) {
    if (fromKind == pile::None || toKind == pile::None) return false;
    if (fromKind == toKind && fromIndex == toIndex) return false;
    const std::vector<CardId> moving = cardsOf(state, fromKind, fromIndex, fromPos);
    if (moving.empty()) return false;
    // A foundation takes single cards, so a run of two or more is refused even if its first card
    // would fit.
    if (toKind == pile::Foundation)
        return moving.size() == 1 && toIndex >= 0 && toIndex < kFoundations &&
               freecell::canPlaceOnFoundation(moving[0], state.foundations[static_cast<std::size_t>(toIndex)]);
    if (toKind == pile::Column && toIndex >= 0 && toIndex < kColumns) {
        // Moves and draws from a fresh deal keep the face-up cards in sequence, so this check
        // matters for positions set up another way.
        for (std::size_t i = 1; i < moving.size(); ++i)
            if (!followsInRun(moving[i - 1], moving[i])) return false;
        const Column& target = state.columns[static_cast<std::size_t>(toIndex)];
        if (target.cards.empty()) return cards::faceValue52(moving[0]) == 13;
        return followsInRun(target.cards.back(), moving[0]);
    }
    return false;
}

bool move(State& state, int fromKind, int fromIndex, int fromPos, int toKind, int toIndex) {
    if (!canMove(state, fromKind, fromIndex, fromPos, toKind, toIndex)) return false;
    // The cards are copied out before the source shrinks, as they are added to the target
    // afterwards.
    const std::vector<CardId> moving = cardsOf(state, fromKind, fromIndex, fromPos);
    if (fromKind == pile::Waste)
        state.waste.pop_back();
    else if (fromKind == pile::Foundation)
        state.foundations[static_cast<std::size_t>(fromIndex)].pop_back();
    else {
        Column& col = state.columns[static_cast<std::size_t>(fromIndex)];
        col.cards.resize(static_cast<std::size_t>(fromPos));
        // Capping the count turns the new top card. Of 5 cards with 3 down, lifting from position
        // 3 leaves 3 cards and 2 down; lifting from 4 leaves 4 cards and still 3 down.
        col.faceDown = col.cards.empty() ? 0 : std::min(col.faceDown, static_cast<int>(col.cards.size()) - 1);
    }
    if (toKind == pile::Foundation)
        state.foundations[static_cast<std::size_t>(toIndex)].push_back(moving[0]);
    else {
        auto& cardsTo = state.columns[static_cast<std::size_t>(toIndex)].cards;
        cardsTo.insert(cardsTo.end(), moving.begin(), moving.end());
    }
    ++state.moves;
    clearSelection(state);
    // Both flags are recomputed on each move, so taking a card back from a full foundation also
    // takes back the win.
    state.won = state.finished = allFull(state);
    return true;
}

CollectMove chooseCollect(const State& state) {
    CollectMove best;
    // 99 lies above every face value, so the first fitting card is accepted. The strict comparison
    // keeps the leftmost column on a tie and lets the waste win only with a lower card: a 3 in a
    // column beats a 3 on the waste.
    int bestValue = 99;
    for (int i = 0; i < kColumns; ++i) {
        const Column& col = state.columns[static_cast<std::size_t>(i)];
        if (col.cards.empty()) continue;
        const int k = firstAccepting(state, col.cards.back());
        const int v = cards::faceValue52(col.cards.back());
        if (k >= 0 && v < bestValue) {
            best = {true, pile::Column, i, static_cast<int>(col.cards.size()) - 1, k};
            bestValue = v;
        }
    }
    if (!state.waste.empty()) {
        const int k = firstAccepting(state, state.waste.back());
        if (k >= 0 && cards::faceValue52(state.waste.back()) < bestValue) best = {true, pile::Waste, 0, 0, k};
    }
    return best;
}

bool autoCollectStep(State& state) {
    const CollectMove m = chooseCollect(state);
    if (!m.found) return false;
    return move(state, m.kind, m.index, m.pos, pile::Foundation, m.foundation);
}

bool canAutoFinish(const State& state) {
    if (state.won) return false;
    for (const Column& col : state.columns)
        if (col.faceDown > 0) return false;
    // The rehearsal never draws, so with a full deck it can succeed only when the stock is already
    // empty. Each step sends one card home, so 52 steps are enough and the limit of 200 is just a
    // stop.
    State copy = state;
    for (int applied = 0; applied < 200; ++applied) {
        if (allFull(copy)) return true;
        if (!autoCollectStep(copy)) return false;
    }
    return allFull(copy);
}

}  // namespace klondike
