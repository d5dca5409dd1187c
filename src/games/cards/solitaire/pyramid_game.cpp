/*
 * Holds the Pyramid rules as functions on a State they are handed. deal fills the pyramid and the
 * stock, then pick and draw carry the play. pick removes a king at once and a pair over two calls,
 * the first of which leaves a selection in the state. A removal runs takeCard for each card and
 * then finishRemoval, which counts the move, drops the selection and decides the win.
 */
#include "games/cards/solitaire/pyramid_game.h"

#include <algorithm>

#include "games/cards/card_utils.h"

namespace pyramid {
namespace {

// Does no range check, so isPresent or isExposed must have said yes first.
int& at(State& s, int row, int col) { return s.pyramid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }

bool isKing(int card) { return card >= 0 && cards::faceValue52(card) == 13; }

// The card the current selection stands for, or -1.
int selectedCard(const State& s) {
    if (s.selKind == pick_kind::Waste) return s.waste.empty() ? -1 : s.waste.back();
    if (s.selKind == pick_kind::Pyramid && isPresent(s, s.selRow, s.selCol))
        return s.pyramid[static_cast<std::size_t>(s.selRow)][static_cast<std::size_t>(s.selCol)];
    return -1;
}

bool anyPresent(const State& s) {
    for (const auto& row : s.pyramid)
        for (int c : row)
            if (c >= 0) return true;
    return false;
}

}  // namespace

// Seed 0 deals the same game as seed 1.
State newGame(std::uint32_t seed, int mode) { return deal(cards::shuffledDeck52(seed == 0 ? 1u : seed), mode); }

State deal(const std::vector<CardId>& deck, int mode) {
    const Mode& m = kModes[static_cast<std::size_t>(mode >= 0 && mode < kModeCount ? mode : 0)];
    State s;
    // Copies the mode's settings into the base part of the State; the loops below read rows and
    // peaks from it.
    static_cast<Mode&>(s) = m;
    std::size_t next = 0;
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < rowLength(s, r); ++c)
            s.pyramid[static_cast<std::size_t>(r)].push_back(next < deck.size() ? deck[next++] : -1);
    // The last card of the deck ends at the back and is the first one drawn.
    for (; next < deck.size(); ++next) s.stock.push_back(deck[next]);
    return s;
}

void clearSelection(State& state) {
    state.selKind = pick_kind::None;
    state.selRow = -1;
    state.selCol = -1;
}

bool isPresent(const State& state, int row, int col) {
    if (row < 0 || row >= state.rows || row >= kMaxRows) return false;
    const auto& r = state.pyramid[static_cast<std::size_t>(row)];
    return col >= 0 && col < static_cast<int>(r.size()) && r[static_cast<std::size_t>(col)] >= 0;
}

bool isExposed(const State& state, int row, int col) {
    if (!isPresent(state, row, col)) return false;
    if (row == state.rows - 1) return true;
    // Each peak is one card wider in the next row, so the column shifts by the number of peaks to
    // its left. With two peaks, row 1, column 3 gives 3 + 3 / 2 = 4, and columns 4 and 5 of row 2
    // cover the card.
    const int below = col + col / (row + 1);
    return !isPresent(state, row + 1, below) && !isPresent(state, row + 1, below + 1);
}

int rowLength(const State& state, int row) { return (row + 1) * state.peaks; }

// The test also keeps row -1 from dividing by zero.
int peakOf(int row, int col) { return row < 0 ? 0 : col / (row + 1); }

int peakStart(int row, int peak) { return peak * (row + 1); }

int cardCount(const State& state) { return state.rows * (state.rows + 1) / 2 * state.peaks; }

int cardsLeft(const State& state) {
    int n = 0;
    for (const auto& row : state.pyramid)
        for (int c : row) n += c >= 0 ? 1 : 0;
    return n;
}

// Unlimited redraws give -1, which a caller must tell apart from 0, none left.
int redrawsLeft(const State& state) {
    if (state.redrawLimit <= 0) return -1;
    return std::max(state.redrawLimit - state.redraws, 0);
}

bool sumsTo13(int a, int b) { return a >= 0 && b >= 0 && cards::faceValue52(a) + cards::faceValue52(b) == 13; }

