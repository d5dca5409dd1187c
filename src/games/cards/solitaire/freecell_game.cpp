/*
 * Holds the FreeCell rules as free functions over a State. canMove is the single judge of a move:
 * move() asks it before touching anything, and autoToFoundation goes through move(), so every
 * change after the deal keeps the rules and refreshes won and over. cardsOf turns a reference into
 * the cards it would lift. The foundation helpers at the end need only the piles, not a State.
 */
#include "games/cards/solitaire/freecell_game.h"

#include <algorithm>

#include "games/cards/card_utils.h"

namespace freecell {
namespace {

// References naming a pile that does not exist designate nothing.
bool inRange(const PileRef& r) {
    if (!r.valid) return false;
    if (r.kind == "col") return r.index >= 0 && r.index < kColumns && r.start >= 0;
    if (r.kind == "free") return r.index >= 0 && r.index < kCells;
    if (r.kind == "foundation") return r.index >= 0 && r.index < kFoundations;
    return false;
}

// The card `upper` lies on `lower`: the colours must differ and the face value drop by one, so a
// red 8 goes on a black 9.
bool followsInRun(CardId lower, CardId upper) {
    return cards::isRedSuit(upper) != cards::isRedSuit(lower) &&
           cards::faceValue52(upper) == cards::faceValue52(lower) - 1;
}

bool allFull(const State& s) {
    for (const auto& f : s.foundations)
        if (f.size() != 13) return false;
    return true;
}

}  // namespace

State newGame(std::uint32_t seed) { return layout(cards::shuffledDeck52(seed == 0 ? 1u : seed)); }

State layout(const std::vector<CardId>& deck) {
    State s;
    // With 52 cards the first four columns get seven and the other four six, since 52 = 6 * 8 + 4.
    for (std::size_t i = 0; i < deck.size(); ++i) s.columns[i % kColumns].push_back(deck[i]);
    return s;
}

std::vector<CardId> cardsOf(const State& state, const PileRef& ref) {
    if (!inRange(ref)) return {};
    if (ref.kind == "free") {
        const int c = state.freeCells[static_cast<std::size_t>(ref.index)];
        if (c < 0) return {};
        return {c};
    }
    if (ref.kind == "col") {
        const auto& col = state.columns[static_cast<std::size_t>(ref.index)];
        // A start past the last card lifts nothing, which canMove then refuses.
        if (static_cast<std::size_t>(ref.start) >= col.size()) return {};
        return {col.begin() + ref.start, col.end()};
    }
    return {};
}

bool canPlaceOnFoundation(CardId card, const std::vector<CardId>& pile) {
    // The ace has remainder 11 within its suit, so card ids do not follow face order; the next
    // line compares faceValue52 for that reason.
    if (pile.empty()) return card % 13 == 11;
    return card / 13 == pile.back() / 13 && cards::faceValue52(card) == cards::faceValue52(pile.back()) + 1;
}

// Several empty foundations accept an ace; the lowest index wins. Returns -1 when no pile takes
// the card.
int foundationFor(const State& state, CardId card) {
    for (int k = 0; k < kFoundations; ++k)
        if (canPlaceOnFoundation(card, state.foundations[static_cast<std::size_t>(k)])) return k;
    return -1;
}

bool canMove(const State& state, const PileRef& from, const PileRef& to) {
    if (!inRange(from) || !inRange(to)) return false;
    // Cards on a foundation never come back.
    if (from.kind == "foundation") return false;
    if (from.kind == to.kind && from.index == to.index) return false;
    const std::vector<CardId> moving = cardsOf(state, from);
    if (moving.empty()) return false;
    if (to.kind == "free") return state.freeCells[static_cast<std::size_t>(to.index)] < 0 && moving.size() == 1;
    if (to.kind == "foundation")
        return moving.size() == 1 &&
               canPlaceOnFoundation(moving[0], state.foundations[static_cast<std::size_t>(to.index)]);
    // Only a destination column gets here. The lifted cards must form a run among themselves,
    // whatever they land on.
    for (std::size_t i = 1; i < moving.size(); ++i)
        if (!followsInRun(moving[i - 1], moving[i])) return false;
    const auto& target = state.columns[static_cast<std::size_t>(to.index)];
    if (target.empty()) return true;
    return followsInRun(target.back(), moving[0]);
}

void clearSelection(State& state) { state.selection = PileRef{}; }

bool move(State& state, const PileRef& from, const PileRef& to, bool countMove) {
    if (!canMove(state, from, to)) return false;
    // Copied before the source is cut, since the cards are gone from the column after the resize.
    const std::vector<CardId> moving = cardsOf(state, from);
    if (from.kind == "free")
        state.freeCells[static_cast<std::size_t>(from.index)] = -1;
    else
        state.columns[static_cast<std::size_t>(from.index)].resize(static_cast<std::size_t>(from.start));
    if (to.kind == "free")
        state.freeCells[static_cast<std::size_t>(to.index)] = moving[0];
    else if (to.kind == "foundation")
        state.foundations[static_cast<std::size_t>(to.index)].push_back(moving[0]);
    else {
        auto& col = state.columns[static_cast<std::size_t>(to.index)];
        col.insert(col.end(), moving.begin(), moving.end());
    }
    if (countMove) ++state.moves;
    // The screen passes state.selection itself as `from`, so it may be cleared only after the last
    // read of `from`.
    clearSelection(state);
    state.won = state.over = allFull(state);
    return true;
}

// Safe means no card still out could need this one to lie on. A red 5 is safe once both black
// suits have at least four cards home, so no black 4 is left to place.
bool isSafeToAutoMove(const State& state, CardId card) {
    const int v = cards::faceValue52(card);
    if (v <= 2) return true;
    // The two suit codes of the opposite colour: 2 and 3 for a red card, 0 and 1 for a black one.
    const int first = cards::isRedSuit(card) ? 2 : 0;
    for (int suit = first; suit < first + 2; ++suit) {
        std::size_t count = 0;
        // Foundations are not tied to suits, so the pile is found by its first card. A suit with
        // no pile counts as 0 and makes the card unsafe.
        for (const auto& f : state.foundations)
            if (!f.empty() && f.front() / 13 == suit) {
                count = f.size();
                break;
            }
        if (static_cast<int>(count) < v - 1) return false;
    }
    return true;
}

// Moves at most one card per call, free cells before columns, and does not add to the move count.
// A successful move also clears the player's selection.
bool autoToFoundation(State& state, bool safeOnly) {
    for (int c = 0; c < kCells; ++c) {
        const int card = state.freeCells[static_cast<std::size_t>(c)];
        if (card < 0 || (safeOnly && !isSafeToAutoMove(state, card))) continue;
        const int k = foundationFor(state, card);
        if (k >= 0) return move(state, PileRef::cell(c), PileRef::foundation(k), false);
    }
    for (int i = 0; i < kColumns; ++i) {
        const auto& col = state.columns[static_cast<std::size_t>(i)];
        if (col.empty()) continue;
        const CardId card = col.back();
        if (safeOnly && !isSafeToAutoMove(state, card)) continue;
        const int k = foundationFor(state, card);
        if (k >= 0)
            return move(state, PileRef::col(i, static_cast<int>(col.size()) - 1), PileRef::foundation(k), false);
    }
    return false;
}

bool canAutoComplete(const State& state) {
    State copy = state;
    // Tried on a copy, one card per pass. At most 52 cards can go home, so the bound of 53 is
    // never what stops a completion.
    for (int i = 0; i < 53 && autoToFoundation(copy, false); ++i) {
    }
    return allFull(copy);
}

int cardsOnTable(const State& state) {
    int n = 0;
    for (const auto& col : state.columns) n += static_cast<int>(col.size());
    for (int c : state.freeCells)
        if (c >= 0) ++n;
    return n;
}

long long homeCount(const Foundations& foundations) {
    long long home = 0;
    for (const auto& f : foundations) home += static_cast<long long>(f.size());
    return home;
}

std::string foundationsAndDeckBroken(const Foundations& foundations, std::vector<CardId> rest) {
    for (const auto& f : foundations) {
        // Each card is tested against the cards before it; the empty prefix forces the first to be
        // an ace.
        for (std::size_t i = 0; i < f.size(); ++i)
            if (!canPlaceOnFoundation(f[i], {f.begin(), f.begin() + static_cast<long>(i)}))
                return "a foundation out of order";
        rest.insert(rest.end(), f.begin(), f.end());
    }
    std::sort(rest.begin(), rest.end());
    // Once sorted, a whole deck has card i at position i. A duplicate or a missing card shifts
    // some position, and the size test comes first so the index stays in range.
    for (int i = 0; i < 52; ++i)
        if (rest.size() != 52 || rest[static_cast<std::size_t>(i)] != i) return "the deck is not whole";
    return "";
}

}  // namespace freecell