// Any kind but Waste is read as a pyramid place. With no card there it returns -1 and changes
// nothing. The slot is kept as -1 because isExposed relies on columns that do not shift.
int takeCard(State& state, PickKind kind, int row, int col) {
    if (kind == pick_kind::Waste) {
        if (state.waste.empty()) return -1;
        const int card = state.waste.back();
        state.waste.pop_back();
        state.removed.push_back(card);
        return card;
    }
    if (!isPresent(state, row, col)) return -1;
    const int card = at(state, row, col);
    at(state, row, col) = -1;
    state.removed.push_back(card);
    return card;
}

// Call it once, after all cards of the removal are taken: a pair counts as one move, and the win
// test must see the final table.
void finishRemoval(State& state) {
    ++state.moves;
    clearSelection(state);
    if (anyPresent(state))
        state.won = state.finished = false;
    else if (state.clearAll)
        state.won = state.finished = state.stock.empty() && state.waste.empty();
    else
        state.won = state.finished = true;
}

PickResult pick(State& state, PickKind kind, int row, int col) {
    if (state.won) return PickResult::Ignored;
    if (kind == pick_kind::Pyramid) {
        if (!isExposed(state, row, col)) return PickResult::Ignored;
        if (state.selKind == pick_kind::Pyramid && state.selRow == row && state.selCol == col) {
            clearSelection(state);
            return PickResult::Deselected;
        }
        const int card = at(state, row, col);
        // With nothing selected, selectedCard is -1 and the test fails. A king fails too, since 13
        // plus another card is too much, and goes on to its own removal below.
        if (sumsTo13(selectedCard(state), card)) {
            takeCard(state, state.selKind, state.selRow, state.selCol);
            takeCard(state, pick_kind::Pyramid, row, col);
            finishRemoval(state);
            return PickResult::PairRemoved;
        }
        // A card that makes no pair takes over the selection.
        if (!isKing(card)) {
            state.selKind = pick_kind::Pyramid;
            state.selRow = row;
            state.selCol = col;
            return PickResult::Selected;
        }
        takeCard(state, pick_kind::Pyramid, row, col);
        finishRemoval(state);
        return PickResult::KingRemoved;
    }
    if (kind == pick_kind::Waste) {
        if (state.waste.empty()) return PickResult::Ignored;
        if (state.selKind == pick_kind::Waste) {
            clearSelection(state);
            return PickResult::Deselected;
        }
        const int top = state.waste.back();
        if (state.selKind == pick_kind::Pyramid && isPresent(state, state.selRow, state.selCol) &&
            sumsTo13(at(state, state.selRow, state.selCol), top)) {
            takeCard(state, pick_kind::Pyramid, state.selRow, state.selCol);
            takeCard(state, pick_kind::Waste, 0, 0);
            finishRemoval(state);
            return PickResult::PairRemoved;
        }
        if (!isKing(top)) {
            state.selKind = pick_kind::Waste;
            state.selRow = 0;
            state.selCol = 0;
            return PickResult::Selected;
        }
        takeCard(state, pick_kind::Waste, 0, 0);
        finishRemoval(state);
        return PickResult::KingRemoved;
    }
    return PickResult::Ignored;
}

DrawResult draw(State& state) {
    if (state.won) return DrawResult::Nothing;
    if (!state.stock.empty()) {
        // With a drawCount of 3 and two cards left, both are turned and count as one move.
        for (int i = 0; i < state.drawCount && !state.stock.empty(); ++i) {
            state.waste.push_back(state.stock.back());
            state.stock.pop_back();
        }
        ++state.moves;
        // A waste selection stands for whatever card is on top, so it must not outlive a change of
        // the top.
        clearSelection(state);
        return DrawResult::Drawn;
    }
    if (state.waste.empty()) return DrawResult::Nothing;
    if (state.redrawLimit > 0 && state.redraws >= state.redrawLimit) return DrawResult::RedrawsUsed;
    // Reversing repeats the earlier order: stock 5, 6, 7 goes to the waste as 7, 6, 5 and comes
    // back as 5, 6, 7, with 7 drawn first again.
    state.stock.assign(state.waste.rbegin(), state.waste.rend());
    state.waste.clear();
    ++state.redraws;
    ++state.moves;
    clearSelection(state);
    return DrawResult::Redrawn;
}

}  // namespace pyramid
